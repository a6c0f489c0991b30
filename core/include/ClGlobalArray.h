// A growable array of fixed-size elements in one movable global memory
// block, and the guard that keeps the block locked while elements are used.
// Every failure throws std::bad_alloc, the framework's memory exception.
#pragma once

#include "win/types.h"

class ClGlobalArray {
 public:
  ClGlobalArray() = default;
  // Allocates (zeroed) when count is above 0.
  ClGlobalArray(long elementSize, long count);
  ~ClGlobalArray();
  // One owner per block.
  ClGlobalArray(const ClGlobalArray&) = delete;
  ClGlobalArray& operator=(const ClGlobalArray&) = delete;

  // count elements; new bytes are zeroed, the data may move.
  void SetSize(long count);
  void Free();
  void UnlockAll();
  // The data, locked once.
  void* Lock();
  // Only while the array is empty.
  void SetElementSize(long size);
  // Takes over a live block of at least count elements.
  void Attach(HGLOBAL block, long count);

  long GetSize() const { return m_count; }
  long GetElementSize() const { return m_elementSize; }
  HGLOBAL GetHandle() const { return m_block; }

 private:
  friend class ClGlobalArrayLock;
  HGLOBAL m_block = nullptr;
  long m_elementSize = 0;
  long m_count = 0;
};

class ClGlobalArrayLock {
 public:
  // Locks the array when it has elements.
  explicit ClGlobalArrayLock(ClGlobalArray& array);
  ~ClGlobalArrayLock();
  ClGlobalArrayLock(const ClGlobalArrayLock&) = delete;
  ClGlobalArrayLock& operator=(const ClGlobalArrayLock&) = delete;

  // Address of element index; an index outside the array throws.
  void* GetAt(long index);
  // Grows the array to hold index, then copies one element from source.
  void SetAt(long index, const void* source);
  // Makes the array hold index; added bytes take fill when it is not 0.
  void Grow(long index, BYTE fill);

 private:
  void* m_data = nullptr;
  ClGlobalArray& m_array;
  long m_step = 1;
};
