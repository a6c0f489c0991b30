// Shared modules loaded at run time (a component installed beside the
// program) over dlopen. Only absolute Windows paths are taken: a bare name
// would search folders another user could write to.
#pragma once

#include "win/types.h"

using FARPROC = void (*)();

// The module at `winPath` ("C:\dir\name.dll"), loaded with its symbols
// resolved now; null with the last error set when the path is not absolute
// or the module cannot be loaded. Each call counts a reference. A ".dll"
// is also taken as ".so", and a module of the program folder that is not
// there is taken from beside the running executable (the build's stand-ins).
HMODULE LoadLibraryA(LPCSTR winPath);
#define LoadLibrary LoadLibraryA
// The entry `name` of a loaded module, null when it has none.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
