// BASE64 through the crypto API's string conversion: line ends between the
// groups, the size asked for first, a small buffer and bad text.
#include <gtest/gtest.h>

#include <string>

#include "win/crypt.h"
#include "win/errors.h"

namespace {

// Decodes in two calls, first with a null buffer to learn the size, then into a string of that
// size; ok holds the result of the last call made. The first call passes length 0, meaning text up
// to its NUL, and the second passes the real length, so both forms are exercised.
std::string CryptDecode(const std::string& text, BOOL* ok) {
  DWORD size = 0;
  *ok = CryptStringToBinaryA(text.c_str(), 0, CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr);
  if (!*ok) return "";
  std::string out(size, '\0');
  *ok = CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                             reinterpret_cast<BYTE*>(out.data()), &size, nullptr, nullptr);
  // size goes in as the capacity and comes back as the number of bytes written.
  out.resize(size);
  return out;
}

TEST(CryptString, Base64) {
  const struct {
    const char* text;
    bool ok;
    std::string bytes;
  } cases[] = {{"", true, ""},
               {"TWFu", true, "Man"},
               {"TWE=", true, "Ma"},
               {"TQ==", true, "M"},
               {"JVBE\r\nRi0x\r\nLjQK\r\n", true, "%PDF-1.4\n"},
               {"AAEC/w==", true, std::string("\x00\x01\x02\xff", 4)},
               {"TWF", false, ""},
               {"TW=u", false, ""},
               {"TWF*", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    BOOL ok = FALSE;
    const std::string got = CryptDecode(c.text, &ok);
    EXPECT_EQ(ok != FALSE, c.ok);
    if (c.ok) {
      EXPECT_EQ(got, c.bytes);
    }
  }
  // "TWFu" decodes to three bytes, one more than fits. The call fails but still reports the 3
  // needed, so a caller can retry with enough room.
  BYTE small[2];
  DWORD size = sizeof small;
  EXPECT_FALSE(CryptStringToBinaryA("TWFu", 0, CRYPT_STRING_BASE64, small, &size, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(size, 3u);
}

}  // namespace
