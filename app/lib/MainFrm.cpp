// The main frame: creation with its log lines, bars and layout, the frame
// messages, the period combos and their changes, and the exit preparation.
#include "MainFrm.h"

#include <cstdio>
#include <cstring>

#include "CChildWinInfo.h"
#include "ClBarMgr.h"
#include "ClCSBridgeMgr.h"
#include "ClDMenuView.h"
#include "ClDataAcr.h"
#include "ClF21Mgr.h"
#include "ClGetsuji.h"
#include "ClGyomuMgr.h"
#include "ClInitiator.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClZAMApp.h"
#include "MenuCommands.h"
#include "MenuTable.h"
#include "Openers.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysMngDB.h"
#include "_CSysUser.h"
#include "db/zamdb.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "gdi/window.h"
#include "win/clock.h"
#include "win/ctl.h"
#include "win/registry.h"
#include "../res/app_res.h"

void AppRegisterProcedures();

IMPLEMENT_DYNAMIC(ClMainFrame, CMDIFrameWnd)

ClMainFrame::Opener& OpenerHook() {
  static ClMainFrame::Opener o;
  return o;
}
long AppNewData(ClMainFrame* frame);
long AppImportData(ClMainFrame* frame);
long AppRestoreData(ClMainFrame* frame, int* out);
ClMainFrame::DataCommand& DataHook() {
  static ClMainFrame::DataCommand d = [](ClMainFrame* f, long kind, int* out) {
    if (kind == 2) {  // the restore opener: it confirms a restore and closes the program
      openers::OpenRestore(f, nullptr, out);
      return 0L;
    }
    return kind == 0 ? AppNewData(f) : AppImportData(f);
  };
  return d;
}

namespace {
constexpr char kBrowse[] = "保存不可（閲覧モード）";

LRESULT Cb(HWND combo, UINT msg, WPARAM w = 0, LPARAM l = 0) { return ::SendMessage(combo, msg, w, l); }
}  // namespace

ClMainFrame* AppMainFrame() { return dynamic_cast<ClMainFrame*>(AfxGetMainWnd()); }
void ClMainFrame::SetOpener(Opener opener) { OpenerHook() = std::move(opener); }
void ClMainFrame::SetDataCommand(DataCommand command) { DataHook() = std::move(command); }

// ---- background ----------------------------------------------------------------
LRESULT ClBackground::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND && ClLookMgr::Instance()->GetBkType() == 0) {
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    RECT r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, m_fill);
    dc->Draw3dRect(&r, m_frame, m_frame);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- construction and creation ------------------------------------------------------
ClMainFrame::ClMainFrame() {
  AppRegisterProcedures();
  CString t;
  if (t.LoadString(IDR_MAINFRAME)) std::snprintf(m_title, sizeof m_title, "%s", t.GetString());
}

ClMainFrame::~ClMainFrame() {
  for (auto* p : m_placements) delete p;
  delete m_registry;
  if (m_font) ::DeleteObject(m_font);
}

BEGIN_MESSAGE_MAP(ClMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_QUERYENDSESSION()
  ON_WM_ACTIVATE()
  ON_WM_SIZE()
  ON_WM_MENUSELECT()
  ON_WM_COPYDATA()
  ON_COMMAND(IDC_PREV, OnPrevMonth)
  ON_COMMAND(IDC_NEXT, OnNextMonth)
  ON_CONTROL(CBN_SELENDOK, IDC_PAYMONTH, OnPayMonthChange)
  ON_CONTROL(CBN_SELENDOK, IDC_PAYGROUP, OnPayGroupChange)
END_MESSAGE_MAP()

// The status line shows the prompt of the menu item under the selection,
// and the idle text again when the menu closes.
void ClMainFrame::OnMenuSelect(UINT id, UINT flags, HMENU menu) {
  if (!m_status.GetSafeHwnd()) return;
  if (flags == 0xFFFF && !menu) {
    CString idle;
    idle.LoadString(IDS_IDLE);
    m_status.SetPaneText(0, idle.GetString());
  } else if (!(flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU))) {
    m_status.SetPaneText(0, menu::StatusPrompt(id).GetString());
  }
}

bool ClMainFrame::StepFail(ClStartLog& log, const char* step, long msgId, bool detail) {
  log.WriteNG(step, msgId, detail);
  log.Close();
  ClMsgMgr::Instance()->SetDtlMsg(ClStartLog::Path().c_str());
  ClMsgMgr::Instance()->DispErrMsg(this, -10040, 1, "");
  return false;
}

bool ClMainFrame::CreateStatic(ClStartLog& log, UINT id, const char* text, RECT r, DWORD style, const char* step) {
  HWND h = ::CreateWindowEx(0, "STATIC", text, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                            m_period.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  if (!h) return StepFail(log, step, -10000, false);
  log.Write("OK :%s\n", step);
  return true;
}

int ClMainFrame::OnCreate(LPCREATESTRUCT cs) {
  ClStartLog log;
  log.Open();
  if (CMDIFrameWnd::OnCreate(cs) == -1) {
    StepFail(log, "CMDIFrameWnd::OnCreate", -10000, false);
    return -1;
  }
  log.Write("OK :CMDIFrameWnd::OnCreate\n");
  // The menu is made from the command table, and the openers are the
  // frame's unless a caller set its own.
  if (HMENU bar = menu::BuildMainMenu()) {
    HMENU old = ::GetMenu(m_hWnd);
    ::SetMenu(m_hWnd, bar);
    m_hMenuDefault = bar;
    // The client was made with the old menu: its window list goes into
    // the new bar's window popup, or the open screens are listed nowhere.
    ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(bar),
                  reinterpret_cast<LPARAM>(menu::WindowPopup(bar)));
    if (old) ::DestroyMenu(old);
  }
  if (!OpenerHook()) openers::Install();
  m_registry = new CChildWinInfo;
  log.Write("OK :子ウィンドウ管理クラスの生成\n");
  if (!m_period.CreateEx(this, 0x50002800, 0xE800)) return StepFail(log, "ツールバー（１行目）の作成", -10000, false), -1;
  m_period.SetReserved(760);
  log.Write("OK :ツールバー（１行目）の作成\n");
  struct Ctl {
    UINT id;
    const char* cls;
    const char* text;
    RECT r;
    DWORD style;
    const char* step;
  };
  const Ctl ctls[] = {
      {IDC_ST_LATEST, "STATIC", "最新給与月", {0, 0, 70, 22}, 0x50000200, "Staticコントロールの作成１"},
      {IDC_LATEST, "STATIC", "", {70, 0, 170, 22}, 0x50001200, "Staticコントロールの作成２"},
      {IDC_ST_PAYMONTH, "STATIC", "給与処理月", {180, 0, 250, 22}, 0x50000200, "Staticコントロールの作成３"},
      {IDC_PREV, "BUTTON", "&<前月", {255, 1, 300, 21}, 0x50018000, "Buttonコントロールの作成１"},
      {IDC_PAYMONTH, "COMBOBOX", "", {303, 1, 453, 91}, 0x10210003 | WS_CHILD, "ComboBoxコントロールの作成１"},
      {IDC_NEXT, "BUTTON", "次月&>", {455, 1, 500, 21}, 0x50018000, "Buttonコントロールの作成２"},
      {IDC_ST_GROUP, "STATIC", "支給グループ", {510, 0, 594, 22}, 0x50000200, "Staticコントロールの作成４"},
      {IDC_PAYGROUP, "COMBOBOX", "", {594, 1, 754, 121}, 0x10210003 | WS_CHILD, "ComboBoxコントロールの作成２"},
      {IDC_BROWSE, "STATIC", "", {1370, 0, 1556, 22}, 0x50000200, "Staticコントロールの作成５"},
  };
  for (const Ctl& c : ctls) {
    HWND h = ::CreateWindowEx(0, c.cls, c.text, c.style, c.r.left, c.r.top, c.r.right - c.r.left, c.r.bottom - c.r.top,
                              m_period.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), nullptr,
                              nullptr);
    if (!h) return StepFail(log, c.step, -10000, false), -1;
    if (c.id == IDC_PAYGROUP) Cb(h, CB_SETDROPPEDWIDTH, 240);
    log.Write("OK :%s\n", c.step);
  }
  m_period.ShowWindow(SW_SHOWNA);
  if (!m_status.Create(this, 0x50008200, 0xE801)) return StepFail(log, "ステータスバーの作成", -10000, false), -1;
  static const UINT kPanes[] = {0, 0, 0, IDS_KANA, IDS_CAPS, IDS_NUM, IDS_SCRL};
  m_status.SetIndicators(kPanes, 7);
  m_status.SetPaneText(0, CString().LoadString(IDS_IDLE) ? [] { CString s; s.LoadString(IDS_IDLE); return s; }().GetString() : "");
  ClStatusBarMgr::Instance()->Attach(&m_status);
  m_status.ShowWindow(SW_SHOWNA);
  log.Write("OK :ステータスバーの作成\n");
  // The server name of the registration, and the engine's version.
  HKEY key = nullptr;
  char server[262] = {};
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tevarin\\KVR25\\Registration", 0, KEY_READ, &key) == 0) {
    DWORD type = 0, size = 261;
    RegQueryValueEx(key, "Server", nullptr, &type, reinterpret_cast<LPBYTE>(server), &size);
    RegCloseKey(key);
  }
  m_server = server;
  if (long r = GetServerVersionText(m_sqlText); r < 0) {
    log.WriteNG("ステータスバーの作成", r, true);
    log.Close();
  }
  m_status.SetPaneInfo(1, 0, 0, 250);
  m_status.SetPaneInfo(2, 0, 0, 250);
  m_status.SetPaneText(1, m_server.GetString());
  m_status.SetPaneText(2, m_sqlText.GetString());
  log.Open();
  m_font = ::CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x22, "ＭＳ ゴシック");
  for (UINT id : {IDC_ST_PAYMONTH, IDC_ST_GROUP, IDC_ST_LATEST, IDC_LATEST, IDC_BROWSE, IDC_PAYMONTH, IDC_PAYGROUP,
                  IDC_PREV, IDC_NEXT})
    ::SendMessage(m_period.Combo(id), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), 0);
  log.Write("OK :ツールバーのフォント作成\n");
  if (!m_command.CreateEx(this, 0x50002810, 0xE800)) return StepFail(log, "ツールバー（２行目）の作成", -10000, false), -1;
  // Each button's prompt and tip are its menu command's (the exit button is
  // the menu's Exit).
  auto button = [](UINT id, UINT command, const char* caption) {
    return appbars::ClAppToolBar::Button{id, caption, menu::StatusPrompt(command).GetString(),
                                         menu::StatusTip(command).GetString()};
  };
  m_command.SetButtons({button(ID_DATA_SELECT, ID_DATA_SELECT, "データ選択"), button(ID_DATA_NEW, ID_DATA_NEW, "新規作成"),
                        {}, button(ID_APP_EXIT_CMD, 32972, "終了")});
  ClToolBarMgr::Instance()->Attach(&m_command);
  m_command.ShowWindow(SW_SHOWNA);
  log.Write("OK :ツールバー（２行目）の作成\n");
  long company = -1;
  if (long r = _CLoginMgr::Instance()->GetCurrentData(&company); r < 0) return StepFail(log, "個別データベース番号の取得", r, false), -1;
  log.Write("OK :個別データベース番号の取得\n");
  if (company > 0) {
    if (long r = FillPeriodCombos(); r < 0) return StepFail(log, "ComboBoxのデータ作成", r, true), -1;
    log.Write("OK :ComboBoxのデータ作成\n");
  }
  if (company == -1 || m_startUp) {
    ::EnableWindow(MonthCombo(), FALSE);
    ::EnableWindow(GroupCombo(), FALSE);
    m_compName[0] = 0;
  } else if (long r = ReadCompanyName(); r < 0) {
    return StepFail(log, "会社名の取得", r, false), -1;
  }
  log.Write("OK :会社名の取得\n");
  if (company > 0) {
    if (long r = ShowBrowseMode(company); r < 0) return StepFail(log, "会社名の取得(SetTextData)", r, true), -1;
    log.Write("OK :会社名の取得(SetTextData)\n");
  }
  SetPeriodButtons(::IsWindowEnabled(MonthCombo()));
  OnUpdateFrameTitle(TRUE);
  ClMenuMgr::Instance();
  log.Write("OK :メニューマスク状態の更新\n");
  log.Close();
  RecalcLayout();
  return 0;
}

void ClMainFrame::RecalcLayout(BOOL) {
  if (!m_hWndMDIClient) return;
  RECT r = appbars::ClAppControlBar::LayoutBars(this);
  ::MoveWindow(m_hWndMDIClient, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void ClMainFrame::OnSize(UINT type, int cx, int cy) {
  CMDIFrameWnd::OnSize(type, cx, cy);
  HWND note = m_period.Combo(IDC_BROWSE);
  if (!note || !m_font) return;
  RECT client, group;
  GetClientRect(&client);
  ::GetWindowRect(GroupCombo(), &group);
  ScreenToClient(&group);
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, m_font);
  SIZE sz{0, 0};
  ::GetTextExtentPoint32(dc, kBrowse, static_cast<int>(std::strlen(kBrowse)), &sz);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  int width = sz.cx + 10;
  int room = (client.right - 5) - (group.right + 10);
  if (room >= 80) {
    int w = room < width ? room : width;
    ::SetWindowPos(note, nullptr, client.right - 5 - w, 0, w, 22, SWP_NOACTIVATE | SWP_NOZORDER);
  }
}

void ClMainFrame::RefreshUserEnv() {
  if (_CSysUser* u = ClInitiator::Instance()->GetUser()) u->GetUserEnv(&m_env);
}

void ClMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CMDIFrameWnd::OnActivate(state, other, minimized);
  RefreshUserEnv();
  // The environment has no switch for the bars here: both are shown
  // unless a mode of the frame hides them.
  ClToolBarMgr::Instance()->ShowToolBar(!(m_preview || m_toolStatus));
  ClStatusBarMgr::Instance()->ShowStatusBar(!(m_statusB == 1 || m_toolStatus == 1 || m_statusA == 1));
}

// ---- messages ---------------------------------------------------------------------------
LRESULT ClMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WMF_BROADCAST: {
      struct Ctx { UINT m; WPARAM w; LPARAM l; } ctx{message, wParam, lParam};
      ::EnumChildWindows(m_hWnd, [](HWND h, LPARAM p) {
        auto* c = reinterpret_cast<Ctx*>(p);
        ::SendMessage(h, c->m, c->w, c->l);
        return TRUE;
      }, reinterpret_cast<LPARAM>(&ctx));
      return 0;
    }
    case WMF_PREVIEW: m_preview = static_cast<int>(wParam); return 0;
    case WM_MENUCHAR: {
      // A maximised screen's letters come through the menu bar: they are
      // the screen's, unless a print preview is open.
      BOOL maximized = FALSE;
      CMDIChildWnd* screen = MDIGetActive(&maximized);
      if (screen && maximized && !m_preview) return screen->SendMessage(WM_MENUCHAR, wParam, lParam);
      break;
    }
    case WMF_TOOL_STATUS: m_toolStatus = static_cast<int>(wParam); return 0;
    case WMF_STATUS_A: m_statusA = static_cast<int>(wParam); return 0;
    case WMF_STATUS_B: m_statusB = static_cast<int>(wParam); return 0;
    case WMF_COMPANY_FLAGS:
      m_compChosen = lParam != -1;
      m_dataPresent = wParam > 0xFFFF;
      m_lowWord = LOWORD(wParam) != 0;
      return 0;
    case WMF_STATE: {
      // The data-present digit follows the catalogue when no one set it.
      long n = ClInitiator::Instance()->GetCompanyCount();
      int present = m_dataPresent || n > 0;
      long company = -1;
      _CLoginMgr::Instance()->GetCurrentData(&company);
      int chosen = m_compChosen || company > 0;
      return (m_startUp ? 1000 : 0) + (present ? 100 : 0) + (m_lowWord ? 10 : 0) + (chosen ? 1 : 0);
    }
    case WMF_REFILL: return OnRefill(static_cast<int>(lParam));
    // The screen's own object or none: a handle with no object makes no wrapper.
    case WMF_SCREEN_CLOSING: return OnScreenClosing(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
    case WMF_RESTORE_SCREENS: return OnRestoreScreens();
    case WMF_OPEN_CODE: {
      WINDOWPLACEMENT wp{};
      int have = GetSavedPlacement(static_cast<long>(wParam), &wp);
      OpenByCode(static_cast<long>(wParam), have ? &wp : nullptr);
      return 0;
    }
    case WMF_DATA_COMMAND: return OnDataCommand(static_cast<long>(wParam));
    case WM_SETMESSAGESTRING: {  // a bar's prompt, or a string resource (the idle text)
      CString text;
      if (lParam)
        text = reinterpret_cast<const char*>(lParam);
      else if (wParam)
        text.LoadString(static_cast<UINT>(wParam));
      m_status.SetPaneText(0, text.GetString());
      return 0;
    }
    case WMF_PROGRESS:
      if (!m_progress) {
        m_progress = new appbars::ClAppProgressBar;
        m_progress->Create(WS_VISIBLE, RECT{0, 5, 150, 16}, &m_status, 501);
        m_progress->SetRange(0, 100);
      }
      if (lParam) m_status.SetPaneText(0, reinterpret_cast<const char*>(lParam));
      return 0;
    case WMF_PROGRESS_END:
      if (m_progress) {
        m_progress->DestroyWindow();
        delete m_progress;
        m_progress = nullptr;
      }
      return 0;
    case WMF_PROGRESS_POS:
      if (m_progress) {
        if (lParam) m_status.SetPaneText(0, reinterpret_cast<const char*>(lParam));
        m_progress->SetPos(static_cast<int>(wParam));
      }
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_EDIT_COPY_CMD: OnEditCommand(WMF_COPY); return 0;
        case ID_EDIT_CUT_CMD: OnEditCommand(WMF_CUT); return 0;
        case ID_EDIT_PASTE_CMD: OnEditCommand(WMF_PASTE); return 0;
        case ID_EDIT_UNDO_CMD: OnEditCommand(WMF_UNDO); return 0;
        case ID_APP_EXIT_CMD: PostMessage(WM_CLOSE); return 0;
        default: break;
      }
      if (HIWORD(wParam) == CBN_KILLFOCUS && LOWORD(wParam) == IDC_PAYMONTH) RestoreSelection(MonthCombo(), m_monthIndex);
      if (HIWORD(wParam) == CBN_KILLFOCUS && LOWORD(wParam) == IDC_PAYGROUP) RestoreSelection(GroupCombo(), m_groupIndex);
      break;
    default: break;
  }
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void ClMainFrame::OnEditCommand(UINT message) {
  if (CMDIChildWnd* c = MDIGetActive()) c->SendMessage(message, 0, 0);
}

BOOL ClMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  return menu::RouteCommand(wParam, lParam, [&] { return CMDIFrameWnd::OnCommand(wParam, lParam); });
}

BOOL ClMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (!menu::Find(nID) && nID != 32976) return FALSE;
  if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
    menu::UpdateCommand(static_cast<CCmdUI*>(pExtra));
    return TRUE;
  }
  if (nCode != CN_COMMAND || nID == ID_APP_ABOUT_CMD) return FALSE;  // the about box is the application's
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  return menu::RunCommand(this, nID) ? TRUE : FALSE;
}

BOOL ClMainFrame::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_SYSKEYDOWN && !m_preview) {
    if (msg->wParam == 44 || msg->wParam == 60 || msg->wParam == 188) {
      OnPrevMonth();
      return TRUE;
    }
    if (msg->wParam == 46 || msg->wParam == 62 || msg->wParam == 190) {
      OnNextMonth();
      return TRUE;
    }
  }
  return CMDIFrameWnd::PreTranslateMessage(msg);
}

long ClMainFrame::ReadCompanyName() {
  m_compShared = 0;
  if (long r = ClGyomuMgr::Instance()->GetCompName(m_compName); r < 0) return r;
  long current = 0;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  _CSysMngDB* mng = _CDataMgr::Instance()->GetSysMngDBObject();
  if (current <= 0 || !mng || mng->Ready() < 0) return 0;
  _SSRVDBINFO e{};
  while (mng->MoveNext(&e) == 0)
    if (e.companyNo != current && std::strncmp(e.text1, m_compName, sizeof e.text1 - 1) == 0) m_compShared = current;
  mng->Finish();
  return 0;
}

void ClMainFrame::OnUpdateFrameTitle(BOOL) {
  char user[21] = {};
  _CLoginMgr::Instance()->GetCurrentUser(user);
  CString doc;
  doc.Format("[%s]", user);
  if (*m_compName) {
    doc += " ";
    doc += m_compName;
    if (m_compShared) {
      CString number;
      number.Format("（%03ld）", m_compShared);
      doc += number;
    }
  }
  CString text;
  text.Format("%s - %s", m_title, doc.GetString());
  SetWindowText(text.GetString());
  NotifyCompanyName(0);
}

void ClMainFrame::NotifyCompanyName(int force) {
  if (!m_registry) return;
  CMDIChildWnd* dmenu = m_registry->GetDMenuWnd();
  if (!dmenu || !::IsWindow(dmenu->GetSafeHwnd())) return;
  if (!force && std::strcmp(m_compName, m_compNameSent) == 0) return;
  std::snprintf(m_compNameSent, sizeof m_compNameSent, "%s", m_compName);
  dmenu->PostMessage(WMF_DMENU_COMPANY, reinterpret_cast<WPARAM>(m_compName), 0);
}

// The engine in use and its version, as the server reports them: the
// product text up to " - " and before its first "(", then the level.
long ClMainFrame::GetServerVersionText(CString& text) {
  ZAMBINDINFO bind[] = {{0, DBTYPE_STR, 128}};
  char product[129] = {}, level[129] = {};
  auto one = [&](const char* sql, char* out) -> long {
    ClDataAcr acr;
    long rows = 0;
    if (long r = acr.CreateRecordset(0, sql, bind, 1, 8, &rows); r < 0) return r;
    if (rows > 0)
      if (long r = acr.GetRecordData(128, out, 1); r < 0) return r;
    out[128] = 0;
    return 0;
  };
  if (long r = one("select LEFT(@@version, CHARINDEX(' - ', @@version)) ProductName", product); r < 0) return r;
  if (long r = one("SELECT SERVERPROPERTY('ProductLevel')", level); r < 0) return r;
  std::string p(product);
  if (size_t cut = p.find('('); cut != std::string::npos) p.resize(cut);
  text = (p + "(" + level + ")").c_str();
  return 0;
}

void ClMainFrame::SetBrowseText(const char* text) { ::SetWindowText(m_period.Combo(IDC_BROWSE), text); }

long ClMainFrame::ShowBrowseMode(long company) {
  StKDBKINFO row{};
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  (void)bind;
  char sql[64];
  std::snprintf(sql, sizeof sql, "select KDBKT_RVN_Mode from KDBKT where KDBKT_CompanyId = %ld", company);
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(0, sql, b, 1, 8, &rows); r < 0) return r;
  int32_t mode = 0;
  if (rows > 0) acr.GetRecordData(4, reinterpret_cast<char*>(&mode), 1);
  (void)row;
  SetBrowseText(rows > 0 && mode == 2 ? kBrowse : "");
  return rows;
}

LRESULT ClMainFrame::OnRefill(int withLog) {
  ClStartLog log;
  if (withLog) log.Open();
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  log.Write("OK :使用するデータベースの取得(UpdateCombo)\n");
  if (company > 0) {
    if (long r = FillPeriodCombos(); r < 0) {
      if (withLog) {
        StepFail(log, "ComboBoxデータの作成(UpdateCombo)", r, true);
      } else {
        ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      }
      return 0;
    }
    log.Write("OK :ComboBoxデータの作成(UpdateCombo)\n");
    ReadCompanyName();
    log.Write("OK :会社名の取得(UpdateCombo)\n");
    if (ShowBrowseMode(company) < 0) return StepFail(log, "会社名の取得(SetTextData)", -10100, true), -1;
    log.Write("OK :会社名の取得(SetTextData)\n");
  } else {
    Cb(MonthCombo(), CB_RESETCONTENT);
    Cb(GroupCombo(), CB_RESETCONTENT);
    ::SetWindowText(m_period.Combo(IDC_LATEST), "");
    for (UINT id : {IDC_ST_PAYMONTH, IDC_ST_GROUP, IDC_ST_LATEST, IDC_LATEST}) ::EnableWindow(m_period.Combo(id), FALSE);
    ::EnableWindow(MonthCombo(), FALSE);
    ::EnableWindow(GroupCombo(), FALSE);
    m_compName[0] = 0;
    SetBrowseText("");
  }
  SetPeriodButtons(::IsWindowEnabled(MonthCombo()));
  OnUpdateFrameTitle(TRUE);
  log.Write("%s\n", "OK :起動処理完了");
  log.Close();
  return 0;
}

// ---- closing ---------------------------------------------------------------------------------
void ClMainFrame::OnClose() {
  if (m_startUp) return;
  if (m_preview) {
    CMDIFrameWnd::OnClose();
    return;
  }
  if (PrepareExit() == 1) CMDIFrameWnd::OnClose();
}

BOOL ClMainFrame::OnQueryEndSession() { return PrepareExit() == 1; }

long ClMainFrame::GetSysKanData(int32_t* values) {
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(0, "{call kwen_sp_MAIN_GetSysKanData}", b, 3, sizeof b, &rows); r < 0) return r;
  if (rows < 1) {
    ClMsgMgr::Instance()->SetDtlMsg("システム環境マスターにレコードが存在しませんでした。");
    return -10028;
  }
  return acr.GetRecordData(12, reinterpret_cast<char*>(values), 1) < 0 ? -10100 : 0;
}

int ClMainFrame::PrepareExit() {
  RefreshUserEnv();
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (m_env.Value6 && GetWindowPlacement(&wp)) ClSaveMgr::Instance()->SetSaveData(1, "ZAM00000", &wp, sizeof wp);
  if (!m_afterRestore) {
    if (long r = DeleteSavedScreens(); r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  }
  m_saveSeq = 0;
  CWnd* last = nullptr;
  if (MDIGetActive()) {
    SetFocus();
    ::EnumChildWindows(m_hWnd, [](HWND h, LPARAM) { ::SendMessage(h, WMF_ESCAPE_ALL, 0, 0); return TRUE; }, 0);
  }
  while (CMDIChildWnd* active = MDIGetActive()) {
    if (active == last || !active->SendMessage(WM_QUERYENDSESSION)) return 0;
    last = active;
    m_closingScreens = 1;
    active->SendMessage(WM_CLOSE);
    m_closingScreens = 0;
  }
  int32_t sys[3] = {0, 0, 0};
  if (long r = GetSysKanData(sys); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  } else if (ClF21Mgr::Instance()->GetStartingMode() != 2) {
    int32_t skip = 0;
    if (ClSaveMgr::Instance()->GetSaveData(1, "F0600001", &skip, 4) == 0 && skip == 1) {
      skip = 0;
      ClSaveMgr::Instance()->SetSaveData(1, "F0600001", &skip, 4);
      return 1;
    }
    if (OfferExitBackup(sys[1], sys[2]) == 2) return 0;
  }
  // The DX tools' use goes to the log before the component is let go.
  ClDMenuView::Instance()->OutputDxToolStatesLog();
  ClDMenuView::Instance()->CallOnDestroy();
  ClLogMgr::Instance()->InsertLogData(120, 10200, 1, 0, 0);
  ClLogMgr::Instance()->Term();
  ClMnLogMgr::Instance()->InsertMnLogData(120, 10200, 1, 0, 0);
  ClMnLogMgr::Instance()->Term();
  // The exit waits for nothing more: the log records are written whole
  // when they are inserted, so once the logs are ended nothing is pending.
  return 1;
}
