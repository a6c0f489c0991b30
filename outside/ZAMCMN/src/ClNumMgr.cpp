// Personal-number store: <data root>/mynumber/key (32 random bytes, 0600)
// and one store per company, <data root>/mynumber/<company>.dat, a line
// "GUID<TAB>base64(nonce | sealed number)" per number. Each number is
// sealed with XChaCha20-Poly1305 and its GUID as associated data, so a
// sealed value moved to another GUID does not open. A store is rewritten
// whole into a temporary file and renamed over the old one.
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
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "_CLoginMgr.h"
#include "_CSysUser.h"
#include "win/afxwnd.h"
#include "win/dataroot.h"
#include "../res/ZAMCMN_res.h"

// Keeps personal numbers encrypted on disk and hands out GUIDs that stand for them. SetMyNum and
// DeleteMyNum take a StoreLock, read the open company's store into a map, change it and write it
// back; GetMyNum and SearchDat only read it. Sealing and opening use the one key from LoadKey,
// which makes it when there is none. CheckMyNumUser and DispPassDlg work on the current user's row
// and are separate steps for the caller.
ClNumMgr* ClNumMgr::pInstance = nullptr;

namespace {

constexpr long kStoreError = -10032;
// libsodium fixes these three at 24, 32 and 16 bytes, so a sealed 12-digit number takes 24 + 12 +
// 16 = 52 bytes.
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kKey = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;

std::string Folder() { return wp::DataRoot() + "/mynumber"; }

long Fail(const char* what) {
  // The detail names the step and the file kind, never a number.
  ClMsgMgr::Instance()->SetDtlMsg(what);
  return kStoreError;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size) {
    ssize_t n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The key, made on first use. The file is owner-only whatever the umask.
long LoadKey(unsigned char (&key)[kKey]) {
  // Has to come before the key is generated. It returns 1 when the library is already set up, so
  // only a negative value is a failure.
  if (sodium_init() < 0) return Fail("sodium_init");
  if (!wp::MakePrivateFolders(Folder())) return Fail("mynumber folder");
  std::string path = Folder() + "/key";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    unsigned char fresh[kKey];
    crypto_aead_xchacha20poly1305_ietf_keygen(fresh);
    // The key is written and synced under another name first, so that the final name does not show
    // a half-written key.
    std::string tmp = path + ".tmp";
    int w = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = w >= 0 && ::fchmod(w, 0600) == 0 && WriteAll(w, fresh, kKey) && ::fsync(w) == 0;
    if (w >= 0) ::close(w);
    sodium_memzero(fresh, sizeof fresh);
    // Two processes making the key at once: link fails for the later one,
    // which then reads the earlier one's key.
    if (!ok || (::link(tmp.c_str(), path.c_str()) != 0 && errno != EEXIST)) {
      ::unlink(tmp.c_str());
      return Fail("mynumber key write");
    }
    ::unlink(tmp.c_str());
    // Read back from the file and not taken from fresh, since the key in place may be the other
    // process's.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("mynumber key read");
  }
  struct stat st{};
  // A file of the wrong size is reported and not replaced, because a new key could not open the
  // numbers already sealed.
  bool ok = ::fstat(fd, &st) == 0 && st.st_size == static_cast<off_t>(kKey) &&
            ::read(fd, key, kKey) == static_cast<ssize_t>(kKey);
  // Takes group and other permissions away from a key file that has them.
  if (ok && (st.st_mode & 077)) ::fchmod(fd, 0600);
  ::close(fd);
  return ok ? 0 : Fail("mynumber key damaged");
}

// Company 5 gives "/005.dat" in the folder. A negative company number returns -10102 and leaves
// path unchanged.
long StorePath(std::string* path) {
  long comp = ClGyomuMgr::Instance()->GetCompNo();
  if (comp < 0) return -10102;
  char name[32];
  std::snprintf(name, sizeof name, "/%03ld.dat", comp);
  *path = Folder() + name;
  return 0;
}

// Read-modify-write of a store under an exclusive lock, so that two
// processes never lose each other's change.
class StoreLock {
 public:
  // The lock sits on a file of its own because WriteStore replaces the store by rename, and a lock
  // on the old file would not cover the new one. All companies share it. flock waits for the
  // holder, so a second StoreLock made while the same thread holds one would wait for ever.
  StoreLock() {
    if (wp::MakePrivateFolders(Folder()))
      m_fd = ::open((Folder() + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
      ::close(m_fd);
      m_fd = -1;
    }
  }
  ~StoreLock() {
    // Closing the descriptor also releases the lock.
    if (m_fd >= 0) ::close(m_fd);
  }
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

using Store = std::map<std::string, std::string>;  // GUID -> nonce | sealed

// When a GUID appears twice the later line wins. After a failure out may hold the lines before the
// damaged one, so it is to be used only when 0 comes back.
long ReadStore(const std::string& path, Store* out) {
  out->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;  // no store yet: no numbers
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) return Fail("mynumber store damaged");
    std::string b64 = line.substr(tab + 1);
    std::string bin(b64.size(), '\0');
    size_t len = 0;
    // Decoded bytes never outnumber the base64 characters, so bin is large enough. With no end
    // pointer passed, characters left over after the value make the call fail too.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bin.data()), bin.size(), b64.c_str(), b64.size(),
                          nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len < kNonce + kTag)
      return Fail("mynumber store damaged");
    // From here on each value has at least kNonce + kTag bytes, which GetMyNum relies on when it
    // subtracts them.
    bin.resize(len);
    (*out)[line.substr(0, tab)] = bin;
  }
  return 0;
}

// The open company's store path and its numbers.
long OpenStore(std::string* path, Store* store) {
  if (long r = StorePath(path)) return r;
  return ReadStore(*path, store);
}

// The caller must hold a StoreLock, as the temporary name is the same for every writer of a store.
long WriteStore(const std::string& path, const Store& store) {
  std::string text;
  for (const auto& [guid, bin] : store) {
    std::string b64(sodium_base64_ENCODED_LEN(bin.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(bin.data()), bin.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // c_str() stops at the NUL that the encoded length includes: 52 bytes make 72 characters and
    // one NUL.
    text += guid + "\t" + b64.c_str() + "\n";
  }
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The data is synced before the rename, so that after a crash the store's name does not lead to
  // unwritten contents.
  bool ok = fd >= 0 && WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return Fail("mynumber store write");
  }
  return 0;
}

// Accepts exactly 12 or 13 ASCII digits; a null counts as length 0 and fails.
bool ValidNumber(const char* n) {
  size_t len = n ? std::strlen(n) : 0;
  if (len != 12 && len != 13) return false;
  for (size_t i = 0; i < len; ++i)
    if (n[i] < '0' || n[i] > '9') return false;
  return true;
}

// The current user's KRYST row.
long CurrentUser(StKRYSINFO* row) {
  std::memset(row, 0, sizeof *row);
  if (_CLoginMgr::Instance()->GetCurrentUser(row->UserId) != 0 || !*row->UserId) return -10290;
  long r = ClTblAcr::Instance()->SearchKrysInfo(row);
  // A negative result is passed on, while 0, meaning no row, becomes the same -10290 as having no
  // current user.
  if (r < 0) return r;
  return r == 0 ? -10290 : 0;
}

// The password prompt: the typed text, checked by the caller.
class ClMyNumPassD : public CDialog {
 public:
  // Keeps the pointers and not copies, so both texts must outlive the dialog, and password needs
  // the 15 bytes that OnOK may fill.
  ClMyNumPassD(CWnd* owner, char* password, const char* note)
      : CDialog(IDD_MYNUMPASS, owner), m_password(password), m_note(note) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MYNUM_NOTE, m_note);
    if (CWnd* w = GetDlgItem(IDC_MYNUM_PASSWORD)) w->SetFocus();
    // FALSE keeps the focus set above; TRUE would let the dialog move it to its first control.
    return FALSE;
  }
  void OnOK() override {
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

long ClNumMgr::Term() { return 0; }

// Returns 1 when the open company has at least one number, 0 when it has none, or a negative
// error.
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

// Returns 0 once the password matches and -1 when the user row cannot be read or the dialog is
// cancelled. A wrong password brings the dialog back with a note.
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
    // Wiped straight after the check, before either outcome is handled.
    sodium_memzero(typed, sizeof typed);
    if (ok == 1) return 0;
    ClMsgMgr::Instance()->DispErrMsg(owner, -10290, 0, "");
    note = "パスワードを確認してください。";
  }
}

// A GUID that is not in the store returns 0 without a rewrite or a log record.
long ClNumMgr::DeleteMyNum(const char* guid, long shainId, const char* employee, const char* member) {
  if (!guid || !*guid) return -10007;
  StoreLock lock;
  if (!lock.Held()) return Fail("mynumber lock");
  std::string path;
  Store store;
  if (long r = OpenStore(&path, &store)) return r;
  if (store.erase(guid) == 0) return 0;
  if (long r = WriteStore(path, store)) return r;
  // Logged only after the store is written. The results of the log calls are not looked at, so the
  // deletion stands even if logging fails.
  ClMnLogMgr* log = ClMnLogMgr::Instance();
  log->Init();
  log->SetArray(guid);
  log->SetArray(shainId);
  log->SetArray(employee ? employee : "");
  log->SetArray(member ? member : "");
  log->InsertMnLogData(0, 34005, 1, 0, 0);
  return 0;
}

// number must have room for 15 bytes. An unknown GUID returns 0 with number empty, so the caller
// has to look at the text as well. No lock is taken: the rename in WriteStore lets a reader see
// either the whole old store or the whole new one.
long ClNumMgr::GetMyNum(const char* guid, char* number) {
  if (!guid || !number) return -10007;
  std::memset(number, 0, 15);
  std::string path;
  Store store;
  if (long r = OpenStore(&path, &store)) return r;
  auto it = store.find(guid);
  if (it == store.end()) return 0;
  unsigned char key[kKey];
  if (long r = LoadKey(key)) return r;
  const auto* bin = reinterpret_cast<const unsigned char*>(it->second.data());
  unsigned char plain[32];
  unsigned long long len = 0;
  // For a 12-digit number this is 52 - 24 = 28, and 28 - 16 = 12 bytes of plain text, which fit
  // into plain.
  size_t sealed = it->second.size() - kNonce;
  int rc = sealed - kTag < sizeof plain
               ? crypto_aead_xchacha20poly1305_ietf_decrypt(plain, &len, nullptr, bin + kNonce, sealed,
                                                            reinterpret_cast<const unsigned char*>(guid),
                                                            std::strlen(guid), bin, key)
               : -1;
  sodium_memzero(key, sizeof key);
  // With at most 14 bytes copied, the zeroed fifteenth byte stays as the terminator.
  if (rc != 0 || len > 14) return Fail("mynumber store damaged");
  std::memcpy(number, plain, len);
  sodium_memzero(plain, sizeof plain);
  return 0;
}

// guid must have room for 39 bytes and is filled only after the store is written, so the caller
// does not get a GUID that was not saved.
long ClNumMgr::SetMyNum(const char* number, char* guid) {
  if (!guid || !ValidNumber(number)) return -10007;
  StoreLock lock;
  if (!lock.Held()) return Fail("mynumber lock");
  std::string path;
  Store store;
  if (long r = OpenStore(&path, &store)) return r;
  unsigned char key[kKey];
  if (long r = LoadKey(key)) return r;
  unsigned char id[16];
  randombytes_buf(id, sizeof id);
  // Braces, hyphens and 32 hex digits make 38 characters, plus the NUL.
  char text[39];
  std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id[0],
                id[1], id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10], id[11], id[12], id[13], id[14],
                id[15]);
  size_t len = std::strlen(number);
  std::string bin(kNonce + len + kTag, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bin.data());
  // All numbers share one key, so each needs a fresh nonce. It is stored in front of the sealed
  // part, where GetMyNum finds it again.
  randombytes_buf(out, kNonce);
  crypto_aead_xchacha20poly1305_ietf_encrypt(out + kNonce, nullptr, reinterpret_cast<const unsigned char*>(number),
                                             len, reinterpret_cast<const unsigned char*>(text), std::strlen(text),
                                             nullptr, out, key);
  sodium_memzero(key, sizeof key);
  store[text] = bin;
  if (long r = WriteStore(path, store)) return r;
  std::memcpy(guid, text, sizeof text);
  return 0;
}
