// CString members. Character walks go through wp::CharBytes so that the
// second byte of a double-byte character is never taken for ASCII.
#include "win/cstring.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "win/codepage.h"
#include "win/mbcs.h"

namespace {

CString::StringLoader g_loader = nullptr;

bool IsResourceId(LPCSTR p) { return p != nullptr && reinterpret_cast<uintptr_t>(p) < 0x10000; }

bool IsSpaceByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether the character at s (len bytes) is one of the characters of set.
bool InSet(const char* s, int len, LPCTSTR set) {
  if (set == nullptr) return false;
  for (const char* p = set; *p;) {
    const int n = wp::CharBytes(p);
    if (n == len && std::memcmp(p, s, static_cast<size_t>(n)) == 0) return true;
    p += n;
  }
  return false;
}

// Visits each character of s as (offset, bytes); stops when f returns false.
template <class F>
void ForEachChar(const std::string& s, F f) {
  const char* b = s.data();
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const int len = wp::CharBytes(b + i, n - i);
    if (!f(static_cast<int>(i), len)) return;
    i += static_cast<size_t>(len);
  }
}

// Offsets of every match of sub that starts on a character boundary, from start.
std::vector<int> FindAll(const std::string& s, std::string_view sub, int start, bool firstOnly) {
  std::vector<int> out;
  if (sub.empty()) return out;
  ForEachChar(s, [&](int i, int) {
    if (i >= start && s.compare(static_cast<size_t>(i), sub.size(), sub) == 0) {
      out.push_back(i);
      if (firstOnly) return false;
    }
    return true;
  });
  return out;
}

void ApplyCase(std::string& s, bool upper) {
  ForEachChar(s, [&](int i, int len) {
    auto* p = reinterpret_cast<unsigned char*>(s.data() + i);
    const unsigned int code = len == 2 ? (p[0] << 8 | p[1]) : p[0];
    const unsigned int mapped = upper ? wp::MbcToUpper(code) : wp::MbcToLower(code);
    if (len == 2) {
      p[0] = static_cast<unsigned char>(mapped >> 8);
      p[1] = static_cast<unsigned char>(mapped & 0xFF);
    } else {
      p[0] = static_cast<unsigned char>(mapped);
    }
    return true;
  });
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

void CString::SetStringLoader(StringLoader loader) { g_loader = loader; }

CString::CString(LPCSTR psz) {
  if (IsResourceId(psz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(psz)));
  } else if (psz) {
    m_s = psz;
  }
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::CString(LPCSTR pch, int length) {
  if (pch && length > 0) m_s.assign(pch, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_s.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(LPCWSTR wsz) {
  if (wsz) m_s = wp::Utf16ToCp932(std::u16string_view(wsz));
}

CString::CString(LPCWSTR wch, int length) {
  if (wch && length > 0) m_s = wp::Utf16ToCp932(std::u16string_view(wch, static_cast<size_t>(length)));
}

CString::CString(std::string_view s) : m_s(s) {}

CString& CString::operator=(LPCSTR psz) {
  SetString(psz);
  return *this;
}

CString& CString::operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCSTR>(psz); }

CString& CString::operator=(char ch) {
  m_s.assign(1, ch);
  return *this;
}

CString& CString::operator=(LPCWSTR wsz) {
  *this = CString(wsz);
  return *this;
}

void CString::SetString(LPCSTR psz) {
  if (IsResourceId(psz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(psz)));
  } else if (psz) {
    m_s.assign(psz);  // safe even when psz points into m_s
  } else {
    m_s.clear();
  }
}

void CString::SetString(LPCSTR pch, int length) {
  if (pch && length > 0) {
    m_s.assign(pch, static_cast<size_t>(length));
  } else {
    m_s.clear();
  }
}

char CString::GetAt(int index) const {
  assert(index >= 0 && index < GetLength());
  if (index < 0 || index >= GetLength()) return '\0';
  return m_s[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  assert(index >= 0 && index < GetLength());
  if (index < 0 || index >= GetLength()) return;
  m_s[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(std::string_view(m_s).substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(std::string_view(m_s).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(std::string_view(m_s).substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(LPCTSTR charSet) const {
  int end = 0;
  ForEachChar(m_s, [&](int i, int len) {
    if (!InSet(m_s.data() + i, len, charSet)) return false;
    end = i + len;
    return true;
  });
  return Left(end);
}

CString CString::SpanExcluding(LPCTSTR charSet) const {
  int end = GetLength();
  ForEachChar(m_s, [&](int i, int len) {
    if (InSet(m_s.data() + i, len, charSet)) {
      end = i;
      return false;
    }
    return true;
  });
  return Left(end);
}

CString CString::Tokenize(LPCTSTR tokens, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  if (tokens == nullptr || *tokens == '\0') {
    // No separators: the rest is the one token; the next call ends the walk.
    CString rest = Mid(start);
    start = GetLength();
    return rest;
  }
  // Walk from the beginning so that start is judged on character boundaries.
  int from = -1, until = GetLength();
  ForEachChar(m_s, [&](int i, int len) {
    if (i < start) return true;
    const bool sep = InSet(m_s.data() + i, len, tokens);
    if (from < 0) {
      if (!sep) from = i;
      return true;
    }
    if (sep) {
      until = i;
      return false;
    }
    return true;
  });
  if (from < 0) {
    start = -1;
    return CString();
  }
  // Skip the one separator after the token, as MFC does.
  const int sepLen = until < GetLength() ? wp::CharBytes(m_s.data() + until, m_s.size() - static_cast<size_t>(until)) : 1;
  start = until + sepLen;
  return Mid(from, until - from);
}

int CString::Find(char ch, int start) const {
  if (ch == '\0') return -1;
  const char buf[2] = {ch, '\0'};
  return Find(buf, start);
}

int CString::Find(LPCTSTR sub, int start) const {
  if (sub == nullptr || start < 0 || start > GetLength()) return -1;
  if (*sub == '\0') return start;
  const auto hits = FindAll(m_s, sub, start, true);
  return hits.empty() ? -1 : hits.front();
}

int CString::ReverseFind(char ch) const {
  int found = -1;
  ForEachChar(m_s, [&](int i, int len) {
    if (len == 1 && m_s[static_cast<size_t>(i)] == ch) found = i;
    return true;
  });
  return found;
}

int CString::FindOneOf(LPCTSTR charSet) const {
  int found = -1;
  ForEachChar(m_s, [&](int i, int len) {
    if (InSet(m_s.data() + i, len, charSet)) {
      found = i;
      return false;
    }
    return true;
  });
  return found;
}

int CString::Replace(char oldCh, char newCh) {
  int count = 0;
  ForEachChar(m_s, [&](int i, int len) {
    if (len == 1 && m_s[static_cast<size_t>(i)] == oldCh) {
      m_s[static_cast<size_t>(i)] = newCh;
      ++count;
    }
    return true;
  });
  return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
  if (oldText == nullptr || *oldText == '\0') return 0;
  const std::string_view from(oldText);
  const std::string to = newText ? newText : "";
  const auto hits = FindAll(m_s, from, 0, false);
  if (hits.empty()) return 0;
  // Matches may overlap ("aaa" for "aa"): take them left to right, no overlap.
  std::string out;
  size_t pos = 0;
  int count = 0;
  for (int h : hits) {
    const auto at = static_cast<size_t>(h);
    if (at < pos) continue;
    out.append(m_s, pos, at - pos);
    out += to;
    pos = at + from.size();
    ++count;
  }
  out.append(m_s, pos, std::string::npos);
  m_s.swap(out);
  return count;
}

int CString::Remove(char ch) {
  std::string out;
  out.reserve(m_s.size());
  int count = 0;
  ForEachChar(m_s, [&](int i, int len) {
    if (len == 1 && m_s[static_cast<size_t>(i)] == ch) {
      ++count;
    } else {
      out.append(m_s, static_cast<size_t>(i), static_cast<size_t>(len));
    }
    return true;
  });
  m_s.swap(out);
  return count;
}

int CString::Insert(int index, char ch) {
  index = std::clamp(index, 0, GetLength());
  m_s.insert(m_s.begin() + index, ch);
  return GetLength();
}

int CString::Insert(int index, LPCTSTR psz) {
  if (psz == nullptr) return GetLength();
  index = std::clamp(index, 0, GetLength());
  const std::string copy(psz);  // psz may point into this string
  m_s.insert(static_cast<size_t>(index), copy);
  return GetLength();
}

int CString::Delete(int index, int count) {
  index = std::max(index, 0);
  if (count > 0 && index < GetLength()) {
    count = std::min(count, GetLength() - index);
    m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  }
  return GetLength();
}

namespace {

template <class Pred>
void TrimLeftBy(std::string& s, Pred trim) {
  int keepFrom = static_cast<int>(s.size());
  ForEachChar(s, [&](int i, int len) {
    if (trim(s.data() + i, len)) return true;
    keepFrom = i;
    return false;
  });
  s.erase(0, static_cast<size_t>(keepFrom));
}

template <class Pred>
void TrimRightBy(std::string& s, Pred trim) {
  int keepTo = 0;
  ForEachChar(s, [&](int i, int len) {
    if (!trim(s.data() + i, len)) keepTo = i + len;
    return true;
  });
  s.resize(static_cast<size_t>(keepTo));
}

bool Space(const char* p, int len) { return len == 1 && IsSpaceByte(static_cast<unsigned char>(*p)); }

}  // namespace

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(LPCTSTR targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft() {
  TrimLeftBy(m_s, Space);
  return *this;
}

CString& CString::TrimLeft(char target) {
  TrimLeftBy(m_s, [target](const char* p, int len) { return len == 1 && *p == target; });
  return *this;
}

CString& CString::TrimLeft(LPCTSTR targets) {
  if (targets && *targets) TrimLeftBy(m_s, [targets](const char* p, int len) { return InSet(p, len, targets); });
  return *this;
}

CString& CString::TrimRight() {
  TrimRightBy(m_s, Space);
  return *this;
}

CString& CString::TrimRight(char target) {
  TrimRightBy(m_s, [target](const char* p, int len) { return len == 1 && *p == target; });
  return *this;
}

CString& CString::TrimRight(LPCTSTR targets) {
  if (targets && *targets) TrimRightBy(m_s, [targets](const char* p, int len) { return InSet(p, len, targets); });
  return *this;
}

CString& CString::MakeUpper() {
  ApplyCase(m_s, true);
  return *this;
}

CString& CString::MakeLower() {
  ApplyCase(m_s, false);
  return *this;
}

CString& CString::MakeReverse() {
  // Characters reversed, each double-byte character kept in its byte order.
  std::string out(m_s.size(), '\0');
  size_t back = m_s.size();
  ForEachChar(m_s, [&](int i, int len) {
    back -= static_cast<size_t>(len);
    out.replace(back, static_cast<size_t>(len), m_s, static_cast<size_t>(i), static_cast<size_t>(len));
    return true;
  });
  m_s.swap(out);
  return *this;
}

int CString::Compare(LPCTSTR psz) const {
  // Unsigned byte order, as the multi-byte runtime compares.
  return Sign(std::strcmp(m_s.c_str(), psz ? psz : ""));
}

int CString::CompareNoCase(LPCTSTR psz) const {
  CString a(*this), b(psz);
  a.MakeLower();
  b.MakeLower();
  return a.Compare(b);
}

int CString::Collate(LPCTSTR psz) const { return Compare(psz); }
int CString::CollateNoCase(LPCTSTR psz) const { return CompareNoCase(psz); }

void CString::FormatV(LPCTSTR format, va_list args) {
  m_s.clear();
  AppendFormatV(format, args);
}

void CString::AppendFormatV(LPCTSTR format, va_list args) {
  if (format == nullptr) return;
  char small[512];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    m_s.append(small, static_cast<size_t>(n));
    return;
  }
  const size_t old = m_s.size();
  m_s.resize(old + static_cast<size_t>(n) + 1);
  std::vsnprintf(m_s.data() + old, static_cast<size_t>(n) + 1, format, args);
  m_s.resize(old + static_cast<size_t>(n));
}

void CString::Format(LPCTSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::Format(UINT formatId, ...) {
  CString format;
  if (!format.LoadString(formatId)) {
    m_s.clear();
    return;
  }
  va_list args;
  va_start(args, formatId);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  FormatV(format.GetString(), args);
#pragma GCC diagnostic pop
  va_end(args);
}

void CString::AppendFormat(LPCTSTR format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

BOOL CString::LoadString(UINT id) {
  std::string text;
  if (g_loader == nullptr || !g_loader(id, text)) return FALSE;
  m_s = std::move(text);
  return TRUE;
}

void CString::Append(LPCSTR psz) {
  if (psz) m_s.append(std::string(psz));  // copy first: psz may point into m_s
}

void CString::Append(LPCSTR pch, int length) {
  if (pch && length > 0) m_s.append(std::string(pch, static_cast<size_t>(length)));
}

LPTSTR CString::GetBuffer() { return m_s.data(); }

LPTSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength), '\0');
  return m_s.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
  m_s.resize(static_cast<size_t>(std::max(length, 0)), '\0');
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    m_s.resize(std::strlen(m_s.c_str()));  // the buffer always ends in NUL
  } else {
    assert(newLength <= GetLength());
    m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
  }
}

void CString::Preallocate(int length) {
  if (length > 0) m_s.reserve(static_cast<size_t>(length));
}

CString& CString::operator+=(LPCSTR psz) {
  Append(psz);
  return *this;
}

CString& CString::operator+=(LPCWSTR wsz) {
  m_s += CString(wsz).m_s;
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, LPCSTR b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(LPCSTR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
