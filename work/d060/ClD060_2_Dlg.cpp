// The confirmation dialog: pairing by hand, range and conditions.
#include "ClD060_2_Dlg.h"

#include <cstdio>
#include <cstring>

#include "ClD060Proc.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClD060ProcSub.h"
#include "D060Files.h"
#include "common/WorkDlg.h"
#include "plib/dialogsub.h"
#include "res/D060_res.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {

std::string Fit(const char* text, size_t n) {
  std::string s(text, strnlen(text, n));
  return s;
}

// The key pair of a code in the format's order.
void Key(const char* code, long format, long* a, long* b) {
  std::string p1, p2;
  *a = *b = 0;
  if (format >= 4) d060::SplitMax(code, &p1, &p2);
  else d060::SplitAmano(code, &p1, &p2);
  if (!d060::WholeNumber(p1, a)) *a = 0;
  if (!d060::WholeNumber(p2, b)) *b = 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(ClD060_2_Dlg, CDialog)
  ON_MESSAGE(kWorkFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_D060_2_ADD, OnAdd)
  ON_BN_CLICKED(IDC_D060_2_REMOVE, OnRemove)
  ON_BN_CLICKED(IDC_D060_2_IMPORT, OnImport)
  ON_BN_CLICKED(IDC_D060_2_ALL, OnRadio)
  ON_BN_CLICKED(IDC_D060_2_PERIOD, OnRadio)
  ON_BN_CLICKED(IDC_D060_2_HELP, OnHelp)
  ON_BN_CLICKED(IDC_D060_2_CANCEL, OnCancelButton)
  ON_EN_SETFOCUS(IDC_D060_2_FROM, OnFocusFrom)
  ON_EN_SETFOCUS(IDC_D060_2_TO, OnFocusTo)
  ON_EN_KILLFOCUS(IDC_D060_2_FROM, OnLeaveFrom)
  ON_EN_KILLFOCUS(IDC_D060_2_TO, OnLeaveTo)
END_MESSAGE_MAP()

ClD060_2_Dlg::ClD060_2_Dlg(ClD060Proc* proc, d060::CodeList* codes, d060::ShainList* shain, d060::PairList* pairs,
                           const char* workPath, const char* sourcePath, const char* formatText, long format,
                           CWnd* parent)
    : CDialog(IDD_D060_2, parent),
      m_proc(proc),
      m_codes(codes),
      m_shain(shain),
      m_pairs(pairs),
      m_work(workPath ? workPath : ""),
      m_source(sourcePath ? sourcePath : ""),
      m_formatText(formatText ? formatText : ""),
      m_format(format) {}

ClD060_2_Dlg::~ClD060_2_Dlg() { delete m_pSub; }

INT_PTR ClD060_2_Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(WorkModule());
  return CDialog::DoModal();
}

void ClD060_2_Dlg::SetRange(int mode, const char* from, const char* to) {
  m_rangeMode = mode;
  m_from = from ? from : "";
  m_to = to ? to : "";
}

std::string ClD060_2_Dlg::CodeLine(const StD060NOTSHOUGOUINFO& c) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%-10s %-12s", Fit(c.Code, 10).c_str(), Fit(c.Name, sizeof c.Name).c_str());
  return buf;
}

std::string ClD060_2_Dlg::ShainLine(const StD060SHEDTINFO& s) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%06d %-20s", s.ShainID, Fit(s.Name, sizeof s.Name).c_str());
  return buf;
}

std::string ClD060_2_Dlg::PairLine(const StD060SHOUGOUINFO& p) {
  char buf[120];
  std::snprintf(buf, sizeof buf, "%-10s %-12s %06d %-20s", Fit(p.Code, 10).c_str(), Fit(p.Name, 12).c_str(),
                p.ShainID, Fit(p.ShainName, sizeof p.ShainName).c_str());
  return buf;
}

bool ClD060_2_Dlg::CodeBefore(const char* a, const char* b, long format) {
  if (format == 7) return d060::FixedCodeBefore(a, b);
  long a1, a2, b1, b2;
  Key(a, format, &a1, &a2);
  Key(b, format, &b1, &b2);
  return a1 < b1 || (a1 == b1 && a2 < b2);
}

BOOL ClD060_2_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, nullptr);
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, WorkModule(), IDD_D060_2, kWorkFuncKeyMsg, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, nullptr);
    EndDialog(-10005);
    return FALSE;
  }
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    for (UINT id : {IDC_D060_2_CODES, IDC_D060_2_SHAIN, IDC_D060_2_PAIRS})
      if (CWnd* w = GetDlgItem(id)) w->SetFont(fix);
  Refresh();
  CheckRadioButton(IDC_D060_2_ALL, IDC_D060_2_PERIOD, IDC_D060_2_ALL);
  OnRadio();
  SendDlgItemMessage(IDC_D060_2_FROM, EM_LIMITTEXT, 10, 0);
  SendDlgItemMessage(IDC_D060_2_TO, EM_LIMITTEXT, 10, 0);
  CheckDlgButton(IDC_D060_2_OVERWRITE, m_overwrite ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_D060_2_RECALC, m_recalc ? BST_CHECKED : BST_UNCHECKED);
  for (UINT id : {IDC_D060_2_CODES, IDC_D060_2_SHAIN, IDC_D060_2_PAIRS}) SendDlgItemMessage(id, LB_SETCURSEL, 0, 0);
  return TRUE;
}

void ClD060_2_Dlg::Refresh() {
  auto fill = [&](UINT id, const std::vector<std::string>& lines) {
    SendDlgItemMessage(id, LB_RESETCONTENT, 0, 0);
    for (const auto& l : lines) SendDlgItemMessage(id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l.c_str()));
  };
  std::vector<std::string> a, b, c;
  for (const auto& e : *m_codes) a.push_back(CodeLine(e));
  for (const auto& e : *m_shain) b.push_back(ShainLine(e));
  for (const auto& e : *m_pairs) c.push_back(PairLine(e));
  fill(IDC_D060_2_CODES, a);
  fill(IDC_D060_2_SHAIN, b);
  fill(IDC_D060_2_PAIRS, c);
  // Which button had the focus is asked before it is disabled, which takes
  // the focus from it.
  const bool add = !a.empty() && !b.empty();
  const bool onAdd = ::GetFocus() == GetDlgItem(IDC_D060_2_ADD)->GetSafeHwnd();
  GetDlgItem(IDC_D060_2_ADD)->EnableWindow(add);
  if (!add && onAdd) GetDlgItem(IDC_D060_2_PAIRS)->SetFocus();
  const bool onRemove = ::GetFocus() == GetDlgItem(IDC_D060_2_REMOVE)->GetSafeHwnd();
  GetDlgItem(IDC_D060_2_REMOVE)->EnableWindow(!c.empty());
  if (c.empty() && onRemove) GetDlgItem(IDC_D060_2_CODES)->SetFocus();
}

void ClD060_2_Dlg::OnAdd() {
  const long n = static_cast<long>(SendDlgItemMessage(IDC_D060_2_CODES, LB_GETCURSEL, 0, 0));
  const long m = static_cast<long>(SendDlgItemMessage(IDC_D060_2_SHAIN, LB_GETCURSEL, 0, 0));
  if (n < 0 || m < 0 || n >= static_cast<long>(m_codes->size()) || m >= static_cast<long>(m_shain->size())) return;
  auto ci = std::next(m_codes->begin(), n);
  auto si = std::next(m_shain->begin(), m);
  StD060SHOUGOUINFO pair{};
  std::memcpy(pair.Code, ci->Code, sizeof pair.Code);
  std::memcpy(pair.Name, ci->Name, sizeof pair.Name);
  pair.ShainID = si->ShainID;
  pair.WorkGroupID = si->WorkGroupID;
  std::memcpy(pair.ShainName, si->Name, sizeof pair.ShainName);
  m_codes->erase(ci);
  m_shain->erase(si);
  auto at = m_pairs->begin();
  while (at != m_pairs->end() && !CodeBefore(pair.Code, at->Code, m_format)) ++at;
  m_pairs->insert(at, pair);
  Refresh();
  SendDlgItemMessage(IDC_D060_2_CODES, LB_SETCURSEL, n > 0 ? n - 1 : 0, 0);
  SendDlgItemMessage(IDC_D060_2_SHAIN, LB_SETCURSEL, m > 0 ? m - 1 : 0, 0);
  SendDlgItemMessage(IDC_D060_2_PAIRS, LB_SETCURSEL, 0, 0);
}

void ClD060_2_Dlg::OnRemove() {
  const long n = static_cast<long>(SendDlgItemMessage(IDC_D060_2_PAIRS, LB_GETCURSEL, 0, 0));
  if (n < 0 || n >= static_cast<long>(m_pairs->size())) return;
  auto pi = std::next(m_pairs->begin(), n);
  StD060NOTSHOUGOUINFO code{};
  std::memcpy(code.Code, pi->Code, sizeof code.Code);
  std::memcpy(code.Name, pi->Name, sizeof code.Name);
  auto at = m_codes->begin();
  while (at != m_codes->end() && !CodeBefore(code.Code, at->Code, m_format)) ++at;
  m_codes->insert(at, code);
  bool known = false;
  for (const auto& s : *m_shain) known = known || s.ShainID == pi->ShainID;
  if (!known) {
    StD060SHEDTINFO s{};
    s.ShainID = pi->ShainID;
    s.WorkGroupID = pi->WorkGroupID;
    std::memcpy(s.Name, pi->ShainName, sizeof s.Name);
    auto si = m_shain->begin();
    while (si != m_shain->end() && si->ShainID <= s.ShainID) ++si;
    m_shain->insert(si, s);
  }
  m_pairs->erase(pi);
  Refresh();
  SendDlgItemMessage(IDC_D060_2_CODES, LB_SETCURSEL, 0, 0);
  SendDlgItemMessage(IDC_D060_2_SHAIN, LB_SETCURSEL, 0, 0);
  SendDlgItemMessage(IDC_D060_2_PAIRS, LB_SETCURSEL, n > 0 ? n - 1 : 0, 0);
}

void ClD060_2_Dlg::OnRadio() {
  m_rangeMode = IsDlgButtonChecked(IDC_D060_2_ALL) ? 0 : 1;
  GetDlgItem(IDC_D060_2_FROM)->EnableWindow(m_rangeMode == 1);
  GetDlgItem(IDC_D060_2_TO)->EnableWindow(m_rangeMode == 1);
}

void ClD060_2_Dlg::LeaveDate(UINT id, std::string* kept) {
  CString text;
  GetDlgItemText(id, text);
  CConvYmd c;
  LONG date = 0;
  long era = 0;
  char out[64] = {};
  if (text.IsEmpty() || !c.ConvSeireki(&date, text.GetString()) || c.CheckDate(date) != 0 ||
      ClGyomuMgr::Instance()->GetGengou(&era) != 0) {
    kept->clear();
  } else {
    const int ok = era == 0 ? c.ConvWareki(out, date, 0) : c.ConvSeireki(out, date, 0);
    *kept = ok ? out : "";
  }
  SetDlgItemText(id, kept->c_str());
}

void ClD060_2_Dlg::OnFocusFrom() { SendDlgItemMessage(IDC_D060_2_FROM, EM_SETSEL, 0, -1); }
void ClD060_2_Dlg::OnFocusTo() { SendDlgItemMessage(IDC_D060_2_TO, EM_SETSEL, 0, -1); }
void ClD060_2_Dlg::OnLeaveFrom() { LeaveDate(IDC_D060_2_FROM, &m_from); }
void ClD060_2_Dlg::OnLeaveTo() { LeaveDate(IDC_D060_2_TO, &m_to); }

void ClD060_2_Dlg::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "D/D060dlg2.htm"); }

void ClD060_2_Dlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
  OnRadio();
}

void ClD060_2_Dlg::OnCancel() {
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  EndDialog(IDCANCEL);
}

void ClD060_2_Dlg::OnCancelButton() { EndDialog(IDCANCEL); }

LRESULT ClD060_2_Dlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnImport();
  return 0;
}

void ClD060_2_Dlg::OnImport() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (m_pairs->empty()) {
    msg->DispErrMsg(this, -31407, 0, nullptr);
    GetDlgItem(IDC_D060_2_PAIRS)->SetFocus();
    return;
  }
  if (IsDlgButtonChecked(IDC_D060_2_ALL)) m_rangeMode = 0;
  if (m_rangeMode == 1) {
    CConvYmd c;
    LONG a = 0, b = 0;
    if (m_from.empty() || m_to.empty()) {
      msg->DispErrMsg(this, -31411, 0, nullptr);
      GetDlgItem(m_from.empty() ? IDC_D060_2_FROM : IDC_D060_2_TO)->SetFocus();
      return;
    }
    c.ConvSeireki(&a, m_from.c_str());
    c.ConvSeireki(&b, m_to.c_str());
    if (a > b) {
      msg->DispErrMsg(this, -31412, 0, nullptr);
      GetDlgItem(IDC_D060_2_FROM)->SetFocus();
      return;
    }
  }
  m_overwrite = IsDlgButtonChecked(IDC_D060_2_OVERWRITE) ? 1 : 0;
  m_recalc = IsDlgButtonChecked(IDC_D060_2_RECALC) ? 1 : 0;
  if (long r = ImportTimeCard()) {
    msg->DispErrMsg(this, r, 0, nullptr);
    GetDlgItem(IDC_D060_2_PAIRS)->SetFocus();
    return;
  }
  if (m_firstDay && m_lastDay) {
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(static_cast<long>(m_pairs->size()));
    for (long d : {m_firstDay, m_lastDay}) {
      log->SetArray(d / 10000);
      log->SetArray(d / 100 % 100);
      log->SetArray(d % 100);
    }
    log->InsertLogData(14060, 36300, 3, 0, 0);
  }
  EndDialog(IDOK);
}
