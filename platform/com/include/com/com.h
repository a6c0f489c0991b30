// COM basics the system relies on: GUIDs, reference-counted interfaces,
// BSTR (UTF-16, length-prefixed), the task allocator, a minimal VARIANT and
// creation by class identifier from a table of our own factories.
#pragma once

#include "win/types.h"

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

namespace wpcom {
constexpr uint32_t HexDigit(char c) {
  return c >= '0' && c <= '9' ? uint32_t(c - '0') : c >= 'a' && c <= 'f' ? uint32_t(c - 'a' + 10)
                                                                          : uint32_t(c - 'A' + 10);
}
constexpr uint32_t HexAt(const char* s, int pos, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 4) | HexDigit(s[pos + i]);
  return v;
}
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" at compile time.
constexpr GUID MakeGuid(const char (&s)[39]) {
  GUID g{HexAt(s, 1, 8), uint16_t(HexAt(s, 10, 4)), uint16_t(HexAt(s, 15, 4)), {}};
  g.Data4[0] = uint8_t(HexAt(s, 20, 2));
  g.Data4[1] = uint8_t(HexAt(s, 22, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = uint8_t(HexAt(s, 25 + 2 * i, 2));
  return g;
}
}  // namespace wpcom

#define REGDB_E_CLASSNOTREG WM_HR(0x80040154)
#define CLASS_E_NOAGGREGATION WM_HR(0x80040110)
#define CLASS_E_CLASSNOTAVAILABLE WM_HR(0x80040111)
#define CO_E_ERRORINDLL WM_HR(0x800401F9)
#define DISP_E_TYPEMISMATCH WM_HR(0x80020005)
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_ALL 0x17

inline constexpr IID IID_IUnknown = wpcom::MakeGuid("{00000000-0000-0000-C000-000000000046}");

// Reference-counted interface root. Interfaces name their own id as `iid`.
struct IUnknown {
  static constexpr IID iid = IID_IUnknown;
  virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

// BSTR: UTF-16 text with its byte length stored before the first character.
using BSTR = OLECHAR*;
BSTR SysAllocString(const OLECHAR* s);
BSTR SysAllocStringLen(const OLECHAR* s, UINT len);
void SysFreeString(BSTR s);
UINT SysStringLen(BSTR s);
namespace wpcom {
// BSTRs allocated and not yet freed in this process: lets a test prove
// that a component boundary frees every string it was handed.
long LiveBstrCount();
}  // namespace wpcom

// Task allocator: blocks that cross component boundaries.
void* CoTaskMemAlloc(SIZE_T size);
void CoTaskMemFree(void* p);

HRESULT CoInitialize(void* reserved);
void CoUninitialize();

inline constexpr IID IID_IClassFactory = wpcom::MakeGuid("{00000001-0000-0000-C000-000000000046}");

// The class object an in-process server hands out for each of its classes.
struct IClassFactory : IUnknown {
  static constexpr IID iid = IID_IClassFactory;
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// What an in-process server exports, unmangled, as "DllGetClassObject".
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID clsid, REFIID riid, void** ppv);

// Creates an object by class identifier. A class registered as an
// in-process server (HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32 naming a
// shared library by its Windows path) comes from that library's class
// object; any other from the factory table. A registered library that is
// missing gives HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), one without the
// entry CO_E_ERRORINDLL, and the library's own refusal is passed on.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);

namespace wpcom {
// A factory makes a new object and hands out the interface asked for.
using Factory = HRESULT (*)(REFIID riid, void** ppv);
// Adds (or replaces) the factory of a class; returns true.
bool RegisterFactory(REFCLSID clsid, Factory factory);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case, as the registry
// names a class.
void GuidText(REFGUID guid, char (&out)[39]);
}  // namespace wpcom

// VARIANT as far as the system uses it.
struct IDispatch;
using VARTYPE = uint16_t;
enum : VARTYPE {
  VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7,
  VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_UNKNOWN = 13, VT_UI1 = 17,
  VT_I8 = 20, VT_UI4 = 19, VT_INT = 22, VT_RECORD = 36
};
using VARIANT_BOOL = int16_t;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

struct VARIANT {
  VARTYPE vt;
  uint16_t wReserved1, wReserved2, wReserved3;
  union {
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    LONGLONG llVal;
    ULONG ulVal;
    INT intVal;
    // VT_BYREF forms (com/variant.h): the value lives with the caller.
    LONG* plVal;
    LONGLONG* pllVal;
    SHORT* piVal;
    DOUBLE* pdblVal;
    BSTR* pbstrVal;
    VARIANT* pvarVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;
void VariantInit(VARIANT* v);
HRESULT VariantClear(VARIANT* v);
HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);
