// The resource compiler: .rc text (UTF-8, as our sources are) to the binary
// resources Windows lays out: DIALOG and DIALOGEX templates, string tables,
// MENU and MENUEX menus, accelerator tables, bitmaps and icons. Used by the
// wmrc build tool and by tests that compile resources at run time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "win/wndres.h"

struct WmRcOptions {
  std::vector<std::string> includeDirs;  // searched for #include after the including file's folder
  std::string baseDir;                   // folder of the .rc text (relative includes, bitmap and icon files)
  std::string fileName = "<rc>";         // named in error messages
  std::vector<std::pair<std::string, std::string>> defines;
};

struct WmRcResult {
  std::vector<WmOwnedResource> resources;  // in the order the text defines them
  std::vector<std::string> dependencies;   // files read (includes, bitmaps, icons)
  std::string error;                       // "file:line: message" when compilation failed
};

// Compiles the text; false (with result.error) on a syntax error, a missing
// file or a resource defined twice. Nothing is added to result on failure.
bool WmCompileRc(const std::string& text, const WmRcOptions& options, WmRcResult& result);
// Reads and compiles a file (its folder becomes the base folder).
bool WmCompileRcFile(const std::string& path, WmRcOptions options, WmRcResult& result);
// C++ source that registers the compiled resources as module `moduleName`
// (a C identifier) and defines `extern "C" HINSTANCE WmModule_<moduleName>()`,
// which registers on first use and returns the module. A static initializer
// calls it, so linking the object is enough.
std::string WmEmitRcSource(const WmRcResult& result, const std::string& moduleName, bool executable);
