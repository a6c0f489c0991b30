// Personal-number store: the sealed store <data root>/mynumber/ with one
// file per company, <company>.dat, a number per line under its GUID (the
// GUID is the record key, so a number moved to another GUID does not open).
#include "ClNumMgr.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClSealStore.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "_CLoginMgr.h"
#include "_CSysUser.h"
#include "win/afxwnd.h"
#include "win/dataroot.h"
#include "../../outside/ZAMCMN/res/ZAMCMN_res.h"

// Keeps personal numbers sealed in one file per company and opens a number only when it is asked
// for by its GUID. The store calls find the open company's file name first, then read, change and
// write the whole record map; those that change it hold the store lock from before the read until
// after the write. ReadMyNumber can keep a copy of the map, still sealed, which GetMyNum uses
// while m_auth is 1 and the same company is open. The session password is held separately,
// encrypted under a key that exists only in this process.
ClNumMgr* ClNumMgr::pInstance = nullptr;

namespace {

// The numbers' sealed store, one file per company.
const ClSealStore& Seals() {
  static const ClSealStore seals("mynumber", "mynumber");
  return seals;
}

long Fail(const char* what) { return Seals().Fail(what); }

// Company 7 gives "007.dat". The name is worked out anew at each call, so it follows a change of
// the open company.
long StoreFile(std::string* file) {
  long comp = ClGyomuMgr::Instance()->GetCompNo();
  if (comp < 0) return -10102;
  char name[32];
  std::snprintf(name, sizeof name, "%03ld.dat", comp);
  *file = name;
  return 0;
}

using Store = ClSealStore::Records;  // GUID -> nonce | sealed

// The open company's store file and its numbers.
long OpenStore(std::string* file, Store* store) {
  if (long r = StoreFile(file)) return r;
  return Seals().Read(*file, store);
}

long WriteStore(const std::string& file, const Store& store) { return Seals().Write(file, store); }

// Accepts exactly 12 or 13 ASCII digits; null counts as length 0 and fails. Check digits are not
// verified.
bool ValidNumber(const char* n) {
  size_t len = n ? std::strlen(n) : 0;
  if (len != 12 && len != 13) return false;
  for (size_t i = 0; i < len; ++i)
    if (n[i] < '0' || n[i] > '9') return false;
  return true;
}

// The current user's KRYST row.
long CurrentUser(StKRYSINFO* row) {
  // Clearing the row first leaves an empty UserId if none is filled in, and the next line tests
  // for that. No logged-in user and no stored row both give -10290.
  std::memset(row, 0, sizeof *row);
  if (_CLoginMgr::Instance()->GetCurrentUser(row->UserId) != 0 || !*row->UserId) return -10290;
  long r = ClTblAcr::Instance()->SearchKrysInfo(row);
  if (r < 0) return r;
  return r == 0 ? -10290 : 0;
}

// The password prompt: the typed text, checked by the caller.
class ClMyNumPassD : public CDialog {
 public:
  ClMyNumPassD(CWnd* owner, char* password, const char* note)
      : CDialog(IDD_MYNUMPASS, owner), m_password(password), m_note(note) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MYNUM_NOTE, m_note);
    if (CWnd* w = GetDlgItem(IDC_MYNUM_PASSWORD)) w->SetFocus();
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the
    // default control.
    return FALSE;
  }
  void OnOK() override {
    // The caller's buffer must hold 15 bytes: 14 characters and the terminator. It is written only
    // on OK.
    GetDlgItemText(IDC_MYNUM_PASSWORD, m_password, 15);
    CDialog::OnOK();
  }

 private:
  char* m_password;
  const char* m_note;
};

}  // namespace

ClNumMgr* ClNumMgr::Instance() {
  if (!pInstance) pInstance = new ClNumMgr;
  return pInstance;
}

void ClNumMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

// Ends the session: drops the authorisation, wipes the sealed password and discards the loaded
// copy. The destructor runs it too, so Release leaves nothing of the session behind, and calling
// it twice is harmless.
long ClNumMgr::Term() {
  m_auth = 0;
  SetPass(nullptr);
  delete m_loaded;
  m_loaded = nullptr;
  m_loadedFile.clear();
  return 0;
}

ClNumMgr::~ClNumMgr() { Term(); }

namespace {

// The key that seals the session password; made once, locked in memory.
const unsigned char* NumMgrPassKey() {
  // The static initialiser runs once, so a failure is remembered as null and every later call
  // returns null as well. The key is not freed by Term or Release, so it stays the same for the
  // life of the process.
  static unsigned char* key = [] {
    if (sodium_init() < 0) return static_cast<unsigned char*>(nullptr);
    auto* k = static_cast<unsigned char*>(sodium_malloc(crypto_secretbox_KEYBYTES));
    if (k) crypto_secretbox_keygen(k);
    return k;
  }();
  return key;
}

}  // namespace

long ClNumMgr::SetPass(const char* password) {
  // clear() alone would leave the old bytes in memory, so they are overwritten first.
  if (!m_sealedPass.empty()) sodium_memzero(m_sealedPass.data(), m_sealedPass.size());
  m_sealedPass.clear();
  if (!password || !*password) return 0;
  const unsigned char* key = NumMgrPassKey();
  if (!key) return Fail("sodium_init");
  const size_t len = strnlen(password, kPassSize - 1);
  // The box is laid out as nonce, MAC, ciphertext. With libsodium's 24-byte nonce and 16-byte MAC,
  // an 8-character password takes 48 bytes. GetPass relies on this layout.
  std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + len, '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  // The key is reused for each password, so every box needs a fresh nonce; repeating one would
  // break the encryption.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(password), len,
                        nonce, key);
  m_sealedPass = std::move(box);
  return 0;
}

// password must have room for kPassSize bytes. With no password set it returns 0 and an empty
// string. SetPass stores at most kPassSize - 1 characters, so the zero fill leaves a terminator.
long ClNumMgr::GetPass(char* password) const {
  if (!password) return -10007;
  std::memset(password, 0, kPassSize);
  if (m_sealedPass.empty()) return 0;
  const unsigned char* key = NumMgrPassKey();
  if (!key) return Fail("sodium_init");
  const auto* nonce = reinterpret_cast<const unsigned char*>(m_sealedPass.data());
  const size_t sealed = m_sealedPass.size() - crypto_secretbox_NONCEBYTES;
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password), nonce + crypto_secretbox_NONCEBYTES,
                                 sealed, nonce, key) != 0) {
    sodium_memzero(password, kPassSize);
    return Fail("session password damaged");
  }
  return 0;
}

// Needs m_auth to be 1. The old copy is replaced only after the read succeeds, and m_loadedFile
// records which company it belongs to. The argument is not used.
long ClNumMgr::ReadMyNumber(long) {
  if (m_auth != 1) return -10290;
  std::string path;
  Store store;
  if (long r = OpenStore(&path, &store)) return r;
  if (!m_loaded) m_loaded = new Store;
  *m_loaded = std::move(store);
  m_loadedFile = path;
  return 0;
}

// Returns 1 if the open company has at least one stored number, 0 if none, or a negative error. No
// number is unsealed for this.
long ClNumMgr::SearchDat() {
  std::string path;
  Store store;
  if (long r = OpenStore(&path, &store)) return r;
  return store.empty() ? 0 : 1;
}

long ClNumMgr::CheckMyNumUser(int* role, void*) {
  if (!role) return -10007;
  *role = 0;
  StKRYSINFO row;
  if (long r = CurrentUser(&row)) return r;
  *role = row.MyNumUser;
  return 0;
}

// Repeats the prompt until the password fits (0) or the user cancels (-1). It only reports the
// result and does not touch m_auth.
long ClNumMgr::DispPassDlg(CWnd* owner, int, int) {
  StKRYSINFO row;
  if (long r = CurrentUser(&row)) {
    ClMsgMgr::Instance()->DispErrMsg(owner, r, 0, "");
    return -1;
  }
  const char* note = "";
  for (;;) {
    char typed[15] = {};
    ClMyNumPassD d(owner, typed, note);
    if (d.DoModal() != IDOK) return -1;
    int ok = _CSysUser::CheckPassword(&row, typed);
    // The typed password is wiped before the result is looked at, so neither outcome leaves it on
    // the stack.
    sodium_memzero(typed, sizeof typed);
    if (ok == 1) return 0;
    ClMsgMgr::Instance()->DispErrMsg(owner, -10290, 0, "");
    note = "パスワードを確認してください。";
  }
}

long ClNumMgr::DeleteMyNum(const char* guid, long shainId, const char* employee, const char* member) {
  if (!guid || !*guid) return -10007;
  // The lock must come before the read: two writers that had read the same map would otherwise
  // each write back their own version, and one change would be lost.
  ClSealStore::Lock lock(Seals());
  if (!lock.Held()) return Fail("lock");
  std::string path;
  Store store;
  if (long r = OpenStore(&path, &store)) return r;
  // An unknown GUID is a success with nothing written and nothing logged.
  if (store.erase(guid) == 0) return 0;
  if (m_loaded) m_loaded->erase(guid);
  if (long r = WriteStore(path, store)) return r;
  ClMnLogMgr* log = ClMnLogMgr::Instance();
  log->Init();
  // The log entry is made only after the store was written. The values are passed by position, so
  // keep their order.
  log->SetArray(guid);
  log->SetArray(shainId);
  log->SetArray(employee ? employee : "");
  log->SetArray(member ? member : "");
  log->InsertMnLogData(0, 34005, 1, 0, 0);
  return 0;
}

// number must hold 15 bytes. An unknown GUID returns 0 with number empty, so callers must test the
// text as well as the result.
long ClNumMgr::GetMyNum(const char* guid, char* number) {
  if (!guid || !number) return -10007;
  std::memset(number, 0, 15);
  std::string path;
  Store store;
  const Store* from = &store;
  if (long r = StoreFile(&path)) return r;
  // The file name is compared because the loaded copy may be from a company that was open earlier;
  // in that case the file is read instead.
  if (m_loaded && m_auth == 1 && path == m_loadedFile) from = m_loaded;
  else if (long r = Seals().Read(path, &store)) return r;
  auto it = from->find(guid);
  if (it == from->end()) return 0;
  std::string plain;
  if (long r = Seals().Open(guid, it->second, &plain)) return r;
  // At most 14 bytes fit before the terminator left by the memset.
  if (plain.size() > 14) {
    sodium_memzero(plain.data(), plain.size());
    return Fail("store damaged");
  }
  std::memcpy(number, plain.data(), plain.size());
  sodium_memzero(plain.data(), plain.size());
  return 0;
}

// Stores the number under a new random GUID on each call, so changing a number does not replace
// the old entry; that takes a DeleteMyNum. guid must hold 39 bytes.
long ClNumMgr::SetMyNum(const char* number, char* guid) {
  if (!guid || !ValidNumber(number)) return -10007;
  ClSealStore::Lock lock(Seals());
  if (!lock.Held()) return Fail("lock");
  std::string path;
  Store store;
  if (long r = OpenStore(&path, &store)) return r;
  unsigned char id[16];
  randombytes_buf(id, sizeof id);
  // Two braces, 32 hex digits and 4 hyphens make 38 characters, plus the terminator.
  char text[39];
  std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id[0],
                id[1], id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10], id[11], id[12], id[13], id[14],
                id[15]);
  std::string bin;
  if (long r = Seals().Seal(text, number, &bin)) return r;
  store[text] = bin;
  if (m_loaded && path == m_loadedFile) (*m_loaded)[text] = bin;
  if (long r = WriteStore(path, store)) return r;
  // The caller gets the GUID only once the store is written, so a failure leaves guid as it was.
  std::memcpy(guid, text, sizeof text);
  return 0;
}
