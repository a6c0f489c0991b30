// Sealed values of the common library: a folder of the data root holding an
// owner-only key (32 random bytes, made on first use) and store files of
// lines "record key<TAB>base64(nonce | sealed value)". Each value is sealed
// with XChaCha20-Poly1305 and its record key as associated data, so a
// sealed value moved under another key does not open. A store is rewritten
// whole into a temporary file and renamed over the old one. Failures are
// 0 or -10032 with a detail that names the step, never a value.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class ClSealStore {
 public:
  // `folder` below the data root ("mynumber"); `label` starts the details.
  ClSealStore(std::string folder, std::string label);

  // Record key -> nonce | sealed value.
  using Records = std::map<std::string, std::string>;

  std::string Path(const std::string& file) const { return Folder() + "/" + file; }
  // A missing store reads as empty.
  long Read(const std::string& file, Records* out) const;
  long Write(const std::string& file, const Records& records) const;

  long Seal(const std::string& recordKey, const std::string& plain, std::string* sealed) const;
  // A value that does not open under its record key is -10032.
  long Open(const std::string& recordKey, const std::string& sealed, std::string* plain) const;

  // An exclusive lock of the folder for a read-modify-write across processes.
  class Lock {
   public:
    explicit Lock(const ClSealStore& store);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool Held() const { return m_fd >= 0; }

   private:
    int m_fd = -1;
  };

  long Fail(const char* step) const;
  // Clears memory that held a secret, in a way the compiler keeps.
  static void Wipe(void* data, size_t size);

 private:
  std::string Folder() const;
  long LoadKey(unsigned char* key) const;
  std::string m_folder, m_label;
};
