// Sealed values: the owner-only key, the store files and the lock of one
// folder of the data root. Calls libsodium and the message manager's detail.
#include "ClSealStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "ClMsgMgr.h"
#include "win/dataroot.h"
#include "win/privatefile.h"

namespace {
// Seals values with an authenticated cipher under one key file per store folder. Seal and Open
// work in memory and load the key themselves; Read and Write move a whole map of sealed records
// between memory and a text file of name, tab and base64 lines. A sealed value is nonce,
// ciphertext and tag in that order. Read and Write take no lock, so a caller that reads, changes
// and writes back has to hold a Lock across the whole sequence.
constexpr long kSealStoreError = -10032;
constexpr size_t kSealNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kSealKey = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kSealTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
}  // namespace

ClSealStore::ClSealStore(std::string folder, std::string label)
    : m_folder(std::move(folder)), m_label(std::move(label)) {}

// The data root is read at each use: it may change between sessions.
std::string ClSealStore::Folder() const { return wp::DataRoot() + "/" + m_folder; }

// sodium_memzero is used because a plain memset of a buffer about to die may be optimised away.
void ClSealStore::Wipe(void* data, size_t size) {
  if (data && size) sodium_memzero(data, size);
}

// Returns the error code so that callers can set the detail and leave in one statement.
long ClSealStore::Fail(const char* step) const {
  ClMsgMgr::Instance()->SetDtlMsg((m_label + " " + step).c_str());
  return kSealStoreError;
}

// Made on first use; owner-only whatever the umask.
long ClSealStore::LoadKey(unsigned char* key) const {
  // Repeated calls are fine: sodium_init returns 1 when already done, and only a negative result
  // is a failure. The caller's buffer must hold kSealKey bytes.
  if (sodium_init() < 0) return Fail("sodium_init");
  if (!wp::MakePrivateFolders(Folder())) return Fail("folder");
  const std::string path = Folder() + "/key";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    unsigned char fresh[kSealKey];
    crypto_aead_xchacha20poly1305_ietf_keygen(fresh);
    wp::PrivateFile out;
    const bool ok = out.Open(path) && out.Write(fresh, kSealKey);
    sodium_memzero(fresh, sizeof fresh);
    // Two processes making the key at once: the later one's is refused,
    // and it reads the earlier one's key.
    int err = 0;
    if (!ok || (!out.CommitNew(&err) && err != EEXIST)) return Fail("key write");
    // The key is read back from the file even by the process that made it, so both sides of a race
    // end up with the same bytes.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("key read");
  }
  struct stat st{};
  // A key file of the wrong length is an error and is not replaced: a new key could not open what
  // was sealed under the old one.
  bool ok = ::fstat(fd, &st) == 0 && st.st_size == static_cast<off_t>(kSealKey) &&
            ::read(fd, key, kSealKey) == static_cast<ssize_t>(kSealKey);
  if (ok && (st.st_mode & 077)) ::fchmod(fd, 0600);
  ::close(fd);
  return ok ? 0 : Fail("key damaged");
}

long ClSealStore::Read(const std::string& file, Records* out) const {
  out->clear();
  std::ifstream in(Path(file), std::ios::binary);
  // A store that has no file yet counts as empty, not as an error.
  if (!in) return 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return Fail("store damaged");
    const std::string b64 = line.substr(tab + 1);
    // Decoded bytes are never more than their base64 characters, so this size is enough; len then
    // gives the true one.
    std::string bin(b64.size(), '\0');
    size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bin.data()), bin.size(), b64.c_str(), b64.size(),
                          nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len < kSealNonce + kSealTag)
      return Fail("store damaged");
    bin.resize(len);
    (*out)[line.substr(0, tab)] = bin;
  }
  return 0;
}

long ClSealStore::Write(const std::string& file, const Records& records) const {
  if (!wp::MakePrivateFolders(Folder())) return Fail("folder");
  std::string text;
  for (const auto& [name, bin] : records) {
    // The encoded length includes a closing zero byte, which c_str() leaves out when the line is
    // built below. Names must hold no tab or line feed, as Read splits on both.
    std::string b64(sodium_base64_ENCODED_LEN(bin.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(bin.data()), bin.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text += name + "\t" + b64.c_str() + "\n";
  }
  if (!wp::WritePrivateFile(Path(file), text)) return Fail("store write");
  return 0;
}

long ClSealStore::Seal(const std::string& recordKey, const std::string& plain, std::string* sealed) const {
  unsigned char key[kSealKey];
  if (long r = LoadKey(key)) return r;
  // Room for all three parts: 10 bytes of plain text give 24 + 10 + 16 = 50.
  std::string bin(kSealNonce + plain.size() + kSealTag, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bin.data());
  randombytes_buf(out, kSealNonce);
  // The record key is bound in as associated data: it is not stored in the result, but Open fails
  // unless it is given the same one.
  crypto_aead_xchacha20poly1305_ietf_encrypt(out + kSealNonce, nullptr,
                                             reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                             reinterpret_cast<const unsigned char*>(recordKey.data()),
                                             recordKey.size(), nullptr, out, key);
  sodium_memzero(key, sizeof key);
  *sealed = std::move(bin);
  return 0;
}

long ClSealStore::Open(const std::string& recordKey, const std::string& sealed, std::string* plain) const {
  // Must come before the subtraction below, which would wrap for a shorter value. Exactly 40 bytes
  // is valid and opens to an empty text.
  if (sealed.size() < kSealNonce + kSealTag) return Fail("store damaged");
  unsigned char key[kSealKey];
  if (long r = LoadKey(key)) return r;
  const auto* bin = reinterpret_cast<const unsigned char*>(sealed.data());
  std::string out(sealed.size() - kSealNonce - kSealTag, '\0');
  unsigned long long len = 0;
  const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char*>(out.data()), &len, nullptr, bin + kSealNonce, sealed.size() - kSealNonce,
      reinterpret_cast<const unsigned char*>(recordKey.data()), recordKey.size(), bin, key);
  sodium_memzero(key, sizeof key);
  if (rc != 0) {
    sodium_memzero(out.data(), out.size());
    return Fail("store damaged");
  }
  out.resize(len);
  *plain = std::move(out);
  return 0;
}

// Waits until no other holder is left. Each Lock opens the file anew, so two in one process
// exclude each other too, and nesting them in one thread would hang. On failure m_fd is -1.
ClSealStore::Lock::Lock(const ClSealStore& store) {
  if (wp::MakePrivateFolders(store.Folder()))
    m_fd = ::open((store.Folder() + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

// Closing the descriptor releases the lock; the lock file itself stays.
ClSealStore::Lock::~Lock() {
  if (m_fd >= 0) ::close(m_fd);
}
