// The distribution manager's core: its life, the service binding, the
// log-in, the result protocol every operation shares, the account record
// and the small text helpers. Calls the service interface, the outside
// common managers and the message manager.
#include "ClVARNELEDMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClSealStore.h"
#include "IDistributionService.h"
#include "com/com.h"
#include "com/comdef.h"
#include "wlib/convymd.h"
#include "win/afxwnd.h"
#include "win/collections.h"

ClVARNELEDMgr* ClVARNELEDMgr::l_pInst = nullptr;

namespace {
using Prop = IDistributionService::Prop;

constexpr long kSaveKind = 2;
constexpr const char* kLoginKey = "F0400001";
constexpr const char* kAccountKey = "ZAM00070";
constexpr size_t kAccountIdMax = 16;
constexpr size_t kCredentialMax = 20;

ClVARNELEDMgr::ServiceFactory& VarneledFactory() {
  static ClVARNELEDMgr::ServiceFactory f;
  return f;
}

// The plain record earlier versions wrote: account id and credential.
struct VarneledAccountRecord {
  char accountId[kAccountIdMax + 1];
  char credential[kCredentialMax + 1];
};
static_assert(sizeof(VarneledAccountRecord) == 38);

// The record as written now: the credential sealed under the record's name
// and account id, so it opens for no other account.
struct VarneledSealedAccount {
  char accountId[kAccountIdMax + 1];
  uint8_t sealedLen;
  uint8_t sealed[80];
};
static_assert(sizeof(VarneledSealedAccount) == 98);

const ClSealStore& VarneledSeals() {
  static const ClSealStore seals("varneled", "varneled");
  return seals;
}

std::string VarneledSealKey(const char* accountId) { return std::string(kAccountKey) + "\t" + accountId; }

// 0 written; the credential never reaches the settings in the clear.
long VarneledWriteAccount(const std::string& accountId, const std::string& credential) {
  VarneledSealedAccount rec{};
  std::strncpy(rec.accountId, accountId.c_str(), kAccountIdMax);
  std::string sealed;
  if (long r = VarneledSeals().Seal(VarneledSealKey(rec.accountId), credential.substr(0, kCredentialMax), &sealed))
    return r;
  if (sealed.size() > sizeof rec.sealed) return -10032;
  rec.sealedLen = static_cast<uint8_t>(sealed.size());
  std::memcpy(rec.sealed, sealed.data(), sealed.size());
  const long r = ClSaveMgr::Inst()->SetSaveData(kSaveKind, kAccountKey, &rec, sizeof rec);
  ClSealStore::Wipe(&rec, sizeof rec);
  return r;
}

// 1 with the account, 0 when none is saved. A sealed credential that does
// not open is no credential: the service then asks the clerk to log in.
int VarneledReadAccount(std::string* accountId, std::string* credential) {
  VarneledSealedAccount rec{};
  if (ClSaveMgr::Inst()->GetSaveData(kSaveKind, kAccountKey, &rec, sizeof rec) == 0) {
    rec.accountId[kAccountIdMax] = '\0';
    *accountId = rec.accountId;
    const std::string sealed(reinterpret_cast<const char*>(rec.sealed), std::min<size_t>(rec.sealedLen, sizeof rec.sealed));
    if (VarneledSeals().Open(VarneledSealKey(rec.accountId), sealed, credential) != 0) credential->clear();
    return 1;
  }
  VarneledAccountRecord plain{};
  if (ClSaveMgr::Inst()->GetSaveData(kSaveKind, kAccountKey, &plain, sizeof plain) != 0) return 0;
  plain.accountId[kAccountIdMax] = plain.credential[kCredentialMax] = '\0';
  *accountId = plain.accountId;
  *credential = plain.credential;
  ClSealStore::Wipe(&plain, sizeof plain);
  // An earlier version's record is read once and kept sealed from now on.
  VarneledWriteAccount(*accountId, *credential);
  return 1;
}
}  // namespace

void ClVARNELEDMgr::SetServiceFactory(ServiceFactory factory) { VarneledFactory() = std::move(factory); }

ClVARNELEDMgr::ClVARNELEDMgr() {
  int flag = 0;
  if (ClSaveMgr::Inst()->GetSaveData(kSaveKind, kLoginKey, &flag, sizeof flag) == 0) m_nShowLoginFlg = flag;
  CoInitialize(nullptr);
}

ClVARNELEDMgr::~ClVARNELEDMgr() {
  delete m_pService;
  m_pService = nullptr;
  CoUninitialize();
}

ClVARNELEDMgr* ClVARNELEDMgr::Inst() {
  if (!l_pInst) l_pInst = new (std::nothrow) ClVARNELEDMgr();
  return l_pInst;
}

void ClVARNELEDMgr::Release() {
  delete l_pInst;
  l_pInst = nullptr;
}

int ClVARNELEDMgr::Init(CWnd* wnd) {
  m_pWnd = wnd;
  const std::string hwnd = std::to_string(reinterpret_cast<intptr_t>(wnd ? wnd->GetSafeHwnd() : nullptr));
  if (m_pService) {
    m_pService->Put(Prop::WindowHandle, hwnd);
    return 1;
  }
  IDistributionService* made = nullptr;
  try {
    made = VarneledFactory() ? VarneledFactory()() : NewLocalDistribution();
  } catch (const _com_error&) {
    made = nullptr;
  }
  if (!made) {
    ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -34000, 0, "");
    return 0;
  }
  m_pService = made;
  _GetExportInfo();
  try {
    m_pService->Put(Prop::DataPath, m_strDataPath.GetString());
    m_pService->Put(Prop::Version, m_strVersion.GetString());
    m_pService->Put(Prop::AccountId, m_strAccountId.GetString());
    m_pService->Put(Prop::Credential, m_nShowLoginFlg ? std::string() : std::string(m_strCredential.GetString()));
    m_pService->Put(Prop::WindowHandle, hwnd);
    char symbol[10] = {};
    ClEnvMgr::Inst()->GetProductSymbol(symbol);
    m_pService->Put(Prop::ProductSymbol, symbol);
    m_pService->Put(Prop::ApplicationCode, "KVR");
    CString appData;
    ClFileMgr::GetAppDataPath(appData);
    CString refresh;
    refresh.Format("%sTevarin\\Refresh_%s.ini", appData.GetString(), symbol);
    m_pService->SetRefreshIniPath(refresh.Left(260).GetString());
  } catch (const _com_error& e) {
    // A service left half set up is no service: the next Init makes it again.
    delete m_pService;
    m_pService = nullptr;
    ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -34000, 0, *e.Description() ? e.Description() : e.ErrorMessage());
    return 0;
  }
  return 1;
}

void ClVARNELEDMgr::SetAuthMode(int mode) {
  int flag = 0;
  if (ClSaveMgr::Inst()->GetSaveData(kSaveKind, kLoginKey, &flag, sizeof flag) != 0 || flag == 0) return;
  if (m_pService) m_pService->Put(Prop::AuthMode, std::to_string(mode));
}

int ClVARNELEDMgr::Authenticate(int showMsg) {
  if (!m_pService) return 0;
  try {
    return Evaluate(m_pService->Login(), showMsg);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::ChkConnectedToInternet() {
  if (!m_pService) return 0;
  try {
    return m_pService->IsConnected() ? 1 : 0;
  } catch (const _com_error&) {
    return 0;
  }
}

int ClVARNELEDMgr::FindFileNameEx(const char* path, char* out) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    // A lead byte's trail may be a backslash in CP932.
    const unsigned char c = static_cast<unsigned char>(*p);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      if (p[1]) ++p;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':') name = p + 1;
  }
  std::strcpy(out, name);
  return 1;
}

void ClVARNELEDMgr::DeleteStrSpace(CString* text) {
  std::string s = text->GetString();
  std::string out;
  // U+3000 is 0x81 0x40 in CP932; step over other double-byte characters whole.
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < s.size()) {
      if (!(c == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40)) out.append(s, i, 2);
      ++i;
      continue;
    }
    if (c != ' ') out += s[i];
  }
  *text = out.c_str();
}

CString ClVARNELEDMgr::ConvertDate(CString date) {
  CStringArray halves, parts;
  const std::string text = date.GetString();
  const size_t space = text.find(' ');
  _Split(text.substr(0, space).c_str(), "/", &parts);
  if (parts.GetSize() != 3) return CString();
  auto pad = [](const CString& s) {
    CString r;
    if (s.GetLength() < 2) r.Format("0%s", s.GetString()); else r = s;
    return r;
  };
  const CString month = pad(parts[0]), day = pad(parts[1]), year = parts[2];
  const std::string ymd = std::string(year.GetString()) + month.GetString() + day.GetString();
  if (ymd.size() != 8 || ymd.find_first_not_of("0123456789") != std::string::npos) return CString();
  const LONG value = std::atol(ymd.c_str());
  CConvYmd conv;
  if (conv.CheckDate(value) != 0) return CString();
  long gengou = 0;
  ClGyomuMgr::Inst()->GetGengou(&gengou);
  CString out;
  const int ok = gengou == 0 ? conv.ConvWareki(out, value, 0) : conv.ConvSeireki(out, value, 0);
  return ok ? out : CString();
}

void ClVARNELEDMgr::_GetExportInfo() {
  // The common documents always exist here, so the data folder is the
  // product's folder in the documents.
  CString path;
  ClFileMgr::Inst()->GetFilePath(ClFileMgr::kMyDocKvr, path);
  m_strDataPath = path;
  char version[50] = {};
  ClEnvMgr::Inst()->GetVersion(version);
  m_strVersion = version;
  std::string account, credential;
  if (VarneledReadAccount(&account, &credential)) {
    m_strAccountId = account.c_str();
    m_strCredential = credential.c_str();
    ClSealStore::Wipe(credential.data(), credential.size());
  } else {
    char serial[26] = {};
    ClEnvMgr::Inst()->GetSerial(serial);
    m_strAccountId = serial;
    m_strCredential = "";
  }
}

void ClVARNELEDMgr::_SetExportInfo() {
  std::string credential = m_pService->Get(Prop::Credential);
  VarneledWriteAccount(m_pService->Get(Prop::AccountId), credential);
  ClSealStore::Wipe(credential.data(), credential.size());
}

void ClVARNELEDMgr::_GetRsltCode(const std::string& result, long* code, char* msg) {
  if (result.empty()) return;
  CStringArray parts;
  _Split(result.c_str(), "|", &parts);
  *code = std::atol(parts[0].GetString());
  if (*code > 99) {
    const CString m = parts.GetSize() > 1 ? parts[1] : CString();
    std::strncpy(msg, m.GetString(), 255);
    msg[255] = '\0';
  }
}

int ClVARNELEDMgr::_DoRsltProc(long code, const char* msg, int showMsg) {
  if (code == 1 || code == 3) {
    m_nShowLoginFlg = 0;
    if (m_pService->Get(Prop::AccountId) != m_strAccountId.GetString() ||
        m_pService->Get(Prop::Credential) != m_strCredential.GetString())
      _SetExportInfo();
    return 1;
  }
  if (code == 2) {
    ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -34001, 0, nullptr);
    return 0;
  }
  if (code >= 100 && showMsg) ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -33023, 0, msg ? msg : "");
  return 0;
}

int ClVARNELEDMgr::Evaluate(const std::string& result, int showMsg) {
  long code = 0;
  char msg[256] = {};
  _GetRsltCode(result, &code, msg);
  return _DoRsltProc(code, msg, showMsg);
}

int ClVARNELEDMgr::CallFailed(const _com_error& e) {
  // The service's own description says more than the failure code.
  ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -33018, 0, *e.Description() ? e.Description() : e.ErrorMessage());
  return 0;
}

void ClVARNELEDMgr::_Split(const char* text, const char* sep, CStringArray* out) {
  const std::string s = text ? text : "";
  if (s.empty()) return;
  const std::string d = sep ? sep : "";
  if (d.empty() || s.find(d) == std::string::npos) {
    out->Add(s.c_str());
    return;
  }
  size_t from = 0;
  for (size_t at; (at = s.find(d, from)) != std::string::npos; from = at + d.size())
    out->Add(s.substr(from, at - from).c_str());
  out->Add(s.substr(from).c_str());
}
