// Dialog 9367 (see ClT071Dlg.h).
#include "ClT071Dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClT070YoyakuichiranDlg.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "VarneledTypes.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/listctrlsub.h"
#include "wlib/mtrxlst.h"

namespace {

// Manages the companies registered with the distribution service and records which of them is
// linked to the local company data. The link is a single saved record holding the company ID as
// text, read by ReadLink and written by WriteLink. Registering and synchronising change the
// service first, then call Relink, which stores the ID and rebuilds the list. FillList also
// decides the preselected row and which buttons are enabled, so it has to run after each change.
// Each list row carries its company ID as item data, from which CurrentCompany gets the target of
// an action.
constexpr UINT kT071FuncKey = 1204;
constexpr long kT071Func = 9080;
// The service takes no more companies under one account.
constexpr long kT071MaxCompanies = 999;

HINSTANCE T071Module() { return WmFindModule("ZAMBTOOL"); }

}  // namespace

BEGIN_MESSAGE_MAP(ClT071Dlg, CDialog)
  ON_MESSAGE(kT071FuncKey, OnFuncKey)
  ON_MESSAGE(ClListCtrlSub::kMsgKeyDown, OnFuncKey)
  ON_MESSAGE(ClListCtrlSub::kMsgDblClk, OnListDblClk)
  ON_BN_CLICKED(IDC_T071_REGISTER, OnRegister)
  ON_BN_CLICKED(IDC_T071_UPDATE, OnUpdate)
  ON_BN_CLICKED(IDC_T071_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_T071_USERS, OnUsers)
  ON_BN_CLICKED(IDC_T071_END, OnEnd)
  ON_BN_CLICKED(IDC_T071_HELP, OnHelpBtn)
  ON_STN_CLICKED(IDC_T071_BANNER, OnBanner)
  ON_WM_DRAWITEM()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

ClT071Dlg::ClT071Dlg(int firstStart, ClT070Proc* proc, CWnd* parent)
    : CDialog(IDD_T071_DLG, parent), m_nFirstStart(firstStart), m_pProc(proc) {}

ClT071Dlg::~ClT071Dlg() {
  delete m_pSub;
  delete m_pList;
  // The bitmap handle from LoadBitmap is owned here and kept for the dialog's lifetime, as
  // OnDrawItem selects it at each paint.
  if (m_hBanner) DeleteObject(m_hBanner);
}

INT_PTR ClT071Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(T071Module());
  return CDialog::DoModal();
}

BOOL ClT071Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  m_hBanner = LoadBitmap(T071Module(), MAKEINTRESOURCE(IDB_T071_BANNER));
  m_pSub = new (std::nothrow) CDialogSub(0);
  m_pList = new (std::nothrow) ClListCtrlSub;
  // If only one allocation succeeded, the destructor still frees it.
  if (!m_pSub || !m_pList) {
    msg->DispErrMsg(this, -10000, 0, "");
    return EndDialog(0), FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, T071Module(), IDD_T071_DLG, kT071FuncKey, 0, 0, 0, 0, 1)) {
    msg->DispErrMsg(this, -10005, 0, "");
    return EndDialog(0), FALSE;
  }
  // A first start of 1 skips the connection here; otherwise Init, the mode and Authenticate must
  // succeed in this order before FillList queries the service.
  if (m_nFirstStart != 1) {
    // Without the service the manager has said so with the service's own
    // text; the company list would only add a database error after it.
    ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
    if (!mgr->Init(this)) return EndDialog(0), FALSE;
    mgr->SetAuthMode(1);
    if (!mgr->Authenticate(1)) return EndDialog(0), FALSE;
  }
  // Preset to 1, so only a reported 0 means no employees. That case shows -27601, a negative
  // result its own code.
  long staff = 1;
  const long checked = ClGyomuMgr::Instance()->CheckShainInfo(&staff);
  if (staff == 0 || checked < 0) {
    msg->DispErrMsg(this, checked < 0 ? checked : -27601, 0, "");
    return EndDialog(checked), FALSE;
  }
  ClLookMgr* look = ClLookMgr::Instance();
  MTRX_COLOR grid{};
  look->GetMtrxColor(&grid);
  StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
  char align[] = "011";
  m_pList->SetParam(look->GetSystemFont(), &colours, 1, align);
  // The control needs its window before the device context and the columns below can use it.
  m_pList->SubclassDlgItem(IDC_T071_LIST, this);
  // Column widths are counted in characters of the system font.
  int charWidth = 6;
  {
    CClientDC dc(m_pList);
    CFont* old = dc.SelectObject(look->GetSystemFont());
    const CSize one = dc.GetTextExtent("0", 1);
    // The default of 6 pixels stays if the font cannot be measured.
    if (one.cx > 0) charWidth = one.cx;
    dc.SelectObject(old);
  }
  const struct {
    const char* header;
    int chars;
  } columns[4] = {{"選択", 6}, {"連携先会社名", 27}, {"最終配信日", 15}, {"備考", 29}};
  for (int c = 0; c < 4; ++c) {
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_CENTER;
    // With a "0" 8 pixels wide, the 27 characters of the name column give 216 pixels.
    col.cx = columns[c].chars * charWidth;
    col.pszText = const_cast<char*>(columns[c].header);
    m_pList->InsertColumn(c, &col);
  }
  if (const long r = FillList(); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return EndDialog(static_cast<int>(r)), FALSE;
  }
  GotoDlgCtrl(m_pList);
  // FALSE keeps the focus that GotoDlgCtrl has just put on the list.
  return FALSE;
}

// A missing record is no error: it returns 0 with ID 0 and exists false. On an error both outputs
// are left unset, so callers initialise them.
long ClT071Dlg::ReadLink(long* id, bool* exists) {
  StDLGIINFO row{};
  long rows = 0;
  if (const long r = ClGyomuMgr::Instance()->GetDlgitInfo(kT071Func, 1, &row, &rows); r != 0) return r;
  *exists = rows > 0;
  *id = rows > 0 ? std::atol(row.SaveData) : 0;
  return 0;
}

// The exists flag must come from ReadLink, as it tells UpdateDlgit whether the record is already
// there.
long ClT071Dlg::WriteLink(long id, bool exists) {
  char text[24];
  std::snprintf(text, sizeof text, "%ld", id);
  return ClGyomuMgr::Instance()->UpdateDlgit(kT071Func, 1, exists ? 1 : 0, text, 1);
}

// The list is rebuilt only after a successful write. The first error is shown here, so callers
// just test the result.
bool ClT071Dlg::Relink(long id, bool exists) {
  long r = WriteLink(id, exists);
  if (r == 0) r = FillList();
  if (r != 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  return r == 0;
}

// Returns an error code without showing it; the callers do that. Only the company list and the own
// company data are essential: an unreadable link or missing dates merely leave marks or cells
// blank.
long ClT071Dlg::FillList() {
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  long count = 0;
  StVARNELEDCOMPINFO* companies = nullptr;
  if (!mgr->GetCompanyHaishinDataList(&count, &companies)) {
    delete[] companies;
    return -10100;
  }
  if (count < 0 || !companies) count = 0;
  StCOMPINFO own{};
  if (const long r = ClGyomuMgr::Instance()->GetCompInfo(&own); r != 0) {
    delete[] companies;
    return r;
  }
  long linked = 0;
  bool exists = false;
  if (ReadLink(&linked, &exists) != 0) linked = 0;
  long dateCount = 0;
  StDSHSDATETIMEINFO* dates = nullptr;
  if (!mgr->GetCabinetInfoDateTime(&dates, &dateCount) || dateCount < 0) dateCount = 0;
  m_pList->DeleteAllItems();
  long select = -1;
  bool found = false;
  for (long i = 0; i < count; ++i) {
    const StVARNELEDCOMPINFO& c = companies[i];
    // An ID of 0 stands for no link and so never marks a row.
    const bool isLinked = linked != 0 && c.lCompanyId == linked;
    const int row = m_pList->InsertItem(static_cast<int>(i), isLinked ? "選" : "");
    m_pList->SetItemText(row, 1, c.szCompanyName);
    const char* date = "";
    // The loop does not stop at a match, so the last entry for a company wins.
    for (long d = 0; dates && d < dateCount; ++d)
      if (dates[d].companyId == c.lCompanyId) date = dates[d].date;
    m_pList->SetItemText(row, 2, date);
    m_pList->SetItemText(row, 3, c.szRemarks);
    // Going through uint32_t avoids sign extension in a 64-bit DWORD_PTR; CurrentCompany casts
    // back through int32_t, so -1 is stored as 0xFFFFFFFF and read as -1.
    m_pList->SetItemData(row, static_cast<DWORD_PTR>(static_cast<uint32_t>(c.lCompanyId)));
    if (isLinked) {
      select = i;
      // Without a link seen so far, the first company with the same name and remarks as the local
      // one is preselected. A linked row found later still replaces it.
      found = true;
    } else if (!found && select < 0 &&
               std::strncmp(c.szCompanyName, own.CompanyName, sizeof c.szCompanyName) == 0 &&
               std::strncmp(c.szRemarks, own.Biko, sizeof c.szRemarks) == 0) {
      select = i;
    }
  }
  // The placeholder row has no ID set, so CurrentCompany returns false for it.
  if (count == 0) m_pList->InsertItem(0, "");
  m_pList->SetCurRow(select >= 0 ? select : 0);
  auto enable = [this](UINT id, bool on) { GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE); };
  enable(IDC_T071_UPDATE, count > 0);
  enable(IDC_T071_DELETE, count > 0);
  enable(IDC_T071_REGISTER, count < kT071MaxCompanies);
  // Needs a linked company that is really in the list, not just a saved ID.
  enable(IDC_T071_USERS, found);
  delete[] companies;
  delete[] dates;
  return 0;
}

bool ClT071Dlg::CurrentCompany(long* id, CString* name) const {
  const long row = m_pList->GetCurRow();
  if (row < 0 || row >= m_pList->GetItemCount()) return false;
  *id = static_cast<long>(static_cast<int32_t>(m_pList->GetItemData(static_cast<int>(row))));
  if (name) *name = m_pList->GetItemText(static_cast<int>(row), 1);
  return *id != 0;
}

// Function keys and double clicks reach the handlers without the buttons, so these ask here
// whether the action is allowed.
bool ClT071Dlg::Enabled(UINT id) {
  CWnd* w = GetDlgItem(id);
  return w && w->IsWindowEnabled();
}

void ClT071Dlg::OnUpdate() {
  if (!Enabled(IDC_T071_UPDATE)) return;
  // Shift held during the click, F3 or double click releases the update lock instead of
  // synchronising.
  if (GetKeyState(VK_SHIFT) < 0) return ReleaseLock();
  Synchronise();
}

void ClT071Dlg::Synchronise() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  long id = 0;
  CString name;
  if (!CurrentCompany(&id, &name)) return;
  char own[81] = {};
  if (const long r = ClGyomuMgr::Instance()->GetCompName(own); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  if (msg->DispNmlMsg(this, 27641, nullptr, own, name.GetString()) != IDYES) return;
  // Read before anything changes, so a failure stops the run while service and link are as they
  // were.
  long linked = 0;
  bool exists = false;
  if (const long r = ReadLink(&linked, &exists); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  CString report;
  if (m_pProc && m_pProc->ListChangedMailReservations(id, &report) == 1) {
    // The new addresses reach the service only once those reservations
    // are cancelled: the company is relinked, not synchronised.
    if (id != linked) {
      if (!Relink(id, exists)) return;
      m_nChanged = 1;
    }
    msg->SetDtlMsg(report.GetString());
    if (msg->DispNmlMsg(this, 27639, nullptr, "配信先の管理") == IDYES) {
      ClT070YoyakuichiranDlg list(this, m_pProc, id);
      list.DoModal();
      if (list.IsChanged()) m_nChanged = 1;
    }
    return;
  }
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  if (!mgr->DoukiHaishinData(id)) return;
  // Set before Relink, because the service has changed even if saving the link fails.
  m_nChanged = 1;
  if (Relink(id, exists)) mgr->CallEmailHaishinSet(id);
}

void ClT071Dlg::ReleaseLock() {
  long id = 0;
  if (CurrentCompany(&id, nullptr)) ClT070Proc::ReleaseUpdateLock(this, id);
}

void ClT071Dlg::OnRegister() {
  if (!Enabled(IDC_T071_REGISTER)) return;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Here IDYES leaves the method; any other answer goes on to register.
  if (m_pProc && m_pProc->IsCompanyRegistered() && msg->DispNmlMsg(this, 27631, nullptr) == IDYES) return;
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  long id = 0;
  if (!mgr->AddData(&id)) return;
  m_nChanged = 1;
  long linked = 0;
  bool exists = false;
  // The company already exists at the service by now; an error here only leaves it unlinked.
  if (const long r = ReadLink(&linked, &exists); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  if (Relink(id, exists)) mgr->CallEmailHaishinSet(id);
}

void ClT071Dlg::OnDelete() {
  if (!Enabled(IDC_T071_DELETE)) return;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  long id = 0;
  CString name;
  if (!CurrentCompany(&id, &name)) return;
  if (msg->DispNmlMsg(this, 27604, nullptr, name.GetString()) != IDYES) return;
  if (!ClVARNELEDMgr::Inst()->DeleteHaishinData(id)) return;
  long linked = 0;
  bool exists = false;
  // The link record is removed only if it names the deleted company; deleting another one keeps
  // the link.
  if (ReadLink(&linked, &exists) == 0 && exists && linked == id) {
    if (const long r = ClGyomuMgr::Instance()->DeleteDlgitInfo(kT071Func, 1, 1); r != 0) {
      msg->DispErrMsg(this, r, 0, "");
      return;
    }
    m_nChanged = 1;
  }
  if (const long r = FillList(); r != 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  msg->DispNmlMsg(this, 27605, "");
}

void ClT071Dlg::OnUsers() {
  if (!Enabled(IDC_T071_USERS)) return;
  long linked = 0;
  bool exists = false;
  // If the link cannot be read, 0 is passed on.
  if (ReadLink(&linked, &exists) != 0) linked = 0;
  ClVARNELEDMgr::Inst()->CallUserHaishinSet(linked);
}

void ClT071Dlg::OnEnd() { EndDialog(IDOK); }

void ClT071Dlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T071dlg.htm"); }

void ClT071Dlg::OnBanner() { ClVARNELEDMgr::Inst()->ShowVMDBHaishinPage(); }

void ClT071Dlg::OnOK() {
  // Enter never ends the dialog.
  CWnd* focus = GetFocus();
  // In the list Enter moves to the next control; elsewhere it is handed on as key 13.
  if (focus && m_pList && focus->GetSafeHwnd() == m_pList->GetSafeHwnd())
    NextDlgCtrl();
  else if (m_pSub)
    m_pSub->DialogKeyDown(13);
}

// Calls the same handlers as the buttons; those for F2 to F5 test their button first, so a
// disabled action stays disabled here too.
LRESULT ClT071Dlg::OnFuncKey(WPARAM key, LPARAM) {
  switch (key) {
    case VK_F1: OnHelpBtn(); break;
    case VK_F2: OnRegister(); break;
    case VK_F3: OnUpdate(); break;
    case VK_F4: OnDelete(); break;
    case VK_F5: OnUsers(); break;
    case VK_F12: OnEnd(); break;
    default: break;
  }
  return 0;
}

LRESULT ClT071Dlg::OnListDblClk(WPARAM, LPARAM) {
  OnUpdate();
  return 0;
}

void ClT071Dlg::OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
  // The banner static is drawn by its owner: the picture ANDed over it.
  if (id != IDC_T071_BANNER || !dis || !m_hBanner) return CDialog::OnDrawItem(id, dis);
  CDC* dc = CDC::FromHandle(dis->hDC);
  CDC mem;
  mem.CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_hBanner);
  const RECT& r = dis->rcItem;
  // SRCAND leaves the background where the picture is white and paints black where it is black.
  dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &mem, 0, 0, SRCAND);
  ::SelectObject(mem.GetSafeHdc(), old);
}

BOOL ClT071Dlg::OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
  CWnd* banner = GetDlgItem(IDC_T071_BANNER);
  if (banner && wnd && wnd->GetSafeHwnd() == banner->GetSafeHwnd()) {
    HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    ::SetCursor(hand ? hand : ::LoadCursor(nullptr, IDC_ARROW));
    // TRUE ends the processing of the message, so the default does not set the cursor back.
    return TRUE;
  }
  return CDialog::OnSetCursor(wnd, hit, message);
}
