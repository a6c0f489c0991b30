// Growable block of fixed-size records of the common library. Growth is
// zero-filled, so a record that was never written reads as zeros; a block
// may take over a movable global block of records.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "win/globalmem.h"

class ClMem {
 public:
  explicit ClMem(long unit = 1) : m_unit(unit > 0 ? unit : 1) {}
  // Changing the unit empties the block.
  void SetUnit(long unit) {
    m_unit = unit > 0 ? unit : 1;
    m_bytes.clear();
  }
  long GetUnit() const { return m_unit; }
  long GetCount() const { return long(m_bytes.size() / size_t(m_unit)); }
  // Grows (zero-filled) or shrinks to `count` records.
  void SetCount(long count) { m_bytes.resize(size_t(count > 0 ? count : 0) * size_t(m_unit), 0); }
  void Free() { std::vector<char>().swap(m_bytes); }
  char* At(long i) { return m_bytes.data() + size_t(i) * size_t(m_unit); }
  const char* At(long i) const { return m_bytes.data() + size_t(i) * size_t(m_unit); }
  char* Data() { return m_bytes.data(); }
  const char* Data() const { return m_bytes.data(); }
  template <class T>
  T* Rec(long i) {
    return reinterpret_cast<T*>(At(i));
  }
  // Takes `count` records of the global block and frees it.
  bool TakeGlobal(HGLOBAL h, long count) {
    Free();
    if (!h) return count <= 0;
    bool ok = true;
    if (count > 0) {
      const char* p = static_cast<const char*>(GlobalLock(h));
      if (p) {
        m_bytes.assign(p, p + size_t(count) * size_t(m_unit));
        GlobalUnlock(h);
      } else {
        ok = false;
      }
    }
    GlobalFree(h);
    return ok;
  }

 private:
  long m_unit;
  std::vector<char> m_bytes;
};
