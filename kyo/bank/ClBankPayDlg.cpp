// The transfer dialogs: print settings (10121) and transfer file (10111)
// with its settings per paying bank in the dialog-input table.
#include "ClBankPayDlg.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "../res/ZAMBKYO_res.h"
#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClFileReference.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClDeleteBackUpDlg.h"
#include "ClVARNELMgr.h"
#include "TblRecords.h"
#include "KyoDlg.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "win/paths.h"
#include "win/wndres.h"
#include "wlib/check.h"

namespace {



// Any kind other than 1 or 2 is named as salary, so an unknown value still gives a usable title.
const char* KindName(long kind) { return kind == 1 ? "賞与" : kind == 2 ? "還付金" : "給与"; }

// Two entries are the same account when bank, branch, account type and number agree. The names are
// left out, so a saved choice still matches after a bank's name changes.
bool Same(const StBPAYMOTOBANKCOMBODATA& a, const StBPAYMOTOBANKCOMBODATA& b) {
  return a.BankCode == b.BankCode && a.ShitenCode == b.ShitenCode && a.Kamoku == b.Kamoku && a.KozaNo == b.KozaNo;
}

// Entries go in by list order, because the dialogs turn a combo index straight back into an m_list
// index.
void FillCombo(CComboBox* c, const std::vector<StBPAYMOTOBANKCOMBODATA*>& list) {
  for (const auto* e : list) c->AddString(BankPayChoiceText(*e));
}

// A date of zero or less gives empty text, which is how an unset or invalid date clears its field.
// A nonzero era selects ConvSeireki, zero ConvWareki.
CString DateText(CConvYmd& ymd, long date, long era) {
  char t[64] = {};
  if (date > 0) {
    if (era) ymd.ConvSeireki(t, date, 0);
    else ymd.ConvWareki(t, date, 0);
  }
  return t;
}

// Leaving a date edit: a valid date in the dialog's style, else nothing.
void ReformatDate(CWnd* dlg, UINT id, CConvYmd& ymd, long era) {
  CString t;
  dlg->GetDlgItemText(id, t);
  dlg->SetDlgItemText(id, DateText(ymd, BankPayReadDate(t), era));
}

// The transfer date of the edit inside the accepted window, or 0 after
// telling the user (focus back on the date).
long WindowDate(CWnd* dlg, UINT id, long from, long to) {
  CString t;
  dlg->GetDlgItemText(id, t);
  const long date = BankPayReadDate(t);
  // BankPayReadDate returns 0 for unreadable text, so a bad date and one outside the window end in
  // the same message.
  if (date && ClBankPayProc::CheckEffectiveRange(date, from, to)) return date;
  ClMsgMgr::Instance()->DispErrMsg(dlg, -10071, 0, nullptr);
  dlg->GetDlgItem(id)->SetFocus();
  return 0;
}

}  // namespace

// Cuts a name to at most 16 bytes without splitting a double-byte character. Eight double-byte
// characters fill all 16 bytes; fifteen single-byte ones followed by a double-byte one give 15.
// strnlen bounds the scan at 31 bytes even if no terminator is found.
CString BankPayCut16(const char* name) {
  const size_t n = strnlen(name, 31);
  if (n <= 16) return CString(std::string(name, n).c_str());
  size_t i = 0;
  while (i < 16) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The ranges are the lead bytes of Shift-JIS; a byte in them takes the next byte with it.
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    // A lead byte at index 15 would have its second byte at index 16, beyond the limit, so the
    // character is dropped whole.
    if (lead && i == 15) break;
    i += lead ? 2 : 1;
  }
  return CString(std::string(name, i > 16 ? 16 : i).c_str());
}

// Padding both names to 16 bytes lines up the columns, provided the combo uses a fixed-width font,
// which both dialogs set. An account number 1234 appears as 0001234; an unknown account type
// leaves the brackets empty.
CString BankPayChoiceText(const StBPAYMOTOBANKCOMBODATA& c) {
  CString s;
  s.Format("%-16s %-16s [%s]%07d", BankPayCut16(c.BankName).GetString(), BankPayCut16(c.ShitenName).GetString(),
           c.Kamoku == 1 ? "普通" : c.Kamoku == 2 ? "当座" : "", c.KozaNo);
  return s;
}

// Returns the date as a number in the form YYYYMMDD, or 0 for anything that is not a real date;
// callers treat 0 as "no date".
long BankPayReadDate(const CString& text) {
  CConvYmd ymd;
  LONG d = 0;
  if (text.IsEmpty() || !ymd.ConvSeireki(&d, text)) return 0;
  if (ymd.CheckDate(d) != 0) return 0;
  // Checks the day against the length of its month: 20240230 splits into 2024, 2 and 30, and 30 is
  // more than the 29 days of that February.
  if (d % 100 > ymd.GetMaxDay(static_cast<short>(d / 10000), static_cast<short>(d / 100 % 100))) return 0;
  return d;
}

// ---- 10121 ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(ClBankPayPrnD, CDialog)
  ON_MESSAGE(kKyoFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_BPP_SET, OnSet)
  ON_BN_CLICKED(IDC_BPP_SAKITOTAL, OnSakiTotal)
  ON_BN_CLICKED(IDC_BKYO_HELP, OnHelpBtn)
  ON_EN_SETFOCUS(IDC_BPP_DATE, OnDateFocus)
  ON_EN_KILLFOCUS(IDC_BPP_DATE, OnDateLeave)
END_MESSAGE_MAP()

ClBankPayPrnD::ClBankPayPrnD(CWnd* parent, StBPAYPRNDATA& options, long era, ClBankPayProc* proc, long kind,
                             long form, long from, long to)
    : CDialog(IDD_BKYO_BPAYPRN, parent), m_opt(options), m_era(era), m_proc(proc), m_kind(kind), m_form(form),
      m_from(from), m_to(to) {}

// The dialog owns the entries that GetCompMotoBankData put in m_list. The options hold copies of
// them, not pointers, so freeing the list leaves the chosen accounts intact.
ClBankPayPrnD::~ClBankPayPrnD() {
  for (auto* e : m_list) delete e;
  delete m_sub;
}

BOOL ClBankPayPrnD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) {
    // Set-up failures close the dialog with a negative code, which DoModal returns, so a caller
    // can tell them from IDOK and IDCANCEL.
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  CString title;
  title.Format(m_form == 0 ? "%s振込依頼書" : "%s銀行振込一覧表", KindName(m_kind));
  SetDlgItemText(IDC_BPP_FORM, title);
  if (!m_sub->InitDll(this, KyoModule(), IDD_BKYO_BPAYPRN, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  // The choice texts are padded with spaces, so their columns line up only in a fixed-width font.
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont())
    for (int id : {IDC_BPP_IRAIMOTO, IDC_BPP_IRAISAKI}) GetDlgItem(id)->SetFont(fix);
  // The list must be loaded before DataToView, which fills the combos from it. A missing proc is
  // treated like a failed load, with -10007.
  if (long r = m_proc ? m_proc->GetCompMotoBankData(&m_list) : -10007; r < 0) {
    EndDialog(r);
    return FALSE;
  }
  DataToView();
  return TRUE;
}

// Form 0, the request form, fills both account combos; the other forms leave them empty and
// disabled and offer the all-names box instead.
void ClBankPayPrnD::DataToView() {
  SetDlgItemText(IDC_BPP_DATE, DateText(m_ymd, m_opt.FurikomiYMD, m_era));
  auto* moto = GetDlgItemAs<CComboBox>(IDC_BPP_IRAIMOTO);
  auto* saki = GetDlgItemAs<CComboBox>(IDC_BPP_IRAISAKI);
  const bool request = m_form == 0;
  if (request) {
    FillCombo(moto, m_list);
    saki->AddString("指定なし");
    FillCombo(saki, m_list);
    // The paying account defaults to the first entry. In the second combo, index 0 is the "not
    // specified" entry, so list entry 2 sits at index 3.
    int m = m_list.empty() ? -1 : 0, s = 0;
    for (size_t i = 0; i < m_list.size(); ++i) {
      if (Same(*m_list[i], m_opt.Moto)) m = static_cast<int>(i);
      // A bank code of 0 means that no account was specified, so it is not looked up in the list.
      if (m_opt.IraiBank.BankCode > 0 && Same(*m_list[i], m_opt.IraiBank)) s = static_cast<int>(i) + 1;
    }
    moto->SetCurSel(m);
    saki->SetCurSel(s);
  }
  const bool choose = request && !m_list.empty();
  moto->EnableWindow(choose);
  GetDlgItem(IDC_BPP_BANKLABEL)->EnableWindow(choose);
  saki->EnableWindow(request);
  GetDlgItem(IDC_BPP_ALLNAMES)->EnableWindow(!request);
  // On the request form the box is shown checked and locked; OnSet then leaves the stored AllNames
  // alone, so this display value does not reach the options.
  CheckDlgButton(IDC_BPP_ALLNAMES, request ? 1 : m_opt.AllNames != 0);
  CheckDlgButton(IDC_BPP_SAKITOTAL, m_opt.SakiTotal != 0);
  // Has to follow the check of IDC_BPP_SAKITOTAL, because ShowCombo reads that button to decide
  // which of the two combos is visible.
  ShowCombo();
}

void ClBankPayPrnD::ShowCombo() {
  const bool saki = IsDlgButtonChecked(IDC_BPP_SAKITOTAL) != 0;
  GetDlgItem(IDC_BPP_IRAISAKI)->ShowWindow(saki ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_BPP_IRAIMOTO)->ShowWindow(saki ? SW_HIDE : SW_SHOW);
}

void ClBankPayPrnD::OnSakiTotal() { ShowCombo(); }

// The range 0 to -1 selects the whole text, so typing replaces the old date.
void ClBankPayPrnD::OnDateFocus() { SendDlgItemMessage(IDC_BPP_DATE, EM_SETSEL, 0, -1); }

void ClBankPayPrnD::OnDateLeave() { ReformatDate(this, IDC_BPP_DATE, m_ymd, m_era); }

void ClBankPayPrnD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "common/BPAYPRN.htm"); }

// Function keys arrive through the message number given to InitDll; F12 runs the same checks as
// the set button.
LRESULT ClBankPayPrnD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}

// Both checks that can refuse the input come before the first write to m_opt, so a refused attempt
// leaves the options as they were.
void ClBankPayPrnD::OnSet() {
  const long date = WindowDate(this, IDC_BPP_DATE, m_from, m_to);
  if (!date) return;
  const bool request = m_form == 0;
  const bool saki = IsDlgButtonChecked(IDC_BPP_SAKITOTAL) != 0;
  if (request) {
    if (m_list.empty()) {
      ClMsgMgr::Instance()->DispErrMsg(this, -15302, 0, nullptr, KindName(m_kind));
      return;
    }
    const int m = GetDlgItemAs<CComboBox>(IDC_BPP_IRAIMOTO)->GetCurSel();
    // No selection, index -1, falls back to the first entry; the empty list has already been
    // turned away.
    m_opt.Moto = *m_list[m < 0 ? 0 : m];
  }
  m_opt.FurikomiYMD = date;
  m_opt.SakiTotal = saki ? 1 : 0;
  if (!request) {
    m_opt.AllNames = IsDlgButtonChecked(IDC_BPP_ALLNAMES) ? 1 : 0;
    m_opt.IraiBank = StBPAYMOTOBANKCOMBODATA{};
  } else if (saki) {
    const int s = GetDlgItemAs<CComboBox>(IDC_BPP_IRAISAKI)->GetCurSel();
    // Undoes the shift made by the "not specified" entry. Index 0 or no selection stores a zeroed
    // account, which DataToView shows as "not specified" next time.
    m_opt.IraiBank = s >= 1 ? *m_list[s - 1] : StBPAYMOTOBANKCOMBODATA{};
  }
  EndDialog(IDOK);
}

// Enter reaches a dialog as IDOK. Passing key 13 to m_sub instead of calling the base class keeps
// Enter from closing the dialog without the checks in OnSet.
void ClBankPayPrnD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(13);
}

void ClBankPayPrnD::OnCancel() {
  // While CheckPullDown reports true, the cancel ends here and the dialog stays open.
  if (m_sub && m_sub->CheckPullDown()) return;
  EndDialog(IDCANCEL);
}

// ---- 10111 ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(ClBankPayFBD, CDialog)
  ON_MESSAGE(kKyoFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_BPF_OK, OnBankPayFDOk)
  ON_BN_CLICKED(IDC_BPF_REF, OnBankPayFDRef)
  ON_BN_CLICKED(IDC_BPF_COMMA, OnComma)
  ON_BN_CLICKED(IDC_BPF_STORAGE, OnStorage)
  ON_BN_CLICKED(IDC_BKYO_HELP, OnHelpBtn)
  ON_CBN_CLOSEUP(IDC_BPF_BANK, OnCloseUpBank)
  ON_EN_SETFOCUS(IDC_BPF_DATE, OnDateFocus)
  ON_EN_KILLFOCUS(IDC_BPF_DATE, OnDateLeave)
  ON_EN_SETFOCUS(IDC_BPF_FILE, OnFileFocus)
END_MESSAGE_MAP()

ClBankPayFBD::ClBankPayFBD(CWnd* parent, StBPAYFDDATA& options, long era, ClBankPayProc* proc, long kind, long from,
                           long to)
    : CDialog(IDD_BKYO_BPAYFD, parent), m_opt(options), m_era(era), m_from(from), m_to(to), m_proc(proc),
      m_kind(kind), m_pathFunction(kind == 1 ? 103 : kind == 2 ? 104 : 102) {}

ClBankPayFBD::~ClBankPayFBD() {
  for (auto* e : m_list) delete e;
  delete m_sub;
}

// Used both for the rows InsertSettingFD writes for a new bank and as the fallback in DataToView
// when no path is known.
CString ClBankPayFBD::DefaultPath() const {
  CString docs;
  ClFileMgr::Instance()->GetMyDocumentsPath(docs);
  return docs + "DATA";
}

BOOL ClBankPayFBD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_sub->InitDll(this, KyoModule(), IDD_BKYO_BPAYFD, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) GetDlgItem(IDC_BPF_BANK)->SetFont(fix);
  long r = m_proc ? m_proc->GetCompMotoBankData(&m_list) : -10007;
  if (r >= 0) {
    SendDlgItemMessage(IDC_BPF_FILE, EM_LIMITTEXT, 255, 0);
    // InitSettingFD compares the saved settings with m_list, so it runs only after the accounts
    // have been loaded.
    r = InitSettingFD();
  }
  if (r < 0) {
    EndDialog(r);
    return FALSE;
  }
  DataToView();
  // The storage choice as saved under the caller's id.
  int32_t stored = 0;
  // The saved choice counts only when the caller gave an id and the read returns 0; otherwise
  // ChkVMDBAgreeInfo supplies the default. The 4 is the size of the int32_t buffer.
  if (m_saveId.IsEmpty() || ClSaveMgr::Instance()->GetSaveData(2, m_saveId, &stored, 4) != 0)
    stored = static_cast<int32_t>(ClVARNELMgr::Inst()->ChkVMDBAgreeInfo());
  // Kept so that SendFileAndSaveData can tell whether the choice has changed.
  m_storageLoaded = stored;
  CheckDlgButton(IDC_BPF_STORAGE, stored != 0);
  // CheckDlgButton sends no click notification, so the controls that depend on the box are updated
  // by hand.
  OnStorage();
  return TRUE;
}

// Gives each bank in m_list a set of default settings if it has no row for function 101, then
// loads those of the current bank.
long ClBankPayFBD::InitSettingFD() {
  long n = 0;
  std::vector<long> have;
  if (long r = m_proc->CreateRecordSetDLGIT(101, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StDLGITGINKOUID id{};
    if (long r = m_proc->GetDLGITGinkouID(i, &id); r < 0) return r;
    have.push_back(id.GinkouID);
  }
  for (const auto* c : m_list) {
    bool seen = false;
    for (long b : have) seen = seen || b == c->BankCode;
    if (!seen) {
      InsertSettingFD(c->BankCode);
      // Remembering the bank at once keeps two accounts at the same bank from inserting its
      // settings twice.
      have.push_back(c->BankCode);
    }
  }
  LoadSettingFD();
  return 0;
}

// Writes the flags under 101 and the default path under 102 to 104, the three functions
// m_pathFunction chooses from by kind. One transaction covers the four rows, because InitSettingFD
// looks only for 101 and would not notice missing paths later.
long ClBankPayFBD::InsertSettingFD(long bank) {
  const CString path = DefaultPath();
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long r = g->UpdateDlgit(101, bank, 0, "110", 0);
  // The loop stops at the first failure, leaving the error in r for the rollback below.
  for (long f = 102; r >= 0 && f <= 104; ++f) r = g->UpdateDlgit(f, bank, 0, path, 0);
  if (r < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  return ClDataAcr::CommitTrans(16);
}

// A valid m_selected decides the account. Otherwise the one in the options stays, or the first
// entry is taken if no bank is set there.
long ClBankPayFBD::LoadSettingFD() {
  if (m_selected >= 0 && m_selected < static_cast<int>(m_list.size())) m_opt.Moto = *m_list[m_selected];
  else if (m_opt.Moto.BankCode == 0 && !m_list.empty()) m_opt.Moto = *m_list[0];
  StDLGIINFO d{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(101, m_opt.Moto.BankCode, &d, &rows); r < 0) return r;
  if (rows == 0) {
    // A bank without saved settings shows what InsertSettingFD would have
    // written, never the previous bank's.
    std::snprintf(d.SaveData, sizeof d.SaveData, "110");
    // An empty name makes DataToView put in the default path.
    m_opt.FileName[0] = 0;
  }
  // The flags are one digit each, in the order line end, end-of-file mark, comma form: "110" turns
  // on the first two. Testing each earlier digit first stops a shorter string at its terminator.
  m_opt.CrLf = d.SaveData[0] == '1';
  m_opt.Eof = d.SaveData[0] && d.SaveData[1] == '1';
  m_opt.Comma = d.SaveData[0] && d.SaveData[1] && d.SaveData[2] == '1';
  // This query reuses d, so the flags had to be taken out of it before.
  if (ClGyomuMgr::Instance()->GetDlgitInfo(m_pathFunction, m_opt.Moto.BankCode, &d, &rows) == 0 && rows > 0)
    std::snprintf(m_opt.FileName, sizeof m_opt.FileName, "%s", d.SaveData);
  return 0;
}

// Saves what the controls show under the bank in m_opt.Moto, not the one selected in the combo.
// During a bank change that is still the previous bank, whose settings are on the screen.
long ClBankPayFBD::UpdateSettingFD() {
  char flags[4] = {IsDlgButtonChecked(IDC_BPF_CRLF) ? '1' : '0', IsDlgButtonChecked(IDC_BPF_EOF) ? '1' : '0',
                   IsDlgButtonChecked(IDC_BPF_COMMA) ? '1' : '0', 0};
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (long r = g->UpdateDlgit(101, m_opt.Moto.BankCode, 1, flags, 1); r < 0) return r;
  CString file;
  GetDlgItemText(IDC_BPF_FILE, file);
  std::snprintf(m_opt.FileName, sizeof m_opt.FileName, "%s", file.GetString());
  return g->UpdateDlgit(m_pathFunction, m_opt.Moto.BankCode, 1, m_opt.FileName, 1);
}

void ClBankPayFBD::DataToView() {
  // This method runs again on each bank change; the date is set only the first time, so one the
  // user has typed survives the switch.
  if (!m_dateShown) {
    SetDlgItemText(IDC_BPF_DATE, DateText(m_ymd, m_opt.FurikomiYMD, m_era));
    m_dateShown = true;
  }
  auto* combo = GetDlgItemAs<CComboBox>(IDC_BPF_BANK);
  combo->ResetContent();
  FillCombo(combo, m_list);
  int sel = m_list.empty() ? -1 : 0;
  for (size_t i = 0; i < m_list.size(); ++i)
    if (Same(*m_list[i], m_opt.Moto)) {
      sel = static_cast<int>(i);
      break;
    }
  combo->SetCurSel(sel);
  combo->EnableWindow(!m_list.empty());
  // Keeps m_selected in step with the combo, since OnCloseUpBank compares against it to detect a
  // change.
  m_selected = sel;
  if (!m_opt.FileName[0]) std::snprintf(m_opt.FileName, sizeof m_opt.FileName, "%s", DefaultPath().GetString());
  SetDlgItemText(IDC_BPF_FILE, m_opt.FileName);
  CheckDlgButton(IDC_BPF_CRLF, m_opt.CrLf != 0);
  CheckDlgButton(IDC_BPF_EOF, m_opt.Eof != 0);
  CheckDlgButton(IDC_BPF_COMMA, m_opt.Comma != 0);
  // Comes after the three check boxes are set, because it reads the comma box and may override the
  // other two.
  SetCtrlMask();
}

// The comma form forces line ends on and the end-of-file mark off, and locks both. Clearing the
// comma box unlocks them but does not bring back their earlier state.
void ClBankPayFBD::SetCtrlMask() {
  const bool comma = IsDlgButtonChecked(IDC_BPF_COMMA) != 0;
  if (comma) {
    CheckDlgButton(IDC_BPF_CRLF, 1);
    CheckDlgButton(IDC_BPF_EOF, 0);
  }
  for (int id : {IDC_BPF_CRLF, IDC_BPF_EOF, IDC_BPF_RECLEN}) GetDlgItem(id)->EnableWindow(!comma);
}

void ClBankPayFBD::ViewToData() {
  CString t;
  GetDlgItemText(IDC_BPF_DATE, t);
  m_opt.FurikomiYMD = BankPayReadDate(t);
  const int sel = GetDlgItemAs<CComboBox>(IDC_BPF_BANK)->GetCurSel();
  // Without a valid selection the account already in the options is kept.
  if (sel >= 0 && sel < static_cast<int>(m_list.size())) m_opt.Moto = *m_list[sel];
  GetDlgItemText(IDC_BPF_FILE, t);
  std::snprintf(m_opt.FileName, sizeof m_opt.FileName, "%s", t.GetString());
  m_opt.CrLf = IsDlgButtonChecked(IDC_BPF_CRLF) ? 1 : 0;
  m_opt.Eof = IsDlgButtonChecked(IDC_BPF_EOF) ? 1 : 0;
  m_opt.Comma = IsDlgButtonChecked(IDC_BPF_COMMA) ? 1 : 0;
}

void ClBankPayFBD::OnCloseUpBank() {
  const int sel = GetDlgItemAs<CComboBox>(IDC_BPF_BANK)->GetCurSel();
  // The list also closes when the same bank is picked again; then there is nothing to save or
  // reload.
  if (sel == m_selected) return;
  // The order matters: save first, while m_opt.Moto is still the old bank, then move m_selected,
  // load the new bank's settings and show them. Loading first would store the old bank's controls
  // under the new one.
  UpdateSettingFD();
  m_selected = sel;
  LoadSettingFD();
  DataToView();
}

void ClBankPayFBD::OnDateFocus() { SendDlgItemMessage(IDC_BPF_DATE, EM_SETSEL, 0, -1); }
void ClBankPayFBD::OnFileFocus() { SendDlgItemMessage(IDC_BPF_FILE, EM_SETSEL, 0, -1); }

void ClBankPayFBD::OnDateLeave() { ReformatDate(this, IDC_BPF_DATE, m_ymd, m_era); }

void ClBankPayFBD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "common/BPAYFD.htm"); }

LRESULT ClBankPayFBD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnBankPayFDOk();
  return 0;
}

void ClBankPayFBD::OnBankPayFDRef() {
  CString file;
  GetDlgItemText(IDC_BPF_FILE, file);
  // Splits at the last backslash: C:\a\b.txt gives folder C:\a and name b.txt. Without a backslash
  // the whole text is the name and the folder stays empty.
  const int cut = file.ReverseFind('\\');
  const CString folder = cut >= 0 ? file.Left(cut) : CString();
  const CString name = cut >= 0 ? file.Mid(cut + 1) : file;
  ClFileReference ref(FALSE, 0x804, "すべてのファイル (*.*)|*.*||", "保存するファイルを指定する", folder, name, this);
  if (ref.DoModal() == IDOK) SetDlgItemText(IDC_BPF_FILE, ref.GetPathName());
}

void ClBankPayFBD::OnStorage() {
  const bool on = IsDlgButtonChecked(IDC_BPF_STORAGE) != 0;
  // The storage service cannot be reached here: no quota to show.
  SetDlgItemText(IDC_BPF_CAPACITY, "-MB / -MB");
  GetDlgItem(IDC_BPF_LINK)->EnableWindow(on);
}

// Returns 1 when the path may be written and 0 when the user declined or an error was shown; on 0
// the dialog stays open.
int ClBankPayFBD::CheckFileName(const CString& path) {
  CCheck check;
  int exists = 0, floppy = 0;
  unsigned type = 0;
  int r = check.CheckFileName(path, &exists, &floppy, &type);
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // This code leads to the offer to create the folder; other negative results are shown as errors.
  if (r == -10050) {
    if (msg->DispNmlMsg(this, 11807, nullptr) != IDOK) return 0;
    const int cut = path.ReverseFind('\\');
    // A backslash at position 0, or none, leaves no folder part to create, so it is reported like
    // a failed creation.
    if (cut <= 0 || ClFileMgr::CreateFolder(path.Left(cut), 0) != 1) {
      msg->DispErrMsg(this, -10019, 0, nullptr);
      GetDlgItem(IDC_BPF_FILE)->SetFocus();
      return 0;
    }
    // A folder created just now cannot hold the file yet, so the overwrite question is skipped.
    exists = 0;
  } else if (r < 0) {
    msg->DispErrMsg(this, r, 0, nullptr);
    GetDlgItem(IDC_BPF_FILE)->SetFocus();
    return 0;
  }
  if (exists && msg->DispNmlMsg(this, 10501, nullptr) != IDYES) return 0;
  // Write access is tested last, after the folder exists and the user has agreed to overwrite.
  if (int w = check.CheckWriteAccess(path); w < 0) {
    msg->DispErrMsg(this, w, 0, nullptr);
    return 0;
  }
  return 1;
}

// Checks the date, then the account list, then the file, and touches m_opt only when all three
// pass.
void ClBankPayFBD::OnBankPayFDOk() {
  if (!WindowDate(this, IDC_BPF_DATE, m_from, m_to)) return;
  CString t;
  if (m_list.empty()) {
    ClMsgMgr::Instance()->DispErrMsg(this, -15301, 0, nullptr);
    return;
  }
  GetDlgItemText(IDC_BPF_FILE, t);
  if (!CheckFileName(t)) {
    GetDlgItem(IDC_BPF_FILE)->SetFocus();
    return;
  }
  // Must precede UpdateSettingFD, which saves under the account that ViewToData has just copied
  // from the combo.
  ViewToData();
  UpdateSettingFD();
  // Copied into a member because the check box is gone once the dialog has closed, while
  // SendFileAndSaveData still needs the choice.
  m_storageChosen = IsDlgButtonChecked(IDC_BPF_STORAGE) ? 1 : 0;
  EndDialog(IDOK);
}

void ClBankPayFBD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(13);
}

void ClBankPayFBD::OnCancel() { OnBankPayFDCancel(); }

void ClBankPayFBD::OnBankPayFDCancel() {
  // Cancelling also stores the flags and path shown for the current bank; the date and the storage
  // choice are not saved here.
  UpdateSettingFD();
  if (m_sub && m_sub->CheckPullDown()) return;
  EndDialog(IDCANCEL);
}

// Works from members alone, not from controls, so it can run after the dialog has closed and the
// file has been written. It sends the file if storage was chosen, saves a changed choice, and
// after a successful upload checks how full the storage is.
void ClBankPayFBD::SendFileAndSaveData(CWnd* parent) {
  int uploaded = 0;
  if (m_storageChosen) {
    ClVARNELMgr* v = ClVARNELMgr::Inst();
    // The comma operator sets the mode before Authenticate runs, and && skips both when Init
    // returns 0.
    const bool ready = v->Init(parent) != 0 && (v->SetAuthMode(1), v->Authenticate(1) == 1);
    if (ready) {
      v->SetFileInfo("", 0);
      v->SetParent(parent);
      if (v->SendTFile(m_opt.FileName, 3)) {
        uploaded = 1;
        ClLogMgr::Instance()->SetArray(m_opt.FileName);
        ClLogMgr::Instance()->InsertLogData(m_parentId, 10704, 5, 0, 0);
      }
    }
    // The file stays where it was written, and the user is told so.
    if (!uploaded) ClMsgMgr::Instance()->DispErrMsg(parent, -15307, 0, nullptr, ClVARNELMgr::NotAvailableText());
  }
  // The choice is saved whether or not the upload worked, but only when it differs from the loaded
  // one and the caller gave an id.
  if (m_storageChosen != m_storageLoaded && !m_saveId.IsEmpty()) {
    int32_t v = m_storageChosen;
    ClSaveMgr::Instance()->SetSaveData(2, m_saveId, &v, 4);
  }
  if (!uploaded) return;
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  char max[32] = {}, use[32] = {};
  v->GetStorageMaxVol(max, sizeof max);
  v->GetStorageUseVol(use, sizeof use);
  // The volumes come as text and are divided down twice by 1024, from bytes to megabytes. A
  // maximum of 1048576000 gives 1000; with 996147200 in use, 950, the share is 95 percent and the
  // question appears.
  const long capacity = static_cast<long>(std::strtod(max, nullptr) / 1024 / 1024);
  const double used = std::strtod(use, nullptr) / 1024 / 1024;
  // Text that is not a number becomes 0 through strtod; the test then yields 0 percent and avoids
  // dividing by zero.
  const double percent = capacity > 0 && used > 0 ? used / capacity * 100 : 0;
  if (percent >= 90.0 && ClMsgMgr::Instance()->DispNmlMsg(parent, 10821, nullptr) == IDYES) {
    int signedIn = 1;
    ClDeleteBackUpDlg del(&signedIn, parent);
    if (del.DoModal() == IDCANCEL) ClLogMgr::Instance()->InsertLogData(190, 10200, 1, 0, 0);
  }
}
