// The wage ledger's window (see ClK050Wnd.h): creation after the first
// tally, the employee list and the ledger grid with its total line, keys,
// F7, the reload on a change broadcast and the layout; F8, F9 and the
// print manager's messages 1125-1128.
#include "ClK050Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClKankyoMgr.h"
#include "ClLookMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClSyukeiProc.h"
#include "ClScaleDlg.h"
#include "ClTitleBarEx.h"
#include "frame/ScreenMaker.h"
#include "gdi/afxgdi.h"
#include "common/ClSyukeiPrnD.h"
#include "k050/ClK050Access.h"
#include "k050/ClK050Print.h"
#include "k050/ClK050PrnD.h"
#include "k050/ClK050PrnD2.h"
#include "k050/ClK050Proc.h"
#include "k050/ClK050ShuD.h"
#include "k050/ClK050Text.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/converttime.h"
#include "wlib/intermtrx.h"

namespace {

constexpr long kK050Code = 8050;
// Posted once after a paint whose employee line could not be read.
constexpr UINT kK050RowError = WM_APP + 0x8050;
// Posted when the print manager asks for its dialog again after a preview.
constexpr UINT kK050Reprint = WM_APP + 0x8051;
// Grid messages, employee list then ledger grid: row texts, double click,
// key, selection changed, right click, cell click, focus received.
constexpr UINT kK050Msg[2][7] = {{1144, 1145, 1146, 1147, 1148, 1149, 1152}, {1154, 1155, 1156, 1157, 1158, 1159, 1162}};
constexpr uint32_t kK050Mask[2] = {0xBA189003u, 0x0000000Bu};
// The position is the key's index counted from zero, so F7, F8, F9 and F12 are 6, 7, 8 and 11.
// KeyLocked and SetKeyLock are called with the same indexes, so moving a caption means changing
// them too.
const char* const kK050Keys[12] = {"ヘルプ", "", "", "", "", "", "集計条件", "印刷", "テキスト", "", "", "終了"};
// The print settings' saved-settings key (kind 2).
constexpr const char* kK050PrnKey = "K0500004";
char kK050L0[] = "社員ｺｰﾄﾞ", kK050L1[] = "　　氏名　　";
char* gK050ListTitles[2] = {kK050L0, kK050L1};
// One format and one title per column of the employee list. The count of two is repeated in
// InitSyainMtrx and in the two cells ListTexts returns, and the three must agree.
short gK050ListFormats[2] = {2, 1};
// Placeholder for the total line's cells when the ledger grid is set up. The real texts are drawn
// by ShowTotalLine at each paint.
char kK050Empty[] = "";

}  // namespace

// These four records exist for the window's whole life, so the methods use them without a null
// check. m_proc, m_table and m_job are filled later and can still be null.
ClK050Wnd::ClK050Wnd()
    : m_cond(new StK050SYUKEIINFO{}),
      m_line(new StK050SYAINLINE{}),
      m_prnInfo(new StK050PRNINFO{}),
      m_select(new StK050PRNSELECT{}) {
  m_cond->SyainSel = 3;
  m_Masks.mask[1] = kK050Mask[0];
  m_Masks.mask[2] = kK050Mask[1];
}

// Grids, labels and the title bar are plain pointers owned by the window. Create can delete the
// object before any of them was made, which works because deleting a null pointer does nothing.
ClK050Wnd::~ClK050Wnd() {
  for (CInterMtrx* g : m_grid) delete g;
  for (CStatic* l : m_label) delete l;
  delete m_title;
  if (m_shainBlock) ::GlobalFree(m_shainBlock);
}

// The window frees itself once its handle is gone, so it must be allocated with new and must not
// be touched after it is destroyed.
void ClK050Wnd::PostNcDestroy() { delete this; }

// An id of 0 shows nothing, so results can be passed straight in. Before the window has a handle,
// the main window is the message's parent.
void ClK050Wnd::Show(long id) {
  if (id) ClMsgMgr::Instance()->DispErrMsg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), id, 0, "");
}

// ---- creation

int ClK050Wnd::AskConditions(CWnd* owner) {
  // m_cond is overwritten only after OK, so a cancelled dialog leaves the conditions of the
  // current tally in place.
  ClK050ShuD dlg(owner);
  dlg.SetProc(m_proc.get());
  dlg.SetCond(*m_cond);
  dlg.SetGengou(m_gengou);
  dlg.SetConvYmd(&m_ymd);
  // Its own set-up failures count as a cancel, without a message.
  if (dlg.DoModal() != IDOK) return 0;
  *m_cond = dlg.GetCond();
  return IDOK;
}

// Selects every employee for printing: with m_count 3, Rows becomes 0, 1, 2 and Kind 0. The rows
// are positions in the employee list, so the selection has to be rebuilt after each successful
// tally.
long ClK050Wnd::ResetPrnSelect() {
  try {
    m_select->Rows.resize(static_cast<size_t>(std::max(m_count, 0L)));
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  for (long i = 0; i < m_count; ++i) m_select->Rows[static_cast<size_t>(i)] = i;
  m_select->Kind = 0;
  SetPrnYears();
  return 0;
}

const std::vector<long>& ClK050Wnd::PrintRows() const { return m_select->Rows; }

// The settings saved at the last close; the six flags on when none were.
void ClK050Wnd::LoadPrnInfo() {
  StK050PRNINFO saved{};
  if (ClSaveMgr::Instance()->GetSaveData(2, kK050PrnKey, &saved, sizeof saved) == 0) {
    *m_prnInfo = saved;
  } else {
    *m_prnInfo = StK050PRNINFO{};
    m_prnInfo->Kintai = m_prnInfo->Sikyu = m_prnInfo->Koujyo = m_prnInfo->Sonota = 1;
    m_prnInfo->KyuyoPage = m_prnInfo->SyoyoPage = 1;
  }
  // The years depend on the chosen period and not on the saved settings. They are cleared here and
  // filled by SetPrnYears once a tally has succeeded. GenzeiOnly starts at 1 whatever was saved.
  m_prnInfo->NenchoYear = 0;
  m_prnInfo->Year1[0] = m_prnInfo->Year2[0] = '\0';
  m_prnInfo->GenzeiOnly = 1;
}

// The year-end adjustment years of the period, the first one chosen.
void ClK050Wnd::SetPrnYears() {
  m_prnInfo->NenchoYear = 0;
  m_prnInfo->Year1[0] = m_prnInfo->Year2[0] = '\0';
  if (!m_proc) return;
  std::snprintf(m_prnInfo->Year1, sizeof m_prnInfo->Year1, "%s", m_proc->FormatNen(m_cond->StartYear, 12, 1).c_str());
  // Year2 stays empty when the period lies within one year, so a period inside 2024 offers one
  // year and one from 2023 to 2024 offers two.
  if (m_cond->EndYear != m_cond->StartYear)
    std::snprintf(m_prnInfo->Year2, sizeof m_prnInfo->Year2, "%s", m_proc->FormatNen(m_cond->EndYear, 12, 1).c_str());
}

// Packs the print selection into the record the detail dialogs edit. The record points at
// m_shainBlock and m_shainFlags, which the window owns and replaces on the next call, so it must
// not be kept beyond that.
long ClK050Wnd::ToPrnShain(StSYUKEIPRNSHAIN* shain) {
  if (!shain || !m_proc) return -10007;
  if (m_shainBlock) ::GlobalFree(m_shainBlock);
  const long n = std::max(m_count, 0L);
  // At least one entry is allocated, so an empty list still gives a block that can be locked.
  m_shainBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(n > 0 ? n : 1) * sizeof(StSYUKEISHAINLIST));
  if (!m_shainBlock) return -10000;
  auto* list = static_cast<StSYUKEISHAINLIST*>(::GlobalLock(m_shainBlock));
  long r = list ? 0 : -10000;
  for (long i = 0; r == 0 && i < n; ++i) {
    long code = 0;
    // A positive result counts as success; a negative one ends the loop and is returned after the
    // block is unlocked.
    if ((r = m_proc->GetSyainID(list[i].Name, &code, i)) > 0) r = 0;
    list[i].ShainCode = static_cast<int32_t>(code);
  }
  if (list) ::GlobalUnlock(m_shainBlock);
  if (r < 0) return r;
  // With Kind 1 only the chosen rows are flagged: four employees and Rows 1, 3 give 0, 1, 0, 1.
  // With another kind every flag is 1.
  m_shainFlags.assign(size_t(n), m_select->Kind == 1 ? 0 : 1);
  if (m_select->Kind == 1)
    for (long row : m_select->Rows)
      if (row >= 0 && row < n) m_shainFlags[size_t(row)] = 1;
  const int32_t chosen = static_cast<int32_t>(m_select->Rows.size());
  *shain = StSYUKEIPRNSHAIN{m_select->Kind, static_cast<int32_t>(n), m_shainBlock, chosen, m_shainFlags.data(),
                            m_prnInfo->RangeFrom, m_prnInfo->RangeTo, m_prnInfo->GenzeiOnly};
  return 0;
}

// The reverse of ToPrnShain: rebuilds Rows from the dialog's choice, by flags for kind 1, by code
// range for kind 2, and with every row otherwise.
void ClK050Wnd::FromPrnShain(const StSYUKEIPRNSHAIN& shain) {
  m_select->Kind = shain.nPrnKbn;
  m_select->Rows.clear();
  m_prnInfo->GenzeiOnly = shain.nGenzeiTaisyo;
  // The range is stored only when it was the chosen kind, so an earlier range survives a print by
  // flags or of everyone.
  if (shain.nPrnKbn == 2) m_prnInfo->RangeFrom = shain.nHaniFrom, m_prnInfo->RangeTo = shain.nHaniTo;
  const auto* list = shain.hShainList ? static_cast<const StSYUKEISHAINLIST*>(::GlobalLock(shain.hShainList)) : nullptr;
  for (long i = 0; i < shain.nShainCnt; ++i) {
    bool take = true;
    // Both ends of a code range are included: codes 5, 12 and 30 with the range 10 to 30 give rows
    // 1 and 2. Without flags or a locked list, nothing is taken for that kind.
    if (shain.nPrnKbn == 1) take = shain.pPrnFlag && shain.pPrnFlag[i];
    else if (shain.nPrnKbn == 2) take = list && list[i].ShainCode >= shain.nHaniFrom && list[i].ShainCode <= shain.nHaniTo;
    if (take) m_select->Rows.push_back(i);
  }
  if (list) ::GlobalUnlock(shain.hShainList);
}

// ---- printing and the text export

long ClK050Wnd::MakePrintJob() {
  // The job gets plain pointers to the window's records and does not take them over, so they must
  // outlive it.
  StK050PRINTJOB j;
  j.proc = m_proc.get();
  j.cond = m_cond.get();
  j.settings = m_prnInfo.get();
  j.select = m_select.get();
  j.gengou = m_gengou;
  // The new job is constructed before reset destroys the previous one. A failed allocation leaves
  // m_job null, which the print message handlers check for.
  m_job.reset(new (std::nothrow) ClK050PrintJob(j));
  return m_job ? 0 : -10000;
}

void ClK050Wnd::OnF8Key() {
  if (m_count <= 0) return;
  if (long r = MakePrintJob(); r < 0) return Show(r);
  const long r = m_job->Run(this);
  if (r) Show(r);
  // The selected employee is read again whatever the run returned, which refreshes m_table, the
  // line count, the labels and the key locks before the ledger is redrawn.
  ChangeSyain(m_row);
  if (m_grid[1]) m_grid[1]->Invalidate();
}

void ClK050Wnd::OnF9Key() {
  if (m_count <= 0) return;
  // The export job lives only for this call and borrows the proc and the conditions from the
  // window.
  ClK050TextJob job(m_proc.get(), m_cond.get(), m_count, m_gengou);
  const long r = job.Run(this);
  if (r) Show(r);
  ChangeSyain(m_row);
  if (m_grid[1]) m_grid[1]->Invalidate();
}

// Opens one of three detail dialogs: kind 2 edits only the employee selection, kinds 0 and 1 also
// the print settings. Once a dialog has run, its result is passed back, except that a failure to
// set the bookmarks gives 0, as an unknown kind or a failed preparation does.
long ClK050Wnd::ShowPrintDetail(CWnd* parent, LPARAM kind) {
  if (kind < 0 || kind > 2) return 0;
  // A job left from F8 is used again. Without one, a new job must also be prepared, because the
  // dialog and the layout update work on its Lists().
  if (!m_job) {
    long e = MakePrintJob();
    if (e == 0) e = m_job->Prepare();
    if (e != 0) {
      ClMsgMgr::Instance()->DispErrMsg(parent, e, 0, "");
      return 0;
    }
  }
  StSYUKEIPRNSHAIN shain{};
  if (long r = ToPrnShain(&shain); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(parent, r, 0, "");
    return 0;
  }
  // The dialog edits this copy and shain, so anything but OK leaves m_prnInfo and m_select as they
  // were.
  StK050PRNINFO copy = *m_prnInfo;
  INT_PTR r;
  if (kind == 2) {
    shain.nGenzeiTaisyo = copy.GenzeiOnly;
    ClK050PrnD2 dlg(parent, &shain);
    r = dlg.DoModal();
  } else {
    ClK050PrnD dlg(parent, m_cond.get(), &m_job->Lists(), m_proc.get(), kind, &copy, &shain);
    r = dlg.DoModal();
  }
  // DoModal gives -1 when the dialog could not be created. That and IDABORT share one message id
  // and differ only in the detail text set before it; other negative results are message ids
  // themselves.
  if (r == -1 || r == IDABORT) {
    ClMsgMgr::Instance()->SetDtlMsg(r == -1 ? "ダイアログが作成できない" : "ダイアログでエラーが発生（IDABORT)");
    ClMsgMgr::Instance()->DispErrMsg(parent, -10029, 0, "");
    return r;
  }
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(parent, static_cast<long>(r), 0, "");
    return r;
  }
  if (r != IDOK) return r;
  *m_prnInfo = copy;
  FromPrnShain(shain);
  if (kind == 2) m_prnInfo->GenzeiOnly = shain.nGenzeiTaisyo;
  // The item layout is written back and read again after kind 1, and after kind 0 only while
  // AllItems is 1. This comes before the print rows are made, since those are built from the same
  // lists.
  if (kind == 1 || (kind == 0 && m_cond->AllItems == 1)) {
    long e = m_proc->UpdateLayout(&m_job->Lists());
    if (e == 0) e = m_proc->ReadLayout();
    if (e < 0) {
      Show(e);
      return r;
    }
  }
  std::vector<long> rows;
  if (long e = m_proc->MakePrintRows(&m_job->Lists(), m_prnInfo.get(), &rows); e != 0) {
    Show(e);
    return r;
  }
  // Runs last, once the settings, the selection and the layout have been taken over from the
  // dialog.
  if (long e = m_job->SetPDFBookmarks(); e != 0) {
    Show(e);
    return 0;
  }
  return r;
}

// Mode 1 is the tally at creation, 2 the one after F7 and 3 the reload. On failure m_count becomes
// 0, and the methods that check it then treat the screen as empty.
long ClK050Wnd::Tally(long mode) {
  long n = 0;
  const long r = m_proc->ReadData(mode, m_cond.get(), &n);
  m_count = r < 0 ? 0 : n;
  if (r < 0) return r;
  return ResetPrnSelect();
}

// Returns 0 when there is data to show, 1 when the conditions dialog did not end with OK, and a
// negative id on failure. Create tells the three apart.
long ClK050Wnd::CreateData() {
  long gengou = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&gengou); r < 0) return r;
  m_gengou = gengou;
  m_proc->SetConv(&m_ymd, m_gengou);
  long now = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&now, &first); r < 0) return r;
  // The current month arrives as year times 100 plus month, so 202406 gives 2024. The dialog then
  // starts with January to December of that year.
  m_cond->StartYear = m_cond->EndYear = static_cast<int32_t>(now / 100);
  m_cond->StartMonth = 1, m_cond->EndMonth = 12;
  m_cond->Bumon = 0, m_cond->Group = 0, m_cond->AllItems = 1, m_cond->HideZero = 0;
  if (AskConditions(nullptr) != IDOK) return 1;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  m_table.reset(new (std::nothrow) StK050TABLE);
  long r = m_table ? Tally(1) : -10000;
  // An empty tally stops the window from opening. In Rebuild the same result only brings a
  // message, because the window is already there.
  if (r == 0 && m_count == 0) r = -25200;
  // Only the item count and names are set here. The headings need the list rows, which
  // OnCreateWindow makes before it calls this with 1.
  if (r == 0) r = MakeItemList(0);
  ::SetCursor(old);
  if (r < 0) return r;
  if (m_tooMany) Show(-25303);
  return 0;
}

// Tallies first and creates the window only if there is something to show. A return of 0 means the
// object has already been deleted, so the caller must drop its pointer.
int ClK050Wnd::Create(const char* title, long style) {
  auto fail = [&](long code) {
    Show(code);
    delete this;
    return 0;
  };
  m_proc.reset(new (std::nothrow) ClK050Proc);
  if (!m_proc) return fail(-10000);
  // A provisional setting for Init. CreateData calls SetConv again once the real value of m_gengou
  // has been read.
  m_proc->SetConv(&m_ymd, 0);
  if (long r = m_proc->Init(); r < 0) return fail(r);
  LoadPrnInfo();
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  m_cw = look.cellWidth > 0 ? static_cast<int>(look.cellWidth) : 8;
  m_ch = look.cellHeight > 0 ? static_cast<int>(look.cellHeight) : 16;
  m_showTitle = ClKankyoMgr::Instance()->IsDispTitleBar();
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  // A first estimate without the title bar; ResizeCtrl computes the final position and moves the
  // grids if it differs.
  m_gridTop = barH + static_cast<int>(look.gapBelowBars) + m_ch + static_cast<int>(look.gapAboveGrid);
  const int frame = 4 + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
  m_listWidth = 42 * m_cw + frame;
  m_colWidth = 12 * m_cw + frame;
  if (long r = CreateData(); r != 0) {
    if (r > 0) {
      delete this;  // cancelled: no window, no message
      return 0;
    }
    return fail(r);
  }
  m_titleText = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kK050Code).GetString();
  if (m_titleText.size() > 254) m_titleText.resize(254);
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBSUM"));
  HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(229));
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), icon);
  // A failed creation has deleted this object (PostNcDestroy).
  return CMDIChildWnd::Create(cls, m_titleText.c_str(), static_cast<DWORD>(style), rectDefault, nullptr, nullptr) ? 1 : 0;
}

// Builds the controls and fills them from the tally CreateData made. Returning -1 makes the
// creation fail, which destroys the window.
int ClK050Wnd::OnCreateWindow(LPCREATESTRUCT cs) {
  auto fail = [&](long code) {
    SetRedraw(TRUE);
    Show(code);
    return -1;
  };
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  // Drawing is off while the controls are built. The fail path turns it on again before its
  // message, and the normal path does so at the end.
  SetRedraw(FALSE);
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  for (CInterMtrx*& g : m_grid) g = new (std::nothrow) CInterMtrx(m_font, reinterpret_cast<MTRX_COLOR*>(look.mtrxColor), 1);
  for (CStatic*& l : m_label) l = new (std::nothrow) CStatic;
  if (!m_grid[0] || !m_grid[1] || !m_label[0] || !m_label[1] || !m_label[2]) return fail(-10000);
  for (CStatic* l : m_label) {
    if (!l->Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 0, 0), this, kLabelId)) return fail(-10006);
    if (m_font) l->SetFont(m_font, FALSE);
  }
  if (long r = CreateFunctionBar(kK050Keys, CRect(0, 0, 768, 40))) return fail(r);
  if (m_showTitle) {
    m_title = new (std::nothrow) ClTitleBarEx;
    if (!m_title) return fail(-10000);
    if (!m_title->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId)) return fail(-10075);
    m_title->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(kK050Code)));
    m_title->SetText(m_titleText.c_str());
    m_title->SetProperty(4, look.titleFont);
    m_title->SetProperty(14, m_hWnd);
  }
  {
    CClientDC dc(this);
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The measured height of the font replaces the look's cell height, since labels and title bar
    // are sized from m_ch.
    if (tm.tmHeight > 0) m_ch = static_cast<int>(tm.tmHeight);
    if (old) dc.SelectObject(old);
  }
  // The first employee failing to load fails the creation with its message.
  if (long r = ChangeSyain(0); r < 0) return fail(r);
  // The order matters: the list rows decide which items are shown, MakeItemList(1) turns them into
  // headings, and InitMtrx sizes the ledger grid by those headings.
  if (long r = m_proc->MakeListRows(m_cond.get(), m_count, m_items); r < 0) return fail(r);
  if (long r = MakeItemList(1); r < 0) return fail(r);
  if (long r = InitMtrx(); r < 0) return fail(r);
  SetLabelText();
  SetRedraw(TRUE);
  ResizeCtrl();
  Invalidate();
  return 0;
}

// ---- items, grids and the selected employee

long ClK050Wnd::MakeItemList(int headings) {
  // Called twice per tally. With 0 it sets the item count and names; with 1, after MakeListRows,
  // it collects the items to show and their headings. Both calls reset m_tooMany and m_shown.
  m_tooMany = 0;
  m_shown = 0;
  long n = 0, cut = 0;
  // Year and month are joined into one number, so January 2024 becomes 202401.
  const long start = long(m_cond->StartYear) * 100 + m_cond->StartMonth;
  const long end = long(m_cond->EndYear) * 100 + m_cond->EndMonth;
  if (long r = m_proc->MakeItemList(0, 0, start, end, &n, &cut); r < 0) return r;
  // Items past kMaxItems are dropped and reported through m_tooMany, the same flag the proc sets
  // when it cuts the list itself.
  if (n > kMaxItems) n = kMaxItems, cut = 1;
  m_tooMany = cut;
  m_items = n;
  if (headings == 0) {
    m_names.assign(static_cast<size_t>(n), std::string());
    for (long i = 0; i < n; ++i)
      if (const StK050ITEM* it = m_proc->GetItem(i)) m_names[size_t(i)] = it->Name;
    return 0;
  }
  m_shownIdx.clear();
  // The line heading column holds "賞与 令和 6年1回目".
  m_heads.assign(1, std::string("　　　　　　　　　"));
  for (long i = 0; i < n; ++i) {
    StK050LISTROW row{};
    // A row that cannot be read is left out like a hidden one and does not fail the call. m_heads
    // holds one entry more than m_shownIdx, so m_shownIdx[c] belongs to grid column c + 1.
    if (m_proc->GetListRow(&row, i) < 0 || !row.Show) continue;
    m_shownIdx.push_back(i);
    m_heads.push_back(row.Name);
  }
  m_shown = static_cast<long>(m_shownIdx.size());
  return 0;
}

std::vector<std::string> ClK050Wnd::Headings() const { return m_heads; }

// Gives the grid column of an item code. Column 0 is the line heading, so the first shown item is
// 1; a null code or an item not shown gives -1.
long ClK050Wnd::ShownColumn(const char* code) const {
  for (size_t c = 0; code && c < m_shownIdx.size(); ++c)
    if (const StK050ITEM* it = m_proc->GetItem(m_shownIdx[c]); it && std::strcmp(it->Code, code) == 0)
      return static_cast<long>(c) + 1;
  return -1;
}

long ClK050Wnd::InitMtrx() {
  // A grid that already has a window is not created again.
  for (CInterMtrx* g : m_grid)
    if (!g->GetSafeHwnd() && !g->Create(this)) return -10002;
  for (CInterMtrx* g : m_grid) g->SetOneFocus();
  if (InitSyainMtrx() < 0 || InitDataMtrx() < 0) return -10002;
  FocusOn(m_focus);
  return 0;
}

long ClK050Wnd::InitSyainMtrx() {
  // Used at creation and after each tally to fit the list to m_count. The message numbers must be
  // passed in the order of kK050Msg, as WindowProc tells them apart by position.
  const UINT* m = kK050Msg[0];
  if (!m_grid[0]->Initial(m_count, 1, 0, gK050ListFormats, 2, gK050ListTitles, 0, 0, static_cast<long>(m_gridTop), 0, 0,
                          nullptr, m[0], m[1], m[2], m[3], m[4], m[5], m[6], 0, 0, 0))
    return -10002;
  SetPrnKeyLock();
  return 0;
}

long ClK050Wnd::InitDataMtrx() {
  // One column for the line heading plus one for each shown item: 12 shown items make 13 columns.
  const size_t cols = static_cast<size_t>(m_shown) + 1;
  if (m_heads.size() < cols) m_heads.resize(cols);
  m_headPtr.assign(cols, nullptr);
  m_kinds.assign(cols, 2);
  m_kinds[0] = 1;
  m_dl.assign(cols, MTRX_DLINE{});
  for (size_t c = 0; c < cols; ++c) {
    // m_headPtr points into the strings of m_heads, so the pointers are good only until m_heads
    // changes. After that this method has to run again.
    m_headPtr[c] = m_heads[c].data();
    m_dl[c] = MTRX_DLINE{0, 0, static_cast<short>(c), static_cast<short>(c), 2, kK050Empty};
  }
  const UINT* m = kK050Msg[1];
  if (!m_grid[1]->Initial(m_count > 0 ? m_lines : 0, 1, 0, m_kinds.data(), static_cast<short>(cols), m_headPtr.data(), 0,
                          0, static_cast<long>(m_gridTop), 1, static_cast<short>(cols),
                          reinterpret_cast<char*>(m_dl.data()), m[0], m[1], m[2], m[3], m[4], m[5], m[6], 0, 0, 0))
    return -10002;
  m_grid[1]->SetHScroll(1);
  return 0;
}

// Loads one employee's ledger and makes it the current one. Without employees it clears the line
// and the selection and still returns 0.
long ClK050Wnd::ChangeSyain(long row) {
  if (m_count > 0) {
    m_table.reset(new (std::nothrow) StK050TABLE);
    if (!m_table) return -10000;
    // Set to 0 before anything is read, so after a failure LineTexts does not hand out lines of
    // the fresh, unfilled table.
    m_lines = 0;
    StK050SYAINLINE line{};
    if (long r = m_proc->GetSyainInfo(&line, row); r < 0) return r;
    *m_line = line;
    m_code = std::atol(line.Code);
    // The row is recorded once the employee's line has been read, before the ledger itself. A
    // failure in GetSyainData therefore leaves m_row on the new employee.
    m_row = row;
    long used = 0;
    if (long r = m_proc->GetSyainData(m_table.get(), m_code, &used); r < 0) return r;
    m_lines = used;
    SetLabelText();
  } else {
    *m_line = StK050SYAINLINE{};
    m_lines = 0;
    m_row = 0;
  }
  LockFuncKey(false);
  return 0;
}

void ClK050Wnd::SetLabelText() {
  std::string texts[3];
  if (m_count > 0) {
    // The extra zero byte ends the text even when the name fills its whole field.
    char name[sizeof m_line->Name + 1] = {};
    std::memcpy(name, m_line->Name, sizeof m_line->Name);
    texts[0] = std::string(m_line->Code) + "　" + name;
  }
  m_proc->GetJokenText(1, m_cond.get(), &texts[1]);
  m_proc->GetJokenText(2, m_cond.get(), &texts[2]);
  for (int i = 0; i < 3; ++i)
    if (m_label[i] && m_label[i]->GetSafeHwnd()) m_label[i]->SetWindowText(texts[i].c_str());
}

std::string ClK050Wnd::LabelText(int i) const {
  if (i < 0 || i > 2 || !m_label[i] || !m_label[i]->GetSafeHwnd()) return "";
  CString t;
  m_label[i]->GetWindowText(t);
  return t.GetString();
}

long ClK050Wnd::ListTexts(long line, std::vector<std::string>* cells, unsigned long* colour) {
  // There are always two cells, blank when the list is empty, so the grid gets a text for both
  // columns.
  cells->assign(2, std::string());
  if (colour) *colour = 0;
  if (m_count <= 0) return 0;
  StK050SYAINLINE l{};
  if (long r = m_proc->GetSyainInfo(&l, line); r < 0) return r;
  char name[sizeof l.Name + 1] = {};
  std::memcpy(name, l.Name, sizeof l.Name);
  (*cells)[0] = l.Code, (*cells)[1] = name;
  // An employee whose TaishokuYMD is filled in gets a different text colour; the others keep 0.
  if (colour && l.TaishokuYMD != ClK050Access::GetEmptyDate()) *colour = 0xFF0000;
  return 0;
}

// Makes the texts of one ledger line, or of the total line for kK050Total. Any other line outside
// 0 to m_lines - 1 gives no cells and returns 0, and WindowProc then draws nothing.
long ClK050Wnd::LineTexts(long line, std::vector<std::string>* cells) {
  cells->clear();
  if (m_count <= 0 || !m_table || (line != kK050Total && (line < 0 || line >= m_lines))) return 0;
  std::unique_ptr<StK050COLUMN> col(new (std::nothrow) StK050COLUMN);
  if (!col) return -10000;
  if (long r = m_proc->GetColumnData(m_table.get(), nullptr, col.get(), line, line == kK050Total ? 0 : 1); r < 0)
    return r;
  cells->push_back(col->Heading);
  for (long idx : m_shownIdx) {
    char text[64] = {};
    // An item with 0 integer digits is left blank. Kind 6 is written as a time, anything else as a
    // number with the item's decimals.
    const int digits = col->IntDigits[idx];
    const StK050ITEM* it = m_proc->GetItem(idx);
    CY v;
    // A CY counts ten-thousandths, so a stored value of 12345000 stands for 1234.5.
    v.int64 = col->Values[idx];
    if (digits == 0) text[0] = '\0';
    else if (it && it->Kind == 6) CConvertTime::ConvertTime(text, v, static_cast<short>(digits), true, 0);
    else m_conv.ConvCYtoStr(text, v, static_cast<short>(digits), static_cast<short>(col->DecDigits[idx]));
    cells->push_back(text);
  }
  return 0;
}

// ---- layout and painting

void ClK050Wnd::ResizeCtrl() {
  // Size messages can come before the controls exist, so nothing is laid out until the function
  // bar and the ledger grid have windows.
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd() || !m_grid[1] || !m_grid[1]->GetSafeHwnd()) return;
  CRect c;
  GetClientRect(&c);
  const int W = c.Width();
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  const int barH = look.fbHeight > 0 ? static_cast<int>(look.fbHeight) : 40;
  const int gap = static_cast<int>(look.gapBelowBars);
  const int left = static_cast<int>(look.leftMargin);
  m_pFuncBar->MoveWindow(0, static_cast<int>(look.fbTop), W, barH);
  int top = static_cast<int>(look.fbTop) + barH;
  if (m_showTitle && m_title && m_title->GetSafeHwnd()) {
    // The title bar ends 3 pixels left of the position the function bar reports, and at least 1
    // pixel of width is kept in a narrow window.
    const int right = m_pFuncBar->TitleRight(m_hWnd, W - 9, true) - 3;
    const int h = m_ch + 14;
    m_title->MoveWindow(left, top + gap, std::max(1, right - left), h);
    top += gap + h;
  }
  const int widths[3] = {40, 42, 27};
  // The step adds the current label's width before i moves on. With m_cw 8 and a left margin of 0,
  // the labels start at 0, 320 and 656.
  for (int i = 0, x = left; i < 3; x += widths[i] * m_cw, ++i)
    if (m_label[i] && m_label[i]->GetSafeHwnd()) m_label[i]->MoveWindow(x, top + gap, widths[i] * m_cw, m_ch);
  const int gridTop = top + gap + m_ch + static_cast<int>(look.gapAboveGrid);
  if (gridTop != m_gridTop || m_showTitle) {
    m_gridTop = gridTop;
    for (CInterMtrx* g : m_grid)
      if (g && g->GetSafeHwnd()) g->MoveTop(static_cast<short>(gridTop), 0);
  }
  // The integer division comes first: a width of 1005 with m_cw 8 gives 100 * 7.7 + 8 = 778, and
  // the ledger grid gets 1005 + 16 - 778 = 243. The two values always add up to W + 2 * m_cw.
  const int s = static_cast<int>((W / 10) * 7.7) + m_cw;
  m_grid[0]->ReSize(static_cast<short>(s), 0);
  m_grid[1]->ReSize(0, static_cast<short>(W + 2 * m_cw - s));
  FocusOn(m_focus);
  Invalidate();
}

// Draws the total line on the given device context, one cell per column. It is not a grid row, so
// each paint has to draw it again.
void ClK050Wnd::ShowTotalLine(CDC* dc) {
  if (!m_grid[1] || !m_grid[1]->GetSafeHwnd() || m_count <= 0) return;
  std::vector<std::string> cells;
  if (long r = LineTexts(kK050Total, &cells); r < 0) return Show(r);
  for (size_t i = 0; i < cells.size(); ++i) {
    // Each text is cut to 79 bytes before it is drawn. The record points into cells, which lives
    // until the loop ends.
    if (cells[i].size() > 79) cells[i].resize(79);
    MTRX_DLINE rec{0, 0, static_cast<short>(i), static_cast<short>(i), static_cast<short>(i == 0 ? 1 : 2), cells[i].data()};
    m_grid[1]->ShowDLine(dc, reinterpret_cast<char*>(&rec));
  }
}

void ClK050Wnd::Paint() {
  // CPaintDC marks the window as painted when it goes away, so it is needed even when there is
  // nothing to draw. The old font goes back in before that.
  CPaintDC dc(this);
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  for (CInterMtrx* g : m_grid)
    if (g && g->GetSafeHwnd()) g->ShowUpDown(&dc);
  ShowTotalLine(&dc);
  if (old) dc.SelectObject(old);
}

void ClK050Wnd::FocusOn(int grid) {
  // Remembered even while the grid has no window, so a later FocusOn(m_focus) still reaches the
  // right one.
  m_focus = grid;
  if (m_grid[grid] && m_grid[grid]->GetSafeHwnd()) {
    m_grid[grid]->SetFocus();
    m_grid[grid]->NaSetFocus();
    if (m_grid[1 - grid] && m_grid[1 - grid]->GetSafeHwnd()) m_grid[1 - grid]->NaKillFocus();
  }
}

// ---- keys, selection and the menu

void ClK050Wnd::LockFuncKey(bool lock) {
  if (!m_pFuncBar || !m_pFuncBar->GetSafeHwnd()) return;
  for (short k : {6, 7, 8, 11}) m_pFuncBar->SetKeyLock(k, lock ? 1 : 0);
  // Unlocking frees all four keys, so the print lock, which depends on the data, is set again
  // afterwards.
  if (!lock) SetPrnKeyLock();
}

void ClK050Wnd::SetPrnKeyLock() {
  // 384 has bits 7 and 8 set, the positions of F8 and F9 in kK050Keys. They are locked when there
  // are no employees or no shown items.
  if (m_pFuncBar && m_pFuncBar->GetSafeHwnd()) m_pFuncBar->SetLockMask(m_count <= 0 || m_shown == 0 ? 384 : 0);
}

// Handles a key pressed in either grid; g is 0 for the employee list and 1 for the ledger. Keys
// not used for moving go on to OnFunctionKey.
void ClK050Wnd::GridKey(int g, UINT key) {
  CInterMtrx* grid = m_grid[g];
  const long count = g == 0 ? m_count : m_lines;
  const long cur = grid->GetCurSel();
  switch (key) {
    case VK_TAB: return FocusOn(1 - g);
    case VK_ESCAPE:
      if (CWnd* frame = GetMDIFrame()) frame->SendMessage(1725, 0, 0);
      return;
    case VK_PRIOR: return grid->PagePrev();
    case VK_NEXT: return grid->PageNext();
    case VK_HOME: return grid->SetCurSel(0, 1);
    // An empty grid goes to row 0 and not to -1.
    case VK_END: return grid->SetCurSel(count > 0 ? count - 1 : 0, 1);
    case VK_UP:
      if (cur > 0) grid->SetCurSel(cur - 1, 1);
      return;
    case VK_DOWN:
      if (cur < count - 1) grid->SetCurSel(cur + 1, 1);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      // The employee list has no sideways movement, so both arrows switch to the ledger, where
      // they move one column.
      if (g == 0) return FocusOn(1);
      grid->SetCurRow(static_cast<short>(key == VK_LEFT ? -1 : 1));
      return;
    case VK_RETURN: return;
    default: return OnFunctionKey(key);
  }
}

void ClK050Wnd::SelChanged(long previous) {
  // Swallows one notification: the one caused by putting the selection back after a failed load.
  // Without it that step would load an employee again.
  if (m_suppress) {
    m_suppress = false;
    return;
  }
  const long cur = m_grid[0]->GetCurSel();
  if (cur == previous) return;
  if (long r = ChangeSyain(cur); r < 0) {
    // Must be set before SetCurSel, which can report the change before it returns.
    m_suppress = true;
    m_grid[0]->SetCurSel(previous, 1);
    return Show(r);
  }
  FocusOn(m_focus);
  m_grid[1]->Invalidate();
  ResizeCtrl();
}

void ClK050Wnd::DispMtrxMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | (KeyLocked(6) ? MF_GRAYED : 0u), kCmdJoken, "集計条件(&C)");
  menu.AppendMenu(MF_STRING | (KeyLocked(7) ? MF_GRAYED : 0u), kCmdPrint, "印刷(&P)");
  menu.AppendMenu(MF_STRING | (KeyLocked(8) ? MF_GRAYED : 0u), kCmdText, "テキスト(&T)");
  // WM_MENUCHAR arrives while TrackPopupMenu is still running and reads this flag to tell the
  // popup from the window's own menus.
  m_menuOpen = true;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_menuOpen = false;
}

// Grid keys and menu commands both end up here, so the lock check holds for either route.
void ClK050Wnd::OnFunctionKey(UINT key) {
  switch (key) {
    case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "K/k050win.htm"); break;
    case VK_F7:
      // A key from a grid while a tally runs finds the bar locked.
      if (!KeyLocked(6)) OnF7Key();
      break;
    case VK_F8:
      if (!KeyLocked(7)) OnF8Key();
      break;
    case VK_F9:
      if (!KeyLocked(8)) OnF9Key();
      break;
    case VK_F12:
      // Posted, so the window is not destroyed while the handler of this key is still running.
      if (!KeyLocked(11)) PostMessage(WM_CLOSE);
      break;
    default: break;
  }
}

BOOL ClK050Wnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kCmdJoken) return OnFunctionKey(VK_F7), TRUE;
  if (LOWORD(wParam) == kCmdPrint) return OnFunctionKey(VK_F8), TRUE;
  if (LOWORD(wParam) == kCmdText) return OnFunctionKey(VK_F9), TRUE;
  return CMDIChildWnd::OnCommand(wParam, lParam);
}

BOOL ClK050Wnd::PreTranslateMessage(MSG* msg) {
  if (RouteFunctionKey(msg)) return TRUE;
  return CMDIChildWnd::PreTranslateMessage(msg);
}

// ---- F7 and the reload

void ClK050Wnd::Rebuild(bool fromF7) {
  // Tallies again and rebuilds both grids, after F7 with new conditions or for a reload. Every way
  // out goes through end(), which restores the cursor, closes the progress window and unlocks the
  // keys before it shows a message.
  ClScaleDlg scale(16, nullptr);
  const CString name = ClMenuMgr::Instance()->GetAppName(kK050Code);
  scale.StartScale(this, name.GetString(), "集計中...", 0, "中断");
  scale.DispScaleMsg((std::string(name.GetString()) + "　集計中").c_str());
  // Messages handled during the tally could otherwise start another one or begin a print.
  LockFuncKey(true);
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  auto end = [&](long code) {
    ::SetCursor(old);
    scale.EndScale();
    LockFuncKey(false);
    if (code < 0) Show(code);
  };
  if (!fromF7) {
    long gengou = 0;
    if (long r = ClGyomuMgr::Instance()->GetGengou(&gengou); r < 0) return end(r);
    m_gengou = gengou;
    m_proc->SetConv(&m_ymd, m_gengou);
  } else {
    m_table.reset(new (std::nothrow) StK050TABLE);
    if (!m_table) return end(-10000);
  }
  if (long r = Tally(fromF7 ? 2 : 3); r < 0) {
    // Nothing stale stays listed: the grids are emptied with the tally.
    m_lines = 0, m_shown = 0, m_shownIdx.clear(), m_heads.assign(1, std::string());
    InitSyainMtrx();
    InitDataMtrx();
    SetLabelText();
    Invalidate();
    return end(r);
  }
  SetLabelText();
  // The same order as at creation: items, list rows, then headings.
  long r = MakeItemList(0);
  if (r == 0) r = m_proc->MakeListRows(m_cond.get(), m_count, m_items);
  // Kept aside because the second MakeItemList call resets m_tooMany.
  const long tooMany = m_tooMany;
  if (r == 0) r = MakeItemList(1);
  if (r < 0) return end(r);
  if (InitSyainMtrx() < 0) {
    end(-10003);
    Invalidate();
    return ResizeCtrl();
  }
  m_grid[0]->SetCurSel(0, 0);
  m_grid[0]->Invalidate();
  // Has to come before InitDataMtrx, which takes the ledger's row count from the m_lines set here.
  if (long e = ChangeSyain(0); e < 0) {
    end(e);
    Show(-10003);
    Invalidate();
    return ResizeCtrl();
  }
  if (InitDataMtrx() < 0) {
    end(-10003);
    Invalidate();
    return ResizeCtrl();
  }
  m_grid[1]->Invalidate();
  Invalidate();
  ResizeCtrl();
  end(0);
  if (fromF7) {
    if (m_count == 0) Show(-25200);
    if (tooMany || m_tooMany) Show(-25303);
  } else {
    // Reached only when the whole reload went through; an earlier return leaves both flags as they
    // were.
    m_bUpdate = 0, m_bReload = 0;
  }
}

void ClK050Wnd::OnF7Key() {
  if (AskConditions(this) != IDOK) return;
  // Shows the new conditions while the tally is still running.
  SetLabelText();
  Rebuild(true);
}

// A tally that ends early keeps the reload pending.
void ClK050Wnd::ReloadData() {
  m_bReload = 1;
  Rebuild(false);
}

// ---- printing

long ClK050Wnd::SetMaxPage(WPARAM wParam, LPARAM) { return m_job ? m_job->OnMaxPage(static_cast<long>(wParam)) : 0; }

long ClK050Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  if (m_job) m_job->OnFormData(static_cast<long>(wParam), static_cast<long>(lParam));
  return 0;
}

long ClK050Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  // The base class finishes the print before the selected employee is read again and the ledger
  // redrawn.
  ClScreenWnd::EndPrint(wParam, lParam);
  ChangeSyain(m_row);
  if (m_grid[1]) m_grid[1]->Invalidate();
  return 0;
}

// After a preview's reopen request the print dialog comes again.
void ClK050Wnd::PrintAgain() { PostMessage(kK050Reprint); }

void ClK050Wnd::OnClose() {
  // LoadPrnInfo reads this record back by the same kind, key and size. A failed save is shown, but
  // the window still closes.
  if (long r = ClSaveMgr::Instance()->SetSaveData(2, kK050PrnKey, m_prnInfo.get(), sizeof *m_prnInfo); r < 0) Show(r);
  ClScreenWnd::OnClose();
}

// ---- messages

LRESULT ClK050Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Grid messages come first, once the grid concerned has a window. Anything not taken here goes
  // to the switch below and then to the base class.
  for (int g = 0; g < 2; ++g) {
    const UINT* m = kK050Msg[g];
    if (!m_grid[g] || !m_grid[g]->GetSafeHwnd()) break;
    if (message == m[0]) {
      const long line = static_cast<long>(lParam);
      std::vector<std::string> cells;
      unsigned long colour = 0;
      const long r = g == 0 ? ListTexts(line, &cells, &colour) : LineTexts(line, &cells);
      if (r < 0) {
        // One paint can ask for many rows, so the first failure posts a single error, whose
        // handler shows it and closes the window. The id is sent as a positive number and negated
        // again there.
        if (g == 0 && !m_rowErrorPosted) {
          m_rowErrorPosted = true;
          PostMessage(kK050RowError, static_cast<WPARAM>(-r), 0);
        } else if (g == 1) {
          Show(r);
        }
        return 0;
      }
      if (g == 1 && cells.empty()) return 0;
      // These pointers lead into cells, so the texts are good only while ShowData runs.
      std::vector<char*> p(cells.size());
      for (size_t i = 0; i < cells.size(); ++i) p[i] = cells[i].data();
      m_grid[g]->ShowData(line, 0, p.data(), colour);
      return 0;
    }
    if (message == m[2]) return GridKey(g, static_cast<UINT>(wParam)), 0;
    if (g == 0 && message == m[3]) return SelChanged(static_cast<long>(lParam)), 0;
    if (message == m[4]) return DispMtrxMenu(reinterpret_cast<const POINT*>(lParam)), 0;
    if (message == m[5] || message == m[6]) return FocusOn(g), 0;
    if (message == m[1] || message == m[3]) return 0;
  }
  switch (message) {
    // The base WindowProc is skipped here because OnCreateWindow calls CMDIChildWnd::OnCreate
    // itself.
    case WM_CREATE: return OnCreateWindow(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_SIZE: {
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* frame = GetMDIFrame()) frame->PostMessage(1354, 0, 0);
      ResizeCtrl();
      return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      mm->ptMinTrackSize.x = 800;
      mm->ptMinTrackSize.y = 384;
      return 0;
    }
    case WM_SETFOCUS:
      ClScreenWnd::WindowProc(message, wParam, lParam);
      // The frame does not keep the focus but hands it to the grid that had it last.
      FocusOn(m_focus);
      return 0;
    case WM_KILLFOCUS:
    case WM_DESTROY: {
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* frame = GetMDIFrame()) frame->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_MDIACTIVATE: {
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      if (CWnd* frame = GetMDIFrame()) frame->PostMessage(1354, 0, 0);
      return r;
    }
    case WM_HSCROLL:
      if (m_grid[1] && m_grid[1]->GetSafeHwnd())
        m_grid[1]->HScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(lParam));
      break;
    case WM_MENUCHAR:
      // A letter that matches no entry closes the popup.
      if (m_menuOpen) return MAKELRESULT(0, MNC_CLOSE);
      if (IsZoomed()) return 0;
      break;
    case WM_INITMENUPOPUP: {
      // The base class goes first, so the state set below for the conditions command is the one
      // that stays.
      const LRESULT r = ClScreenWnd::WindowProc(message, wParam, lParam);
      HMENU menu = reinterpret_cast<HMENU>(wParam);
      ::EnableMenuItem(menu, kCmdJoken, MF_BYCOMMAND | (KeyLocked(6) ? MF_GRAYED : MF_ENABLED));
      return r;
    }
    case kK050RowError:
      Show(-static_cast<long>(wParam));
      PostMessage(WM_CLOSE);
      return 0;
    case 1924: PostMessage(WM_CLOSE); return 0;
    // Calls OnF8Key directly and so skips the lock check in OnFunctionKey; an empty list is still
    // turned away there.
    case kK050Reprint: OnF8Key(); return 0;
    default: break;
  }
  return ClScreenWnd::WindowProc(message, wParam, lParam);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenK050, ClK050Wnd)
