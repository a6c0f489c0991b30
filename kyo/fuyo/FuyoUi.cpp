// Helpers of the dependants dialogs.
#include "FuyoUi.h"

#include "ClGyomuMgr.h"
#include "gdi/gdi.h"
#include "ClLookMgr.h"
#include "ClZeitai22.h"
#include "StSHUYINFOEX.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wlib/listctrlsub.h"
#include "wlib/mtrxlst.h"

namespace fuyoui {

const char* const kDokyo[2] = {"同居", "別居"};
const char* const kHaiguusha[5] = {"控除対象外", "一般", "老人", "同居特障一般", "同居特障老人"};
const char* const kFuyo[7] = {"対象外", "一般", "特定扶養", "老親等", "老人", "特定親族1", "特定親族2"};
const char* const kShogaisha[3] = {"なし", "一般", "特別"};
const char* const kKojo[5] = {"", "源泉控除対象／控除対象／同一生計", "源泉控除対象", "控除対象／同一生計", "同一生計"};
const char* const kKojoList[3] = {"源泉控除対象配偶者", "控除対象配偶者", "同一生計配偶者"};

double OleOf(long ymd) {
  return wp::YmdToDate(ymd);
}

CString DateText(double ole, long era) {
  CString s;
  const long ymd = wp::DateToYmd(ole);
  if (ymd == 0) return s;
  CConvYmd().ConvSpDate(s, ymd, 0, static_cast<short>(era ? 1 : 0));
  return s;
}

long ReadDate(const char* text) {
  std::string t = text ? text : "";
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.find_first_not_of(' ') == std::string::npos) return 0;
  CConvYmd conv;
  LONG d = 0;
  if (!conv.ConvSeireki(&d, t.c_str()) || d <= 0) return -1;
  const short y = static_cast<short>(d / 10000), m = static_cast<short>(d / 100 % 100),
              day = static_cast<short>(d % 100);
  if (m < 1 || m > 12 || day < 1 || day > conv.GetMaxDay(y, m)) return -1;
  short ey = 0, em = 0, ed = 0, en = 0;
  if (!conv.ConvWareki(d, &ey, &em, &ed, &en) || ey >= 100) return -1;
  return d;
}

CString AgeText(const StSHUYINFOEX& m) {
  CString s;
  if (m.BirthYMD == 0) return s;
  const long a = ClGyomuMgr::GetAge(wp::DateToYmd(m.BirthYMD), wp::DateToYmd(m.DeathYMD), 2);
  if (a >= 0) s.Format("%ld歳", a);
  else if (a == -1) s = "0歳";
  return s;
}

void SetupList(ClListCtrlSub& list, CDialog* dlg, UINT id, const Column* cols, int count) {
  char align[32] = {};
  for (int i = 0; i < count && i < 31; ++i) align[i] = cols[i].align;
  ClLookMgr* look = ClLookMgr::Instance();
  MTRX_COLOR grid{};
  look->GetMtrxColor(&grid);
  StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
  list.SetParam(dlg->GetFont(), &colours, 1, align);
  list.SubclassDlgItem(id, dlg);
  for (int c = 0; c < count; ++c) {
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_CENTER;
    col.cx = cols[c].width;
    col.pszText = const_cast<char*>(cols[c].heading);
    list.InsertColumn(c, &col);
  }
}

void DlgNoUseCtrl(CWnd* dlg, UINT id, bool show) {
  if (CWnd* w = dlg->GetDlgItem(id)) {
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
    w->EnableWindow(show);
  }
}

bool IsNote(HWND hwnd, const UINT* ids, int count) {
  const int id = ::GetDlgCtrlID(hwnd);
  for (int i = 0; i < count; ++i)
    if (static_cast<int>(ids[i]) == id) return true;
  return false;
}

HBRUSH NoteBrush(HDC dc) {
  ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
  ::SetBkColor(dc, ::GetSysColor(COLOR_INFOBK));
  return ::GetSysColorBrush(COLOR_INFOBK);
}

long LatestPayday(long group, long* day) { return ClZeitai22Proc().GetShainLatestPayday(group, day); }

int32_t KojoTypeOf(bool c0, bool c1, bool c2) {
  if (!c0 && !c1 && !c2) return 0;
  if (c0 && c1 && c2) return 1;
  if (c0 && !c1 && !c2) return 2;
  if (!c0 && c1 && c2) return 3;
  if (!c0 && !c1 && c2) return 4;
  return -1;
}

void KojoMarks(int32_t type, bool* c0, bool* c1, bool* c2) {
  *c0 = type == 1 || type == 2;
  *c1 = type == 1 || type == 3;
  *c2 = type == 1 || type == 3 || type == 4;
}

}  // namespace fuyoui
