// CP932 conversions through iconv. Private to the COM and database layers
// until the shared code-page helpers exist; one iconv handle per direction
// and thread, since a handle carries state.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "com/textconv.h"

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  // Converts; an unconvertible unit becomes `repl` (in the target encoding).
  std::string Run(const char* in, size_t n, size_t unit, std::string_view repl) {
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.resize(n * 2 + 16);
    char* src = const_cast<char*>(in);
    size_t left = n;
    size_t used = 0;
    while (left > 0) {
      char* dst = out.data() + used;
      size_t room = out.size() - used;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
      used = out.size() - room;
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
      } else {  // EILSEQ or EINVAL: skip one unit, write the replacement
        size_t skip = left < unit ? left : unit;
        src += skip;
        left -= skip;
        out.resize(std::max(out.size(), used + repl.size() + 16));
        out.replace(used, repl.size(), repl);
        used += repl.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t cd_;
};

bool Ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

namespace wpcom {

std::string Cp932ToUtf8(std::string_view s) {
  if (Ascii(s)) return std::string(s);
  thread_local Converter c("UTF-8", "CP932");
  return c.Run(s.data(), s.size(), 1, "\xEF\xBF\xBD");
}

std::string Utf8ToCp932(std::string_view s) {
  if (Ascii(s)) return std::string(s);
  thread_local Converter c("CP932", "UTF-8");
  return c.Run(s.data(), s.size(), 1, "?");
}

std::u16string Cp932ToUtf16(std::string_view s) { return Utf8ToUtf16(Cp932ToUtf8(s)); }
std::string Utf16ToCp932(std::u16string_view s) { return Utf8ToCp932(Utf16ToUtf8(s)); }

std::u16string Utf8ToUtf16(std::string_view s) {
  thread_local Converter c("UTF-16LE", "UTF-8");
  std::string b = c.Run(s.data(), s.size(), 1, std::string("\xFD\xFF", 2));
  std::u16string w(b.size() / 2, u'\0');
  for (size_t i = 0; i < w.size(); ++i)
    w[i] = char16_t(uint8_t(b[2 * i]) | (uint16_t(uint8_t(b[2 * i + 1])) << 8));
  return w;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string b(s.size() * 2, '\0');
  for (size_t i = 0; i < s.size(); ++i) {
    b[2 * i] = char(s[i] & 0xFF);
    b[2 * i + 1] = char(s[i] >> 8);
  }
  thread_local Converter c("UTF-8", "UTF-16LE");
  return c.Run(b.data(), b.size(), 2, "\xEF\xBF\xBD");
}

}  // namespace wpcom
