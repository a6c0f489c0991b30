// The IC-card signature module on a SoftHSM2 token that the test sets up
// through PKCS #11 (its own configuration and token folder, the PIN in
// memory only): the signature equals the token's own SHA-256 RSA signature
// and verifies; a wrong PIN, a PIN already used, and a card without the
// user certificate.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <p11-kit/pkcs11.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "k100/ClICCardSignMgr.h"
#include "win/paths.h"
#include "win/wnddrv.h"
#include "wm_testenv.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kIcLib = "/usr/lib/softhsm/libsofthsm2.so";
constexpr const char* kIcPin = "246810";

// Fixture for the three tests. SetUp gives each test a private data root, a fresh token made by
// MakeToken and a default.dat naming the library. The test and the signature module use the same
// PKCS #11 library in one process, so they must take turns: whoever calls C_Initialize has to
// finalise before the other begins. Session opens the test's turn and Done ends it.
class K100Sign : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once, but TearDown still runs; hence its checks for a null lib_ and
    // an empty root_.
    if (!fs::exists(kIcLib)) GTEST_SKIP() << "softhsm2 is not installed";
    root_ = wmtest::PrivateDataRoot("wm-k100sign");
    const fs::path tokens = root_ / "tokens";
    fs::create_directories(tokens);
    const fs::path conf = root_ / "softhsm2.conf";
    std::ofstream(conf) << "directories.tokendir = " << tokens.string() << "\nobjectstore.backend = file\nlog.level = ERROR\n";
    const char* old = getenv("SOFTHSM2_CONF");
    // Kept apart from the value, so that a variable set to an empty string is restored as such and
    // not removed.
    hadConf_ = old != nullptr;
    if (old) oldConf_ = old;
    // Must come before the first C_Initialize, which is when SoftHSM reads its configuration.
    setenv("SOFTHSM2_CONF", conf.c_str(), 1);
    lib_ = dlopen(kIcLib, RTLD_NOW);
    ASSERT_NE(lib_, nullptr);
    auto get = reinterpret_cast<CK_RV (*)(CK_FUNCTION_LIST_PTR_PTR)>(dlsym(lib_, "C_GetFunctionList"));
    ASSERT_EQ(get(&f_), CKR_OK);
    MakeToken();
    CString common;
    ClFileMgr::GetCommonFilesPath(common);
    const fs::path dat = wp::ToHostPath(std::string(common.GetString()) + "e-gov_app\\load_path\\default.dat");
    fs::create_directories(dat.parent_path());
    // pathSign names a library that does not exist, so SetMode(0) can succeed only by way of
    // pathAuth.
    std::ofstream(dat) << "pathSign=Z:\\nowhere.so\r\npathAuth=Z:\\usr\\lib\\softhsm\\libsofthsm2.so\r\n";
  }
  void TearDown() override {
    // The instance is shared by the tests. Releasing it first lets the next test start with no
    // library loaded, which WrongPinAndNoUserCertificate expects.
    ClICCardSignMgr::Release();
    if (lib_) dlclose(lib_);
    if (hadConf_) setenv("SOFTHSM2_CONF", oldConf_.c_str(), 1);
    else unsetenv("SOFTHSM2_CONF");
    // With an error code, remove_all does not throw, so a leftover file cannot fail the test.
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  CK_SESSION_HANDLE Session() {
    // CKR_OK also shows that the module has finalised the library: a second C_Initialize would
    // give CKR_CRYPTOKI_ALREADY_INITIALIZED.
    EXPECT_EQ(f_->C_Initialize(nullptr), CKR_OK);
    CK_ULONG n = 0;
    EXPECT_EQ(f_->C_GetSlotList(CK_TRUE, nullptr, &n), CKR_OK);
    std::vector<CK_SLOT_ID> slots(n);
    EXPECT_EQ(f_->C_GetSlotList(CK_TRUE, slots.data(), &n), CKR_OK);
    CK_SESSION_HANDLE s = 0;
    EXPECT_EQ(f_->C_OpenSession(slots.at(0), CKF_SERIAL_SESSION | CKF_RW_SESSION, nullptr, nullptr, &s), CKR_OK);
    // The 6 is the length of kIcPin without its terminator; change the two together.
    EXPECT_EQ(f_->C_Login(s, CKU_USER, reinterpret_cast<CK_UTF8CHAR_PTR>(const_cast<char*>(kIcPin)), 6), CKR_OK);
    return s;
  }
  // The first token object of a class (handles last only a session).
  CK_OBJECT_HANDLE Find(CK_SESSION_HANDLE s, CK_OBJECT_CLASS cls) {
    CK_ATTRIBUTE a[] = {{CKA_CLASS, &cls, sizeof cls}};
    CK_OBJECT_HANDLE h = 0;
    CK_ULONG n = 0;
    EXPECT_EQ(f_->C_FindObjectsInit(s, a, 1), CKR_OK);
    // Asks for one handle at most, so n is 1 even when several objects match, and 0 when none
    // does.
    EXPECT_EQ(f_->C_FindObjects(s, &h, 1, &n), CKR_OK);
    // Ends the search; while one is active, the next C_FindObjectsInit on this session fails.
    f_->C_FindObjectsFinal(s);
    EXPECT_EQ(n, 1u);
    return h;
  }
  void Done(CK_SESSION_HANDLE s) {
    f_->C_Logout(s);
    f_->C_CloseSession(s);
    f_->C_Finalize(nullptr);
  }
  // A token with a user PIN, an RSA key pair and the user certificate.
  void MakeToken() {
    ASSERT_EQ(f_->C_Initialize(nullptr), CKR_OK);
    CK_ULONG n = 0;
    ASSERT_EQ(f_->C_GetSlotList(CK_FALSE, nullptr, &n), CKR_OK);
    std::vector<CK_SLOT_ID> slots(n);
    ASSERT_EQ(f_->C_GetSlotList(CK_FALSE, slots.data(), &n), CKR_OK);
    // PKCS #11 labels are 32 bytes, padded with blanks and not null-terminated.
    unsigned char label[32];
    std::memset(label, ' ', sizeof label);
    std::memcpy(label, "wagemont", 8);
    const char so[] = "13579135";
    ASSERT_EQ(f_->C_InitToken(slots.at(0), reinterpret_cast<CK_UTF8CHAR_PTR>(const_cast<char*>(so)), 8, label), CKR_OK);
    // SoftHSM can give a newly initialised token another slot ID, so the library is restarted and
    // the slot list read again before a session is opened.
    f_->C_Finalize(nullptr);
    ASSERT_EQ(f_->C_Initialize(nullptr), CKR_OK);
    ASSERT_EQ(f_->C_GetSlotList(CK_TRUE, nullptr, &n), CKR_OK);
    slots.resize(n);
    ASSERT_EQ(f_->C_GetSlotList(CK_TRUE, slots.data(), &n), CKR_OK);
    CK_SESSION_HANDLE s = 0;
    ASSERT_EQ(f_->C_OpenSession(slots.at(0), CKF_SERIAL_SESSION | CKF_RW_SESSION, nullptr, nullptr, &s), CKR_OK);
    // Only the security officer can set the first user PIN, and that login needs a read/write
    // session.
    ASSERT_EQ(f_->C_Login(s, CKU_SO, reinterpret_cast<CK_UTF8CHAR_PTR>(const_cast<char*>(so)), 8), CKR_OK);
    ASSERT_EQ(f_->C_InitPIN(s, reinterpret_cast<CK_UTF8CHAR_PTR>(const_cast<char*>(kIcPin)), 6), CKR_OK);
    // The user cannot log in while the security officer is still logged in.
    f_->C_Logout(s);
    ASSERT_EQ(f_->C_Login(s, CKU_USER, reinterpret_cast<CK_UTF8CHAR_PTR>(const_cast<char*>(kIcPin)), 6), CKR_OK);
    CK_MECHANISM gen = {CKM_RSA_PKCS_KEY_PAIR_GEN, nullptr, 0};
    CK_ULONG bits = 2048;
    // Big-endian, as PKCS #11 wants it: 1 * 65536 + 0 * 256 + 1 = 65537.
    CK_BYTE exponent[] = {1, 0, 1};
    CK_BBOOL yes = CK_TRUE;
    // CKA_TOKEN stores the keys on the token. Without it they would vanish with this session, and
    // neither the module nor Find would see them.
    CK_ATTRIBUTE pub[] = {{CKA_TOKEN, &yes, sizeof yes}, {CKA_VERIFY, &yes, sizeof yes},
                          {CKA_MODULUS_BITS, &bits, sizeof bits}, {CKA_PUBLIC_EXPONENT, exponent, sizeof exponent}};
    CK_ATTRIBUTE priv[] = {{CKA_TOKEN, &yes, sizeof yes}, {CKA_SIGN, &yes, sizeof yes}, {CKA_PRIVATE, &yes, sizeof yes}};
    ASSERT_EQ(f_->C_GenerateKeyPair(s, &gen, pub, 4, priv, 3, &pub_, &priv_), CKR_OK);
    CK_OBJECT_CLASS cls = CKO_CERTIFICATE;
    CK_CERTIFICATE_TYPE type = CKC_X_509;
    const char name[] = "USERCERT";
    CK_BYTE subject[] = {0x30, 0x00};
    CK_ATTRIBUTE cert[] = {{CKA_CLASS, &cls, sizeof cls},     {CKA_CERTIFICATE_TYPE, &type, sizeof type},
                           {CKA_TOKEN, &yes, sizeof yes},     {CKA_LABEL, const_cast<char*>(name), 8},
                           {CKA_SUBJECT, subject, sizeof subject}, {CKA_VALUE, certBytes_, sizeof certBytes_}};
    ASSERT_EQ(f_->C_CreateObject(s, cert, 6, &cert_), CKR_OK);
    Done(s);
  }
  fs::path root_;
  bool hadConf_ = false;
  std::string oldConf_;
  void* lib_ = nullptr;
  CK_FUNCTION_LIST* f_ = nullptr;
  CK_OBJECT_HANDLE pub_ = 0, priv_ = 0, cert_ = 0;
  // Opaque bytes that the first test compares with what GetCert returns.
  CK_BYTE certBytes_[6] = {0x30, 0x04, 0x02, 0x02, 0x01, 0x01};
};

TEST_F(K100Sign, SignsAsTheTokenDoesAndGivesTheCertificate) {
  ClICCardSignMgr* m = ClICCardSignMgr::Instance();
  ASSERT_EQ(m->SetMode(0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  m->SetPin(kIcPin);
  std::vector<unsigned char> sig;
  ASSERT_EQ(m->Sign("給与支払報告書", &sig), 0);
  // Filled beforehand to show that GetCert replaces the old content and does not append to it.
  std::vector<unsigned char> cert = {9};
  m->GetCert(&cert);
  EXPECT_EQ(cert, std::vector<unsigned char>(certBytes_, certBytes_ + sizeof certBytes_));

  // The token's own signature of the same bytes, and its verification.
  CK_SESSION_HANDLE s = Session();
  const std::string data = "給与支払報告書";
  // This padding (PKCS #1 v1.5) has no random part, so the same key and data give the same bytes
  // and the two signatures can be compared for equality.
  CK_MECHANISM mech = {CKM_SHA256_RSA_PKCS, nullptr, 0};
  ASSERT_EQ(f_->C_SignInit(s, &mech, Find(s, CKO_PRIVATE_KEY)), CKR_OK);
  // Larger than needed: a 2048-bit key gives 256 bytes, and C_Sign sets len to that for the
  // resize.
  std::vector<CK_BYTE> want(512);
  CK_ULONG len = want.size();
  ASSERT_EQ(f_->C_Sign(s, reinterpret_cast<CK_BYTE_PTR>(const_cast<char*>(data.data())), data.size(), want.data(), &len),
            CKR_OK);
  want.resize(len);
  EXPECT_EQ(sig, want);
  ASSERT_EQ(f_->C_VerifyInit(s, &mech, Find(s, CKO_PUBLIC_KEY)), CKR_OK);
  EXPECT_EQ(f_->C_Verify(s, reinterpret_cast<CK_BYTE_PTR>(const_cast<char*>(data.data())), data.size(), sig.data(),
                         sig.size()),
            CKR_OK);
  Done(s);

  // The PIN went with the signature: another one needs it again.
  std::vector<unsigned char> again = {7};
  EXPECT_NE(m->Sign("x", &again), 0);
  // The failed call must leave the caller's buffer untouched.
  EXPECT_EQ(again, std::vector<unsigned char>{7});
}

TEST_F(K100Sign, WrongPinAndNoUserCertificate) {
  ClICCardSignMgr* m = ClICCardSignMgr::Instance();
  std::vector<unsigned char> sig;
  EXPECT_EQ(m->Sign("x", &sig), -10027) << "no library loaded";
  ASSERT_EQ(m->SetMode(0), 0);
  m->SetPin("000000");
  EXPECT_EQ(m->Sign("x", &sig), -25752);
  // The library was finalised again: the token opens for the test.
  CK_SESSION_HANDLE s = Session();
  // Removes the certificate only; the key pair stays, so the next Sign can still succeed.
  ASSERT_EQ(f_->C_DestroyObject(s, Find(s, CKO_CERTIFICATE)), CKR_OK);
  Done(s);
  m->SetPin(kIcPin);
  // Works without another SetMode: neither the wrong PIN nor the test's own session undoes the
  // loaded library.
  ASSERT_EQ(m->Sign("x", &sig), 0);
  std::vector<unsigned char> cert = {1, 2, 3};
  m->GetCert(&cert);
  // With no certificate on the card, GetCert leaves the vector as it was.
  EXPECT_EQ(cert, (std::vector<unsigned char>{1, 2, 3}));
}

// Global because the hook is a plain function pointer, and its lambda can capture nothing.
std::vector<std::string> g_icBoxes;

TEST_F(K100Sign, MissingClientSoftware) {
  g_icBoxes.clear();
  WmSetMessageBoxHook(
      [](HWND, LPCSTR text, LPCSTR, UINT, void*) {
        g_icBoxes.push_back(text);
        return IDOK;
      },
      nullptr);
  CString common;
  ClFileMgr::GetCommonFilesPath(common);
  fs::remove(wp::ToHostPath(std::string(common.GetString()) + "e-gov_app\\load_path\\default.dat"));
  // The result is the answer to the message box, here the hook's IDOK, and not the error code.
  EXPECT_EQ(ClICCardSignMgr::Instance()->SetMode(0), IDOK) << "-25747 shown";
  // Drops the first instance, so the second SetMode starts afresh and reads the new default.dat.
  ClICCardSignMgr::Release();
  CString again;
  ClFileMgr::GetCommonFilesPath(again);
  std::ofstream(wp::ToHostPath(std::string(again.GetString()) + "e-gov_app\\load_path\\default.dat")) << "pathAuth=Z:\\nowhere.so\r\n";
  EXPECT_EQ(ClICCardSignMgr::Instance()->SetMode(0), IDOK) << "-25748 shown";
  // Comes before the ASSERT, which would leave the test early and keep the hook in place for later
  // ones.
  WmSetMessageBoxHook(nullptr, nullptr);
  // One box for each failed SetMode; the size must hold before the two elements are read.
  ASSERT_EQ(g_icBoxes.size(), 2u);
  EXPECT_NE(g_icBoxes[0].find("「利用者クライアントソフト」がインストールされていません。"), std::string::npos);
  EXPECT_NE(g_icBoxes[1].find("ライブラリのロードに失敗しました。"), std::string::npos);
}

}  // namespace
