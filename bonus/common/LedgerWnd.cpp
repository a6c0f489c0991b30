// The ledger windows' shared behaviour (see LedgerWnd.h).
#include "LedgerWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "print/PrnInfo.h"
#include "TblRecords.h"
#include "common/LedgerFndD.h"
#include "win/afxwnd.h"
#include "wlib/conv.h"
#include "wlib/editnum.h"

namespace ledgerwnd {

void Show(CWnd* owner, long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
  else if (code > 0) ClMsgMgr::Instance()->DispNmlMsg(owner, code, "");
}

bool Retired(long status) {
  switch (status & 0xFF) {
    case 8: case 16: case 64: case 66: case 96: case 98: case 128: case 130: case 144: case 146: return true;
    default: return false;
  }
}

void Money(char* out, size_t size, int64_t v, int width) {
  CY cy{};
  cy.int64 = v;
  char t[64] = {};
  CConv().ConvCYtoStr(t, cy, static_cast<short>(width), 0);
  std::snprintf(out, size, "%s", t);
}

void StaffRow(const StR020STAFFIDX& s, char* code, size_t codeSize, char* name, size_t nameSize, COLORREF* colour) {
  std::snprintf(code, codeSize, "%06ld", static_cast<long>(s.ShainID));
  std::snprintf(name, nameSize, "%.31s", s.Name);
  *colour = Retired(s.ShugyoType) ? RGB(0, 0, 255) : s.Nencho == 1 ? RGB(255, 128, 0) : RGB(0, 0, 0);
}

bool ShowsValue(long payForm) { return (payForm & 15) != 0; }

bool EditsValue(long editMask, long payForm) { return (editMask & payForm & 15) != 0; }

long ManualMode(const StSHEDINFO& s) {
  long mode = s.IncomeTaxTenyuryoku == 1 ? 3 : 1;
  if (s.KoyoTenyuryoku == 1) mode = mode == 3 ? 4 : 2;
  return mode;
}

long SwapMode(long mode, bool koyo) {
  static const long koyoSwap[5] = {0, 2, 1, 4, 3}, taxSwap[5] = {0, 3, 4, 1, 2};
  return mode >= 0 && mode <= 4 ? (koyo ? koyoSwap : taxSwap)[mode] : mode;
}

void CommandMenu(CMenu& menu, ClFunctionBar* bar, long mode) {
  auto add = [&](UINT id, int key, const char* text) {
    menu.AppendMenu(MF_STRING | (bar && bar->GetKeyLock(static_cast<short>(key)) ? MF_GRAYED : 0u), id, text);
  };
  add(kCmdPremium, 1, "保険料(&A)");
  add(kCmdFraction, 2, "端数入力(&O)");
  add(kCmdRecalc, 3, "再計算(&S)");
  add(kCmdSearch, 4, "検索(&X)");
  add(kCmdPrint, 7, "印刷(&P)");
  add(kCmdText, 8, "テキスト(&R)");
  add(kCmdManual, 10, mode == 0 ? "手入力へ(&D)" : "自動計算へ(&D)");
  if (mode) {
    menu.AppendMenu(MF_STRING, kCmdKoyo, mode == 1 || mode == 3 ? "雇用計算へ(&K)" : "雇用手入へ(&K)");
    menu.AppendMenu(MF_STRING, kCmdTax, mode <= 2 ? "所得計算へ(&T)" : "所得手入へ(&T)");
  }
}

void TellDeleted(CWnd* main) {
  if (!main) return;
  main->SendMessageToDescendants(1245, 0, 0, TRUE, FALSE);
  static const uint32_t masks[4] = {0, 0x80000000u, 7, 0};
  main->SendMessageToDescendants(1134, reinterpret_cast<WPARAM>(masks), 0, TRUE, FALSE);
}

std::vector<long> ChosenIds(const ClR020FndD& dlg) {
  std::vector<long> ids(static_cast<size_t>(std::max<long>(dlg.GetCount(), 0)));
  for (size_t i = 0; i < ids.size(); ++i) {
    int32_t code = 0;
    std::memcpy(&code, dlg.GetSelectList()[i], sizeof code);
    ids[i] = code;
  }
  return ids;
}

long MakeCellEdit(CWnd* owner, CWnd* grid, int pane, CFont* font, CEditNum** out) {
  static short keys[] = {VK_TAB,    VK_RETURN, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_ESCAPE, VK_SHIFT,
                         VK_F1,     VK_F2,     VK_F3, VK_F4,   VK_F5,   VK_F8,    VK_F9,    VK_F11,  VK_F12};
  auto* e = new (std::nothrow) CEditNum;
  *out = e;
  if (!e) return -10000;
  if (!e->Init(owner, grid, static_cast<short>(700 + pane), font, 1424, 1425, keys, sizeof keys / sizeof keys[0], 0, 1,
               0, 0, 0))
    return -10002;
  e->LimitText(11);
  e->ShowWindow(SW_HIDE);
  return 0;
}

void OpenEdit(CEditNum* edit, int pane, const StR020ITEMCELL& cell, CY* value) {
  value->int64 = cell.Amount.int64;  // packed cell: by value
  CY lo{}, hi{};
  const bool bounded = cell.Lower.int64 || cell.Upper.int64;
  lo.int64 = bounded ? cell.Lower.int64 : -int64_t{999999999} * 10000;
  hi.int64 = bounded ? cell.Upper.int64 : int64_t{999999999} * 10000;
  if (pane == 1) lo.int64 = 0, hi.int64 = int64_t{99999} * 10000;
  edit->SetText(value, static_cast<short>(pane == 1 ? 2 : 0), lo, hi, 0, 0, 0);
}

void EditCommand(CWnd* edit, UINT message) {
  static const UINT ops[4] = {WM_COPY, WM_CUT, WM_PASTE, WM_UNDO};
  if (edit && message >= 1384 && message <= 1387) edit->SendMessage(ops[message - 1384], 0, 0);
}

bool ShiftChange(const MSG* msg, int* shown) {
  if ((msg->message != WM_KEYDOWN && msg->message != WM_KEYUP) || msg->wParam != VK_SHIFT) return false;
  const int now = msg->message == WM_KEYDOWN;
  if (now == *shown) return false;
  *shown = now;
  return true;
}

int KeyCommand(UINT key, int shiftShown) {
  if (key < VK_F1 || key > VK_F12) return -1;
  const bool shifted = shiftShown != 0 || ::GetKeyState(VK_SHIFT) < 0;
  return static_cast<int>(key - VK_F1) + (shifted ? 12 : 0);
}

bool DropsBroadcast(const ClScreenWnd& w, UINT message, WPARAM wParam) {
  return message == WM_FILE_UPDATE && !w.ChangeConcerns(reinterpret_cast<const uint32_t*>(wParam));
}


}  // namespace ledgerwnd
