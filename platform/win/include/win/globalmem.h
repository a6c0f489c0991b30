// Global memory blocks with real handles: record lists cross libraries in
// them and the receiver frees them. A fixed block's handle is its address;
// a moveable block's handle is a separate value that is never a valid
// address, so a handle used as a pointer faults at once. Thread-safe.
#pragma once

#include "win/types.h"

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_NOCOMPACT 0x0010u
#define GMEM_NODISCARD 0x0020u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_MODIFY 0x0080u
#define GMEM_DISCARDABLE 0x0100u
#define GMEM_NOT_BANKED 0x1000u
#define GMEM_LOWER GMEM_NOT_BANKED
#define GMEM_SHARE 0x2000u
#define GMEM_DDESHARE 0x2000u
#define GMEM_NOTIFY 0x4000u
#define GMEM_VALID_FLAGS 0x7F72u
#define GMEM_INVALID_HANDLE 0x8000u
// GlobalFlags results.
#define GMEM_DISCARDED 0x4000u
#define GMEM_LOCKCOUNT 0x00FFu

#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// All return null (or 0) on failure and set the last error:
// ERROR_INVALID_HANDLE for a handle that is not a live block,
// ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER for unknown flags.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Moveable blocks keep their handle; the data may move. A fixed block moves
// only with GMEM_MOVEABLE. GMEM_ZEROINIT zeroes the bytes gained.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block stays locked; FALSE with NO_ERROR once unlocked,
// FALSE with ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL hMem);
// Null on success; the handle itself, with ERROR_INVALID_HANDLE, for a handle
// that is not a live block (never freed twice).
HGLOBAL GlobalFree(HGLOBAL hMem);
SIZE_T GlobalSize(HGLOBAL hMem);
// Lock count in the low byte, GMEM_DISCARDABLE, GMEM_DISCARDED;
// GMEM_INVALID_HANDLE for a bad handle.
UINT GlobalFlags(HGLOBAL hMem);
// The handle of a block from the address GlobalLock gave.
HGLOBAL GlobalHandle(LPCVOID pMem);

namespace wp {
// Number of live blocks of the process, for leak checks in tests.
size_t GlobalBlockCount();

// A locked view of a block as T records, unlocked when it goes; empty for a
// null handle or a lock that fails.
template <class T>
class GlobalView {
 public:
  explicit GlobalView(HGLOBAL h) : m_h(h), m_p(h ? static_cast<T*>(GlobalLock(h)) : nullptr) {}
  ~GlobalView() {
    if (m_p) GlobalUnlock(m_h);
  }
  GlobalView(const GlobalView&) = delete;
  GlobalView& operator=(const GlobalView&) = delete;
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator[](size_t i) const { return m_p[i]; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  HGLOBAL m_h;
  T* m_p;
};
}  // namespace wp
