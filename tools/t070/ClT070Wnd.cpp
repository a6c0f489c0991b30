// The distribution screen 9349 (see ClT070Wnd.h): start-up, keyboard,
// commands and closing. The selection and the grid are in T070WndGrid.cpp,
// the distribution run and the preview in T070WndRun.cpp.
#include "ClT070Wnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClPayBonusCmnDtSndD.h"
#include "ClT070ChohyoD.h"
#include "ClT070Proc.h"
#include "ClT070SelectD.h"
#include "ClT070YoyakuichiranDlg.h"
#include "ClT071Dlg.h"
#include "ClTGrid.h"
#include "ClVARNELEDMgr.h"
#include "frame/ScreenMaker.h"
#include "OcxHost.h"
#include "Statictip.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "print/PrnMgr.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "win/wndres.h"

namespace {

constexpr UINT kT070WndFuncKey = 1204, kT070WndOpenLayout = WM_APP + 70;
constexpr long kT070WndFunc = 9080;

HINSTANCE T070WndModule() { return WmFindModule("ZAMBTOOL"); }

const char* const kT070WndKinds[3] = {"給与明細", "賞与明細", "源泉徴収票"};
const char* const kT070WndPeriodLabels[3] = {"処理年月(&D)", "処理年回(&D)", "年調年度(&D)"};

bool T070WndDropped(CWnd* dlg, UINT id) { return dlg->SendDlgItemMessage(id, CB_GETDROPPEDSTATE) != 0; }

}  // namespace

const char* const ClT070Wnd::kStatusUnauth = "未認証";
const char* const ClT070Wnd::kStatusNotSent = "未配信";
const char* const ClT070Wnd::kStatusSent = "配信済み";
const char* const ClT070Wnd::kStatusReserved = "配信予約済み";
const char* const ClT070Wnd::kStatusNoAddress = "配信先なし";
const char* const ClT070Wnd::kStatusUnknown = "未確認";

BEGIN_MESSAGE_MAP(ClT070Wnd, CDialog)
  ON_MESSAGE(kT070WndFuncKey, OnFuncKey)
  ON_MESSAGE(kT070WndOpenLayout, OnOpenLayout)
  ON_CBN_SELENDOK(IDC_T070W_KIND, OnKindChange)
  ON_CBN_SELENDOK(IDC_T070W_PERIOD, OnPeriodChange)
  ON_CBN_SELENDOK(IDC_T070W_GROUP, OnGroupChange)
  ON_BN_CLICKED(IDC_T070W_CHOOSE, OnLayoutChoice)
  ON_BN_CLICKED(IDC_T070W_PREVIEW, OnPreview)
  ON_BN_CLICKED(IDC_T070W_DETAIL, OnDetail)
  ON_BN_CLICKED(IDC_T070W_ALL, OnSelectAll)
  ON_BN_CLICKED(IDC_T070W_NONE, OnClearAll)
  ON_BN_CLICKED(IDC_T070W_MANAGE, OnManage)
  ON_BN_CLICKED(IDC_T070W_RESERVATIONS, OnReservations)
  ON_BN_CLICKED(IDC_T070W_SEND, OnDenshiHaishin)
  ON_BN_CLICKED(IDC_T070W_CLOSE, OnClose2)
  ON_BN_CLICKED(IDC_T070W_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClT070Wnd::ClT070Wnd(CWnd* parent, int kind)
    : CDialog(IDD_T070_WND, parent), m_pGrid(new ClTGrid), m_nGivenKind(kind >= 0 && kind <= 2 ? kind : 0) {}

ClT070Wnd::~ClT070Wnd() {
  delete m_pSub;
  for (HBITMAP& b : m_hCheck)
    if (b) DeleteObject(b), b = nullptr;
  delete m_pProc;
  for (ClStatictip* t : m_pTips) delete t;
  delete m_pGrid;
  if (!ClPrnMgr::Instance()->PDFSplits().empty()) ClPrnMgr::Instance()->ClearPDFSList();
  // The preview carries no password: it never outlives the screen.
  ClT070Proc::RemovePreviewFolder();
  // The manager keeps this screen as its window; the next screen binds the
  // service afresh.
  ClVARNELEDMgr::Release();
}

INT_PTR ClT070Wnd::DoModal() {
  AFX_MANAGE_RESOURCES use(T070WndModule());
  return CDialog::DoModal();
}

void ClT070Wnd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_T070W_GRID, *m_pGrid);
}

void ClT070Wnd::EnableId(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

BOOL ClT070Wnd::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  // Without the service start-up goes on: the log-in below says why.
  const int bound = mgr->Init(this);
  if (bound && !mgr->ChkConnectedToInternet()) {
    msg->DispErrMsg(this, -27604, 0, "");
    return EndDialog(0), FALSE;
  }
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, T070WndModule(), IDD_T070_WND, kT070WndFuncKey, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  const UINT tips[3] = {IDC_T070W_HINT1, IDC_T070W_HINT2, IDC_T070W_HINT3};
  for (int i = 0; i < 3; ++i) {
    m_pTips[i] = new (std::nothrow) ClStatictip;
    if (m_pTips[i]) m_pTips[i]->SetToolTip(this, tips[i], 273 + i, 800, 30000, 500);
  }
  m_pProc = new (std::nothrow) ClT070Proc;
  if (!m_pProc) {
    msg->DispErrMsg(this, -10000, 0, "");
    return EndDialog(0), FALSE;
  }
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (long r = g->GetGengou(&m_lEra); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(0), FALSE;
  }
  m_pProc->SetYearDisplay(m_lEra ? 1 : 0);
  if (long r = m_pProc->Init(0); r != 0) {
    if (r == -27603) msg->DispErrMsg(this, r, 0, nullptr, m_lEra ? "2020" : "令和2");
    else msg->DispErrMsg(this, r, 0, "");
    return EndDialog(0), FALSE;
  }
  long staff = 1;
  const long checked = g->CheckShainInfo(&staff);
  if (staff == 0 || checked < 0) {
    msg->DispErrMsg(this, checked < 0 ? checked : -27601, 0, "");
    return EndDialog(checked), FALSE;
  }
  m_lYm = m_pProc->GetPayYM();
  if (long r = m_pProc->FillPeriodCombo(this, -1, IDC_T070W_GROUP, m_lYm); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(r), FALSE;
  }
  m_lYear = m_lYm / 100;
  for (const char* k : kT070WndKinds) SendDlgItemMessage(IDC_T070W_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k));
  SendDlgItemMessage(IDC_T070W_KIND, CB_SETCURSEL, static_cast<WPARAM>(m_nGivenKind));
  CheckDlgButton(IDC_T070W_PASSWORD, BST_UNCHECKED);
  StCOMPINFO comp{};
  if (long r = g->GetCompInfo(&comp); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(0), FALSE;
  }
  CString line;
  line.Format("処理中の会社名：%.40s", comp.CompanyName);
  SetDlgItemText(IDC_T070W_COMPANY, line);
  m_nKind = m_nGivenKind;
  // The log-in; without the service it fails with the service's own text
  // and the screen stays for what it does on this computer. A binding that
  // failed above has said so once: it is not tried, and told, again.
  m_nLoggedIn = 0;
  if (bound && mgr->Init(this)) {
    mgr->SetAuthMode(1);
    m_nLoggedIn = mgr->Authenticate(1) ? 1 : 0;
  }
  OnKindChange();
  if (m_pGrid->GetSafeHwnd()) m_pGrid->SetCurRow(0);
  if (m_nLoggedIn) {
    const long id = LinkedCompany();
    if (id > 0) {
      char* name = nullptr;
      char* text2 = nullptr;
      const int got = mgr->GetCompanyDataByID(static_cast<int>(id), &name, &text2);
      if (!got || !name || std::strcmp(name, comp.CompanyName) != 0) {
        const long answer = msg->DispNmlMsg(this, 27640, nullptr);
        if (answer == IDYES) {
          if (CWnd* main = AfxGetMainWnd()) main->PostMessage(5030, 1020, 0);
        } else if (answer == IDNO) {
          ClT071Dlg manage(m_nFirstStart, m_pProc, this);
          manage.DoModal();
        }
        return EndDialog(0), FALSE;
      }
      m_strLinkedName = name;
      // Unread slips of the kind's last distribution warn before the next.
      int allRead = 1;
      StDLGIINFO last{};
      long rows = 0;
      if (ClGyomuMgr::Instance()->GetDlgitInfo(kT070WndFunc, m_nKind + 2, &last, &rows) == 0 && rows > 0)
        allRead = ClT070Proc::CheckPendingFiles(id, m_nKind, last.SaveData);
      ClT070SelectD select(m_pProc, m_nKind, allRead, id, name, this);
      if (select.DoModal() == IDCANCEL) return EndDialog(0), FALSE;
      ShowLinkedName(id);
    } else {
      if (msg->DispNmlMsg(this, 27623, nullptr) != IDYES) return EndDialog(0), FALSE;
      if (m_pProc->IsCompanyRegistered() && msg->DispNmlMsg(this, 27628, nullptr) == IDYES)
        return EndDialog(0), FALSE;
      if (!LinkCompany(0)) return EndDialog(0), FALSE;
    }
  }
  m_nFirstStart = 0;
  if (m_nKind != ClT070Proc::kYearEnd && m_nLayout == 0) PostMessage(kT070WndOpenLayout);
  if (m_pGrid->GetSafeHwnd()) m_pGrid->SetFocus();
  return FALSE;
}

LRESULT ClT070Wnd::OnOpenLayout(WPARAM, LPARAM) {
  OnLayoutChoice();
  return 0;
}

// The company's first registration with the service and its link.
int ClT070Wnd::LinkCompany(int flag) {
  ShowWindow(SW_SHOW);
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  if (!mgr->Init(this)) return 0;
  if (flag == 0) mgr->SetAuthMode(1);
  if (!mgr->Authenticate(1)) return 0;
  long id = 0;
  AddCompany(&id);
  ShowLinkedName(id);
  return 1;
}

void ClT070Wnd::AddCompany(long* id) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!id) {
    msg->DispErrMsg(this, -10000, 0, "");
    return;
  }
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  mgr->Init(this);
  if (!mgr->AddData(id)) return;
  StDLGIINFO row{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(kT070WndFunc, 1, &row, &rows); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%ld", *id);
  if (long r = ClGyomuMgr::Instance()->UpdateDlgit(kT070WndFunc, 1, rows > 0 ? 1 : 0, text, 1); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  mgr->CallEmailHaishinSet(*id);
}

long ClT070Wnd::LinkedCompany() {
  StDLGIINFO row{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(kT070WndFunc, 1, &row, &rows) != 0 || rows < 1) return 0;
  return std::atol(row.SaveData);
}

void ClT070Wnd::ShowLinkedName(long companyId) {
  char* name = nullptr;
  char* text2 = nullptr;
  CString line = "連携先の会社名：未選択";
  if (companyId > 0 && ClVARNELEDMgr::Inst()->GetCompanyDataByID(static_cast<int>(companyId), &name, &text2) &&
      name && *name) {
    line.Format("連携先の会社名：%s", name);
    m_strLinkedName = name;
  }
  SetDlgItemText(IDC_T070W_LINKED, line);
}

void ClT070Wnd::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClT070Wnd::OnCancel() {
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27612, nullptr) != IDYES) return;
  ResetPrintSettingsOnLeaving();
  EndDialog(IDCANCEL);
}

void ClT070Wnd::OnClose2() { OnCancel(); }

void ClT070Wnd::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T070MAIN.htm"); }

void ClT070Wnd::OnLayoutChoice() {
  if (m_nKind == ClT070Proc::kYearEnd) return;
  ClT070ChohyoD dlg(this, m_pProc, m_slip, m_nKind);
  const int chosen = static_cast<int>(dlg.DoModal());
  if (chosen >= 1 && chosen <= 6 && chosen != m_nLayout) {
    if (long r = m_pProc->SaveFormIndex(chosen - 1); r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
    LoadKindSettings();
    LoadPrintSettings();
    MakeTargetList(1);
    SetGridColumns();
    FillGridRows();
  } else {
    SetButtons();
  }
  // The employees are what the clerk turns to next.
  if (!ClPrnMgr::Instance()->PDFSplits().empty() && m_pGrid->GetSafeHwnd()) m_pGrid->SetFocus();
}

void ClT070Wnd::OnDetail() {
  if (m_nKind == ClT070Proc::kYearEnd || !GetDlgItem(IDC_T070W_DETAIL)->IsWindowEnabled()) return;
  if (!LoadPrintSettings()) return;
  ClPayBonusCmnDtSndD dlg(this, static_cast<unsigned long>(m_lYm), m_nKind);
  dlg.m_dPayDate = m_slip.dSikyuYMD;
  dlg.m_nSeireki = static_cast<short>(m_lEra ? 1 : 0);
  dlg.m_nLayout = m_nLayout;
  const INT_PTR r = dlg.DoModal();
  if (r == IDOK) {
    LoadKindSettings();
    LoadPrintSettings();
    MakeTargetList(1);
    SetGridColumns();
    FillGridRows();
  } else if (r != IDCANCEL) {
    ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(r), 0, "");
  }
}

void ClT070Wnd::OnManage() {
  ClLogMgr::Instance()->InsertLogData(kT070WndFunc, 10100, 1, 0, 0);
  if (m_nFirstStart) {
    ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
    if (mgr->Init(this)) {
      mgr->SetAuthMode(1);
      if (!mgr->Authenticate(1)) return EndDialog(0);
    }
  }
  ClT071Dlg manage(m_nFirstStart, m_pProc, this);
  // 0: it could not log in (without the service it said so) and did nothing.
  if (manage.DoModal() == 0) return;
  ShowLinkedName(LinkedCompany());
  // A screen that could not log in at its start now can: its statuses come
  // from the service from here on.
  if (manage.IsChanged() || !m_nLoggedIn) {
    m_nLoggedIn = 1;
    MakeTargetList(1);
    SetGridColumns();
    FillGridRows();
  }
  ClLogMgr::Instance()->InsertLogData(kT070WndFunc, 10200, 1, 0, 0);
}

void ClT070Wnd::OnReservations() {
  if (!GetDlgItem(IDC_T070W_RESERVATIONS)->IsWindowEnabled()) return;
  const long id = LinkedCompany();
  if (id <= 0) return;
  ClT070YoyakuichiranDlg list(this, m_pProc, id);
  list.DoModal();
  if (list.IsChanged()) {
    MakeTargetList(1);
    SetGridColumns();
    FillGridRows();
    if (list.GetListCount() == 0 && m_pGrid->GetSafeHwnd()) m_pGrid->SetFocus();
  }
}

void ClT070Wnd::OnSelectAll() {
  if (GetDlgItem(IDC_T070W_ALL)->IsWindowEnabled()) SelectAll(false);
}

void ClT070Wnd::OnClearAll() {
  if (GetDlgItem(IDC_T070W_NONE)->IsWindowEnabled()) SelectAll(true);
}

LRESULT ClT070Wnd::OnFuncKey(WPARAM key, LPARAM) {
  const bool alt = GetKeyState(VK_MENU) < 0, shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (key == VK_F12 && shift) {
    if (GetDlgItem(IDC_T070W_SEND)->IsWindowEnabled()) ReleaseHaishinExclusion();
    return 0;
  }
  if (key == VK_F4 && alt) {
    OnCancel();
    return 0;
  }
  if (alt || shift || ctrl) return 0;
  switch (key) {
    case VK_F1: OnHelpBtn(); break;
    case VK_F3: OnSelectAll(); break;
    case VK_F4: OnClearAll(); break;
    case VK_F5: OnDetail(); break;
    case VK_F6: OnReservations(); break;
    case VK_F7: OnManage(); break;
    case VK_F12: OnDenshiHaishin(); break;
  }
  return 0;
}

BOOL ClT070Wnd::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return CDialog::PreTranslateMessage(msg);
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool alt = GetKeyState(VK_MENU) < 0, shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (vk == VK_F12 && shift && !alt && !ctrl) return OnFuncKey(VK_F12, 0), TRUE;
  if (vk == VK_F4 && alt) return OnCancel(), TRUE;
  if (vk >= VK_F1 && vk <= VK_F24) {
    if (alt || shift || ctrl) return CDialog::PreTranslateMessage(msg);
    if (vk == VK_F1 || (vk >= VK_F3 && vk <= VK_F7) || vk == VK_F12) return OnFuncKey(vk, 0), TRUE;
  }
  static const UINT combos[3] = {IDC_T070W_KIND, IDC_T070W_PERIOD, IDC_T070W_GROUP};
  if (vk == VK_ESCAPE) {
    for (UINT id : combos)
      if (T070WndDropped(this, id)) {
        SendDlgItemMessage(id, CB_SHOWDROPDOWN, FALSE);
        SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd()));
        return TRUE;
      }
    OnCancel();
    return TRUE;
  }
  const HWND focus = ::GetFocus();
  const bool inGrid = focus && m_pGrid->GetSafeHwnd() && (focus == m_pGrid->m_hWnd || ::IsChild(m_pGrid->m_hWnd, focus));
  if (inGrid) return CDialog::PreTranslateMessage(msg);
  const int id = focus ? ::GetDlgCtrlID(focus) : 0;
  const bool combo = id == static_cast<int>(IDC_T070W_KIND) || id == static_cast<int>(IDC_T070W_PERIOD) ||
                     id == static_cast<int>(IDC_T070W_GROUP);
  if (vk == VK_TAB) {
    if (shift) PrevDlgCtrl();
    else NextDlgCtrl();
    return TRUE;
  }
  if (vk == VK_UP || vk == VK_DOWN) {
    if (combo && T070WndDropped(this, static_cast<UINT>(id))) return CDialog::PreTranslateMessage(msg);
    if (vk == VK_UP) PrevDlgCtrl();
    else NextDlgCtrl();
    return TRUE;
  }
  if (vk == VK_RETURN) {
    if (combo) {
      const UINT cid = static_cast<UINT>(id);
      if (!T070WndDropped(this, cid)) {
        SendDlgItemMessage(cid, CB_SHOWDROPDOWN, TRUE);
        return TRUE;
      }
      SendDlgItemMessage(cid, CB_SHOWDROPDOWN, FALSE);
      SendMessage(WM_COMMAND, MAKEWPARAM(cid, CBN_SELENDOK), reinterpret_cast<LPARAM>(focus));
      if (cid == IDC_T070W_PERIOD) GotoDlgCtrl(GetDlgItem(IDC_T070W_PASSWORD));
      else NextDlgCtrl();
      return TRUE;
    }
    switch (id) {
      case IDC_T070W_SEND: OnDenshiHaishin(); NextDlgCtrl(); return TRUE;
      case IDC_T070W_CLOSE: OnCancel(); return TRUE;
      case IDC_T070W_ALL: OnSelectAll(); NextDlgCtrl(); return TRUE;
      case IDC_T070W_NONE: OnClearAll(); NextDlgCtrl(); return TRUE;
      case IDC_T070W_DETAIL: OnDetail(); NextDlgCtrl(); return TRUE;
      case IDC_T070W_PASSWORD: NextDlgCtrl(); return TRUE;
      case IDC_T070W_MANAGE: OnManage(); return TRUE;
      case IDC_T070W_HELP: OnHelpBtn(); return TRUE;
      case IDC_T070W_PREVIEW: OnPreview(); return TRUE;
      case IDC_T070W_CHOOSE: OnLayoutChoice(); return TRUE;
      case IDC_T070W_RESERVATIONS: OnReservations(); return TRUE;
      default: return TRUE;
    }
  }
  if ((vk == 'G') && alt && !GetDlgItem(IDC_T070W_GROUP)->IsWindowEnabled()) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT ClT070Wnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(IDC_T070W_GRID)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvLButton && e.Long(1) == 0) ToggleCheck(e.Long(0));
    else if (e.dispid == ClTGrid::kEvKey) GridKey(static_cast<UINT>(e.Long(0)), e.Long(1));
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}

bool ClT070Wnd::GridKey(UINT vk, long mods) {
  ClTGrid& g = *m_pGrid;
  const long rows = static_cast<long>(ClPrnMgr::Instance()->PDFSplits().size());
  const long cur = g.GetCurRow(), view = g.GetRowsInView();
  const bool shift = (mods & 1) != 0;
  switch (vk) {
    case VK_TAB:
    case VK_DOWN:
    case VK_RETURN:
      if (shift && vk != VK_RETURN) {
        if (cur <= 0) PrevDlgCtrl();
        else g.SetCurRow(cur - 1);
      } else if (cur + 1 >= rows) {
        NextDlgCtrl();
      } else {
        g.SetCurRow(cur + 1);
      }
      return true;
    case VK_SPACE: ToggleCheck(cur); return true;
    case VK_PRIOR: {
      const long top = g.GetTopRow();
      if (top == 0) return true;
      const long next = top >= view ? top - view + 1 : 0;
      g.SetTopRow(next);
      g.SetCurRow(next);
      g.Refresh();
      return true;
    }
    case VK_NEXT: {
      const long top = g.GetTopRow();
      if (top < rows - view) {
        g.SetTopRow(top + view - 1);
        g.SetCurRow(top + view - 1);
        g.Refresh();
      }
      return true;
    }
    case VK_HOME: g.SetTopRow(0); g.SetCurRow(0); return true;
    case VK_END:
      if (rows > 0) {
        g.SetTopRow(rows - view + 1 > 0 ? rows - view + 1 : 0);
        g.SetCurRow(rows - 1);
      }
      return true;
    case VK_UP:
      if (cur <= 0) PrevDlgCtrl();
      else g.SetCurRow(cur - 1);
      return true;
  }
  return false;
}

// 電子配信 of pay, bonus or withholding slips: the menu command's kind.
namespace screens {
Screen ScreenT070() {
  return {{}, [](CWnd* parent, const OpenContext& ctx) -> long {
            ClT070Wnd dlg(parent, ctx.variant);
            return static_cast<long>(dlg.DoModal());
          }};
}
}  // namespace screens
