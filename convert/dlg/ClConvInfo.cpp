// Dialog 24006, the closing day and pay day of the companies that exist
// only on the personnel side (see ClConvInfo.h). Dates come from the
// business-state manager's pay-day calculation by pay standard.
#include "ClConvInfo.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ConvDialogStart.h"
#include "ClMsgMgr.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "win/afxview.h"
#include "win/clock.h"
#include "win/oledate.h"
#include "win/wndres.h"

namespace {
constexpr UINT kConvInfoDlg = 24006, kConvInfoGrid = 24007, kConvInfoOk = 24033, kConvInfoHelp = 24044,
               kConvInfoList = 5, kConvInfoFuncMsg = 1204;
constexpr long kConvInfoLastDay = 99, kConvInfoCols = 5, kConvInfoSpareRows = 10;
constexpr long kConvInfoWidths[kConvInfoCols] = {190, 60, 60, 200, 90};
const char* const kConvInfoHeads[kConvInfoCols] = {"会社名", "締日", "支給日", "支給日の設定", "給与基準"};
const char* const kConvInfoPayMonth[2] = {"当月の支給日として扱う", "翌月の支給日として扱う"};
const char* const kConvInfoStandard[2] = {"締日に合わせる", "支給日に合わせる"};
const UINT kConvInfoCloseIds[12] = {24021, 24022, 24023, 24024, 24025, 24026,
                                    24027, 24028, 24029, 24030, 24031, 24032};
const UINT kConvInfoPayIds[12] = {24034, 24035, 24036, 24037, 24038, 24039,
                                  24040, 24041, 24042, 24043, 24045, 24046};


CString ConvInfoDayText(long day) {
  if (day == kConvInfoLastDay) return CString("末日");
  char t[16];
  std::snprintf(t, sizeof t, "%2ld日", day);
  return CString(t);
}

bool ConvInfoQualifies(const StCONVCOMPINFO* e) { return e && e->KyuCompanyId == 0 && e->QelCompanyId != 0; }

// The twelve months of `year` for an entry: false when one has no valid
// closing or pay date.
bool ConvInfoMonths(const StCONVCOMPINFO& e, long year, CString* closeText, CString* payText) {
  bool ok = true;
  for (long m = 1; m <= 12; ++m) {
    double cd = 0, pd = 0;
    long cs = -1, ps = -1;
    ClGyomuMgr::GetDayDATE(e.PayStandard == 0 ? 1 : 0, year, m, e.CloseDay, e.PayDay, e.PayMonth, &cd, &pd, &cs, &ps,
                           1, 0);
    if (cs == -1 || ps == -1) ok = false;
    auto text = [](long status, double date) {
      if (status == -1) return CString("-/-");
      COleDateTime t(date);
      char s[16];
      std::snprintf(s, sizeof s, "%d/%d", t.GetMonth(), t.GetDay());
      return CString(s);
    };
    if (closeText) closeText[m - 1] = text(cs, cd);
    if (payText) payText[m - 1] = text(ps, pd);
  }
  return ok;
}

long ConvInfoYear() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear;
}

bool ConvInfoDown(int vk) { return GetKeyState(vk) < 0; }
}  // namespace

BEGIN_MESSAGE_MAP(ClConvInfoCombo, CComboBox)
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

BOOL ClConvInfoCombo::OnMouseWheel(UINT, short, CPoint) { return TRUE; }

BEGIN_MESSAGE_MAP(ClConvInfo, CDialog)
  ON_BN_CLICKED(kConvInfoOk, OnOkButton)
  ON_BN_CLICKED(kConvInfoHelp, OnHelpButton)
  ON_CBN_SELENDOK(kConvInfoList, OnListEndOk)
  ON_CBN_SELENDCANCEL(kConvInfoList, OnListEndCancel)
END_MESSAGE_MAP()

ClConvInfo::ClConvInfo(CPtrArray* companies, CWnd* parent) : CDialog(kConvInfoDlg, parent), m_pCompanies(companies) {}

ClConvInfo::~ClConvInfo() {
  delete m_pSub;
  delete m_pList;
  delete m_pListFont;
  delete m_pGridFont;
}

INT_PTR ClConvInfo::DoModal() {
  AFX_MANAGE_RESOURCES use(convdlg::Module());
  return CDialog::DoModal();
}

void ClConvInfo::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kConvInfoGrid, m_grid);
  for (int m = 0; m < 12; ++m) {
    DDX_Text(dx, static_cast<int>(kConvInfoCloseIds[m]), m_closeText[m]);
    DDX_Text(dx, static_cast<int>(kConvInfoPayIds[m]), m_payText[m]);
  }
}

BOOL ClConvInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!convdlg::StartDialog(this, this, &m_pSub, kConvInfoDlg, kConvInfoFuncMsg)) return FALSE;
  m_pList = new (std::nothrow) ClConvInfoCombo;
  m_pListFont = new (std::nothrow) CFont;
  if (!m_pList || !m_pListFont || !m_pList->Create(0x5020000B, CRect(0, 0, 0, 0), this, kConvInfoList) ||
      !m_pListFont->CreateFont(0, 0, 0, 0, 400, 0, 0, 0, 128, 1, 2, 1, 0x33, "System")) {
    EndDialog(-10005);
    return FALSE;
  }
  m_pList->SetFont(m_pListFont);
  SetUpGrid();
  Fill();
  m_grid.SelectArea(0);
  m_grid.SetCurRow(0);
  m_grid.SetCurCol(1);
  return TRUE;
}

void ClConvInfo::SetUpGrid() {
  m_rows = 0;
  for (INT_PTR i = 0; i < m_pCompanies->GetSize(); ++i)
    if (ConvInfoQualifies(static_cast<StCONVCOMPINFO*>(m_pCompanies->GetAt(i)))) ++m_rows;
  m_pGridFont = new (std::nothrow) CFont;
  // 12 points of the original's small System face is 10 of ours.
  if (m_pGridFont) m_pGridFont->CreatePointFont(100, "System");
  // The pay standard's column takes what the others leave of the grid, so
  // its texts show whole.
  long widths[kConvInfoCols];
  std::memcpy(widths, kConvInfoWidths, sizeof widths);
  CRect client;
  m_grid.GetClientRect(&client);
  const long rest = client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 6 -
                    (widths[0] + widths[1] + widths[2] + widths[3]);
  if (rest > widths[4]) widths[4] = rest;
  ClTGrid& g = m_grid;
  g.Clear();
  g.SelectArea(-1);
  g.SetRowHeight(24);
  if (m_pGridFont) g.SetFont(m_pGridFont);
  g.SetCols(kConvInfoCols);
  g.SetRows(1);
  for (long c = 0; c < kConvInfoCols; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColEllipsis, c, 0L);
    g.SetCellText(0, c, kConvInfoHeads[c]);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    g.SetProperty(ClTGrid::kColForeColor, c, 0L);
    g.SetProperty(ClTGrid::kColBackColor, c, 0xC0C0C0L);
  }
  g.SelectArea(0);
  g.SetCols(kConvInfoCols);
  g.SetRows(m_rows + kConvInfoSpareRows);
  g.SetDataRows(m_rows);
  if (m_pGridFont) {
    g.SetFont(m_pGridFont);
    g.SetEditFont(m_pGridFont);
  }
  g.SetRowHeight(24);
  g.SetProperty(ClTGrid::kCurRowColor, 0xFFEDC4L);
  g.SetProperty(ClTGrid::kBackColor, 0xFFFFFFL);
  g.SetProperty(ClTGrid::kFrameColor, 0xC0C0C0L);
  g.SetProperty(ClTGrid::kLineColor, 0xC0C0C0L);
  for (long c = 0; c < kConvInfoCols; ++c) {
    g.SetProperty(ClTGrid::kColForeColor, c, 0L);
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColEllipsis, c, 0L);
  }
  for (long r = 0; r < m_rows + kConvInfoSpareRows; ++r)
    for (long c = 0; c < kConvInfoCols; ++c) g.SetCellFormat(r, c, c == 0 ? 0x4019 : 0x4049);
  g.EndLayout();
  g.SelectArea(1);
  g.SetRows(0);
}

StCONVCOMPINFO* ClConvInfo::EntryOfRow(long row) const {
  long n = 0;
  for (INT_PTR i = 0; i < m_pCompanies->GetSize(); ++i) {
    auto* e = static_cast<StCONVCOMPINFO*>(m_pCompanies->GetAt(i));
    if (ConvInfoQualifies(e) && n++ == row) return e;
  }
  return nullptr;
}

void ClConvInfo::Fill() {
  m_grid.SelectArea(0);
  for (long r = 0; r < m_rows; ++r) {
    const StCONVCOMPINFO* e = EntryOfRow(r);
    m_grid.SetCellText(r, 0, e->Name);
    m_grid.SetCellText(r, 1, static_cast<const char*>(ConvInfoDayText(e->CloseDay)));
    m_grid.SetCellText(r, 2, static_cast<const char*>(ConvInfoDayText(e->PayDay)));
    m_grid.SetCellText(r, 3, kConvInfoPayMonth[e->PayMonth == 1]);
    m_grid.SetCellText(r, 4, kConvInfoStandard[e->PayStandard == 1]);
  }
  m_grid.Refresh();
  Refresh();
}

void ClConvInfo::Refresh() {
  m_grid.SelectArea(0);
  const StCONVCOMPINFO* e = EntryOfRow(m_grid.GetCurRow());
  if (!e) return;
  char title[128];
  std::snprintf(title, sizeof title, "データコンバート - 会社名：%s", e->Name);
  SetWindowText(title);
  ConvInfoMonths(*e, ConvInfoYear(), m_closeText, m_payText);
  UpdateData(FALSE);
}

void ClConvInfo::LayList(long row, long col) {
  if (col < 1 || col > 4) return;
  m_pList->ResetContent();
  long l = 0, t = 0, r = 0, b = 0;
  m_grid.GetCellRect(col, row, &l, &t, &r, &b);
  CRect cell(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
  m_grid.MapWindowPoints(this, &cell);
  m_pList->SetItemHeight(-1, static_cast<UINT>(cell.Height() - 5));
  m_pList->MoveWindow(cell.left, cell.top, cell.Width(), cell.Height() + 145);
  if (col <= 2) {
    for (int d = 1; d <= 27; ++d) m_pList->SetItemData(m_pList->AddString(ConvInfoDayText(d)), static_cast<DWORD_PTR>(d));
    m_pList->SetItemData(m_pList->AddString("末日"), static_cast<DWORD_PTR>(kConvInfoLastDay));
  } else {
    const char* const* texts = col == 3 ? kConvInfoPayMonth : kConvInfoStandard;
    for (int i = 0; i < 2; ++i) m_pList->SetItemData(m_pList->AddString(texts[i]), static_cast<DWORD_PTR>(i));
  }
  m_pList->SetFocus();
  m_pList->ShowWindow(SW_SHOW);
  m_grid.SelectArea(0);
  const std::string text = m_grid.GetCellText(row, col);
  if (text.empty()) return;
  const int pos = m_pList->FindStringExact(-1, text.c_str());
  if (pos < 0) return;
  m_pList->SetCurSel(pos);
  m_listPos[col - 1] = pos;
}

void ClConvInfo::HideList() {
  if (m_pList) m_pList->ShowWindow(SW_HIDE);
}

void ClConvInfo::OnListEndOk() {
  m_grid.SelectArea(0);
  const long col = m_grid.GetCurCol(), row = m_grid.GetCurRow();
  if (col < 1 || col > 4) return;
  const int pos = m_pList->GetCurSel();
  if (pos < 0 || pos == m_listPos[col - 1]) return;
  StCONVCOMPINFO* e = EntryOfRow(row);
  if (!e) return;
  m_listPos[col - 1] = pos;
  if (col <= 2) {
    const long day = pos == 27 ? kConvInfoLastDay : pos + 1;
    (col == 1 ? e->CloseDay : e->PayDay) = static_cast<int32_t>(day);
    m_grid.SetCellText(row, col, static_cast<const char*>(ConvInfoDayText(day)));
  } else {
    (col == 3 ? e->PayMonth : e->PayStandard) = pos;
    m_grid.SetCellText(row, col, (col == 3 ? kConvInfoPayMonth : kConvInfoStandard)[pos]);
  }
  m_grid.RefreshCell(row, col);
  Refresh();
}

void ClConvInfo::OnListEndCancel() {
  m_grid.SelectArea(0);
  const long col = m_grid.GetCurCol();
  if (col >= 1 && col <= 4) m_pList->SetCurSel(m_listPos[col - 1]);
}

void ClConvInfo::OnCursorMoved(long row, long col) {
  if (row < m_firstVisible || row > m_lastVisible || col == 0) HideList();
  else LayList(row, col);
  if (row != m_curRow || col != m_curCol) {
    Refresh();
    if (col >= 1 && col <= 4) m_pList->SetFocus();
    m_curRow = row;
    m_curCol = col;
  }
}

void ClConvInfo::OnScrolled(long oldTop, long newTop) {
  if (oldTop == newTop) return;
  m_firstVisible = newTop;
  m_lastVisible = newTop + m_grid.GetRowsInView() - 1;
  m_grid.SelectArea(0);
  const long row = m_grid.GetCurRow();
  if (row >= m_firstVisible && row <= m_lastVisible) OnCursorMoved(m_curRow, m_curCol);
  else HideList();
}

void ClConvInfo::OnOkButton() {
  long row = 0;
  for (INT_PTR i = 0; i < m_pCompanies->GetSize(); ++i) {
    auto* e = static_cast<StCONVCOMPINFO*>(m_pCompanies->GetAt(i));
    if (!ConvInfoQualifies(e)) continue;
    if (!ConvInfoMonths(*e, ConvInfoYear(), nullptr, nullptr)) {
      ClMsgMgr::Instance()->DispErrMsg(this, -32001, 0, "");
      m_grid.SelectArea(0);
      m_grid.SetCurRow(row);
      m_grid.SetCurCol(0);
      OnCursorMoved(row, 0);
      m_grid.SetFocus();
      return;
    }
    ++row;
  }
  EndDialog(IDOK);
}

void ClConvInfo::OnHelpButton() { ClHelpMgr::DispTopic("Corvel.chm", "O/convinfo.htm"); }

void ClConvInfo::SendToGrid(MSG* msg) {
  m_grid.SetFocus();
  m_grid.SendMessage(msg->message, msg->wParam, msg->lParam);
}

void ClConvInfo::MoveRow(long top, long row) {
  m_grid.SetTopRow(top);
  m_grid.SetCurRow(row);
  OnCursorMoved(row, m_grid.GetCurCol());
  m_grid.Refresh();
}

BOOL ClConvInfo::KeyDown(MSG* msg) {
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool shift = ConvInfoDown(VK_SHIFT), ctrl = ConvInfoDown(VK_CONTROL), alt = msg->message == WM_SYSKEYDOWN ||
                                                                                    ConvInfoDown(VK_MENU);
  const bool mods = shift || ctrl || alt;
  m_grid.SelectArea(0);
  const long r = m_grid.GetCurRow(), c = m_grid.GetCurCol(), n = m_rows;
  const bool atEnd = c >= 4 && r >= n - 1 && !shift;
  switch (vk) {
    case VK_F1:
    case VK_F12:
      if (mods) break;
      if (vk == VK_F1) OnHelpButton();
      else OnOkButton();
      return TRUE;
    case VK_TAB:
      if (atEnd || (c <= 0 && r <= 0 && shift)) return TRUE;
      if (alt || ctrl) break;
      SendToGrid(msg);
      return TRUE;
    case VK_RETURN:
    case VK_RIGHT:
      if (atEnd) return TRUE;
      if (mods) break;
      SendToGrid(msg);
      return TRUE;
    case VK_LEFT:
      if (c <= 0 && r <= 0 && !shift) return TRUE;
      if (mods) break;
      SendToGrid(msg);
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      if (mods) break;
      SendToGrid(msg);
      return TRUE;
    case VK_SPACE:
      if (mods || c < 1 || c > 4) break;
      m_pList->SetFocus();
      m_pList->PostMessage(CB_SHOWDROPDOWN, TRUE, 0);
      return TRUE;
    case VK_PRIOR: {
      const long top = m_grid.GetTopRow(), v = m_grid.GetRowsInView();
      // One row down nothing moves; at the top the cursor goes to the
      // first row.
      if (top != 1) MoveRow(top - v < 0 ? 0 : top - v, top - v < 0 ? 0 : top - v);
      return TRUE;
    }
    case VK_NEXT: {
      const long top = m_grid.GetTopRow(), v = m_grid.GetRowsInView();
      if (top < n - v) MoveRow(top + v - 2, top + v - 2);
      return TRUE;
    }
    case VK_HOME:
    case VK_END:
      if (ctrl) {
        MoveRow(vk == VK_HOME ? 0 : n - 1, vk == VK_HOME ? 0 : n - 1);
      } else {
        m_grid.SetCurCol(vk == VK_HOME ? 0 : 4);
        OnCursorMoved(r, vk == VK_HOME ? 0 : 4);
        m_grid.Refresh();
      }
      return TRUE;
    default: break;
  }
  return CDialog::PreTranslateMessage(msg);
}

BOOL ClConvInfo::PreTranslateMessage(MSG* msg) {
  if (m_pList && m_pList->GetSafeHwnd() && m_pList->GetDroppedState()) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE) return TRUE;
    return CDialog::PreTranslateMessage(msg);
  }
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && m_grid.GetSafeHwnd()) return KeyDown(msg);
  return CDialog::PreTranslateMessage(msg);
}

LRESULT ClConvInfo::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(kConvInfoGrid)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvCellEnter) {
      OnCursorMoved(e.Long(0), e.Long(1));
    } else if (e.dispid == ClTGrid::kEvScroll) {
      OnScrolled(e.Long(0), e.Long(1));
    } else if (e.dispid == ClTGrid::kEvCellLeave) {
      const long row = e.Long(0), col = e.Long(1);
      if (col >= 1 && col <= 4) HideList();
      m_grid.SelectArea(0);
      if (row == m_grid.GetCurRow() && col == m_grid.GetCurCol()) OnCursorMoved(row, col);
    }
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
