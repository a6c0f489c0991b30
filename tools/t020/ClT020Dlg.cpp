// Dialog 9111, step 1 of the journal export (see ClT020Dlg.h). The bridge
// and storage parts follow the file-mode parts.
#include "ClT020Dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <sys/stat.h>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClT020_2_Dlg.h"
#include "ClT020Sht.h"
#include "ClVARNELMgr.h"
#include "frame/ScreenMaker.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "t020/ClT020Proc.h"
#include "t020/T020Dlg.h"
#include "t020/T020Formats.h"
#include "t020/res/T020_res.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"
#include "win/afxdlgs.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/shlobj.h"
#include "win/unaligned.h"
#include "wlib/check.h"
#include "wlib/conv.h"

namespace {

// The order matters: an index here is the position given to T020RateOfPosition and the index into
// shown[] in ShowRates. Moving an entry would pair a radio with another button's rate.
const UINT kT020RateIds[] = {IDC_T020_RATE3, IDC_T020_RATE5, IDC_T020_RATE8, IDC_T020_RATE8K, IDC_T020_RATE10};
// The index is the value stored in the record's Numbering field. Index 1 is the only choice that
// uses the start number, which is why the code below compares with 1.
const UINT kT020NumIds[] = {IDC_T020_NUM_MAX, IDC_T020_NUM_FROM, IDC_T020_NUM_NONE};
// The index is the value stored in TaxMethod. Validate treats index 2 specially, and
// SelectAccountData has a table of its own that must keep this same order.
const UINT kT020TaxIds[] = {IDC_T020_TAX_OUT, IDC_T020_TAX_IN, IDC_T020_TAX_NONE, IDC_T020_TAX_AS};

ClMsgMgr* T020Msg() { return ClMsgMgr::Instance(); }

// Reads one saved item of this dialog. A failed lookup and an empty text both return the value as
// constructed, while a saved "0" sets present, so callers can tell a stored zero from nothing
// stored.
T020SavedValue T020SavedItem(long item) {
  StDLGIINFO rec{};
  T020SavedValue out;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(kT020DlgKino, item, &rec) != 0) return out;
  // The last byte is forced to a terminator so that the test and atoi below stay inside the
  // buffer, however the record was filled.
  rec.SaveData[sizeof rec.SaveData - 1] = '\0';
  if (!rec.SaveData[0]) return out;
  out.present = true;
  out.value = std::atoi(rec.SaveData);
  return out;
}

// A saved 4-byte flag, or the storage terms' state when none is saved.
int T020SavedFlag(const char* key) {
  int32_t v = 0;
  // Any non-zero saved value becomes 1. The storage terms are consulted only when the read fails,
  // so a saved 0 is respected.
  if (ClSaveMgr::Instance()->GetSaveData(2, key, &v, sizeof v) == 0) return v ? 1 : 0;
  return ClVARNELMgr::Inst()->ChkVMDBAgreeInfo() ? 1 : 0;
}

}  // namespace

// signedIn is both input and output: it is set on success and not cleared here, so once signed in,
// a later Authenticate that fails still returns 1. A failed Init returns 0 whatever the flag says
// and leaves it alone. SetAuthMode(1) is called only until the first success. ShowUsage passes
// mode 0 with the add-user part hidden; the storage radio and the Next button pass mode 1.
int T020StorageSignIn(CWnd* parent, int* signedIn, long authMode, bool hideAddUser) {
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  if (!v || !v->Init(parent)) return 0;
  if (!*signedIn) v->SetAuthMode(1);
  if (hideAddUser) v->SetShowAddUser(0);
  if (v->Authenticate(authMode) == 1) *signedIn = 1;
  return *signedIn ? 1 : 0;
}

// The client gives both sizes as text in bytes. Capacity is cut to whole megabytes and the
// percentage is worked from that cut figure: "1610612736" and "805306368" give 1536, 768.0 and
// 50.0. A capacity below one megabyte becomes 0, and the test then gives 0 percent instead of
// dividing by zero. The result tells only whether a capacity text came back.
bool T020StorageUsage(long* capacityMb, double* usedMb, double* percent) {
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  char max[32] = {}, use[32] = {};
  v->GetStorageMaxVol(max, sizeof max);
  v->GetStorageUseVol(use, sizeof use);
  *capacityMb = static_cast<long>(std::strtod(max, nullptr) / 1024 / 1024);
  *usedMb = std::strtod(use, nullptr) / 1024 / 1024;
  *percent = *capacityMb > 0 && *usedMb > 0 ? *usedMb / *capacityMb * 100 : 0;
  return max[0] != '\0';
}

// The first focus range covers each id from IDC_T020_FROMYEAR to IDC_T020_OUTFILE, so it depends
// on the numeric order of the ids in the resource header. Single controls are also written as
// ranges, because a range handler receives the control id and one function can then serve both
// years or both months.
BEGIN_MESSAGE_MAP(ClT020Dlg, CDialog)
  ON_MESSAGE(kT020KeyMsg, OnFuncKey)
  ON_MESSAGE(kT020SelectMsg, OnRadioKey)
  ON_CBN_CLOSEUP(IDC_T020_FORMAT, OnFormatClose)
  ON_BN_CLICKED(IDC_T020_DIRECT, OnDirectBox)
  ON_BN_CLICKED(IDC_T020_NUM_MAX, OnNumbering)
  ON_BN_CLICKED(IDC_T020_NUM_FROM, OnNumbering)
  ON_BN_CLICKED(IDC_T020_NUM_NONE, OnNumbering)
  ON_BN_CLICKED(IDC_T020_RATE3, OnRate)
  ON_BN_CLICKED(IDC_T020_RATE5, OnRate)
  ON_BN_CLICKED(IDC_T020_RATE8, OnRate)
  ON_BN_CLICKED(IDC_T020_RATE8K, OnRate)
  ON_BN_CLICKED(IDC_T020_RATE10, OnRate)
  ON_BN_CLICKED(IDC_T020_BROWSE, OnBrowse)
  ON_BN_CLICKED(IDC_T020_OUTBROWSE, OnOutBrowse)
  ON_BN_CLICKED(IDC_T020_SETTINGS, OnSettings)
  ON_BN_CLICKED(IDC_T020_NEXT, OnNext)
  ON_BN_CLICKED(IDC_T020_LOCAL, OnLocal)
  ON_BN_CLICKED(IDC_T020_STORAGE, OnStorage)
  ON_BN_CLICKED(IDC_T020_SAVECLOUD, OnSaveCloud)
  ON_BN_CLICKED(IDC_T020_HELP, OnHelpBtn)
  ON_STN_CLICKED(IDC_T020_LOGO, OnLogo)
  ON_WM_SETCURSOR()
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_T020_FROMYEAR, IDC_T020_OUTFILE, OnEditFocus)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_T020_START, IDC_T020_START, OnEditFocus)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_T020_FROMYEAR, IDC_T020_FROMYEAR, OnYearKill)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_T020_TOYEAR, IDC_T020_TOYEAR, OnYearKill)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_T020_FROMMONTH, IDC_T020_FROMMONTH, OnMonthKill)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_T020_TOMONTH, IDC_T020_TOMONTH, OnMonthKill)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

ClT020Dlg::ClT020Dlg(CWnd* parent) : CDialog(IDD_T020, parent) {}

ClT020Dlg::~ClT020Dlg() {
  // OnInitDialog fills m_temp near its end, so after an early failure it is still empty and there
  // is no folder to remove. The error_code form of remove_all reports a locked file through ec
  // instead of throwing out of the destructor.
  if (!m_temp.IsEmpty()) {
    DeleteTempMasters();
    std::error_code ec;
    std::filesystem::remove_all(wp::ToHostPath(m_temp.GetString()), ec);
  }
  // Logging out goes through m_proc, so the bridge has to be closed before the object is released.
  if (m_proc) CloseBridge();
  m_proc.reset();
  delete m_pSub;
}

INT_PTR ClT020Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(T020Module());
  return CDialog::DoModal();
}

// A message of 0 ends the dialog silently. The message is shown first, while this window can still
// own it. EndDialog only marks the modal loop for ending, so a caller must still return by itself.
void ClT020Dlg::End(long message, INT_PTR result) {
  if (message) T020Msg()->DispErrMsg(this, message, 0, "");
  EndDialog(static_cast<int>(result));
}

// Gives exactly 1 or 0 rather than the button state, so the result can go straight into a record
// field.
int ClT020Dlg::Checked(UINT id) const { return IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; }
void ClT020Dlg::Check(UINT id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
// A control that the dialog does not have is passed over.
void ClT020Dlg::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}
CString ClT020Dlg::Text(UINT id) const {
  CString s;
  GetDlgItemText(id, s);
  return s;
}
void ClT020Dlg::SetText(UINT id, const char* text) { SetDlgItemText(id, text); }

// The order of the steps counts. m_proc comes first because it supplies the record, the format
// list must be filled before LoadControls selects in it, and LoadControls settles m_format and
// m_direct before the storage choice is read. Until m_pSub is created a failure leaves it null,
// which OnCancel allows for.
BOOL ClT020Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_proc.reset(new (std::nothrow) ClT020Proc);
  if (!m_proc) {
    End(-10000, IDCANCEL);
    return FALSE;
  }
  // A non-zero result is itself the message number, so it is handed to End unchanged.
  if (int r = m_proc->Init()) {
    End(r, IDCANCEL);
    return FALSE;
  }
  m_proc->m_hOwner = m_hWnd;
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    End(-10000, IDCANCEL);
    return FALSE;
  }
  CenteringDialog(this);
  // This failure ends with -10005 as the dialog result too, so the caller can tell it from
  // IDCANCEL.
  if (!m_pSub->InitDll(this, T020Module(), IDD_T020, kT020KeyMsg, 0, kT020SelectMsg, 0, 0, 1)) {
    End(-10005, -10005);
    return FALSE;
  }
  const struct {
    UINT id;
    int limit;
  } limits[] = {{IDC_T020_OUTFILE, 255}, {IDC_T020_START, 7},     {IDC_T020_FROMYEAR, 4},
                {IDC_T020_FROMMONTH, 2}, {IDC_T020_TOYEAR, 4}, {IDC_T020_TOMONTH, 2}};
  // EM_LIMITTEXT restricts what the user types or pastes; text set by the program is not cut to
  // these lengths.
  for (const auto& l : limits) SendDlgItemMessage(l.id, EM_LIMITTEXT, l.limit, 0);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) GetDlgItem(IDC_T020_FOLDER)->SetFont(fix);
  CComboBox* list = GetDlgItemAs<CComboBox>(IDC_T020_FORMAT);
  // A list index plus kT020FirstListed is the format number, a rule used wherever the selection is
  // read or set. It holds only while the entries stay in this order, so the combo box must not
  // sort.
  for (int f = kT020FirstListed; f < kT020Ledvio; ++f) list->AddString(T020FormatLabel(f));
  m_ledvio = m_proc->GetLedvioVersion();
  m_proc->m_ledvioFormat = kT020Ledvio;
  if (m_ledvio) {
    // Added last so that its index still fits the rule above, and only when its version was found.
    // The record's format is replaced only if it did not come from the company; LoadControls takes
    // m_format from the record again, so a company's own format wins over this preselection.
    list->AddString(T020FormatLabel(kT020Ledvio));
    m_format = kT020Ledvio;
    if (!m_proc->m_fromCompany) m_proc->m_rec.Format = kT020Ledvio;
  }
  list->SetCurSel(m_format - kT020FirstListed);
  m_docs = m_proc->DefaultFolder();
  // Direct transfer writes to this one fixed name. It is joined without a separator, so the
  // default folder has to end in a backslash.
  m_directOut = m_docs + "siwake.txt";
  // m_fileOut remembers the file-mode name while direct mode shows its own in the same box;
  // OnFormatClose and OnDirectBox put it back.
  m_fileOut = m_handOut = m_proc->m_rec.OutFile;
  LoadControls();
  m_tip76.SetToolTip(this, IDC_T020_HINT76, 76, 800, 30000, 500);
  m_tip77.SetToolTip(this, IDC_T020_HINT77, 77, 800, 30000, 500);
  m_tip78.SetToolTip(this, IDC_T020_HINT78, 78, 800, 30000, 500);
  // Master files from the storage land in a folder of this dialog alone,
  // in the program's own temporary folder: a killed run's goes at the next
  // start.
  if (!ClFileMgr::CreateTmpFolder(m_temp)) return FALSE;
  m_tip225.SetToolTip(this, IDC_T020_HINT225, 225, 800, 30000, 500);
  m_login.SubclassDlgItem(IDC_T020_LOGIN, this);
  // Transfer through the bridge excludes storage exchange, so the saved choice is looked up only
  // when neither the format nor the mode calls for direct transfer.
  m_storageExchange = m_format == kT020Ledvio || m_direct ? 0 : T020SavedFlag("T0200010");
  if (!m_direct) {
    m_saveCloudSaved = T020SavedFlag("T0200011");
    Check(IDC_T020_SAVECLOUD, m_saveCloudSaved);
    Enable(IDC_T020_SAVECLOUD, true);
    ShowUsage();
  }
  // ShowUsage has just set m_unreachable if its sign-in failed. The saved storage choice is then
  // dropped, so the user is not taken through a second failing sign-in at the start.
  if (m_unreachable) m_storageExchange = 0;
  Check(IDC_T020_LOCAL, !m_storageExchange);
  Check(IDC_T020_STORAGE, m_storageExchange);
  if (m_storageExchange) {
    // OnStorage returns at once when the flag is already set, so it is cleared here and set again
    // there. The radio has to be checked beforehand, because OnStorage tests that as well.
    m_storageExchange = 0;
    OnStorage();
  }
  return TRUE;
}

// ---- loading and the rules by format

void ClT020Dlg::SetFileMode() {
  Check(IDC_T020_DIRECT, false);
  m_direct = 0;
  SetText(IDC_T020_FOLDERLABEL, "Accorvaデータフォルダー:");
  SetText(IDC_T020_BROWSE, "参照(F5)");
  Enable(IDC_T020_OUTFILE, true);
  Enable(IDC_T020_OUTBROWSE, true);
}

// Overwrites the output box with the fixed name and locks it, so a caller that wants to keep the
// user's file name must copy it to m_fileOut first. The folder box is left to the caller.
void ClT020Dlg::SetDirectMode() {
  Check(IDC_T020_DIRECT, true);
  m_direct = 1;
  SetText(IDC_T020_FOLDERLABEL, "Accorvaデータ:");
  SetText(IDC_T020_BROWSE, "データ選択(F5)");
  SetText(IDC_T020_OUTFILE, m_directOut);
  Enable(IDC_T020_OUTFILE, false);
  Enable(IDC_T020_OUTBROWSE, false);
}

// Fills the controls from the record, at the start and again after OnBrowse has reset the
// settings. The mode is settled first, then the format rules, then the saved choices on top of
// them.
void ClT020Dlg::LoadControls() {
  const StT0200001& r = m_proc->m_rec;
  SetText(IDC_T020_FOLDER, r.Folder);
  SetText(IDC_T020_OUTFILE, r.OutFile);
  m_format = r.Format;
  // A saved Ledvio format without the product installed, or a number outside the known formats,
  // falls back to format 63.
  if (m_format == kT020Ledvio && !m_ledvio) m_format = 63;
  if (m_format < 0 || m_format >= kT020FormatCount) m_format = 63;
  // A folder that begins with "ON " is a saved bridge selection, not a path. "ON 123" puts "123"
  // into m_dataId and connects at once; when that succeeds, the box gets the line read from the
  // fetched company data instead of the id.
  if (std::strncmp(r.Folder, "ON ", 3) == 0) {
    T020Copy(m_dataId, r.Folder + 3);
    SetText(IDC_T020_FOLDER, r.Folder + 3);
    ConnectAtStart();
  } else if (r.Format == kT020Ledvio && m_ledvio) {
    SetDirectMode();
  } else {
    SetFileMode();
  }
  char t[16];
  CConv conv;
  const struct {
    UINT id;
    int32_t v;
  } numbers[] = {{IDC_T020_FROMYEAR, r.FromYear}, {IDC_T020_FROMMONTH, r.FromMonth}, {IDC_T020_TOYEAR, r.ToYear},
                 {IDC_T020_TOMONTH, r.ToMonth},   {IDC_T020_START, r.StartNo}};
  for (const auto& n : numbers) {
    conv.NotCommaStr(t, static_cast<LONG>(n.v));
    SetText(n.id, t);
  }
  Check(IDC_T020_HUSEN1, r.Husen1);
  Check(IDC_T020_HUSEN2, r.Husen2);
  // Formats below the first listed one have no entry, so the selection is left as it is.
  if (m_format >= kT020FirstListed)
    GetDlgItemAs<CComboBox>(IDC_T020_FORMAT)->SetCurSel(m_format - kT020FirstListed);
  // Called with false so that the saved numbering and start number survive; the radios are set
  // from the record just after.
  ApplyFormatRules(false);
  Enable(IDC_T020_DIRECT, T020CanTransfer(m_format));
  for (int i = 0; i < 3; ++i) Check(kT020NumIds[i], r.Numbering == i);
  Enable(IDC_T020_STARTLABEL, r.Numbering == 1);
  Enable(IDC_T020_START, r.Numbering == 1);
  for (int i = 0; i < 4; ++i) Check(kT020TaxIds[i], r.TaxMethod == i);
  ShowRates(DefaultRate());
  // In both pairs zero stands for the first radio and any other value for the second; Validate
  // stores the state of the second.
  Check(IDC_T020_BUMON_ON, r.BumonMap == 0);
  Check(IDC_T020_BUMON_OFF, r.BumonMap != 0);
  Check(IDC_T020_TEKIYO_IN, r.TekiyoMode == 0);
  Check(IDC_T020_TEKIYO_OUT, r.TekiyoMode != 0);
  ExchangeOptions();
}

// Enabled states and captions by format; on a change also the numbering
// (指定の番号から１ずつ) with the format's start number.
void ClT020Dlg::ApplyFormatRules(bool change) {
  const T020NumberingRule n = T020Numbering(m_format);
  Enable(IDC_T020_NUM_MAX, n.max);
  Enable(IDC_T020_NUM_FROM, n.from);
  Enable(IDC_T020_NUM_NONE, n.none);
  Enable(IDC_T020_HUSEN1, n.husen);
  Enable(IDC_T020_HUSEN2, n.husen);
  SetText(IDC_T020_HUSEN1, T020HusenCaption(m_format, 1));
  SetText(IDC_T020_HUSEN2, T020HusenCaption(m_format, 2));
  // On loading, the record decides the numbering. Only a change of format goes on to force radio 1
  // and that format's default start number.
  if (!change) return;
  for (int i = 0; i < 3; ++i) Check(kT020NumIds[i], i == 1);
  Enable(IDC_T020_STARTLABEL, true);
  Enable(IDC_T020_START, true);
  SetText(IDC_T020_START, n.start);
  if (m_format == 0) {
    Check(IDC_T020_HUSEN1, false);
    Check(IDC_T020_HUSEN2, false);
    // The record is cleared along with the boxes, so that loading the controls again does not tick
    // them from the old values.
    m_proc->m_rec.Husen1 = m_proc->m_rec.Husen2 = 0;
  }
}

// Passes the current year and month with saved items 11 and 16 to the rule function, which makes
// the choice. ym starts at 0 and stays so if the manager supplies no date.
int ClT020Dlg::DefaultRate() const {
  long ym = 0, first = 0;
  ClGyomuMgr::Instance()->GetNowYM(&ym, &first);
  return T020DefaultRate(m_format, ym, T020SavedItem(11), T020SavedItem(16), m_ledvio);
}

// shown[] runs parallel to kT020RateIds: the third and fifth radios need a format that knows the
// high rates, the fourth one that knows the reduced rate. A negative rate changes only what is
// visible and leaves the checked radio alone.
void ClT020Dlg::ShowRates(int rate) {
  const bool high = T020KnowsHighRates(m_format), reduced = T020KnowsReduced(m_format, m_ledvio);
  const bool shown[] = {true, true, high, reduced, high};
  for (int p = 0; p < 5; ++p) {
    CWnd* w = GetDlgItem(kT020RateIds[p]);
    w->ShowWindow(shown[p] ? SW_SHOW : SW_HIDE);
    w->EnableWindow(shown[p]);
  }
  if (rate >= 0)
    for (int p = 0; p < 5; ++p) Check(kT020RateIds[p], T020RateOfPosition(p) == rate);
}

// With no radio checked the record's value is kept, so the result is usable before and after
// loading.
int ClT020Dlg::NumberingFromRadios() const {
  for (int i = 0; i < 3; ++i)
    if (Checked(kT020NumIds[i])) return i;
  return m_proc->m_rec.Numbering;
}

int ClT020Dlg::RateFromRadios() const {
  for (int p = 0; p < 5; ++p)
    if (Checked(kT020RateIds[p])) return T020RateOfPosition(p);
  return m_proc->m_rec.TaxRate;
}

// ---- handlers

LRESULT ClT020Dlg::OnFuncKey(WPARAM key, LPARAM) {
  switch (key) {
    case VK_F1: OnHelpBtn(); break;
    case VK_F5:
      // A function key arrives whatever the state of the button, so the enabled test has to be
      // repeated here. Storage exchange is ruled out as well, since the folder is then not the
      // user's to choose.
      if (!m_storageExchange && GetDlgItem(IDC_T020_BROWSE)->IsWindowEnabled()) OnBrowse();
      break;
    case VK_F8:
      if (GetDlgItem(IDC_T020_OUTBROWSE)->IsWindowEnabled()) OnOutBrowse();
      break;
    default: break;
  }
  return 0;
}

LRESULT ClT020Dlg::OnRadioKey(WPARAM id, LPARAM) {
  // Only the radio the keyboard is on: the base also reports the others of
  // the group, and a focus given back after a message.
  CWnd* focus = GetFocus();
  if (!focus || focus->GetDlgCtrlID() != static_cast<int>(id)) return 0;
  if (id == IDC_T020_LOCAL) OnLocal();
  else if (id == IDC_T020_STORAGE) OnStorage();
  return 0;
}

// The Enter key does not close the dialog, as the base OnOK is not called. The focused id is read
// first because DialogKeyDown may move the focus. After a numbering radio, OnNumbering must run
// before SetFocus, since a disabled start box could not take the focus: Enter on the "from" radio
// enables the box and goes there, the other two go to the browse button.
void ClT020Dlg::OnOK() {
  const int before = GetFocus() ? GetFocus()->GetDlgCtrlID() : 0;
  m_pSub->DialogKeyDown(13);
  if (before == IDC_T020_NUM_MAX || before == IDC_T020_NUM_FROM || before == IDC_T020_NUM_NONE) {
    OnNumbering();
    GetDlgItem(before == IDC_T020_NUM_FROM ? IDC_T020_START : IDC_T020_BROWSE)->SetFocus();
  }
}

void ClT020Dlg::OnCancel() {
  // A zero result from DialogKeyDown keeps the dialog open. m_pSub is still null when the setup
  // failed early, and the dialog can then be cancelled directly.
  if (m_pSub && !m_pSub->DialogKeyDown(VK_ESCAPE)) return;
  CloseBridge();
  CDialog::OnCancel();
}

void ClT020Dlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "T/t020dlg.htm"); }

void ClT020Dlg::OnNumbering() {
  const int n = NumberingFromRadios();
  Enable(IDC_T020_STARTLABEL, n == 1);
  Enable(IDC_T020_START, n == 1);
  // If the start box still holds the focus after being disabled, the focus goes on to the checked
  // tax radio.
  if (n != 1 && GetFocus() == GetDlgItem(IDC_T020_START))
    for (UINT id : kT020TaxIds)
      if (Checked(id)) GetDlgItem(id)->SetFocus();
}

// The rate enters the record at the click, and RateFromRadios falls back on that value when no
// radio is checked.
void ClT020Dlg::OnRate() { m_proc->m_rec.TaxRate = RateFromRadios(); }

void ClT020Dlg::OnEditFocus(UINT id) { SendDlgItemMessage(id, EM_SETSEL, 0, -1); }

// An empty box is accepted here and left for Validate to judge. Text without leading digits counts
// as 0, so "abc" is cleared just like "1867" or "2101".
void ClT020Dlg::OnYearKill(UINT id) {
  const CString t = Text(id);
  const long v = std::atol(t);
  if (!t.IsEmpty() && (v < 1868 || v > 2100)) SetText(id, "");
}

// Works like the year check: "0" and "13" are cleared, an empty box stays.
void ClT020Dlg::OnMonthKill(UINT id) {
  const CString t = Text(id);
  const long v = std::atol(t);
  if (!t.IsEmpty() && (v < 1 || v > 12)) SetText(id, "");
}

HBRUSH ClT020Dlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  HBRUSH b = CDialog::OnCtlColor(dc, wnd, kind);
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  // The usage turns red from 90 percent, for example 1383 MB of 1536, and only while saving to the
  // storage is chosen. ShowUsage invalidates both controls so that this runs again after m_usage
  // changes.
  if ((id == IDC_T020_USELABEL || id == IDC_T020_USE) && Checked(IDC_T020_SAVECLOUD) && m_usage >= 90.0)
    dc->SetTextColor(RGB(255, 0, 0));
  return b;
}

void ClT020Dlg::OnFormatClose() {
  CComboBox* list = GetDlgItemAs<CComboBox>(IDC_T020_FORMAT);
  const int sel = list->GetCurSel();
  // The list can close with nothing selected.
  if (sel < 0) return;
  const int now = sel + kT020FirstListed, before = m_format;
  // The typed name is saved before a mode change can overwrite the box. In direct mode the box
  // holds the fixed name, which must not replace the remembered one.
  if (!m_direct) m_fileOut = Text(IDC_T020_OUTFILE);
  if (now != before) {
    m_format = now;
    // The format number decides the modes: up to 3 only files, 4 to 65 files or direct transfer,
    // above 65 direct transfer only with the box locked. Going from 65 to 3 therefore forces file
    // mode, and going from 3 to 4 merely makes the choice available.
    if (now <= 3) {
      // In direct mode the folder box holds a line describing the account data, which is no use as
      // a path, so it is emptied.
      if (Checked(IDC_T020_DIRECT) && T020CanTransfer(before)) {
        SetFileMode();
        SetText(IDC_T020_FOLDER, "");
      }
      SetText(IDC_T020_OUTFILE, m_fileOut);
      Check(IDC_T020_DIRECT, false);
      Enable(IDC_T020_DIRECT, false);
      m_direct = 0;
    } else if (now <= 65) {
      // The sign-in was made under the product name of the former format. Closing the link makes
      // the next selection prepare and log in for the new one.
      CloseBridge();
      if (Checked(IDC_T020_DIRECT)) {
        SetText(IDC_T020_FOLDER, "");
        if (before == kT020Ledvio) Enable(IDC_T020_OUTFILE, false);
      } else {
        SetText(IDC_T020_OUTFILE, m_fileOut);
      }
      Enable(IDC_T020_DIRECT, true);
    } else {
      CloseBridge();
      SetText(IDC_T020_FOLDER, "");
      SetDirectMode();
      Enable(IDC_T020_DIRECT, false);
    }
    ApplyFormatRules(true);
    // RateFromRadios has to read the old choice before ShowRates hides radios and moves the check.
    const int rate = T020RateAfterChange(before, now, RateFromRadios(), T020SavedItem(11), T020SavedItem(16), m_ledvio);
    ShowRates(rate);
  }
  ExchangeOptions();
}

// The file name is saved before SetDirectMode overwrites it and restored after SetFileMode. The
// folder box is emptied both ways, because a path and a description of account data cannot stand
// in for each other. The bridge is not closed, so a sign-in outlasts switching back and forth.
void ClT020Dlg::OnDirectBox() {
  if (Checked(IDC_T020_DIRECT)) {
    m_fileOut = Text(IDC_T020_OUTFILE);
    SetText(IDC_T020_FOLDER, "");
    SetDirectMode();
  } else {
    SetFileMode();
    SetText(IDC_T020_FOLDER, "");
    SetText(IDC_T020_OUTFILE, m_fileOut);
  }
  ExchangeOptions();
}

void ClT020Dlg::OnBrowse() {
  if (m_direct) {
    SelectAccountData();
    return;
  }
  const CString before = Text(IDC_T020_FOLDER);
  char name[MAX_PATH] = {};
  BROWSEINFO bi{};
  bi.hwndOwner = m_hWnd;
  bi.pszDisplayName = name;
  bi.lpszTitle = "マスター交換用データフォルダー";
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  // The callback reads this buffer through lParam, so the string has to live until
  // SHBrowseForFolder returns.
  std::string start = before.GetString();
  // The lambda captures nothing, which lets it convert to the plain function pointer the shell
  // expects. It selects the present folder once the window is ready; TRUE says that the parameter
  // is a path and not an item list.
  bi.lpfn = [](HWND h, UINT msg, LPARAM, LPARAM data) -> int {
    const char* folder = reinterpret_cast<const char*>(data);
    if (msg == BFFM_INITIALIZED && folder && *folder) ::SendMessage(h, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(folder));
    return 0;
  };
  bi.lParam = reinterpret_cast<LPARAM>(start.c_str());
  LPITEMIDLIST chosen = SHBrowseForFolder(&bi);
  if (!chosen) return;
  char path[MAX_PATH] = {};
  const BOOL got = SHGetPathFromIDList(chosen, path);
  // The item list belongs to the caller, so it is freed before the result is tested and both
  // outcomes release it.
  ILFree(chosen);
  if (!got) return;
  CString folder = path;
  ClFileMgr::AddBackSlash(folder);
  SetText(IDC_T020_FOLDER, folder);
  if (folder != before) {
    // LoadControls takes m_format from the record, which ResetSettings may have changed. The
    // user's format is therefore kept here and put back into the record and the list. The new
    // folder must be in the record before the reset.
    const int format = m_format;
    T020Copy(m_proc->m_rec.Folder, folder.GetString());
    if (int r = m_proc->ResetSettings()) {
      T020Msg()->DispErrMsg(this, r, 0, "");
      return;
    }
    m_proc->m_rec.Format = format;
    LoadControls();
    m_format = format;
    if (m_format >= kT020FirstListed)
      GetDlgItemAs<CComboBox>(IDC_T020_FORMAT)->SetCurSel(m_format - kT020FirstListed);
    Enable(IDC_T020_DIRECT, m_format > 3);
    // LoadControls has just shown the record's output file; the remembered name replaces it.
    SetText(IDC_T020_OUTFILE, m_fileOut);
    ApplyFormatRules(true);
    ShowRates(DefaultRate());
  }
}

void ClT020Dlg::OnOutBrowse() {
  const CString out = Text(IDC_T020_OUTFILE);
  // Splits after the last backslash or, failing that, after a colon: "C:\out\a.txt" gives
  // "C:\out\" and "a.txt", "D:a.txt" gives "D:" and "a.txt", and a bare name gives an empty
  // folder.
  int cut = out.ReverseFind('\\');
  if (cut < 0) cut = out.Find(':');
  const CString folder = cut >= 0 ? out.Left(cut + 1) : CString();
  const CString name = cut >= 0 ? out.Mid(cut + 1) : out;
  // A new output file must be nameable: the file need not exist yet.
  CFileDialog dlg(FALSE, "txt", name, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                  "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
  dlg.m_ofn.lpstrInitialDir = folder;
  dlg.m_ofn.lpstrTitle = "ﾃｷｽﾄﾌｧｲﾙの指定";
  if (dlg.DoModal() == IDOK) SetText(IDC_T020_OUTFILE, dlg.GetPathName());
}

// ---- validation

bool ClT020Dlg::CheckRatePeriod(int rate) {
  StCOMPINFO comp{};
  // Without the company information the rate is accepted unchecked.
  if (ClGyomuMgr::Instance()->GetCompInfo(&comp) < 0) return true;
  // Year times 100 plus month makes the months comparable as plain numbers: 2019 and 10 become
  // 201910.
  const long from = std::atol(Text(IDC_T020_FROMYEAR)) * 100 + std::atol(Text(IDC_T020_FROMMONTH));
  const long to = std::atol(Text(IDC_T020_TOYEAR)) * 100 + std::atol(Text(IDC_T020_TOMONTH));
  // A rate outside its period is not refused; the user is asked, and only Yes lets it through.
  if (T020RateCovers(rate, from, to)) return true;
  const char* t = T020RateText(rate);
  return T020Msg()->DispNmlMsg(this, 27105, nullptr, t, t, t, T020RatePeriod(rate, comp.GengoHyoji == 0)) == IDYES;
}

// Stops at the first failure with a message and the focus on the control concerned. The record is
// written only after all checks have passed, so a refused entry leaves it unchanged. The settings
// button passes false to skip the checks on the output file; the Next button passes true.
bool ClT020Dlg::Validate(bool fileChecks) {
  m_direct = Checked(IDC_T020_DIRECT);
  auto fail = [this](long id, UINT focus) {
    T020Msg()->DispErrMsg(this, id, 0, "");
    GetDlgItem(focus)->SetFocus();
    return false;
  };
  const int numbering = NumberingFromRadios();
  if (numbering == 1)
    if (int r = T020CheckStart(m_format, Text(IDC_T020_START))) return fail(r, IDC_T020_START);
  // T020CheckPeriod returns 0 for a good period and otherwise the number of the bad field, so
  // entry 0 is only a filler: 3 leads to the "to" year.
  static const UINT periodIds[] = {0, IDC_T020_FROMYEAR, IDC_T020_FROMMONTH, IDC_T020_TOYEAR, IDC_T020_TOMONTH};
  if (int at = T020CheckPeriod(Text(IDC_T020_FROMYEAR), Text(IDC_T020_FROMMONTH), Text(IDC_T020_TOYEAR),
                               Text(IDC_T020_TOMONTH)))
    return fail(-27104, periodIds[at]);
  CString folder = Text(IDC_T020_FOLDER);
  if (folder.IsEmpty()) return fail(m_direct ? -27110 : -27100, IDC_T020_BROWSE);
  if (!m_direct) {
    // In storage exchange the box shows a notice instead of a path, so the files are looked for in
    // the temporary folder they were fetched into.
    if (m_storageExchange) folder = m_temp;
    CCheck check;
    for (const char* name : {"m_kaisha.csv", "m_kamoku.csv"}) {
      int exists = 0;
      CString path = folder;
      ClFileMgr::AddBackSlash(path);
      path += name;
      if (int r = check.CheckFileName(path, &exists, nullptr, nullptr); r < 0) return fail(r, IDC_T020_BROWSE);
      if (!exists) return fail(-27101, IDC_T020_BROWSE);
    }
  }
  const int tax = [this] {
    for (int i = 0; i < 4; ++i)
      if (Checked(kT020TaxIds[i])) return i;
    return m_proc->m_rec.TaxMethod;
  }();
  const int rate = RateFromRadios();
  // Tax choice 2 needs no rate, so the period question is left out for it.
  if (T020KnowsHighRates(m_format) && tax != 2 && !CheckRatePeriod(rate)) return false;
  const CString out = Text(IDC_T020_OUTFILE);
  if (out.IsEmpty()) return fail(-27102, IDC_T020_OUTFILE);
  if (fileChecks) {
    CCheck check;
    int exists = 0;
    if (int r = check.CheckFileName(out, &exists, nullptr, nullptr); r < 0) return fail(r, IDC_T020_OUTFILE);
    // Direct transfer rewrites its own fixed file, so only a file chosen by the user brings up the
    // overwrite question.
    if (exists && !m_direct && T020Msg()->DispNmlMsg(this, 10501, nullptr) != IDYES) return false;
    if (int r = check.CheckWriteAccess(out); r < 0) return fail(r, IDC_T020_OUTFILE);
  }
  StT0200001& rec = m_proc->m_rec;
  // Here too the temporary folder is stored in place of the notice in the box.
  T020Copy(rec.Folder, m_storageExchange && !m_direct ? m_temp.GetString() : Text(IDC_T020_FOLDER).GetString());
  T020Copy(rec.OutFile, out.GetString());
  m_handOut = rec.OutFile;
  CConv conv;
  LONG v = 0;
  const struct {
    UINT id;
    int32_t* field;
  } numbers[] = {{IDC_T020_FROMYEAR, &rec.FromYear}, {IDC_T020_FROMMONTH, &rec.FromMonth},
                 {IDC_T020_TOYEAR, &rec.ToYear},     {IDC_T020_TOMONTH, &rec.ToMonth},
                 {IDC_T020_START, &rec.StartNo}};
  for (const auto& n : numbers) {
    // Reset on each pass, so that a text Convert cannot read does not take over the number of the
    // field before.
    v = 0;
    conv.Convert(Text(n.id), &v);
    wp::StoreUnaligned(n.field, static_cast<int32_t>(v));  // a field of the packed record
  }
  rec.Husen1 = Checked(IDC_T020_HUSEN1);
  rec.Husen2 = Checked(IDC_T020_HUSEN2);
  rec.Format = GetDlgItemAs<CComboBox>(IDC_T020_FORMAT)->GetCurSel() + kT020FirstListed;
  rec.Numbering = numbering;
  rec.TaxMethod = tax;
  rec.TaxRate = rate;
  rec.BumonMap = Checked(IDC_T020_BUMON_OFF);
  rec.TekiyoMode = Checked(IDC_T020_TEKIYO_OUT);
  return true;
}

void ClT020Dlg::OnSettings() {
  // The sheet works on the record through m_proc, so the entries must be checked and stored before
  // it opens.
  if (!Validate(false)) return;
  m_proc->m_direct = m_direct;
  T020Copy(m_proc->m_directFolder, m_docs.GetString());
  ClT020Sht sheet;
  // Only lent to the sheet; this dialog keeps ownership.
  sheet.m_proc = m_proc.get();
  if (long r = sheet.DispSheet(this)) T020Msg()->DispErrMsg(this, r, 0, "");
}

void ClT020Dlg::OnNext() {
  if (!Validate(true)) return;
  m_storageResult = 0;
  if (Checked(IDC_T020_SAVECLOUD)) {
    m_storageResult = T020StorageSignIn(this, &m_storageSigned, 1, false);
    if (!m_storageResult) {
      // The journal is still written here; the reason is the client's.
      T020Msg()->DispErrMsg(this, -10017, 0, nullptr);
    } else {
      const CString out = Text(IDC_T020_OUTFILE);
      // Only the name part is compared with the storage. Without a backslash cut is -1, and Mid(0)
      // then gives the whole text.
      const int cut = out.ReverseFind('\\');
      int exists = 0;
      ClVARNELMgr::Inst()->CheckSameFile(out.Mid(cut + 1), kT020JournalKind, &exists);
      if (exists && T020Msg()->DispNmlMsg(this, 34005, nullptr) != IDYES) return;
    }
  }
  // GetBuffer lends a writable buffer of at least 261 characters, and m_docs must not be used as a
  // string until ReleaseBuffer has set its length again. The bridge sign-in goes by address, so
  // both steps share one state.
  ClT020_2_Dlg step2(m_direct, m_handOut, m_unused, m_docs.GetBuffer(261), &m_unusedModule, &m_bridgeSigned, m_dataId,
                     nullptr);
  m_docs.ReleaseBuffer();
  step2.m_product = T020ProductName(m_format, m_ledvio);
  step2.m_storageResult = m_storageResult;
  step2.m_saveCloud = Checked(IDC_T020_SAVECLOUD);
  step2.m_saveCloudSaved = m_saveCloudSaved;
  step2.m_storageExchange = m_storageExchange;
  step2.m_proc = m_proc.get();
  step2.m_hStep1 = m_hWnd;
  step2.m_usage = m_usage;
  const INT_PTR r = step2.DoModal();
  // Cancelling step 2 ends this dialog as well. Other results bring the user back to step 1 with
  // the entries as they were.
  if (r == IDCANCEL) {
    CloseBridge();
    EndDialog(IDCANCEL);
  }
  ShowWindow(SW_SHOW);
}

// The dialog the program runs for this screen's catalogue line.
WM_SCREEN_MODAL(ScreenT020, ClT020Dlg)
