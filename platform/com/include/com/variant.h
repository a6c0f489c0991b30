// VARIANT beyond its basics: by-reference values (outputs a callee writes
// through), type conversion, and the owning wrapper _variant_t that
// converts from and to numbers and CP932 text.
#pragma once

#include <string>
#include <utility>

#include "com/com.h"

inline constexpr VARTYPE VT_VARIANT = 12, VT_ARRAY = 0x2000, VT_BYREF = 0x4000, VT_TYPEMASK = 0x0FFF;

#ifndef DISP_E_MEMBERNOTFOUND
#define DISP_E_MEMBERNOTFOUND WM_HR(0x80020003)
#endif
#ifndef DISP_E_PARAMNOTFOUND
#define DISP_E_PARAMNOTFOUND WM_HR(0x80020004)
#endif
#ifndef DISP_E_OVERFLOW
#define DISP_E_OVERFLOW WM_HR(0x8002000A)
#endif
#ifndef DISP_E_BADINDEX
#define DISP_E_BADINDEX WM_HR(0x8002000B)
#endif
#ifndef DISP_E_BADVARTYPE
#define DISP_E_BADVARTYPE WM_HR(0x80020008)
#endif
#ifndef DISP_E_BADPARAMCOUNT
#define DISP_E_BADPARAMCOUNT WM_HR(0x8002000E)
#endif
#define VARIANT_NOVALUEPROP 0x1
#define VARIANT_ALPHABOOL 0x2

// Converts src (a by-reference value is read through) into dst of type vt:
// numbers, booleans, currency, dates and text among each other, empty as 0
// or "". Text that is no number gives DISP_E_TYPEMISMATCH, a value out of
// the target's range DISP_E_OVERFLOW; dst is left untouched on failure.
// dst may be src.
HRESULT VariantChangeType(VARIANTARG* dst, const VARIANTARG* src, USHORT flags, VARTYPE vt);

// Owning VARIANT. Narrow text is CP932 and becomes a BSTR.
class _variant_t : public VARIANT {
 public:
  _variant_t() { VariantInit(this); }
  _variant_t(const VARIANT& v);
  _variant_t(const _variant_t& v) : _variant_t(static_cast<const VARIANT&>(v)) {}
  _variant_t(_variant_t&& v) noexcept;
  _variant_t(short v) : _variant_t() { vt = VT_I2, iVal = v; }
  _variant_t(int v) : _variant_t() { vt = VT_I4, lVal = v; }
  // long is 32 bits on the system's first platform: it stays VT_I4.
  _variant_t(long v) : _variant_t() { vt = VT_I4, lVal = static_cast<LONG>(v); }
  _variant_t(unsigned int v) : _variant_t() { vt = VT_UI4, ulVal = v; }
  _variant_t(unsigned long v) : _variant_t() { vt = VT_UI4, ulVal = static_cast<ULONG>(v); }
  _variant_t(double v) : _variant_t() { vt = VT_R8, dblVal = v; }
  _variant_t(bool v) : _variant_t() { vt = VT_BOOL, boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; }
  _variant_t(const char* cp932);
  _variant_t(const OLECHAR* s);
  // Takes a reference of its own.
  _variant_t(IUnknown* p);
  ~_variant_t() { VariantClear(this); }

  _variant_t& operator=(const _variant_t& v);
  _variant_t& operator=(_variant_t&& v) noexcept;

  // Conversions through VariantChangeType; a failure raises _com_error.
  void ChangeType(VARTYPE type, const _variant_t* src = nullptr);
  operator long() const;
  // The value as CP932 text.
  std::string Text() const;
  void Clear() { VariantClear(this); }
  VARIANT Detach();
  VARIANT& GetVARIANT() { return *this; }
};

namespace wpcom {
// The value as a number (by reference too); false when it is none.
bool VariantToLong(const VARIANT& v, long* out);
// The value as CP932 text (by reference too); false when it is none.
bool VariantToText(const VARIANT& v, std::string* out);
// Writes a number or a text through a by-reference VARIANT; false when v is
// not an output of a fitting type.
bool PutVariantOutput(const VARIANT& v, long value);
bool PutVariantOutput(const VARIANT& v, const char* cp932);
}  // namespace wpcom
