// The overtime entry's record lists: zero-filled movable blocks that the
// processor owns. A block's data stays where it is until it is freed (it is
// never reallocated), so an address taken once stays good.
#pragma once

#include <cstddef>
#include <cstring>

#include "win/globalmem.h"

namespace zantime {

inline HGLOBAL Alloc(size_t bytes) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes ? bytes : 1); }

inline void Free(HGLOBAL* h) {
  if (*h) GlobalFree(*h);
  *h = nullptr;
}

inline void* Lock(HGLOBAL h) {
  if (!h) return nullptr;
  void* p = GlobalLock(h);
  GlobalUnlock(h);
  return p;
}

// A copy of a block (null for null or when memory runs out).
inline HGLOBAL Copy(HGLOBAL h) {
  if (!h) return nullptr;
  const size_t n = GlobalSize(h);
  HGLOBAL c = Alloc(n);
  if (c) std::memcpy(Lock(c), Lock(h), n);
  return c;
}

}  // namespace zantime
