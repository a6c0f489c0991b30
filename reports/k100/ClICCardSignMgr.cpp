// The IC-card signature module over PKCS #11: each Sign initialises,
// opens a session and logs in, digests on the card, signs the DigestInfo
// and undoes all of it again, so nothing of the card stays open between
// calls but the certificate copy.
#include "ClICCardSignMgr.h"

#include <p11-kit/pkcs11.h>
#include <sodium.h>

#include <cstring>
#include <fstream>
#include <string>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "win/library.h"
#include "win/paths.h"

namespace {

// The DER header of a SHA-256 DigestInfo (PKCS #1 v1.5).
const unsigned char kIcSha256Info[] = {0x30, 0x31, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
                                       0x65, 0x03, 0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20};

long IcMap(CK_RV rv) {
  switch (rv) {
    case CKR_OK: return 0;
    case CKR_DEVICE_REMOVED:
    case CKR_TOKEN_NOT_PRESENT: return -25750;
    case CKR_TOKEN_NOT_RECOGNIZED: return -25751;
    case CKR_PIN_INCORRECT: return -25752;
    case CKR_PIN_LOCKED: return -25753;
    default: return -25749;
  }
}

CK_FUNCTION_LIST* IcFn(void* p) { return static_cast<CK_FUNCTION_LIST*>(p); }

}  // namespace

ClICCardSignMgr* ClICCardSignMgr::pInstance = nullptr;

ClICCardSignMgr* ClICCardSignMgr::Instance() {
  if (!pInstance) pInstance = new ClICCardSignMgr;
  return pInstance;
}

void ClICCardSignMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

ClICCardSignMgr::~ClICCardSignMgr() {
  WipePin();
  if (m_lib) FreeLibrary(m_lib);
}

void ClICCardSignMgr::WipePin() { sodium_memzero(m_pin, sizeof m_pin); }

void ClICCardSignMgr::SetPin(const char* pin) {
  WipePin();
  if (pin) std::memcpy(m_pin, pin, strnlen(pin, sizeof m_pin - 1));
}

long ClICCardSignMgr::LoadModule() {
  if (m_lib) return 0;
  CString common;
  ClFileMgr::GetCommonFilesPath(common);
  const std::string settings = std::string(common.GetString()) + "e-gov_app\\load_path\\default.dat";
  if (ClFileMgr::CheckFileExist(settings.c_str()) != 1) return -25747;
  const char* key = m_mode == 0 ? "pathAuth=" : m_mode == 1 ? "pathSign=" : "";
  std::ifstream in(wp::ToHostPath(settings), std::ios::binary);
  std::string line, path;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find(key) == std::string::npos) continue;
    const size_t eq = line.find('=');
    path = eq == std::string::npos ? "" : line.substr(eq + 1);
    break;
  }
  m_lib = LoadLibraryA(path.c_str());
  return m_lib ? 0 : -25748;
}

long ClICCardSignMgr::SetMode(long mode) {
  m_mode = mode;
  const long r = LoadModule();
  if (r < 0) return ClMsgMgr::Instance()->DispErrMsg(nullptr, r, 0, "");
  return 0;
}

long ClICCardSignMgr::Cleanup() {
  CK_FUNCTION_LIST* f = IcFn(m_fn);
  if (!f) return 0;
  if (m_loggedIn) {
    m_loggedIn = 0;
    if (CK_RV rv = f->C_Logout(m_session); rv != CKR_OK) return IcMap(rv);
  }
  if (m_sessionOpen) {
    m_sessionOpen = 0;
    if (CK_RV rv = f->C_CloseSession(m_session); rv != CKR_OK) return IcMap(rv);
  }
  if (m_initialised) {
    m_initialised = 0;
    if (CK_RV rv = f->C_Finalize(nullptr); rv != CKR_OK) return IcMap(rv);
  }
  return 0;
}

long ClICCardSignMgr::Fail(unsigned long rv) {
  const long mapped = IcMap(rv);
  Cleanup();
  return mapped ? mapped : -25749;
}

long ClICCardSignMgr::Open() {
  auto get = reinterpret_cast<CK_RV (*)(CK_FUNCTION_LIST_PTR_PTR)>(GetProcAddress(m_lib, "C_GetFunctionList"));
  if (!get) return -10070;
  CK_FUNCTION_LIST* f = nullptr;
  if (CK_RV rv = get(&f); rv != CKR_OK || !f) return IcMap(rv ? rv : CKR_FUNCTION_FAILED);
  m_fn = f;
  if (CK_RV rv = f->C_Initialize(nullptr); rv != CKR_OK) return Fail(rv);
  m_initialised = 1;
  CK_ULONG count = 0;
  if (CK_RV rv = f->C_GetSlotList(CK_TRUE, nullptr, &count); rv != CKR_OK) return Fail(rv);
  if (count == 0) return Fail(CKR_TOKEN_NOT_PRESENT);
  std::vector<CK_SLOT_ID> slots(count);
  if (CK_RV rv = f->C_GetSlotList(CK_TRUE, slots.data(), &count); rv != CKR_OK) return Fail(rv);
  const CK_SLOT_ID slot = slots[0];
  CK_SLOT_INFO si{};
  CK_TOKEN_INFO ti{};
  if (CK_RV rv = f->C_GetSlotInfo(slot, &si); rv != CKR_OK) return Fail(rv);
  if (CK_RV rv = f->C_GetTokenInfo(slot, &ti); rv != CKR_OK) return Fail(rv);
  if (CK_RV rv = f->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &m_session); rv != CKR_OK)
    return Fail(rv);
  m_sessionOpen = 1;
  CK_RV rv = f->C_Login(m_session, CKU_USER, reinterpret_cast<CK_UTF8CHAR_PTR>(m_pin), std::strlen(m_pin));
  if (rv != CKR_OK) return Fail(rv);
  m_loggedIn = 1;
  return 0;
}

long ClICCardSignMgr::Close() {
  CK_FUNCTION_LIST* f = IcFn(m_fn);
  if (CK_RV rv = f->C_Logout(m_session); rv != CKR_OK) return Fail(rv);
  m_loggedIn = 0;
  if (CK_RV rv = f->C_CloseSession(m_session); rv != CKR_OK) return Fail(rv);
  m_sessionOpen = 0;
  if (CK_RV rv = f->C_Finalize(nullptr); rv != CKR_OK) return Fail(rv);
  m_initialised = 0;
  return 0;
}

long ClICCardSignMgr::Sign(const char* data, std::vector<unsigned char>* signature) {
  struct PinWipe {
    ClICCardSignMgr* m;
    ~PinWipe() { m->WipePin(); }
  } wipe{this};
  if (!m_lib) return -10027;
  if (!data || !signature) return -10007;
  if (long r = Open(); r != 0) return r;
  CK_FUNCTION_LIST* f = IcFn(m_fn);
  // The user certificate.
  CK_OBJECT_CLASS certClass = CKO_CERTIFICATE, keyClass = CKO_PRIVATE_KEY;
  CK_BBOOL yes = CK_TRUE;
  CK_ATTRIBUTE certFind[] = {{CKA_CLASS, &certClass, sizeof certClass}, {CKA_TOKEN, &yes, sizeof yes}};
  if (CK_RV rv = f->C_FindObjectsInit(m_session, certFind, 2); rv != CKR_OK) return Fail(rv);
  CK_OBJECT_HANDLE objs[2];
  CK_ULONG found = 0;
  if (CK_RV rv = f->C_FindObjects(m_session, objs, 2, &found); rv != CKR_OK) return Fail(rv);
  for (CK_ULONG i = 0; i < found; ++i) {
    CK_ATTRIBUTE a[] = {{CKA_LABEL, nullptr, 0}, {CKA_VALUE, nullptr, 0}};
    if (CK_RV rv = f->C_GetAttributeValue(m_session, objs[i], a, 2); rv != CKR_OK) return Fail(rv);
    std::vector<unsigned char> label(a[0].ulValueLen), value(a[1].ulValueLen);
    a[0].pValue = label.data(), a[1].pValue = value.data();
    if (CK_RV rv = f->C_GetAttributeValue(m_session, objs[i], a, 2); rv != CKR_OK) return Fail(rv);
    if (std::string(label.begin(), label.end()) != "USERCERT") continue;
    m_cert = std::move(value);
    m_certFound = 1;
    break;
  }
  if (CK_RV rv = f->C_FindObjectsFinal(m_session); rv != CKR_OK) return Fail(rv);
  // The private key.
  CK_ATTRIBUTE keyFind[] = {{CKA_CLASS, &keyClass, sizeof keyClass}, {CKA_TOKEN, &yes, sizeof yes}};
  if (CK_RV rv = f->C_FindObjectsInit(m_session, keyFind, 2); rv != CKR_OK) return Fail(rv);
  CK_OBJECT_HANDLE key = 0;
  if (CK_RV rv = f->C_FindObjects(m_session, &key, 1, &found); rv != CKR_OK) return Fail(rv);
  f->C_FindObjectsFinal(m_session);
  if (found == 0) {
    Cleanup();
    return -10017;
  }
  // The digest on the card, then the DigestInfo signed.
  CK_MECHANISM sha = {CKM_SHA256, nullptr, 0}, rsa = {CKM_RSA_PKCS, nullptr, 0};
  if (CK_RV rv = f->C_DigestInit(m_session, &sha); rv != CKR_OK) return Fail(rv);
  if (CK_RV rv = f->C_DigestUpdate(m_session, reinterpret_cast<CK_BYTE_PTR>(const_cast<char*>(data)), std::strlen(data));
      rv != CKR_OK)
    return Fail(rv);
  CK_ULONG dlen = 0;
  if (CK_RV rv = f->C_DigestFinal(m_session, nullptr, &dlen); rv != CKR_OK) return Fail(rv);
  std::vector<unsigned char> info(kIcSha256Info, kIcSha256Info + sizeof kIcSha256Info);
  info.resize(sizeof kIcSha256Info + dlen);
  if (CK_RV rv = f->C_DigestFinal(m_session, info.data() + sizeof kIcSha256Info, &dlen); rv != CKR_OK)
    return Fail(rv);
  if (CK_RV rv = f->C_SignInit(m_session, &rsa, key); rv != CKR_OK) return Fail(rv);
  CK_ULONG slen = 0;
  if (CK_RV rv = f->C_Sign(m_session, info.data(), info.size(), nullptr, &slen); rv != CKR_OK) return Fail(rv);
  std::vector<unsigned char> sig(std::max<CK_ULONG>(slen, 512));
  slen = sig.size();
  if (CK_RV rv = f->C_Sign(m_session, info.data(), info.size(), sig.data(), &slen); rv != CKR_OK) return Fail(rv);
  sig.resize(slen);
  *signature = std::move(sig);
  return Close();
}

void ClICCardSignMgr::GetCert(std::vector<unsigned char>* cert) const {
  if (cert && m_certFound) *cert = m_cert;
}
