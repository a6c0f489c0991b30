// What the print manager's sources share: the .prn file as bytes, device
// blocks, the print menu's report-type index and the format defaults.
#pragma once

#include <string>
#include <vector>

#include "print/PrnInfo.h"
#include "win/types.h"
#include "win/wndres.h"

struct DEVMODEA;
class CDialog;
class CDialogSub;
class CDlgSub;

namespace prn {

// The module holding the library's resources, and the messages its
// dialogs' function keys and radio groups post.
inline constexpr UINT kFuncKeyMsg = 1204, kRadioMsg = 1294;
inline HINSTANCE Module() { return WmFindModule("ZAMPRN"); }

// The opening every dialog of the library shares: its CDialogSub
// companion, centring, and the keyboard model read from its template
// (function keys as message 1204). True when done; otherwise the dialog
// is ended with -10000 (no memory) or -10005.
bool OpenDialogSub(CDialog* dialog, CDlgSub* sub, CDialogSub** companion, UINT templateId);

struct PrnFile {
  StSHOSHIKIINFO block{};
  std::vector<unsigned char> devMode, devNames;
  StSHOSHIKI2INFO names{};
  bool hasNames = false;
  bool marker = false;
};

// Reads a .prn file (Windows path). False, and nothing usable, when the
// file is missing or damaged: a length beyond the file or a sane maximum,
// a device mode whose size, private part, paper or orientation do not
// hold, or device names pointing outside their block.
bool LoadPrnFile(const char* winPath, PrnFile* out);
// Writes it under a temporary name and renames it over; false on failure
// (the old file is then untouched).
bool SavePrnFile(const char* winPath, const PrnFile& f);

// Movable global blocks from and to bytes; FreeBlock nulls the handle.
HGLOBAL BlockOf(const std::vector<unsigned char>& bytes);
std::vector<unsigned char> BytesOf(HGLOBAL h);
void FreeBlock(HGLOBAL* h);
HGLOBAL CopyBlock(HGLOBAL h);

// The device mode and names of a printer with the report's paper (SIZE
// code << 8 | ORIENT) applied; false when the printer is unknown or memory
// runs out.
bool MakeDeviceBlocks(const char* printer, int paper, HGLOBAL* devMode, HGLOBAL* devNames);
// Writes the paper code and orientation into a device mode.
void ApplyPaper(DEVMODEA* dm, int paper);
// Driver and device name of the device names into the names block.
void NamesFromDevNames(HGLOBAL devNames, StSHOSHIKI2INFO* names);
// The device name a device mode holds, CP932.
std::string DeviceOf(HGLOBAL devMode);

// The format block's defaults with the title, and a fresh print-dialog
// image (hidden print-to-file, no selection, copies kept in the device mode).
void DefaultBlock(StSHOSHIKIINFO* b, const char* title);
// Range 1 .. pages, minimum 1, copies 1, flags of a fresh dialog.
void ResetRange(StPRNDLGIMAGE* pd, long pages);
// Copies at most 50 bytes, ending on a whole character, NUL-terminated.
void CopyTitle(char (&dst)[51], const char* src);
// The text cut to `max` bytes, one less when the cut would split a
// double-byte character.
std::string CutText(const char* text, size_t max);

// The print menu's report-type index of a report id (KMNKT); 0 or a
// negative message id.
long ReadMenuIndex(const char* reportId, long* index);
long WriteMenuIndex(const char* reportId, long index);

}  // namespace prn
