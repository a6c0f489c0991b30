// Helpers shared by the file, profile and registry sources; private to wpwin.
#pragma once

#include <string>
#include <vector>

#include "win/privatefile.h"
#include "win/types.h"

namespace wp::detail {

// Names of a Windows path split at '\' and '/', CP932 trail bytes kept whole.
std::vector<std::string> SplitWin(const char* p);
// The part after the last separator or drive colon.
std::string LastWinName(const std::string& path);
// Copies s with its NUL when it fits: returns its length; else the size
// needed, NUL included (the rule of the Windows text getters).
DWORD CopyOut(const std::string& s, LPSTR buf, DWORD size);
// Writes data to path through the platform's private writer, keeping an
// existing file's mode (settings and registry files): a crash leaves the
// old file or the new one.
bool WriteFileAtomic(const std::string& hostPath, const std::string& data, int* err);

}  // namespace wp::detail
