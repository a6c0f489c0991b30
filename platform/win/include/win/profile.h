// INI files with the Windows profile-string rules, on CP932 text. Sections
// and keys match without regard to ASCII case; values are trimmed and one
// pair of enclosing quotes is stripped. Writes keep every other line as it
// was and replace the file atomically, one writer at a time.
// A file name without a folder lives in "C:\Windows\".
#pragma once

#include "win/types.h"

// lpAppName null: all section names; lpKeyName null: all keys of the
// section; each name NUL-terminated and the list ended by a second NUL.
// Returns the characters copied without the last NUL: nSize - 1 when a
// value was cut, nSize - 2 when a list was cut.
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName);
// The leading decimal (or 0x hexadecimal) number of the value, 0 when it
// has none; nDefault when the key is missing.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
// lpKeyName null deletes the section, lpString null deletes the key. The
// file is made when missing; its folder must exist.
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
// The section's "key=value" lines, each NUL-terminated, ended by a second NUL.
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
// Replaces the section's lines with lpString's "key=value" lines (each
// NUL-terminated, ended by a second NUL) in one write; the section is added
// when missing, deleted when lpString is null.
BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);
namespace wp {
// One file's profile strings read once, for a caller asking many keys of
// it: GetString answers as GetPrivateProfileString does on the file as it
// was read.
class ProfileReader {
 public:
  explicit ProfileReader(LPCSTR lpFileName);
  ~ProfileReader();
  ProfileReader(const ProfileReader&) = delete;
  ProfileReader& operator=(const ProfileReader&) = delete;
  DWORD GetString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize) const;

 private:
  struct Data;
  Data* d_;
};
}  // namespace wp

#define GetPrivateProfileStringA GetPrivateProfileString
#define GetPrivateProfileIntA GetPrivateProfileInt
#define WritePrivateProfileStringA WritePrivateProfileString
#define GetPrivateProfileSectionA GetPrivateProfileSection
#define WritePrivateProfileSectionA WritePrivateProfileSection
