// BSTR, task allocator, VARIANT and the factory table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "com/com.h"
#include "com/comdef.h"
#include "win/codepage.h"

// A BSTR points just past a 4-byte byte count; the text ends in a 0 unit.
BSTR SysAllocStringLen(const OLECHAR* s, UINT len) {
  auto* block = static_cast<uint8_t*>(std::malloc(sizeof(uint32_t) + (size_t(len) + 1) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  uint32_t bytes = len * sizeof(OLECHAR);
  std::memcpy(block, &bytes, sizeof bytes);
  auto* text = reinterpret_cast<OLECHAR*>(block + sizeof(uint32_t));
  if (s) std::memcpy(text, s, bytes);
  else std::memset(text, 0, bytes);
  text[len] = 0;
  return text;
}

BSTR SysAllocString(const OLECHAR* s) {
  if (!s) return nullptr;
  UINT n = 0;
  while (s[n]) ++n;
  return SysAllocStringLen(s, n);
}

void SysFreeString(BSTR s) {
  if (s) std::free(reinterpret_cast<uint8_t*>(s) - sizeof(uint32_t));
}

UINT SysStringLen(BSTR s) {
  if (!s) return 0;
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<uint8_t*>(s) - sizeof(uint32_t), sizeof bytes);
  return bytes / sizeof(OLECHAR);
}

void* CoTaskMemAlloc(SIZE_T size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(void* p) { std::free(p); }

HRESULT CoInitialize(void*) { return S_OK; }
void CoUninitialize() {}

namespace {
struct Entry {
  CLSID clsid;
  wpcom::Factory factory;
};
std::mutex& TableLock() {
  static std::mutex m;
  return m;
}
std::vector<Entry>& Table() {
  static std::vector<Entry> t;
  return t;
}
}  // namespace

bool wpcom::RegisterFactory(REFCLSID clsid, Factory factory) {
  std::lock_guard lock(TableLock());
  for (auto& e : Table())
    if (e.clsid == clsid) {
      e.factory = factory;
      return true;
    }
  Table().push_back({clsid, factory});
  return true;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  wpcom::Factory f = nullptr;
  {
    std::lock_guard lock(TableLock());
    for (auto& e : Table())
      if (e.clsid == clsid) f = e.factory;
  }
  if (!f) return REGDB_E_CLASSNOTREG;
  return f(riid, ppv);
}

void VariantInit(VARIANT* v) {
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // A by-reference value belongs to its caller: nothing to free.
  if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
  if ((v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) && v->punkVal) v->punkVal->Release();
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (!dst || !src) return E_INVALIDARG;
  if (dst == src) return S_OK;
  VariantClear(dst);
  *dst = *src;
  if (src->vt == VT_BSTR && src->bstrVal) {
    dst->bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
    if (!dst->bstrVal) {
      VariantInit(dst);
      return E_OUTOFMEMORY;
    }
  }
  if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal) src->punkVal->AddRef();
  return S_OK;
}

// ---- compiler-support classes

namespace {
thread_local std::string t_error_text;
}

void wpcom::SetErrorText(std::string text) { t_error_text = std::move(text); }
std::string wpcom::TakeErrorText() { return std::exchange(t_error_text, {}); }

void _com_issue_error(HRESULT hr) { throw _com_error(hr, wpcom::TakeErrorText()); }

const char* _com_error::ErrorMessage() const {
  if (msg_.empty()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "HRESULT 0x%08X", static_cast<uint32_t>(hr_));
    msg_ = buf;
  }
  return msg_.c_str();
}

_bstr_t::_bstr_t(const char* cp932) {
  if (!cp932) return;
  std::u16string w = wp::Cp932ToUtf16(cp932);
  b_ = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  if (!b_) _com_issue_error(E_OUTOFMEMORY);
}

_bstr_t::operator const char*() const {
  if (!b_) return nullptr;
  narrow_ = wp::Utf16ToCp932(std::u16string_view(b_, SysStringLen(b_)));
  return narrow_.c_str();
}
