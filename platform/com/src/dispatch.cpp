// The caller's and the callee's helpers of late binding.
#include "com/dispatch.h"

#include <iterator>
#include <vector>

#include "com/comdef.h"
#include "win/codepage.h"

namespace wpcom {

// Builds argument values for late-bound calls, makes the calls, and turns reported failures into
// C++ exceptions. The Var functions return plain VARIANTs that own what they hold; Invoke takes
// them over and frees them on both success and failure, so they must not be cleared again by the
// caller. On the called side, RaiseException fills the record that Invoke later reads, frees and
// throws as _com_error.
VARIANT VarI2(SHORT v) {
  VARIANT r;
  VariantInit(&r);
  r.vt = VT_I2;
  r.iVal = v;
  return r;
}

VARIANT VarI4(LONG v) {
  VARIANT r;
  VariantInit(&r);
  r.vt = VT_I4;
  r.lVal = v;
  return r;
}

VARIANT VarBool(bool v) {
  VARIANT r;
  VariantInit(&r);
  r.vt = VT_BOOL;
  r.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return r;
}

VARIANT VarBstr(const char* cp932) {
  VARIANT r;
  VariantInit(&r);
  r.vt = VT_BSTR;
  _bstr_t b(cp932 ? cp932 : "");
  // Detach hands the string to the VARIANT; otherwise b would free it on return.
  r.bstrVal = b.Detach();
  return r;
}

VARIANT VarDispatch(IDispatch* d) {
  VARIANT r;
  VariantInit(&r);
  r.vt = VT_DISPATCH;
  r.pdispVal = d;
  // The VARIANT holds its own reference, which clearing it gives back.
  if (d) d->AddRef();
  return r;
}

void Invoke(IDispatch* obj, DISPID id, WORD flags, VARIANT* result, std::initializer_list<VARIANT> args) {
  // Arguments travel last first: (a, b, c) is sent as c, b, a.
  std::vector<VARIANT> rev(std::make_reverse_iterator(args.end()), std::make_reverse_iterator(args.begin()));
  auto clear = [&] {
    for (auto& v : rev) VariantClear(&v);
  };
  // Frees an earlier value, so result must point to an initialised VARIANT.
  if (result) VariantClear(result);
  if (!obj) {
    clear();
    _com_issue_error(E_POINTER);
  }
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS dp{rev.empty() ? nullptr : rev.data(), nullptr, static_cast<UINT>(rev.size()), 0};
  // A property put names its new value. Named arguments come first in the array, so after the
  // reversal the value has to be the caller's last argument.
  if (flags & DISPATCH_PROPERTYPUT) {
    dp.rgdispidNamedArgs = &put;
    dp.cNamedArgs = 1;
  }
  EXCEPINFO ex{};
  UINT argErr = 0;
  const HRESULT hr = obj->Invoke(id, IID_IUnknown, 0, flags, &dp, result, &ex, &argErr);
  clear();
  std::string desc;
  // Passing false adopts the string without copying it, so the temporary frees it once the text is
  // converted.
  if (ex.bstrDescription) desc = static_cast<const char*>(_bstr_t(ex.bstrDescription, false));
  else SysFreeString(ex.bstrDescription);
  std::string source;
  if (ex.bstrSource) source = static_cast<const char*>(_bstr_t(ex.bstrSource, false));
  SysFreeString(ex.bstrHelpFile);
  if (FAILED(hr)) throw _com_error(hr, desc, source);
}

HRESULT RaiseException(EXCEPINFO* excep, const char* source, const char* description) {
  if (excep) {
    *excep = EXCEPINFO{};
    excep->bstrSource = _bstr_t(source ? source : "").Detach();
    excep->bstrDescription = _bstr_t(description ? description : "").Detach();
    excep->scode = DISP_E_EXCEPTION;
  }
  return DISP_E_EXCEPTION;
}

}  // namespace wpcom
