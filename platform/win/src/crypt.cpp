// BASE64 text to bytes (see the header).
#include "win/crypt.h"

#include <cstring>
#include <string>

#include "win/errors.h"

namespace {

int WpB64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The bytes of the text, or false for a character outside the alphabet,
// padding before the end or a group cut short.
bool WpB64Decode(const char* s, size_t n, std::string* out) {
  unsigned value = 0;
  int bits = 0, quads = 0, pad = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
    if (c == '=') {
      ++pad, ++quads;
      continue;
    }
    const int v = WpB64Value(c);
    if (v < 0 || pad) return false;
    value = (value << 6) | static_cast<unsigned>(v);
    bits += 6, ++quads;
    if (bits >= 8) {
      bits -= 8;
      out->push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  return quads % 4 == 0 && pad <= 2;
}

}  // namespace

BOOL CryptStringToBinaryA(LPCSTR pszString, DWORD cchString, DWORD dwFlags, BYTE* pbBinary, DWORD* pcbBinary,
                          DWORD* pdwSkip, DWORD* pdwFlags) {
  if (!pszString || !pcbBinary || dwFlags != CRYPT_STRING_BASE64) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const size_t n = cchString ? cchString : std::strlen(pszString);
  std::string bytes;
  if (!WpB64Decode(pszString, n, &bytes)) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  if (pdwSkip) *pdwSkip = 0;
  if (pdwFlags) *pdwFlags = CRYPT_STRING_BASE64;
  const DWORD need = static_cast<DWORD>(bytes.size());
  if (!pbBinary) {
    *pcbBinary = need;
    return TRUE;
  }
  if (*pcbBinary < need) {
    *pcbBinary = need;
    SetLastError(ERROR_MORE_DATA);
    return FALSE;
  }
  std::memcpy(pbBinary, bytes.data(), need);
  *pcbBinary = need;
  return TRUE;
}
