// The employee list pane (an owner-drawn report list holding one image per
// employee; the texts are painted from the processing object's rows) and
// the history pane that shows one of its three children.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClImage.h"
#include "ClJ010Proc.h"
#include "ClJ010Views.h"
#include "ClJ010Wnd.h"
#include "ClLookMgr.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "res/QELBPSNL_res.h"

namespace {
const char* const kJ010ListHeads[5] = {"箋", "氏　名", "所　属", "就業ｸﾞﾙｰﾌﾟ", "社員ｺｰﾄﾞ"};
}

IMPLEMENT_DYNCREATE(ClJ010ViewList, CListView)

ClJ010ViewList::ClJ010ViewList() = default;

ClJ010ViewList::~ClJ010ViewList() {
  delete m_pImages;
  delete m_pFont;
  if (m_hGridPen) ::DeleteObject(m_hGridPen);
  for (HBRUSH b : m_hRowBrush)
    if (b) ::DeleteObject(b);
}

BOOL ClJ010ViewList::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER;
  return CListView::PreCreateWindow(cs);
}

int ClJ010ViewList::InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc) {
  m_pWnd = wnd;
  m_pLook = look;
  m_pProc = proc;
  m_nFontHeight = look->cellHeight == 12 || look->cellHeight <= 0 ? 12 : 16;
  m_pImages = new CImageList;
  const bool small = m_nFontHeight == 12;
  if (!m_pImages->Create(small ? IDB_J010_ROWS12 : IDB_J010_ROWS16, small ? 23 : 26, 5, CLR_NONE) &&
      !m_pImages->Create(small ? 23 : 26, small ? 18 : 22, ILC_COLOR24, 5, 5))
    return 0;
  m_pFont = new CFont;
  if (!m_pFont->CreateFont(-m_nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                           "ＭＳ Ｐゴシック"))
    return 0;
  CListCtrl& l = GetListCtrl();
  l.SetImageList(m_pImages, LVSIL_SMALL);
  l.SetExtendedStyle(l.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  l.SetFont(m_pFont);
  m_hGridPen = ::CreatePen(PS_SOLID, 1, look->gridLine ? look->gridLine : RGB(192, 192, 192));
  m_hRowBrush[0] = ::CreateSolidBrush(look->gridAltRow[0] ? look->gridAltRow[0] : RGB(255, 255, 255));
  m_hRowBrush[1] = ::CreateSolidBrush(look->gridAltRow[1] ? look->gridAltRow[1] : RGB(240, 248, 255));
  return m_hGridPen && m_hRowBrush[0] && m_hRowBrush[1] ? 1 : 0;
}

int ClJ010ViewList::SetColumns(const UStJ010LISTCOL* cols) {
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      if (cols[j].nOrder == i) {
        m_anColOf[i] = j;
        m_anColPos[j] = i;
        break;
      }
  CListCtrl& l = GetListCtrl();
  const double cw = m_pLook->cellWidth > 0 ? m_pLook->cellWidth : 6;
  for (int i = 0; i < 5; ++i) {
    const int j = m_anColOf[i];
    const int w = cols[j].bShown ? static_cast<int>(cw * cols[j].dWidth) + 12 : 0;
    if (m_nColReady == 0) {
      l.InsertColumn(i, kJ010ListHeads[j], LVCFMT_CENTER, w);
    } else {
      LVCOLUMN c{};
      c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      c.fmt = LVCFMT_CENTER;
      c.cx = w;
      c.pszText = const_cast<char*>(kJ010ListHeads[j]);
      l.SetColumn(i, &c);
    }
  }
  m_nColReady = 5;
  return 1;
}

int ClJ010ViewList::GetColumnWidth(int logical) const {
  if (!m_nColReady || logical < 0 || logical > 4) return 0;
  return GetListCtrl().GetColumnWidth(m_anColPos[logical]);
}

int ClJ010ViewList::TagImage(long tag) { return tag == 1 ? 1 : tag == 2 ? 2 : tag == 4 ? 3 : 0; }

long ClJ010ViewList::TagOfImage(int image) {
  switch (image) {
    case 1:
    case 5: return 1;
    case 2:
    case 6: return 2;
    case 3:
    case 7: return 4;
    default: return 0;
  }
}

int ClJ010ViewList::InsertRows(int from, int to, int redrawOnly, int reset) {
  CListCtrl& l = GetListCtrl();
  if (redrawOnly) {
    if (to > from) l.RedrawItems(from, to - 1);
    return 1;
  }
  if (reset && from == 0) {
    m_nCurRow = -1;
    l.DeleteAllItems();
  }
  for (int i = from; i < to; ++i) {
    UStJ010LIST row{};
    m_pProc->GetShainListData(i, &row);
    if (l.InsertItem(LVIF_IMAGE, i, nullptr, 0, 0, TagImage(row.Fusen), 0) < 0) return 0;
    if (m_nCurRow >= i) ++m_nCurRow;
  }
  return 1;
}

int ClJ010ViewList::AppendNewRow() {
  CListCtrl& l = GetListCtrl();
  const int n = l.GetItemCount();
  if (l.InsertItem(LVIF_IMAGE, n, nullptr, 0, 0, 4, 0) < 0) return 0;
  if (n == 0) {
    l.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_nCurRow = 0;
    m_pWnd->PostMessage(WM_J010_SELECT, 0, 0);
  }
  RedrawLastItem();
  return 1;
}

void ClJ010ViewList::SelectRow(int row, int silent) {
  CListCtrl& l = GetListCtrl();
  if (row < 0 || row >= l.GetItemCount()) return;
  l.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  l.EnsureVisible(row, FALSE);
  m_nCurRow = row;
  if (!silent) m_pWnd->PostMessage(WM_J010_SELECT, static_cast<WPARAM>(row), 0);
}

// The row takes no list lock across the window's messages: the window
// takes what it needs itself, on this thread.
void ClJ010ViewList::SelectCurRow() {
  m_pWnd->SendMessage(WM_J010_LISTROWS, 0, 1);
  m_pWnd->SendMessage(WM_J010_SELECT, static_cast<WPARAM>(m_nCurRow), 1);
}

void ClJ010ViewList::ToggleTag() {
  m_pWnd->SendMessage(WM_J010_LISTROWS, static_cast<WPARAM>(m_nCurRow), 1);
  if (m_nCurRow < 0 || m_nCurRow >= m_pProc->GetShainCount()) return;
  UStJ010LIST row{};
  if (m_pProc->GetShainListData(m_nCurRow, &row) < 0) return;
  const int image = (TagImage(row.Fusen) + 1) % 4;
  GetListCtrl().SetItem(m_nCurRow, 0, LVIF_IMAGE, nullptr, image, 0, 0, 0);
  row.Fusen = static_cast<int32_t>(TagOfImage(image));
  m_pProc->SetShainListData(m_nCurRow, row);
  GetListCtrl().RedrawItems(m_nCurRow, m_nCurRow);
  m_pWnd->SendMessage(WM_J010_SELECT, static_cast<WPARAM>(m_nCurRow), 1);
}

void ClJ010ViewList::RedrawCurRow() {
  if (m_nCurRow >= 0 && m_nCurRow < m_pProc->GetShainCount()) GetListCtrl().RedrawItems(m_nCurRow, m_nCurRow);
}

void ClJ010ViewList::RedrawLastItem() {
  if (!m_nColReady) return;
  CListCtrl& l = GetListCtrl();
  const int n = l.GetItemCount();
  if (n > m_pProc->GetShainCount()) l.RedrawItems(n - 1, n - 1);
}

void ClJ010ViewList::DrawTopLine() {}

void ClJ010ViewList::DrawItem(LPDRAWITEMSTRUCT dis) {
  HDC dc = dis->hDC;
  CListCtrl& l = GetListCtrl();
  const int item = static_cast<int>(dis->itemID);
  RECT cell[5];
  for (int i = 0; i < 5; ++i) {
    CRect r;
    l.GetSubItemRect(item, i, LVIR_BOUNDS, r);
    cell[i] = RECT{r.left - 1, r.top, r.left - 1 + l.GetColumnWidth(i), r.bottom};
  }
  std::memcpy(m_arcCell, cell, sizeof cell);
  HGDIOBJ oldPen = ::SelectObject(dc, m_hGridPen);
  HGDIOBJ oldFont = ::SelectObject(dc, m_pFont->GetSafeHandle());
  const long n = m_pProc->GetShainCount();
  if (item >= n) {
    ::FillRect(dc, &dis->rcItem, reinterpret_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  } else {
    UStJ010LIST row{};
    m_pProc->GetShainListData(item, &row);
    char code[16];
    std::snprintf(code, sizeof code, "%06d", row.ShainID);
    const char* texts[5] = {"", row.Name, row.BumonID == 0 && !*row.BumonName ? "所属なし" : row.BumonName,
                            row.WorkGroupName, code};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, row.TaishokuYMD != 0 ? RGB(0, 0, 255) : RGB(0, 0, 0));
    for (int pos = 0; pos < 5; ++pos) {
      const int j = m_anColOf[pos];
      RECT c = cell[pos];
      if (c.right <= c.left) continue;
      ::FillRect(dc, &c, m_hRowBrush[item % 2]);
      RECT t{c.left + 4, c.top, c.right - 4, c.bottom};
      ::DrawText(dc, texts[j], -1, &t, DT_SINGLELINE | DT_VCENTER | (j == 4 ? DT_RIGHT : DT_LEFT) | DT_NOPREFIX);
      ::MoveToEx(dc, c.left, c.bottom - 1, nullptr);
      ::LineTo(dc, c.right - 1, c.bottom - 1);
      ::LineTo(dc, c.right - 1, c.top - 1);
    }
    // Tag marks: two slanted boxes in the first column.
    const long tag = row.Fusen;
    const bool t1 = tag == 1 || tag == 4, t2 = tag == 2 || tag == 4;
    const bool big = m_nFontHeight == 16;
    const int ox = cell[0].left + (big ? 4 : 3), oy = cell[0].top + 2, dx = big ? 12 : 10;
    const int w = big ? 8 : 7, hgt = big ? 14 : 11, lean = big ? 4 : 3;
    for (int k = 0; k < 2; ++k) {
      const bool on = k == 0 ? t1 : t2;
      const COLORREF line = !on ? RGB(176, 176, 176) : k == 0 ? RGB(0, 0, 96) : RGB(96, 0, 0);
      const COLORREF fill = k == 0 ? RGB(0, 0, 255) : RGB(255, 0, 0);
      const int x0 = ox + k * dx;
      for (int y = 0; y <= hgt; ++y) {
        const int shift = lean - y * lean / hgt;
        for (int x = 0; x <= w; ++x) {
          const int px = x0 + shift + x, py = oy + y;
          if (px >= cell[0].right - 1 || py >= cell[0].bottom - 1) continue;
          const bool edge = y == 0 || y == hgt || x == 0 || x == w;
          if (edge)
            ::SetPixel(dc, px, py, line);
          else if (on)
            ::SetPixel(dc, px, py, fill);
        }
      }
    }
  }
  HPEN white = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  ::SelectObject(dc, white);
  ::MoveToEx(dc, cell[4].right - 1, cell[4].bottom - 1, nullptr);
  ::LineTo(dc, cell[4].right - 1, cell[4].top - 1);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(white);
  if (dis->itemState & ODS_FOCUS || (item == m_nCurRow)) {
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    RECT f{dis->rcItem.left, dis->rcItem.top, dis->rcItem.right - 3, dis->rcItem.bottom - 2};
    ::FrameRect(dc, &f, black);
    if (::GetFocus() == m_hWnd) {
      RECT g{f.left, f.top + 1, f.right, f.bottom - 1};
      ::FrameRect(dc, &g, black);
    }
  }
  ::SelectObject(dc, oldFont);
}

int ClJ010ViewList::ItemAt(POINT p) const {
  LVHITTESTINFO h{};
  h.pt = p;
  const int i = static_cast<int>(GetListCtrl().SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&h)));
  return i;
}

BOOL ClJ010ViewList::PreTranslateMessage(MSG* msg) {
  if (s_bModalUp || msg->hwnd != m_hWnd) return CListView::PreTranslateMessage(msg);
  switch (msg->message) {
    case WM_LBUTTONDOWN: {
      POINT p{static_cast<short>(msg->lParam & 0xFFFF), static_cast<short>(msg->lParam >> 16)};
      const int i = ItemAt(p);
      if (i < 0) return CListView::PreTranslateMessage(msg);
      m_bPressed = 1;
      SelectRow(i, 1);
      SetFocus();
      m_bTagHit = m_nColReady && p.x < GetListCtrl().GetColumnWidth(0) ? 1 : 0;
      SetCapture();
      return TRUE;
    }
    case WM_LBUTTONUP:
      if (!m_bPressed) return CListView::PreTranslateMessage(msg);
      if (m_bTagHit)
        ToggleTag();
      else
        SelectCurRow();
      m_bPressed = m_bTagHit = 0;
      ::ReleaseCapture();
      return TRUE;
    case WM_RBUTTONDOWN: {
      if (!m_bPressed) {
        POINT p;
        ::GetCursorPos(&p);
        m_pWnd->PostMessage(WM_J010_KEYMENU, 0, MAKELPARAM(p.x, p.y));
      }
      return TRUE;
    }
    case WM_SYSKEYDOWN:
      if (msg->wParam == 'C' || msg->wParam == 'V') {
        m_pWnd->PostMessage(WM_J010_KEY, msg->wParam, 4);
        return TRUE;
      }
      return CListView::PreTranslateMessage(msg);
    case WM_KEYDOWN: {
      const LPARAM mods = ((::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0) | ((::GetKeyState(VK_CONTROL) & 0x8000) ? 2 : 0);
      m_pWnd->PostMessage(WM_J010_KEY, msg->wParam, mods);
      if (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || (msg->wParam >= VK_F1 && msg->wParam <= VK_F12))
        return TRUE;
      if (msg->wParam == VK_SPACE) return TRUE;
      return CListView::PreTranslateMessage(msg);
    }
    case WM_KEYUP:
      switch (msg->wParam) {
        case VK_SPACE: ToggleTag(); return TRUE;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN: {
          const int sel = static_cast<int>(GetListCtrl().GetNextItem(-1, LVNI_SELECTED));
          if (sel >= 0) m_nCurRow = sel;
          SelectCurRow();
          return TRUE;
        }
        default: break;
      }
      break;
    default: break;
  }
  return CListView::PreTranslateMessage(msg);
}

LRESULT ClJ010ViewList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDBLCLK) return 0;
  if (message == WM_MOUSEWHEEL && (::GetKeyState(VK_SHIFT) & 0x8000)) return 0;
  return CListView::WindowProc(message, wParam, lParam);
}

void ClJ010ViewList::OnActivateView(BOOL activate, CView* a, CView* d) {
  CListView::OnActivateView(activate, a, d);
  if (activate) {
    SetFocus();
    m_pWnd->PostMessage(WM_J010_PANEACTIVE, 3);
  }
}

// ---- history pane ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(ClJ010ViewHist, CView)

ClJ010ViewHist::ClJ010ViewHist() = default;

LRESULT ClJ010ViewHist::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      LRESULT r = CView::WindowProc(message, wParam, lParam);
      if (r == -1) return -1;
      m_pForm = new ClJ010FormHonin;
      if (!m_pForm->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, 1, nullptr)) return -1;
      m_pGrid = new ClJ010DlgGrid(this);
      if (!m_pGrid->GetSafeHwnd()) return -1;
      m_pImage = new ClJ010FormImage;
      if (!m_pImage->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, 1, nullptr)) return -1;
      return 0;
    }
    case WM_SIZE: {
      LRESULT r = CView::WindowProc(message, wParam, lParam);
      const int w = LOWORD(lParam), h = HIWORD(lParam);
      for (CWnd* c : {static_cast<CWnd*>(m_pForm), static_cast<CWnd*>(m_pGrid), static_cast<CWnd*>(m_pImage)})
        if (c && c->GetSafeHwnd()) c->MoveWindow(0, 0, w, h);
      return r;
    }
    case WM_MOUSEACTIVATE: {
      if (m_pForm) m_pForm->SetFocusTarget(0);
      m_pWnd->PostMessage(WM_J010_PANEACTIVE, 4);
      HWND f = ::GetFocus();
      if (m_pShown == m_pForm && f && ::IsChild(m_hWnd, f)) return MA_NOACTIVATE;
      break;
    }
    default: break;
  }
  return CView::WindowProc(message, wParam, lParam);
}

int ClJ010ViewHist::InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc) {
  m_pWnd = wnd;
  m_pLook = look;
  m_pProc = proc;
  return m_pForm->InitView(wnd, look, proc) && m_pGrid->Init(wnd, look, proc) && m_pImage->InitView(wnd, look, proc);
}

void ClJ010ViewHist::ShowChild(CWnd* child) {
  for (CWnd* c : {static_cast<CWnd*>(m_pForm), static_cast<CWnd*>(m_pGrid), static_cast<CWnd*>(m_pImage)})
    if (c != child && c->IsWindowVisible()) c->ShowWindow(SW_HIDE);
  if (!child->IsWindowVisible()) child->ShowWindow(SW_SHOWNA);
  if (child == m_pImage) child->SetFocus();
  m_pShown = child;
}

void ClJ010ViewHist::ShowSection(const StJ010SECTION& s, int loadGrid, int gridOption) {
  switch (s.nKind) {
    case 1:
      m_pGrid->HideEditors();
      ShowChild(m_pForm);
      break;
    case 2:
      if (loadGrid) {
        m_pGrid->HideEditors();
        m_pGrid->SetSection(s.h.HistoryID, s.nMaxRows, gridOption);
      }
      ShowChild(m_pGrid);
      break;
    case 3:
      m_pGrid->HideEditors();
      ShowChild(m_pImage);
      break;
    default: break;
  }
}

void ClJ010ViewHist::DispHonin() {
  m_pForm->DispValues(m_pProc->GetShed());
  m_pForm->DispPhotoPath(m_pProc->EditImageRow());
  m_pForm->DispDerived();
}
void ClJ010ViewHist::GetHonin() {
  m_pForm->GetValues(&m_pProc->EditShed());
  m_pForm->GetPhotoPath(&m_pProc->EditImageRow());
}
void ClJ010ViewHist::DispHoninDerived() { m_pForm->DispDerived(); }
void ClJ010ViewHist::DispPhotoPath() { m_pForm->DispPhotoPath(m_pProc->EditImageRow()); }
void ClJ010ViewHist::EnableHonin(int enable) { m_pForm->EnableCtrls(enable); }
void ClJ010ViewHist::SetHoninFocus(int dir) { m_pForm->SetFocusTarget(dir); }
void ClJ010ViewHist::FocusItem(long detail, long row) {
  if (m_pShown == m_pGrid)
    m_pGrid->GoToDetail(detail, row);
  else if (m_pShown == m_pForm)
    m_pForm->FocusItem(detail);
}
void ClJ010ViewHist::RefreshGrid(long added, long row, long first, long last) {
  if (m_pShown != m_pGrid) return;
  m_pGrid->UpdateRows(added, row, first, last);
  if (row >= 0) RecalcGridDerived();
}
void ClJ010ViewHist::ResetGridRows(long rows) {
  if (m_pShown != m_pGrid) return;
  m_pGrid->UpdateRows(rows + 1 - m_pGrid->RowCount(), -2, 0, -1);
}
void ClJ010ViewHist::RecalcGridDerived() { m_pGrid->RecalcDerived(-1); }
void ClJ010ViewHist::EndGridEdit() {
  if (m_pShown == m_pGrid) m_pGrid->CommitEdit();
}
void ClJ010ViewHist::BeginGridEdit() {
  if (m_pShown == m_pGrid) m_pGrid->ResumeEdit();
}
void ClJ010ViewHist::GetGridPos(int* row, int* col, int* rows) {
  if (m_pShown == m_pGrid) return m_pGrid->GetCurCell(row, col, rows);
  *row = -1, *col = -1, *rows = 0;
}
int ClJ010ViewHist::EnsureGridVisible(int row, int col) {
  return m_pShown == m_pGrid ? m_pGrid->EnsureVisible(row, col) : -1;
}
int ClJ010ViewHist::GetGridColCount() { return m_pShown == m_pGrid ? m_pGrid->ColCount() : 0; }
void ClJ010ViewHist::SetGridNoCommit(char on) { m_pGrid->m_bNoCommit = static_cast<unsigned char>(on); }
void ClJ010ViewHist::SetPhotoImage(ClImage* image) {
  if (m_pShown == m_pImage) m_pImage->SetImage(image);
}
void ClJ010ViewHist::RestoreFocus() {
  if (m_pShown == m_pForm)
    m_pForm->RestoreFocus();
  else if (m_pShown)
    m_pShown->SetFocus();
}
CWnd* ClJ010ViewHist::GetActiveChild() { return m_pShown == m_pForm ? static_cast<CWnd*>(m_pForm) : this; }

void ClJ010ViewHist::OnActivateView(BOOL activate, CView* a, CView* d) {
  CView::OnActivateView(activate, a, d);
  if (m_pShown == m_pGrid) {
    if (activate) {
      m_pGrid->SetFocus();
      int r, c, n;
      m_pGrid->GetCurCell(&r, &c, &n);
      if (n == 1) m_pGrid->ResumeEdit();
    } else {
      m_pGrid->CommitEdit();
    }
  } else if (m_pShown == m_pImage && activate) {
    m_pImage->SetFocus();
  }
  if (activate) m_pWnd->PostMessage(WM_J010_PANEACTIVE, 4);
}
