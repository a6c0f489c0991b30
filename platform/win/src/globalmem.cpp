// Global memory blocks. Every live block is in one table under one mutex,
// so a stale or foreign handle is recognised and refused instead of being
// dereferenced. Moveable handles come from a reserved, inaccessible address
// range: they can never equal a block's address, and using one as a pointer
// faults at once rather than corrupting memory.
#include "win/globalmem.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <unordered_map>

#include "win/errors.h"

namespace {

constexpr size_t kHandleStride = 16;
constexpr size_t kHandleSlots = size_t{1} << 22;   // 4M live moveable blocks at most
constexpr size_t kMaxBlock = size_t{1} << 40;      // refuse absurd sizes before malloc

struct Block {
  unsigned char* data = nullptr;  // null while discarded
  size_t size = 0;                // bytes the caller asked for
  size_t cap = 0;                 // bytes allocated (at least 1)
  UINT flags = 0;                 // allocation flags, GMEM_MOVEABLE among them
  uint32_t locks = 0;
  bool moveable() const { return (flags & GMEM_MOVEABLE) != 0; }
};

struct Heap {
  std::mutex mu;
  std::unordered_map<uintptr_t, Block> blocks;        // handle -> block
  std::unordered_map<uintptr_t, uintptr_t> byData;    // data of a moveable block -> handle
  uintptr_t base = 0;                                 // reserved range for moveable handles
  size_t cursor = 0;

  Heap() {
    void* p = mmap(nullptr, kHandleSlots * kHandleStride, PROT_NONE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p != MAP_FAILED) base = reinterpret_cast<uintptr_t>(p);
  }

  // A fresh moveable handle; slots are handed out round the range so a
  // freed handle is not reused soon and stays recognisably dead.
  uintptr_t NewHandle() {
    if (!base) return 0;
    for (size_t n = 0; n < kHandleSlots; ++n) {
      uintptr_t h = base + cursor * kHandleStride + 8;
      cursor = (cursor + 1) % kHandleSlots;
      if (!blocks.count(h)) return h;
    }
    return 0;
  }

  Block* Find(HGLOBAL h) {
    auto it = blocks.find(reinterpret_cast<uintptr_t>(h));
    return it == blocks.end() ? nullptr : &it->second;
  }
};

Heap& TheHeap() {
  static Heap* heap = new Heap;  // never destroyed: blocks may be freed during exit
  return *heap;
}

unsigned char* Allocate(size_t bytes, bool zero) {
  size_t cap = bytes ? bytes : 1;
  void* p = zero ? std::calloc(1, cap) : std::malloc(cap);
  return static_cast<unsigned char*>(p);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if (uFlags & ~GMEM_VALID_FLAGS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (dwBytes > kMaxBlock) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Heap& heap = TheHeap();
  Block b;
  b.flags = uFlags;
  b.size = dwBytes;
  // A moveable block of no bytes starts discarded, as on Windows.
  if (!(b.moveable() && dwBytes == 0)) {
    b.data = Allocate(dwBytes, uFlags & GMEM_ZEROINIT);
    if (!b.data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    b.cap = dwBytes ? dwBytes : 1;
  }
  std::lock_guard<std::mutex> lock(heap.mu);
  uintptr_t h = b.moveable() ? heap.NewHandle() : reinterpret_cast<uintptr_t>(b.data);
  if (!h) {
    std::free(b.data);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (b.moveable() && b.data) heap.byData[reinterpret_cast<uintptr_t>(b.data)] = h;
  heap.blocks.emplace(h, b);
  return reinterpret_cast<HGLOBAL>(h);
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> lock(heap.mu);
  Block* b = heap.Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!b->data) {
    SetLastError(ERROR_DISCARDED);
    return nullptr;
  }
  if (b->moveable()) ++b->locks;
  return b->data;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> lock(heap.mu);
  Block* b = heap.Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!b->moveable()) {  // fixed blocks have no lock count
    SetLastError(NO_ERROR);
    return FALSE;
  }
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->locks > 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (!hMem) return nullptr;
  Heap& heap = TheHeap();
  unsigned char* data = nullptr;
  {
    std::lock_guard<std::mutex> lock(heap.mu);
    auto it = heap.blocks.find(reinterpret_cast<uintptr_t>(hMem));
    if (it == heap.blocks.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return hMem;
    }
    data = it->second.data;
    if (it->second.moveable() && data) heap.byData.erase(reinterpret_cast<uintptr_t>(data));
    heap.blocks.erase(it);
  }
  std::free(data);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> lock(heap.mu);
  Block* b = heap.Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return b->data ? b->size : 0;
}

UINT GlobalFlags(HGLOBAL hMem) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> lock(heap.mu);
  Block* b = heap.Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return GMEM_INVALID_HANDLE;
  }
  UINT f = (b->locks > GMEM_LOCKCOUNT ? GMEM_LOCKCOUNT : b->locks);
  if (b->flags & GMEM_DISCARDABLE) f |= GMEM_DISCARDABLE;
  if (!b->data) f |= GMEM_DISCARDED;
  return f;
}

HGLOBAL GlobalHandle(LPCVOID pMem) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> lock(heap.mu);
  uintptr_t p = reinterpret_cast<uintptr_t>(pMem);
  if (auto it = heap.byData.find(p); it != heap.byData.end()) return reinterpret_cast<HGLOBAL>(it->second);
  if (pMem && heap.blocks.count(p)) return const_cast<LPVOID>(pMem);  // fixed block, or a moveable handle
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  if (uFlags & ~(GMEM_VALID_FLAGS | GMEM_MODIFY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (dwBytes > kMaxBlock) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> lock(heap.mu);
  uintptr_t h = reinterpret_cast<uintptr_t>(hMem);
  auto it = heap.blocks.find(h);
  if (!hMem || it == heap.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  Block& b = it->second;

  if (uFlags & GMEM_MODIFY) {
    // Attributes only: discardable, or a fixed block made moveable.
    if (b.moveable()) {
      b.flags = (b.flags & ~GMEM_DISCARDABLE) | (uFlags & GMEM_DISCARDABLE);
      return hMem;
    }
    if (!(uFlags & GMEM_MOVEABLE)) return hMem;
    uintptr_t nh = heap.NewHandle();
    if (!nh) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    Block moved = b;
    moved.flags = (moved.flags | GMEM_MOVEABLE | (uFlags & GMEM_DISCARDABLE));
    heap.blocks.erase(it);
    heap.byData[reinterpret_cast<uintptr_t>(moved.data)] = nh;
    heap.blocks.emplace(nh, moved);
    return reinterpret_cast<HGLOBAL>(nh);
  }

  const bool zero = uFlags & GMEM_ZEROINIT;
  if (b.moveable()) {
    if (dwBytes == 0) {
      // Shrinking a moveable block to nothing discards it; the handle lives on.
      if (b.locks) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      if (b.data) heap.byData.erase(reinterpret_cast<uintptr_t>(b.data));
      std::free(b.data);
      b.data = nullptr;
      b.size = b.cap = 0;
      return hMem;
    }
    if (b.data && dwBytes <= b.cap) {
      if (zero && dwBytes > b.size) std::memset(b.data + b.size, 0, dwBytes - b.size);
      b.size = dwBytes;
      return hMem;
    }
    // Locked data moves only when the caller allows it.
    if (b.locks && !(uFlags & GMEM_MOVEABLE)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    unsigned char* nd = Allocate(dwBytes, false);
    if (!nd) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    size_t keep = b.data ? b.size : 0;
    if (keep) std::memcpy(nd, b.data, keep);
    if (zero) std::memset(nd + keep, 0, dwBytes - keep);
    if (b.data) heap.byData.erase(reinterpret_cast<uintptr_t>(b.data));
    std::free(b.data);
    b.data = nd;
    b.size = b.cap = dwBytes;
    heap.byData[reinterpret_cast<uintptr_t>(nd)] = h;
    return hMem;
  }

  // Fixed block: its address is its handle.
  if (dwBytes <= b.cap) {
    if (zero && dwBytes > b.size) std::memset(b.data + b.size, 0, dwBytes - b.size);
    b.size = dwBytes;
    return hMem;
  }
  if (!(uFlags & GMEM_MOVEABLE)) {  // cannot grow in place
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  unsigned char* nd = Allocate(dwBytes, false);
  if (!nd) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::memcpy(nd, b.data, b.size);
  if (zero) std::memset(nd + b.size, 0, dwBytes - b.size);
  Block moved = b;
  std::free(b.data);
  heap.blocks.erase(it);
  moved.data = nd;
  moved.size = moved.cap = dwBytes;
  heap.blocks.emplace(reinterpret_cast<uintptr_t>(nd), moved);
  return reinterpret_cast<HGLOBAL>(nd);
}

namespace wp {
size_t GlobalBlockCount() {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> lock(heap.mu);
  return heap.blocks.size();
}
}  // namespace wp
