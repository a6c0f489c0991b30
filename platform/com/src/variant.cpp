// VariantChangeType, _variant_t and the small readers and writers of
// VARIANT values that callees use.
#include "com/variant.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "com/comdef.h"
#include "win/codepage.h"

namespace {

// A by-reference value read into a plain VARIANT (no copy of a BSTR: the
// result borrows it).
bool Deref(const VARIANT& src, VARIANT* out) {
  *out = src;
  // A plain value is already complete in out, including any pointer it holds. The result is
  // therefore borrowed and must not be passed to VariantClear.
  if (!(src.vt & VT_BYREF)) return true;
  if (!src.byref) return false;
  // Dropping the flag leaves the type of the value pointed to.
  VARTYPE t = src.vt & VT_TYPEMASK;
  out->vt = t;
  switch (t) {
    case VT_I4: out->lVal = *src.plVal; return true;
    case VT_I8: out->llVal = *src.pllVal; return true;
    case VT_I2: out->iVal = *src.piVal; return true;
    case VT_R8: out->dblVal = *src.pdblVal; return true;
    case VT_BSTR: out->bstrVal = *src.pbstrVal; return true;
    // The VARIANT pointed to may itself be by reference, so it is resolved in turn.
    case VT_VARIANT: return Deref(*src.pvarVal, out);
    default: return false;
  }
}

// The value as one of three forms: an integer, a double or a text.
enum class Form { kInt, kReal, kText, kNone };

// The returned form tells which output was filled; the other two are left as they were.
Form Read(const VARIANT& v, long long* i, double* d, std::u16string* text) {
  switch (v.vt) {
    case VT_EMPTY: *i = 0; return Form::kInt;
    case VT_I2: *i = v.iVal; return Form::kInt;
    case VT_I4: *i = v.lVal; return Form::kInt;
    case VT_INT: *i = v.intVal; return Form::kInt;
    case VT_UI4: *i = v.ulVal; return Form::kInt;
    case VT_UI1: *i = v.bVal; return Form::kInt;
    case VT_I8: *i = v.llVal; return Form::kInt;
    // True counts as -1, so a boolean turned into a number or plain text gives -1 and not 1.
    case VT_BOOL: *i = v.boolVal ? -1 : 0; return Form::kInt;
    case VT_ERROR: *i = v.scode; return Form::kInt;
    case VT_R4: *d = v.fltVal; return Form::kReal;
    case VT_R8: *d = v.dblVal; return Form::kReal;
    case VT_DATE: *d = v.date; return Form::kReal;
    // Currency is stored in ten-thousandths: 12345 reads as 1.2345.
    case VT_CY: *d = static_cast<double>(v.cyVal.int64) / 10000.0; return Form::kReal;
    // A null string reads as empty text. The length comes from the stored count, so embedded zeros
    // are kept.
    case VT_BSTR: text->assign(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal)); return Form::kText;
    default: return Form::kNone;
  }
}

// Text to a number: blanks around, a sign, digits with an optional point
// and exponent. Thousands separators are not taken.
bool ParseNumber(const std::u16string& t, double* out) {
  std::string s;
  for (char16_t c : t) {
    // Characters outside ASCII, full-width digits among them, make the text no number.
    if (c > 0x7F) return false;
    s.push_back(static_cast<char>(c));
  }
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  if (b == std::string::npos) return false;
  s = s.substr(b, e - b + 1);
  // Keeps out forms that strtod would accept, such as "inf", "nan" and hexadecimal.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return false;
  // strtod sets errno only on failure, so an old ERANGE would otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole text must be used up: "1-2" passes the character check, but strtod stops after the
  // 1.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// NaN fails both comparisons and so counts as out of range.
bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Widens byte by byte, which is right only for ASCII input. On failure out is unchanged.
HRESULT MakeText(const std::string& ascii, VARIANT* out) {
  std::u16string w(ascii.begin(), ascii.end());
  BSTR b = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  if (!b) return E_OUTOFMEMORY;
  out->vt = VT_BSTR;
  out->bstrVal = b;
  return S_OK;
}

// Integers round half to even, as the automation conversions do.
long long RoundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

}  // namespace

HRESULT VariantChangeType(VARIANTARG* dst, const VARIANTARG* src, USHORT flags, VARTYPE vt) {
  if (!dst || !src) return E_INVALIDARG;
  VARIANT in;
  if (!Deref(*src, &in)) return DISP_E_TYPEMISMATCH;
  // Null converts to nothing here, not even to its own type.
  if (in.vt == VT_NULL) return DISP_E_TYPEMISMATCH;
  VARIANT out;
  VariantInit(&out);
  // These values can be copied bit by bit; strings and interfaces own a resource and take the
  // paths below.
  if (vt == in.vt && vt != VT_BSTR && vt != VT_UNKNOWN && vt != VT_DISPATCH) {
    out = in;
  } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH || in.vt == VT_UNKNOWN || in.vt == VT_DISPATCH) {
    // An interface converts only to its own type: there is no query from VT_UNKNOWN to VT_DISPATCH
    // or back.
    if (vt != in.vt) return DISP_E_TYPEMISMATCH;
    // Takes a reference for the result, since the value in in is only borrowed.
    HRESULT hr = VariantCopy(&out, &in);
    if (FAILED(hr)) return hr;
  } else {
    long long i = 0;
    double d = 0;
    std::u16string text;
    Form f = Read(in, &i, &d, &text);
    if (f == Form::kNone) return DISP_E_BADVARTYPE;
    if (vt == VT_BSTR) {
      if (f == Form::kText) {
        BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (!b) return E_OUTOFMEMORY;
        out.vt = VT_BSTR;
        out.bstrVal = b;
      } else if (in.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL)) {
        // Only with VARIANT_ALPHABOOL; without the flag a boolean is written below as "-1" or "0".
        HRESULT hr = MakeText(in.boolVal ? "True" : "False", &out);
        if (FAILED(hr)) return hr;
      } else if (in.vt == VT_EMPTY) {
        // Read reports an empty value as the integer 0, so it needs its own case to become "" and
        // not "0".
        HRESULT hr = MakeText("", &out);
        if (FAILED(hr)) return hr;
      } else {
        char buf[64];
        if (f == Form::kInt) std::snprintf(buf, sizeof buf, "%lld", i);
        else std::snprintf(buf, sizeof buf, "%.15g", d);
        HRESULT hr = MakeText(buf, &out);
        if (FAILED(hr)) return hr;
      }
    } else {
      if (f == Form::kText) {
        // Takes back the words written under VARIANT_ALPHABOOL, in exactly this spelling; other
        // text has to parse as a number.
        if (vt == VT_BOOL && (text == u"True" || text == u"False")) {
          i = text == u"True" ? -1 : 0;
          f = Form::kInt;
        } else {
          if (!ParseNumber(text, &d)) return DISP_E_TYPEMISMATCH;
          f = Form::kReal;
        }
      }
      double v = f == Form::kInt ? static_cast<double>(i) : d;
      auto integer = [&](double lo, double hi, long long* r) {
        // Converting an out-of-range double to an integer is undefined, so the range is checked
        // first. The margin of 1 lets values through that may still round into range; NaN is
        // refused.
        if (f != Form::kInt && !(d > lo - 1 && d < hi + 1)) return false;
        long long n = f == Form::kInt ? i : RoundEven(d);
        // Checks again after rounding: for VT_I2, 32767.4 becomes 32767 and passes, while 32767.5
        // rounds to 32768 and overflows.
        if (n < lo || n > hi) return false;
        *r = n;
        return true;
      };
      long long n = 0;
      out.vt = vt;
      switch (vt) {
        case VT_I2:
          if (!integer(-32768, 32767, &n)) return DISP_E_OVERFLOW;
          out.iVal = static_cast<SHORT>(n);
          break;
        case VT_I4:
        case VT_INT:
          if (!integer(-2147483648.0, 2147483647.0, &n)) return DISP_E_OVERFLOW;
          out.lVal = static_cast<LONG>(n);
          break;
        case VT_UI4:
          if (!integer(0, 4294967295.0, &n)) return DISP_E_OVERFLOW;
          out.ulVal = static_cast<ULONG>(n);
          break;
        case VT_UI1:
          if (!integer(0, 255, &n)) return DISP_E_OVERFLOW;
          out.bVal = static_cast<BYTE>(n);
          break;
        case VT_I8:
          // An integer source is taken directly, because going through a double would lose digits
          // beyond 53 bits.
          if (f == Form::kInt) n = i;
          else if (!InRange(d, -9.2e18, 9.2e18)) return DISP_E_OVERFLOW;
          else n = RoundEven(d);
          out.llVal = n;
          break;
        case VT_BOOL: out.boolVal = v != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_R4:
          if (!InRange(std::fabs(v), 0, std::numeric_limits<float>::max())) return DISP_E_OVERFLOW;
          out.fltVal = static_cast<float>(v);
          break;
        case VT_R8: out.dblVal = v; break;
        case VT_DATE: out.date = v; break;
        case VT_CY:
          // The limit keeps the scaled value within 64 bits: 9.2e14 * 10000 is 9.2e18.
          if (!InRange(v, -9.2e14, 9.2e14)) return DISP_E_OVERFLOW;
          // Scales to ten-thousandths: 1.5 is stored as 15000.
          out.cyVal.int64 = f == Form::kInt ? i * 10000 : RoundEven(d * 10000.0);
          break;
        case VT_EMPTY: VariantInit(&out); break;
        default: return DISP_E_BADVARTYPE;
      }
    }
  }
  // When dst is src, what it held is freed only now that the result is made.
  VariantClear(dst);
  *dst = out;
  return S_OK;
}

// ---- _variant_t

_variant_t::_variant_t(const VARIANT& v) : _variant_t() {
  // The delegated constructor has already finished, so if this raises, the destructor still runs
  // and finds an empty value.
  HRESULT hr = VariantCopy(this, &v);
  if (FAILED(hr)) _com_issue_error(hr);
}

// Takes over the value bit by bit and empties the source, so only one of the two frees it.
_variant_t::_variant_t(_variant_t&& v) noexcept : VARIANT(v) { VariantInit(&v); }

_variant_t::_variant_t(const char* cp932) : _variant_t() {
  std::u16string w = wp::Cp932ToUtf16(cp932 ? cp932 : "");
  bstrVal = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  if (!bstrVal) _com_issue_error(E_OUTOFMEMORY);
  // The type is set only once the string exists; a raise before that leaves an empty value for the
  // destructor.
  vt = VT_BSTR;
}

_variant_t::_variant_t(const OLECHAR* s) : _variant_t() {
  bstrVal = SysAllocString(s ? s : u"");
  if (!bstrVal) _com_issue_error(E_OUTOFMEMORY);
  vt = VT_BSTR;
}

_variant_t::_variant_t(IUnknown* p) : _variant_t() {
  vt = VT_UNKNOWN;
  punkVal = p;
  if (p) p->AddRef();
}

_variant_t& _variant_t::operator=(const _variant_t& v) {
  if (this != &v) {
    // VariantCopy clears the target first, so after a raise the old value is lost and this object
    // is empty.
    HRESULT hr = VariantCopy(this, &v);
    if (FAILED(hr)) _com_issue_error(hr);
  }
  return *this;
}

_variant_t& _variant_t::operator=(_variant_t&& v) noexcept {
  if (this != &v) {
    VariantClear(this);
    static_cast<VARIANT&>(*this) = v;
    VariantInit(&v);
  }
  return *this;
}

void _variant_t::ChangeType(VARTYPE type, const _variant_t* src) {
  // Without src the value is converted in place, and it keeps its old content if the conversion
  // raises.
  HRESULT hr = VariantChangeType(this, src ? src : this, 0, type);
  if (FAILED(hr)) _com_issue_error(hr);
}

_variant_t::operator long() const {
  VARIANT v;
  VariantInit(&v);
  // A VT_UI4 value above 2147483647 raises an overflow here, whereas VariantToLong keeps its bits.
  HRESULT hr = VariantChangeType(&v, this, 0, VT_I4);
  if (FAILED(hr)) _com_issue_error(hr);
  return v.lVal;
}

std::string _variant_t::Text() const {
  std::string s;
  if (!wpcom::VariantToText(*this, &s)) _com_issue_error(DISP_E_TYPEMISMATCH);
  return s;
}

VARIANT _variant_t::Detach() {
  VARIANT v = *this;
  // Forgets the value without freeing it: the caller now owns it and must clear it.
  VariantInit(this);
  return v;
}

// ---- readers and writers

bool wpcom::VariantToLong(const VARIANT& v, long* out) {
  VARIANT in;
  if (!Deref(v, &in)) return false;
  // Colours arrive unsigned; their bits are the value.
  if (in.vt == VT_UI4) {
    *out = static_cast<LONG>(in.ulVal);
    return true;
  }
  // Accepts the signed and the unsigned 32-bit range and keeps the low bits: 4294967295 gives -1.
  // Values outside go on to the conversion below, which reports them as overflow.
  if (in.vt == VT_I8 && in.llVal >= -2147483648LL && in.llVal <= 4294967295LL) {
    *out = static_cast<LONG>(static_cast<uint32_t>(in.llVal));
    return true;
  }
  VARIANT r;
  VariantInit(&r);
  // The result is a plain number, so r needs no clearing.
  if (FAILED(VariantChangeType(&r, &in, 0, VT_I4))) return false;
  *out = r.lVal;
  return true;
}

bool wpcom::VariantToText(const VARIANT& v, std::string* out) {
  // Text is read where it lies; only other kinds are converted to a copy.
  VARIANT in;
  if (Deref(v, &in) && in.vt == VT_BSTR) {
    *out = wp::Utf16ToCp932(std::u16string_view(in.bstrVal ? in.bstrVal : u"", SysStringLen(in.bstrVal)));
    return true;
  }
  VARIANT r;
  VariantInit(&r);
  // Converts from v itself; VariantChangeType resolves the reference again.
  if (FAILED(VariantChangeType(&r, &v, 0, VT_BSTR))) return false;
  *out = wp::Utf16ToCp932(std::u16string_view(r.bstrVal ? r.bstrVal : u"", SysStringLen(r.bstrVal)));
  VariantClear(&r);
  return true;
}

bool wpcom::PutVariantOutput(const VARIANT& v, long value) {
  if (!(v.vt & VT_BYREF) || !v.byref) return false;
  switch (v.vt & VT_TYPEMASK) {
    case VT_I4: *v.plVal = static_cast<LONG>(value); return true;
    case VT_I8: *v.pllVal = value; return true;
    case VT_I2: *v.piVal = static_cast<SHORT>(value); return true;
    case VT_R8: *v.pdblVal = static_cast<double>(value); return true;
    case VT_VARIANT: {
      // Frees what the caller's VARIANT held, so it must be initialised, at least to empty, before
      // it is offered as an output.
      VariantClear(v.pvarVal);
      v.pvarVal->vt = VT_I4;
      v.pvarVal->lVal = static_cast<LONG>(value);
      return true;
    }
    default: return false;
  }
}

bool wpcom::PutVariantOutput(const VARIANT& v, const char* cp932) {
  if (!(v.vt & VT_BYREF) || !v.byref) return false;
  VARTYPE t = v.vt & VT_TYPEMASK;
  // Checked before allocating, so a target of another type costs nothing and is left alone.
  if (t != VT_BSTR && t != VT_VARIANT) return false;
  std::u16string w = wp::Cp932ToUtf16(cp932 ? cp932 : "");
  BSTR b = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  // The new string is made before the old one is freed, so running out of memory leaves the
  // caller's value intact.
  if (!b) return false;
  if (t == VT_BSTR) {
    // The output variable must hold null or a live string on entry, because its old content is
    // freed. The caller owns the new one.
    SysFreeString(*v.pbstrVal);
    *v.pbstrVal = b;
  } else {
    VariantClear(v.pvarVal);
    v.pvarVal->vt = VT_BSTR;
    v.pvarVal->bstrVal = b;
  }
  return true;
}
