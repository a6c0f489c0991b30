// The string-to-binary conversion of the crypto API, for BASE64 only (the
// portal's documents arrive so): line ends and blanks between the groups
// are skipped, any other character outside the alphabet refuses the text.
#pragma once

#include "win/types.h"

#define CRYPT_STRING_BASE64 0x00000001u

// cchString 0: the text ends at its NUL. With pbBinary null the size needed
// goes to *pcbBinary; a buffer too small gives FALSE and ERROR_MORE_DATA
// with the size needed. pdwSkip and pdwFlags may be null (0 and the flag).
BOOL CryptStringToBinaryA(LPCSTR pszString, DWORD cchString, DWORD dwFlags, BYTE* pbBinary, DWORD* pcbBinary,
                          DWORD* pdwSkip, DWORD* pdwFlags);
