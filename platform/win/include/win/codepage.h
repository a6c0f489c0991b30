// Text conversion between CP932 (the narrow text of the program), UTF-16 and
// UTF-8: the Windows calls, and C++ helpers for the edges (drawing, file
// names, the SQL engine). CP_ACP is 932 here. Characters CP932 cannot hold
// become '?' (no "best fit" to look-alike ASCII, so no stray '\' or '/').
#pragma once

#include <string>
#include <string_view>

#include "win/types.h"

#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_MACCP 2u
#define CP_THREAD_ACP 3u
#define CP_SJIS 932u
#define CP_UTF8 65001u

#define MB_PRECOMPOSED 0x00000001u
#define MB_COMPOSITE 0x00000002u
#define MB_USEGLYPHCHARS 0x00000004u
#define MB_ERR_INVALID_CHARS 0x00000008u

#define WC_COMPOSITECHECK 0x00000200u
#define WC_DISCARDNS 0x00000010u
#define WC_SEPCHARS 0x00000020u
#define WC_DEFAULTCHAR 0x00000040u
#define WC_ERR_INVALID_CHARS 0x00000080u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

// cbMultiByte / cchWideChar -1: the source runs to its NUL, which is counted
// and written. Output size 0: the needed length is returned. Returns 0 and
// sets the last error on failure (ERROR_INSUFFICIENT_BUFFER,
// ERROR_NO_UNICODE_TRANSLATION, ERROR_INVALID_PARAMETER, ERROR_INVALID_FLAGS).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int cbMultiByte, LPWSTR wideChar,
                        int cchWideChar);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideChar, int cchWideChar, LPSTR multiByte,
                        int cbMultiByte, LPCSTR defaultChar, LPBOOL usedDefaultChar);
UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT codePage);

namespace wp {
// Undecodable CP932 bytes become U+30FB, as Windows decodes them; text that
// CP932 cannot hold becomes '?' and *usedDefault is set.
std::u16string Cp932ToUtf16(std::string_view s);
std::string Utf16ToCp932(std::u16string_view s, bool* usedDefault = nullptr);
std::string Cp932ToUtf8(std::string_view s);
std::string Utf8ToCp932(std::string_view s, bool* usedDefault = nullptr);
// Invalid sequences and lone surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// Code points (what an X input method hands over) to and from UTF-8; code
// points beyond Unicode and surrogates become U+FFFD.
std::u32string Utf8ToUtf32(std::string_view s);
std::string Utf32ToUtf8(std::u32string_view s);
// One character: the UTF-16 unit of a CP932 code (a single byte, or
// lead << 8 | trail), 0xFFFF when undefined; the CP932 code of a unit, -1
// when CP932 lacks it.
char16_t Cp932CodeToUtf16(unsigned int code);
// The tables behind it, for converters that run per character: single[b]
// for a byte that is no lead byte, dbl[lead << 8 | trail] for a pair whose
// bytes are a lead and a trail byte; 0xFFFF where undefined.
struct Cp932Decoding {
  const char16_t* single;
  const char16_t* dbl;
};
Cp932Decoding Cp932DecodingTables();
int Cp932CodeOf(char16_t u);
// Whether every byte of s decodes as CP932 (no stray lead or undefined code).
bool IsValidCp932(std::string_view s);
}  // namespace wp
