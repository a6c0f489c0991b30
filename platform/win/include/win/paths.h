// Windows paths over the host file system. The program keeps Windows paths
// (CP932, "X:\dir\file"); a drive map under the data root turns them into
// host paths (UTF-8). Drive X is the folder <data root>/drives/x (a folder or
// a symbolic link, as in a dosdevices folder); C: defaults to drives/c and
// Z: to "/". Each name is matched case-insensitively against what exists.
#pragma once

#include <string>

#include "win/types.h"

namespace wp {

// Absolute, normalised Windows form of a path ("C:\a\b"), resolved against
// the current directory. ".." stops at the drive's root. Returns false with
// a Windows error code for a path it cannot take (empty, UNC, bad drive).
bool FullWinPath(const char* winPath, std::string* full, DWORD* error = nullptr);

// Host path of a Windows path, or empty (with the last error set) when it
// cannot be mapped. Existing names are matched regardless of case; names
// that do not exist yet keep the case given. With allowWildcards, '*' and
// '?' are accepted in the last name (for find patterns).
std::string ToHostPath(const char* winPath, bool allowWildcards = false);
inline std::string ToHostPath(const std::string& winPath) { return ToHostPath(winPath.c_str()); }

// Windows form of a host path ("" when no drive holds it).
std::string ToWinPath(const std::string& hostPath);

// Host folder that drive letter `drive` maps to, empty when unmapped.
std::string DriveFolder(char drive);

// Windows folders of the installation, each ending with a backslash.
std::string ProgramFolderWin();    // "C:\Program Files\Wagemont\"
std::string DocumentsFolderWin();  // "C:\Users\Documents\"

// File-name text between the program (CP932) and the disk (UTF-8). A name
// that does not convert yields false.
bool Cp932NameToUtf8(const std::string& cp932, std::string* utf8);
// Characters without a CP932 form become '?', as the ANSI calls show them.
std::string Utf8NameToCp932(const std::string& utf8);

}  // namespace wp

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectory(LPCSTR lpPathName);
DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);
DWORD GetLongPathName(LPCSTR lpszShortPath, LPSTR lpszLongPath, DWORD cchBuffer);
// The program's own path: the program folder and "ZAM2500.exe".
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
// "C:\Temp\" under the data root, created when missing.
DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
#define GetCurrentDirectoryA GetCurrentDirectory
#define SetCurrentDirectoryA SetCurrentDirectory
#define GetFullPathNameA GetFullPathName
#define GetLongPathNameA GetLongPathName
#define GetModuleFileNameA GetModuleFileName
#define GetTempPathA GetTempPath
