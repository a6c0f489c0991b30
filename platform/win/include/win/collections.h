// The MFC collection classes in use: CArray and its typed forms, CMap and its
// typed forms, CList. A bad index stops the program with a message instead
// of writing past the storage.
#pragma once

#include <algorithm>
#include <cassert>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "win/cstring.h"
#include "win/types.h"

namespace wp {
// Reports an index outside a collection and aborts.
[[noreturn]] void CollectionIndexFault(const char* where, INT_PTR index, INT_PTR size);
}  // namespace wp

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
  static_assert(!std::is_same_v<TYPE, bool>, "CArray<bool> would lose GetData");

 public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_v.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_v.empty() ? TRUE : FALSE; }
  // New elements are value-initialised (zero for numbers and pointers).
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    if (newSize < 0) wp::CollectionIndexFault("CArray::SetSize", newSize, GetSize());
    m_v.resize(static_cast<size_t>(newSize));
  }
  void FreeExtra() { m_v.shrink_to_fit(); }
  void RemoveAll() { m_v.clear(); }

  const TYPE& GetAt(INT_PTR i) const { return m_v[Check(i, "CArray::GetAt")]; }
  TYPE& GetAt(INT_PTR i) { return m_v[Check(i, "CArray::GetAt")]; }
  void SetAt(INT_PTR i, ARG_TYPE e) { m_v[Check(i, "CArray::SetAt")] = e; }
  TYPE& ElementAt(INT_PTR i) { return m_v[Check(i, "CArray::ElementAt")]; }
  const TYPE& ElementAt(INT_PTR i) const { return m_v[Check(i, "CArray::ElementAt")]; }
  const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
  TYPE& operator[](INT_PTR i) { return ElementAt(i); }
  const TYPE* GetData() const { return m_v.empty() ? nullptr : m_v.data(); }
  TYPE* GetData() { return m_v.empty() ? nullptr : m_v.data(); }

  void SetAtGrow(INT_PTR i, ARG_TYPE e) {
    if (i < 0) wp::CollectionIndexFault("CArray::SetAtGrow", i, GetSize());
    TYPE copy(e);  // e may refer into the array
    if (i >= GetSize()) m_v.resize(static_cast<size_t>(i) + 1);
    m_v[static_cast<size_t>(i)] = std::move(copy);
  }
  INT_PTR Add(ARG_TYPE e) {
    m_v.push_back(TYPE(e));
    return GetSize() - 1;
  }
  INT_PTR Append(const CArray& src) {
    const INT_PTR old = GetSize();
    if (&src == this) {
      const std::vector<TYPE> copy(m_v);
      m_v.insert(m_v.end(), copy.begin(), copy.end());
    } else {
      m_v.insert(m_v.end(), src.m_v.begin(), src.m_v.end());
    }
    return old;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_v = src.m_v;
  }
  // At or past the end the array grows to take the new elements.
  void InsertAt(INT_PTR i, ARG_TYPE e, INT_PTR count = 1) {
    if (i < 0 || count < 0) wp::CollectionIndexFault("CArray::InsertAt", i, GetSize());
    if (count == 0) return;
    TYPE copy(e);
    if (i >= GetSize()) {
      m_v.resize(static_cast<size_t>(i));
      m_v.insert(m_v.end(), static_cast<size_t>(count), copy);
    } else {
      m_v.insert(m_v.begin() + i, static_cast<size_t>(count), copy);
    }
  }
  void InsertAt(INT_PTR start, const CArray* src) {
    if (src == nullptr || src->m_v.empty()) return;
    if (start < 0) wp::CollectionIndexFault("CArray::InsertAt", start, GetSize());
    const std::vector<TYPE> copy(src->m_v);
    if (start > GetSize()) m_v.resize(static_cast<size_t>(start));
    m_v.insert(m_v.begin() + start, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    if (i < 0 || count < 0 || i + count > GetSize()) wp::CollectionIndexFault("CArray::RemoveAt", i, GetSize());
    m_v.erase(m_v.begin() + i, m_v.begin() + i + count);
  }

  // For range-for and the standard algorithms.
  auto begin() { return m_v.begin(); }
  auto end() { return m_v.end(); }
  auto begin() const { return m_v.begin(); }
  auto end() const { return m_v.end(); }

 private:
  size_t Check(INT_PTR i, const char* where) const {
    if (i < 0 || i >= GetSize()) {
      assert(!"collection index out of range");
      wp::CollectionIndexFault(where, i, GetSize());
    }
    return static_cast<size_t>(i);
  }

  std::vector<TYPE> m_v;
};

class CStringArray : public CArray<CString, const CString&> {
 public:
  INT_PTR Add(const CString& s) { return CArray::Add(s); }
  INT_PTR Add(LPCTSTR s) { return CArray::Add(CString(s)); }
};
using CPtrArray = CArray<void*, void*>;
using CUIntArray = CArray<UINT, UINT>;
using CDWordArray = CArray<DWORD, DWORD>;
using CWordArray = CArray<WORD, WORD>;
using CByteArray = CArray<BYTE, BYTE>;

namespace wp {
// Hash of a map key: std::hash for numbers and pointers, the bytes for text.
template <class K>
struct MapHash {
  size_t operator()(const K& k) const { return std::hash<K>()(k); }
};
}  // namespace wp

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
  struct Assoc {
    Assoc* next;
    size_t hash;
    KEY key;
    VALUE value;
  };

 public:
  explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  ~CMap() { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0 ? TRUE : FALSE; }
  UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }
  void InitHashTable(UINT size, BOOL allocNow = TRUE) {
    (void)allocNow;
    if (m_count == 0 && size > 0) m_buckets.assign(size, nullptr);
  }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    const Assoc* a = Find(key);
    if (a == nullptr) return FALSE;
    value = a->value;
    return TRUE;
  }
  BOOL LookupKey(ARG_KEY key, KEY& found) const {
    const Assoc* a = Find(key);
    if (a == nullptr) return FALSE;
    found = a->key;
    return TRUE;
  }
  VALUE& operator[](ARG_KEY key) { return GetOrAdd(key)->value; }
  void SetAt(ARG_KEY key, ARG_VALUE value) { GetOrAdd(key)->value = value; }
  BOOL RemoveKey(ARG_KEY key) {
    if (m_buckets.empty()) return FALSE;
    const KEY k(key);
    const size_t h = wp::MapHash<KEY>()(k);
    for (Assoc** link = &m_buckets[h % m_buckets.size()]; *link; link = &(*link)->next) {
      if ((*link)->hash == h && (*link)->key == k) {
        Assoc* gone = *link;
        *link = gone->next;
        delete gone;
        --m_count;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (auto& b : m_buckets) {
      while (b) {
        Assoc* next = b->next;
        delete b;
        b = next;
      }
    }
    m_count = 0;
  }

  // Iteration: the entry at pos is returned and pos moves on (nullptr at the
  // end). Removing the entry just returned is safe.
  POSITION GetStartPosition() const { return m_count == 0 ? nullptr : Pos(FirstFrom(0)); }
  void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
    const Assoc* a = reinterpret_cast<const Assoc*>(pos);
    if (a == nullptr || pos == BEFORE_START_POSITION) {
      assert(!"GetNextAssoc past the end");
      wp::CollectionIndexFault("CMap::GetNextAssoc", -1, m_count);
    }
    key = a->key;
    value = a->value;
    pos = Pos(a->next ? a->next : FirstFrom(a->hash % m_buckets.size() + 1));
  }

 private:
  static POSITION Pos(const Assoc* a) { return reinterpret_cast<POSITION>(const_cast<Assoc*>(a)); }
  const Assoc* FirstFrom(size_t bucket) const {
    for (size_t b = bucket; b < m_buckets.size(); ++b) {
      if (m_buckets[b]) return m_buckets[b];
    }
    return nullptr;
  }
  const Assoc* Find(ARG_KEY key) const {
    if (m_buckets.empty()) return nullptr;
    const KEY k(key);
    const size_t h = wp::MapHash<KEY>()(k);
    for (const Assoc* a = m_buckets[h % m_buckets.size()]; a; a = a->next) {
      if (a->hash == h && a->key == k) return a;
    }
    return nullptr;
  }
  Assoc* GetOrAdd(ARG_KEY key) {
    if (const Assoc* a = Find(key)) return const_cast<Assoc*>(a);
    if (m_buckets.empty()) m_buckets.assign(17, nullptr);
    if (static_cast<size_t>(m_count) >= m_buckets.size() * 2) Rehash(m_buckets.size() * 4 + 1);
    KEY k(key);
    const size_t h = wp::MapHash<KEY>()(k);
    Assoc*& head = m_buckets[h % m_buckets.size()];
    head = new Assoc{head, h, std::move(k), VALUE()};
    ++m_count;
    return head;
  }
  void Rehash(size_t size) {
    std::vector<Assoc*> fresh(size, nullptr);
    for (Assoc* b : m_buckets) {
      while (b) {
        Assoc* next = b->next;
        b->next = fresh[b->hash % size];
        fresh[b->hash % size] = b;
        b = next;
      }
    }
    m_buckets.swap(fresh);
  }

  std::vector<Assoc*> m_buckets;
  INT_PTR m_count = 0;
};

using CMapWordToPtr = CMap<WORD, WORD, void*, void*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;
using CMapStringToPtr = CMap<CString, LPCTSTR, void*, void*>;
using CMapStringToString = CMap<CString, LPCTSTR, CString, LPCTSTR>;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
  struct Node {
    Node* next;
    Node* prev;
    TYPE data;
  };

 public:
  explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0 ? TRUE : FALSE; }

  TYPE& GetHead() { return Must(m_head, "CList::GetHead")->data; }
  const TYPE& GetHead() const { return Must(m_head, "CList::GetHead")->data; }
  TYPE& GetTail() { return Must(m_tail, "CList::GetTail")->data; }
  const TYPE& GetTail() const { return Must(m_tail, "CList::GetTail")->data; }
  POSITION GetHeadPosition() const { return Pos(m_head); }
  POSITION GetTailPosition() const { return Pos(m_tail); }

  POSITION AddHead(ARG_TYPE e) { return Pos(Link(new Node{m_head, nullptr, TYPE(e)})); }
  POSITION AddTail(ARG_TYPE e) { return Pos(Link(new Node{nullptr, m_tail, TYPE(e)})); }
  void AddHead(const CList* other) {
    if (other == nullptr) return;
    for (const Node* n = other->m_tail; n; n = n->prev) AddHead(n->data);
  }
  void AddTail(const CList* other) {
    if (other == nullptr) return;
    const INT_PTR count = other->m_count;  // other may be this list
    const Node* n = other->m_head;
    for (INT_PTR i = 0; i < count; ++i, n = n->next) AddTail(n->data);
  }
  TYPE RemoveHead() {
    Node* n = Must(m_head, "CList::RemoveHead");
    TYPE e(std::move(n->data));
    Unlink(n);
    return e;
  }
  TYPE RemoveTail() {
    Node* n = Must(m_tail, "CList::RemoveTail");
    TYPE e(std::move(n->data));
    Unlink(n);
    return e;
  }
  void RemoveAll() {
    while (m_head) Unlink(m_head);
  }

  // The element at pos; pos moves to the next (previous) one, nullptr at the end.
  TYPE& GetNext(POSITION& pos) {
    Node* n = Must(At(pos), "CList::GetNext");
    pos = Pos(n->next);
    return n->data;
  }
  const TYPE& GetNext(POSITION& pos) const {
    const Node* n = Must(At(pos), "CList::GetNext");
    pos = Pos(n->next);
    return n->data;
  }
  TYPE& GetPrev(POSITION& pos) {
    Node* n = Must(At(pos), "CList::GetPrev");
    pos = Pos(n->prev);
    return n->data;
  }
  const TYPE& GetPrev(POSITION& pos) const {
    const Node* n = Must(At(pos), "CList::GetPrev");
    pos = Pos(n->prev);
    return n->data;
  }
  TYPE& GetAt(POSITION pos) { return Must(At(pos), "CList::GetAt")->data; }
  const TYPE& GetAt(POSITION pos) const { return Must(At(pos), "CList::GetAt")->data; }
  void SetAt(POSITION pos, ARG_TYPE e) { Must(At(pos), "CList::SetAt")->data = e; }
  void RemoveAt(POSITION pos) { Unlink(Must(At(pos), "CList::RemoveAt")); }
  POSITION InsertBefore(POSITION pos, ARG_TYPE e) {
    if (pos == nullptr) return AddHead(e);
    Node* at = At(pos);
    return Pos(Link(new Node{at, at->prev, TYPE(e)}));
  }
  POSITION InsertAfter(POSITION pos, ARG_TYPE e) {
    if (pos == nullptr) return AddTail(e);
    Node* at = At(pos);
    return Pos(Link(new Node{at->next, at, TYPE(e)}));
  }
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    const Node* n = startAfter ? At(startAfter)->next : m_head;
    for (; n; n = n->next) {
      if (n->data == value) return Pos(n);
    }
    return nullptr;
  }
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_count) return nullptr;
    const Node* n = m_head;
    while (index-- > 0) n = n->next;
    return Pos(n);
  }

 private:
  static POSITION Pos(const Node* n) { return reinterpret_cast<POSITION>(const_cast<Node*>(n)); }
  static Node* At(POSITION pos) {
    return pos == BEFORE_START_POSITION ? nullptr : reinterpret_cast<Node*>(pos);
  }
  template <class N>
  N* Must(N* n, const char* where) const {
    if (n == nullptr) {
      assert(!"CList position is null or the list is empty");
      wp::CollectionIndexFault(where, -1, m_count);
    }
    return n;
  }
  // n carries its neighbours; hook them onto it.
  Node* Link(Node* n) {
    if (n->prev) n->prev->next = n; else m_head = n;
    if (n->next) n->next->prev = n; else m_tail = n;
    ++m_count;
    return n;
  }
  void Unlink(Node* n) {
    if (n->prev) n->prev->next = n->next; else m_head = n->next;
    if (n->next) n->next->prev = n->prev; else m_tail = n->prev;
    delete n;
    --m_count;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};

using CPtrList = CList<void*, void*>;
using CStringList = CList<CString, const CString&>;
