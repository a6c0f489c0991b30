// The one writer of files for the clerk and outside readers (PDFs, page
// images, text exports, filing files, journals, exports and backups) and of
// every file the program itself replaces whole (print settings, installed
// forms and modules, page maps, the trimmed start-up log):
// written into a temporary, owner-only (0600) wherever the target is,
// flushed and renamed over the target, so a kill leaves the old file or
// the new one. Each temporary's exact name is recorded in the data root
// before it is made; the start-up clean-up removes what gone runs recorded
// and nothing else, whatever the names in the user's folders look like.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace wp {

class PrivateFile {
 public:
  enum Where {
    kBeside,     // the temporary sits beside the target
    kDataRoot,   // inside the data root (personal numbers): never in a user's folder
  };
  PrivateFile() = default;
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;
  ~PrivateFile() { Abandon(); }

  // Makes the temporary for the host path `target`; false with errno in
  // *err when it cannot.
  bool Open(const std::string& target, Where where = kBeside, int* err = nullptr);
  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::string& TempPath() const { return temp_; }
  const std::string& Target() const { return target_; }
  // All of it, or false (errno kept).
  bool Write(const void* data, size_t n);
  // Flushes, closes and renames over the target; false with errno in *err,
  // the temporary removed and the target as it was.
  bool Commit(int* err = nullptr);
  // The same for a target that must not exist yet: false with EEXIST in
  // *err when it does, leaving it as it is. The temporary must sit beside
  // the target (it is linked to the target's name).
  bool CommitNew(int* err = nullptr);
  // Removes the temporary; the target stays as it was.
  void Abandon();

 private:
  friend class PrivateFileSet;
  bool Flush(int* err);
  bool Place(int* err);
  // A written temporary's writeback started and its descriptor closed: a
  // set holds many without running out of descriptors.
  bool Finish(int* err);
  // The closed temporary flushed to the disk.
  bool SyncClosed(int* err) const;
  int fd_ = -1;
  std::string target_, temp_, record_;
};

// Files made durable and put in place together: each written into its
// own temporary as it comes (a helper thread flushes each written one
// while the next is made), then Commit waits until all are flushed,
// renames each over its target and syncs each target's folder once. A failure on the
// way, Abandon or the end of the set removes every temporary and every
// target the set had placed already (a file it replaced is not brought
// back), so that a broken run leaves none of its new files.
class PrivateFileSet {
 public:
  PrivateFileSet();
  PrivateFileSet(const PrivateFileSet&) = delete;
  PrivateFileSet& operator=(const PrivateFileSet&) = delete;
  ~PrivateFileSet();

  // A new member open for writing for the host path `target`; the member
  // added before it is closed. Null with errno in *err when it cannot be
  // made.
  PrivateFile* Add(const std::string& target, PrivateFile::Where where = PrivateFile::kBeside, int* err = nullptr);
  size_t Size() const { return files_.size(); }
  // Every member in place, or false with errno in *err and none of them.
  bool Commit(int* err = nullptr);
  void Abandon();

 private:
  struct Flusher;
  void StopFlusher();
  std::vector<std::unique_ptr<PrivateFile>> files_;
  std::unique_ptr<Flusher> flusher_;
};

// The whole file in one call, as above.
bool WritePrivateFile(const std::string& target, const std::string& data, int* err = nullptr,
                      PrivateFile::Where where = PrivateFile::kBeside);

// The same for a Windows path, through the drive map; false with ENOENT
// when the path maps to no host path.
bool WritePrivateWinFile(const char* winPath, const std::string& data, int* err = nullptr);

// Copies the host file `source` into the writer's temporary for `target`,
// with the source's mode; the caller commits or abandons it.
bool CopyToPrivate(const std::string& source, const std::string& target, PrivateFile* out, int* err = nullptr);

// Start-up clean-up: every temporary recorded by a run that is gone (a
// kill), wherever its folder, and its record; the number of temporaries
// removed. Files the program did not record are never touched.
int RemoveStaleTemporaries();

// The data root's folder of records and of temporaries made inside the
// data root (0700).
std::string PendingFolder();

// Records that `path`, a temporary this run is about to make outside the
// writer (a backup device's copy, a database file being built), is to go
// if the run dies; Forget drops the record once the file is renamed or
// removed. The record's id, or "" when it cannot be written.
std::string RecordTemporary(const std::string& path);
void ForgetTemporary(const std::string& record);

namespace detail {
// Tests set this to stand for a kill after the temporary is written and
// before it is renamed.
extern void (*g_beforeRename)(const std::string& tempPath);
}  // namespace detail

}  // namespace wp
