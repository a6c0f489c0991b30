// Backup cabinets: unpacked with libmspack through a file layer of our own
// (every output file made inside the destination folder, never through a
// link, under a temporary name until the whole set is unpacked), written
// with libgcab (MSZIP). See ClBkupCab.h.
#include "ClBkupCab.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <libgcab.h>
#include <mspack.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "win/paths.h"
#include "win/privatefile.h"

namespace {

// An entry name taken as a plain file name of the destination folder.
bool CabPlainName(const std::string& n) {
  if (n.empty() || n == "." || n.find("..") != std::string::npos) return false;
  for (unsigned char c : n)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

struct CabSysFile {
  int fd;
};

struct CabSys {
  mspack_system base;
  int destFd;
};

mspack_file* CabOpen(mspack_system* self, const char* name, int mode) {
  CabSys* sys = reinterpret_cast<CabSys*>(self);
  int fd = -1;
  if (mode == MSPACK_SYS_OPEN_READ)
    fd = ::open(name, O_RDONLY | O_CLOEXEC);
  else if (mode == MSPACK_SYS_OPEN_WRITE && sys->destFd >= 0 && std::strchr(name, '/') == nullptr)
    fd = ::openat(sys->destFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  CabSysFile* f = new CabSysFile{fd};
  return reinterpret_cast<mspack_file*>(f);
}

void CabClose(mspack_file* file) {
  CabSysFile* f = reinterpret_cast<CabSysFile*>(file);
  if (!f) return;
  ::close(f->fd);
  delete f;
}

int CabRead(mspack_file* file, void* buffer, int bytes) {
  const ssize_t n = ::read(reinterpret_cast<CabSysFile*>(file)->fd, buffer, static_cast<size_t>(bytes));
  return n < 0 ? -1 : static_cast<int>(n);
}

int CabWrite(mspack_file* file, void* buffer, int bytes) {
  const char* p = static_cast<const char*>(buffer);
  int left = bytes;
  while (left > 0) {
    const ssize_t n = ::write(reinterpret_cast<CabSysFile*>(file)->fd, p, static_cast<size_t>(left));
    if (n <= 0) return -1;
    p += n;
    left -= static_cast<int>(n);
  }
  return bytes;
}

int CabSeek(mspack_file* file, off_t offset, int mode) {
  const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
  return ::lseek(reinterpret_cast<CabSysFile*>(file)->fd, offset, whence) < 0 ? -1 : 0;
}

off_t CabTell(mspack_file* file) { return ::lseek(reinterpret_cast<CabSysFile*>(file)->fd, 0, SEEK_CUR); }
void CabMessage(mspack_file*, const char*, ...) {}
void* CabAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void CabFree(void* p) { std::free(p); }
void CabCopy(void* src, void* dst, size_t bytes) { std::memmove(dst, src, bytes); }

uint64_t CabFreeBytes(int fd) {
  struct statvfs v {};
  if (::fstatvfs(fd, &v) != 0) return 0;
  return static_cast<uint64_t>(v.f_bavail) * v.f_frsize;
}

std::string CabHostName(const mscabd_file* f) {
  std::string n = f->filename ? f->filename : "";
  if (f->attribs & MSCAB_ATTRIB_UTF_NAME) return n;
  std::string u;
  return wp::Cp932NameToUtf8(n, &u) ? u : std::string();
}

}  // namespace

ClBkupCab::ClBkupCab() = default;
ClBkupCab::~ClBkupCab() = default;

int ClBkupCab::ExtractInto(const char* hostFolder, const char* hostCab) {
  const int dest = ::open(hostFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dest < 0) {
    m_lastError = errno;
    return 0;
  }
  CabSys sys{{CabOpen, CabClose, CabRead, CabWrite, CabSeek, CabTell, CabMessage, CabAlloc, CabFree, CabCopy, nullptr},
             dest};
  mscab_decompressor* cabd = mspack_create_cab_decompressor(&sys.base);
  if (!cabd) {
    ::close(dest);
    return 0;
  }
  std::vector<mscabd_cabinet*> set;
  std::list<std::string> paths;
  std::vector<std::pair<std::string, std::string>> made;  // temporary, final
  std::vector<std::string> records;  // of the temporaries, for a start after a kill
  bool ok = true;
  auto fail = [&](int code) {
    m_erfOper = 1;
    m_erfType = code;
    m_erfFlag = 1;
    ok = false;
  };
  if (mscabd_cabinet* cab = cabd->open(cabd, hostCab)) {
    set.push_back(cab);
  } else {
    fail(cabd->last_error(cabd));
  }
  // A set that goes on in further cabinets, each beside the first.
  const std::string folder = std::filesystem::path(hostCab).parent_path().string();
  while (ok && set.back()->nextname && set.size() < 256) {
    std::string next;
    if (!CabPlainName(set.back()->nextname) || !wp::Cp932NameToUtf8(set.back()->nextname, &next)) {
      fail(MSPACK_ERR_OPEN);
      break;
    }
    // The library keeps the name it was given, not a copy.
    paths.push_back(folder + "/" + next);
    mscabd_cabinet* more = cabd->open(cabd, paths.back().c_str());
    if (!more) {
      fail(cabd->last_error(cabd));
      break;
    }
    if (cabd->append(cabd, set.back(), more) != MSPACK_ERR_OK) {
      cabd->close(cabd, more);
      fail(cabd->last_error(cabd));
      break;
    }
    set.push_back(more);
  }
  if (ok) {
    uint64_t total = 0;
    for (mscabd_file* f = set.front()->files; f; f = f->next) total += f->length;
    if (total > CabFreeBytes(dest)) fail(MSPACK_ERR_WRITE);
  }
  for (mscabd_file* f = ok ? set.front()->files : nullptr; f && ok; f = f->next) {
    const std::string name = CabHostName(f);
    if (!CabPlainName(f->filename ? f->filename : "") || !CabPlainName(name)) continue;
    char tmp[64];
    std::snprintf(tmp, sizeof tmp, ".cab%d-%zu.part", static_cast<int>(::getpid()), made.size());
    ::unlinkat(dest, tmp, 0);
    records.push_back(wp::RecordTemporary(std::string(hostFolder) + "/" + tmp));
    if (int e = cabd->extract(cabd, f, tmp); e != MSPACK_ERR_OK) {
      ::unlinkat(dest, tmp, 0);
      fail(e);
      break;
    }
    made.emplace_back(tmp, name);
    // The time the cabinet holds, as local time; a read-only entry
    // loses its write permission.
    std::tm tm{};
    tm.tm_year = f->date_y - 1900;
    tm.tm_mon = f->date_m - 1;
    tm.tm_mday = f->date_d;
    tm.tm_hour = f->time_h;
    tm.tm_min = f->time_m;
    tm.tm_sec = f->time_s;
    tm.tm_isdst = -1;
    const time_t t = std::mktime(&tm);
    if (t != static_cast<time_t>(-1)) {
      const timespec times[2] = {{t, 0}, {t, 0}};
      ::utimensat(dest, tmp, times, AT_SYMLINK_NOFOLLOW);
    }
    ::fchmodat(dest, tmp, (f->attribs & MSCAB_ATTRIB_RDONLY) ? 0400 : 0600, 0);
  }
  // The cabinets of a joined set share their file and folder lists: the
  // first one's close frees them, the others' only their own records.
  if (!set.empty()) cabd->close(cabd, set.front());
  mspack_destroy_cab_decompressor(cabd);
  for (const auto& [tmp, name] : made) {
    if (ok && ::renameat(dest, tmp.c_str(), dest, name.c_str()) != 0) {
      m_lastError = errno;
      ok = false;
    }
    if (!ok) ::unlinkat(dest, tmp.c_str(), 0);
  }
  for (const std::string& r : records) wp::ForgetTemporary(r);
  ::close(dest);
  return ok ? 1 : 0;
}

int ClBkupCab::Extract(const char* destPath, const char* cabPath) {
  if (!destPath || !cabPath) return 0;
  const std::string dest = wp::ToHostPath(destPath), cab = wp::ToHostPath(cabPath);
  if (dest.empty() || cab.empty()) return 0;
  // The destination folder is the caller's: it is not made here.
  return ExtractInto(std::filesystem::path(dest).parent_path().c_str(), cab.c_str());
}

int ClBkupCab::ExtractToFolder(const char* cabPath, const char* targetFolder) {
  m_erfOper = m_erfType = m_erfFlag = m_lastError = 0;
  if (!cabPath || !targetFolder) return 0;
  const std::string cab = wp::ToHostPath(cabPath);
  std::error_code ec;
  if (cab.empty() || !std::filesystem::is_regular_file(cab, ec)) {
    m_lastError = ENOENT;
    return 0;
  }
  std::string folder = targetFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  const std::string stem = std::filesystem::path(cab).stem().string();
  const std::string host = wp::ToHostPath(folder + wp::Utf8NameToCp932(stem));
  if (host.empty()) return 0;
  std::filesystem::create_directories(host, ec);
  return ExtractInto(host.c_str(), cab.c_str());
}

int ClBkupCab::WriteCabinet(const char* cabPath, const char* const* hostFiles, int count, uint16_t setId) {
  const std::string cab = wp::ToHostPath(cabPath);
  if (cab.empty()) return 0;
  GCabCabinet* cabinet = gcab_cabinet_new();
  GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
  GError* err = nullptr;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    struct stat st {};
    if (::stat(hostFiles[i], &st) != 0 || !S_ISREG(st.st_mode) || ::access(hostFiles[i], R_OK) != 0) continue;
    const std::string name = wp::Utf8NameToCp932(std::filesystem::path(hostFiles[i]).filename().string());
    GFile* gf = g_file_new_for_path(hostFiles[i]);
    GCabFile* file = gcab_file_new_with_file(name.c_str(), gf);
    g_object_unref(gf);
    // Adding reads the file's own information: the time and the read-only
    // mark are set after it.
    ok = gcab_folder_add_file(folder, file, FALSE, nullptr, &err);
    GDateTime* dt = g_date_time_new_from_unix_local(st.st_mtime);
    gcab_file_set_date_time(file, dt);
    g_date_time_unref(dt);
    gcab_file_set_attributes(file, ((st.st_mode & 0222) ? 0 : GCAB_FILE_ATTRIBUTE_RDONLY) | GCAB_FILE_ATTRIBUTE_ARCH);
    g_object_unref(file);
  }
  ok = ok && gcab_cabinet_add_folder(cabinet, folder, &err);
  GOutputStream* out = g_memory_output_stream_new_resizable();
  ok = ok && gcab_cabinet_write_simple(cabinet, out, nullptr, nullptr, nullptr, &err);
  ok = ok && g_output_stream_close(out, nullptr, &err);
  if (err) {
    m_erfOper = 2;
    m_erfType = err->code;
    m_erfFlag = 1;
    g_error_free(err);
  }
  std::string bytes;
  if (ok) {
    GMemoryOutputStream* mem = G_MEMORY_OUTPUT_STREAM(out);
    bytes.assign(static_cast<const char*>(g_memory_output_stream_get_data(mem)), g_memory_output_stream_get_data_size(mem));
    // The set id of the header, after the four reserved and offset fields.
    if (bytes.size() >= 36) bytes[32] = static_cast<char>(setId & 0xFF), bytes[33] = static_cast<char>(setId >> 8);
  }
  g_object_unref(out);
  g_object_unref(folder);
  g_object_unref(cabinet);
  if (!ok || bytes.size() < 36) return 0;
  // The private writer's temporary, linked into place: a kill leaves no
  // half cabinet under the clerk's name, and an existing file is refused.
  wp::PrivateFile file;
  int e = 0;
  if (!file.Open(cab, wp::PrivateFile::kBeside, &e)) {
    m_lastError = e;
    return 0;
  }
  // The largest cabinet is the free space of its drive.
  if (bytes.size() > CabFreeBytes(file.Fd())) {
    m_lastError = ENOSPC;
    return 0;
  }
  if (!file.Write(bytes.data(), bytes.size()) || ::fsync(file.Fd()) != 0 ||
      ::link(file.TempPath().c_str(), cab.c_str()) != 0) {
    m_lastError = errno;
    return 0;
  }
  return 1;
}

int ClBkupCab::CreateFromFile(const char* cabPath, const char* sourceFile) {
  m_erfOper = m_erfType = m_erfFlag = m_lastError = 0;
  if (!cabPath || !sourceFile) return 0;
  const std::string cab = wp::ToHostPath(cabPath), src = wp::ToHostPath(sourceFile);
  std::error_code ec;
  if (cab.empty() || src.empty() || std::filesystem::exists(std::filesystem::symlink_status(cab, ec))) {
    m_lastError = EEXIST;
    return 0;
  }
  const char* files[] = {src.c_str()};
  return WriteCabinet(cabPath, files, 1, 12345);
}

int ClBkupCab::CreateFromFolder(char* cabPath, const char* sourceFolder) {
  m_erfOper = m_erfType = m_erfFlag = m_lastError = 0;
  if (!cabPath || !sourceFolder) return 0;
  std::error_code ec;
  std::string path = cabPath;
  const std::string asFolder = wp::ToHostPath(path);
  if (!asFolder.empty() && std::filesystem::is_directory(asFolder, ec)) {
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    path += "CabFile.cab";
    if (path.size() >= 260) return 0;
    std::memcpy(cabPath, path.c_str(), path.size() + 1);
  }
  const std::string cab = wp::ToHostPath(path), src = wp::ToHostPath(sourceFolder);
  if (cab.empty() || src.empty() || !std::filesystem::is_directory(src, ec)) return 0;
  ::unlink(cab.c_str());
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(src, ec))
    if (e.is_regular_file(ec) && e.path() != cab) files.push_back(e.path().string());
  if (ec) {
    m_lastError = ec.value();
    return 0;
  }
  std::vector<const char*> list;
  for (const std::string& f : files) list.push_back(f.c_str());
  return WriteCabinet(path.c_str(), list.data(), static_cast<int>(list.size()), 54321);
}
