// Clock, sleeping and debug output.
#pragma once

#include "win/types.h"

// Milliseconds since an arbitrary start (monotonic); the 32-bit form wraps
// after 49.7 days, as on Windows.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Gives up the rest of the time slice for 0; never returns for INFINITE.
void Sleep(DWORD dwMilliseconds);
// wDayOfWeek is 0 for Sunday.
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);  // UTC

// Written to standard error, converted to UTF-8, only while the environment
// variable WAGEMONT_DEBUG is set; otherwise dropped.
void OutputDebugStringA(LPCSTR lpOutputString);
inline void OutputDebugString(LPCSTR lpOutputString) { OutputDebugStringA(lpOutputString); }
