// BSTR, task allocator, VARIANT and the factory table.
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "com/com.h"
#include "com/comdef.h"
#include "win/codepage.h"
#include "win/errors.h"
#include "win/library.h"
#include "win/registry.h"

namespace {
// Implements counted strings, VARIANT ownership, object creation and error reporting for the COM
// layer. A string carries its byte count in front of its text, so allocating, measuring and
// freeing must all go through the functions here, and the VARIANT functions build on them.
// CoCreateInstance looks for a registered library first and falls back to the process's own
// factory table; each list has its own lock. Failure texts wait in per-thread slots until
// _com_issue_error moves them into the exception it throws.
std::atomic<long> g_live_bstrs{0};
}

long wpcom::LiveBstrCount() { return g_live_bstrs.load(); }

// A BSTR points just past a 4-byte byte count; the text ends in a 0 unit.
BSTR SysAllocStringLen(const OLECHAR* s, UINT len) {
  // Room for the count, the text and one closing unit: a length of 3 takes 4 + 4 * 2 = 12 bytes,
  // while the stored count is 6.
  auto* block = static_cast<uint8_t*>(std::malloc(sizeof(uint32_t) + (size_t(len) + 1) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  ++g_live_bstrs;
  uint32_t bytes = len * sizeof(OLECHAR);
  std::memcpy(block, &bytes, sizeof bytes);
  auto* text = reinterpret_cast<OLECHAR*>(block + sizeof(uint32_t));
  // A null source is allowed and gives a zeroed buffer of the asked length for the caller to fill.
  if (s) std::memcpy(text, s, bytes);
  else std::memset(text, 0, bytes);
  text[len] = 0;
  return text;
}

// Measures up to the first 0 unit, so text with embedded zeros has to use SysAllocStringLen. Null
// stays null and is not counted as live.
BSTR SysAllocString(const OLECHAR* s) {
  if (!s) return nullptr;
  UINT n = 0;
  while (s[n]) ++n;
  return SysAllocStringLen(s, n);
}

void SysFreeString(BSTR s) {
  if (s) --g_live_bstrs;
  // The pointer malloc returned lies 4 bytes before the text; freeing the text pointer itself
  // would corrupt the heap.
  if (s) std::free(reinterpret_cast<uint8_t*>(s) - sizeof(uint32_t));
}

UINT SysStringLen(BSTR s) {
  if (!s) return 0;
  uint32_t bytes;
  // Reads the stored count instead of scanning, so embedded zeros are included and the closing
  // unit is not: 6 bytes give 3.
  std::memcpy(&bytes, reinterpret_cast<uint8_t*>(s) - sizeof(uint32_t), sizeof bytes);
  return bytes / sizeof(OLECHAR);
}

// A request for 0 bytes still gets a block, so null means only that memory ran out.
void* CoTaskMemAlloc(SIZE_T size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(void* p) { std::free(p); }

HRESULT CoInitialize(void*) { return S_OK; }
void CoUninitialize() {}

namespace {
struct Entry {
  CLSID clsid;
  wpcom::Factory factory;
};
// Built on first call, so code that registers factories during static initialisation finds the
// lock and the table ready.
std::mutex& TableLock() {
  static std::mutex m;
  return m;
}
std::vector<Entry>& Table() {
  static std::vector<Entry> t;
  return t;
}
}  // namespace

// Keeps one entry per class: registering the same class again replaces its factory.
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

// The 39 bytes are 32 hex digits, 4 hyphens, 2 braces and the closing 0.
void wpcom::GuidText(REFGUID g, char (&out)[39]) {
  std::snprintf(out, sizeof out, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1),
                unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
}

namespace {
// The library a class is registered in, empty when it is not registered.
std::string ComRegisteredServer(REFCLSID clsid) {
  char id[39];
  wpcom::GuidText(clsid, id);
  const std::string key = std::string("CLSID\\") + id + "\\InprocServer32";
  HKEY k = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return {};
  char path[1024] = {};
  // Offering one byte less than the zeroed buffer keeps the path terminated even when the stored
  // value has no closing 0.
  DWORD size = sizeof path - 1, type = 0;
  const LONG r = RegQueryValueEx(k, "", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
  // Closed before the result is looked at, so the failing paths release the key too.
  RegCloseKey(k);
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return path;
}

// Libraries stay loaded for the process: their objects may outlive any
// caller's reference to the class object.
std::mutex& ComServerLock() {
  static std::mutex m;
  return m;
}
// Never destroyed: the modules are the process's until it ends.
std::vector<std::pair<std::string, HMODULE>>& ComServers() {
  static auto* v = new std::vector<std::pair<std::string, HMODULE>>;
  return *v;
}

HRESULT ComCreateFromServer(const std::string& path, REFCLSID clsid, REFIID riid, void** ppv) {
  HMODULE m = nullptr;
  {
    // Held across lookup and load, so two threads cannot both add the same library. It ends before
    // the library's factory runs, which may itself call CoCreateInstance and would otherwise block
    // on this lock.
    std::lock_guard lock(ComServerLock());
    for (auto& [p, h] : ComServers())
      if (p == path) m = h;
    if (!m) {
      m = LoadLibraryA(path.c_str());
      if (!m) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
      ComServers().emplace_back(path, m);
    }
  }
  auto get = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(m, "DllGetClassObject"));
  if (!get) return CO_E_ERRORINDLL;
  IClassFactory* factory = nullptr;
  HRESULT hr = get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  // A server that reports success without a factory is treated as a broken library, which avoids a
  // call through null.
  if (!factory) return CO_E_ERRORINDLL;
  hr = factory->CreateInstance(nullptr, riid, ppv);
  // The class object is needed only for this one creation; the new object lives on its own
  // reference.
  factory->Release();
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}
}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  const std::string server = ComRegisteredServer(clsid);
  // A registered library takes precedence over a built-in factory, and its failure is final: the
  // table is not tried afterwards.
  if (!server.empty()) return ComCreateFromServer(server, clsid, riid, ppv);
  wpcom::Factory f = nullptr;
  {
    // Only the pointer is fetched under the lock. The factory runs after it is released, so it may
    // create or register other classes.
    std::lock_guard lock(TableLock());
    for (auto& e : Table())
      if (e.clsid == clsid) f = e.factory;
  }
  if (!f) return REGDB_E_CLASSNOTREG;
  return f(riid, ppv);
}

// Overwrites without freeing. Use it on raw storage or after the value has moved elsewhere;
// VariantClear is for a VARIANT that still owns something.
void VariantInit(VARIANT* v) {
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // A by-reference value belongs to its caller: nothing to free.
  if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
  // The exact type comparison leaves out by-reference values, whose type also carries the VT_BYREF
  // bit.
  if ((v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) && v->punkVal) v->punkVal->Release();
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (!dst || !src) return E_INVALIDARG;
  // Without this test, clearing the target would free the source as well.
  if (dst == src) return S_OK;
  VariantClear(dst);
  *dst = *src;
  // The plain copy above shares the source's string pointer, so it is replaced by a duplicate
  // before both sides could free it. A null string stays null.
  if (src->vt == VT_BSTR && src->bstrVal) {
    dst->bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
    if (!dst->bstrVal) {
      // Drops the failed copy, leaving an empty target; its earlier value is already gone.
      VariantInit(dst);
      return E_OUTOFMEMORY;
    }
  }
  if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal) src->punkVal->AddRef();
  return S_OK;
}

// ---- compiler-support classes

namespace {
// Per thread, so a text set before a failure cannot end up in another thread's exception.
thread_local std::string t_error_text;
thread_local std::string t_error_source;

// The system's texts of the HRESULTs our layers raise.
struct HrText {
  uint32_t hr;
  const char* text;
};
constexpr HrText kHrTexts[] = {
    {0x80004001, "Not implemented"},
    {0x80004002, "No such interface supported"},
    {0x80004003, "Invalid pointer"},
    {0x80004004, "Operation aborted"},
    {0x80004005, "Unspecified error"},
    {0x8000FFFF, "Catastrophic failure"},
    {0x80070005, "Access is denied."},
    {0x80070006, "The handle is invalid."},
    {0x8007000E, "Not enough memory resources are available to complete this operation."},
    {0x80070057, "The parameter is incorrect."},
    {0x80040154, "Class not registered"},
    {0x80040110, "Class does not support aggregation (or class object is remote)"},
    {0x80040111, "ClassFactory cannot supply requested class"},
    {0x800401F9, "Error in the DLL"},
    {0x8007007E, "The specified module could not be found."},
    {0x80020005, "Type mismatch."},
    {0x80020009, "Exception occurred."},
};
}  // namespace

void wpcom::SetErrorText(std::string text) { t_error_text = std::move(text); }
// Reading also empties the slot, so a text is reported once and does not stick to a later error.
std::string wpcom::TakeErrorText() { return std::exchange(t_error_text, {}); }
void wpcom::SetErrorSource(std::string source) { t_error_source = std::move(source); }
std::string wpcom::TakeErrorSource() { return std::exchange(t_error_source, {}); }

void _com_issue_error(HRESULT hr) {
  // Both slots are emptied on each raise, even if the catcher ignores the texts.
  std::string desc = wpcom::TakeErrorText();
  throw _com_error(hr, std::move(desc), wpcom::TakeErrorSource());
}

const char* _com_error::ErrorMessage() const {
  // The text is built on first use and kept in msg_, which also keeps the returned pointer valid
  // while the error object lives unchanged.
  if (msg_.empty()) {
    const auto code = static_cast<uint32_t>(hr_);
    for (const HrText& t : kHrTexts)
      if (t.hr == code) return (msg_ = t.text).c_str();
    char buf[64];
    // Codes in this range are shown by their offset: 0x80040205 becomes "IDispatch error #5".
    if (code >= 0x80040200u && code <= 0x8004FFFFu)
      std::snprintf(buf, sizeof buf, "IDispatch error #%d", static_cast<int>(code - 0x80040200u));
    else
      std::snprintf(buf, sizeof buf, "Unknown error 0x%0lX", static_cast<unsigned long>(code));
    msg_ = buf;
  }
  return msg_.c_str();
}

_bstr_t::_bstr_t(const char* cp932) {
  // Null leaves the wrapper without a string, whereas "" allocates one of length 0.
  if (!cp932) return;
  std::u16string w = wp::Cp932ToUtf16(cp932);
  b_ = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  if (!b_) _com_issue_error(E_OUTOFMEMORY);
}

_bstr_t::operator const char*() const {
  if (!b_) return nullptr;
  // Each call rewrites narrow_, so a pointer from an earlier call must not be kept across another
  // conversion or past the object's life.
  narrow_ = wp::Utf16ToCp932(std::u16string_view(b_, SysStringLen(b_)));
  return narrow_.c_str();
}
