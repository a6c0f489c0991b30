// The distribution screen's F12 run up to the production of the files,
// Shift+F12's release of a held lock, and the preview of the checked
// slips as one local PDF.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClT070Wnd.h"
#include "ClT070YoyakuhaishinSetteiDlg.h"
#include "ClTGrid.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "VarneledTypes.h"
#include "print/PrnMgr.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/oledate.h"
#include "win/dataroot.h"
#include "win/paths.h"

namespace {

constexpr long kT070RunFunc = 9080;
const char* const kT070RunKinds[3] = {"給与明細", "賞与明細", "源泉徴収票"};

}  // namespace

CString ClT070Wnd::ReservationKey(const COleDateTime& at, const COleDateTime& made, int kind) {
  CString key;
  key.Format("%04d%02d%02d%02d%04d%02d%02d%02d%02d%02d%d", at.GetYear(), at.GetMonth(), at.GetDay(), at.GetHour(),
             made.GetYear(), made.GetMonth(), made.GetDay(), made.GetHour(), made.GetMinute(), made.GetSecond(),
             kind);
  return key;
}

int ClT070Wnd::HasYoyakuShain() {
  long r = 0;
  for (const StPDFSPLITINFO& e : ClPrnMgr::Instance()->PDFSplits()) {
    if (e.nSelect && m_pGrid->GetCellText(r, 2) == kStatusReserved) return 1;
    ++r;
  }
  return 0;
}

void ClT070Wnd::OnDenshiHaishin() {
  if (!GetDlgItem(IDC_T070W_SEND)->IsWindowEnabled()) return;
  if (GetKeyState(VK_SHIFT) < 0) {
    ReleaseHaishinExclusion();
    return;
  }
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) msg->DispErrMsg(this, r, 0, "");
  CString docs;
  if (ClFileMgr::Instance()->GetMyDocKvrPath(docs) != 1) ClFileMgr::Instance()->GetMyDocumentsPath(docs);
  ClFileMgr::AddBackSlash(docs);
  const CString scratch = docs + "pdf\\Cabinet";
  // Every later step asks the service: without it the run stops at the
  // first, which says why.
  if (!mgr->Init(this)) return;
  if (!mgr->Authenticate(1)) return;
  m_nLoggedIn = 1;
  const long companyId = LinkedCompany();
  if (companyId <= 0) {
    msg->DispNmlMsg(this, 27602, nullptr);
    GotoDlgCtrl(GetDlgItem(IDC_T070W_MANAGE));
    return;
  }
  char* name = nullptr;
  char* text2 = nullptr;
  if (!mgr->GetCompanyDataByID(static_cast<int>(companyId), &name, &text2) || !name || !*name) {
    msg->DispNmlMsg(this, 27602, nullptr);
    GotoDlgCtrl(GetDlgItem(IDC_T070W_MANAGE));
    return;
  }
  m_strLinkedName = name;
  if (HasYoyakuShain()) {
    msg->DispNmlMsg(this, 27636, nullptr);
    return;
  }
  StVARNELEDUSERINFO* users = nullptr;
  long userCount = 0;
  if (long r = m_pProc->GetDistributionUsers(companyId, &users, &userCount); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  // The files of a run go nowhere but the work folder.
  const CString work = docs + "pdf\\";
  for (const CString& folder : {docs + "pdf", scratch}) {
    const std::string host = wp::ToHostPath(folder.GetString());
    if (host.empty() || (!wp::MakePrivateFolders(host))) {
      delete[] users;
      return;
    }
  }
  m_strWorkFolder = scratch + "\\";
  CopyChecks();
  int checked = 0;
  for (StPDFSPLITINFO& e : ClPrnMgr::Instance()->PDFSplits()) {
    CString file;
    if (m_strBaseName.IsEmpty()) file.Format("%s.pdf", e.szCode);
    else file.Format("%s %s.pdf", e.szCode, m_strBaseName.GetString());
    file = FileNameText(file);
    std::snprintf(e.szFile, sizeof e.szFile, "%s", file.GetString());
    std::snprintf(e.szPath, sizeof e.szPath, "%s%s", m_strWorkFolder.GetString(), file.GetString());
    checked += e.nSelect ? 1 : 0;
  }
  (void)work;
  (void)checked;
  delete[] users;
  // What follows (the changed employees, the cabinets, the method, the
  // production and upload) is not built yet: nothing leaves this computer.
  ::RemoveDirectoryA(scratch);
}

void ClT070Wnd::ReleaseHaishinExclusion() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const long companyId = LinkedCompany();
  if (companyId <= 0) {
    msg->DispErrMsg(this, -27609, 0, "");
    return;
  }
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  StHAISHINEXCLUSIONSTATE* states = nullptr;
  if (!mgr->GetHaishinExclusionState(companyId, 1, &states) || !states) {
    delete[] states;
    msg->DispErrMsg(this, -27609, 0, "");
    return;
  }
  const bool inProgress = states[0].freeFlag == 0;
  delete[] states;
  if (!inProgress) {
    msg->DispErrMsg(this, -27610, 0, "");
    return;
  }
  if (msg->DispNmlMsg(this, 27629, nullptr) != IDYES) return;
  if (mgr->ForcedInterruptionHaishinExclusionState(companyId, 1)) msg->DispNmlMsg(this, 27630, nullptr);
  else msg->DispErrMsg(this, -27609, 0, "");
}

int ClT070Wnd::SelectHaishinMethod() {
  m_strReserveKey.Empty();
  return 0;
}

void ClT070Wnd::OnPreview() {
  if (!GetDlgItem(IDC_T070W_PREVIEW)->IsWindowEnabled()) return;
  MakePreviewPdf();
}

int ClT070Wnd::MakePreviewPdf() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  CString folder;
  if (ClT070Proc::MakePreviewFolder(folder) != 0) return 0;
  const long group = m_pProc->GetGroupIdAt(static_cast<int>(SendDlgItemMessage(IDC_T070W_GROUP, CB_GETCURSEL)));
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return static_cast<int>(r);
  }
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char day[16], hour[16];
  std::strftime(day, sizeof day, "%Y%m%d", &t);
  std::strftime(hour, sizeof hour, "%H%M%S", &t);
  CString company(comp.CompanyName), file;
  file.Format("%s-%s_%s-%s.pdf", FileNameText(company).GetString(), kT070RunKinds[m_nKind], day, hour);
  m_strPreviewPath = folder + file;
  LoadKindSettings();
  if (long r = m_pProc->LoadSlipLayouts(m_nKind); r < 0) return static_cast<int>(r);
  if (m_slip.strTitle.IsEmpty() || m_slip.dSikyuYMD == 0) LoadPrintSettings();
  CopyChecks();
  StT070OUTPUTREQ req;
  req.pParent = this;
  req.shoshiki = m_pProc->GetShoshiki();
  req.strPath = m_strPreviewPath;
  req.slip = m_slip;
  req.nKind = m_nKind;
  req.lGroup = group;
  req.nYear = static_cast<int>(m_lYear);
  if (m_nKind == ClT070Proc::kYearEnd) {
    long rows = 0;
    for (long index : m_yearEndRows) rows = index + 1 > rows ? index + 1 : rows;
    req.yearEndSelection.assign(static_cast<size_t>(rows), 0);
    for (long index : m_yearEndRows) req.yearEndSelection[static_cast<size_t>(index)] = 1;
  }
  const long r = m_pProc->WritePreviewPdf(req);
  // The progress window is gone: the screen takes the keys again.
  if (::IsWindow(m_hWnd)) ::SetActiveWindow(m_hWnd);
  if (r < 0) msg->DispErrMsg(this, r, 0, "");
  else if (r > 0) msg->DispNmlMsg(this, r, nullptr);
  return static_cast<int>(r);
}
