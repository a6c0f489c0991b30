// The backup-password library binding: load, look up by name, forward,
// free. The library is the maker's; the stand-in in outside/Lockbin takes
// host paths, as every run-time module here does.
#include "ClLKBforKvr.h"

#include <cstring>
#include <string>

#include "ClEnvMgr.h"
#include "ClMsgMgr.h"
#include "win/library.h"
#include "win/paths.h"

namespace lkbhook {
// The name is joined straight onto the folder in Load, so the folder must already end with a
// separator.
const char* Library = "Lockbin.dll";
}

ClLKBforKvr::ClLKBforKvr() = default;

ClLKBforKvr::~ClLKBforKvr() { Free(); }

// A second call finds the module set and returns 0 without loading again, so one Free is enough
// however often Load was called.
int ClLKBforKvr::Load() {
  if (m_module) return 0;
  char folder[MAX_PATH + 1] = {};
  ClEnvMgr::Instance()->GetExePath(folder);
  const std::string path = std::string(folder) + lkbhook::Library;
  m_module = LoadLibrary(path.c_str());
  return m_module ? 0 : -1;
}

int ClLKBforKvr::Free() {
  if (!m_module) return -1;
  FreeLibrary(m_module);
  // Clearing the handle keeps the destructor from freeing the library again after an explicit
  // Free.
  m_module = nullptr;
  return 0;
}

namespace {
template <class Fn>
Fn LockbinEntry(HMODULE module, const char* name) {
  // Without a module the entry is null, so a forwarder called before Load or after Free returns -1
  // instead of calling anything.
  if (!module) return nullptr;
  FARPROC p = GetProcAddress(module, name);
  return reinterpret_cast<Fn>(p);
}
}  // namespace

int ClLKBforKvr::DispPasswordDlg(int32_t a, int32_t b) {
  auto f = LockbinEntry<int (*)(int32_t, int32_t)>(m_module, "DispPasswordDlg");
  return f ? f(a, b) : -1;
}

int ClLKBforKvr::Encode(int32_t a, int32_t b, int32_t c) {
  auto f = LockbinEntry<int (*)(int32_t, int32_t, int32_t)>(m_module, "Encode");
  return f ? f(a, b, c) : -1;
}

int ClLKBforKvr::GetPassword(int32_t a, int32_t b) {
  auto f = LockbinEntry<int (*)(int32_t, int32_t)>(m_module, "GetPassword");
  return f ? f(a, b) : -1;
}

// A missing entry is checked first and leaves a message; a null exportFile gives -1 without one. A
// -1 from the library itself sets the second message.
int ClLKBforKvr::Decode(HWND parent, const char* password, const char* exportFile) {
  auto f = LockbinEntry<int (*)(void*, const char*, const char*)>(m_module, "Decode");
  if (!f) {
    ClMsgMgr::Instance()->SetDtlMsg("バックアップのパスワードを解除するライブラリ（Lockbin.dll）が見つかりません。");
    return -1;
  }
  if (!exportFile) return -1;
  const std::string host = wp::ToHostPath(exportFile);
  const int r = f(parent, password, host.c_str());
  if (r == -1) ClMsgMgr::Instance()->SetDtlMsg("パスワードで保護されたバックアップはこの環境では読み込めません。");
  return r;
}
