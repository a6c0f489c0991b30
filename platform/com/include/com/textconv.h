// CP932 <-> UTF-8 / UTF-16 for the COM and database stand-ins. Kept here
// until the shared code-page helpers take over; invalid input is replaced,
// never dropped silently into a shorter text.
#pragma once

#include <string>
#include <string_view>

namespace wpcom {
std::string Cp932ToUtf8(std::string_view s);
std::string Utf8ToCp932(std::string_view s);
std::u16string Cp932ToUtf16(std::string_view s);
std::string Utf16ToCp932(std::u16string_view s);
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// Length of the CP932 character that starts with byte `b` (1 or 2).
inline int Cp932CharLen(unsigned char b) { return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1; }
}  // namespace wpcom
