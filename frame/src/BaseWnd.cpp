// ClBaseWnd: creation, the control table and its layout, function keys,
// menus and mnemonics, grid and control notifications.
#include <frame/BaseWnd.h>

#include <cstdio>
#include <cstring>
#include <new>

#include <ClFunctionBar.h>
#include <ClKankyoMgr.h>
#include <ClMsgMgr.h>
#include <ClScaleDlg.h>
#include <ClTitleBarEx.h>
#include <gdi/afxgdi.h>
#include <win/mbcs.h>
#include <wlib/ctlbases.h>
#include <wlib/ctlsub.h>
#include <wlib/editstr.h>
#include <wlib/intermtrx.h>
#if __has_include(<wlib/retcombo.h>)
#include <wlib/retcombo.h>
#endif
#if __has_include(<wlib/buttonsub.h>)
#include <wlib/buttonsub.h>
#endif

namespace {

// The drop-down lists and buttons come from the window control library;
// a build where they have not landed yet creates no such control.
template <class T>
concept Complete = requires { sizeof(T); };

template <class C>
CWnd* AsWnd(C* p) {
  if constexpr (Complete<C>)
    return p;
  else
    return nullptr;
}
template <class C>
void Destroy(C*& p) {
  if constexpr (Complete<C>) delete p;
  p = nullptr;
}
template <class C = CRetCombo>
long MakeCombo(C*& out, DWORD style, const CRect& r, CWnd* parent, UINT id, short* keys, short count) {
  if constexpr (Complete<C>) {
    out = new (std::nothrow) C;
    if (!out) return -10000;
    if (!out->Create(style, r, parent, id, 1224, keys, count, nullptr, 0, 0, 1227, 1226, 0)) return -10006;
  }
  return 0;
}
template <class C = ClButtonSub>
long MakeButton(C*& out, const char* text, DWORD style, const CRect& r, CWnd* parent, UINT id) {
  if constexpr (Complete<C>) {
    out = new (std::nothrow) C;
    if (!out) return -10000;
    if (!out->Create(text, style, r, parent, id, 1230)) return -10006;
  }
  return 0;
}

const char* const kMenuSuffix[10] = {"(&A)", "(&Z)", "(&S)", "(&X)", "(&D)", "(&C)", "(&P)", "(&T)", "", "(&F)"};
constexpr UINT kMenuFirst = 7026;  // F2; F11 is 7035

void ShowError(CWnd* owner, long code) { ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, ""); }

bool IsCombo(long id) { return id >= 5 && id <= 9; }
bool IsStatic(long id) { return id >= 0 && id <= 4; }
bool IsCheck(long id) { return id >= 10 && id <= 14; }
bool IsRadio(long id) { return id >= 15 && id <= 19; }
bool IsEdit(long id) { return id >= 700 && id <= 704; }

}  // namespace

IMPLEMENT_DYNCREATE(ClBaseWnd, ClScreenWnd)

BEGIN_MESSAGE_MAP(ClBaseWnd, ClScreenWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_HSCROLL()
  ON_WM_QUERYENDSESSION()
  ON_WM_MENUCHAR()
  ON_WM_INITMENUPOPUP()
  ON_COMMAND_RANGE(7026, 7033, OnMenuKey)
  ON_COMMAND_RANGE(7035, 7035, OnMenuKey)
  ON_MESSAGE(1144, OnMtrxOutData)
  ON_MESSAGE(1145, OnMtrxChoiceData)
  ON_MESSAGE(1146, OnMtrxKeyDown)
  ON_MESSAGE(1147, OnMtrxSelChange)
  ON_MESSAGE(1148, OnMtrxRMouse)
  ON_MESSAGE(1149, OnMtrxLMouse)
  ON_MESSAGE(1224, OnComboKeyDown)
  ON_MESSAGE(1226, OnComboSelEndOk)
  ON_MESSAGE(1227, OnComboKillFocus)
  ON_MESSAGE(1230, OnBtnClicked)
  ON_MESSAGE(1924, OnWindowClose)
  ON_MESSAGE(1384, OnEditCopy)
  ON_MESSAGE(1385, OnEditCut)
  ON_MESSAGE(1386, OnEditPaste)
  ON_MESSAGE(1387, OnEditUndo)
END_MESSAGE_MAP()

// ---- construction -------------------------------------------------------------------

ClBaseWnd::ClBaseWnd() = default;

ClBaseWnd::~ClBaseWnd() {
  delete m_pTitleBar;
  delete m_pMtrx;
  for (int i = 0; i < 5; ++i) {
    Destroy(m_pCombo[i]);
    delete m_pStatic[i];
    Destroy(m_pCheck[i]);
    Destroy(m_pRadio[i]);
    delete m_pEdit[i];
  }
  EndScale();
}

void ClBaseWnd::SetBaseParam(short icon, char** keyCaptions, char** columnCaptions, long columnCount, char* screenName,
                             StDBUPDATEINFO* masks) {
  m_nIconId = icon;
  m_ppKeyCaption = keyCaptions;
  m_ppColCaption = columnCaptions;
  m_lColCaptionCount = static_cast<int32_t>(columnCount);
  m_strScreenName = screenName ? screenName : "";
  if (masks) m_Masks = *masks;
}

int ClBaseWnd::Create(const char* title, long style) {
  ClLookMgr::Instance()->GetLookParams(&m_Look);
  m_lMtrxTop = static_cast<int32_t>(m_Look.fbHeight + m_Look.gapBelowBars + m_Look.cellHeight + m_Look.gapBetweenLines);
  HICON icon = m_nIconId ? ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nIconId)) : nullptr;
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), icon);
  // A failed creation has deleted this object (the frame's PostNcDestroy).
  return CMDIChildWnd::Create(cls, title, static_cast<DWORD>(style), rectDefault, nullptr, nullptr) ? 1 : 0;
}

int ClBaseWnd::OnCreate(LPCREATESTRUCT cs) {
  EndScale();
  m_pScale = new (std::nothrow) ClScaleDlg(16, nullptr);
  if (!m_pScale) {
    ShowError(this, -10000);
    return -1;
  }
  m_pScale->StartScale(this, m_strScreenName.GetString(), "集計中...", 0, "中断");
  CString msg = m_strScreenName + "　集計中";
  m_pScale->DispScaleMsg(msg.GetString());

  HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  SetRedraw(FALSE);
  auto fail = [&](long code) {
    EndScale();  // never leave the main window disabled behind a failure
    ::SetCursor(oldCursor);
    ShowError(this, code);
    return -1;
  };
  long r = CreateData();
  if (r < 0) return fail(r);
  r = CreateCtrl();
  if (r < 0) return fail(r);
  if (CMDIChildWnd::OnCreate(cs) == -1) return fail(-10001);
  EndScale();
  r = CreateDataAfter();
  if (r < 0) return fail(r);
  SetRedraw(TRUE);
  Invalidate();
  ::SetCursor(oldCursor);
  return 0;
}

void ClBaseWnd::EndScale() {
  if (!m_pScale) return;
  m_pScale->EndScale();
  delete m_pScale;
  m_pScale = nullptr;
}

// ---- controls ---------------------------------------------------------------------------

long ClBaseWnd::CreateCtrl() {
  const long w = m_Look.cellWidth, h = m_Look.cellHeight;
  if (long r = CreateFunctionBar(m_ppKeyCaption, CRect(0, 0, 0, 0))) return r;

  if (long r = CreateTitleBarEx()) return r;

  // The keys a drop-down list passes on: F1, then every other shown key.
  m_nComboKeyCount = 0;
  m_nComboKeys[m_nComboKeyCount++] = VK_F1;
  for (int i = 1; i < kKeys; ++i)
    if (m_bKeyShown[i]) m_nComboKeys[m_nComboKeyCount++] = static_cast<short>(VK_F1 + i);

  long x = m_Look.leftMargin, y = m_Look.fbHeight + m_Look.gapBelowBars;
  int32_t line = 0;
  for (int i = 0; i < kCtrlRecords && m_CtrlItem[i].shown != 0; ++i) {
    StCTRLITEM& it = m_CtrlItem[i];
    if (it.row != line) {
      line = it.row;
      y += m_Look.gapBetweenLines + 2 * w;
      x = m_Look.leftMargin;
      m_lMtrxTop += static_cast<int32_t>(h + m_Look.gapAboveGrid);
    }
    long len = static_cast<long>(std::strlen(it.label));
    bool placed = it.shown == 1;
    CRect r(0, 0, 0, 0);
    CWnd* made = nullptr;
    if (IsStatic(it.id)) {
      if (placed) {
        long cw = it.width ? it.width * w : (len + 1) * w;
        r = CRect(x, y, x + cw, y + h);
        x = r.right;
      }
      auto* s = new (std::nothrow) CStatic;
      if (!s) return -10000;
      m_pStatic[it.id] = s;
      if (!s->Create(it.label, it.shown == 1 ? 0x50000000 : 0x50000002, r, this, 0xFFFF)) return -10006;
      made = s;
    } else if (IsCombo(it.id)) {
      if (placed) {
        r = CRect(x, y - 3, x + (it.width + 4) * w, y - 3 + 8 * h);
        x = r.right + 2 * w;
      }
      long rc = MakeCombo(m_pCombo[it.id - 5], 0x50210003, r, this, static_cast<UINT>(it.id), m_nComboKeys,
                          m_nComboKeyCount);
      if (rc) return rc;
      made = AsWnd(m_pCombo[it.id - 5]);
    } else if (IsCheck(it.id) || IsRadio(it.id)) {
      if (placed) {
        long cw = it.width ? it.width * w : (len + 3) * w;
        r = CRect(x, y, x + cw, y + h);
        x = r.right;
      }
      ClButtonSub*& slot = IsCheck(it.id) ? m_pCheck[it.id - 10] : m_pRadio[it.id - 15];
      long rc = MakeButton(slot, it.label, IsCheck(it.id) ? 0x50010003 : 0x50010004, r, this,
                           static_cast<UINT>(it.id));
      if (rc) return rc;
      made = AsWnd(slot);
    } else if (IsEdit(it.id)) {
      if (placed) {
        long cw = it.width ? it.width * w : (len + 1) * w;
        r = CRect(x, y, x + cw, y + h);
        x = r.right;
      }
      static short editKeys[22] = {VK_UP, VK_DOWN, VK_RETURN, VK_TAB, VK_F1, VK_F2, VK_F3, VK_F4,
                                   VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
                                   VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_INSERT};
      auto* e = new (std::nothrow) CEditStr;
      if (!e) return -10000;
      m_pEdit[it.id - 700] = e;
      if (!e->Init3D2(this, this, static_cast<short>(it.id), ClLookMgr::Instance()->GetSystemFont(), 1424, 1425,
                      editKeys, 22, 0, 0, 1, 1428, 0))
        return -10006;
      e->MoveWindow(&r);
      e->ShowWindow(SW_SHOW);
      continue;  // the edit keeps the system font
    }
    if (made && m_Look.ctrlFont) made->SetFont(m_Look.ctrlFont, TRUE);
  }

  m_pMtrx = new (std::nothrow) CInterMtrx(m_Look.ctrlFont, reinterpret_cast<MTRX_COLOR*>(m_Look.mtrxColor), 1);
  if (!m_pMtrx) return -10000;
  if (!m_pMtrx->Create(this)) return -10002;
  if (!InitMtrx()) return -10003;
  return 0;
}

long ClBaseWnd::CreateTitleBarEx() {
  if (m_pTitleBar) return 0;
  m_pTitleBar = new (std::nothrow) ClTitleBarEx;
  if (!m_pTitleBar) return -10000;
  if (!m_pTitleBar->Create("TitleBarEx", "TitleBarEx", WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId)) return -10075;
  if (m_lFuncCode) m_pTitleBar->SetProperty(15, static_cast<long>(ClLookMgr::Instance()->GetTitleBarBkColor(m_lFuncCode)));
  CString caption;
  GetWindowText(caption);
  SetTitleText(caption.GetString());
  m_pTitleBar->SetProperty(4, m_Look.titleFont);
  m_pTitleBar->SetProperty(14, m_hWnd);
  m_bDispTitle = ClKankyoMgr::Instance()->IsDispTitleBar() ? 1 : 0;
  m_pTitleBar->InvokeMethod(m_bDispTitle ? 5 : 6);
  return 0;
}

int ClBaseWnd::IsTitleBar() const { return m_pTitleBar && ::IsWindow(m_pTitleBar->GetSafeHwnd()) ? 1 : 0; }

void ClBaseWnd::SetTitleText(const char* text) {
  if (!m_pTitleBar || !text) return;
  if (std::strcmp(text, m_szTitle) == 0) return;
  size_t n = std::strlen(text);
  if (n > kTitleMax) n = kTitleMax;
  while (n > 0 && _ismbstrail(reinterpret_cast<const unsigned char*>(text), reinterpret_cast<const unsigned char*>(text + n)))
    --n;  // never cut a double-byte character in two
  std::memcpy(m_szTitle, text, n);
  m_szTitle[n] = 0;
  m_pTitleBar->SetText(m_szTitle);
  if (m_bDispTitle && m_pTitleBar->GetSafeHwnd()) m_pTitleBar->Invalidate();
}

CWnd* ClBaseWnd::GetCtrl(long id) const {
  if (IsStatic(id)) return m_pStatic[id];
  if (IsCombo(id)) return AsWnd(m_pCombo[id - 5]);
  if (IsCheck(id)) return AsWnd(m_pCheck[id - 10]);
  if (IsRadio(id)) return AsWnd(m_pRadio[id - 15]);
  if (IsEdit(id)) return m_pEdit[id - 700];
  return nullptr;
}

// ---- layout -------------------------------------------------------------------------------

void ClBaseWnd::CalcTitleBarRect(const CRect& bar) {
  m_rcTitle = CRect(static_cast<int>(m_Look.leftMargin), bar.top, bar.right, bar.bottom);
  if (!IsDispTitleBar()) return;
  m_rcTitle.top = bar.bottom + static_cast<int>(m_Look.gapBelowBars);
  int height = 0;
  {
    CClientDC dc(this);
    CFont* old = m_Look.titleFont ? dc.SelectObject(m_Look.titleFont) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
    height = tm.tmHeight + 14;
  }
  if (HWND first = ::GetWindow(m_pTitleBar->GetSafeHwnd(), GW_CHILD)) {
    RECT cr;
    ::GetWindowRect(first, &cr);
    if (cr.bottom - cr.top + 5 >= height) height = cr.bottom - cr.top + 5;
  }
  m_rcTitle.bottom = m_rcTitle.top + height;
  m_rcTitle.right = bar.right - 9;
  if (m_pFuncBar) {
    for (HWND c = ::GetWindow(m_pFuncBar->GetSafeHwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char text[16] = {};
      ::GetWindowText(c, text, sizeof text);
      if (::IsWindowVisible(c) && ::IsWindowEnabled(c) && std::strcmp(text, "終了") == 0) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        ::GetWindowPlacement(c, &wp);
        m_rcTitle.right = wp.rcNormalPosition.right - 3;
        break;
      }
    }
  }
}

void ClBaseWnd::ResizeCtrl() {
  if (!m_hWnd || !m_pFuncBar) return;
  const long w = m_Look.cellWidth, h = m_Look.cellHeight;
  CRect c;
  GetClientRect(&c);
  CRect bar(c.left, c.top + static_cast<int>(m_Look.fbTop), c.right,
            c.top + static_cast<int>(m_Look.fbTop + m_Look.fbHeight));
  m_pFuncBar->MoveWindow(&bar);
  if (IsDispTitleBar()) {
    CalcTitleBarRect(bar);
    m_pTitleBar->MoveWindow(&m_rcTitle);
    bar = m_rcTitle;
    m_lMtrxTop = static_cast<int32_t>(bar.bottom + m_Look.gapBelowBars + h + m_Look.gapBetweenLines);
  }
  long y = bar.bottom + m_Look.gapBelowBars;
  int32_t line = 0;
  long x = m_Look.leftMargin, xr = c.right - m_Look.rightMargin;
  bool any = false;
  CRect last;
  for (int i = 0; i < kCtrlRecords && m_CtrlItem[i].shown != 0; ++i) {
    const StCTRLITEM& it = m_CtrlItem[i];
    CWnd* ctl = GetCtrl(it.id);
    long len = static_cast<long>(std::strlen(it.label));
    if (it.shown == 2) {
      if (it.row != line) {
        line = it.row;
        y += m_Look.gapBetweenLines + 2 * w;
        xr = c.right - m_Look.rightMargin;
      }
      CRect r;
      r.right = static_cast<int>(xr);
      if (IsCombo(it.id)) {
        r.top = static_cast<int>(y - 3);
        r.bottom = static_cast<int>(r.top + 8 * h);
        r.left = static_cast<int>(r.right - (it.width + 4) * w);
      } else {
        r.top = static_cast<int>(y);
        r.bottom = static_cast<int>(y + h);
        r.left = static_cast<int>(r.right - (it.width ? it.width * w : (len + 1) * w));
      }
      if (ctl) ctl->MoveWindow(&r);
      xr = r.left;
      last = r;
      any = true;
      continue;
    }
    if (!ctl) continue;
    CRect wr;
    ctl->GetWindowRect(&wr);
    if (it.row != line) {
      line = it.row;
      y += m_Look.gapBetweenLines + 2 * w;
      xr = c.right - m_Look.rightMargin;
      x = m_Look.leftMargin;
    }
    CRect r(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + wr.Width(), static_cast<int>(y) + wr.Height());
    x = r.right;
    if (IsCombo(it.id)) {
      r.OffsetRect(0, -3);
      x += 2 * w;
    }
    ctl->MoveWindow(&r);
    last = r;
    any = true;
  }
  long top = any ? last.bottom + m_Look.gapAboveGrid : bar.bottom + m_Look.gapAboveGrid;
  if (m_pMtrx && m_pMtrx->GetSafeHwnd()) {
    m_pMtrx->MoveTop(static_cast<short>(top), 0);
    m_pMtrx->ReSize(0, 0);
    m_pMtrx->SetFocus();
  }
}

void ClBaseWnd::OnSize(UINT type, int cx, int cy) {
  CMDIChildWnd::OnSize(type, cx, cy);
  ResizeCtrl();
}

void ClBaseWnd::OnGetMinMaxInfo(MINMAXINFO* mmi) {
  mmi->ptMinTrackSize.x = 768;
  mmi->ptMinTrackSize.y = 384;
  CMDIChildWnd::OnGetMinMaxInfo(mmi);
}

void ClBaseWnd::OnSetFocus(CWnd* old) {
  CMDIChildWnd::OnSetFocus(old);
  if (m_pMtrx && m_pMtrx->GetSafeHwnd()) m_pMtrx->SetFocus();
}

void ClBaseWnd::OnKillFocus(CWnd* next) { CMDIChildWnd::OnKillFocus(next); }

void ClBaseWnd::OnDestroy() {
  EndScale();
  CMDIChildWnd::OnDestroy();
}

void ClBaseWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (m_pMtrx) m_pMtrx->HScroll(code, pos, bar);
  CMDIChildWnd::OnHScroll(code, pos, bar);
}

BOOL ClBaseWnd::OnQueryEndSession() { return CMDIChildWnd::OnQueryEndSession() ? 1 : 0; }

void ClBaseWnd::OnPaint() {
  CPaintDC dc(this);
  if (m_pMtrx && m_pMtrx->GetSafeHwnd()) m_pMtrx->ShowUpDown(&dc);
  ShowMtrxTotal(&dc);
}

// ---- grid set-up and the screen's calls ------------------------------------------------------

int ClBaseWnd::InitialMtrx(long rows, short rpl, short sae, short* f1, short c1, char** t1, short left, short rm,
                           short top, short dlr, short dlc, char* dl, long fixed, int kto) {
  return InitialMtrx(rows, rpl, sae, f1, c1, t1, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr, left,
                     rm, top, dlr, dlc, dl, fixed, kto);
}
int ClBaseWnd::InitialMtrx(long rows, short rpl, short sae, short* f1, short c1, char** t1, short* f2, short c2,
                           char** t2, short left, short rm, short top, short dlr, short dlc, char* dl, long fixed,
                           int kto) {
  return InitialMtrx(rows, rpl, sae, f1, c1, t1, f2, c2, t2, nullptr, 0, nullptr, nullptr, 0, nullptr, left, rm, top,
                     dlr, dlc, dl, fixed, kto);
}
int ClBaseWnd::InitialMtrx(long rows, short rpl, short sae, short* f1, short c1, char** t1, short* f2, short c2,
                           char** t2, short* f3, short c3, char** t3, short left, short rm, short top, short dlr,
                           short dlc, char* dl, long fixed, int kto) {
  return InitialMtrx(rows, rpl, sae, f1, c1, t1, f2, c2, t2, f3, c3, t3, nullptr, 0, nullptr, left, rm, top, dlr, dlc,
                     dl, fixed, kto);
}
int ClBaseWnd::InitialMtrx(long rows, short rpl, short sae, short* f1, short c1, char** t1, short* f2, short c2,
                           char** t2, short* f3, short c3, char** t3, short* f4, short c4, char** t4, short left,
                           short rm, short top, short dlr, short dlc, char* dl, long fixed, int kto) {
  if (!m_pMtrx) return 0;
  if (!m_pMtrx->Initial(rows, rpl, sae, f1, c1, t1, f2, c2, t2, f3, c3, t3, f4, c4, t4, left, rm, static_cast<long>(top),
                        dlr, dlc, dl, 1144, 1145, 1146, 1147, 1148, 1149, 1152, 0, kto, 0))
    return 0;
  if (fixed >= 0) m_pMtrx->SetHScroll(static_cast<short>(fixed));
  m_lRowCount = static_cast<int32_t>(rows);
  return 1;
}

void ClBaseWnd::ShowMtrxData(long line, short row, char** texts, unsigned long colour) {
  if (m_pMtrx) m_pMtrx->ShowData(line, row, texts, colour);
}
void ClBaseWnd::ShowMtrxDLine(CDC* dc, char* record) {
  if (m_pMtrx) m_pMtrx->ShowDLine(dc, record);
}
void ClBaseWnd::SetWindowTextA(long id, char* text) {
  if (IsStatic(id) && m_pStatic[id]) m_pStatic[id]->SetWindowText(text);
}
void ClBaseWnd::AddString(long id, char* text) {
  if (CWnd* c = IsCombo(id) ? AsWnd(m_pCombo[id - 5]) : nullptr)
    c->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}
long ClBaseWnd::GetCurSel(long id) const { return IsCombo(id) ? m_lComboSel[id - 5] : 0; }
void ClBaseWnd::SetCurSel(long id, long index) {
  if (!IsCombo(id)) return;
  if (CWnd* c = AsWnd(m_pCombo[id - 5])) c->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
  m_lComboSel[id - 5] = static_cast<int32_t>(index);
}
long ClBaseWnd::GetCheck(long id) const {
  CWnd* c = IsCheck(id) || IsRadio(id) ? GetCtrl(id) : nullptr;
  return c ? static_cast<long>(c->SendMessage(BM_GETCHECK)) : 0;
}
void ClBaseWnd::SetCheck(long id, long state) {
  if (CWnd* c = IsCheck(id) || IsRadio(id) ? GetCtrl(id) : nullptr) c->SendMessage(BM_SETCHECK, static_cast<WPARAM>(state));
}
void ClBaseWnd::SetEditLimitText(long id, long length) {
  if (IsEdit(id) && m_pEdit[id - 700]) m_pEdit[id - 700]->LimitText(static_cast<int>(length));
}
void ClBaseWnd::SetEditShowWindow(long id, int show) {
  if (IsEdit(id) && m_pEdit[id - 700]) m_pEdit[id - 700]->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
}
void ClBaseWnd::SetEditEnableWindow(long id, int enable) {
  if (IsEdit(id) && m_pEdit[id - 700]) m_pEdit[id - 700]->EnableWindow(enable);
}
void ClBaseWnd::SetEditText(long id, char* text) {
  if (IsEdit(id) && m_pEdit[id - 700]) m_pEdit[id - 700]->SetText(text);
}
void ClBaseWnd::SetTitle(const char* title) { CWnd::SetWindowText(title); }

// ---- keys -------------------------------------------------------------------------------------

// A function key's handler, whatever the lock state: F12 closes the
// screen, F10 has none.
void ClBaseWnd::CallKey(int key) {
  switch (key) {
    case 0: OnF1Key(); break;
    case 1: OnF2Key(); break;
    case 2: OnF3Key(); break;
    case 3: OnF4Key(); break;
    case 4: OnF5Key(); break;
    case 5: OnF6Key(); break;
    case 6: OnF7Key(); break;
    case 7: Print(); break;
    case 8: OnF9Key(); break;
    case 10: OnF11Key(); break;
    case 11: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

// A function key from the bar, the grid or the menu: a locked key does
// nothing, except F12, which closes the screen whatever its lock.
void ClBaseWnd::RunKey(int key) {
  if (key < 0 || key >= kKeys || key == 9 || (key != 11 && KeyLocked(key))) return;
  CallKey(key);
}

void ClBaseWnd::OnFunctionKey(UINT key) {
  if (key >= VK_F1 && key <= VK_F12) RunKey(static_cast<int>(key - VK_F1));
}

long ClBaseWnd::OnMtrxKeyDown(WPARAM wParam, LPARAM) {
  bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  switch (wParam) {
    case VK_END:
      if (ctrl && m_pMtrx) m_pMtrx->SetCurSel(m_lRowCount - 1, 1, 0, 1);
      break;
    case VK_HOME:
      if (ctrl && m_pMtrx) m_pMtrx->SetCurSel(0, 1, 0, 1);
      break;
    case VK_LEFT:
      if (m_pMtrx) m_pMtrx->SetCurRow(-1);
      break;
    case VK_RIGHT:
      if (m_pMtrx) m_pMtrx->SetCurRow(1);
      break;
    default:
      OnKeyDownFunction(static_cast<long>(wParam), 0);
      break;
  }
  return 0;
}

long ClBaseWnd::OnMtrxRMouse(WPARAM, LPARAM lParam) {
  auto* pt = reinterpret_cast<POINT*>(lParam);
  CMenu menu;
  if (!menu.CreatePopupMenu()) {
    if (m_pMtrx) m_pMtrx->SetFocus();
    return 0;
  }
  for (int key = 1; key <= 10; ++key) {
    if (m_bKeyShown[key] != 1) continue;
    char text[300];
    std::snprintf(text, sizeof text, "%s%s", m_ppKeyCaption[key], kMenuSuffix[key - 1]);
    menu.AppendMenu(MF_STRING, kMenuFirst + static_cast<UINT>(key - 1), text);
  }
  m_bPopup = 1;
  POINT at = pt ? *pt : POINT{0, 0};
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, this);
  menu.DestroyMenu();
  if (m_pMtrx) m_pMtrx->SetFocus();
  m_bPopup = 0;
  return 0;
}

void ClBaseWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
  CMDIChildWnd::OnInitMenuPopup(popup, index, sysMenu);
  if (!popup) return;
  for (int key = 1; key <= 10; ++key)
    if (m_bKeyShown[key])
      popup->EnableMenuItem(kMenuFirst + static_cast<UINT>(key - 1), MF_BYCOMMAND | (KeyLocked(key) ? MF_GRAYED : MF_ENABLED));
}

void ClBaseWnd::OnMenuKey(UINT id) { RunKey(static_cast<int>(id - kMenuFirst) + 1); }

LRESULT ClBaseWnd::OnMenuChar(UINT ch, UINT flags, CMenu* menu) {
  if (m_bPopup) return 0x10000;
  // The character as an ANSI window gets it: a signed byte.
  int32_t c = static_cast<signed char>(static_cast<unsigned char>(ch));
  for (int i = 0; i < kCtrlRecords; ++i) {
    const StCTRLITEM& it = m_CtrlItem[i];
    if (!it.mnemonic) continue;
    int32_t m = it.mnemonic;
    bool hit;
    if (m >= 'A' && m <= 'Z')
      hit = c == m || c == m + 32;
    else if (m >= 'a' && m <= 'z')
      hit = c == m || c == m - 32;
    else
      hit = c == m;
    if (!hit) hit = c == it.kana;
    if (!hit || IsStatic(it.id)) continue;
    CWnd* ctl = GetCtrl(it.id);
    if (IsCombo(it.id) && ctl) {
      ctl->PostMessage(CB_SHOWDROPDOWN, TRUE);
      ctl->SetFocus();
    } else if (IsCheck(it.id) && ctl) {
      ctl->SendMessage(BM_SETCHECK, ctl->SendMessage(BM_GETCHECK) ? BST_UNCHECKED : BST_CHECKED);
      SendMessage(1230, static_cast<WPARAM>(it.id));
    } else if (IsRadio(it.id)) {
      SendMessage(1230, static_cast<WPARAM>(it.id));
    } else if (IsEdit(it.id) && ctl) {
      ctl->SetFocus();
      ctl->SendMessage(EM_SETSEL, 0, -1);
      ctl->SendMessage(EM_SCROLLCARET);
    }
    return 0x10000;
  }
  if (IsZoomed()) return 0;
  return CMDIChildWnd::OnMenuChar(ch, flags, menu);
}

// ---- drop-down lists and buttons ----------------------------------------------------------------

long ClBaseWnd::OnComboKeyDown(WPARAM wParam, LPARAM lParam) {
  long id = static_cast<long>(wParam);
  if (!IsCombo(id)) return 0;
  if (lParam == 1) {  // Escape: back to the accepted item
    SetCurSel(id, m_lComboSel[id - 5]);
    if (m_pMtrx) m_pMtrx->SetFocus();
    return 0;
  }
  // A key pressed in a list reaches the screen without asking the bar
  // for its lock.
  if ((lParam >= VK_F1 && lParam <= VK_F9) || lParam == VK_F11 || lParam == VK_F12) {
    CallKey(static_cast<int>(lParam - VK_F1));
    return 0;
  }
  return OnComboSelEndOk(wParam, lParam);
}

long ClBaseWnd::OnComboSelEndOk(WPARAM wParam, LPARAM) {
  long id = static_cast<long>(wParam);
  CWnd* c = IsCombo(id) ? AsWnd(m_pCombo[id - 5]) : nullptr;
  if (!c) return 0;
  auto sel = static_cast<short>(c->SendMessage(CB_GETCURSEL));
  if (sel == m_lComboSel[id - 5]) {
    if (m_pMtrx) m_pMtrx->SetFocus();
    return 0;
  }
  m_lComboSel[id - 5] = sel;
  return 1;
}

long ClBaseWnd::OnComboKillFocus(WPARAM wParam, LPARAM) {
  long id = static_cast<long>(wParam);
  if (IsCombo(id)) SetCurSel(id, m_lComboSel[id - 5]);
  return 0;
}

long ClBaseWnd::OnBtnClicked(WPARAM wParam, LPARAM) {
  long id = static_cast<long>(wParam);
  if (!IsRadio(id) || GetCheck(id)) return 0;
  for (long other = 15; other <= 19; ++other)
    if (GetCtrl(other)) SetCheck(other, other == id ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

// ---- edit commands ------------------------------------------------------------------------------

namespace {
long EditCommand(CEditStr* const* edits, UINT msg) {
  HWND focus = ::GetFocus();
  for (int i = 0; i < 5; ++i)
    if (edits[i] && edits[i]->GetSafeHwnd() == focus && focus) {
      ::SendMessage(focus, msg, 0, 0);
      break;
    }
  return 0;
}
}  // namespace

long ClBaseWnd::OnEditCopy(WPARAM, LPARAM) { return EditCommand(m_pEdit, WM_COPY); }
long ClBaseWnd::OnEditCut(WPARAM, LPARAM) { return EditCommand(m_pEdit, WM_CUT); }
long ClBaseWnd::OnEditPaste(WPARAM, LPARAM) { return EditCommand(m_pEdit, WM_PASTE); }
long ClBaseWnd::OnEditUndo(WPARAM, LPARAM) { return EditCommand(m_pEdit, WM_UNDO); }

// ---- printing -------------------------------------------------------------------------------------

// F8 prints through the print library; without it the screen's print
// handler has nothing to drive, so the user is told instead.
void ClBaseWnd::Print() {
  if (!GetPrintLink()) {
    ShowError(this, kPrintUnavailable);
    return;
  }
  OnF8Key();
}
