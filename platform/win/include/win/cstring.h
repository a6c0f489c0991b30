// CString: a CP932 byte string with the MFC members the program calls.
// Searching, replacing, trimming and case mapping walk whole characters, so a
// trail byte such as the 0x5C of "表" is never matched or changed.
#pragma once

#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>

#include "win/types.h"

class CString {
 public:
  // Reads a string-table entry into out; installed by the resource layer.
  using StringLoader = bool (*)(UINT id, std::string& out);
  static void SetStringLoader(StringLoader loader);

  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  // A null pointer gives an empty string; a value below 0x10000 (a resource
  // id made with MAKEINTRESOURCE) loads that string.
  CString(LPCSTR psz);  // NOLINT: implicit as in MFC
  CString(const unsigned char* psz);
  CString(LPCSTR pch, int length);
  CString(char ch, int repeat = 1);
  CString(LPCWSTR wsz);  // converted from UTF-16
  CString(LPCWSTR wch, int length);
  explicit CString(std::string_view s);
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCSTR psz);
  CString& operator=(const unsigned char* psz);
  CString& operator=(char ch);
  CString& operator=(LPCWSTR wsz);

  operator LPCTSTR() const { return m_s.c_str(); }
  LPCTSTR GetString() const { return m_s.c_str(); }
  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  void SetString(LPCSTR psz);
  void SetString(LPCSTR pch, int length);

  char GetAt(int index) const;
  void SetAt(int index, char ch);
  template <std::integral I>
  char operator[](I index) const {
    return GetAt(static_cast<int>(index));
  }

  // Byte counts, clamped to the string as MFC does.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCTSTR charSet) const;
  CString SpanExcluding(LPCTSTR charSet) const;
  // Next token from start on; start becomes -1 when none is left.
  CString Tokenize(LPCTSTR tokens, int& start) const;

  // Byte index of the first match at or after start, or -1.
  int Find(char ch, int start = 0) const;
  int Find(LPCTSTR sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCTSTR charSet) const;

  int Replace(char oldCh, char newCh);
  int Replace(LPCTSTR oldText, LPCTSTR newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, LPCTSTR psz);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(char target);
  CString& Trim(LPCTSTR targets);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(LPCTSTR targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(LPCTSTR targets);

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  int Compare(LPCTSTR psz) const;
  int CompareNoCase(LPCTSTR psz) const;
  int Collate(LPCTSTR psz) const;
  int CollateNoCase(LPCTSTR psz) const;

  void Format(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
  void Format(UINT formatId, ...);
  void FormatV(LPCTSTR format, va_list args) __attribute__((format(printf, 2, 0)));
  void AppendFormat(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormatV(LPCTSTR format, va_list args) __attribute__((format(printf, 2, 0)));
  BOOL LoadString(UINT id);

  void Append(LPCSTR psz);
  void Append(LPCSTR pch, int length);
  void Append(const CString& s) { m_s += s.m_s; }
  void AppendChar(char ch) { m_s += ch; }

  // A writable buffer of at least minLength bytes plus the terminator; the
  // length is set again by ReleaseBuffer (-1: up to the first NUL).
  LPTSTR GetBuffer();
  LPTSTR GetBuffer(int minLength);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  LPTSTR LockBuffer() { return m_s.data(); }
  void UnlockBuffer() {}
  void Preallocate(int length);
  void FreeExtra() { m_s.shrink_to_fit(); }
  int GetAllocLength() const { return static_cast<int>(m_s.capacity()); }

  CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
  CString& operator+=(LPCSTR psz);
  CString& operator+=(char ch) { m_s += ch; return *this; }
  CString& operator+=(LPCWSTR wsz);

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCSTR b);
  friend CString operator+(LPCSTR a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
  friend bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
  friend bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
  friend bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
  friend bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
  friend bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
  friend bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
  friend bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }

  // The bytes, for the edges (conversion, hashing, streams).
  std::string_view View() const { return m_s; }

 private:
  std::string m_s;
};

using CStringA = CString;

template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>()(s.View()); }
};
