// What the bonus entry windows (ClR025Wnd, the older ClR020Wnd and the
// statement-form ClR030Wnd) do alike beyond the frame's screen base:
// messages, the data they show, the employee list's rows, the pay-form rule
// of the item values, the calculation-mode switches, the right-button menu,
// the search result, the bar keys' Shift row and the change broadcasts they
// drop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <frame/ScreenWnd.h>

#include "win/types.h"

class CWnd;
class CMenu;
class CEditNum;
class CFont;
struct StR020ITEMCELL;
struct MSG;
class ClFunctionBar;
class ClR020FndD;
struct StR020STAFFIDX;
struct StSHEDINFO;

namespace ledgerwnd {

enum : UINT {
  kCmdPremium = 7026, kCmdFraction = 7027, kCmdRecalc = 7028, kCmdSearch = 7029, kCmdPrint = 7032,
  kCmdText = 7033, kCmdManual = 7035, kCmdKoyo = 7334, kCmdTax = 7335
};

// The data the windows show: saving an employee broadcasts it, and a
// broadcast of any of it reloads the window.
inline constexpr StDBUPDATEINFO kShownData = {{0, 0x82002000u, 7, 0}};

// A negative code as an error, a positive one as a message.
void Show(CWnd* owner, long code);
// Retired (also on leave after retiring, or deceased).
bool Retired(long status);
// An amount as the panes show it (ConvCYtoStr, `width` digits).
void Money(char* out, size_t size, int64_t v, int width);
// An item holds nine digits; a total adds items up, so it takes eleven.
constexpr int kTotalDigits = 11;
// Code, name and text colour of an employee-list row.
void StaffRow(const StR020STAFFIDX& s, char* code, size_t codeSize, char* name, size_t nameSize, COLORREF* colour);
// Every item row is built for all four pay forms (mask 15): a value shows
// unless the employee's pay form is none of them.
bool ShowsValue(long payForm);
// A row's value may be edited for the employee when the row's edit mask
// (built by the processor) holds the employee's pay form.
bool EditsValue(long editMask, long payForm);
// The manual mode the master's switches start from (1; 3 with the income
// tax entered by hand; 2 or 4 with the employment insurance too).
long ManualMode(const StSHEDINFO& s);
// One half of a manual mode switched between entered and calculated.
long SwapMode(long mode, bool koyo);
// The right-button menu of the commands, grey where the key is locked.
void CommandMenu(CMenu& menu, ClFunctionBar* bar, long mode);
// After bonus data of employees left out were deleted at opening: 1245
// and 1134 {0, 0x80000000, 7} to every window under the main one.
void TellDeleted(CWnd* main);
// The employee codes chosen in the search dialog.
std::vector<long> ChosenIds(const ClR020FndD& dlg);

// An item pane's cell edit (ids 700 + pane, notifications 1424 and 1425,
// the keys the window handles), hidden; -10000 or -10002 on failure.
long MakeCellEdit(CWnd* owner, CWnd* grid, int pane, CFont* font, CEditNum** out);
// The cell edit opened on a cell's amount with its bounds (attendance: 0 to
// 99,999.99 with two decimals).
void OpenEdit(CEditNum* edit, int pane, const StR020ITEMCELL& cell, CY* value);
// 1384-1387: copy, cut, paste, undo to the open cell edit.
void EditCommand(CWnd* edit, UINT message);
// Shift pressed or let go: true when the bar's shown state changes.
bool ShiftChange(const MSG* msg, int* shown);
// The command a bar key runs: F1-F12 as 0-11, +12 while Shift is held or
// its row of keys is shown; -1 for any other key.
int KeyCommand(UINT key, int shiftShown);
// A change broadcast (1134) of nothing the window shows: the window drops it
// before its base sees it, so the announcement (1245) stays standing.
bool DropsBroadcast(const ClScreenWnd& w, UINT message, WPARAM wParam);

}  // namespace ledgerwnd
