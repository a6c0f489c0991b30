// Resources of the window system: each library is a module with its own
// compiled resources (our resource compiler turns its .rc text into data that
// registers itself), found through FindResource/LoadResource and the MFC
// resource handle chain.
#pragma once

#include <string>
#include <vector>

#include "win/wnd.h"

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

// One resource as the generated data holds it: type and name are an ordinal
// (nonzero) or an upper-case name.
struct WmResourceEntry {
  WORD typeOrd;
  const char* typeName;
  WORD nameOrd;
  const char* nameStr;
  const unsigned char* data;
  DWORD size;
};

// Registers a module's resources (the data must outlive the process, as the
// generated tables do). A module named again gets the entries added. The
// executable's module becomes the instance handle of the application.
HINSTANCE WmRegisterModule(const char* name, const WmResourceEntry* entries, int count, bool executable);
// A module whose resources are copied in (tests, resources built at run time).
struct WmOwnedResource {
  WORD typeOrd = 0;
  std::string typeName;
  WORD nameOrd = 0;
  std::string nameStr;
  std::vector<unsigned char> data;
};
HINSTANCE WmRegisterModuleCopy(const char* name, const std::vector<WmOwnedResource>& resources);
// The module of that name, or null.
HINSTANCE WmFindModule(const char* name);
// The module of the program (the executable's, or an empty one).
HINSTANCE WmMainModule();
// All modules, in registration order (the search order of AfxFindResourceHandle).
std::vector<HINSTANCE> WmModules();
const char* WmModuleName(HINSTANCE module);
// The ordinal names of a module's resources of one ordinal type, in order.
std::vector<WORD> WmResourceIds(HINSTANCE module, WORD typeOrd);

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC res);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC res);
BOOL FreeResource(HGLOBAL data);
// Loads a string-table entry as CP932 text; returns its length in bytes.
int LoadString(HINSTANCE inst, UINT id, LPSTR buf, int max);
#define LoadStringA LoadString
