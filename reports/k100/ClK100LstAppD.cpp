// Dialog 9401, the status detail. The texts, buttons and withdrawal record
// follow ClK100AppDetail; this file is the window and its portal calls.
#include "ClK100LstAppD.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "ClHelpMgr.h"
#include "ClK100AppDetail.h"
#include "ClK100CnclAppD.h"
#include "ClK100MsgAppD.h"
#include "ClK100NaiyouSetteiDlg.h"
#include "ClK100Proc.h"
#include "ClLookMgr.h"
#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "ClStr.h"
#include "K100DlgParts.h"
#include "K100Records.h"
#include "StPSRecords.h"
#include "res/K100_res.h"
#include "win/afxctl.h"
#include "win/commctrl.h"
#include "win/wndres.h"
#include "wlib/mtrxlst.h"

namespace {

HINSTANCE K100LDModule() { return WmFindModule("ZAMBSUM"); }

constexpr long kK100LDNoNetwork = -25762, kK100LDNoAuth = -25758, kK100LDListFailed = -25738, kK100LDReapplyNeeded = -25763,
               kK100LDMessageFailed = -25739;

}  // namespace

BEGIN_MESSAGE_MAP(ClK100LstAppD, CDialog)
  ON_BN_CLICKED(IDC_K100L_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K100L_WITHDRAW, OnWithdraw)
  ON_BN_CLICKED(IDC_K100L_REAPPLY, OnReapply)
  ON_BN_CLICKED(IDC_K100L_NOTICE, OnNotice)
END_MESSAGE_MAP()

ClK100LstAppD::ClK100LstAppD(CWnd* parent, const StK100DetailInput& in)
    : CDialog(IDD_K100_LSTAPP, parent), m_in(in), m_result(new (std::nothrow) StPSListAppInfo) {
  m_proc = new (std::nothrow) ClK100Proc;
  if (m_proc && m_proc->Init() != 0) {
    delete m_proc;
    m_proc = nullptr;
  }
}

ClK100LstAppD::~ClK100LstAppD() { delete m_proc; }

INT_PTR ClK100LstAppD::DoModal() {
  if (!m_proc || !m_result) return IDCANCEL;
  AFX_MANAGE_RESOURCES use(K100LDModule());
  return CDialog::DoModal();
}

BOOL ClK100LstAppD::OnInitDialog() {
  CDialog::OnInitDialog();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!ClCSBridgeMgr::Instance()->IsNetworkAvailable()) {
    msg->DispErrMsg(this, kK100LDNoNetwork, 0, "");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  K100SetUpList(this, m_list, IDC_K100L_NOTICES, {{"お知らせの種類", 17}, {"受信年月日", 7}, {"状況", 5}});
  long kind = -99;
  std::string corporate;
  // A stored method that is neither of the two is as unreadable as a
  // missing one: the portal would be asked with no method at all.
  if (m_proc->GetAuthKind(&kind, &corporate) < 0 || kind == -99) {
    msg->DispErrMsg(this, kK100LDNoAuth, 0, "");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  ClMainapotaruMgr* portal = ClMainapotaruMgr::Instance();
  portal->SetAuthorizedType(static_cast<AuthorizedType>(kind));
  if (m_in.status != -999 && m_in.status != -998) {
    if (portal->GetListApp(m_in.number.c_str(), m_result.get()) == 0) {
      msg->SetDtlMsg(K100ErrorLines(m_result->Errors, m_result->ErrorCount).c_str());
      msg->DispErrMsg(this, kK100LDListFailed, 0, "");
      EndDialog(IDCANCEL);
      return TRUE;
    }
    if (const StPSAppInfo* app = ClK100AppDetail::FirstApp(*m_result); app && std::string(app->StatusCode) == "008")
      msg->DispErrMsg(this, kK100LDReapplyNeeded, 0, "");
  }
  Fill();
  return TRUE;
}

void ClK100LstAppD::Fill() {
  m_list.DeleteAllItems();
  m_noticeRows = 0;
  const bool western = m_in.calendar != 0;
  const StPSAppInfo* app = nullptr;
  auto add = [this](const std::string& a, const std::string& b, const std::string& c) {
    const int row = m_list.InsertItem(m_noticeRows, a.c_str());
    m_list.SetItemText(row, 1, b.c_str());
    m_list.SetItemText(row, 2, c.c_str());
  };
  SetDlgItemText(IDC_K100L_TARGET, ClK100Proc::GetTargetName(m_in.targetKind));
  if (m_in.status == -999 || m_in.status == -998) {
    std::string line, sent;
    std::vector<std::string> f;
    if (m_proc->GetSavedApp(m_in.number.c_str(), &line, &sent) < 0 || ClK100Proc::SplitCsvLine(line, &f) != 0) return;
    SetDlgItemText(IDC_K100L_NUMBER, "");
    SetDlgItemText(IDC_K100L_SENT, ClK100Proc::TimestampToText(sent.c_str(), western, false).c_str());
    SetDlgItemText(IDC_K100L_DEST, f.size() > 5 ? f[5].c_str() : "");
    SetDlgItemText(IDC_K100L_PROCEDURE, m_in.procedureName.c_str());
    SetDlgItemText(IDC_K100L_ARRIVAL, "");
    SetDlgItemText(IDC_K100L_STATUS, m_in.status == -999 ? "送信待ち" : "要再申請");
    SetDlgItemText(IDC_K100L_COMPLETED, "");
    if (m_in.status == -998) {
      add(ClK100Proc::GetNoticeKindName("2"), ClK100Proc::TimestampToText(sent.c_str(), western, true), "新着");
      m_noticeRows = 1;
      m_list.SetCurRow(0);
    }
  } else {
    SetDlgItemText(IDC_K100L_NUMBER, K100CutText(m_in.number.c_str(), 20).c_str());
    app = ClK100AppDetail::FirstApp(*m_result);
    if (app) {
      SetDlgItemText(IDC_K100L_SENT, m_in.sendDate.c_str());
      SetDlgItemText(IDC_K100L_DEST, K100CutText(app->SubmitDest, 60).c_str());
      SetDlgItemText(IDC_K100L_PROCEDURE, m_in.procedureName.c_str());
      SetDlgItemText(IDC_K100L_ARRIVAL, K100CutText(app->ArrivalNum, 256).c_str());
      SetDlgItemText(IDC_K100L_STATUS, ClK100AppDetail::StatusText(app->StatusCode, app->StatusName).c_str());
      SetDlgItemText(IDC_K100L_COMPLETED, ClK100Proc::TimestampToText(app->CompletedAt, western, false).c_str());
      for (long i = 0; i < app->NoticeCount; ++i) {
        const StPSNoticeInfo& n = app->Notices[i];
        add(ClK100Proc::GetNoticeKindName(n.Kind), ClK100Proc::TimestampToText(n.ReceivedAt, western, true),
            n.New ? "新着" : "");
        ++m_noticeRows;
      }
      if (m_noticeRows > 0) m_list.SetCurRow(0);
      for (long i = 0; i < app->ReapplyHistoryCount && i < 50; ++i)
        SendDlgItemMessage(IDC_K100L_REAPPLIED, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(ClK100Proc::TimestampToText(app->ReapplyHistory[static_cast<size_t>(i)].c_str(), western, false).c_str()));
      for (long i = 0; i < app->CancelHistoryCount && i < 50; ++i)
        SendDlgItemMessage(IDC_K100L_WITHDRAWN, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(ClK100Proc::TimestampToText(app->CancelHistory[static_cast<size_t>(i)].c_str(), western, false).c_str()));
      for (UINT id : {IDC_K100L_REAPPLIED, IDC_K100L_WITHDRAWN})
        if (SendDlgItemMessage(static_cast<int>(id), LB_GETCOUNT, 0, 0) > 0) SendDlgItemMessage(static_cast<int>(id), LB_SETCURSEL, 0, 0);
    }
  }
  const StK100DetailButtons b = ClK100AppDetail::Buttons(m_in.status, m_in.targetKind, app);
  GetDlgItem(IDC_K100L_WITHDRAW)->EnableWindow(b.withdraw);
  GetDlgItem(IDC_K100L_NOTICE)->EnableWindow(m_noticeRows > 0);
  GetDlgItem(IDC_K100L_REAPPLY)->EnableWindow(b.reapply);
  if (m_noticeRows == 0) m_list.InsertItem(0, "");
}

bool ClK100LstAppD::Enabled(UINT id) {
  CWnd* w = GetDlgItem(static_cast<int>(id));
  return w && w->IsWindowEnabled();
}

void ClK100LstAppD::OnNotice() {
  if (!Enabled(IDC_K100L_NOTICE)) return;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!ClCSBridgeMgr::Instance()->IsNetworkAvailable()) {
    msg->DispErrMsg(this, kK100LDNoNetwork, 0, "");
    return;
  }
  if (m_in.status == -999) return;
  const StPSAppInfo* app = ClK100AppDetail::FirstApp(*m_result);
  StPSMessageAppInfo notice;
  StK100NoticeInput in;
  if (m_in.status != -998) {
    const long row = m_list.GetCurRow();
    if (!app || row < 0 || row >= app->NoticeCount) return;
    in.noticeId = app->Notices[row].MsgId;
    if (ClMainapotaruMgr::Instance()->GetMessageApp(in.noticeId.c_str(), &notice) == 0) {
      msg->SetDtlMsg(K100ErrorLines(notice.Errors, notice.ErrorCount).c_str());
      msg->DispErrMsg(this, kK100LDMessageFailed, 0, "");
      return;
    }
  }
  in.calendar = m_in.calendar, in.targetKind = m_in.targetKind, in.procedureName = m_in.procedureName;
  in.destination = app ? app->SubmitDest : "";
  in.status = m_in.status, in.number = m_in.number;
  ClK100MsgAppD d(nullptr, in, &notice);
  d.DoModal();
}

void ClK100LstAppD::OnWithdraw() {
  if (!Enabled(IDC_K100L_WITHDRAW) || m_in.status == -999) return;
  const StPSAppInfo* app = ClK100AppDetail::FirstApp(*m_result);
  if (m_in.status != -998 && app && !app->Cancelable) return;
  ClK100CnclAppD d(nullptr, m_proc,
                   ClK100AppDetail::CancelRecord(m_in.status, m_in.targetKind, m_in.procedureName, m_in.number, app));
  d.DoModal();
}

void ClK100LstAppD::OnReapply() {
  if (!Enabled(IDC_K100L_REAPPLY)) return;
  m_reapply.reset(new (std::nothrow) StK100SHINSEIINFO{});
  if (!m_reapply) return;
  m_reapply->mode = 1;
  m_reapply->procedure = static_cast<int32_t>(m_in.procedure);
  m_reapply->corporate = 1;
  ClK100NaiyouSetteiDlg content(this, m_reapply.get(), m_proc);
  content.SetReferenceNumber(m_in.number);
  content.DoModal();
}

void ClK100LstAppD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100LstAppD.htm"); }

BOOL ClK100LstAppD::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  switch (msg->wParam) {
    case VK_RETURN:
      if (GetKeyState(VK_SHIFT) < 0) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    case VK_ESCAPE: EndDialog(IDCANCEL); return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    case VK_F4: OnWithdraw(); return TRUE;
    case VK_F5: OnReapply(); return TRUE;
    case VK_F8: OnNotice(); return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}
