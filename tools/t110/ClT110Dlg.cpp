// Dialog 9104 (see ClT110Dlg.h). Each list entry keeps its own table
// number: the catalogue's numbers may have gaps.
#include "ClT110Dlg.h"

#include <new>

#include "ClGeneric.h"
#include "ClGetTableInfo.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "frame/ScreenMaker.h"
#include "plib/dialogsub.h"
#include "t110/res/T110_res.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {

constexpr UINT kT110FuncKeyMsg = 1204;
HINSTANCE T110Module() { return WmFindModule("ZAMBTOOL"); }

}  // namespace

BEGIN_MESSAGE_MAP(ClT110Dlg, CDialog)
  ON_MESSAGE(kT110FuncKeyMsg, OnFuncKey)
  ON_LBN_SELCHANGE(IDC_T110_TABLES, OnSelchangeTable)
  ON_BN_CLICKED(IDC_T110_CLOSE, OnCancel)
  ON_BN_CLICKED(IDC_T110_HELP, OnHelpBtn)
END_MESSAGE_MAP()

ClT110Dlg::ClT110Dlg(CWnd* parent) : CDialog(IDD_T110, parent) {}

ClT110Dlg::~ClT110Dlg() {
  if (m_block) GlobalFree(m_block);
  delete m_sub;
}

INT_PTR ClT110Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(T110Module());
  return CDialog::DoModal();
}

BOOL ClT110Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto fail = [this](long code, long end) {
    ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
    EndDialog(static_cast<int>(end));
    return FALSE;
  };
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return fail(-10000, -10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, T110Module(), IDD_T110, kT110FuncKeyMsg, 0, 0, 0, 0, 1)) return EndDialog(-10005), FALSE;
  ClGeneric generic;
  if (long r = generic.ChangeRTBLTData1_3(); r < 0) return fail(r, r);
  if (long r = SetTableList(); r < 0) return fail(r, 9026);
  SendDlgItemMessage(IDC_T110_TABLES, LB_SETCURSEL, 0, 0);
  OnSelchangeTable();
  return TRUE;
}

long ClT110Dlg::SetTableList() {
  ClGetTableInfo info;
  if (long r = info.GetRtblInfo(&m_block, 99991231, &m_count); r < 0) return r;
  const auto* rows = m_block ? static_cast<const StRTBLINFO*>(GlobalLock(m_block)) : nullptr;
  int previous = 0;
  for (long i = 0; rows && i < m_count; ++i) {
    if (rows[i].TableNo == previous) continue;
    previous = rows[i].TableNo;
    SendDlgItemMessage(IDC_T110_TABLES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows[i].TableName));
    m_numbers.push_back(+rows[i].TableNo);  // a copy: the packed field is not aligned
  }
  if (rows) GlobalUnlock(m_block);
  return 0;
}

void ClT110Dlg::OnSelchangeTable() {
  SendDlgItemMessage(IDC_T110_DATES, LB_RESETCONTENT, 0, 0);
  const long sel = static_cast<long>(SendDlgItemMessage(IDC_T110_TABLES, LB_GETCURSEL, 0, 0));
  if (sel < 0 || sel >= static_cast<long>(m_numbers.size()) || !m_block) return;
  const int no = m_numbers[sel];
  const auto* rows = static_cast<const StRTBLINFO*>(GlobalLock(m_block));
  CConvYmd ymd;
  for (long i = 0; rows && i < m_count; ++i) {
    if (rows[i].TableNo != no) continue;
    char text[32] = {};
    ymd.ConvSeireki(text, static_cast<LONG>(wp::DateToYmd(rows[i].StartYMD)), 3);
    SendDlgItemMessage(IDC_T110_DATES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  if (rows) GlobalUnlock(m_block);
}

void ClT110Dlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/T110DLG.htm"); }

void ClT110Dlg::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT110Dlg::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClT110Dlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  return 0;
}

// The dialog the program runs for this screen's catalogue line.
WM_SCREEN_MODAL(ScreenT110, ClT110Dlg)
