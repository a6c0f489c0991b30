// Modules and their resources: FindResource and friends over the tables the
// resource compiler generates, and LoadString for CString.
#include <cstring>
#include <deque>
#include <memory>

#include "win/codepage.h"
#include "win/cstring.h"
#include "win/wndres.h"
#include "wndint.h"

namespace wm {
namespace {
// Resources are kept in memory as one record each, grouped by module, and the handles given to
// callers are simply addresses of these records: an HINSTANCE points at a Module, an HRSRC at a
// Res. Registration fills the lists, FindResource searches them, and LoadResource and LockResource
// then hand out the data pointer itself. A nonzero ordinal identifies a type or name; with ordinal
// 0 the string does.
struct Res {
  WORD typeOrd;
  std::string typeName;
  WORD nameOrd;
  std::string nameStr;
  const unsigned char* data;
  DWORD size;
};
struct Module {
  std::string name;
  bool exe = false;
  std::deque<Res> res;
  // Backing bytes for copied resources. A buffer stays here even after its Res is replaced, so
  // data pointers already handed out remain valid.
  std::deque<std::vector<unsigned char>> owned;
};
// Modules are only ever appended, and a deque does not move its elements on push_back, so a module
// handle stays good. A vector would break that.
std::deque<Module>& Modules() {
  static std::deque<Module> m;
  return m;
}
// Compares addresses without dereferencing the handle, so an unknown or null one yields null.
Module* ModOf(HINSTANCE h) {
  for (auto& m : Modules())
    if (reinterpret_cast<HINSTANCE>(&m) == h) return &m;
  return nullptr;
}
Module& ModNamed(const char* name) {
  for (auto& m : Modules())
    if (EqualNoCase(m.name, name)) return m;
  Modules().emplace_back();
  Modules().back().name = name;
  return Modules().back();
}
bool Match(WORD ord, const std::string& str, LPCSTR key) {
  // This test must come first: an integer key is not a readable pointer, so key[0] would fault.
  if (IS_INTRESOURCE(key)) return ord && ord == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(key));
  // "#12" selects ordinal 12, just as MAKEINTRESOURCE(12) does.
  if (key[0] == '#') return ord && ord == static_cast<WORD>(atoi(key + 1));
  return !ord && EqualNoCase(str, key);
}
bool LoadStringEntry(UINT id, std::string& out) {
  std::vector<HINSTANCE> order;
  // The main module gets first say, then the rest in registration order. It turns up again in the
  // second list, which only repeats a failed lookup.
  order.push_back(WmMainModule());
  for (HINSTANCE m : WmModules()) order.push_back(m);
  for (HINSTANCE m : order) {
    char buf[4096];
    HRSRC r = FindResource(m, MAKEINTRESOURCE((id >> 4) + 1), RT_STRING);
    if (!r) continue;
    int n = LoadString(m, id, buf, sizeof buf);
    if (n > 0) {
      out.assign(buf, static_cast<size_t>(n));
      return true;
    }
  }
  return false;
}
}  // namespace
}  // namespace wm

using namespace wm;

HINSTANCE WmRegisterModule(const char* name, const WmResourceEntry* entries, int count, bool executable) {
  // The mutex has to be recursive, since WmMainModule and WmRegisterModuleCopy call in here while
  // holding it.
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  Module& m = ModNamed(name ? name : "");
  m.exe = m.exe || executable;
  for (int i = 0; i < count; ++i) {
    const auto& e = entries[i];
    // Names are copied but e.data is kept as a bare pointer, so the table's bytes must outlive the
    // module. Repeated registrations under one name append to the same module, and the earliest
    // duplicate wins in FindResource.
    m.res.push_back(Res{e.typeOrd, e.typeName ? e.typeName : "", e.nameOrd, e.nameStr ? e.nameStr : "", e.data, e.size});
  }
  // Each registration (re)installs CString's loader, so a module registered
  // after someone swapped it out still loads its strings.
  CString::SetStringLoader(LoadStringEntry);
  return reinterpret_cast<HINSTANCE>(&m);
}

HINSTANCE WmRegisterModuleCopy(const char* name, const std::vector<WmOwnedResource>& resources) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  HINSTANCE h = WmRegisterModule(name, nullptr, 0, false);
  Module& m = *ModOf(h);
  for (auto& r : resources) {
    m.owned.push_back(r.data);
    auto& d = m.owned.back();
    // Replaces an entry of the same type and name.
    for (auto it = m.res.begin(); it != m.res.end(); ++it)
      if (it->typeOrd == r.typeOrd && EqualNoCase(it->typeName, r.typeName) && it->nameOrd == r.nameOrd &&
          EqualNoCase(it->nameStr, r.nameStr)) {
        m.res.erase(it);
        break;
      }
    m.res.push_back(Res{r.typeOrd, r.typeName, r.nameOrd, r.nameStr, d.data(), static_cast<DWORD>(d.size())});
  }
  return h;
}

HINSTANCE WmFindModule(const char* name) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  for (auto& m : Modules())
    if (EqualNoCase(m.name, name ? name : "")) return reinterpret_cast<HINSTANCE>(&m);
  return nullptr;
}

HINSTANCE WmMainModule() {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  for (auto& m : Modules())
    if (m.exe) return reinterpret_cast<HINSTANCE>(&m);
  // With no executable registered yet, the unnamed module is created, or marked if it exists, so
  // callers always get a handle.
  return WmRegisterModule("", nullptr, 0, true);
}

std::vector<HINSTANCE> WmModules() {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  std::vector<HINSTANCE> v;
  for (auto& m : Modules()) v.push_back(reinterpret_cast<HINSTANCE>(&m));
  return v;
}

const char* WmModuleName(HINSTANCE module) {
  Module* m = ModOf(module);
  return m ? m->name.c_str() : nullptr;
}

std::vector<WORD> WmResourceIds(HINSTANCE module, WORD typeOrd) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  std::vector<WORD> ids;
  if (Module* m = ModOf(module))
    for (auto& r : m->res)
      if (r.typeOrd == typeOrd && r.nameOrd) ids.push_back(r.nameOrd);
  return ids;
}

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  Module* m = ModOf(module ? module : WmMainModule());
  // A null module has already been replaced by the main one; a null name or type, which includes
  // ordinal 0, finds nothing.
  if (!m || !name || !type) return nullptr;
  for (auto& r : m->res)
    if (Match(r.typeOrd, r.typeName, type) && Match(r.nameOrd, r.nameStr, name)) return reinterpret_cast<HRSRC>(&r);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC res) {
  if (!res) return nullptr;
  return const_cast<unsigned char*>(reinterpret_cast<Res*>(res)->data);
}
LPVOID LockResource(HGLOBAL data) { return data; }
DWORD SizeofResource(HMODULE, HRSRC res) { return res ? reinterpret_cast<Res*>(res)->size : 0; }
BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadString(HINSTANCE inst, UINT id, LPSTR buf, int max) {
  if (!buf || max <= 0) return 0;
  buf[0] = 0;
  // Strings are stored in blocks of 16, with block ordinals starting at 1: id 100 is in block 7,
  // at index 4.
  HRSRC r = FindResource(inst, MAKEINTRESOURCE((id >> 4) + 1), RT_STRING);
  if (!r) return 0;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(inst, r)));
  DWORD size = SizeofResource(inst, r);
  const BYTE* end = p + size;
  // Entries have no index, so earlier ones are stepped over by their length prefix, which counts
  // UTF-16 units rather than bytes.
  for (UINT i = 0; i < (id & 15); ++i) {
    if (p + 2 > end) return 0;
    WORD len;
    memcpy(&len, p, 2);
    p += 2 + 2 * static_cast<size_t>(len);
  }
  if (p + 2 > end) return 0;
  WORD len;
  memcpy(&len, p, 2);
  // A zero length marks an empty slot and is reported like a missing string.
  if (!len || p + 2 + 2 * static_cast<size_t>(len) > end) return 0;
  std::u16string w(len, u'\0');
  memcpy(w.data(), p + 2, 2 * static_cast<size_t>(len));
  std::string s = wp::Utf16ToCp932(w);
  size_t n = std::min(s.size(), static_cast<size_t>(max - 1));
  // Never cut a double-byte character in half.
  size_t i = 0;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t step = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    // With max 4 and two double-byte characters, n is 3: the first fits, the second would end at
    // 4, so 2 bytes are copied and 2 is returned.
    if (i + step > n) break;
    i += step;
  }
  memcpy(buf, s.data(), i);
  buf[i] = 0;
  return static_cast<int>(i);
}
