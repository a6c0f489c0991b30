// The calendar menu's button view: a schedule's functions as picture
// buttons that post their menu commands to the main frame.
#include "cmenu/ClCMenuView.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClGyomuMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "cmenu/CMenuCatalogue.h"
#include "cmenu/ClCMenuChildWnd.h"
#include "cmenu/ClCMenuDoc.h"
#include "gdi/afxgdi.h"
#include "res/CMenu_res.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

// Shows one schedule's functions as picture buttons and turns a click into the menu command posted
// to the main frame. ShowSchedule loads the record into the shared s_shown, packs its permitted
// functions from the first button on and writes doc->m_buttonMap; ExecFunc goes back through that
// map to find the function, so the two must stay in step. The as-needed pop-up takes its lines
// from the list SetZuiji counted and comes back to ShowSchedule through message 4027. WindowProc
// receives the private messages of the panes, while PreTranslateMessage handles the keys that move
// between buttons or over to the list pane. s_frameState decides whether a focus change may draw
// its frame.
StSCDLTINFO ClCMenuView::s_shown{};
int ClCMenuView::s_frameState = 0;
// Indexed from 0, whereas ExecFunc, FocusedPosition and SetUpDownBtn count positions from 1;
// GetShowLastButton returns an index from 0.
const UINT ClCMenuView::kButtonIds[12] = {IDC_CMENU_BTN1, IDC_CMENU_BTN2,  IDC_CMENU_BTN3,  IDC_CMENU_BTN4,
                                          IDC_CMENU_BTN5, IDC_CMENU_BTN6,  IDC_CMENU_BTN7,  IDC_CMENU_BTN8,
                                          IDC_CMENU_BTN9, IDC_CMENU_BTN10, IDC_CMENU_BTN11, IDC_CMENU_BTN12};

namespace {
// Command ids for the pop-up's lines, 105 in all. WindowProc recognises a choice by this range
// alone, so no control of the view may have an id inside it.
constexpr UINT kCMenuPopupFirst = 3024, kCMenuPopupLast = 3128;
HINSTANCE CMenuViewModule() { return WmFindModule("ZAMDCMNU"); }
}  // namespace

IMPLEMENT_DYNCREATE(ClCMenuView, CFormView)

ClCMenuView::ClCMenuView() : CFormView(IDD_CMENU_VIEW) {}

ClCMenuView::~ClCMenuView() {
  // Closing state: a focus notification that still arrives finds SetButtonRectangle doing nothing.
  s_frameState = 2;
  delete m_pEventFont;
  for (CBitmap*& b : m_bitmaps) {
    delete b;
    b = nullptr;
  }
  delete m_pHeader;
  delete m_pPopup;
}

ClCMenuDoc* ClCMenuView::Doc() const { return dynamic_cast<ClCMenuDoc*>(GetDocument()); }

void ClCMenuView::DoDataExchange(CDataExchange* dx) {
  CFormView::DoDataExchange(dx);
  // Ties m_event to its control, so a new text shows only after UpdateData(FALSE).
  DDX_Text(dx, IDC_CMENU_EVENT, m_event);
}

CWnd* ClCMenuView::ListPane() {
  ClCMenuChildWnd* frame = ClCMenuChildWnd::Of(this);
  return frame ? frame->Pane(0) : nullptr;
}

void ClCMenuView::ActivateListPane() {
  if (ClCMenuChildWnd* frame = ClCMenuChildWnd::Of(this)) frame->Activate(0);
}

void ClCMenuView::OnInitialUpdate() {
  // The set-up runs once; a repeated call would reset s_shown and replace m_pHeader and the font
  // without freeing them.
  if (m_inited) return;
  CFormView::OnInitialUpdate();
  s_frameState = 0;
  std::memset(&s_shown, 0, sizeof s_shown);
  m_pHeader = new CBitmap;
  // The control is given only the handle, so the CBitmap has to live as long as the view; the
  // destructor frees it.
  if (m_pHeader->Attach(::LoadBitmap(CMenuViewModule(), MAKEINTRESOURCE(IDB_CMENU_HEADER))))
    if (CWnd* h = GetDlgItem(IDC_CMENU_HEADER))
      h->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_pHeader->GetSafeHandle()));
  ClCMenuDoc* doc = Doc();
  if (doc && doc->m_companyOpen) {
    m_pEventFont = ClCMenuDoc::SetBoldFont(GetDlgItem(IDC_CMENU_EVENT), 1.5);
    SetZuiji();
  } else {
    // With no company open there is nothing to run: the picture buttons are hidden and the
    // as-needed button is disabled, and ShowSchedule returns at once in the same case.
    for (UINT id : kButtonIds)
      if (CWnd* b = GetDlgItem(id)) {
        b->EnableWindow(FALSE);
        b->ShowWindow(SW_HIDE);
      }
    if (CWnd* z = GetDlgItem(IDC_CMENU_ZUIJI)) z->EnableWindow(FALSE);
  }
  UpdateData(FALSE);
  if (doc) doc->m_pView = this;
  // Set last, because WM_ERASEBKGND paints nothing until it is set.
  m_inited = 1;
}

// Rereads the as-needed schedules and keeps their count for CreateZuijiMenu. A negative result is
// shown and returned with the count at 0, which makes the pop-up show its greyed line; a view
// without a document returns 0.
long ClCMenuView::SetZuiji() {
  ClCMenuDoc* doc = Doc();
  if (!doc) return 0;
  long count = 0;
  long r = doc->GetSCDLTSerchInfoZ(&count);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    m_zuijiCount = 0;
    return r;
  }
  m_zuijiCount = count;
  return 0;
}

void ClCMenuView::InitCtrl() {
  // Sizes are in pixels, so the buttons are 88 by 88 whatever the dialog font; SWP_NOMOVE keeps
  // the template's positions.
  for (UINT id : kButtonIds)
    if (CWnd* b = GetDlgItem(id)) b->SetWindowPos(nullptr, 0, 0, 88, 88, SWP_NOMOVE | SWP_NOZORDER);
}

void ClCMenuView::SetDefaultLook(CWnd* w, bool on) {
  // The default look is set by hand as the focus moves, so each move must clear it on the old
  // button as well as set it on the new one.
  if (w) w->SendMessage(BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Loads a picture and keeps its CBitmap in m_bitmaps[position], since the button uses only the
// handle. The slot's previous picture is freed first, so repeated schedules do not pile up GDI
// objects.
void ClCMenuView::SetImegeBtn(int position, UINT buttonId, UINT bitmapId) {
  delete m_bitmaps[position];
  m_bitmaps[position] = nullptr;
  CWnd* b = GetDlgItem(buttonId);
  if (!b) return;
  b->ModifyStyle(0, BS_BITMAP);
  auto* bmp = new CBitmap;
  if (!bmp->Attach(::LoadBitmap(CMenuViewModule(), MAKEINTRESOURCE(bitmapId)))) {
    delete bmp;
    return;
  }
  b->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp->GetSafeHandle()));
  m_bitmaps[position] = bmp;
}

// Fills the pane for one schedule; number 0 clears the record, leaves just the date and hides all
// twelve buttons.
void ClCMenuView::ShowSchedule(int number) {
  ClCMenuDoc* doc = Doc();
  if (!doc || !doc->m_companyOpen) return;
  m_event.Empty();
  InitCtrl();
  if (doc->m_monthEnd) {
    // Swaps the day of a yyyymmdd date: 20240331 / 100 * 100 gives 20240300, and m_day 15 makes it
    // 20240315.
    long date = doc->m_monthEnd / 100 * 100 + m_day;
    long western = 0;
    ClGyomuMgr::Instance()->GetGengou(&western);
    CConvYmd conv;
    CString text;
    // The company setting picks the Western or the Japanese era form; if the conversion fails, the
    // date line stays empty.
    if (western ? conv.ConvSeireki(text, date, 3) : conv.ConvWareki(text, date, 3)) m_event = text;
  }
  std::memset(doc->m_buttonMap, 0, sizeof doc->m_buttonMap);
  int used = 0;
  if (number) {
    long count = 0;
    long r = doc->GetSCDLTInfoNo(&s_shown, &count, number);
    if (r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
    m_event += "\r\n";
    m_event += s_shown.ScheduleName;
    const auto slots = cmenu::FunctionSlots(&s_shown);
    // Functions are packed without gaps. With slots 0, 3 and 5 filled and slot 3 masked off, slot
    // 0 goes to the first button and slot 5 to the second, so m_buttonMap begins 0, 5.
    for (int slot = 0; slot < 12; ++slot) {
      if (!slots[slot]) continue;
      WORD cmd = 0;
      if (!ClCMenuDoc::GetNotoMsgno(static_cast<UINT>(slots[slot]), &cmd)) break;
      if (ClMenuMgr::Instance()->GetMenuMask(cmd, 1) != 1) continue;
      UINT bmp = 0;
      ClCMenuDoc::GetNotoRcID(static_cast<UINT>(slots[slot]), &bmp);
      SetImegeBtn(used, kButtonIds[used], bmp);
      if (CWnd* b = GetDlgItem(kButtonIds[used])) {
        b->EnableWindow(TRUE);
        b->ShowWindow(SW_SHOW);
      }
      doc->m_buttonMap[used] = slot;
      ++used;
    }
  } else {
    std::memset(&s_shown, 0, sizeof s_shown);
  }
  for (int p = used; p < 12; ++p)
    if (CWnd* b = GetDlgItem(kButtonIds[p])) {
      SetDefaultLook(b, false);
      b->EnableWindow(FALSE);
      b->ShowWindow(SW_HIDE);
    }
  UpdateData(FALSE);
  ClCMenuChildWnd* frame = ClCMenuChildWnd::Of(this);
  int col = -1;
  if (frame) frame->m_wndSplitter.GetActivePane(nullptr, &col);
  // Column 1 is this pane. The focus can be lost when the button that had it is disabled above, so
  // it goes to the first picture button or, when none shows, through 4024 to the as-needed button.
  if (col == 1 && !::GetFocus()) {
    CWnd* first = GetDlgItem(kButtonIds[0]);
    if (first && first->IsWindowVisible()) {
      first->SetFocus();
      SetDefaultLook(first, true);
    } else {
      PostMessage(4024);
    }
  }
}

// Runs the function behind a button, position counting from 1. If the second button shows slot 5,
// position 2 reads m_buttonMap[1] = 5 and takes that slot of s_shown.
void ClCMenuView::ExecFunc(int position) {
  ClCMenuDoc* doc = Doc();
  if (!doc || position < 1 || position > 12) return;
  // The next SetButtonRectangle call uses this up and draws nothing.
  s_frameState = 1;
  int32_t fn = cmenu::FunctionSlots(&s_shown)[doc->m_buttonMap[position - 1]];
  WORD cmd = 0;
  if (fn == 0 || !ClCMenuDoc::GetNotoMsgno(static_cast<UINT>(fn), &cmd)) return;
  CWnd* main = AfxGetMainWnd();
  if (!main) return;
  main->EnableWindow(FALSE);
  // Posted, not sent: the command runs after this click is handled, when the frame is enabled
  // again.
  main->PostMessage(WM_COMMAND, cmd, 0);
  main->EnableWindow(TRUE);
}

// Builds the pop-up anew each time and opens it under the as-needed button. The menu must outlive
// TrackPopupMenu, because the choice arrives later as WM_COMMAND and SendDispZuijiBtn reads the
// line's text from m_pPopup.
void ClCMenuView::CreateZuijiMenu() {
  delete m_pPopup;
  m_pPopup = new CMenu;
  m_pPopup->CreatePopupMenu();
  ClCMenuDoc* doc = Doc();
  if (!doc) return;
  UINT next = kCMenuPopupFirst;
  char text[96];
  if (doc->m_selectedNo) {
    long count = 0;
    // The month comes out of the yyyymmdd date: 20240331 / 100 % 100 is 3. If the read fails, no
    // menu opens.
    if (doc->GetSCDLTSerchInfoM(&count, static_cast<int>(doc->m_monthEnd / 100 % 100)) < 0) {
      ClMsgMgr::Instance()->SetDtlMsg("");
      return;
    }
    for (long i = 0; i < count; ++i)
      if (doc->m_month[i].No == doc->m_selectedNo) {
        std::snprintf(text, sizeof text, "%02d : %s", doc->m_month[i].No, doc->m_month[i].ScheduleName);
        m_pPopup->AppendMenu(MF_STRING, next, text);
        m_pPopup->AppendMenu(MF_SEPARATOR, 0, nullptr);
        break;
      }
    // The first id stays reserved for the selected schedule even if the month's list lacks it;
    // as-needed lines then start at 3025.
    next = kCMenuPopupFirst + 1;
  }
  // Bounded by the count, by the records actually held and by the last id WindowProc accepts.
  for (long i = 0; i < m_zuijiCount && i < static_cast<long>(doc->m_asNeeded.size()) && next <= kCMenuPopupLast; ++i) {
    // The two-digit number must come first: SendDispZuijiBtn reads it back from the text.
    std::snprintf(text, sizeof text, "%02d : %s", doc->m_asNeeded[i].No, doc->m_asNeeded[i].ScheduleName);
    m_pPopup->AppendMenu(MF_STRING, next++, text);
  }
  if (m_zuijiCount == 0) m_pPopup->AppendMenu(MF_STRING | MF_GRAYED, 0, "随時に設定されているスケジュールはありません。");
  CRect r;
  if (CWnd* z = GetDlgItem(IDC_CMENU_ZUIJI)) z->GetWindowRect(&r);
  m_pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, this);
}

// Finds the chosen schedule from the first two characters of its line: "07 : ..." gives 7, which
// is posted as 4027. This relies on numbers from 1 to 99; a result of 0 posts nothing.
void ClCMenuView::SendDispZuijiBtn(UINT command) {
  if (!m_pPopup) return;
  CString text;
  m_pPopup->GetMenuString(command, text, MF_BYCOMMAND);
  char head[3] = {text.GetLength() > 0 ? text[0] : '\0', text.GetLength() > 1 ? text[1] : '\0', 0};
  int number = std::atoi(head);
  if (number) PostMessage(4027, static_cast<WPARAM>(number));
}

// Draws or removes the focus frame around a button, on the view's own surface. Returns 1 if it did
// so, and 0 if the state suppressed it or the button is missing.
int ClCMenuView::SetButtonRectangle(UINT id, int on) {
  if (s_frameState == 2) return 0;
  if (s_frameState == 1) {
    s_frameState = 0;
    return 0;
  }
  CWnd* b = GetDlgItem(id);
  if (!b) return 0;
  CRect r;
  b->GetWindowRect(&r);
  ScreenToClient(&r);
  if (on) {
    CClientDC dc(this);
    CBrush brush(::GetSysColor(COLOR_HIGHLIGHT));
    for (int grow : {0, 1, 3}) {
      CRect f = r;
      f.InflateRect(grow, grow);
      dc.FrameRect(&f, &brush);
    }
  } else {
    // Must cover the widest frame drawn above, which grows by 3, or traces of it would remain.
    r.InflateRect(3, 3);
    InvalidateRect(&r, TRUE);
  }
  return 1;
}

// Returns 0 when no picture button has the focus, so callers can test the result directly.
int ClCMenuView::FocusedPosition() const {
  HWND f = ::GetFocus();
  for (int p = 0; p < 12; ++p)
    if (CWnd* b = GetDlgItem(kButtonIds[p]); b && b->m_hWnd == f) return p + 1;
  return 0;
}

int ClCMenuView::GetShowLastButton() const {
  for (int p = 11; p >= 0; --p)
    if (CWnd* b = GetDlgItem(kButtonIds[p]); b && b->IsWindowVisible()) return p;
  return -1;
}

// Moves the focus four positions, or eight if that target is missing or hidden. Down from 2 tries
// 6, then 10; down from 11 would reach 15 and 19, so the focus stays put.
void ClCMenuView::SetUpDownBtn(int down) {
  int p = FocusedPosition();
  if (!p) return;
  for (int step : {4, 8}) {
    int c = down ? p + step : p - step;
    if (c < 1 || c > 12) continue;
    CWnd* b = GetDlgItem(kButtonIds[c - 1]);
    if (!b || !b->IsWindowVisible()) continue;
    SetDefaultLook(GetDlgItem(kButtonIds[p - 1]), false);
    b->SetFocus();
    SetDefaultLook(b, true);
    return;
  }
}

BOOL ClCMenuView::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return CFormView::PreTranslateMessage(msg);
  bool shift = ::GetKeyState(VK_SHIFT) < 0, alt = msg->message == WM_SYSKEYDOWN || ::GetKeyState(VK_MENU) < 0;
  HWND focus = ::GetFocus();
  CWnd* list = ListPane();
  int last = GetShowLastButton();
  // With no picture button showing, the exit button counts as the last stop for Tab.
  CWnd* lastWnd = GetDlgItem(last >= 0 ? kButtonIds[last] : IDC_CMENU_EXIT);
  CWnd* zuiji = GetDlgItem(IDC_CMENU_ZUIJI);
  switch (msg->wParam) {
    case VK_TAB:
      // Tab past the last button, or Shift+Tab before the as-needed button, leaves for the list
      // pane. That pane is activated first and its message posted, so it is handled after the key.
      if (!shift && lastWnd && lastWnd->m_hWnd == focus) {
        SetDefaultLook(lastWnd, false);
        ActivateListPane();
        if (list) list->PostMessage(4024);
        return TRUE;
      }
      if (shift && zuiji && zuiji->m_hWnd == focus) {
        SetDefaultLook(zuiji, false);
        ActivateListPane();
        if (list) list->PostMessage(4025);
        return TRUE;
      }
      break;
    case VK_END:
      if (alt) break;
      // End works from whichever control has the focus, while Home below moves only from a picture
      // button. Both swallow the key even when nothing moves.
      if (int p = FocusedPosition()) SetDefaultLook(GetDlgItem(kButtonIds[p - 1]), false);
      if (last >= 0) {
        GetDlgItem(kButtonIds[last])->SetFocus();
        SetDefaultLook(GetDlgItem(kButtonIds[last]), true);
      }
      return TRUE;
    case VK_HOME:
      if (alt) break;
      if (int p = FocusedPosition(); p && GetDlgItem(kButtonIds[0])->IsWindowVisible()) {
        SetDefaultLook(GetDlgItem(kButtonIds[p - 1]), false);
        GetDlgItem(kButtonIds[0])->SetFocus();
        SetDefaultLook(GetDlgItem(kButtonIds[0]), true);
      }
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      if (alt) break;
      SetUpDownBtn(msg->wParam == VK_DOWN);
      return TRUE;
    default: break;
  }
  if (alt && list) {
    switch (msg->wParam) {
      case 'C':
      case 'D':
        if (int p = FocusedPosition()) SetDefaultLook(GetDlgItem(kButtonIds[p - 1]), false);
        if (zuiji && zuiji->m_hWnd == focus) SetDefaultLook(zuiji, false);
        // Sent, so the list has handled it before its pane is activated; the message after that is
        // posted. G, N and P only post and leave the focus here.
        list->SendMessage(msg->wParam == 'C' ? 4025 : 4026);
        ActivateListPane();
        list->PostMessage(msg->wParam == 'C' ? 4036 : 4035);
        return TRUE;
      case 'G': list->PostMessage(4033); return TRUE;
      case 'N': list->PostMessage(4034); return TRUE;
      case 'P': list->PostMessage(4032); return TRUE;
      default: break;
    }
  }
  return CFormView::PreTranslateMessage(msg);
}

LRESULT ClCMenuView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  ClCMenuDoc* doc = Doc();
  switch (message) {
    case 4024:
      // 4024 enters the pane at its front and 4025 at its end, for Tab and Shift+Tab coming from
      // the other pane.
      if (CWnd* z = GetDlgItem(IDC_CMENU_ZUIJI)) {
        z->SetFocus();
        SetDefaultLook(z, true);
      }
      return 0;
    case 4025: {
      int last = GetShowLastButton();
      if (CWnd* w = GetDlgItem(last >= 0 ? kButtonIds[last] : IDC_CMENU_EXIT)) {
        w->SetFocus();
        SetDefaultLook(w, true);
      }
      return 0;
    }
    case 4027: ShowSchedule(static_cast<int>(wParam)); return 0;
    case 4030: Invalidate(TRUE); return 0;
    case 4031: SetZuiji(); return 0;
    case 4037: CreateZuijiMenu(); return 0;
    // Only stores the day; the date text changes at the next ShowSchedule.
    case 4039: m_day = static_cast<int>(wParam); return 0;
    case WM_COMMAND: {
      UINT id = LOWORD(wParam), code = HIWORD(wParam);
      if (id >= kCMenuPopupFirst && id <= kCMenuPopupLast && code == 0) {
        SendDispZuijiBtn(id);
        return 0;
      }
      if (id == IDC_CMENU_ZUIJI && code == BN_KILLFOCUS) {
        SetDefaultLook(GetDlgItem(IDC_CMENU_ZUIJI), false);
        return 0;
      }
      if (id == IDC_CMENU_ZUIJI && code == BN_CLICKED) {
        CreateZuijiMenu();
        return 0;
      }
      if (id == IDC_CMENU_EXIT && code == BN_CLICKED) {
        // Set before the main frame is asked to close, so the focus changes that follow draw no
        // frames. The direct menu's CloseItem carries the same command, 32972.
        s_frameState = 2;
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, 32972, 0);
        return 0;
      }
      for (int p = 0; p < 12; ++p)
        if (id == kButtonIds[p]) {
          // Windows sends the two focus notifications only for buttons with the BS_NOTIFY style.
          if (code == BN_CLICKED) ExecFunc(p + 1);
          else if (code == BN_SETFOCUS) SetButtonRectangle(id, 1);
          else if (code == BN_KILLFOCUS) SetButtonRectangle(id, 0);
          return 0;
        }
      break;
    }
    case WM_ERASEBKGND: {
      if (!m_inited || !doc) return TRUE;
      doc->FillBack(reinterpret_cast<HDC>(wParam));
      // The fill wipes out the frame, which lies on the view itself, so the buttons are
      // invalidated and the focused one is framed again. TRUE tells Windows the background is
      // done.
      for (UINT id : kButtonIds)
        if (CWnd* b = GetDlgItem(id)) b->Invalidate();
      if (int p = FocusedPosition()) SetButtonRectangle(kButtonIds[p - 1], 1);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (LRESULT brush = doc ? doc->StaticColours(reinterpret_cast<HDC>(wParam)) : 0) return brush;
      break;
    case WM_DESTROY: {
      // The base class goes first; the object still exists afterwards, as MFC deletes a view only
      // at WM_NCDESTROY. The pointer is cleared so the destructor does not free the menu again.
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      delete m_pPopup;
      m_pPopup = nullptr;
      return r;
    }
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}
