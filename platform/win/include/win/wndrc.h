// The resource compiler: .rc text (UTF-8, as our sources are) to the binary
// resources Windows lays out: DIALOG and DIALOGEX templates, string tables,
// menus, accelerator tables, bitmaps and icons. Used by the wmrc build tool
// and by tests that compile resources at run time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/wndres.h"

struct WmRcOptions {
  std::vector<std::string> includeDirs;  // searched for #include after the .rc's own folder
  std::string baseDir;                   // folder of the .rc (relative includes, bitmap and icon files)
  std::vector<std::pair<std::string, std::string>> defines;
};

struct WmRcResult {
  std::vector<WmOwnedResource> resources;
  std::vector<std::string> dependencies;  // files read (includes, bitmaps, icons)
  std::string error;                      // "file:line: message" when compilation failed
};

// Compiles the text; false (with result.error) on a syntax error or a missing file.
bool WmCompileRc(const std::string& text, const WmRcOptions& options, WmRcResult& result);
// C++ source that registers the compiled resources as module `moduleName`
// and defines `extern "C" HINSTANCE WmModule_<moduleName>()`.
std::string WmEmitRcSource(const WmRcResult& result, const std::string& moduleName, bool executable);
