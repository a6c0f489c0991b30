// Late binding: IDispatch, its argument block and exception record, and the
// caller's side, wpcom::Invoke, which raises _com_error with the object's
// description the way the compiler's call wrappers do.
#pragma once

#include <initializer_list>
#include <string>

#include "com/com.h"
#include "com/variant.h"

using DISPID = LONG;
using LCID = DWORD;
using SCODE = LONG;

#define DISPID_VALUE 0
#define DISPID_UNKNOWN (-1)
#define DISPID_PROPERTYPUT (-3)
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISP_E_UNKNOWNINTERFACE WM_HR(0x80020001)
#define DISP_E_UNKNOWNNAME WM_HR(0x80020006)
#define DISP_E_EXCEPTION WM_HR(0x80020009)

// Arguments arrive last first, as in COM.
struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

struct ITypeInfo;

inline constexpr IID IID_IDispatch = wpcom::MakeGuid("{00020400-0000-0000-C000-000000000046}");

struct IDispatch : IUnknown {
  static constexpr IID iid = IID_IDispatch;
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excep, UINT* argErr) = 0;

 protected:
  ~IDispatch() = default;
};

namespace wpcom {

// VARIANT makers; the BSTR one converts CP932 and owns the new string.
VARIANT VarI2(SHORT v);
VARIANT VarI4(LONG v);
VARIANT VarBool(bool v);
VARIANT VarBstr(const char* cp932);
// Takes a new reference.
VARIANT VarDispatch(IDispatch* d);

// Calls member `id` with the arguments in their natural order (first
// first); they are cleared afterwards. A property put passes its value as
// the last argument. Failure raises _com_error carrying the exception's
// description (CP932); the result is cleared before the call.
void Invoke(IDispatch* obj, DISPID id, WORD flags, VARIANT* result, std::initializer_list<VARIANT> args);

// The callee's side: fills the exception record (when given) with a CP932
// description and answers DISP_E_EXCEPTION.
HRESULT RaiseException(EXCEPINFO* excep, const char* source, const char* description);

}  // namespace wpcom
