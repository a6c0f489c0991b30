// Windows base types with their Windows widths, HRESULT codes and the small
// structures every layer passes around. Light on purpose: included everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using BOOL = int32_t;
using BOOLEAN = uint8_t;
using CHAR = char;
using UCHAR = unsigned char;
using TCHAR = char;  // ANSI build: narrow text is CP932
using WCHAR = char16_t;  // UTF-16 as on Windows, whatever wchar_t is here
using OLECHAR = WCHAR;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using INT64 = int64_t;
using UINT64 = uint64_t;
using __int64 = int64_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HRESULT = int32_t;
using COLORREF = uint32_t;
using ATOM = uint16_t;
using LCID = uint32_t;
using FLOAT = float;
using DOUBLE = double;
using DATE = double;  // OLE automation date

using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using PBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;
using LPWORD = WORD*;

// Handles are opaque; distinct types keep them apart at compile time.
using HANDLE = void*;
struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
// Iteration position in the MFC lists and maps.
struct WpPosition__;
using POSITION = WpPosition__*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;

// Window system and GDI handles, shared by win/wnd.h and gdi/gdi.h.
struct HMENU__;
using HMENU = HMENU__*;
struct HACCEL__;
using HACCEL = HACCEL__*;
struct HRSRC__;
using HRSRC = HRSRC__*;
struct HDC__;
using HDC = HDC__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HRGN__;
using HRGN = HRGN__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;
struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
#define MAX_PATH 260

#define MAKEWORD(a, b) (static_cast<WORD>((static_cast<BYTE>(a)) | (static_cast<WORD>(static_cast<BYTE>(b)) << 8)))
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff))
#define RGB(r, g, b) (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE(static_cast<WORD>(c) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))

// HRESULT codes named by the system.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define WM_HR(v) (static_cast<HRESULT>(static_cast<uint32_t>(v)))
#define S_OK WM_HR(0x00000000)
#define S_FALSE WM_HR(0x00000001)
#define E_NOTIMPL WM_HR(0x80004001)
#define E_NOINTERFACE WM_HR(0x80004002)
#define E_POINTER WM_HR(0x80004003)
#define E_ABORT WM_HR(0x80004004)
#define E_FAIL WM_HR(0x80004005)
#define E_UNEXPECTED WM_HR(0x8000FFFF)
#define E_ACCESSDENIED WM_HR(0x80070005)
#define E_HANDLE WM_HR(0x80070006)
#define E_OUTOFMEMORY WM_HR(0x8007000E)
#define E_INVALIDARG WM_HR(0x80070057)
#define DB_S_ENDOFROWSET WM_HR(0x00040EC6)
#define DB_E_ERRORSINCOMMAND WM_HR(0x80040E14)
#define DB_E_NOTABLE WM_HR(0x80040E37)
#define DB_E_INTEGRITYVIOLATION WM_HR(0x80040E2F)
#define DB_E_CANTCONVERTVALUE WM_HR(0x80040E07)
#define DB_E_DATAOVERFLOW WM_HR(0x80040E57)
#define DB_E_ERRORSOCCURRED WM_HR(0x80040E4D)
// Company-data export engine.
#define ZAM_E_FILEOPEN WM_HR(0x80040500)
#define ZAM_E_FILEREAD WM_HR(0x80040502)
#define ZAM_E_FILEWRITE WM_HR(0x80040503)
#define ZAM_E_SHORTWRITE WM_HR(0x80040504)
#define ZAM_E_RECLEN WM_HR(0x80040505)
#define ZAM_E_NOTEXPFILE WM_HR(0x80040595)

struct RECT {
  LONG left, top, right, bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
struct POINT {
  LONG x, y;
};
using LPPOINT = POINT*;
struct SIZE {
  LONG cx, cy;
};
using LPSIZE = SIZE*;
struct SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
struct FILETIME {
  DWORD dwLowDateTime, dwHighDateTime;
};

// Currency: signed 64-bit, the amount times 10,000.
union CY {
  struct {
    uint32_t Lo;
    int32_t Hi;
  };
  int64_t int64;
};
using CURRENCY = CY;

static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(WORD) == 2, "Windows widths");
static_assert(sizeof(CY) == 8, "currency is 8 bytes");
