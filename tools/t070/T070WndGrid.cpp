// The distribution screen's selection half: kind, period and pay group,
// the settings of the kind, the document names, the target list that
// splits the output into one file per employee, and the employee grid
// with its checks and statuses.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClT070Wnd.h"
#include "ClTGrid.h"
#include "ClTblAcr.h"
#include "ClVARNELEDMgr.h"
#include "PayPrnRules.h"
#include "SlipNdatRow.h"
#include "T070Grid.h"
#include "TblRecords.h"
#include "VarneledTypes.h"
#include "com/olectl.h"
#include "gdi/afxgdi.h"
#include "print/PrnMgr.h"
#include "t070/res/T070_res.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/mbcs.h"
#include "win/oledate.h"
#include "win/wndres.h"

namespace {

constexpr long kT070GridRed = 255;
const char* const kT070GridLayouts[7] = {"（未選択） 選択ボタンをクリックしてください。",
                                         "明細型（KF210）",
                                         "封筒型（KF211）",
                                         "明細型（KF230）",
                                         "明細型（KF231）",
                                         "封筒型（KF232）",
                                         "モノクロ明細"};
const char* const kT070GridPeriodLabels[3] = {"処理年月(&D)", "処理年回(&D)", "年調年度(&D)"};

std::list<StPDFSPLITINFO>& T070GridSplits() { return ClPrnMgr::Instance()->PDFSplits(); }

HINSTANCE T070GridModule() { return WmFindModule("ZAMBTOOL"); }

// The master's address that a user's address number stands for.
const char* T070GridMasterMail(const StSHEDINFO& m, long number) {
  switch (number) {
    case 0: return m.MailAddress1;
    case 1: return m.MailAddress2;
    case 2: return m.MailAddress;
    default: return "";
  }
}

const char* T070GridUserMail(const StVARNELEDUSERINFO& u, long number) {
  switch (number) {
    case 0: return u.szMailAddress1;
    case 1: return u.szMailAddress2;
    case 2: return u.szMailAddress;
    default: return "";
  }
}

}  // namespace

CString ClT070Wnd::FileNameText(const CString& text) {
  static const struct {
    char from;
    const char* to;
  } kMap[] = {{'\\', "￥"}, {'/', "／"}, {':', "："}, {'*', "＊"}, {'?', "？"}, {'"', "”"}, {'<', "＜"}, {'>', "＞"},
              {'|', "｜"}, {'#', "＃"}, {'{', "｛"}, {'}', "｝"}, {'%', "％"}, {'&', "＆"}, {'~', "～"}};
  const std::string in = text.GetString();
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    // A lead byte keeps its trail byte: a trail may look like a backslash.
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < in.size()) {
      out += in.substr(i, 2);
      ++i;
      continue;
    }
    const char* to = nullptr;
    for (const auto& m : kMap)
      if (m.from == in[i]) to = m.to;
    if (to) out += to;
    else out += in[i];
  }
  return CString(out.c_str());
}

void ClT070Wnd::DeleteStrSpace(CString& text) {
  const std::string in = text.GetString();
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < in.size()) {
      // "　" is 0x81 0x40 in CP932.
      if (!(c == 0x81 && static_cast<unsigned char>(in[i + 1]) == 0x40)) out += in.substr(i, 2);
      ++i;
      continue;
    }
    if (in[i] != ' ') out += in[i];
  }
  text = out.c_str();
}

int ClT070Wnd::SelectedPeriod() const {
  return static_cast<int>(const_cast<ClT070Wnd*>(this)->SendDlgItemMessage(IDC_T070W_PERIOD, CB_GETCURSEL));
}

long ClT070Wnd::PeriodYm() const {
  const int sel = SelectedPeriod();
  return m_pProc->GetMonthAt(sel < 0 ? 0 : sel);
}

void ClT070Wnd::FullRefresh() {
  MakeDocNames();
  LoadKindSettings();
  MakeTargetList(1);
  SetGridColumns();
  FillGridRows();
}

long ClT070Wnd::FillPeriods() {
  return m_pProc->FillPeriodCombo(this, m_nKind, IDC_T070W_PERIOD, m_lYm);
}

void ClT070Wnd::OnKindChange() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ResetPrintSettingsOnLeaving();  // for the choice being left
  const int sel = static_cast<int>(SendDlgItemMessage(IDC_T070W_KIND, CB_GETCURSEL));
  m_nKind = sel >= 0 && sel <= 2 ? sel : 0;
  SetDlgItemText(IDC_T070W_PERIOD_L, kT070GridPeriodLabels[m_nKind]);
  EnableId(IDC_T070W_GROUP, m_nKind == ClT070Proc::kPay);
  EnableId(IDC_T070W_DETAIL, m_nKind == ClT070Proc::kPay);
  if (long r = FillPeriods(); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return;
  }
  if (m_nKind == ClT070Proc::kPay) {
    m_lYm = PeriodYm();
    m_pProc->SetPayGroup(m_pProc->GetGroupIdAt(static_cast<int>(SendDlgItemMessage(IDC_T070W_GROUP, CB_GETCURSEL))));
    m_pProc->SetPayPeriod(m_lYm, ClT070Proc::YmdDate(m_pProc->PayDateOf(m_pProc->GetPayGroup(), m_lYm)));
  } else if (m_nKind == ClT070Proc::kBonus) {
    int year = 0, round = 0;
    m_pProc->GetBonusAt(SelectedPeriod(), &year, &round);
    if (SelectedPeriod() < 0 || round == 0) {
      LoadKindSettings();
      ClPrnMgr::Instance()->ClearPDFSList();
      SetGridColumns();
      SetButtons();
      return;
    }
    if (m_pProc->SetBonusRound(round, year) != 0) return;
    m_lBonusDate = wp::DateToYmd(m_pProc->GetBonusDate());
  } else {
    const int pos = SelectedPeriod();
    if (pos >= 0) m_lYear = m_pProc->GetYearAt(pos);
  }
  FullRefresh();
  if (m_nKind == ClT070Proc::kYearEnd) SetDlgItemText(IDC_T070W_LAYOUT, "白紙用紙");
}

void ClT070Wnd::OnPeriodChange() {
  const int kind = static_cast<int>(SendDlgItemMessage(IDC_T070W_KIND, CB_GETCURSEL));
  m_nKind = kind >= 0 && kind <= 2 ? kind : 0;
  if (m_nKind == ClT070Proc::kPay) {
    ResetPrintSettings(false);
    m_lYm = PeriodYm();
    m_pProc->SetPayPeriod(m_lYm, ClT070Proc::YmdDate(m_pProc->PayDateOf(m_pProc->GetPayGroup(), m_lYm)));
    FullRefresh();
    if (m_pGrid->GetSafeHwnd()) m_pGrid->SetCurRow(0);
  } else if (m_nKind == ClT070Proc::kBonus) {
    ResetPrintSettings(false);
    int year = 0, round = 0;
    m_pProc->GetBonusAt(SelectedPeriod(), &year, &round);
    if (round == 0) return;
    if (m_pProc->SetBonusRound(round, year) < 0) return;
    m_lBonusDate = wp::DateToYmd(m_pProc->GetBonusDate());
    FullRefresh();
  } else {
    m_lYear = m_pProc->GetYearAt(SelectedPeriod());
    FullRefresh();
  }
}

void ClT070Wnd::OnGroupChange() {
  const int keep = SelectedPeriod();
  m_pProc->SetPayGroup(m_pProc->GetGroupIdAt(static_cast<int>(SendDlgItemMessage(IDC_T070W_GROUP, CB_GETCURSEL))));
  if (long r = FillPeriods(); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  if (keep >= 0) SendDlgItemMessage(IDC_T070W_PERIOD, CB_SETCURSEL, static_cast<WPARAM>(keep));
  ResetPrintSettings(true);
  m_lYm = PeriodYm();
  m_pProc->SetPayPeriod(m_lYm, ClT070Proc::YmdDate(m_pProc->PayDateOf(m_pProc->GetPayGroup(), m_lYm)));
  MakeDocNames();
  MakeTargetList(1);
  SetGridColumns();
  FillGridRows();
}

void ClT070Wnd::LoadKindSettings() {
  ClFileMgr::AddBackSlash(m_strWorkFolder);
  m_pProc->SetPrintKind(m_nKind);
  const long r = m_pProc->ReadFormSettings();
  m_nLayout = r >= 0 && r <= 5 ? static_cast<int>(r) + 1 : 0;
  if (r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  SetDlgItemText(IDC_T070W_LAYOUT, m_nKind == ClT070Proc::kYearEnd ? "白紙用紙" : kT070GridLayouts[m_nLayout]);
}

void ClT070Wnd::MakeDocNames() {
  if (m_nKind == ClT070Proc::kPay) {
    const long pay = m_pProc->PayDateOf(m_pProc->GetPayGroup(), PeriodYm());
    m_strFileName.Format("給与明細 (%ld%02ld%02ld).pdf", pay / 10000, pay / 100 % 100, pay % 100);
    m_strPeriodKey.Format("%ld%02ld%02ld", pay / 10000, pay / 100 % 100, pay % 100);
  } else if (m_nKind == ClT070Proc::kBonus) {
    m_strFileName.Format("賞与明細 (%ld).pdf", m_lBonusDate);
    m_strPeriodKey.Format("%ld", m_lBonusDate);
  } else {
    m_strFileName.Format("源泉徴収票(%ld).pdf", m_lYear);
    m_strPeriodKey.Format("%ld", m_lYear);
  }
  const int dot = m_strFileName.ReverseFind('.');
  m_strBaseName = dot < 0 ? m_strFileName : m_strFileName.Left(dot);
}

void ClT070Wnd::ResetPrintSettings(bool keepTitle) {
  const bool pay = m_nKind == ClT070Proc::kPay;
  for (const int32_t type : {pay ? 1 : 2, pay ? 4 : 5}) {
    StPRIFINFO row{};
    row.Kbn = type;
    const long r = ClTblAcr::Instance()->SearchPrifInfo(&row);
    if (r <= 0) continue;  // nothing stored, nothing of a period to clear
    if (!keepTitle) row.Title[0] = '\0';
    row.SikyuYMD = 0;
    if (long w = ClTblAcr::Instance()->UpdatePrifInfo(&row, 1); w < 0) ClMsgMgr::Instance()->DispErrMsg(this, w, 0, "");
  }
}

void ClT070Wnd::ResetPrintSettingsOnLeaving() {
  if (SelectedPeriod() < 0) return;
  if (m_nKind == ClT070Proc::kPay) {
    long calendar = 0, ym = 0, day = 0;
    if (ClGyomuMgr::Instance()->GetPayYMD(&calendar, &ym, &day) < 0) return;
    if (ym != m_lYm) return ResetPrintSettings(false);
    if (calendar != m_pProc->GetPayGroup()) ResetPrintSettings(true);
  } else if (m_nKind == ClT070Proc::kBonus) {
    StBCNTINFO current{};
    if (ClGyomuMgr::Instance()->GetBcntInfo(&current) < 0) return;
    int year = 0, round = 0;
    m_pProc->GetBonusAt(SelectedPeriod(), &year, &round);
    if (round != 0 && current.CurrentBonusCount != year * 100 + round) ResetPrintSettings(false);
  }
}

// The chosen period's title and date stay in memory: only the detail
// settings write the stored row, and leaving the period clears it.
int ClT070Wnd::LoadPrintSettings() {
  const bool plain = m_nLayout == 1 || m_nLayout == 2 || m_nLayout == 6;
  StPRIFINFO row{};
  row.Kbn = (plain ? 2 : 5) - (m_nKind == ClT070Proc::kPay ? 1 : 0);
  const long r = ClTblAcr::Instance()->SearchPrifInfo(&row);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return 0;
  }
  if (r == 0) {
    StPBPRNSTATE d;
    d.nSikyugakuPrintYN = d.nHasuPrintYN = d.nNenchougakuPrintYN = 1;
    d.nZengetsuPrintYN = d.nHasuUchiwakePrintYN = 1;
    row = payprn::RowOf(d);
    row.Kbn = (plain ? 2 : 5) - (m_nKind == ClT070Proc::kPay ? 1 : 0);
  }
  payprn::LoadRow(row, m_slip);
  CString title;
  DATE date = 0;
  m_pProc->MakePeriodTitle(title, date, m_nKind, 0);
  if (m_slip.strTitle.IsEmpty()) m_slip.strTitle = title;
  if (m_slip.dSikyuYMD == 0) m_slip.dSikyuYMD = date;
  return 1;
}

long ClT070Wnd::MakeTargetList(int notice) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  prn->ClearPDFSList();
  // The print orders are the processing object's blocks.
  m_hList[0] = m_hList[1] = nullptr;
  m_slip.hListA = m_slip.hListB = nullptr;
  m_slip.pFlagA = m_slip.pFlagB = nullptr;
  m_slip.nCountA = m_slip.nCountB = 0;
  SetDlgItemText(IDC_T070W_EMPTY, "");
  if (m_lYear < 2020 && m_nKind == ClT070Proc::kYearEnd) {
    SetButtons();
    return 0;
  }
  LoadPrintSettings();
  if (m_nKind != ClT070Proc::kYearEnd) {
    long counts[2] = {};
    if (long r = m_pProc->ReadPrintOrderLists(m_nKind, &m_hList[0], &counts[0], &m_hList[1], &counts[1]); r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      SetButtons();
      return r;
    }
    for (int i = 0; i < 2; ++i) m_flags[i].assign(static_cast<size_t>(counts[i] > 0 ? counts[i] : 0), 1);
    m_slip.hListA = m_hList[0];
    m_slip.nCountA = static_cast<int32_t>(counts[0]);
    m_slip.pFlagA = m_flags[0].data();
    m_slip.hListB = m_hList[1];
    m_slip.nCountB = static_cast<int32_t>(counts[1]);
    m_slip.pFlagB = m_flags[1].data();
    const int which = m_slip.nSikyugakuPrintYN ? 1 : 0;
    m_slip.nSelCount = static_cast<int32_t>(counts[which]);
    // An empty grid says why: the period's slips are the locked ones, or
    // the period has none (F12 and the preview stay off until then).
    if (counts[which] <= 0) {
      const bool pay = m_nKind == ClT070Proc::kPay;
      const bool unlocked = which == 1 && counts[0] > 0;
      SetDlgItemText(IDC_T070W_EMPTY,
                     unlocked ? (pay ? "給与データがロックされていないため、配信対象がいません。"
                                     : "賞与データがロックされていないため、配信対象がいません。")
                              : (pay ? "この月の給与データがないため、配信対象がいません。"
                                     : "この回の賞与データがないため、配信対象がいません。"));
    }
    const auto* staff = static_cast<const StSLIPSTAFFIDX*>(m_hList[which] ? GlobalLock(m_hList[which]) : nullptr);
    int n = 0;
    for (long i = 0; staff && i < counts[which]; ++i) {
      CString code, name;
      code.Format("%06ld", static_cast<long>(staff[i].ShainID));
      name.Format("%.*s", static_cast<int>(sizeof staff[i].Name), staff[i].Name);
      ++n;
      if (long r = prn->SetPDFSplitData(code, name, n, n); r != 0) {
        GlobalUnlock(m_hList[which]);
        return r;
      }
    }
    if (staff) GlobalUnlock(m_hList[which]);
  } else {
    const long r = MakeYearEndTargets(notice);
    if (r == 27601) {
      ClMsgMgr::Instance()->SetDtlMsg(m_strNotice.GetString());
      ClMsgMgr::Instance()->DispNmlMsg(this, 27601, nullptr);
    }
    if (r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      SetButtons();
      return r;
    }
    int n = 0;
    for (long index : m_yearEndRows) {
      StSLIPNDATROW row{};
      if (long got = m_pProc->GetYearEndRow(&row, index); got != 0) break;
      CString code, name;
      code.Format("%06ld", static_cast<long>(row.ShainID));
      name.Format("%.*s", static_cast<int>(sizeof row.Name), row.Name);
      ++n;
      if (long e = prn->SetPDFSplitData(code, name, n, n); e != 0) return e;
    }
  }
  SetButtons();
  return 0;
}

// The year's targets: settled rows, and the others unless a recalculation
// differs from what is stored. The year-end calculation cannot
// recalculate here (it says so), so their stored data is taken.
long ClT070Wnd::MakeYearEndTargets(int notice) {
  m_strNotice.Empty();
  m_yearEndRows.clear();
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&m_comp); r < 0) return r;
  m_nencho.NenchoTerm1();
  if (long r = m_nencho.NenchoInit1(m_lYear * 10000 + 1231); r < 0) return r;
  if (long r = m_nencho.NenchoInit2(); r < 0) {
    m_nencho.NenchoTerm2();
    return r;
  }
  long count = 0;
  const long from = m_lYear * 10000 + 101, to = m_lYear * 10000 + 1231;
  if (long r = m_pProc->OpenYearEndList(m_lYear, 0, from, to, &count); r < 0) return r;
  bool excluded = false;
  for (long i = 0; i < count; ++i) {
    StSLIPNDATROW row{};
    if (long r = m_pProc->GetYearEndRow(&row, i); r != 0) return r;
    if (!row.Adjusted) {
      StNDATINFO stored{};
      stored.NenchoYY = static_cast<int32_t>(m_lYear);
      stored.ShainID = row.ShainID;
      if (long r = ClTblAcr::Instance()->SearchNdatInfo(&stored); r < 0) return r;
      StNDATINFO again = stored;
      m_nencho.SetDenshiHaishinNencho(m_lYear);
      const long calc = m_nencho.CalcNencho(&again);
      if ((calc == 0 || calc == 1) && std::memcmp(&again, &stored, sizeof stored) != 0) {
        CString line;
        line.Format("社員コード：%06d  氏名：%.*s\r\n", static_cast<int>(row.ShainID), static_cast<int>(sizeof row.Name),
                    row.Name);
        m_strNotice += line;
        excluded = true;
        continue;
      }
    }
    m_yearEndRows.push_back(i);
  }
  m_nencho.NenchoTerm1();
  return excluded && notice ? 27601 : 0;
}

void ClT070Wnd::SetGridColumns() {
  ClTGrid& g = *m_pGrid;
  if (!g.GetSafeHwnd()) return;
  const long n = static_cast<long>(T070GridSplits().size());
  // The check picture is 19 pixels wide.
  static const long widths[4] = {30, 135, 80, 300};
  static const char* const titles[4] = {"選択", "氏名", "ステータス", "配信するファイル名"};
  static const long formats[4] = {0x20049L, 0x4019L, 0x4019L, 0x4019L};
  for (long vk : {VK_SPACE, VK_RETURN, VK_TAB, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN}) g.RegisterKey(vk, 0);
  g.RegisterKey(VK_TAB, 1);
  g.RegisterKey(VK_DOWN, 1);
  T070LayOutGrid(g, widths, titles, formats, 4, n + 20, n);
  g.SetRedraw(1);
  g.SetCurRow(0);
}

void ClT070Wnd::FillGridRows() {
  ClTGrid& g = *m_pGrid;
  if (!g.GetSafeHwnd()) return;
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_nSelectable = 0;
  auto& splits = T070GridSplits();
  StVARNELEDUSERINFO* users = nullptr;
  long userCount = 0;
  StVARNELEDFILECABINET* files = nullptr;
  long fileCount = 0;
  COleDateTime now;
  // Without the service nobody's state can be known: rows with an address
  // may be checked for the preview, and the distribution asks the service.
  const bool asked = m_nLoggedIn != 0;
  long companyId = asked ? LinkedCompany() : 0;
  if (asked && !splits.empty()) {
    if (companyId > 0) {
      if (long r = m_pProc->GetDistributionUsers(companyId, &users, &userCount); r < 0) {
        ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
        return;
      }
      if (!mgr->GetServerDateTime(&now)) {
        ClT070Proc::FreeUsers(users, userCount);
        return;
      }
      const CString key = m_nKind == ClT070Proc::kPay ? [&] {
        CString k;
        k.Format("%ld", m_lYm);
        return k;
      }()
                                                       : m_strPeriodKey;
      if (!mgr->GetFileCabinetList(&fileCount, &files, m_nKind, companyId, key)) fileCount = 0;
    }
  }
  // The master in one read, not once a row: the list may hold thousands.
  HGLOBAL shedBlock = nullptr;
  long shedCount = 0;
  if (long rr = gm->GetShedInfoList(&shedBlock, &shedCount); rr < 0) {
    ClT070Proc::FreeUsers(users, userCount);
    delete[] files;
    ClMsgMgr::Instance()->DispErrMsg(this, rr, 0, "");
    return;
  }
  const StSHEDINFO* sheds = shedBlock ? static_cast<const StSHEDINFO*>(GlobalLock(shedBlock)) : nullptr;
  g.SetRedraw(0);
  long r = 0;
  for (StPDFSPLITINFO& e : splits) {
    const long code = std::atol(e.szCode);
    const StVARNELEDUSERINFO* user = nullptr;
    for (long i = 0; i < userCount && users; ++i)
      if (users[i].lShainId == code) {
        user = &users[i];
        break;
      }
    const StSHEDINFO* hit = sheds ? std::lower_bound(sheds, sheds + shedCount, code,
                                                     [](const StSHEDINFO& m, long c) { return m.ShainID < c; })
                                  : nullptr;
    const StSHEDINFO master = hit && hit != sheds + shedCount && hit->ShainID == code ? *hit : StSHEDINFO{};
    const bool anyMail = master.MailAddress[0] || master.MailAddress1[0] || master.MailAddress2[0];
    const char* status = nullptr;
    bool checked = false;
    if (!asked) {
      status = anyMail ? kStatusUnknown : kStatusNoAddress;
      if (anyMail) ++m_nSelectable;
    } else if (user && user->lState != 0 && user->lState != 1 && companyId > 0) {
      status = kStatusNotSent;
      checked = true;
      ++m_nSelectable;
      for (long i = 0; i < fileCount && files; ++i) {
        if (files[i].employeeCode != code) continue;
        COleDateTime at;
        const bool future = files[i].reservationKey[0] && ClT070Proc::ParseDateHour(files[i].reservationKey, &at) &&
                            at > now;
        status = future ? kStatusReserved : kStatusSent;
        checked = false;
        break;
      }
      if (std::strcmp(T070GridUserMail(*user, user->lMailNo), T070GridMasterMail(master, user->lMailNo)) != 0) {
        status = kStatusUnauth;
        checked = false;
        --m_nSelectable;
      }
    } else {
      status = anyMail ? kStatusUnauth : kStatusNoAddress;
    }
    e.nSelect = checked ? 1 : 0;
    SetCheck(r, checked);
    CString who;
    who.Format("%s %s", e.szCode, e.szName);
    g.SetCellText(r, 1, static_cast<const char*>(who));
    g.SetCellText(r, 2, status);
    CString file;
    if (m_strBaseName.IsEmpty()) file.Format("%s.pdf", e.szCode);
    else file.Format("%s %s.pdf", e.szCode, m_strBaseName.GetString());
    g.SetCellText(r, 3, static_cast<const char*>(FileNameText(file)));
    const long back = static_cast<long>(look.gridAltRow[r % 2 == 0 ? 1 : 0]);
    const bool red = status == kStatusUnauth || status == kStatusNoAddress;
    for (long c = 0; c < 4; ++c) {
      g.SetProperty(ClTGrid::kCellBackColor, r, c, back);
      if (red) g.SetProperty(ClTGrid::kCellForeColor, r, c, kT070GridRed);
    }
    ++r;
  }
  if (shedBlock) {
    GlobalUnlock(shedBlock);
    GlobalFree(shedBlock);
  }
  ClT070Proc::FreeUsers(users, userCount);
  delete[] files;
  g.SetDataRows(r > 0 ? r : 0);
  g.SetRedraw(1);
  g.Refresh();
  g.SetCurRow(0);
  SetButtons();
  long reservations = 0;
  StRESERVATIONLIST* list = nullptr;
  if (asked) m_pProc->GetReservations(&reservations, &list);
  delete[] list;
  EnableId(IDC_T070W_RESERVATIONS, reservations > 0);
}

int ClT070Wnd::SetCheck(long row, bool on) {
  HBITMAP& bmp = m_hCheck[on ? 1 : 0];
  if (!bmp) bmp = LoadBitmap(T070GridModule(), MAKEINTRESOURCE(on ? IDB_T070W_CHECKED : IDB_T070W_UNCHECKED));
  if (!bmp) return 0;
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_BITMAP;
  d.bmp.hbitmap = bmp;
  IPicture* pic = nullptr;
  if (OleCreatePictureIndirect(&d, IID_IPicture, FALSE, reinterpret_cast<void**>(&pic)) == S_OK) {
    m_pGrid->SetCellPicture(row, 0, static_cast<IUnknown*>(pic));
    pic->Release();
  }
  m_pGrid->SetCellText(row, 0, on ? "1" : "0");
  m_pGrid->RefreshCell(row, 0);
  return 1;
}

void ClT070Wnd::ToggleCheck(long row) {
  const long rows = static_cast<long>(T070GridSplits().size());
  if (row < 0 || row >= rows) return;
  ClTGrid& g = *m_pGrid;
  if (g.GetCellText(row, 0) == "1") {
    SetCheck(row, false);
  } else {
    const std::string status = g.GetCellText(row, 2);
    if (status == kStatusNoAddress || status == kStatusUnauth) {
      g.SetCurRow(row);
      ClMsgMgr::Instance()->DispErrMsg(this, status == kStatusNoAddress ? -27615 : -27607, 0, "");
      return;
    }
    SetCheck(row, true);
  }
  CopyChecks();
  SetButtons();
}

void ClT070Wnd::CopyChecks() {
  long r = 0;
  for (StPDFSPLITINFO& e : T070GridSplits()) e.nSelect = m_pGrid->GetCellText(r++, 0) == "1" ? 1 : 0;
}

void ClT070Wnd::SelectAll(bool clear) {
  const long rows = static_cast<long>(T070GridSplits().size());
  for (long r = 0; r < rows; ++r) {
    const std::string status = m_pGrid->GetCellText(r, 2);
    SetCheck(r, !clear && status != kStatusNoAddress && status != kStatusUnauth);
  }
  CopyChecks();
  if (clear) {
    EnableId(IDC_T070W_SEND, false);
    EnableId(IDC_T070W_NONE, false);
    EnableId(IDC_T070W_ALL, true);
    EnableId(IDC_T070W_PREVIEW, false);
    m_pGrid->SetFocus();
    return;
  }
  const bool on = m_nKind == ClT070Proc::kYearEnd || m_nLayout != 0;
  EnableId(IDC_T070W_SEND, on);
  EnableId(IDC_T070W_PREVIEW, on);
  EnableId(IDC_T070W_ALL, false);
  EnableId(IDC_T070W_NONE, true);
  GetDlgItem(IDC_T070W_NONE)->SetFocus();
}

void ClT070Wnd::SetButtons() {
  const auto& splits = T070GridSplits();
  const bool any = !splits.empty();
  for (UINT id : {IDC_T070W_PASSWORD, IDC_T070W_ALL, IDC_T070W_NONE, IDC_T070W_SEND, IDC_T070W_GRID}) EnableId(id, any);
  int checked = 0;
  for (const StPDFSPLITINFO& e : splits) checked += e.nSelect ? 1 : 0;
  if (m_nKind == ClT070Proc::kYearEnd) {
    EnableId(IDC_T070W_SEND, checked > 0);
    EnableId(IDC_T070W_PREVIEW, checked > 0);
    EnableId(IDC_T070W_CHOOSE, false);
  } else {
    EnableId(IDC_T070W_CHOOSE, true);
    EnableId(IDC_T070W_SEND, m_nLayout != 0 && checked > 0);
    EnableId(IDC_T070W_PREVIEW, m_nLayout != 0 && checked > 0);
  }
  if (checked == 0 && m_nSelectable == 0) {
    EnableId(IDC_T070W_ALL, false);
    EnableId(IDC_T070W_NONE, false);
  } else if (checked == 0) {
    EnableId(IDC_T070W_ALL, true);
    EnableId(IDC_T070W_NONE, false);
  } else if (checked >= m_nSelectable) {
    EnableId(IDC_T070W_ALL, false);
    EnableId(IDC_T070W_NONE, true);
  }
  EnableId(IDC_T070W_GROUP, m_nKind == ClT070Proc::kPay);
  int year = 0, round = 0;
  if (m_nKind == ClT070Proc::kBonus) m_pProc->GetBonusAt(SelectedPeriod(), &year, &round);
  EnableId(IDC_T070W_DETAIL,
           !(m_nKind == ClT070Proc::kYearEnd || m_nLayout == 0 || (m_nKind == ClT070Proc::kBonus && round == 0)));
}
