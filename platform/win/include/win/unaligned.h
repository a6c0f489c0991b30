// Fields of packed records reached through a pointer (a table of a
// record's fields, a field chosen at run time): read and written by bytes,
// since such a pointer is not aligned for a load or store of its type.
#pragma once

#include <cstring>

namespace wp {

template <class T>
T LoadUnaligned(const T* p) {
  T v;
  std::memcpy(static_cast<void*>(&v), static_cast<const void*>(p), sizeof v);
  return v;
}

template <class T, class V>
void StoreUnaligned(T* p, V value) {
  const T v = static_cast<T>(value);
  std::memcpy(static_cast<void*>(p), static_cast<const void*>(&v), sizeof v);
}

}  // namespace wp
