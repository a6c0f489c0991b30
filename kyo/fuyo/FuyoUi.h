// What the dependants dialogs share: dates between OLE and yyyymmdd and as
// shown in the era setting, the age cell, the owner-painted family lists,
// showing and enabling controls, the tooltip-coloured notes, the latest
// pay day, and the pick-list codes of the member dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "win/cstring.h"
#include "win/types.h"

class CDialog;
class CWnd;
class ClListCtrlSub;
struct StSHUYINFOEX;

namespace fuyoui {

// An int32 field of a packed record by its offset, copied: a member pointer
// into the record would load and store it unaligned.
inline int32_t FieldAt(const void* rec, size_t at) {
  int32_t v;
  std::memcpy(&v, static_cast<const char*>(rec) + at, sizeof v);
  return v;
}
inline void SetFieldAt(void* rec, size_t at, int32_t v) { std::memcpy(static_cast<char*>(rec) + at, &v, sizeof v); }

double OleOf(long ymd);
// A date as the lists and fields show it (era form 0: Japanese era);
// empty for 0 or a date that is none.
CString DateText(double ole, long era);
// The typed date: 0 when empty, -1 when it is no valid date, else yyyymmdd.
long ReadDate(const char* text);
// The age cell: "%d歳", "0歳" for -1, empty without a birth date.
CString AgeText(const StSHUYINFOEX& m);

struct Column {
  const char* heading;
  int width;   // pixels
  char align;  // '0' centred, '1' left, '2' right
};
// Subclasses the list control `id` of the dialog with the columns.
void SetupList(ClListCtrlSub& list, CDialog* dlg, UINT id, const Column* cols, int count);

// Shows and enables (show) or hides and disables a control.
void DlgNoUseCtrl(CWnd* dlg, UINT id, bool show);
// Paints the static `id` in the tooltip colours (WM_CTLCOLORSTATIC).
bool IsNote(HWND hwnd, const UINT* ids, int count);
HBRUSH NoteBrush(HDC dc);

// The latest pay day of the pay group (yyyymmdd); 0 or a negative id.
long LatestPayday(long group, long* day);

// The member operations' text tables.
extern const char* const kDokyo[2];
extern const char* const kHaiguusha[5];
extern const char* const kFuyo[7];
extern const char* const kShogaisha[3];
extern const char* const kKojo[5];
extern const char* const kKojoList[3];

// Spouse-deduction class from the three marks (源泉控除対象, 控除対象,
// 同一生計); -1 for any other combination. And back (other codes: none).
int32_t KojoTypeOf(bool c0, bool c1, bool c2);
void KojoMarks(int32_t type, bool* c0, bool* c1, bool* c2);

}  // namespace fuyoui
