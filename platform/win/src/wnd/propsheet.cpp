// Property sheets and pages: the sheet is a dialog built here from its pages'
// sizes (the tab control "SysTabControl32" of the control layer and the
// buttons OK 1, Cancel 2, Apply 12321 and Help 9); pages are child forms made
// from their own templates when first shown. The sheet keeps the active page
// itself, so it does not rely on what the tab control reports back.
#include <algorithm>
#include <cstring>
#include <string>

#include "win/afxview.h"
#include "win/codepage.h"
#include "win/wndres.h"

namespace {
// Tab control messages and notifications as the control layer answers them.
const UINT kTcmDeleteItem = 0x1308;
const UINT kTcmGetCurSel = 0x130B;
const UINT kTcmSetCurSel = 0x130C;
const UINT kTcmInsertItem = 0x1307;
const UINT kTcnSelChange = static_cast<UINT>(-551);
const UINT kTcnSelChanging = static_cast<UINT>(-552);
// The address of this struct goes to the tab control in lParam, so the field order and types must
// match what the control reads. The sheet fills in the text and leaves the image at -1.
struct TabItem {
  UINT mask;
  DWORD dwState, dwStateMask;
  LPSTR pszText;
  int cchTextMax, iImage;
  LPARAM lParam;
};
const UINT kTcifText = 1;

// What the sheet needs of a page template: its size and font.
struct TemplateInfo {
  // ok stays false until every field up to the font has been read within bounds, so a caller must
  // test it before using the sizes. ex marks the extended template layout.
  bool ok = false, ex = false;
  DWORD style = 0;
  int cx = 0, cy = 0;
  WORD point = 0, weight = 0;
  BYTE italic = 0, charset = 1;
  std::u16string face, caption;
};
// Walks the template with a byte offset and checks each read after the fixed header against size.
// Any early return hands back a partly filled result with ok still false.
TemplateInfo ReadTemplate(const unsigned char* p, size_t size) {
  TemplateInfo t;
  size_t o = 0;
  auto word = [&](WORD& v) {
    if (o + 2 > size) return false;
    memcpy(&v, p + o, 2);
    o += 2;
    return true;
  };
  // Reads one variable field: 0xFFFF means that an ordinal word follows, a zero word is an empty
  // string, anything else is UTF-16 text up to a zero. An ordinal leaves *out untouched.
  auto sz = [&](std::u16string* out) {
    WORD c;
    if (!word(c)) return false;
    if (c == 0xFFFF) return word(c);
    while (c) {
      if (out) out->push_back(static_cast<char16_t>(c));
      if (!word(c)) return false;
    }
    return true;
  };
  // 18 bytes is the plain header. The signature test and the style read, which ends at byte 16
  // even in the extended form, rely on this check.
  if (size < 18) return t;
  t.ex = p[0] == 1 && p[1] == 0 && p[2] == 0xFF && p[3] == 0xFF;
  o = t.ex ? 12 : 0;
  memcpy(&t.style, p + o, 4);
  // The plain header takes 18 bytes and the extended one 26. Both end with the width and height
  // words, hence the reads at o - 4 and o - 2.
  o = t.ex ? 26 : 18;
  if (size < o) return t;
  short cx, cy;
  memcpy(&cx, p + o - 4, 2);
  memcpy(&cy, p + o - 2, 2);
  t.cx = cx;
  t.cy = cy;
  // Menu, window class and caption follow in this order. The first two are read only to move the
  // offset on to the caption.
  if (!sz(nullptr) || !sz(nullptr) || !sz(&t.caption)) return t;
  // Font fields are present only with DS_SETFONT. The extended form adds weight, italic and
  // charset between the point size and the face name.
  if (t.style & DS_SETFONT) {
    if (!word(t.point)) return t;
    if (t.ex) {
      if (!word(t.weight) || o + 2 > size) return t;
      t.italic = p[o++];
      t.charset = p[o++];
    }
    if (!sz(&t.face)) return t;
  }
  t.ok = true;
  return t;
}

// Collects an extended dialog template byte by byte, low byte first, which is the order the dialog
// functions read.
struct Builder {
  std::vector<unsigned char> b;
  void W(WORD v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  }
  void D(DWORD v) {
    W(static_cast<WORD>(v));
    W(static_cast<WORD>(v >> 16));
  }
  void S(const std::u16string& s) {
    for (char16_t c : s) W(c);
    W(0);
  }
  // Appends one control. Items must start on a multiple of four, so a buffer of 70 bytes is first
  // padded to 72. The two leading zeros are the help id and the extended style, and the last word
  // says that no creation data follows.
  void Item(DWORD style, int x, int y, int cx, int cy, DWORD id, const std::u16string& cls, WORD clsOrd,
            const std::u16string& text) {
    while (b.size() % 4) b.push_back(0);
    D(0);
    D(0);
    D(style | WS_CHILD | WS_VISIBLE);
    W(static_cast<WORD>(x));
    W(static_cast<WORD>(y));
    W(static_cast<WORD>(cx));
    W(static_cast<WORD>(cy));
    D(id);
    // A class given by number is written as 0xFFFF and the number; otherwise the name is written
    // out and clsOrd must be 0.
    if (clsOrd) {
      W(0xFFFF);
      W(clsOrd);
    } else {
      S(cls);
    }
    S(text);
    W(0);
  }
};

// Finds the page's dialog resource, first in the page's own module and then through the resource
// search. *module and *size are set only on success. The result points into the loaded resource,
// so the caller copies it before changing anything.
const unsigned char* PageTemplate(CPropertyPage* page, HINSTANCE* module, size_t* size) {
  LPCSTR name = page->m_psp.pszTemplate;
  if (!name) return nullptr;
  HINSTANCE m = page->m_psp.hInstance ? page->m_psp.hInstance : AfxFindResourceHandle(name, RT_DIALOG);
  HRSRC r = FindResource(m, name, RT_DIALOG);
  if (!r) {
    m = AfxFindResourceHandle(name, RT_DIALOG);
    r = FindResource(m, name, RT_DIALOG);
  }
  if (!r) return nullptr;
  *module = m;
  *size = SizeofResource(m, r);
  return static_cast<const unsigned char*>(LockResource(LoadResource(m, r)));
}

// Margins and button sizes in dialog units.
const DWORD kShowOnIdle = 0x0004;  // the modal loop shows the window when it first goes idle
// These are dialog units, which scale with the sheet's font. Whatever is computed from them has to
// pass through the dialog manager or MapDialogRect before it is used as pixels.
const int kMargin = 7, kTabHead = 14, kBtnW = 50, kBtnH = 14, kBtnGap = 4;
}  // namespace

// ---- CPropertyPage --------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, UINT nSize)
    : CPropertyPage(MAKEINTRESOURCE(nIDTemplate), nIDCaption, nSize) {
  m_nIDHelp = nIDTemplate;
}
// m_psp.pszTemplate keeps the pointer itself and PageTemplate reads it again later, so a template
// given by name needs a string that lives as long as the page.
CPropertyPage::CPropertyPage(LPCTSTR templateName, UINT nIDCaption, UINT nSize) {
  m_lpszTemplateName = templateName;
  m_psp.dwSize = nSize;
  m_psp.pszTemplate = templateName;
  m_psp.hInstance = AfxFindResourceHandle(templateName, RT_DIALOG);
  if (nIDCaption) {
    m_strCaption.LoadString(nIDCaption);
    // This flag keeps BuildTemplate from replacing m_strCaption with the caption in the page's
    // template.
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_strCaption.GetString();
  }
}
// Takes the page out of the sheet's list so that no dead pointer stays there. The sheet's
// destructor clears m_pSheet in turn, so either object may go first.
CPropertyPage::~CPropertyPage() {
  if (m_pSheet) m_pSheet->RemovePage(this);
}
// Works without a sheet as well: the flag is kept, and UpdateApply works out the Apply button from
// all pages' flags rather than from this one alone.
void CPropertyPage::SetModified(BOOL changed) {
  m_bModified = changed;
  if (m_pSheet) m_pSheet->UpdateApply();
}
void CPropertyPage::CancelToClose() {
  if (!m_pSheet || !m_pSheet->m_hWnd) return;
  ::EnableWindow(::GetDlgItem(m_pSheet->m_hWnd, IDCANCEL), FALSE);
  ::SetWindowText(::GetDlgItem(m_pSheet->m_hWnd, IDOK), "閉じる");
}
// The first activation follows right after the page's window was made, when dialog initialisation
// has already filled the controls. Later activations copy the members into the controls again.
BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive)
    m_bFirstSetActive = false;
  else
    UpdateData(FALSE);
  return TRUE;
}
// Copies the controls into the members. A failed validation returns FALSE, which keeps the page
// active and also stops OK and Apply.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
// ApplyAll calls this for pages that have a window. An override that returns FALSE ends the run
// there and has its page brought to the front.
BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}
// The sheet runs the dialog manager for its pages.
BOOL CPropertyPage::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

// ---- CPropertySheet -------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)
BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
  ON_COMMAND(IDHELP, OnHelpButton)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { m_psh.dwSize = sizeof m_psh; }
// selectPage is not checked here; OnInitDialog falls back to page 0 when there is no such page.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* parent, UINT selectPage) : CPropertySheet() {
  m_strCaption.LoadString(nIDCaption);
  m_pParentWnd = parent;
  m_nStartPage = selectPage;
}
CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage) : CPropertySheet() {
  m_strCaption = caption ? caption : "";
  m_pParentWnd = parent;
  m_nStartPage = selectPage;
}
// The window goes first, while the pages are still attached. The sheet does not own the page
// objects, so it only clears their back pointers to keep them from calling a dead sheet.
CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* p : m_pages) p->m_pSheet = nullptr;
}

// Null and pages already in the list are ignored. The page's own window is not made here but on
// its first activation; an open sheet just gets one more tab at the end.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
  page->m_pSheet = this;
  m_pages.push_back(page);
  m_psh.nPages = static_cast<UINT>(m_pages.size());
  if (m_hWnd && m_hTab) {
    TabItem ti{kTcifText, 0, 0, const_cast<LPSTR>(page->m_strCaption.GetString()), 0, -1, 0};
    ::SendMessage(m_hTab, kTcmInsertItem, m_pages.size() - 1, reinterpret_cast<LPARAM>(&ti));
  }
}
void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }
// An active page is left for a neighbour before it is destroyed. With pages A, B, C and A active,
// removing A activates index 1, and the erase then shifts m_nActive back to 0, which is B.
void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* page = m_pages[static_cast<size_t>(index)];
  if (m_hWnd && index == m_nActive && GetPageCount() > 1) SetActivePage(index == 0 ? 1 : index - 1);
  if (page->m_hWnd) page->DestroyWindow();
  page->m_pSheet = nullptr;
  m_pages.erase(m_pages.begin() + index);
  m_psh.nPages = static_cast<UINT>(m_pages.size());
  if (m_hTab) ::SendMessage(m_hTab, kTcmDeleteItem, static_cast<WPARAM>(index), 0);
  if (m_nActive > index) --m_nActive;
  // Removing the last remaining page gives -1, which GetPage answers with null.
  if (m_nActive >= GetPageCount()) m_nActive = GetPageCount() - 1;
}
// Returns null for an index out of range, including the -1 that means no active page. Most
// handlers below rely on this instead of testing m_nActive.
CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}
int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}
// Before the window exists the start page is the answer, because SetActivePage stores its choice
// there until then.
CPropertyPage* CPropertySheet::GetActivePage() const {
  return m_hWnd ? GetPage(m_nActive) : GetPage(static_cast<int>(m_nStartPage));
}
void CPropertySheet::SetTitle(LPCTSTR title, UINT) {
  m_strCaption = title ? title : "";
  if (m_hWnd) SetWindowText(m_strCaption);
}

// Lays out the sheet in memory from its pages. Fails without pages, or when one template cannot be
// found or read, since the size must fit all of them.
bool CPropertySheet::BuildTemplate() {
  if (m_pages.empty()) return false;
  int cx = 0, cy = 0;
  TemplateInfo font;
  for (size_t i = 0; i < m_pages.size(); ++i) {
    HINSTANCE m = nullptr;
    size_t size = 0;
    const unsigned char* p = PageTemplate(m_pages[i], &m, &size);
    if (!p) return false;
    TemplateInfo t = ReadTemplate(p, size);
    if (!t.ok) return false;
    // Dialog units depend on the font, so the sheet takes the first page's font to measure in that
    // page's units.
    if (i == 0) font = t;
    cx = std::max(cx, t.cx);
    cy = std::max(cy, t.cy);
    if (!(m_pages[i]->m_psp.dwFlags & PSP_USETITLE)) m_pages[i]->m_strCaption = wp::Utf16ToCp932(t.caption).c_str();
  }
  // The wider of the page area and the button row wins. The row needs 4*50 + 3*4 + 2*7 = 226, so a
  // page 200 wide (200 + 14 + 8 = 222) still gives 226. The extra 8 is an inset of 4 on each side
  // of the page.
  int width = std::max(cx + 2 * kMargin + 8, 4 * kBtnW + 3 * kBtnGap + 2 * kMargin);
  // For pages 140 high the buttons start at 7 + 14 + 140 + 8 + 7 = 176 and the sheet ends at 176 +
  // 14 + 7 = 197.
  int btnY = kMargin + kTabHead + cy + 8 + kMargin;
  int height = btnY + kBtnH + kMargin;
  Builder b;
  // The header's field order is fixed: version, signature, help id, extended style at byte 8,
  // style at byte 12. Create patches the built template at those offsets.
  b.W(1);
  b.W(0xFFFF);
  b.D(0);
  // WS_EX_CONTROLPARENT lets the Tab key walk into the pages, which are child dialogs of the
  // sheet.
  b.D(WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME);
  b.D(DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN);
  // The number of controls: the tab control and four buttons. It must match the Item calls below,
  // or the dialog functions read too few or too many.
  b.W(5);
  b.W(0);
  b.W(0);
  b.W(static_cast<WORD>(width));
  b.W(static_cast<WORD>(height));
  b.W(0);
  b.W(0);
  b.S(wp::Cp932ToUtf16(m_strCaption.GetString()));
  // A first page without font data leaves the point size 0 and the face empty; 9 points and a
  // default face stand in.
  b.W(font.point ? font.point : 9);
  b.W(font.weight);
  b.b.push_back(font.italic);
  b.b.push_back(font.charset);
  b.S(font.face.empty() ? wp::Cp932ToUtf16("ＭＳ Ｐゴシック") : font.face);
  b.Item(WS_TABSTOP | WS_CLIPSIBLINGS, kMargin, kMargin, width - 2 * kMargin, kTabHead + cy + 8, AFX_IDC_TAB_CONTROL,
         u"SysTabControl32", 0, u"");
  struct Btn {
    DWORD id;
    DWORD style;
    const char* text;
  };
  const Btn btns[] = {{IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, "OK"},
                      {IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, "キャンセル"},
                      {ID_APPLY_NOW, BS_PUSHBUTTON | WS_TABSTOP, "適用(&A)"},
                      {IDHELP, BS_PUSHBUTTON | WS_TABSTOP, "ヘルプ"}};
  // Sets the button row flush right. At the least width of 226 the buttons start at 7, 61, 115 and
  // 169, and the last one ends at 219, one margin from the edge.
  int x = width - kMargin - 4 * kBtnW - 3 * kBtnGap;
  for (const Btn& bt : btns) {
    b.Item(bt.style, x, btnY, kBtnW, kBtnH, bt.id, u"", 0x80, wp::Cp932ToUtf16(bt.text));
    x += kBtnW + kBtnGap;
  }
  m_template = std::move(b.b);
  // The page area inside the tab control, in dialog units until created.
  m_rcPage = RECT{kMargin + 4, kMargin + kTabHead + 4, kMargin + 4 + cx, kMargin + kTabHead + 4 + cy};
  return true;
}

// Makes the page's window from a private copy of its template, because the style has to be changed
// and the resource must stay as it is. The page comes out hidden; the caller shows it once it
// agrees to be active.
BOOL CPropertySheet::CreatePage(CPropertyPage* page) {
  HINSTANCE m = nullptr;
  size_t size = 0;
  const unsigned char* p = PageTemplate(page, &m, &size);
  if (!p || size < 18) return FALSE;
  page->m_template.assign(p, p + size);
  auto& t = page->m_template;
  bool ex = t[0] == 1 && t[1] == 0 && t[2] == 0xFF && t[3] == 0xFF;
  DWORD style;
  memcpy(&style, t.data() + (ex ? 12 : 0), 4);
  // A page's template may describe a free-standing dialog. These bits would give it a frame of its
  // own, show it too early or leave it disabled inside the sheet.
  const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED | WS_BORDER |
                      DS_MODALFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // DS_CONTROL makes the child dialog act as part of its parent, so keyboard navigation passes
  // between the page's controls and the sheet's.
  style = (style & ~frame) | WS_CHILD | DS_CONTROL;
  memcpy(t.data() + (ex ? 12 : 0), &style, 4);
  page->m_pSheet = this;
  // Set anew for each window made, so that the OnSetActive that follows skips its reload.
  page->m_bFirstSetActive = true;
  // m is the module in which the template was found. The window is then placed right after the tab
  // control, which puts the page's controls between the tabs and the buttons in the tab order.
  if (!page->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(t.data()), this, m)) return FALSE;
  ::SetWindowPos(page->m_hWnd, m_hTab, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                 m_rcPage.bottom - m_rcPage.top, SWP_NOACTIVATE | SWP_HIDEWINDOW);
  return TRUE;
}

namespace {
// The page's first usable tab stop (the dialog manager would look from the
// sheet, the page's top dialog).
HWND FirstTabItem(HWND page) {
  for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    DWORD st = static_cast<DWORD>(::GetWindowLong(c, GWL_STYLE));
    // Tests the control's own style bits and not its real visibility, so this also works while the
    // page or the sheet is still hidden.
    if ((st & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE)) return c;
  }
  return nullptr;
}
}  // namespace

// The old page must agree to leave, the new one must have a window, and it must agree to be
// active; only then does anything visible or m_nActive change. A refusal at any of these steps
// leaves the old page in place.
BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  CPropertyPage* old = GetPage(m_nActive);
  // Also runs when index is the page already active, which is why the hide further down tests old
  // != page.
  if (old && old->m_hWnd && !old->OnKillActive()) return FALSE;
  CPropertyPage* page = m_pages[static_cast<size_t>(index)];
  if (!page->m_hWnd && !CreatePage(page)) return FALSE;
  if (!page->OnSetActive()) return FALSE;
  // Read before the old page is hidden, as hiding may move the focus. The focus follows the change
  // only if it was nowhere, on the sheet or in the old page; on the tab control or a button it
  // stays.
  HWND focus = ::GetFocus();
  bool moveFocus = !focus || focus == m_hWnd || (old && old->m_hWnd && (focus == old->m_hWnd || ::IsChild(old->m_hWnd, focus)));
  if (old && old != page && old->m_hWnd) old->ShowWindow(SW_HIDE);
  m_nActive = index;
  page->ShowWindow(SW_SHOWNA);
  if (m_hTab) ::SendMessage(m_hTab, kTcmSetCurSel, static_cast<WPARAM>(index), 0);
  // While the sheet is hidden the focus is left to WindowProc. Otherwise WM_NEXTDLGCTL moves it,
  // so the dialog manager also updates the default button; a page without a tab stop gives it to
  // the tab control.
  if (moveFocus && IsWindowVisible()) {
    HWND f = FirstTabItem(page->m_hWnd);
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(f ? f : m_hTab), TRUE);
  }
  return TRUE;
}

// The tabs are inserted before the first SetActivePage because that call selects a tab by index.
// m_rcPage turns into pixels here, which needs the live window and its font.
BOOL CPropertySheet::OnInitDialog() {
  m_hTab = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  ::MapDialogRect(m_hWnd, &m_rcPage);
  for (size_t i = 0; i < m_pages.size(); ++i) {
    TabItem ti{kTcifText, 0, 0, const_cast<LPSTR>(m_pages[i]->m_strCaption.GetString()), 0, -1, 0};
    if (m_hTab) ::SendMessage(m_hTab, kTcmInsertItem, i, reinterpret_cast<LPARAM>(&ti));
  }
  bool help = (m_psh.dwFlags & PSH_HASHELP) != 0;
  for (CPropertyPage* p : m_pages) help = help || (p->m_psp.dwFlags & PSP_HASHELP);
  // The template always holds all four buttons, so unwanted ones are hidden and the others keep
  // their places.
  if (!help) ::ShowWindow(::GetDlgItem(m_hWnd, IDHELP), SW_HIDE);
  if (m_psh.dwFlags & PSH_NOAPPLYNOW) ::ShowWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), SW_HIDE);
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
  // No page is active yet, so SetActivePage finds no old page to ask or hide.
  m_nActive = -1;
  int start = static_cast<int>(m_nStartPage) < GetPageCount() ? static_cast<int>(m_nStartPage) : 0;
  // If the wanted page refuses, page 0 gets a try. When that fails too, m_nActive stays -1 and the
  // sheet opens without a page.
  if (!SetActivePage(start) && start != 0) SetActivePage(0);
  // The focus starts in the active page once the sheet is shown.
  CPropertyPage* page = GetPage(m_nActive);
  HWND f = page ? FirstTabItem(page->m_hWnd) : nullptr;
  m_bFocusPending = f != nullptr;
  return TRUE;
}

void CPropertySheet::UpdateApply() {
  if (!m_hWnd) return;
  bool any = false;
  for (CPropertyPage* p : m_pages) any = any || p->m_bModified;
  HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
  // A disabled button cannot keep the focus: it goes on to OK.
  if (!any && ::GetFocus() == apply) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDOK)), TRUE);
  ::EnableWindow(apply, any);
}

// Only the active page is validated here, since the others passed OnKillActive when they were
// left. Pages without a window were never shown and are skipped. Pages before a failing one have
// already applied, and the modified flags are cleared only after full success.
bool CPropertySheet::ApplyAll() {
  CPropertyPage* active = GetPage(m_nActive);
  if (active && active->m_hWnd && !active->OnKillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* p = m_pages[static_cast<size_t>(i)];
    if (!p->m_hWnd) continue;
    if (!p->OnApply()) {
      if (i != m_nActive) SetActivePage(i);
      return false;
    }
  }
  for (CPropertyPage* p : m_pages) p->m_bModified = FALSE;
  UpdateApply();
  return true;
}

void CPropertySheet::OnOK() {
  if (ApplyAll()) EndDialog(IDOK);
}
// The active page may refuse by OnQueryCancel. After that every page with a window gets OnReset
// before the sheet ends.
void CPropertySheet::OnCancel() {
  CPropertyPage* active = GetPage(m_nActive);
  if (active && active->m_hWnd && !active->OnQueryCancel()) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd) p->OnReset();
  EndDialog(IDCANCEL);
}
void CPropertySheet::OnApplyNow() { ApplyAll(); }
void CPropertySheet::OnHelpButton() {
  CPropertyPage* active = GetPage(m_nActive);
  if (active && active->m_hWnd) active->SendMessage(WM_COMMANDHELP);
}
void CPropertySheet::OnClose() { OnCancel(); }

// Posts the command a click would send, so the handler runs later from the message loop and not
// before this returns. An unknown button gives FALSE.
BOOL CPropertySheet::PressButton(int button) {
  if (!m_hWnd) return FALSE;
  int id = button == PSBTN_OK ? IDOK : button == PSBTN_CANCEL ? IDCANCEL : button == PSBTN_APPLYNOW ? ID_APPLY_NOW
         : button == PSBTN_HELP ? IDHELP : 0;
  if (!id) return FALSE;
  PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
  return TRUE;
}

void CPropertySheet::EndDialog(int result) {
  if (!m_hWnd) return;
  // A modeless sheet has no one waiting for a result, so it is simply destroyed.
  if (m_bModeless) {
    DestroyWindow();
    return;
  }
  // DoModal sets WF_CONTINUEMODAL before it makes the window, so a sheet ended during its own
  // initialisation still records the result.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(result);
  ::EndDialog(m_hWnd, result);
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd || !BuildTemplate()) return -1;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
  // The top-level window must be the one disabled; disabling a child would leave the rest of its
  // frame open to input.
  if (parent) parent = ::GetAncestor(parent, GA_ROOT);
  bool enableParent = false;
  if (parent && ::IsWindowEnabled(parent)) {
    ::EnableWindow(parent, FALSE);
    // Remembered so that a parent that was already disabled by someone else is not enabled at the
    // end.
    enableParent = true;
  }
  m_bModeless = false;
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  AfxHookWindowCreate(this);
  HWND h = ::CreateDialogIndirectParam(AfxGetResourceHandle(), reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()),
                                       parent, nullptr, 0);
  AfxUnhookWindowCreate();
  // The hook ties this object to the window during creation, so a failed creation can leave a
  // stale handle to drop.
  if (!h && m_hWnd) Detach();
  // The loop is skipped when the sheet was already ended while it was being created.
  if (h && (m_nFlags & WF_CONTINUEMODAL)) RunModalLoop(kShowOnIdle);
  if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  // The parent is enabled before the sheet is destroyed. Otherwise the system would find it
  // disabled and could activate a window of another program.
  if (enableParent) ::EnableWindow(parent, TRUE);
  if (parent && ::IsWindow(parent) && (!::GetActiveWindow() || ::GetActiveWindow() == m_hWnd)) ::SetActiveWindow(parent);
  if (m_hWnd) DestroyWindow();
  m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL | WF_MODALLOOP);
  return h ? m_nModalResult : -1;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  if (m_hWnd || !BuildTemplate()) return FALSE;
  if (parent) m_pParentWnd = parent;
  if (style != static_cast<DWORD>(-1)) memcpy(m_template.data() + 12, &style, 4);
  if (exStyle) {
    DWORD ex;
    // Byte 8 is where BuildTemplate wrote the extended style. The new bits are added, so
    // WS_EX_CONTROLPARENT stays.
    memcpy(&ex, m_template.data() + 8, 4);
    ex |= exStyle;
    memcpy(m_template.data() + 8, &ex, 4);
  }
  m_bModeless = true;
  AfxHookWindowCreate(this);
  HWND h = ::CreateDialogIndirectParam(AfxGetResourceHandle(), reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()),
                                       m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr, 0);
  AfxUnhookWindowCreate();
  if (!h) {
    if (m_hWnd) Detach();
    return FALSE;
  }
  if (style == static_cast<DWORD>(-1) || (style & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  if (CWnd::PreTranslateMessage(msg)) return TRUE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) &&
      (msg->wParam == VK_TAB || msg->wParam == VK_PRIOR || msg->wParam == VK_NEXT) && GetPageCount() > 1) {
    bool back = msg->wParam == VK_PRIOR || (msg->wParam == VK_TAB && (::GetKeyState(VK_SHIFT) & 0x8000));
    int n = GetPageCount();
    // Wraps at both ends. With three pages, back from 0 gives (0 + 2) % 3 = 2 and forward from 2
    // gives 3 % 3 = 0. The key is used up even if a page refuses the change.
    SetActivePage((m_nActive + (back ? n - 1 : 1)) % n);
    return TRUE;
  }
  // Only keyboard and mouse messages go to the dialog manager; the others take the normal
  // dispatch.
  bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
               (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
  return input && ::IsDialogMessage(m_hWnd, msg);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case PSM_GETTABCONTROL: return reinterpret_cast<LRESULT>(m_hTab);
    case PSM_SETCURSEL: return SetActivePage(static_cast<int>(wParam));
    case PSM_GETCURRENTPAGEHWND: {
      CPropertyPage* p = GetPage(m_nActive);
      return reinterpret_cast<LRESULT>(p ? p->m_hWnd : nullptr);
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED:
      // wParam holds the window handle of the page whose state changed, not its index.
      for (CPropertyPage* p : m_pages)
        if (p->m_hWnd == reinterpret_cast<HWND>(wParam)) p->SetModified(message == PSM_CHANGED);
      return 0;
    case PSM_PRESSBUTTON: return PressButton(static_cast<int>(wParam));
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_SHOWWINDOW: {
      // The default handling goes first, so that it cannot undo the focus set below.
      LRESULT r = CWnd::WindowProc(message, wParam, lParam);
      CPropertyPage* p = GetPage(m_nActive);
      bool on = message == WM_SETFOCUS || (message == WM_ACTIVATE ? LOWORD(wParam) != WA_INACTIVE : wParam != 0);
      if (on && m_bFocusPending && p && p->m_hWnd && IsWindowVisible()) {
        // Cleared before the focus moves, because that move can bring further focus messages back
        // into this case.
        m_bFocusPending = false;
        HWND f = FirstTabItem(p->m_hWnd);
        if (f) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(f), TRUE);
      }
      return r;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && m_hTab && hdr->hwndFrom == m_hTab) {
    // The tab control asks before it changes: TRUE in *pResult forbids the change, and that is the
    // answer when the page fails to validate.
    if (hdr->code == kTcnSelChanging) {
      CPropertyPage* p = GetPage(m_nActive);
      *pResult = (p && p->m_hWnd && !p->OnKillActive()) ? TRUE : FALSE;
      return TRUE;
    }
    if (hdr->code == kTcnSelChange) {
      int index = static_cast<int>(::SendMessage(m_hTab, kTcmGetCurSel, 0, 0));
      // The old page already agreed to leave.
      int was = m_nActive;
      CPropertyPage* old = GetPage(was);
      CPropertyPage* page = GetPage(index);
      // Does not go through SetActivePage, which would run OnKillActive a second time. If the new
      // page cannot be made or refuses, the tab selection is put back to the old index.
      if (page && index != was && (page->m_hWnd || CreatePage(page)) && page->OnSetActive()) {
        if (old && old->m_hWnd) old->ShowWindow(SW_HIDE);
        m_nActive = index;
        page->ShowWindow(SW_SHOWNA);
      } else if (m_hTab) {
        ::SendMessage(m_hTab, kTcmSetCurSel, static_cast<WPARAM>(was), 0);
      }
      *pResult = 0;
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// The sheet's own handlers come first; commands it does not handle go on to the active page.
BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  CPropertyPage* p = GetPage(m_nActive);
  return p && p->m_hWnd && p->OnCmdMsg(nID, nCode, pExtra, info);
}
