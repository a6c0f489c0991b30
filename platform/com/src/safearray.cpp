// One-dimensional SAFEARRAYs: one block holds the descriptor, the data
// follows it; the element kind decides what Destroy frees.
#include <cstdlib>
#include <cstring>
#include <new>

#include "com/safearray.h"

namespace {
// Creates, inspects, locks and destroys one-dimensional arrays that live in a single heap block.
// Both creating functions end here, with an element size and a feature flag that tells
// SafeArrayDestroy whether the elements are strings to free. Access calls raise a lock count that
// must be back at zero before the array can be destroyed.
SAFEARRAY* NewVector(ULONG elemSize, USHORT features, LONG lbound, ULONG count) {
  if (elemSize == 0) return nullptr;
  const size_t data = size_t(elemSize) * count;
  // Dividing back detects a wrapped product: with a 32-bit size_t, 8 * 0x20000000 gives 0, and 0 /
  // count is not 8. A count of 0 skips the division.
  if (count != 0 && data / count != elemSize) return nullptr;
  // Zeroed memory makes unfilled string elements null, so a partly filled array can be destroyed.
  auto* block = static_cast<uint8_t*>(std::calloc(1, sizeof(SAFEARRAY) + data));
  if (!block) return nullptr;
  auto* psa = reinterpret_cast<SAFEARRAY*>(block);
  psa->cDims = 1;
  psa->fFeatures = features;
  psa->cbElements = elemSize;
  psa->pvData = block + sizeof(SAFEARRAY);
  psa->rgsabound[0] = {count, lbound};
  return psa;
}
}  // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count) {
  switch (vt) {
    case VT_BSTR: return NewVector(sizeof(BSTR), FADF_BSTR, lbound, count);
    case VT_I4: return NewVector(sizeof(LONG), 0, lbound, count);
    case VT_I2:
    case VT_BOOL: return NewVector(sizeof(SHORT), 0, lbound, count);
    default: return nullptr;
  }
}

// Records are plain bytes to this code: anything their fields own must be released before the
// array is destroyed.
SAFEARRAY* SafeArrayCreateRecordVector(ULONG recordSize, LONG lbound, ULONG count) {
  return NewVector(recordSize, FADF_RECORD, lbound, count);
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT dim, LONG* bound) {
  if (!psa || !bound) return E_INVALIDARG;
  // Dimensions are numbered from 1.
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = psa->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT dim, LONG* bound) {
  if (!psa || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = static_cast<LONG>(int64_t(psa->rgsabound[0].lLbound) + psa->rgsabound[0].cElements - 1);
  // The last valid index: lower bound 1 with 5 elements gives 5, and an empty array from 0 gives
  // -1.
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** data) {
  if (!psa || !data) return E_INVALIDARG;
  ++psa->cLocks;
  *data = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  // Refuses an unmatched release, which would wrap the count and leave the array locked.
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  // A locked array is left whole, since someone still holds its data pointer.
  if (psa->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  if (psa->fFeatures & FADF_BSTR) {
    auto* b = static_cast<BSTR*>(psa->pvData);
    for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i) SysFreeString(b[i]);
  }
  // Descriptor and data are one block, so pvData must not be freed separately.
  std::free(psa);
  return S_OK;
}
