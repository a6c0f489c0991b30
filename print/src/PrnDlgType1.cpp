// Print dialog 17001 and the print manager's run of it.
#include "print/PrnDlgType1.h"

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "print/PrnMgr.h"
#include "prnint.h"
#include "res/ZAMPRN_res.h"
#include "win/wndres.h"

namespace {
}  // namespace

BEGIN_MESSAGE_MAP(ClPrnDlgType1, CDialog)
  ON_MESSAGE(prn::kFuncKeyMsg, OnFuncKey)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(IDC_PRN_PRINT, OnPrint)
  ON_BN_CLICKED(IDC_PRN_PREVIEW, OnPreview)
  ON_BN_CLICKED(IDC_PRN_IMAGE, OnImage)
  ON_BN_CLICKED(IDC_PRN_PDF, OnPdf)
  ON_BN_CLICKED(IDC_PRN_FORMAT, OnFormat)
  ON_BN_CLICKED(IDC_PRN_DETAIL, OnDetail)
  ON_BN_CLICKED(IDC_HELPBTN, OnHelp)
END_MESSAGE_MAP()

ClPrnDlgType1::ClPrnDlgType1(CWnd* owner, const char* reportId, const char* message, const char* printer,
                             const char* type, int detail, const char* extra)
    : CDialog(IDD_PRNDLG, owner),
      m_strChohyoID(reportId ? reportId : ""),
      m_strMessage(message ? message : ""),
      m_strPrinter(printer ? printer : ""),
      m_strType(type ? type : ""),
      m_strExtra(extra ? extra : ""),
      m_nDetail(detail),
      m_bExtra(extra != nullptr) {}

ClPrnDlgType1::ClPrnDlgType1(CWnd* owner, const char* reportId, int detail)
    : CDialog(IDD_PRNDLG, owner), m_strChohyoID(reportId ? reportId : ""), m_nDetail(detail) {
  ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr,
               "これは古い呼び出し処理です。\r\n新規処理への対応方法は11/15のフォーラムにあげています。\r\n対応お願いします。",
               "Wagemont", MB_OK);
}

ClPrnDlgType1::~ClPrnDlgType1() {
  delete m_pTip[0];
  delete m_pTip[1];
  delete m_pSub;
}

INT_PTR ClPrnDlgType1::DoModal() {
  AFX_MANAGE_RESOURCES use(prn::Module());
  return CDialog::DoModal();
}

BOOL ClPrnDlgType1::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!prn::OpenDialogSub(this, this, &m_pSub, IDD_PRNDLG)) return FALSE;
  const struct {
    UINT id;
    long tip;
  } tips[2] = {{IDC_PRN_HINT_DETAIL, 89}, {IDC_PRN_HINT_FORMAT, 88}};
  for (int i = 0; i < 2; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, tips[i].id, tips[i].tip, 800, 30000, 500);
  }
  ShowDetail(m_nDetail != 0);
  ShowTexts();
  return FALSE;
}

void ClPrnDlgType1::ShowTexts() {
  SetDlgItemText(IDC_PRN_MESSAGE, m_strMessage);
  SetDlgItemText(IDC_PRN_PRINTER, m_strPrinter);
  SetDlgItemText(IDC_PRN_TYPE, m_strType);
  SetDlgItemText(IDC_PRN_EXTRA, m_bExtra ? static_cast<const char*>(m_strExtra) : "");
}

void ClPrnDlgType1::ShowDetail(bool show) {
  for (UINT id : {IDC_PRN_DETAIL, IDC_PRN_HINT_DETAIL})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void ClPrnDlgType1::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClPrnDlgType1::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClPrnDlgType1::OnFuncKey(WPARAM key, LPARAM) {
  switch (key) {
    case VK_F1: OnHelp(); break;
    case VK_F5:
      if (CWnd* w = GetDlgItem(IDC_PRN_DETAIL); w && w->IsWindowVisible()) OnDetail();
      break;
    case VK_F6: OnFormat(); break;
    case VK_F7: OnImage(); break;
    case VK_F8: OnPreview(); break;
    case VK_F9: OnPdf(); break;
    case VK_F12: OnPrint(); break;
  }
  return 0;
}

HBRUSH ClPrnDlgType1::OnCtlColor(CDC* dc, CWnd* wnd, UINT) {
  if (wnd && wnd->GetDlgCtrlID() == IDC_PRN_EXTRA) dc->SetTextColor(RGB(255, 0, 0));
  dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void ClPrnDlgType1::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "common/PRNPRND.htm"); }

void ClPrnDlgType1::AfterSubDialog(long result) {
  if (result < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, result, 0, nullptr);
    EndDialog(IDCANCEL);
    return;
  }
  ClPrnMgr* m = ClPrnMgr::Instance();
  m_strMessage = m->MessageText();
  m_strPrinter = m->PrinterText();
  m_strType = m->m_strChohyoTitle;
  m_nDetail = m->DetailButton();
  ShowTexts();
  ShowDetail(m_nDetail != 0);
  Invalidate();
}

void ClPrnDlgType1::OnFormat() { AfterSubDialog(ClPrnMgr::Instance()->DispShoshikiDlg(this)); }

void ClPrnDlgType1::OnDetail() {
  if (CWnd* w = GetDlgItem(IDC_PRN_DETAIL); !w || !w->IsWindowVisible()) return;
  AfterSubDialog(ClPrnMgr::Instance()->DispDetailSetting(this));
}

void ClPrnDlgType1::OnPdf() {
  const long r = ClPrnMgr::Instance()->DispPDFDlg(this);
  if (r == 2) return;
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    EndDialog(IDCANCEL);
    return;
  }
  EndDialog(13);
}

int ClPrnMgr::RunOwnPrintDialog(CWnd* owner, const char* extra) {
  ClPrnDlgType1 d(owner, m_strChohyoID, m_strMessage, m_strPrinter, m_strChohyoTitle, m_nDetailBtn, extra);
  return static_cast<int>(d.DoModal());
}
