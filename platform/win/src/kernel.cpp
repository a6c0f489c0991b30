// The process's handle table. Handle values count up and are never reused
// while the process runs, so a stale handle fails instead of hitting
// another object.
#include "win/kernel.h"

#include <malloc.h>

#include <mutex>
#include <unordered_map>

#include "win/errors.h"

namespace wp {
namespace {

std::mutex g_mutex;
std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>>& Table() {
  static auto* t = new std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>>;
  return *t;
}
uintptr_t g_next = 0x1000;

}  // namespace

KernelObject::~KernelObject() = default;

DWORD KernelObject::Wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE NewHandle(std::shared_ptr<KernelObject> obj) {
  if (!obj) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  uintptr_t h = g_next;
  g_next += 4;
  Table().emplace(h, std::move(obj));
  return reinterpret_cast<HANDLE>(h);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE h) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Table().find(reinterpret_cast<uintptr_t>(h));
    if (it != Table().end()) return it->second;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

void KeepFreedHeap() {
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // Setting the trim fixes the mapping threshold at 128 KB: a read's larger
  // buffers would each be mapped, faulted in and unmapped again.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

}  // namespace wp

BOOL CloseHandle(HANDLE hObject) {
  std::shared_ptr<wp::KernelObject> obj;
  {
    std::lock_guard<std::mutex> lock(wp::g_mutex);
    auto it = wp::Table().find(reinterpret_cast<uintptr_t>(hObject));
    if (it == wp::Table().end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    obj = std::move(it->second);
    wp::Table().erase(it);
  }
  obj.reset();  // the object's own release runs outside the table lock
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  auto obj = wp::LookupHandle(hHandle);
  if (!obj) return WAIT_FAILED;
  return obj->Wait(dwMilliseconds);
}
