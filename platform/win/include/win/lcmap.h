// Locale mapping of CP932 text: full and half width, hiragana and katakana,
// upper and lower case (LCMapStringA), from our own width and kana tables.
// The locale is always Japanese here.
#pragma once

#include "win/types.h"

#ifndef LANG_USER_DEFAULT
#define LANG_USER_DEFAULT 0x0400u
#endif
#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400u
#endif
#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#endif
#define LOCALE_JAPANESE 0x0411u

#define LCMAP_LOWERCASE 0x00000100u
#define LCMAP_UPPERCASE 0x00000200u
#define LCMAP_SORTKEY 0x00000400u
#define LCMAP_BYTEREV 0x00000800u
#define LCMAP_HIRAGANA 0x00100000u
#define LCMAP_KATAKANA 0x00200000u
#define LCMAP_HALFWIDTH 0x00400000u
#define LCMAP_FULLWIDTH 0x00800000u
#define LCMAP_LINGUISTIC_CASING 0x01000000u

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LCID GetThreadLocale();

// Maps src (srcLength bytes, or -1 for up to and including its NUL) into
// dest. destSize 0: returns the bytes needed. Returns the bytes written, or
// 0 with the last error set (ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_FLAGS,
// ERROR_INVALID_PARAMETER); nothing is written on failure.
// Half-width katakana with a following voiced or semi-voiced mark become one
// full-width character (ｶﾞ -> ガ) and split again on the way back. A
// character with no form of the asked kind in CP932 stays as it is.
int LCMapStringA(LCID locale, DWORD mapFlags, LPCSTR src, int srcLength, LPSTR dest, int destSize);
#define LCMapString LCMapStringA

// Compares two CP932 texts (lengths as for LCMapStringA, -1 up to the NUL)
// under the flags: NORM_IGNORECASE (also of full-width letters),
// NORM_IGNOREWIDTH (full and half width alike, ｶﾞ as ガ) and
// NORM_IGNOREKANATYPE (hiragana as katakana); then character by character
// in code order. CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 with
// the last error set for a bad argument.
#define NORM_IGNORECASE 0x00000001u
#define NORM_IGNOREKANATYPE 0x00010000u
#define NORM_IGNOREWIDTH 0x00020000u
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3
int CompareStringA(LCID locale, DWORD flags, LPCSTR a, int aLength, LPCSTR b, int bLength);
