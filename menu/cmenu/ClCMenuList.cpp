// The calendar menu's day list: month filling, selection, weekday colours,
// the month steps and the two dialogs it opens.
#include "cmenu/ClCMenuList.h"

#include <cstdio>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "cmenu/CMenuCatalogue.h"
#include "cmenu/ClCMenuChildWnd.h"
#include "cmenu/ClCMenuDlg.h"
#include "cmenu/ClCMenuDoc.h"
#include "cmenu/ClCMenuSetupDlg.h"
#include "gdi/afxgdi.h"
#include "res/CMenu_res.h"
#include "win/clock.h"
#include "win/commctrl.h"
#include "wlib/convymd.h"

namespace {
// Tips for cut texts; the list here has none, so the bit only records the wish.
#ifndef LVS_EX_INFOTIP
#define LVS_EX_INFOTIP 0x00000400
#endif
// Shows one month as a list with a row per day and tells the other pane what is selected.
// ChangeMonth settles the shown date, refills the rows and selects the day; the list's change
// notification then reaches OnSelected, which stores the selection in the document and posts it to
// the view pane. The shown date m_lDate is yyyymmdd and drives caption, rows and selection alike.
// Row index plus 1 is the day, and the item data carries both schedule number and weekday, so
// several methods depend on how FillMonth builds the rows. The dialogs run from here, and their
// changes are passed on to the view and the main window.
const char* const kCMenuWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// One value for the whole process, shared by all lists.
long g_cmenuFixedToday = 0;

// Packs the date as yyyymmdd, so 5 March 2024 is 20240305.
long CMenuToday() {
  if (g_cmenuFixedToday) return g_cmenuFixedToday;
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return st.wYear * 10000L + st.wMonth * 100 + st.wDay;
}

// 0 Sunday .. 6 Saturday.
int CMenuWeekday(int y, int m, int d) {
  static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as part of the year before, which puts the leap day at the end of
  // the counted year. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7
  // = 5, a Friday.
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
}  // namespace

IMPLEMENT_DYNCREATE(ClCMenuList, CFormView)

ClCMenuList::ClCMenuList() : CFormView(IDD_CMENU_LIST) {}

// The list owns the bold font that SetBoldFont made for the caption.
ClCMenuList::~ClCMenuList() { delete m_pCaptionFont; }

void ClCMenuList::SetTodayForTest(long yyyymmdd) { g_cmenuFixedToday = yyyymmdd; }

// Null when there is no document or it is of another class; callers have to check.
ClCMenuDoc* ClCMenuList::Doc() const { return dynamic_cast<ClCMenuDoc*>(GetDocument()); }

void ClCMenuList::DoDataExchange(CDataExchange* dx) {
  CFormView::DoDataExchange(dx);
  DDX_Control(dx, IDC_CMENU_DAYS, m_list);
  DDX_Text(dx, IDC_CMENU_MONTH, m_caption);
}

// Null when the frame is not found, so messages to the view are skipped in that case.
CWnd* ClCMenuList::ViewPane() {
  ClCMenuChildWnd* frame = ClCMenuChildWnd::Of(this);
  return frame ? frame->Pane(1) : nullptr;
}

void ClCMenuList::ActivateViewPane() {
  if (ClCMenuChildWnd* frame = ClCMenuChildWnd::Of(this)) frame->Activate(1);
}

void ClCMenuList::OnInitialUpdate() {
  // A second initial update would add the columns again and replace the caption font without
  // freeing it.
  if (m_inited) return;
  m_inited = 1;
  // The base call runs the data exchange that attaches m_list, so it must come before the list is
  // used.
  CFormView::OnInitialUpdate();
  m_pCaptionFont = ClCMenuDoc::SetBoldFont(GetDlgItem(IDC_CMENU_MONTH), 1.3);
  m_list.SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect c;
  m_list.GetClientRect(&c);
  // The month is longer than the list: leave the vertical bar its room.
  c.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  // Windows keeps the first column left-aligned whatever is asked for, so it stays empty with no
  // width and the right-aligned dates go into column 1.
  m_list.InsertColumn(0, "", LVCFMT_LEFT, 0);
  m_list.InsertColumn(1, "日付", LVCFMT_RIGHT, c.Width() * 30 / 100);
  m_list.InsertColumn(2, "スケジュール", LVCFMT_LEFT, c.Width() * 70 / 100);
  ClCMenuDoc* doc = Doc();
  if (doc) doc->m_pList = this;
  // Run even without a company, because it gives m_lDate its first value.
  ChangeMonth(0);
  // Without a company the colours button alone among these stays usable, since colours do not need
  // the company database.
  if (!doc || !doc->m_companyOpen)
    for (int id : {IDC_CMENU_PREV, IDC_CMENU_TODAY, IDC_CMENU_NEXT, IDC_CMENU_SETUP})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
}

// Changes only the member; UpdateData(FALSE) has to follow before the text appears.
void ClCMenuList::MakeCaption() {
  m_caption.Empty();
  long western = 0;
  long r = ClGyomuMgr::Instance()->GetGengou(&western);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  CConvYmd conv;
  CString text;
  int ok = western ? conv.ConvSeireki(text, m_lDate, 3) : conv.ConvWareki(text, m_lDate, 3);
  // The conversion yields a full date, of which the last four characters are cut. A text of four
  // characters or fewer leaves the caption empty.
  if (ok && text.GetLength() > 4) m_caption = text.Left(text.GetLength() - 4);
}

long ClCMenuList::ChangeMonth(int step) {
  long today = CMenuToday();
  // m_lDate is 0 before the first call, and today stands in for it.
  long next = cmenu::StepMonth(m_lDate ? m_lDate : today, today, step);
  // A refused step is shown and leaves the date, the rows and the selection as they were.
  if (next < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, next, 0, "");
    return next;
  }
  m_lDate = next;
  ClCMenuDoc* doc = Doc();
  if (doc && doc->m_companyOpen) {
    MakeCaption();
    FillMonth();
  }
  // Day 15 is row 14. Without a company the list has no rows and nothing is selected.
  int row = static_cast<int>(m_lDate % 100) - 1;
  if (row >= 0 && row < m_list.GetItemCount()) {
    // Deselecting every row first turns the next call into a real change, so OnSelected also runs
    // when the same row was selected before.
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
  }
  return 0;
}

void ClCMenuList::FillMonth() {
  ClCMenuDoc* doc = Doc();
  int y = static_cast<int>(m_lDate / 10000), m = static_cast<int>(m_lDate / 100 % 100);
  long count = 0;
  // Only the month goes to the procedure; the year serves for the number of days and the weekdays.
  long r = doc->GetSCDLTSerchInfoM(&count, m);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  m_count = count;
  // Cleared after the read has succeeded, so an error leaves the previous rows standing.
  m_list.DeleteAllItems();
  int last = cmenu::MonthDays(y, m);
  for (int d = 1; d <= last; ++d) {
    const StSCDLTINFO* s = cmenu::ScheduleOfDay(doc->m_month.data(), count, d, last);
    int wd = CMenuWeekday(y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%d日(%s)", d, kCMenuWeekdays[wd]);
    int row = m_list.InsertItem(d - 1, "");
    m_list.SetItemText(row, 1, text);
    m_list.SetItemText(row, 2, s ? s->ScheduleName : "");
    // Schedule number in the upper part, weekday in the lower 16 bits: number 7 on a Wednesday (3)
    // is 7 * 65536 + 3 = 458755. Dividing by 65536 gives 7 again, masking with 0xFFFF gives 3. A
    // day without a schedule has 0 in the upper part.
    m_list.SetItemData(row, static_cast<DWORD_PTR>((s ? s->No : 0) * 65536 + wd));
  }
  // Also brings the caption set by MakeCaption to the screen.
  UpdateData(FALSE);
}

// Both messages are posted, so the view handles them after this method has stored the month end,
// the date and the number in the document.
void ClCMenuList::OnSelected(int row) {
  ClCMenuDoc* doc = Doc();
  CWnd* view = ViewPane();
  if (!doc) return;
  if (view) view->PostMessage(4039, static_cast<WPARAM>(row + 1));
  int y = static_cast<int>(m_lDate / 10000), m = static_cast<int>(m_lDate / 100 % 100);
  // For February 2024: (2024 * 100 + 2) * 100 + 29 = 20240229.
  doc->m_monthEnd = (y * 100L + m) * 100 + cmenu::MonthDays(y, m);
  m_lDate = (y * 100L + m) * 100 + row + 1;
  doc->m_selectedNo = static_cast<int>(m_list.GetItemData(row) / 65536);
  if (view) view->PostMessage(4027, static_cast<WPARAM>(doc->m_selectedNo));
}

BOOL ClCMenuList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_CMENU_DAYS) {
    if (hdr->code == LVN_ITEMCHANGED) {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
      // Reacts only to a row becoming selected; the notifications for deselection and other state
      // changes are swallowed.
      if ((nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED) && nm->iItem >= 0) OnSelected(nm->iItem);
      return TRUE;
    }
    if (hdr->code == NM_DBLCLK) {
      auto* nm = reinterpret_cast<NMITEMACTIVATE*>(lParam);
      // A double click beside the items has index -1 and falls back to the selected row.
      int row = nm->iItem >= 0 ? nm->iItem : m_list.GetNextItem(-1, LVNI_SELECTED);
      if (row >= 0) {
        int no = static_cast<int>(m_list.GetItemData(row) / 65536);
        // Days without a schedule open nothing, as 0 would start a new registration.
        if (no) OpenSetup(no);
      }
      return TRUE;
    }
    if (hdr->code == NM_CUSTOMDRAW) {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      ClCMenuDoc* doc = Doc();
      // The stage for single items is reported only if it is requested here.
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return TRUE;
      }
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && doc) {
        int wd = static_cast<int>(cd->nmcd.lItemlParam & 0xFFFF);
        if (wd >= 0 && wd <= 6) {
          // The colour array starts its weekdays at index 2 with Monday, so Monday (1) is 1 + 1 =
          // 2 and Saturday (6) is 7; Sunday (0) comes last at 8.
          cd->clrText = static_cast<COLORREF>(wd == 0 ? doc->m_colours[8] : doc->m_colours[1 + wd]);
          *result = CDRF_NEWFONT;
        } else {
          *result = CDRF_DODEFAULT;
        }
        return TRUE;
      }
    }
  }
  return CFormView::OnNotify(wParam, lParam, result);
}

void ClCMenuList::OpenSetup(int number) {
  ClCMenuDoc* doc = Doc();
  if (!doc) return;
  ClCMenuSetupDlg dlg(this, doc, number);
  dlg.m_changed = 0;
  dlg.m_date = m_lDate;
  dlg.DoModal();
  // The flag decides, not the dialog's result: a schedule may have been applied or deleted before
  // the dialog was cancelled.
  if (!dlg.m_changed) return;
  ChangeMonth(0);
  if (CWnd* view = ViewPane()) view->PostMessage(4031);
  int32_t masks[4] = {0, 0, 0x1000, 0};
  // Sent and not posted, because the masks are on this stack and are gone once the method returns.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
}

void ClCMenuList::OpenColours() {
  ClCMenuDoc* doc = Doc();
  if (!doc) return;
  ClCMenuDlg dlg(this, doc->m_colours);
  // The dialog works on the document's own array, so after OK UpdateKSDLT can write it without
  // further copying.
  if (dlg.DoModal() != IDOK) return;
  long r = doc->UpdateKSDLT();
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  // The new brush must exist before the repaints below ask for it.
  doc->RemakeBackBrush();
  Invalidate(TRUE);
  m_list.Invalidate(TRUE);
  if (CWnd* view = ViewPane()) view->PostMessage(4030);
  int32_t masks[4] = {0x200, 0, 0, 0};
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
}

BOOL ClCMenuList::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    ClCMenuDoc* doc = Doc();
    bool open = doc && doc->m_companyOpen;
    bool shift = ::GetKeyState(VK_SHIFT) < 0;
    HWND focus = ::GetFocus();
    auto focusIs = [&](int id) {
      CWnd* w = GetDlgItem(id);
      return w && w->m_hWnd == focus;
    };
    // Tab from the colours button and Shift+Tab from the previous-month button carry the focus
    // across to the view pane instead of wrapping round inside the form.
    if (msg->wParam == VK_TAB && !shift && open && focusIs(IDC_CMENU_COLOURS)) {
      ActivateViewPane();
      if (CWnd* v = ViewPane()) v->PostMessage(4024);
      return TRUE;
    }
    if (msg->wParam == VK_TAB && shift && focusIs(IDC_CMENU_PREV)) {
      ActivateViewPane();
      if (CWnd* v = ViewPane()) v->PostMessage(4025);
      return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN && (msg->wParam == 'Z' || msg->wParam == 'z') && open) {
      ActivateViewPane();
      if (CWnd* v = ViewPane()) {
        // Sent so that it is finished before the posted 4037 is handled.
        v->SendMessage(4024);
        v->PostMessage(4037);
      }
      return TRUE;
    }
  }
  return CFormView::PreTranslateMessage(msg);
}

LRESULT ClCMenuList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  ClCMenuDoc* doc = Doc();
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case IDC_CMENU_SETUP: OpenSetup(0); return 0;
          case IDC_CMENU_COLOURS: OpenColours(); return 0;
          case IDC_CMENU_PREV: ChangeMonth(-1); return 0;
          case IDC_CMENU_TODAY: ChangeMonth(0); return 0;
          case IDC_CMENU_NEXT: ChangeMonth(+1); return 0;
          default: break;
        }
      }
      break;
    // Messages 4032 to 4036 start the same actions as the buttons, for callers outside this form.
    case 4035: OpenSetup(0); return 0;
    case 4036: OpenColours(); return 0;
    case 4032: ChangeMonth(-1); return 0;
    case 4033: ChangeMonth(0); return 0;
    case 4034: ChangeMonth(+1); return 0;
    // These put the focus on a given button and draw it as the default button: 4024 previous
    // month, 4025 colours, 4026 registration.
    case 4024:
    case 4025:
    case 4026: {
      int id = message == 4024 ? IDC_CMENU_PREV : message == 4025 ? IDC_CMENU_COLOURS : IDC_CMENU_SETUP;
      if (CWnd* w = GetDlgItem(id)) {
        w->SetFocus();
        w->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      return 0;
    }
    // Rebuilds the caption alone, without reading the schedules again.
    case 4038:
      MakeCaption();
      UpdateData(FALSE);
      return 0;
    case WM_ERASEBKGND:
      if (doc) {
        doc->FillBack(reinterpret_cast<HDC>(wParam));
        // TRUE tells Windows that the background is done, so it is not erased a second time.
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (LRESULT brush = doc ? doc->StaticColours(reinterpret_cast<HDC>(wParam)) : 0) return brush;
      break;
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}
