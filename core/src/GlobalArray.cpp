// The global-memory array. Sizes are checked before any arithmetic on them,
// so a bad count or index throws instead of touching memory outside the
// block.
#include "ClGlobalArray.h"

#include <climits>
#include <cstring>
#include <new>

#include "win/errors.h"
#include "win/globalmem.h"

namespace {
// Keeps fixed-size elements in one moveable global block that the array owns, and reaches them
// through a guard object that holds the block locked. A resize unlocks the block and may move it,
// so the guard's Grow drops its pointer, resizes and locks again. Failures here are thrown as
// bad_alloc, whether memory ran out or an argument was out of range.
[[noreturn]] void Throw() { throw std::bad_alloc(); }

SIZE_T Bytes(long count, long size) {
  if (count < 0 || size < 0) Throw();
  unsigned long long n = static_cast<unsigned long long>(count) * static_cast<unsigned long long>(size);
  // Dividing back gives the count again only if the product did not wrap; a zero size skips the
  // division.
  if (size != 0 && n / static_cast<unsigned long long>(size) != static_cast<unsigned long long>(count)) Throw();
  return static_cast<SIZE_T>(n);
}
}  // namespace

ClGlobalArray::ClGlobalArray(long elementSize, long count) : m_elementSize(elementSize) {
  if (elementSize < 0) Throw();
  if (count > 0) SetSize(count);
}

ClGlobalArray::~ClGlobalArray() {
  // Unlocks by hand because UnlockAll can throw.
  if (m_block) {
    while (GlobalFlags(m_block) & GMEM_LOCKCOUNT) GlobalUnlock(m_block);
    GlobalFree(m_block);
  }
}

void ClGlobalArray::SetSize(long count) {
  if (m_elementSize <= 0) Throw();
  SIZE_T bytes = Bytes(count, m_elementSize);
  UnlockAll();
  if (m_block) {
    if (!GlobalReAlloc(m_block, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT)) Throw();
  } else {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!h) Throw();
    m_block = h;
  }
  m_count = count;
}

void ClGlobalArray::Free() {
  if (m_block) {
    UnlockAll();
    GlobalFree(m_block);
    m_block = nullptr;
  }
  m_count = 0;
}

void ClGlobalArray::UnlockAll() {
  if (!m_block) return;
  while (GlobalFlags(m_block) & GMEM_LOCKCOUNT) {
    // GlobalUnlock also returns zero when the last lock goes, so only the error code tells that
    // from a failure.
    if (!GlobalUnlock(m_block) && GetLastError() != NO_ERROR) Throw();
  }
}

void* ClGlobalArray::Lock() {
  if (!m_block) Throw();
  UnlockAll();
  void* p = GlobalLock(m_block);
  if (!p) Throw();
  return p;
}

void ClGlobalArray::SetElementSize(long size) {
  // Existing elements were laid out in the old size, so it may change only while the count is
  // zero.
  if (m_count > 0 || size < 0) Throw();
  m_elementSize = size;
}

void ClGlobalArray::Attach(HGLOBAL block, long count) {
  if (m_block || m_elementSize == 0 || !block || count < 0) Throw();
  if (GlobalFlags(block) == GMEM_INVALID_HANDLE) Throw();
  // Ten elements of 20 bytes need at least 200. If a check throws, the caller still owns the
  // block.
  if (GlobalSize(block) < Bytes(count, m_elementSize)) Throw();
  m_block = block;
  m_count = count;
}

ClGlobalArrayLock::ClGlobalArrayLock(ClGlobalArray& array) : m_array(array) {
  if (m_array.m_count > 0) m_data = m_array.Lock();
}

ClGlobalArrayLock::~ClGlobalArrayLock() {
  if (m_data) {
    try {
      m_array.UnlockAll();
    } catch (const std::bad_alloc&) {
      // A destructor does not throw; the block is freed with its array.
    }
  }
}

void* ClGlobalArrayLock::GetAt(long index) {
  if (index < 0 || index >= m_array.m_count) Throw();
  // The array may have been given elements after the guard was made.
  if (!m_data) m_data = m_array.Lock();
  return static_cast<BYTE*>(m_data) + Bytes(index, m_array.m_elementSize);
}

void ClGlobalArrayLock::Grow(long index, BYTE fill) {
  if (index < 0) Throw();
  if (index < m_array.m_count) return;
  const long old = m_array.m_count;
  if (index / m_step + 1 > LONG_MAX / m_step) Throw();
  // Rounds up to a whole step above the index: with a step of 10, index 9 gives 10 elements and
  // index 10 gives 20.
  const long count = (index / m_step + 1) * m_step;
  m_data = nullptr;
  m_array.SetSize(count);
  m_data = m_array.Lock();
  if (!m_data) Throw();
  // New bytes arrive zeroed, so only another fill value needs writing, and only past the old
  // elements.
  if (fill != 0) {
    const SIZE_T from = Bytes(old, m_array.m_elementSize);
    std::memset(static_cast<BYTE*>(m_data) + from, fill, Bytes(count, m_array.m_elementSize) - from);
  }
}

// The source must not point into this array, since Grow may move the block before the copy.
void ClGlobalArrayLock::SetAt(long index, const void* source) {
  Grow(index, 0);
  std::memcpy(GetAt(index), source, static_cast<size_t>(m_array.m_elementSize));
}
