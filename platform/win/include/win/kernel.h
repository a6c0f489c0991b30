// Kernel object handles: one table of handles for mutexes, file mappings,
// processes and whatever else the platform layer makes waitable. CloseHandle
// and WaitForSingleObject work on every kind.
#pragma once

#include <memory>

#include "win/types.h"

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using PSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

BOOL CloseHandle(HANDLE hObject);
// WAIT_OBJECT_0, WAIT_ABANDONED (a mutex whose owner died), WAIT_TIMEOUT or
// WAIT_FAILED with the last error set.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

namespace wp {

class KernelObject {
 public:
  virtual ~KernelObject();
  // Waits up to ms (INFINITE for no limit). Objects that cannot be waited on
  // keep this: WAIT_FAILED with ERROR_INVALID_HANDLE.
  virtual DWORD Wait(DWORD ms);
};

// A new handle to obj; the object lives while a handle or a lookup holds it.
HANDLE NewHandle(std::shared_ptr<KernelObject> obj);
// The object behind a handle, or null (with ERROR_INVALID_HANDLE set).
std::shared_ptr<KernelObject> LookupHandle(HANDLE h);
template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE h) {
  return std::dynamic_pointer_cast<T>(LookupHandle(h));
}

// The heap that one large read frees is kept for the next (up to 64 MB at
// its top), where by default it went back to the system at once and every
// page was faulted in again on the next read; blocks under 32 MB (a read's
// row buffers) come from it too. Once, at the start.
void KeepFreedHeap();

}  // namespace wp
