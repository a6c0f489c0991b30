// Helpers shared by the file, profile and registry sources; private to wpwin.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace wp::detail {

// Names of a Windows path split at '\' and '/', CP932 trail bytes kept whole.
std::vector<std::string> SplitWin(const char* p);
// The part after the last separator or drive colon.
std::string LastWinName(const std::string& path);
// Copies s with its NUL when it fits: returns its length; else the size
// needed, NUL included (the rule of the Windows text getters).
DWORD CopyOut(const std::string& s, LPSTR buf, DWORD size);
// Writes data to path through a temporary file in the same folder, flushed
// and renamed over it: a crash leaves the old file or the new one.
bool WriteFileAtomic(const std::string& hostPath, const std::string& data, int* err);
// Tests set this to stand for a crash after the temporary is written and
// before it is renamed.
extern void (*g_beforeRename)(const std::string& tempPath);

}  // namespace wp::detail
