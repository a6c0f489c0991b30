// The settings and data-creation sheets and their page base: own button
// rows driven by a CDlgSb over this library's templates, the actions of the
// buttons and keys, the page searches and the focus step.
#include <plib/sheet.h>

#include <new>

#include <gdi/afxgdi.h>
#include <plib/dialogsub.h>
#include <wlib/dlgsb.h>
#include <wlib/subcombo.h>

namespace {
const UINT kApply = 12321;
const int kU = 12;

// The button row's controller; final, so that deleting it is exact.
class CButtonRow final : public CDlgSb {};

bool SheetIsFKey(UINT key) { return key >= VK_F1 && key <= VK_F24; }

// The client rectangle of a sheet's child.
RECT ChildRect(HWND sheet, int id) {
  RECT r{};
  HWND h = ::GetDlgItem(sheet, id);
  if (!h) return r;
  ::GetWindowRect(h, &r);
  ::MapWindowPoints(nullptr, sheet, reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}
void Place(HWND button, const RECT& at, int a, int b) {
  if (button) ::MoveWindow(button, at.left - a, at.top, (at.right - b) - (at.left - a), at.bottom - at.top, FALSE);
}
}  // namespace

// ---- CPage ----------------------------------------------------------------------------------

CPage::CPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId, 52) {}
CPage::~CPage() = default;

void CPage::RetKey() {
  if (m_pDlgSub) m_pDlgSub->DialogKeyDown(13);
}
int CPage::CheckPullDown() { return m_pDlgSub ? m_pDlgSub->CheckPullDown() : 1; }
void CPage::ResetFocusPos() {
  if (m_pDlgSub) m_pDlgSub->ResetFocusPos();
}

// ---- shared -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlibSheetBase, CPropertySheet)
  ON_MESSAGE(WM_SHEET_FONT, OnSheetFont)
  ON_MESSAGE(WM_SHEET_SETFOCUS, OnSheetSetFocus)
  ON_MESSAGE(WM_DLGSB_OWNER_WRAPUP, OnWrapPrev)
  ON_MESSAGE(WM_DLGSB_OWNER_WRAPDOWN, OnWrapNext)
  ON_MESSAGE(WM_DLGSB_SELF_WRAPUP, OnSelfWrap)
  ON_MESSAGE(WM_DLGSB_SELF_WRAPDOWN, OnSelfWrap)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPlibSheetBase::~CPlibSheetBase() {
  delete static_cast<CButtonRow*>(m_pCtl);
  m_pCtl = nullptr;
  if (m_hFont) ::DeleteObject(m_hFont);
}

bool CPlibSheetBase::CreateButtons(const Btn* slots, const int* order, int count) {
  for (int i = 0; i < count; ++i) {
    const Btn& b = slots[order[i]];
    HWND h = ::CreateWindowEx(0, "BUTTON", b.caption ? b.caption : "", WS_CHILD | WS_GROUP | WS_TABSTOP, 0, 0, 0, 0,
                              m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), m_hInst, nullptr);
    if (!h) return false;
    m_hBtn[order[i]] = h;
  }
  return true;
}

bool CPlibSheetBase::InitRow(UINT templateId) {
  m_pCtl = new (std::nothrow) CButtonRow;
  if (!m_pCtl || !m_pCtl->InitDll(this, PlibModule(), templateId, WM_SHEET_FUNCKEY, 0, 0, 1, 0, 1)) {
    EndDialog(IDCANCEL);
    return false;
  }
  SendMessage(WM_SHEET_FONT);
  for (int id : {IDOK, IDCANCEL}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  for (int id : {static_cast<int>(kApply), IDHELP}) {
    ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
  }
  return true;
}

void CPlibSheetBase::ShowButtons() {
  for (HWND h : m_hBtn)
    if (h) ::ShowWindow(h, SW_SHOWNA);
}

void CPlibSheetBase::Centre() {
  RECT r;
  GetWindowRect(&r);
  int w = r.right - r.left, h = r.bottom - r.top;
  ::SetWindowPos(m_hWnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPlibSheetBase::CallEveryPage(int start) {
  for (int i = 0; i < GetPageCount(); ++i) SetActivePage(i);
  if (!SetActivePage(start)) SetActivePage(0);
}

CPage* CPlibSheetBase::PageAt(int i) const { return dynamic_cast<CPage*>(GetPage(i)); }

int CPlibSheetBase::CheckAll(int (CPage::*check)()) {
  for (int i = 0; i < GetPageCount(); ++i) {
    CPage* p = PageAt(i);
    if (p && !(p->*check)()) return 0;
  }
  return 1;
}

void CPlibSheetBase::FocusStep(CPropertyPage* page, short id, short selectionEnd) {
  SetActivePage(page);
  if (!id) return;
  if (auto* p = dynamic_cast<CPage*>(page))
    if (CDialogSub* sub = p->GetDialogSubClass()) sub->SetFocusID(id);
  PostMessage(WM_SHEET_SETFOCUS, static_cast<WPARAM>(static_cast<unsigned short>(id)), selectionEnd);
}

void CPlibSheetBase::Search(bool next) {
  int n = GetPageCount();
  int a = GetActiveIndex();
  if (n <= 0 || a < 0) return;
  int i = a;
  for (;;) {
    i = next ? (i + 1 < n ? i + 1 : 0) : (i > 0 ? i : n) - 1;
    if (i == a) return;
    CPage* p = PageAt(i);
    CDialogSub* sub = p ? p->GetDialogSubClass() : nullptr;
    short id = 0;
    if (sub && sub->CheckPageEnableItem(&id) == 1) {
      FocusStep(p, id, 0);
      return;
    }
  }
}

void CPlibSheetBase::SetupFont() {
  SetActivePage(0);
  CPropertyPage* page = GetActivePage();
  HFONT f = page && page->m_hWnd ? reinterpret_cast<HFONT>(page->SendMessage(WM_GETFONT)) : nullptr;
  if (!f) return;
  LOGFONT lf{};
  if (!::GetObject(f, sizeof lf, &lf)) return;
  if (m_hFont) ::DeleteObject(m_hFont);
  m_hFont = ::CreateFontIndirect(&lf);
  for (HWND h : m_hBtn)
    if (h) ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
}

LRESULT CPlibSheetBase::OnSheetFont(WPARAM, LPARAM) {
  SetupFont();
  return 0;
}

LRESULT CPlibSheetBase::OnSheetSetFocus(WPARAM wParam, LPARAM lParam) {
  CPropertyPage* page = GetActivePage();
  HWND ctl = page && page->m_hWnd ? ::GetDlgItem(page->m_hWnd, static_cast<int>(wParam)) : nullptr;
  if (!ctl) return 0;
  ::SendMessage(ctl, EM_SETSEL, 0, lParam);
  ::SetFocus(ctl);
  return 0;
}

LRESULT CPlibSheetBase::OnWrapPrev(WPARAM, LPARAM) {
  Search(false);
  return 0;
}
LRESULT CPlibSheetBase::OnWrapNext(WPARAM, LPARAM) {
  Search(true);
  return 0;
}
LRESULT CPlibSheetBase::OnSelfWrap(WPARAM, LPARAM) {
  SetActivePage(GetActiveIndex());
  return 0;
}

void CPlibSheetBase::DestroyButtons() {
  for (HWND& h : m_hBtn) {
    if (h && ::IsWindow(h)) ::DestroyWindow(h);
    h = nullptr;
  }
  if (m_hFont) ::DeleteObject(m_hFont);
  m_hFont = nullptr;
}

void CPlibSheetBase::OnDestroy() {
  Default();
  DestroyButtons();
}

// ---- CSheet -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSheet, CPlibSheetBase)
  ON_WM_CREATE()
  ON_MESSAGE(WM_SHEET_FUNCKEY, OnFuncKey)
  ON_COMMAND(IDOK, OnIdOk)
  ON_COMMAND(IDCANCEL, OnIdCancel)
  ON_BN_CLICKED(IDC_SHEET_SETTEI, OwnerOK)
  ON_BN_CLICKED(IDC_SHEET_CANCEL, OwnerCancel)
  ON_BN_CLICKED(IDC_SHEET_SUB1, OwnerPrev)
  ON_BN_CLICKED(IDC_SHEET_SUB2, OwnerNext)
  ON_BN_CLICKED(IDC_SHEET_HELP, OnHelpBtn)
END_MESSAGE_MAP()

CSheet::CSheet(UINT captionId, CWnd* parent, UINT selectPage) : CPlibSheetBase(captionId, parent, selectPage) {}
CSheet::CSheet(LPCTSTR caption, CWnd* parent, UINT selectPage) : CPlibSheetBase(caption, parent, selectPage) {}
CSheet::CSheet(LPCTSTR caption, long mode, LPCTSTR sub1Caption, UINT sub1Key, LPCTSTR sub2Caption, UINT sub2Key,
               CWnd* parent, UINT selectPage, UINT startPage, int sub1Enabled, int sub2Enabled, long* activePageOut)
    : CPlibSheetBase(caption, parent, selectPage),
      m_lMode(mode),
      m_pszSub1(sub1Caption),
      m_pszSub2(sub2Caption),
      m_nSub1Key(sub1Key),
      m_nSub2Key(sub2Key),
      m_nStartPage(startPage),
      m_bSub1(sub1Enabled),
      m_bSub2(sub2Enabled),
      m_plActive(activePageOut) {}
CSheet::~CSheet() {
  if (m_pTab) {
    if (m_pTab->m_hWnd) m_pTab->UnsubclassWindow();
    delete m_pTab;
  }
}

int CSheet::OnCreate(LPCREATESTRUCT) {
  m_hInst = AfxGetResourceHandle();
  if (Default() == -1) return -1;
  // Slots: 設定, サブ１, サブ２, キャンセル, ヘルプ.
  const Btn slots[5] = {{IDC_SHEET_SETTEI, "設定(F12)"},
                        {IDC_SHEET_SUB1, m_pszSub1},
                        {IDC_SHEET_SUB2, m_pszSub2},
                        {IDC_SHEET_CANCEL, "キャンセル(Esc)"},
                        {IDC_SHEET_HELP, "ヘルプ(F1)"}};
  static const int m0[] = {0, 3, 4}, m1[] = {0, 1, 3, 4}, m2[] = {0, 1, 2, 3, 4}, m3[] = {1, 0, 3, 4},
                   m4[] = {1, 2, 0, 3, 4};
  bool ok;
  switch (m_lMode) {
    case 1: ok = CreateButtons(slots, m1, 4); break;
    case 2: ok = CreateButtons(slots, m2, 5); break;
    case 3: ok = CreateButtons(slots, m3, 4); break;
    case 4: ok = CreateButtons(slots, m4, 5); break;
    default: ok = CreateButtons(slots, m0, 3); break;
  }
  return ok ? 0 : -1;
}

BOOL CSheet::OnInitDialog() {
  BOOL result = CPlibSheetBase::OnInitDialog();
  static const UINT templates[5] = {16050, 16052, 16053, 16051, 16082};
  UINT t = templates[m_lMode >= 0 && m_lMode <= 4 ? m_lMode : 0];
  if (!InitRow(t)) return FALSE;
  PlaceButtons();
  ShowButtons();
  Centre();
  CallEveryPage(static_cast<int>(m_nStartPage));
  if (!m_pTab) {
    HWND tab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL, 0, 0));
    if (tab) {
      m_pTab = new (std::nothrow) ClSubTabCtrl;
      if (m_pTab && m_pTab->SubclassWindow(tab)) {
        m_pTab->SetDispMode(1);
      } else {
        delete m_pTab;
        m_pTab = nullptr;
      }
    }
  }
  return result;
}

void CSheet::PlaceButtons() {
  RECT ok = ChildRect(m_hWnd, IDOK), cancel = ChildRect(m_hWnd, IDCANCEL), apply = ChildRect(m_hWnd, kApply),
       help = ChildRect(m_hWnd, IDHELP);
  const int d = cancel.left - ok.left;
  Place(m_hBtn[3], cancel, 2 * kU, kU);
  Place(m_hBtn[4], apply, kU, 0);
  switch (m_lMode) {
    case 1:
      Place(m_hBtn[0], ok, d + 4 * kU, d + 3 * kU);
      Place(m_hBtn[1], ok, 3 * kU, 2 * kU);
      break;
    case 2:
      // One pitch left of the other for each extra button, in keyboard order.
      Place(m_hBtn[0], ok, 2 * d + 5 * kU, 2 * d + 4 * kU);
      Place(m_hBtn[1], ok, d + 4 * kU, d + 3 * kU);
      Place(m_hBtn[2], ok, 3 * kU, 2 * kU);
      break;
    case 3:
      Place(m_hBtn[0], ok, 3 * kU, 2 * kU);
      ::MoveWindow(m_hBtn[1], 10, help.top, 2 * (help.right - help.left) - 10, help.bottom - help.top, FALSE);
      break;
    case 4: {
      Place(m_hBtn[0], ok, 3 * kU, 2 * kU);
      RECT s = ChildRect(m_hWnd, IDC_SHEET_SETTEI);
      int w = s.right - s.left;
      ::MoveWindow(m_hBtn[1], 10, s.top, w, s.bottom - s.top, FALSE);
      ::MoveWindow(m_hBtn[2], 10 + w + 7, s.top, w, s.bottom - s.top, FALSE);
      ::EnableWindow(m_hBtn[1], m_bSub1 != 0);
      ::EnableWindow(m_hBtn[2], m_bSub2 != 0);
      break;
    }
    default:
      Place(m_hBtn[0], ok, 3 * kU, 2 * kU);
      break;
  }
}

void CSheet::OwnerOK() {
  if (!CheckAll(&CPage::OnPrevOKCheck)) return;
  if (m_plActive) *m_plActive = GetActiveIndex();
  EndDialog(IDOK);
}

void CSheet::OwnerCancel() {
  CPage* active = PageAt(GetActiveIndex());
  if (active && !active->CheckEscKey()) return;
  for (int i = 0; i < GetPageCount(); ++i)
    if (CPropertyPage* p = GetPage(i)) p->OnCancel();
  EndDialog(IDCANCEL);
}

void CSheet::OwnerPrev() {
  if (m_lMode == 0 || !m_bSub1) return;
  if (!CheckAll(&CPage::OnPrevCheck)) return;
  if (CPage* p = PageAt(GetActiveIndex())) p->OnPrev();
}

void CSheet::OwnerNext() {
  if ((m_lMode != 2 && m_lMode != 4) || !m_bSub2) return;
  if (!CheckAll(&CPage::OnNextCheck)) return;
  if (CPage* p = PageAt(GetActiveIndex())) p->OnNext();
}

void CSheet::Help() {
  if (CPropertyPage* p = GetActivePage())
    if (p->m_hWnd) p->PostMessage(WM_SHEET_HELP);
}
void CSheet::OnHelpBtn() { Help(); }

void CSheet::SetPage(CPropertyPage* page, short id, short selectionEnd) {
  if (!page) return;
  FocusStep(page, id, selectionEnd);
}

void CSheet::OnIdOk() {
  if (CPage* p = PageAt(GetActiveIndex())) p->RetKey();
}

void CSheet::OnIdCancel() {
  CPage* p = PageAt(GetActiveIndex());
  if (p && p->CheckPullDown() == 1) return;
  if (m_pCtl && m_pCtl->DialogKeyDown(27)) OwnerCancel();
}

LRESULT CSheet::OnFuncKey(WPARAM wParam, LPARAM lParam) {
  UINT key = static_cast<UINT>(wParam);
  if (key == VK_F1) {
    Help();
    return 0;
  }
  if (key == VK_F12) {
    OwnerOK();
    return 0;
  }
  if (m_lMode == 1 && key == m_nSub1Key) {
    OwnerPrev();
    return 0;
  }
  if (m_lMode == 2 || m_lMode == 4) {
    if (key == m_nSub1Key) {
      OwnerPrev();
      return 0;
    }
    if (key == m_nSub2Key) {
      OwnerNext();
      return 0;
    }
  }
  if (SheetIsFKey(key))
    if (CPropertyPage* p = GetActivePage())
      if (p->m_hWnd) p->SendMessage(WM_SHEET_FUNCKEY, wParam, lParam);
  return 0;
}

BOOL CSheet::PreTranslateMessage(MSG* msg) {
  bool ours = m_hWnd && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd));
  if (ours) {
    UINT key = static_cast<UINT>(msg->wParam);
    if (msg->message == WM_KEYDOWN) {
      if ((m_lMode == 1 || m_lMode == 3) && key == m_nSub1Key) {
        OwnerPrev();
        return TRUE;
      }
      if (m_lMode == 2 || m_lMode == 4) {
        if (key == m_nSub1Key) {
          OwnerPrev();
          return TRUE;
        }
        if (key == m_nSub2Key) {
          OwnerNext();
          return TRUE;
        }
      }
    }
    if (m_pPassKeys && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)) {
      for (UINT* k = m_pPassKeys; *k; ++k)
        if (*k == key) return FALSE;
    }
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && (key == VK_F1 || key == VK_F12) &&
        !(::GetKeyState(VK_MENU) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
        !(::GetKeyState(VK_CONTROL) & 0x8000)) {
      if (key == VK_F1)
        Help();
      else
        OwnerOK();
      return TRUE;
    }
  }
  return CPlibSheetBase::PreTranslateMessage(msg);
}

// ---- CDataSheet -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDataSheet, CPlibSheetBase)
  ON_WM_CREATE()
  ON_MESSAGE(WM_SHEET_FUNCKEY, OnFuncKey)
  ON_COMMAND(IDOK, OnIdOk)
  ON_COMMAND(IDCANCEL, OnIdCancel)
  ON_BN_CLICKED(IDC_DSHEET_SAKUSEI, OwnerOK)
  ON_BN_CLICKED(IDC_DSHEET_PREV, OwnerPrev)
  ON_BN_CLICKED(IDC_DSHEET_NEXT, OwnerNext)
  ON_BN_CLICKED(IDC_DSHEET_CANCEL, OwnerCancel)
  ON_BN_CLICKED(IDC_DSHEET_HELP, OnHelpBtn)
END_MESSAGE_MAP()

CDataSheet::CDataSheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPlibSheetBase(captionId, parent, selectPage) {}
CDataSheet::CDataSheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CPlibSheetBase(caption, parent, selectPage) {}
CDataSheet::~CDataSheet() = default;

int CDataSheet::OnCreate(LPCREATESTRUCT) {
  m_hInst = AfxGetResourceHandle();
  if (Default() == -1) return -1;
  const Btn slots[5] = {{IDC_DSHEET_SAKUSEI, "作成(F12)"},
                        {IDC_DSHEET_PREV, "前へ(F5)"},
                        {IDC_DSHEET_NEXT, "次へ(F6)"},
                        {IDC_DSHEET_CANCEL, "キャンセル(Esc)"},
                        {IDC_DSHEET_HELP, "ヘルプ(F1)"}};
  static const int order[] = {0, 1, 2, 3, 4};
  return CreateButtons(slots, order, 5) ? 0 : -1;
}

BOOL CDataSheet::OnInitDialog() {
  BOOL result = CPlibSheetBase::OnInitDialog();
  if (!InitRow(16054)) return FALSE;
  PlaceButtons();
  ShowButtons();
  Centre();
  CallEveryPage(0);
  return result;
}

void CDataSheet::PlaceButtons() {
  RECT ok = ChildRect(m_hWnd, IDOK);
  int h = ok.bottom - ok.top, w = ok.right - ok.left;
  RECT win;
  GetWindowRect(&win);
  int s = (win.right - win.left) / 5;
  int top = (win.bottom - win.top) - GetSystemMetrics(SM_CYCAPTION) - h - 10;
  for (int i = 0; i < 5; ++i)
    if (m_hBtn[i]) ::MoveWindow(m_hBtn[i], i * s + (s - w) / 2, top, w, h, FALSE);
}

void CDataSheet::OwnerOK() {
  if (!CheckAll(&CPage::OnPrevOKCheck)) return;
  EndDialog(IDOK);
}

void CDataSheet::OwnerCancel() {
  CPage* active = PageAt(GetActiveIndex());
  if (active && !active->CheckEscKey()) return;
  for (int i = 0; i < GetPageCount(); ++i)
    if (CPropertyPage* p = GetPage(i)) p->OnCancel();
  EndDialog(IDCANCEL);
}

void CDataSheet::OwnerPrev() {
  if (GetActiveIndex() != 0) Search(false);
}

void CDataSheet::OwnerNext() {
  if (GetActiveIndex() != GetPageCount() - 1) Search(true);
}

void CDataSheet::OwnerBtnEnable(UINT id, int enable) {
  if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(h, enable != 0);
}

void CDataSheet::SetPage(CPropertyPage* page, short id, short selectionEnd) {
  FocusStep(page ? page : GetActivePage(), id, selectionEnd);
}

void CDataSheet::OnHelpBtn() {
  if (CPropertyPage* p = GetActivePage())
    if (p->m_hWnd) p->SendMessage(WM_COMMANDHELP);
}

void CDataSheet::OnIdOk() {
  if (CPage* p = PageAt(GetActiveIndex())) p->RetKey();
}

void CDataSheet::OnIdCancel() {
  CPage* p = PageAt(GetActiveIndex());
  if (p && p->CheckPullDown() == 1) return;
  if (m_pCtl && m_pCtl->DialogKeyDown(27)) OwnerCancel();
}

LRESULT CDataSheet::OnFuncKey(WPARAM wParam, LPARAM) {
  // 作成 is pressed by the key its caption names.
  switch (wParam) {
    case VK_F12: OwnerOK(); break;
    case VK_F5: OwnerPrev(); break;
    case VK_F6: OwnerNext(); break;
    default: break;
  }
  return 0;
}
