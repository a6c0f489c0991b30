// The history grid: one grid row per history row of the section, one or
// more columns per detail; the cells live in the processing object's cache,
// the grid shows them, places an editor over the entered cell and writes
// the edited text back when the cell is left.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClJ010Wnd.h"
#include "ClLookMgr.h"
#include "gdi/afxgdi.h"
#include "res/QELBPSNL_res.h"
#include "win/oledate.h"
#include "win/wnddrv.h"

namespace {

enum { kJ010AddId = 58, kJ010SelId = 59, kJ010DateId = 60, kJ010TextId = 61, kJ010FreeId = 63 };

long J010Clamp(long w) { return w < 10 ? 10 : w > 24 ? 25 : w; }

long J010EditorByType(long type, long input) {
  if (type == 0 || type == 1 || type == 8) return 4;
  if (type == 2) return input == 2 ? 5 : 0;
  if (type == 3) return 6;
  return 0;
}

long J010CodeFormat(long type) {
  if ((type >= 0 && type <= 3) || type == 8) return 25;
  return type == 4 ? 293 : type == 5 ? 37 : 0;
}

long J010ValueFormat(long type, long input, bool computed) {
  long f = 0;
  switch (type) {
    case 0:
    case 1:
    case 3:
    case 8: f = 25; break;
    case 2: f = input == 2 ? 25 : 1050; break;
    case 4: f = 294; break;
    case 5: f = 38; break;
    case 6: f = 26; break;
    default: f = 0; break;
  }
  if (computed) f = (f & ~0x102L) | 0x1;
  return f;
}

// A column of the first six fields, the rest zero.
UStJ010COL J010Col(long width, long length, long format, long type, long input, long editor) {
  UStJ010COL c{};
  c.nWidth = static_cast<int32_t>(width);
  c.nLength = static_cast<int32_t>(length);
  c.nFormat = static_cast<int32_t>(format);
  c.nType = static_cast<int32_t>(type);
  c.nInput = static_cast<int32_t>(input);
  c.nEditor = static_cast<int32_t>(editor);
  return c;
}

}  // namespace

ClJ010DlgGrid::ClJ010DlgGrid(CWnd* parent) : CDialog(IDD_J010_GRID, parent) { Create(IDD_J010_GRID, parent); }

void ClJ010DlgGrid::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_J010_TGRID, m_grid);
}

namespace {

// The screen's leave notice, watching the messages of its thread before
// their windows get them: the focus going from the screen to a window
// outside it (not the main window or the MDI client), another screen's
// window being made, or the main menu closing after item 173 send 1075 to
// the screen, which then lets its saves and photo reads finish.
struct LeaveNotice {
  int cookie = 0;
  DWORD thread = 0;
  HWND screen = nullptr;
  int menuItem = 0;
  bool sending = false;
};
LeaveNotice g_leave;

bool InScreen(HWND h) { return h && (h == g_leave.screen || ::IsChild(g_leave.screen, h)); }

bool OtherScreen(HWND h, HWND client) {
  if (h == g_leave.screen) return false;
  char cls[64] = "";
  ::GetClassName(h, cls, sizeof cls);
  for (const char* name : {"ClDMenuView", "ClF020Wnd", "ClT060Wnd"})
    if (std::strcmp(cls, name) == 0) return true;
  return client && ::GetParent(h) == client;
}

void LeaveSpy(const WmSpyRecord& r, void*) {
  LeaveNotice& n = g_leave;
  if (!n.cookie || n.sending || r.posted || !r.hwnd || !::IsWindow(n.screen) ||
      ::GetWindowThreadProcessId(r.hwnd, nullptr) != n.thread)
    return;
  CWnd* mainWnd = AfxGetMainWnd();
  const HWND main = mainWnd ? mainWnd->GetSafeHwnd() : nullptr, client = ::GetParent(n.screen);
  bool leave = false;
  switch (r.message) {
    case WM_KILLFOCUS: {
      // A change of the active window names no new focus; the window being
      // activated then is where the focus goes.
      const auto to = r.wParam ? reinterpret_cast<HWND>(r.wParam) : ::GetActiveWindow();
      leave = !s_bModalUp && (InScreen(r.hwnd) || r.hwnd == client) && to && !InScreen(to) && to != main &&
              to != client;
      break;
    }
    case WM_CREATE: leave = OtherScreen(r.hwnd, client); break;
    case WM_MENUSELECT:
      if (r.hwnd != main) break;
      if (HIWORD(r.wParam) == 0xFFFF && r.lParam == 0) {
        leave = n.menuItem == 173;
        n.menuItem = 0;
      } else {
        n.menuItem = LOWORD(r.wParam);
      }
      break;
    default: break;
  }
  if (!leave) return;
  n.sending = true;
  ::SendMessage(n.screen, WM_J010_LEAVE, 0, 0);
  n.sending = false;
}

void StartLeaveNotice(HWND screen) {
  if (g_leave.cookie) WmRemoveMessageSpy(g_leave.cookie);
  g_leave = LeaveNotice{};
  g_leave.screen = screen;
  g_leave.thread = ::GetWindowThreadProcessId(screen, nullptr);
  g_leave.cookie = WmAddMessageSpy(LeaveSpy, nullptr);
}

void StopLeaveNotice(HWND screen) {
  if (!g_leave.cookie || g_leave.screen != screen) return;
  WmRemoveMessageSpy(g_leave.cookie);
  g_leave = LeaveNotice{};
}

}  // namespace

int ClJ010DlgGrid::Init(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc) {
  m_pWnd = wnd;
  m_pLook = look;
  m_pProc = proc;
  if (!m_grid.GetSafeHwnd()) return 0;
  CFont* font = look->gridFont ? look->gridFont : look->ctrlFont;
  if (!m_btnAddHist.Create("<履歴追加>", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), &m_grid, kJ010AddId)) return 0;
  m_btnAddHist.SetOwnerWnd(this);
  if (!m_cmbSelect.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 50, 300), &m_grid, kJ010SelId))
    return 0;
  m_cmbSelect.SetOwnerWnd(this);
  if (!m_edtDate.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 50, 10), &m_grid, kJ010DateId)) return 0;
  m_edtDate.Init(this, WM_J010_EDITKEY, WM_J010_EDITCHANGE);
  if (!m_edtText.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 50, 10), &m_grid, kJ010TextId)) return 0;
  m_edtText.Init(this, WM_J010_EDITKEY, WM_J010_EDITCHANGE);
  m_edtText.SetLimitText(60);
  m_edtText.SetImeMode(1);
  m_edtText.SetText(m_szText);
  if (!m_edtFree.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 50, 10), &m_grid, kJ010FreeId)) return 0;
  m_edtFree.Init(this, WM_J010_EDITKEY, WM_J010_EDITCHANGE);
  m_edtFree.SetText(m_szFree);
  m_edtFree.SetImeMode(2);
  // The readings typed into the text editor arrive here (never shown).
  if (!m_edtKana.Create(WS_CHILD | ES_READONLY | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, 62)) return 0;
  m_edtText.LinkKanaOn(&m_edtKana);
  if (font)
    for (CWnd* c : {static_cast<CWnd*>(&m_btnAddHist), static_cast<CWnd*>(&m_cmbSelect),
                    static_cast<CWnd*>(&m_edtDate), static_cast<CWnd*>(&m_edtText), static_cast<CWnd*>(&m_edtFree)})
      c->SetFont(font);
  for (long k = VK_F1; k <= VK_F12; ++k) m_grid.RegisterKey(k, 0);
  StartLeaveNotice(wnd->GetSafeHwnd());
  m_hLeaveScreen = wnd->GetSafeHwnd();
  return 1;
}

int ClJ010DlgGrid::ColumnPixels(long n) const {
  const long cw = m_pLook && m_pLook->cellWidth > 0 ? m_pLook->cellWidth : 6;
  return static_cast<int>((m_pLook && m_pLook->cellHeight == 16 ? 9 : cw) * n + 8);
}

void ClJ010DlgGrid::AllAttrs(long v) {
  m_grid.SelectArea(0);
  for (long r = 0; r < m_nRows; ++r)
    for (long c = 0; c < m_nCols; ++c) m_grid.SetCellFormat(r, c, v == 1 ? m_aCol[c].nFormat | 0x4000 : v);
}

void ClJ010DlgGrid::MakeGridColumns(long j, const StJ010HTDTDEF& def, long* n, UStJ010COL* out) {
  const StHTDTINFO& d = def.d;
  const long L = static_cast<long>(strnlen(d.Name, sizeof d.Name));
  const long type = d.FieldValue2, S = d.FieldValue3;
  const long W = type == 4 ? S + (S - 1) / 3 : S;
  const long X = std::max(L, W);
  std::memset(out, 0, sizeof(UStJ010COL) * 3);
  const bool computed = def.bComputed != 0;
  if (d.FieldValue1 == 2) {
    out[0] = J010Col(7, 7, 37, type, def.nInputAid, 3);
    out[0].nItemId = -1;
    out[1] = J010Col(20, 20, J010ValueFormat(type, def.nInputAid, computed), type, def.nInputAid,
                        J010EditorByType(type, def.nInputAid));
    out[2] = J010Col(25, 30, J010ValueFormat(type, def.nInputAid, computed), type, def.nInputAid,
                        J010EditorByType(type, def.nInputAid));
    *n = 3;
  } else if (d.FieldValue1 == 1 && d.ChoiceItemID >= 1000) {
    const long C = def.nCodeWidth ? def.nCodeWidth + 3 : 6;
    out[0] = J010Col(C, C, 37, type, def.nInputAid, 3);
    out[0].nItemId = d.ChoiceItemID;
    out[1] = J010Col(J010Clamp(std::max(W, L - C)), S,
                        J010ValueFormat(type, def.nInputAid, computed), type, def.nInputAid,
                        J010EditorByType(type, def.nInputAid));
    *n = 2;
  } else if (d.FieldValue1 == 1) {
    out[0] = J010Col(J010Clamp(std::max(W + 3, L)), S,
                        J010CodeFormat(type), type, def.nInputAid, 2);
    out[0].nItemId = d.ChoiceItemID;
    *n = 1;
  } else if (def.nInputAid == 1) {
    out[0] = J010Col(J010Clamp(X), S, J010CodeFormat(type), type,
                        def.nInputAid, 2);
    *n = 1;
  } else if (def.nInputAid == 4) {
    out[0] = J010Col(1, 0, 0x1D800, type, def.nInputAid, 1);
    out[1] = J010Col(1, 0, 0x1D800, type, def.nInputAid, 1);
    out[2] = J010Col(J010Clamp(std::max(W, L - 2)), S,
                        J010ValueFormat(type, def.nInputAid, computed), type, def.nInputAid, 0);
    *n = 3;
  } else {
    out[0] = J010Col(J010Clamp(X), S,
                        J010ValueFormat(type, def.nInputAid, computed), type, def.nInputAid,
                        J010EditorByType(type, def.nInputAid));
    *n = 1;
  }
  for (long k = 0; k < *n; ++k) {
    UStJ010COL& c = out[k];
    c.nDetail = static_cast<int32_t>(j);
    c.nPart = static_cast<int32_t>(k);
    c.nType = static_cast<int32_t>(type);
    c.nInput = def.nInputAid;
    c.nDetailId = d.DiscreteNo;
    c.nKanaDetail = def.nKanaDetail;
    c.nDerivedTarget = def.nDerivedTarget;
    c.nCheckKind = def.nCheckKind;
    c.nRelated1 = def.nRelated1;
    c.nRelated2 = def.nRelated2;
    c.nRelated3 = def.nRelated3;
    c.nRelated4 = def.nRelated4;
    c.nControlDetail = def.nControlDetail;
    c.nFollowDetail = def.nFollowDetail;
  }
  if (computed) out[0].nEditor = 0;
  if (out[0].nEditor == 3 && *n > 1) out[1].nCheckKind = 3;
}

CString ClJ010DlgGrid::FormatHistCell(long type, const StSSIMINFO& c) {
  switch (type) {
    case 0: return J010DateText(c.DateValue1);
    case 1: {
      CString t = J010DateText(c.DateValue1);
      return t.GetLength() > 7 ? t.Left(7) : t;
    }
    case 8: {
      CString t = J010DateText(c.DateValue1);
      return t.GetLength() > 4 ? t.Left(4) : t;
    }
    case 2:
    case 3:
    case 6: {
      char t[82];
      std::snprintf(t, sizeof t, "%.*s", 81, c.TextValue1);
      return CString(t);
    }
    case 4: {
      char t[40];
      std::snprintf(t, sizeof t, "%" PRId64, c.AmountValue1 / 10000);
      return std::strlen(t) > 14 ? CString("*********") : CString(t);
    }
    case 5: {
      // Numbers live in the integer value every reader takes them from
      // (the latest education, the checks, the card, the employee list).
      char t[16];
      std::snprintf(t, sizeof t, "%d", c.CodeValue1);
      return CString(t);
    }
    default: return CString();
  }
}

bool ClJ010DlgGrid::ParseHistCell(long type, const char* text, StSSIMINFO* c) {
  switch (type) {
    case 0:
    case 1:
    case 8: {
      const CString t = J010CompleteDate(type, text);
      double dt = 0;
      if (t.IsEmpty()) {
        c->DateValue1 = 0;
        return true;
      }
      if (!J010ParseDate(t.GetString(), &dt)) return false;
      c->DateValue1 = dt;
      return true;
    }
    case 2:
    case 3:
    case 6: std::snprintf(c->TextValue1, sizeof c->TextValue1, "%s", text); return true;
    case 4: c->AmountValue1 = std::strtoll(text, nullptr, 10) * 10000; return true;
    case 5: c->CodeValue1 = static_cast<int32_t>(std::strtol(text, nullptr, 10)); return true;
    default: return true;
  }
}

void ClJ010DlgGrid::SetSection(long s, long maxRows, long) {
  if (!m_pProc || !m_pLook) return;
  m_bNoEnter = 1;
  m_nRefusedRow = m_nRefusedCol = -1;
  if (s == m_nSection) {
    m_grid.MoveCurCell(0, m_nLeftCol);
    m_nMaxRows = static_cast<int32_t>(maxRows);
    m_nRows = 1;
    m_nRow = 0, m_nCol = m_nLeftCol, m_nPrevRow = 0, m_nPrevCol = m_nCol;
    m_grid.SelectArea(0);
    m_grid.SetRows(1);
    m_grid.SetDataRows(1);
    AllAttrs(1);
    for (long c = 0; c < m_nCols; ++c) m_grid.SetCellText(0, c, "");
    m_bNoEnter = 0;
    PlaceAddRow();
    return;
  }
  m_grid.MoveCurCell(0, 0);
  m_nMaxRows = static_cast<int32_t>(maxRows);
  m_nRows = 1;
  m_nRow = m_nCol = m_nPrevRow = m_nPrevCol = 0;
  m_nSection = static_cast<int32_t>(s);
  long first = 0, count = 0;
  m_pProc->LoadHtdtDefs(s, &first, &count);
  m_nDefFirst = first;
  m_nDetails = static_cast<int32_t>(count);
  m_grid.Clear();
  m_grid.SetFixedCols(0);
  m_grid.SelectArea(-1);
  CFont* font = m_pLook->gridFont ? m_pLook->gridFont : m_pLook->ctrlFont;
  if (font) m_grid.SetFont(font);
  m_grid.SetCols(m_nDetails);
  m_grid.SetRows(1);
  m_nCols = 0;
  long headCol = 0;
  for (long j = 0; j < m_nDetails && m_nCols + 4 <= 511; ++j) {
    const StJ010HTDTDEF d = m_pProc->GetHtdtDef(first + j);
    long n = 0;
    MakeGridColumns(j, d, &n, m_aCol + m_nCols);
    int w = -1;
    for (long k = 0; k < n; ++k) w += ColumnPixels(m_aCol[m_nCols + k].nWidth) + 1;
    m_grid.SetCellText(0, headCol, d.d.Name);
    m_grid.SetProperty(ClTGrid::kColWidth, headCol, w);
    ++headCol;
    m_nCols += static_cast<int32_t>(n);
  }
  m_grid.SetCols(headCol);
  m_grid.SelectArea(0);
  m_grid.SetCols(m_nCols);
  m_grid.SetRows(1);
  m_grid.SetDataRows(1);
  if (font) {
    m_grid.SetFont(font);
    m_grid.SetEditFont(font);
  }
  for (long c = 0; c < m_nCols; ++c) {
    m_grid.SetProperty(ClTGrid::kColWidth, c, ColumnPixels(m_aCol[c].nWidth));
    m_grid.SetProperty(ClTGrid::kColInputLen, c, m_aCol[c].nLength);
    m_grid.SetProperty(ClTGrid::kColFormat, c, m_aCol[c].nFormat | 0x4000);
    m_grid.SetCellText(0, c, "");
  }
  AllAttrs(1);
  m_grid.EndLayout();
  m_bNoEnter = 0;
  PlaceAddRow();
}

void ClJ010DlgGrid::ShowRows(long first, long last) {
  if (!m_pProc || m_nCols == 0) return;
  if (first < 0) first = 0;
  if (last < 0) last = m_nRows - 2;
  if (m_nSection == 1075) m_pProc->SyncSocialInsurance();
  m_grid.SelectArea(0);
  for (long r = first; r <= last; ++r) {
    if (m_pProc->SelectHistRows(r) < 0) break;
    for (long c = 0; c < m_nCols; ++c) m_grid.SetCellFormat(r, c, m_aCol[c].nFormat | 0x4000);
    for (long c = 0; c < m_nCols; ++c) {
      const UStJ010COL& col = m_aCol[c];
      if (col.nPart != 0) continue;
      if (m_nSection == 1010 && (col.nDetailId == 1010055 || col.nDetailId == 1010060 || col.nDetailId == 1010065)) {
        StJ010PICREC p{};
        m_pProc->GetPicRow(r, &p);
        if (col.nDetailId == 1010055 && c + 2 < m_nCols) m_grid.SetCellText(r, c + 2, p.p.r.ImagePath);
        if (col.nDetailId == 1010060) m_grid.SetCellText(r, c, p.p.r.ImageBiko);
        if (col.nDetailId == 1010065) m_grid.SetCellText(r, c, p.p.r.ImageURL);
        continue;
      }
      StJ010CELL cell{};
      m_pProc->GetHistRow(col.nDetail, &cell);
      const CString t = FormatHistCell(col.nType, cell.c);
      if (col.nInput == 4) {
        if (c + 2 < m_nCols) m_grid.SetCellText(r, c + 2, t.GetString());
      } else if (col.nEditor == 3) {
        char code[24] = "";
        if (cell.c.CodeValue1) std::snprintf(code, sizeof code, "%0*d", std::max(1, col.nLength - 3), cell.c.CodeValue1);
        m_grid.SetCellText(r, c, code);
        if (c + 1 < m_nCols) m_grid.SetCellText(r, c + 1, cell.c.TextValue1);
        if (col.nItemId == -1 && c + 2 < m_nCols) m_grid.SetCellText(r, c + 2, cell.c.TextValue2);
      } else if (col.nEditor == 2) {
        m_grid.SetCellText(r, c, cell.c.TextValue1);
      } else {
        m_grid.SetCellText(r, c, t.GetString());
      }
    }
    ApplyDependants(r);
  }
}

void ClJ010DlgGrid::UpdateRows(long delta, long select, long first, long last) {
  if (delta) {
    m_nRows = std::max<int32_t>(1, m_nRows + static_cast<int32_t>(delta));
    m_grid.SelectArea(0);
    m_grid.SetRows(m_nRows);
    m_grid.SetDataRows(m_nRows);
    AllAttrs(1);
    for (long c = 0; c < m_nCols; ++c) m_grid.SetCellText(m_nRows - 1, c, "");
  }
  if (select != -2 || delta) ShowRows(first, last);
  if (select >= 0) {
    long target = select;
    if (delta < 0 && select > 0 && select + 1 >= m_nRows) target = select - 1;
    m_bNoCommit = 1;
    m_btnAddHist.ShowWindow(SW_HIDE);
    SetFocus();
    m_grid.MoveCurCell(target, m_nCol);
    m_bNoCommit = 0;
    PlaceAddRow();
  } else if (select == -1) {
    if (m_nRow < m_nRows - 1 && m_nRow >= std::max(0L, first) &&
        m_pWnd->SendMessage(WM_J010_ASKPANE) == 4)
      OnCellEnter(m_nRow, m_nCol);
  } else if (select == -2) {
    m_bEditing = 0;
    m_bAddRowFocus = 0;
    m_bNoEnter = 1;
    m_grid.MoveCurCell(m_nRows - 1, m_nCol);
    m_bNoEnter = 0;
    m_nRow = m_nRows - 1;
    // The move was not entered: the next way onto the add row focuses the
    // button again.
    m_bAddRowFocus = 1;
    PlaceAddRow();
  }
}

void ClJ010DlgGrid::GetCurCell(int* row, int* col, int* rows) const {
  *row = m_nRow;
  *col = m_nCol;
  *rows = m_nRows;
}

int ClJ010DlgGrid::EnsureVisible(int row, int) {
  m_grid.SelectArea(0);
  const long top = m_grid.GetTopRow();
  if (row < top) {
    m_grid.SetTopRow(row);
    PlaceAddRow();
    return 1;
  }
  const long full = m_grid.GetFullRows();
  if (row >= top + full) {
    m_grid.SetTopRow(row - full + 1);
    PlaceAddRow();
    return 2;
  }
  return 0;
}

void ClJ010DlgGrid::GoToDetail(long detail, long row) {
  for (long c = 0; c < m_nCols; ++c)
    if (m_aCol[c].nDetailId == detail) {
      m_grid.MoveCurCell(row, c);
      SetFocus();
      return;
    }
}

void ClJ010DlgGrid::CommitEdit() {
  if (m_bEditing) OnCellEscape(m_nRow, m_nCol);
  m_nRefusedRow = m_nRefusedCol = -1;  // a save or a command goes on with the stored date
}

void ClJ010DlgGrid::ResumeEdit() {
  if (m_nRow < m_nRows - 1) OnCellEnter(m_nRow, m_nCol);
}

void ClJ010DlgGrid::HideEditors() {
  for (CWnd* c : {static_cast<CWnd*>(&m_cmbSelect), static_cast<CWnd*>(&m_edtDate), static_cast<CWnd*>(&m_edtText),
                  static_cast<CWnd*>(&m_edtFree)})
    if (c->GetSafeHwnd()) c->ShowWindow(SW_HIDE);
  m_pEditor = nullptr;
}

bool ClJ010DlgGrid::IsCellShown(long r, long c) {
  m_grid.SelectArea(0);
  const long top = m_grid.GetTopRow(), full = m_grid.GetFullRows();
  if (r < top || r >= top + std::max(1L, full)) return false;
  return c >= m_grid.GetLeftCol();
}

void ClJ010DlgGrid::OnCellEnter(long r, long c) {
  if (m_bNoEnter) return;
  // A refused date takes the editor back to its cell: no other cell opens one.
  if (m_nRefusedRow >= 0 && (r != m_nRefusedRow || c != m_nRefusedCol)) return;
  if (r != m_nRow || c != m_nCol) {
    m_nPrevRow = m_nRow, m_nPrevCol = m_nCol;
    m_pWnd->PostMessage(WM_J010_KEYSTATE, static_cast<WPARAM>(r), c);
  }
  m_bEditing = 1;
  m_nRow = static_cast<int32_t>(r), m_nCol = static_cast<int32_t>(c);
  if (r >= m_nRows - 1) {
    if (!m_bAddRowFocus)
      m_bAddRowFocus = 1;
    else if (m_btnAddHist.IsWindowVisible())
      m_btnAddHist.SetFocus();
    return;
  }
  if (c < 0 || c >= m_nCols) return;
  if (m_pProc->GetHistRowMark(m_nSection, r) == " ") return;
  m_grid.SelectArea(0);
  long l = 0, t = 0, rt = 0, b = 0;
  m_grid.GetCellRect(c, r, &l, &t, &rt, &b);
  m_strCellText = m_grid.GetCellText(r, c).c_str();
  m_bLocked = 0;
  const UStJ010COL& col = m_aCol[c];
  if (!IsCellShown(r, c)) {
    m_bEditing = 0;
    return;
  }
  const long h = m_pLook->cellHeight > 0 ? m_pLook->cellHeight : 12;
  const long off = h == 16 ? 5 : h == 18 ? 4 : 3, eh = h == 16 ? h + 2 : h == 18 ? h + 1 : h;
  switch (col.nEditor) {
    case 2:
    case 3: {
      const int longest = FillChoices();
      int sel = -1;
      for (int i = 0; i < m_cmbSelect.GetCount(); ++i) {
        CString e;
        m_cmbSelect.GetLBText(i, e);
        if (m_strCellText.IsEmpty() ? (i == 0 && m_cmbSelect.GetItemData(i) == 0)
                                    : (col.nEditor == 2 ? e == m_strCellText : e.Find(m_strCellText) == 0))
          sel = i;
        if (sel >= 0) break;
      }
      m_cmbSelect.SetCurSel(sel);
      m_cmbSelect.Reset();
      m_cmbSelect.m_nChosen = sel;
      const long width = col.nEditor == 3 && c + 1 < m_nCols ? col.nWidth + 1 + m_aCol[c + 1].nWidth : col.nWidth;
      m_cmbSelect.SetDroppedWidth(std::max(ColumnPixels(width), ColumnPixels(longest) + 16));
      const long right = col.nEditor == 3 && c + 1 < m_nCols ? rt + ColumnPixels(m_aCol[c + 1].nWidth) : rt;
      m_cmbSelect.MoveWindow(l - 1, t - 1, right - l + 2, 300);
      PostMessage(WM_J010_GRIDCMD, 4);
      break;
    }
    case 4: {
      const StJ010HTDTDEF def = m_pProc->GetHtdtDef(m_nDefFirst + col.nDetail);
      m_edtDate.SetField(CString(def.d.Name, int(strnlen(def.d.Name, sizeof def.d.Name))));
      m_edtDate.SetDate(col.nType, m_strCellText.GetString());
      if (m_nRefusedRow >= 0) m_edtDate.KeepText(m_strRefused);
      m_nRefusedRow = m_nRefusedCol = -1;
      m_edtDate.MoveWindow(l + 4, t + off, rt - l - 5, eh);
      PostMessage(WM_J010_GRIDCMD, 5);
      break;
    }
    case 5: {
      m_bKanaLink = 0;
      m_edtKana.SetWindowText("");
      m_strKana.Empty();
      if (col.nKanaDetail)
        for (long k = 0; k < m_nCols; ++k)
          if (m_aCol[k].nDetailId == col.nKanaDetail) {
            m_strKana = m_grid.GetCellText(r, k).c_str();
            break;
          }
      std::snprintf(m_szText, sizeof m_szText, "%s", m_strCellText.GetString());
      m_edtText.SetText(m_szText);
      m_edtText.SetSel(0, -1);
      m_edtText.SetLimitText(std::max(1, col.nLength));
      m_edtText.MoveWindow(l + 4, t + off, rt - l - 5, eh);
      m_bKanaLink = 1;
      PostMessage(WM_J010_GRIDCMD, 6);
      break;
    }
    case 6:
      std::snprintf(m_szFree, sizeof m_szFree, "%s", m_strCellText.GetString());
      m_edtFree.SetText(m_szFree);
      m_edtFree.SetSel(0, -1);
      m_edtFree.SetLimitText(std::max(1, col.nLength));
      m_edtFree.MoveWindow(l + 4, t + off, rt - l - 5, eh);
      PostMessage(WM_J010_GRIDCMD, 7);
      break;
    default: break;
  }
}

void ClJ010DlgGrid::PictureAction(long r, long c) {
  if (m_nSection != 1010 || c < 0 || c >= m_nCols || r < 0 || r >= m_nRows - 1) return;
  const UStJ010COL& col = m_aCol[c];
  if (col.nDetailId != 1010055 || col.nPart == 2) return;
  StJ010PICREC p{};
  if (m_pProc->GetPicRow(r, &p) < 0) return;
  if (col.nPart == 0) {
    if (!p.p.r.ImagePath[0]) return;
    if (p.FileErr == 0) {
      m_pProc->CheckImageFile(p.p);  // keeps the row as the picture to load
      m_pWnd->PostMessage(WM_J010_SHOWPHOTO, 1, p.Flags);
      return;
    }
    const long shown = p.FileErr == 30107 ? 30110 : p.FileErr == 30108 ? 30111 : p.FileErr == 30109 ? 30112 : p.FileErr;
    m_strPicMsg = m_pProc->GetHistItemTitle(1010, 1010055);
    m_pWnd->PostMessage(WM_J010_SHOWMSG, static_cast<WPARAM>(shown), reinterpret_cast<LPARAM>(m_strPicMsg.GetString()));
    return;
  }
  char path[261] = "";
  std::snprintf(path, sizeof path, "%s", p.p.r.ImagePath);
  if (m_pWnd->SendMessage(WM_J010_PICPICK, 0, reinterpret_cast<LPARAM>(path)) != 1) return;
  StJ010PICREC chosen = p;
  std::snprintf(chosen.p.r.ImagePath, sizeof chosen.p.r.ImagePath, "%s", path);
  const long check = m_pProc->CheckImageFile(chosen.p);
  if (check == 3) {  // too large: the row keeps its picture
    m_strPicMsg = m_pProc->GetHistItemTitle(1010, 1010055);
    m_pWnd->PostMessage(WM_J010_SHOWMSG, 30114, reinterpret_cast<LPARAM>(m_strPicMsg.GetString()));
    return;
  }
  p = chosen;
  long status = 0;
  if (check < 0 || check == 1) {
    status = 30107;
  } else if (check == 2) {
    status = 30108;
  } else {
    if (m_pWnd->SendMessage(WM_J010_IMPORTWAIT) != 0) return;
    if (!m_pProc->GetPicImage()) status = 30109;
  }
  p.Flags |= kPicFileChanged;
  p.FileErr = static_cast<int32_t>(status);
  m_pProc->SetPicRow(r, p);
  if (c + 2 < m_nCols) m_grid.SetCellText(r, c + 2, p.p.r.ImagePath);
}

int ClJ010DlgGrid::FillChoices() {
  m_cmbSelect.ResetContent();
  const UStJ010COL& col = m_aCol[m_nCol];
  char fmt[16];
  std::snprintf(fmt, sizeof fmt, "%%0%dd", std::max(1, col.nLength - 3));
  int longest = 0;
  auto add = [&](const CString& t, long code) {
    const int i = m_cmbSelect.AddString(t.GetString());
    m_cmbSelect.SetItemData(i, static_cast<DWORD_PTR>(code));
    longest = std::max(longest, t.GetLength());
  };
  if (col.nItemId == -1) {
    add("", 0);
    for (long i = 0; i < m_pProc->GetBumonCount(); ++i) {
      StBUMNINFO b{};
      m_pProc->GetBumon(i, &b);
      char code[16];
      std::snprintf(code, sizeof code, fmt, b.DeptCode);
      CString t(code);
      t += "    ";
      t += b.DeptName;
      add(t, b.DeptCode);
    }
    return longest;
  }
  m_pProc->SelectItem(col.nItemId);
  if (col.nItemId > 1000 && col.nItemId < 2000) add("", 0);
  const long n = m_pProc->GetImdtCount();
  for (long i = 0; i < n; ++i) {
    const StIMDTINFO e = m_pProc->GetImdtInfo(i);
    if (col.nEditor == 2) {
      add(CString(e.DetailName), e.SubID);
    } else {
      char code[16];
      std::snprintf(code, sizeof code, fmt, e.SubID);
      CString t(code);
      t += "    ";
      t += e.DetailName;
      add(t, e.SubID);
    }
  }
  return longest;
}

void ClJ010DlgGrid::OnCellEscape(long r, long c) {
  if (m_bNoEnter || !m_bEditing) return;
  m_bEditing = 0;
  if (r >= m_nRows - 1 || m_bNoCommit || c < 0 || c >= m_nCols) return;
  if (m_pProc->GetHistRowMark(m_nSection, r) == " ") return;
  if (m_bHideOnLeave) HideEditors();
  if (m_bLocked) return;
  const UStJ010COL& col = m_aCol[c];
  switch (col.nEditor) {
    case 0:
    case 1: SetCellValue(r, c, m_grid.GetCellText(r, c).c_str(), -1); break;
    case 2:
      if (m_cmbSelect.m_bChosen && m_cmbSelect.m_nChosen >= 0) {
        CString t;
        m_cmbSelect.GetLBText(m_cmbSelect.m_nChosen, t);
        SetCellValue(r, c, t.GetString(), static_cast<long>(m_cmbSelect.GetItemData(m_cmbSelect.m_nChosen)));
      }
      break;
    case 3:
      if (m_cmbSelect.m_bChosen && m_cmbSelect.m_nChosen >= 0) {
        CString t;
        m_cmbSelect.GetLBText(m_cmbSelect.m_nChosen, t);
        const int cl = std::max(1, col.nLength - 3);
        const CString code = t.IsEmpty() ? CString() : t.Left(cl);
        const CString name = t.GetLength() > cl + 4 ? t.Mid(cl + 4) : CString();
        const long data = static_cast<long>(m_cmbSelect.GetItemData(m_cmbSelect.m_nChosen));
        if (col.nItemId == -1) {
          SetCellValue(r, c, code.GetString(), m_cmbSelect.m_nChosen);
          StBUMNINFO b{};
          if (m_cmbSelect.m_nChosen > 0) m_pProc->GetBumon(m_cmbSelect.m_nChosen - 1, &b);
          if (c + 1 < m_nCols) SetCellValue(r, c + 1, b.DeptName, -1);
        } else {
          SetCellValue(r, c, code.GetString(), data);
          if (c + 1 < m_nCols) SetCellValue(r, c + 1, name.GetString(), -1);
        }
      }
      break;
    case 4: {
      CString t;
      m_edtDate.GetWindowText(t);
      const CString full = J010CompleteDate(col.nType, t.GetString());
      double dt = 0;
      CString shown;
      if (!full.IsEmpty() && J010ParseDate(full.GetString(), &dt)) {
        shown = J010DateText(dt);
        if (col.nType == 1) shown = shown.Left(7);
        if (col.nType == 8) shown = shown.Left(4);
      } else if (!t.IsEmpty()) {
        // Refused (the editor said so as it lost the focus): the cell and the
        // store keep their date, the typed text goes back to the editor.
        shown = m_strCellText;
        m_strRefused = t;
        m_nRefusedRow = r, m_nRefusedCol = c;
      }
      SetCellValue(r, c, shown.GetString(), -1);
      break;
    }
    case 5: {
      CString t;
      m_edtText.GetWindowText(t);
      SetCellValue(r, c, t.GetString(), -1);
      m_bKanaLink = 0;
      break;
    }
    case 6: {
      CString t;
      m_edtFree.GetWindowText(t);
      SetCellValue(r, c, t.GetString(), -1);
      break;
    }
    default: break;
  }
}

void ClJ010DlgGrid::SetCellValue(long r, long c, const char* t, long v) {
  const UStJ010COL& col = m_aCol[c];
  if (col.nCheckKind == 3) {
    // A name belongs to its code: an empty name for a known code is refused.
    m_pProc->SelectHistRows(r);
    StJ010CELL code{};
    m_pProc->GetHistRow(m_aCol[c - 1].nDetail, &code);
    const CString name = m_pProc->GetImdtName(m_aCol[c - 1].nItemId, code.c.CodeValue1);
    if (!name.IsEmpty() && !*t) {
      m_grid.SetCellText(r, c, m_strCellText.GetString());
      return;
    }
  } else if (col.nCheckKind && ClJ010PrcBase::CheckInputValue(t, col.nCheckKind) == 0) {
    m_grid.SetCellText(r, c, m_strCellText.GetString());
    return;
  }
  m_grid.SetCellText(r, c, t);
  if (m_pProc->SelectHistRows(r) < 0) return;
  StJ010CELL cell{};
  m_pProc->GetHistRow(col.nDetail, &cell);
  const StJ010CELL before = cell;
  if (col.nInput != 4) {
    if (col.nPart == 0 && col.nEditor == 3) {
      cell.c.CodeValue1 = static_cast<int32_t>(std::strtol(t, nullptr, 10));
    } else if (col.nEditor == 2) {
      cell.c.CodeValue1 = static_cast<int32_t>(v);
      ParseHistCell(col.nType, t, &cell.c);
    } else if (col.nPart == 0) {
      if (!ParseHistCell(col.nType, t, &cell.c)) {
        m_grid.SetCellText(r, c, m_strCellText.GetString());
        return;
      }
    } else if (col.nPart == 1 && c > 0 && m_aCol[c - 1].nEditor == 3) {
      ParseHistCell(col.nType, t, &cell.c);
    } else if (col.nPart == 2 && c >= 2 && m_aCol[c - 2].nItemId == -1) {
      std::snprintf(cell.c.TextValue2, sizeof cell.c.TextValue2, "%s", t);
    }
  }
  const bool changed = std::memcmp(&cell.c, &before.c, sizeof cell.c) != 0;
  if (changed) {
    cell.State |= kCellChanged;
    m_pProc->SetHistRow(col.nDetail, cell);
  }
  // A controlling detail: the related details that no longer apply empty.
  std::vector<long> targets;
  if (col.nPart == 0) ClearRelated(r, col, cell, &targets);
  // A detail whose change presets another (the family member's sex).
  if (col.nFollowDetail && changed) {
    const long fc = ColumnOf(col.nFollowDetail);
    if (fc >= 0) {
      long code = 0;
      char text[64] = "";
      m_pProc->GetSpouseDefaultSex(col.nDetailId, col.nFollowDetail, v, &code, text);
      SetCellValue(r, fc, text, code);
    }
  }
  if (col.nDerivedTarget || !targets.empty()) RecalcDerived(r);
}

// A reading shown in the reading receiver: the reading column gets the text
// it had when the editor was placed followed by the reading, cut to its
// length without splitting a character.
void ClJ010DlgGrid::OnReadingChange() {
  if (!m_bKanaLink || m_nCol < 0 || m_nCol >= m_nCols || m_aCol[m_nCol].nEditor != 5) return;
  const long kc = m_aCol[m_nCol].nKanaDetail ? [&] {
    for (long k = 0; k < m_nCols; ++k)
      if (m_aCol[k].nDetailId == m_aCol[m_nCol].nKanaDetail) return k;
    return -1L;
  }() : -1L;
  if (kc < 0) return;
  CString reading;
  m_edtKana.GetWindowText(reading);
  std::string t = std::string(m_strKana.GetString()) + reading.GetString();
  const size_t limit = static_cast<size_t>(std::max(0, m_aCol[kc].nLength));
  if (t.size() > limit) {
    size_t n = 0;
    while (n < limit) {
      const unsigned char b = static_cast<unsigned char>(t[n]);
      const size_t k = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
      if (n + k > limit) break;
      n += k;
    }
    t.resize(n);
  }
  m_grid.SetCellText(m_nRow, kc, t.c_str());
  SetCellValue(m_nRow, kc, t.c_str(), -1);
}

long ClJ010DlgGrid::ColumnOf(long detailId) const {
  for (long c = 0; c < m_nCols; ++c)
    if (m_aCol[c].nDetailId == detailId && m_aCol[c].nPart == 0) return c;
  return -1;
}

void ClJ010DlgGrid::ClearRelated(long r, const UStJ010COL& col, const StJ010CELL& cell, std::vector<long>* targets) {
  if (!col.nRelated1 && !col.nRelated2 && !col.nRelated3 && !col.nRelated4) return;
  ClJ010PrcBase::StEditValue value{col.nDetailId, cell.c};
  long f[4] = {};
  m_pProc->CheckFuyoItemState(value, col.nRelated1, &f[0], col.nRelated2, &f[1], col.nRelated3, &f[2], col.nRelated4,
                              &f[3]);
  const long related[4] = {col.nRelated1, col.nRelated2, col.nRelated3, col.nRelated4};
  for (int k = 0; k < 4; ++k) {
    if (f[k] != 1 || !related[k]) continue;
    const long rc = ColumnOf(related[k]);
    if (rc < 0) continue;
    ClearDependant(r, rc);
    if (m_aCol[rc].nEditor == 3 && rc + 1 < m_nCols) ClearDependant(r, rc + 1);
    if (targets && m_aCol[rc].nDerivedTarget) targets->push_back(m_aCol[rc].nDerivedTarget);
  }
}

void ClJ010DlgGrid::ClearDependant(long r, long c) {
  m_grid.SetCellText(r, c, "");
  if (m_pProc->SelectHistRows(r) < 0) return;
  const UStJ010COL& col = m_aCol[c];
  StJ010CELL cell{};
  m_pProc->GetHistRow(col.nDetail, &cell);
  const StJ010CELL before = cell;
  ClJ010PrcBase::ClearHistValue(&cell);
  const StHTDTINFO h = m_pProc->GetHtdtDisc(col.nDetailId);
  if (h.FieldValue1 == 1) {
    StIMDTINFO d{};
    m_pProc->GetItemDetail(m_nSection, col.nDetailId, &d);
    if (d.DispOrder == 0) {
      cell.c.CodeValue1 = d.SubID;
      std::snprintf(cell.c.TextValue1, sizeof cell.c.TextValue1, "%s", d.DetailName);
    }
    m_pProc->SelectHistRows(r);
  }
  if (std::memcmp(&cell.c, &before.c, sizeof cell.c) != 0) {
    cell.State |= kCellChanged;
    m_pProc->SetHistRow(col.nDetail, cell);
  }
}

void ClJ010DlgGrid::ApplyDependants(long r, std::vector<long>* targets) {
  if (m_pProc->SelectHistRows(r) < 0) return;
  for (long c = 0; c < m_nCols; ++c) {
    const UStJ010COL& col = m_aCol[c];
    if (col.nPart != 0 || (!col.nRelated1 && !col.nRelated2 && !col.nRelated3 && !col.nRelated4)) continue;
    m_pProc->SelectHistRows(r);
    StJ010CELL cell{};
    m_pProc->GetHistRow(col.nDetail, &cell);
    ClearRelated(r, col, cell, targets);
  }
}

void ClJ010DlgGrid::RecalcDerived(long row) {
  if (m_nRecalcDepth != 0 || !m_pProc) return;
  ++m_nRecalcDepth;
  const long first = row < 0 ? 0 : row, last = row < 0 ? m_nRows - 2 : row;
  for (long c = 0; c < m_nCols; ++c) {
    const long target = m_aCol[c].nDerivedTarget;
    if (!target) continue;
    m_pProc->CalcDerivedItem(target);
    if (m_pWnd) m_pWnd->SendMessage(WM_J010_SUMMARY);
    const long tc = ColumnOf(target);
    if (tc < 0) continue;
    for (long r = first; r <= last; ++r) {
      if (m_pProc->SelectHistRows(r) < 0) break;
      StJ010CELL cell{};
      m_pProc->GetHistRow(m_aCol[tc].nDetail, &cell);
      m_grid.SetCellText(r, tc, FormatHistCell(m_aCol[tc].nType, cell.c).GetString());
    }
  }
  --m_nRecalcDepth;
}

void ClJ010DlgGrid::OnAddRowKey(UINT key) {
  if (key >= VK_F1 && key <= VK_F12) {
    m_pWnd->PostMessage(WM_J010_FUNCKEY, key - VK_F1 + 1, 0);
    return;
  }
  switch (key) {
    case VK_TAB: m_pWnd->PostMessage(WM_J010_KEY, VK_TAB, 0); return;
    case VK_ESCAPE: m_pWnd->PostMessage(WM_J010_KEY, 27, 0); return;
    case VK_RETURN:
      // At the section's maximum the button has no caption and adds nothing.
      if (m_nRows <= m_nMaxRows) m_pWnd->PostMessage(WM_J010_FUNCKEY, 6, 0);
      return;
    case VK_UP:
      if (m_nRows >= 2) {
        m_grid.MoveCurCell(m_nRows - 2, m_nCol);
        m_grid.SetFocus();
      }
      return;
    default: return;
  }
}

LRESULT ClJ010AddHist::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      if (m_pOwner) m_pOwner->SendMessage(WM_J010_GRIDCMD, 1, 0);
      Invalidate();
      return r;
    }
    default: break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

// Its keys go to the owner before a dialog could take Enter or Tab; Space
// works the button (its click adds the row).
BOOL ClJ010AddHist::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd != m_hWnd || msg->message != WM_KEYDOWN || msg->wParam == VK_SPACE)
    return CButton::PreTranslateMessage(msg);
  if (m_pOwner) m_pOwner->PostMessage(WM_J010_GRIDCMD, 2, static_cast<LPARAM>(msg->wParam));
  return TRUE;
}

// A click (or Space) comes back from the grid control, the button's parent.
BOOL ClJ010AddHist::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (m_pOwner) m_pOwner->PostMessage(WM_J010_GRIDCMD, 2, VK_RETURN);
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

void ClJ010DlgGrid::PlaceAddRow() {
  if (!m_btnAddHist.GetSafeHwnd()) return;
  m_btnAddHist.SetWindowText(m_nRows <= m_nMaxRows ? "<履歴追加>" : "");
  m_grid.SelectArea(0);
  const long top = m_grid.GetTopRow(), inView = m_grid.GetRowsInView();
  const long add = m_nRows - 1;
  if (add < top || add >= top + std::max(1L, inView) || m_nCols == 0) {
    m_btnAddHist.ShowWindow(SW_HIDE);
    return;
  }
  long l = 0, t = 0, r = 0, b = 0;
  m_grid.GetCellRect(0, add, &l, &t, &r, &b);
  long right = 0, dummy = 0;
  m_grid.GetCellRect(m_nCols - 1, add, &dummy, &dummy, &right, &dummy);
  CRect cl;
  m_grid.GetClientRect(&cl);
  const long w = std::min<long>(right + 1, cl.Width() - ::GetSystemMetrics(SM_CXVSCROLL));
  m_btnAddHist.MoveWindow(0, t, std::max(1L, w), std::max(1L, b - t + 1));
  m_btnAddHist.ShowWindow(SW_SHOWNA);
}

LRESULT ClJ010DlgGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY: StopLeaveNotice(m_hLeaveScreen); break;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: {
      LRESULT r = CDialog::WindowProc(message, wParam, lParam);
      if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
      PlaceAddRow();
      return r;
    }
    case WM_OCXEVENT: {
      auto* e = reinterpret_cast<const OCX_EVENT*>(lParam);
      if (wParam != IDC_J010_TGRID || !e) return 0;
      switch (e->dispid) {
        case ClTGrid::kEvCellEnter: OnCellEnter(e->Long(0), e->Long(1)); break;
        case ClTGrid::kEvCellLeave:
          OnCellEscape(e->Long(0), e->Long(1));
          if (m_nRefusedRow == e->Long(0) && m_nRefusedCol == e->Long(1))
            PostMessage(WM_J010_GRIDCMD, 15, (m_nRefusedRow << 16) | (m_nRefusedCol & 0xFFFF));
          break;
        case ClTGrid::kEvEdited: m_bEditing = 1; break;
        case ClTGrid::kEvLeftCol: m_nLeftCol = static_cast<int32_t>(e->Long(1)); break;
        case ClTGrid::kEvKey: {
          const long vk = e->Long(0);
          if (vk >= VK_F1 && vk <= VK_F12) {
            CommitEdit();
            m_pWnd->PostMessage(WM_J010_FUNCKEY, static_cast<WPARAM>(vk - VK_F1 + 1), 0);
          }
          break;
        }
        case ClTGrid::kEvLButton:
          m_pWnd->PostMessage(WM_J010_PANEACTIVE, 4);
          if (e->Long(0) >= 0 && e->Long(1) >= 0)
            PostMessage(WM_J010_GRIDCMD, 14, static_cast<LPARAM>((e->Long(0) << 16) | (e->Long(1) & 0xFFFF)));
          break;
        default: break;
      }
      return 0;
    }
    case WM_J010_READING: OnReadingChange(); return 0;
    case WM_J010_GRIDCMD: {
      if (!m_grid.GetSafeHwnd() || !IsWindowVisible()) return 0;
      if (wParam == 14) {
        PictureAction(static_cast<long>((lParam >> 16) & 0xFFFF), static_cast<long>(lParam & 0xFFFF));
        return 0;
      }
      if (wParam == 1) {
        // The add-row button took the focus: the add row is the current row.
        if (m_grid.GetCurRow() != m_nRows - 1) {
          m_bAddRowFocus = 0;
          m_grid.MoveCurCell(m_nRows - 1, m_nCol);
        }
        HideEditors();
        m_pWnd->PostMessage(WM_J010_PANEACTIVE, 4);
        return 0;
      }
      if (wParam == 2) {
        OnAddRowKey(static_cast<UINT>(lParam));
        return 0;
      }
      if (wParam == 15) {
        // Back to the cell whose date was refused, its text in the editor.
        if (m_nRefusedRow >= 0) m_grid.MoveCurCell((lParam >> 16) & 0xFFFF, lParam & 0xFFFF);
        if (m_nRefusedRow >= 0) OnCellEnter(m_nRefusedRow, m_nRefusedCol);
        return 0;
      }
      CWnd* ed = wParam == 4 ? static_cast<CWnd*>(&m_cmbSelect)
                 : wParam == 5 ? static_cast<CWnd*>(&m_edtDate)
                 : wParam == 6 ? static_cast<CWnd*>(&m_edtText)
                 : wParam == 7 ? static_cast<CWnd*>(&m_edtFree)
                                : nullptr;
      if (ed) {
        ed->ShowWindow(SW_SHOW);
        ed->SetFocus();
        m_pEditor = ed;
      }
      return 0;
    }
    case WM_J010_SELCHOSEN:
      // The box holds the choice; leaving the cell stores it.
      if (m_pEditor == &m_cmbSelect) m_bEditing = 1;
      return 0;
    case WM_J010_SELKEY:
    case WM_J010_EDITKEY: {
      const UINT key = static_cast<UINT>(wParam);
      if (key >= VK_F1 && key <= VK_F12) {
        CommitEdit();
        m_pWnd->PostMessage(WM_J010_FUNCKEY, key - VK_F1 + 1, 0);
        return 0;
      }
      long r = m_nRow, c = m_nCol;
      switch (key) {
        case VK_RETURN:
        case VK_TAB:
        case VK_RIGHT: c = c + 1 < m_nCols ? c + 1 : c; break;
        case VK_UP: r = r > 0 ? r - 1 : r; break;
        case VK_DOWN: r = r + 1 < m_nRows ? r + 1 : r; break;
        case VK_ESCAPE:
          HideEditors();
          m_bEditing = 0;
          m_grid.SetFocus();
          return 0;
        default: return 0;
      }
      if (m_bEditing) OnCellEscape(m_nRow, m_nCol);
      if (m_nRefusedRow >= 0) {
        // The refused text goes back to its editor once the refusal's box
        // has handed the focus back.
        PostMessage(WM_J010_GRIDCMD, 15, (m_nRefusedRow << 16) | (m_nRefusedCol & 0xFFFF));
        return 0;
      }
      m_grid.SetFocus();
      if (r != m_nRow || c != m_nCol) m_grid.MoveCurCell(r, c);
      return 0;
    }
    case WM_J010_EDITCHANGE: return 0;
    default: break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
