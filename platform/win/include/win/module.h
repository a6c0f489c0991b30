// Outside libraries loaded at run time: LoadLibrary, GetProcAddress and
// FreeLibrary over dlopen. A library named in the program folder that is
// not there is looked for beside the running executable, where the build
// puts the stand-ins; a name ending ".dll" is also looked for as ".so".
#pragma once

#include "win/types.h"

using FARPROC = void (*)();

HMODULE LoadLibrary(LPCSTR fileName);
// Null when the library has no entry of that name (or no library).
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
#define LoadLibraryA LoadLibrary
