// The distribution screen's F12 run up to the production of the files,
// Shift+F12's release of a held lock, and the preview of the checked
// slips as one local PDF.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClLogMgr.h"
#include "ClScaleDlg.h"
#include "ClT070DenshiHaishinSentakuDlg.h"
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
#include "win/files.h"
#include "win/paths.h"
#include "wlib/conv.h"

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

int ClT070Wnd::ClearSendList() {
  if (m_sendList.empty()) return 0;
  m_sendList.clear();
  return 0;
}

int ClT070Wnd::AddSendList(const StPDFSPLITINFO& entry) {
  try {
    m_sendList.push_back(entry);
    m_sendList.back().nSelect = 1;
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

void ClT070Wnd::RemoveSendFiles() {
  for (const StPDFSPLITINFO& e : m_sendList) {
    const std::string host = wp::ToHostPath(e.szPath);
    if (!host.empty()) std::remove(host.c_str());
  }
}

void ClT070Wnd::OnDenshiHaishin() {
  if (!GetDlgItem(IDC_T070W_SEND)->IsWindowEnabled()) return;
  if (GetKeyState(VK_SHIFT) < 0) {
    ReleaseHaishinExclusion();
    return;
  }
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StCOMPINFO comp{};
  if (long r = g->GetCompInfo(&comp); r < 0) msg->DispErrMsg(this, r, 0, "");
  CString docs;
  if (ClFileMgr::Instance()->GetMyDocKvrPath(docs) != 1) ClFileMgr::Instance()->GetMyDocumentsPath(docs);
  ClFileMgr::AddBackSlash(docs);
  const CString scratch = docs + "pdf\\Cabinet";
  // Every later step asks the service: without it the run stops at the
  // first, which says why.
  if (!mgr->Init(this) || !mgr->Authenticate(1)) return;
  m_nLoggedIn = 1;
  const long companyId = LinkedCompany();
  char* name = nullptr;
  char* text2 = nullptr;
  if (companyId <= 0 || !mgr->GetCompanyDataByID(static_cast<int>(companyId), &name, &text2) || !name || !*name) {
    msg->DispNmlMsg(this, 27602, nullptr);
    GotoDlgCtrl(GetDlgItem(IDC_T070W_MANAGE));
    return;
  }
  m_strLinkedName = name;
  if (HasYoyakuShain()) {
    if (msg->DispNmlMsg(this, 27636, nullptr) == IDYES) OnReservations();
    return;
  }
  StVARNELEDUSERINFO* users = nullptr;
  long userCount = 0;
  if (long r = m_pProc->GetDistributionUsers(companyId, &users, &userCount); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  auto done = [&](bool clean) {
    ClT070Proc::FreeUsers(users, userCount);
    if (clean) ::RemoveDirectoryA(scratch);
  };
  for (const CString& folder : {docs + "pdf", scratch}) {
    const std::string host = wp::ToHostPath(folder.GetString());
    if (host.empty() || !wp::MakePrivateFolders(host)) return done(false);
  }
  m_strWorkFolder = scratch + "\\";
  CopyChecks();
  auto& splits = ClPrnMgr::Instance()->PDFSplits();
  int checked = 0;
  for (StPDFSPLITINFO& e : splits) {
    CString file;
    if (m_strBaseName.IsEmpty()) file.Format("%s.pdf", e.szCode);
    else file.Format("%s %s.pdf", e.szCode, m_strBaseName.GetString());
    file = FileNameText(file);
    std::snprintf(e.szFile, sizeof e.szFile, "%s", file.GetString());
    std::snprintf(e.szPath, sizeof e.szPath, "%s%s", m_strWorkFolder.GetString(), file.GetString());
    checked += e.nSelect ? 1 : 0;
  }
  // Names and addresses changed since the service last heard of them.
  CString detail;
  std::vector<long> changed;
  for (const StPDFSPLITINFO& e : splits) {
    if (!e.nSelect) continue;
    const long code = std::atol(e.szCode);
    const StVARNELEDUSERINFO* u = nullptr;
    for (long i = 0; i < userCount && !u; ++i)
      if (users[i].lShainId == code) u = &users[i];
    if (!u) continue;
    CString a(u->szName), b(e.szName);
    DeleteStrSpace(a);
    DeleteStrSpace(b);
    bool differs = a != b;
    if (!differs) {
      StSHEDINFO m{};
      long found = 0;
      g->GetShedInfo(&m, code, &found);
      const char* mine = u->lMailNo == 0 ? m.MailAddress1 : u->lMailNo == 1 ? m.MailAddress2 : u->lMailNo == 2 ? m.MailAddress : "";
      const char* theirs = u->lMailNo == 0 ? u->szMailAddress1 : u->lMailNo == 1 ? u->szMailAddress2 : u->lMailNo == 2 ? u->szMailAddress : "";
      differs = std::strcmp(mine, theirs) != 0;
    }
    if (!differs) continue;
    CString line;
    line.Format("　%06ld　%.30s（社員名変更/メールアドレス変更）\r\n", code, e.szName);
    detail += line;
    changed.push_back(code);
  }
  if (!changed.empty()) {
    msg->SetDtlMsg((CString("電子配信は以下のように変更されます。\r\n") + detail).GetString());
    if (msg->DispNmlMsg(this, 27625, nullptr) != IDYES) return done(false);
    if (!mgr->UpdateHaishinData(companyId, changed)) return done(true);
    ClT070Proc::FreeUsers(users, userCount);
    if (long r = m_pProc->GetDistributionUsers(companyId, &users, &userCount); r < 0) {
      msg->DispErrMsg(this, r, 0, "");
      return done(true);
    }
  }
  // What the cabinets already hold of the period.
  CString period = m_strPeriodKey;
  if (m_nKind == ClT070Proc::kPay) period.Format("%ld", m_pProc->GetPayYM());
  long fileCount = 0;
  StVARNELEDFILECABINET* files = nullptr;
  if (!mgr->GetFileCabinetList(&fileCount, &files, m_nKind, companyId, period)) {
    mgr->EndProgress();
    return done(true);
  }
  ClearSendList();
  for (const StPDFSPLITINFO& e : splits) {
    if (!e.nSelect) continue;
    const long code = std::atol(e.szCode);
    bool user = false;
    for (long i = 0; i < userCount && !user; ++i) user = users[i].lShainId == code && users[i].lState == 2;
    if (user && AddSendList(e) != 0) {
      delete[] files;
      msg->DispErrMsg(this, -10000, 0, "");
      return done(true);
    }
  }
  bool asked = false;
  for (const StPDFSPLITINFO& e : m_sendList) {
    for (long i = 0; i < fileCount && files && !asked; ++i)
      if (files[i].employeeCode == std::atol(e.szCode)) {
        asked = true;
        mgr->SetProgress(1, 100, 100);
        if (msg->DispNmlMsg(this, 27607, nullptr) != IDYES) {
          delete[] files;
          mgr->EndProgress();
          return done(true);
        }
      }
    if (asked) break;
  }
  delete[] files;
  mgr->EndProgress();
  // Nobody checked can receive a file: that is nothing to distribute, not
  // a distribution.
  if (m_sendList.empty()) {
    msg->DispErrMsg(this, -27616, 0, "");
    return done(true);
  }
  // A file the clerk asked to protect goes out without a password only on
  // the clerk's word, and its mail then does not call it protected.
  m_unprotected.clear();
  if (IsDlgButtonChecked(IDC_T070W_PASSWORD)) {
    CString who;
    for (const StPDFSPLITINFO& e : m_sendList) {
      const long code = std::atol(e.szCode);
      bool has = false;
      for (long i = 0; i < userCount && users && !has; ++i) has = users[i].lShainId == code && users[i].szPdfPassword[0];
      if (has) continue;
      m_unprotected.push_back(code);
      who += CString("　") + e.szCode + "　" + e.szName + "\r\n";
    }
    if (!m_unprotected.empty()) {
      if (msg->DispNmlMsg(this, 27642, nullptr, who.GetString()) != IDYES) return done(true);
    }
  }
  if (!SelectHaishinMethod()) return done(true);
  if (!m_nReserved) {
    if (msg->DispNmlMsg(this, 27610, nullptr, comp.CompanyName, m_strLinkedName.GetString()) != IDYES)
      return done(true);
  } else {
    static const char* const kLabels[3] = {"処理年月", "処理年回", "年調年度"};
    char periodText[128] = {};
    GetDlgItemText(IDC_T070W_PERIOD, periodText, sizeof periodText);
    const CString date = ClT070YoyakuhaishinSetteiDlg::DayText(m_dtReserved, m_lEra ? 1 : 0);
    CString hour, count;
    hour.Format("%02d:00", m_dtReserved.GetHour());
    // The count is of those who get a file.
    CConv().CommaStr(count, static_cast<LONG>(m_sendList.size()));
    if (msg->DispNmlMsg(this, 27634, nullptr, kT070RunKinds[m_nKind], kLabels[m_nKind], periodText, date.GetString(),
                        hour.GetString(), count.GetString()) != IDYES)
      return done(true);
  }
  LoadKindSettings();
  m_nRunKind = m_nKind;
  m_nPassword = IsDlgButtonChecked(IDC_T070W_PASSWORD) ? 1 : 0;
  int all = 1;
  for (const StPDFSPLITINFO& e : splits) all = all && e.nSelect;
  if (long r = m_pProc->LoadSlipLayouts(m_nKind); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return done(false);
  }
  ClT070Proc::FreeUsers(users, userCount);
  m_nUploaded = 1;
  const int made = MakeHaishinPdf(32775);
  if (made < 0) {
    m_nUploaded = 0;
    msg->DispErrMsg(this, made, 0, "");
  } else if (!m_nReserved) {
    if (m_nUploaded == 1 && made == 0) msg->DispNmlMsg(this, 27627, nullptr);
  } else if ((m_nUploaded == 1 || mgr->CheckReservationMailByListNo(m_strReserveKey)) &&
             // A refused registration has shown the service's answer; an
             // upload that failed has shown its own: neither is completion.
             mgr->AddReservationList(m_strReserveKey, m_nRunKind, m_dtReserved) == 1 && m_nUploaded == 1) {
    msg->DispNmlMsg(this, 27632, nullptr);
    CString half;
    half.Format("%d", m_dtReserved.GetHour() / 2);
    if (long r = g->UpdateDlgit(kT070RunFunc, 6, 0, half, 1); r != 0) {
      msg->DispErrMsg(this, r, 0, "");
      return;
    }
  }
  if (made >= 0) {
    if (long r = g->UpdateDlgit(kT070RunFunc, 5, 0, m_nReserved ? "1" : "0", 1); r != 0) {
      msg->DispErrMsg(this, r, 0, "");
      return;
    }
  }
  ::RemoveDirectoryA(scratch);
  OnPeriodChange();
  EnableId(IDC_T070W_ALL, all == 0);
  // The progress windows are gone: the screen takes the keys again.
  if (::IsWindow(m_hWnd)) ::SetActiveWindow(m_hWnd);
}

// Each employee's file, made alone under the employee's own password when
// asked, uploaded, then mailed; only memory holds a password.
int ClT070Wnd::MakeHaishinPdf(long progressKind) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const long companyId = LinkedCompany();
  if (companyId <= 0) {
    m_nUploaded = 0;
    return 27602;
  }
  StVARNELEDUSERINFO* users = nullptr;
  long userCount = 0;
  m_pProc->GetDistributionUsers(companyId, &users, &userCount);
  StT070OUTPUTREQ req;
  req.pParent = this;
  req.shoshiki = m_pProc->GetShoshiki();
  req.slip = m_slip;
  req.nKind = m_nRunKind;
  req.lGroup = m_pProc->GetGroupIdAt(static_cast<int>(SendDlgItemMessage(IDC_T070W_GROUP, CB_GETCURSEL)));
  req.nYear = static_cast<int>(m_lYear);
  if (m_nRunKind == ClT070Proc::kYearEnd) {
    long rows = 0;
    for (long index : m_yearEndRows) rows = index + 1 > rows ? index + 1 : rows;
    req.yearEndSelection.assign(static_cast<size_t>(rows), 0);
    for (long index : m_yearEndRows) req.yearEndSelection[static_cast<size_t>(index)] = 1;
  }
  ClScaleDlg progress(progressKind, this);
  progress.StartScale(this, "PDF出力", "PDF出力準備中...", 1, "中断");
  const size_t total = m_sendList.size();
  auto fail = [&](int r) {
    progress.EndScale();
    RemoveSendFiles();
    ClearSendList();
    ClPrnMgr::Instance()->ClearPDFSList();
    ClT070Proc::FreeUsers(users, userCount);
    return r;
  };
  for (size_t i = 0; i < total; ++i) {
    const StPDFSPLITINFO& e = m_sendList[i];
    char text[64];
    std::snprintf(text, sizeof text, "%d ページ目を出力中...", static_cast<int>(i + 1));
    progress.DispScaleMsg(text);
    req.strPath = e.szPath;
    if (m_pProc->WriteEmployeePdf(e.nFirstPage, req) != 0) return fail(-27602);
    progress.DispScale(static_cast<long>(static_cast<double>(i + 1) * (100.0 / static_cast<double>(total))));
    if (progress.CheckAbort()) {
      m_nUploaded = 0;
      fail(27624);
      msg->DispNmlMsg(this, 27624, nullptr);
      return 27624;
    }
    CString password;
    if (m_nPassword)
      for (long u = 0; u < userCount && users; ++u)
        if (users[u].lShainId == std::atol(e.szCode)) {
          password = users[u].szPdfPassword;
          break;
        }
    if (long r = m_pProc->SetPdfProperties(m_strLinkedName, e.szPath, password); r != 0) {
      password.Empty();
      return fail(static_cast<int>(r));
    }
    password.Empty();
  }
  progress.EndScale();
  ClT070Proc::FreeUsers(users, userCount);
  std::vector<size_t> uploaded;
  m_nUploaded = SendHaishinFiles(companyId, &uploaded);
  // Those uploaded before a failure are distributed: they keep their log
  // row and their mail.
  static const char* const kLayouts[7] = {"", "明細型（KF210）", "封筒型（KF211）", "明細型（KF230）",
                                          "明細型（KF231）", "封筒型（KF232）", "モノクロ明細"};
  const char* layout = m_nRunKind == ClT070Proc::kYearEnd ? "白紙用紙" : kLayouts[m_nLayout >= 0 && m_nLayout <= 6 ? m_nLayout : 0];
  CString method = "今すぐ電子配信";
  if (m_nReserved)
    method.Format("予約配信：%04d/%02d/%02d %02d:00", m_dtReserved.GetYear(), m_dtReserved.GetMonth(),
                  m_dtReserved.GetDay(), m_dtReserved.GetHour());
  for (size_t i : uploaded) {
    const StPDFSPLITINFO& e = m_sendList[i];
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(std::atol(e.szCode));
    log->SetArray(e.szName);
    log->SetArray(layout);
    log->SetArray(e.szFile);
    log->SetArray(method);
    log->InsertLogData(kT070RunFunc, 27650, 3, 0, 0);
  }
  RemoveSendFiles();
  int result = 0;
  if (!m_nReserved && !uploaded.empty() && !SendNoticeMail(companyId, uploaded)) result = -27606;
  if (!uploaded.empty()) {
    CString value = m_strPeriodKey;
    if (m_nRunKind == ClT070Proc::kPay) value.Format("%ld", m_pProc->GetPayYM());
    if (long r = ClGyomuMgr::Instance()->UpdateDlgit(kT070RunFunc, m_nRunKind + 2, 0, value, 1); r != 0 && result == 0)
      result = static_cast<int>(r);
  }
  ClearSendList();
  ClPrnMgr::Instance()->ClearPDFSList();
  return result;
}

// 1 when every file went up; the indices of those uploaded either way.
int ClT070Wnd::SendHaishinFiles(long companyId, std::vector<size_t>* uploaded) {
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  if (!mgr->Init(this) || !mgr->Authenticate(1)) return 0;
  long value = 0;
  if (m_nRunKind == ClT070Proc::kPay) value = m_pProc->GetPayYM();
  else value = std::atol(m_strPeriodKey);
  long fileCount = 0;
  StVARNELEDFILECABINET* files = nullptr;
  // Every kind replaces the period's earlier slip of the employee, so that
  // the cabinet holds one file for it.
  CString period;
  if (m_nRunKind == ClT070Proc::kPay) period.Format("%ld", value);
  else period = m_strPeriodKey;
  if (!mgr->GetFileCabinetList(&fileCount, &files, m_nRunKind, companyId, period)) {
    mgr->EndProgress();
    return 0;
  }
  CleanYoyakuMail(files, fileCount);
  const auto earlier = [&](const StPDFSPLITINFO& e, bool sameName, const std::function<void(long)>& each) {
    for (long f = 0; f < fileCount && files; ++f)
      if (files[f].employeeCode == std::atol(e.szCode) && (std::strcmp(files[f].fileName, e.szFile) == 0) == sameName)
        each(f);
  };
  const size_t n = m_sendList.size();
  const double step = n ? 50.0 / static_cast<double>(n) : 0;
  double position = 50.0;
  mgr->SetProgress(1, 0, 50);
  int all = 1;
  for (size_t i = 0; i < n; ++i) {
    const StPDFSPLITINFO& e = m_sendList[i];
    mgr->SetProgress(1, static_cast<int>(position), i + 1 == n ? 100 : static_cast<int>(position + step));
    mgr->SetFileCabinetInfo(0, m_nRunKind, static_cast<int>(companyId), value);
    // One of the same name would stand beside the new one: it goes first.
    earlier(e, true, [&](long f) {
      mgr->DeleteFileCabinet(m_nRunKind, files[f].fileName, files[f].employeeCode, companyId);
    });
    if (!mgr->SendTFile(e.szPath, ClVARNELEDMgr::FILE_DOCUMENT, e.szCode, m_strReserveKey)) {
      all = 0;
      break;
    }
    uploaded->push_back(i);
    if (m_nReserved) mgr->AddReservationMail(m_nRunKind, std::atol(e.szCode), m_strReserveKey);
    // Earlier files of other names go only once the new one is there.
    earlier(e, false, [&](long f) {
      mgr->DeleteFileCabinet(m_nRunKind, files[f].fileName, files[f].employeeCode, companyId);
    });
    position += step;
  }
  mgr->EndProgress();
  delete[] files;
  return all;
}

void ClT070Wnd::CleanYoyakuMail(const StVARNELEDFILECABINET* files, long fileCount) {
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  for (const StPDFSPLITINFO& e : m_sendList) {
    const long code = std::atol(e.szCode);
    long f = 0;
    while (f < fileCount && !(files[f].employeeCode == code && files[f].reservationKey[0])) ++f;
    if (f == fileCount) continue;
    long count = 0;
    stRESERVATIONMAIL* mails = nullptr;
    if (!mgr->GetReservationMail(&count, &mails, files[f].reservationKey, files[f].number)) break;
    delete[] mails;
    const bool ok = count == 0 || ((count != 1 || mgr->DeleteReservationList(files[f].reservationKey)) &&
                                   mgr->DeleteReservationMail(files[f].employeeCode, files[f].reservationKey));
    if (!ok) break;
  }
  mgr->EndProgress();
}

// 0 only when no mail reached anyone in the end. The cabinet decides who
// is mailed: an employee without the file there, or whose cabinet takes no
// mail, gets none.
int ClT070Wnd::SendNoticeMail(long companyId, const std::vector<size_t>& uploaded) {
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  CString payYm;
  if (m_nRunKind == ClT070Proc::kPay) payYm.Format("%ld", m_pProc->GetPayYM());
  std::vector<size_t> failed;
  int sent = 0;
  auto send = [&](size_t i) {
    const StPDFSPLITINFO& e = m_sendList[i];
    const long code = std::atol(e.szCode);
    const bool bare = std::find(m_unprotected.begin(), m_unprotected.end(), code) != m_unprotected.end();
    return mgr->SendHaishinMail(code, companyId, m_strPeriodKey, m_nRunKind, m_nPassword && !bare ? 1 : 0, payYm) != 0;
  };
  CString period = m_strPeriodKey;
  if (m_nRunKind == ClT070Proc::kPay) period = payYm;
  long fileCount = 0;
  StVARNELEDFILECABINET* files = nullptr;
  if (!mgr->GetFileCabinetList(&fileCount, &files, m_nRunKind, companyId, period)) {
    mgr->EndProgress();
    return 0;
  }
  const auto mailed = [&](const StPDFSPLITINFO& e) {
    for (long f = 0; f < fileCount && files; ++f)
      if (files[f].employeeCode == std::atol(e.szCode)) return files[f].noMail == 0;
    return false;
  };
  ClScaleDlg progress(32775, nullptr);
  progress.StartScale(this, "社員へ通知メール", "メールを送信準備中...", 0, "中断");
  for (size_t k = 0; k < uploaded.size(); ++k) {
    const StPDFSPLITINFO& e = m_sendList[uploaded[k]];
    if (!mailed(e)) continue;
    char text[160];
    std::snprintf(text, sizeof text, "社員：%s　%sに送信しています。", e.szCode, e.szName);
    progress.DispScaleMsg(text);
    progress.DispScale(static_cast<long>(k * 80 / uploaded.size() + 20));
    if (send(uploaded[k])) ++sent;
    else failed.push_back(uploaded[k]);
  }
  progress.DispScale(100);
  progress.EndScale();
  delete[] files;
  while (!failed.empty()) {
    CString detail = "メール送信失敗の社員は以下の通りです。\r\n\r\n";
    for (size_t i : failed) detail += CString(m_sendList[i].szCode) + "　" + m_sendList[i].szName + "\r\n";
    msg->SetDtlMsg(detail.GetString());
    if (msg->DispNmlMsg(this, 27621, nullptr) == IDYES) {
      std::vector<size_t> still;
      for (size_t i : failed) {
        if (send(i)) ++sent;
        else still.push_back(i);
      }
      failed.swap(still);
    } else {
      // Withdrawn: the files of those not mailed leave the cabinets.
      for (size_t i : failed)
        mgr->DeleteFileCabinet(m_nRunKind, m_sendList[i].szFile, std::atol(m_sendList[i].szCode), companyId);
      failed.clear();
    }
  }
  return sent > 0 ? 1 : 0;
}

void ClT070Wnd::ReleaseHaishinExclusion() { ClT070Proc::ReleaseUpdateLock(this, LinkedCompany()); }

int ClT070Wnd::SelectHaishinMethod() {
  m_strReserveKey.Empty();
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO row{};
  long rows = 0;
  int start = 0;
  if (g->GetDlgitInfo(kT070RunFunc, 5, &row, &rows) == 0 && rows > 0) start = row.SaveData[0] == '1' ? 1 : 0;
  ClT070DenshiHaishinSentakuDlg method(this);
  method.SetMethod(start);
  const INT_PTR chosen = method.DoModal();
  if (chosen == IDCANCEL || chosen < 0) return 0;
  if (chosen == 0) {
    m_nReserved = 0;
    return 1;
  }
  int hour = 0;
  rows = 0;
  if (g->GetDlgitInfo(kT070RunFunc, 6, &row, &rows) == 0 && rows > 0) hour = std::atoi(row.SaveData) * 2;
  ClT070YoyakuhaishinSetteiDlg reserve(this, m_nKind);
  const COleDateTime start2 = m_nKind == ClT070Proc::kYearEnd || m_slip.dSikyuYMD == 0
                                  ? COleDateTime::GetCurrentTime()
                                  : COleDateTime(m_slip.dSikyuYMD);
  reserve.SetReserveDateTime(start2, hour);
  if (reserve.DoModal() != IDOK) return 0;
  m_dtReserved = reserve.GetReserveDateTime();
  m_dtRegistered = COleDateTime::GetCurrentTime();
  m_strReserveKey = ReservationKey(m_dtReserved, m_dtRegistered, m_nKind);
  m_nReserved = 1;
  return 1;
}

void ClT070Wnd::OnPreview() {
  if (!GetDlgItem(IDC_T070W_PREVIEW)->IsWindowEnabled()) return;
  MakePreviewPdf();
}

int ClT070Wnd::MakePreviewPdf() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  CString folder;
  // The screen's earlier previews stay until it closes: a viewer may hold one.
  if (ClT070Proc::MakePreviewFolder(folder, m_strPreviewPath.IsEmpty()) != 0) return 0;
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
