// One-dimensional automation arrays (SAFEARRAY) as the outside components
// hand them over: records of a fixed size or BSTRs, locked for direct access
// while the caller walks them.
#pragma once

#include "com/com.h"

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
};

#define FADF_RECORD 0x0020
#define FADF_BSTR 0x0100
#define DISP_E_ARRAYISLOCKED WM_HR(0x8002000D)
#define DISP_E_BADINDEX WM_HR(0x8002000B)

// A new array of `count` elements from lower bound `lbound`, all zero.
// VT_BSTR elements are BSTRs that Destroy frees; VT_RECORD elements are
// records of `recordSize` bytes whose members the caller frees first.
// Null when out of memory.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count);
SAFEARRAY* SafeArrayCreateRecordVector(ULONG recordSize, LONG lbound, ULONG count);
UINT SafeArrayGetDim(SAFEARRAY* psa);
UINT SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT dim, LONG* bound);
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
// Frees the array (and its BSTRs); refused while it is locked.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
