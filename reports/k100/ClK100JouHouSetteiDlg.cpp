// Dialog 9294, page 1 of the applicant data. The checks are
// ClK100InputCheck::Page1 and the attachment rules ClK100Attach, both over
// the record: the page copies its controls into a copy of the record and
// checks that, so what is checked is what is sent.
#include "ClK100JouHouSetteiDlg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClK100Attach.h"
#include "ClK100Dialogs.h"
#include "ClK100InputCheck.h"
#include "ClK100JouHouSetteiDlg2.h"
#include "ClK100NaiyouSetteiDlg.h"
#include "ClK100Proc.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "K100Records.h"
#include "TblRecords.h"
#include "plib/cmncheck.h"
#include "res/K100_res.h"
#include "win/afxdlgs.h"
#include "win/afxview.h"
#include "win/ctl.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/process.h"
#include "win/wnd.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {

// Runs page 1 as a modal dialog that edits a record shared with the neighbouring pages through a
// pointer. The constructor can seed the record from saved inputs, OnInitDialog fills the controls
// from it, and OnNext and OnPrev write the controls back before they open the next or previous
// page. Attachments work differently: adding, deleting and renaming change the record at once, and
// the grid is rebuilt from it. The record's stage tells a first entry (1) from a return (2). Focus
// handlers keep an edit's old text to restore it when a check fails, and PreTranslateMessage
// routes the keys.
HINSTANCE K100J1Module() { return WmFindModule("ZAMBSUM"); }

constexpr long kK100J1AskCancel = 25603, kK100J1AskDelete = 25601;
// Separate keys let the attachment and certificate dialogs each reopen at their own last file.
constexpr char kK100J1AttachKey[] = "K1000003", kK100J1CertKey[] = "K1000002";

// Edits with their input limits (bytes) and whether Japanese input is on.
const struct {
  UINT id;
  int limit;
  bool ime;
} kK100J1Edits[] = {{IDC_K100J1_SYMBOL1, 2, false}, {IDC_K100J1_SYMBOL2, 2, false}, {IDC_K100J1_SYMBOL3, 4, false},
                    {IDC_K100J1_OFFICENO, 5, false}, {IDC_K100J1_SERIAL, 3, false},  {IDC_K100J1_POSTAL, 8, false},
                    {IDC_K100J1_CITY, 20, true},     {IDC_K100J1_STREET, 20, true},  {IDC_K100J1_REST, 80, true},
                    {IDC_K100J1_OFFICENAME, 40, true}, {IDC_K100J1_OWNER1, 25, true}, {IDC_K100J1_OWNER2, 25, true},
                    {IDC_K100J1_TEL1, 5, false},     {IDC_K100J1_TEL2, 4, false},    {IDC_K100J1_TEL3, 5, false},
                    {IDC_K100J1_YEAR, 4, false},     {IDC_K100J1_MONTH, 2, false},   {IDC_K100J1_DAY, 2, false},
                    {IDC_K100J1_AGENTNO, 11, false}, {IDC_K100J1_AGENT1, 40, true},  {IDC_K100J1_AGENT2, 40, true},
                    {IDC_K100J1_CERT, 256, false}};

// The size comes from the array itself, so a text too long for the field is cut and still ends in
// a zero: a char[9] field keeps 8 bytes.
template <size_t N>
void K100J1Copy(char (&to)[N], const std::string& from) {
  std::snprintf(to, N, "%s", from.c_str());
}

// An empty path, or a file that stat cannot find, gives 0 just like an empty file, so callers
// cannot tell these apart by the size.
int64_t K100J1Size(const std::string& win) {
  struct stat st {};
  if (win.empty() || ::stat(wp::ToHostPath(win).c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

// A saved path is a text of at most 260 bytes, kept in a buffer of that size.
void K100J1SavePath(const char* key, const std::string& path) {
  // All 260 bytes are saved, not just the text, so the buffer is zeroed first. The terminator
  // takes one byte, which leaves 259 for the path.
  char buf[260] = {};
  std::snprintf(buf, sizeof buf, "%s", path.c_str());
  ClSaveMgr::Instance()->SetSaveData(2, key, buf, sizeof buf);
}

}  // namespace

// The focus handlers cover the id range from SYMBOL1 to CERT and index m_kept by the id minus
// SYMBOL1. An edit added to the page needs an id inside that range, and m_kept must have room for
// it.
BEGIN_MESSAGE_MAP(ClK100JouHouSetteiDlg, CDialog)
  ON_BN_CLICKED(IDC_K100J1_PREV, OnPrev)
  ON_BN_CLICKED(IDC_K100J1_NEXT, OnNext)
  ON_BN_CLICKED(IDC_K100J1_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K100J1_CANCEL, OnCancel)
  ON_BN_CLICKED(IDC_K100J1_AGENT, OnAgentCheck)
  ON_BN_CLICKED(IDC_K100J1_ADD, OnAddAttachment)
  ON_BN_CLICKED(IDC_K100J1_DELETE, OnDeleteAttachment)
  ON_BN_CLICKED(IDC_K100J1_RENAME, OnRenameAttachment)
  ON_BN_CLICKED(IDC_K100J1_SHOW, OnShowAttachment)
  ON_BN_CLICKED(IDC_K100J1_CERTADD, OnAttachCertificate)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_K100J1_SYMBOL1, IDC_K100J1_CERT, OnSetFocusEdit)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_K100J1_SYMBOL1, IDC_K100J1_CERT, OnKillFocusEdit)
END_MESSAGE_MAP()

ClK100JouHouSetteiDlg::ClK100JouHouSetteiDlg(CWnd* parent, StK100SHINSEIINFO* rec, std::vector<StK100CSVROW>* rows,
                                             const std::string& csvFolder, ClK100Proc* proc)
    : CDialog(IDD_K100_JOUHOU, parent), m_parent(parent), m_rec(rec), m_rows(rows), m_csvFolder(csvFolder),
      m_proc(proc) {
  // Saved inputs are read on the first entry only; on a return they would overwrite what the user
  // typed. Null pointers are let through here because DoModal reports them.
  if (m_rec && m_proc && m_rec->stage == 1) LoadSavedInputs();
}

ClK100JouHouSetteiDlg::~ClK100JouHouSetteiDlg() = default;

// A missing record or proc ends with -10000 before any window is created, and the handlers rely on
// that when they use both without a test.
INT_PTR ClK100JouHouSetteiDlg::DoModal() {
  if (!m_rec || !m_proc) return -10000;
  // The resource module must be switched before the base class looks up the dialog template.
  AFX_MANAGE_RESOURCES use(K100J1Module());
  return CDialog::DoModal();
}

void ClK100JouHouSetteiDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_K100J1_GRID, m_grid);
}

// The applicant data the last submission saved (6702 items 1 and 2); a
// field the text lacks leaves the record's as it is.
void ClK100JouHouSetteiDlg::LoadSavedInputs() {
  StK100SHINSEIINFO& r = *m_rec;
  std::string text;
  std::vector<std::string> f;
  // The last piece of the split line is never taken: with 5 pieces, indexes 0 to 3 are read and
  // index 4 leaves the record alone.
  auto field = [&f](size_t i, auto& to) {
    if (i + 1 < f.size()) K100J1Copy(to, f[i]);
  };
  // Text that is no number becomes 0 here, while a missing piece leaves the old value.
  auto number = [&f](size_t i, int32_t* to) {
    if (i + 1 < f.size()) *to = std::atoi(f[i].c_str());
  };
  // A failed read, a failed split or fewer than three pieces skips the whole item and keeps the
  // record's values.
  if (m_proc->GetSavedInput(&text, 1) == 0 && ClK100Proc::SplitCsvLine(text, &f) == 0 && f.size() > 2) {
    field(0, r.postal), number(1, &r.prefectureIndex), field(2, r.city), field(3, r.street);
    field(4, r.addressRest), field(5, r.officeName), field(6, r.ownerFamily), field(7, r.ownerGiven);
    field(8, r.tel1), field(9, r.tel2), field(10, r.tel3);
    number(11, &r.mailAttachments), number(12, &r.paperNotice);
  }
  // The two lambdas hold f by reference, so from here on they read the pieces of item 2.
  f.clear();
  if (m_proc->GetSavedInput(&text, 2) == 0 && ClK100Proc::SplitCsvLine(text, &f) == 0 && f.size() > 2) {
    number(0, &r.attorneyFlag), field(1, r.attorneyNumber), field(2, r.attorneyFamily), field(3, r.attorneyGiven);
    field(4, r.certificatePath);
  }
}

BOOL ClK100JouHouSetteiDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which binds m_grid to its control, so it must come before
  // the grid is laid out.
  CDialog::OnInitDialog();
  CenteringDialog(this);
  // EM_LIMITTEXT restricts typing only. Text that the program puts into an edit is not cut by it.
  for (const auto& e : kK100J1Edits) SendDlgItemMessage(e.id, EM_LIMITTEXT, static_cast<WPARAM>(e.limit), 0);
  LayoutAttachGrid();
  EnableAttachButtons();
  // The combo needs its items before LoadInputs can select the record's prefecture by position.
  FillPrefectures();
  // A negative result comes from reading the company record. The page then closes after the
  // message instead of showing half-filled controls.
  if (long r = LoadInputs(); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // This reads the check box that LoadInputs has just set, so it has to follow it.
  OnAgentCheck();
  m_tips[0].SetToolTip(this, IDC_K100J1_AGENTHINT, 268, 800, 30000, 500);
  m_tips[1].SetToolTip(this, IDC_K100J1_MAILHINT, 269, 800, 30000, 500);
  m_tips[2].SetToolTip(this, IDC_K100J1_PAPERHINT, 270, 800, 30000, 500);
  if (CWnd* w = GetDlgItem(IDC_K100J1_SERIAL)) w->SetFocus();
  // FALSE tells Windows that the focus was set by hand; TRUE would move it to the first control.
  return FALSE;
}

// Each prefecture once, in the order of its first row.
void ClK100JouHouSetteiDlg::FillPrefectures() {
  m_areas.clear();
  m_proc->ReadAreaTable(&m_areas);
  // The record stores the combo position as prefectureIndex, so a change in the order of these
  // items changes what a saved index means.
  std::vector<std::string> seen;
  for (const StK100TEISHUTSUAREA& a : m_areas) {
    if (std::find(seen.begin(), seen.end(), a.prefecture) != seen.end()) continue;
    seen.push_back(a.prefecture);
    // The full-width space is part of the item, so SaveInputs copies it into the record with the
    // name.
    const std::string item = std::string(a.prefecture) + "　";
    SendDlgItemMessage(IDC_K100J1_PREF, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
}

std::string ClK100JouHouSetteiDlg::Text(UINT id) {
  // 512 bytes leave room for the largest limit in the edit table, 256 bytes.
  char buf[512] = {};
  GetDlgItemText(id, buf, sizeof buf);
  return buf;
}

// Address, name and prefecture go into the controls first, because FillFromCompany looks at the
// controls, not at the record, to decide whether anything was entered.
long ClK100JouHouSetteiDlg::LoadInputs() {
  StK100SHINSEIINFO& r = *m_rec;
  SetDlgItemText(IDC_K100J1_POSTAL, r.postal);
  SetDlgItemText(IDC_K100J1_CITY, r.city);
  SetDlgItemText(IDC_K100J1_STREET, r.street);
  SetDlgItemText(IDC_K100J1_REST, r.addressRest);
  SetDlgItemText(IDC_K100J1_OFFICENAME, r.officeName);
  SetDlgItemText(IDC_K100J1_OWNER1, r.ownerFamily);
  SetDlgItemText(IDC_K100J1_OWNER2, r.ownerGiven);
  SendDlgItemMessage(IDC_K100J1_PREF, CB_SETCURSEL, static_cast<WPARAM>(r.prefectureIndex), 0);
  // The telephone parts wait in strings until it is known whether the company's number replaces
  // them: FillFromCompany writes the controls, and the end of this method writes them again.
  std::string tel[3] = {r.tel1, r.tel2, r.tel3};
  if (long c = FillFromCompany(); c < 0) return c;
  else if (c == 1) tel[0] = Text(IDC_K100J1_TEL1), tel[1] = Text(IDC_K100J1_TEL2), tel[2] = Text(IDC_K100J1_TEL3);
  // On the first entry the office values come from the CSV and the date is today. On a return the
  // record's own values are shown, which keeps the user's edits.
  if (r.stage == 1) {
    SetDlgItemText(IDC_K100J1_SYMBOL1, r.csvSymbol1);
    SetDlgItemText(IDC_K100J1_SYMBOL2, r.csvSymbol2);
    SetDlgItemText(IDC_K100J1_SYMBOL3, r.csvSymbol3);
    SetDlgItemText(IDC_K100J1_OFFICENO, r.csvOfficeNumber);
    SetDlgItemText(IDC_K100J1_SERIAL, r.csvMediaSerial);
    LONG today = 0;
    CConvYmd().GetNowDate(&today);
    std::string t;
    m_proc->DateToText(today, &t);
    // The parts are cut by position: "2024/04/05" gives 2024, then 04 from offset 5, then 05 from
    // the last two characters. A text too short for the month or day leaves that part blank.
    SetDlgItemText(IDC_K100J1_YEAR, t.substr(0, 4).c_str());
    SetDlgItemText(IDC_K100J1_MONTH, t.size() >= 7 ? t.substr(5, 2).c_str() : "");
    SetDlgItemText(IDC_K100J1_DAY, t.size() >= 2 ? t.substr(t.size() - 2).c_str() : "");
    // From here on the record counts as visited, so coming back to this page takes the other
    // branch.
    r.stage = 2;
  } else {
    SetDlgItemText(IDC_K100J1_SYMBOL1, r.officeSymbol1);
    SetDlgItemText(IDC_K100J1_SYMBOL2, r.officeSymbol2);
    SetDlgItemText(IDC_K100J1_SYMBOL3, r.officeSymbol3);
    SetDlgItemText(IDC_K100J1_OFFICENO, r.officeNumber);
    SetDlgItemText(IDC_K100J1_SERIAL, r.mediaSerial);
    SetDlgItemText(IDC_K100J1_YEAR, r.submitYear);
    SetDlgItemText(IDC_K100J1_MONTH, r.submitMonth);
    SetDlgItemText(IDC_K100J1_DAY, r.submitDay);
  }
  SetDlgItemText(IDC_K100J1_TEL1, tel[0].c_str());
  SetDlgItemText(IDC_K100J1_TEL2, tel[1].c_str());
  SetDlgItemText(IDC_K100J1_TEL3, tel[2].c_str());
  SetDlgItemText(IDC_K100J1_AGENTNO, r.attorneyNumber);
  SetDlgItemText(IDC_K100J1_AGENT1, r.attorneyFamily);
  SetDlgItemText(IDC_K100J1_AGENT2, r.attorneyGiven);
  SetDlgItemText(IDC_K100J1_CERT, r.certificatePath);
  CheckDlgButton(IDC_K100J1_AGENT, r.attorneyFlag == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K100J1_MAIL, r.mailAttachments == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K100J1_PAPER, r.paperNotice == 1 ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

// 1 when the company's data were taken, 0 when a field already held text,
// or the company record's error.
long ClK100JouHouSetteiDlg::FillFromCompany() {
  // One filled field is enough to keep the company's data out, so entered and company values are
  // not mixed.
  for (UINT id : {IDC_K100J1_POSTAL, IDC_K100J1_CITY, IDC_K100J1_STREET, IDC_K100J1_REST, IDC_K100J1_OFFICENAME,
                  IDC_K100J1_OWNER1, IDC_K100J1_OWNER2, IDC_K100J1_TEL1, IDC_K100J1_TEL2, IDC_K100J1_TEL3})
    if (!Text(id).empty()) return 0;
  // Position 0 and -1, which means no selection, both count as nothing chosen.
  if (SendDlgItemMessage(IDC_K100J1_PREF, CB_GETCURSEL, 0, 0) > 0) return 0;
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  SetDlgItemText(IDC_K100J1_POSTAL, comp.CompanyZipCode);
  SetDlgItemText(IDC_K100J1_OFFICENAME, comp.CompanyName);
  const std::string owner = comp.JigyonushiName;
  const size_t space = owner.find("　");
  SetDlgItemText(IDC_K100J1_OWNER1, owner.substr(0, space).c_str());
  SetDlgItemText(IDC_K100J1_OWNER2, space == std::string::npos ? "" : owner.substr(space + 2).c_str());
  // The company address is not divided into city and street. Both lines go joined into the rest
  // field, and the required city and street stay for the user to fill in.
  SetDlgItemText(IDC_K100J1_REST, (std::string(comp.CompanyAddress1) + comp.CompanyAddress2).c_str());
  std::string t1, t2, t3;
  ClK100InputCheck::SplitTelephone(comp.CompanyTel, &t1, &t2, &t3);
  SetDlgItemText(IDC_K100J1_TEL1, t1.c_str());
  SetDlgItemText(IDC_K100J1_TEL2, t2.c_str());
  SetDlgItemText(IDC_K100J1_TEL3, t3.c_str());
  return 1;
}

// Writes to whatever m_rec points at, which CheckInputs uses to fill a copy. Attachments and stage
// are not touched. No field is checked here.
long ClK100JouHouSetteiDlg::SaveInputs() {
  StK100SHINSEIINFO& r = *m_rec;
  K100J1Copy(r.officeSymbol1, Text(IDC_K100J1_SYMBOL1));
  K100J1Copy(r.officeSymbol2, Text(IDC_K100J1_SYMBOL2));
  K100J1Copy(r.officeSymbol3, Text(IDC_K100J1_SYMBOL3));
  K100J1Copy(r.officeNumber, Text(IDC_K100J1_OFFICENO));
  K100J1Copy(r.mediaSerial, Text(IDC_K100J1_SERIAL));
  K100J1Copy(r.postal, Text(IDC_K100J1_POSTAL));
  K100J1Copy(r.city, Text(IDC_K100J1_CITY));
  K100J1Copy(r.street, Text(IDC_K100J1_STREET));
  K100J1Copy(r.addressRest, Text(IDC_K100J1_REST));
  K100J1Copy(r.officeName, Text(IDC_K100J1_OFFICENAME));
  K100J1Copy(r.ownerFamily, Text(IDC_K100J1_OWNER1));
  K100J1Copy(r.ownerGiven, Text(IDC_K100J1_OWNER2));
  K100J1Copy(r.tel1, Text(IDC_K100J1_TEL1));
  K100J1Copy(r.tel2, Text(IDC_K100J1_TEL2));
  K100J1Copy(r.tel3, Text(IDC_K100J1_TEL3));
  K100J1Copy(r.submitYear, Text(IDC_K100J1_YEAR));
  K100J1Copy(r.submitMonth, Text(IDC_K100J1_MONTH));
  K100J1Copy(r.submitDay, Text(IDC_K100J1_DAY));
  K100J1Copy(r.attorneyNumber, Text(IDC_K100J1_AGENTNO));
  K100J1Copy(r.attorneyFamily, Text(IDC_K100J1_AGENT1));
  K100J1Copy(r.attorneyGiven, Text(IDC_K100J1_AGENT2));
  K100J1Copy(r.certificatePath, Text(IDC_K100J1_CERT));
  // Without a selection the position is -1: the index is stored as 0 and the prefecture's name
  // stays empty.
  const long pos = static_cast<long>(SendDlgItemMessage(IDC_K100J1_PREF, CB_GETCURSEL, 0, 0));
  r.prefectureIndex = static_cast<int32_t>(std::max(0L, pos));
  char pref[64] = {};
  if (pos >= 0) SendDlgItemMessage(IDC_K100J1_PREF, CB_GETLBTEXT, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(pref));
  K100J1Copy(r.prefecture, pref);
  r.attorneyFlag = IsDlgButtonChecked(IDC_K100J1_AGENT) == BST_CHECKED ? 1 : 0;
  r.mailAttachments = IsDlgButtonChecked(IDC_K100J1_MAIL) == BST_CHECKED ? 1 : 0;
  r.paperNotice = IsDlgButtonChecked(IDC_K100J1_PAPER) == BST_CHECKED ? 1 : 0;
  return 0;
}

// Returns 0 when the page passes, else the id of the message shown. The record itself is unchanged
// either way, so OnNext still has to call SaveInputs.
long ClK100JouHouSetteiDlg::CheckInputs() {
  StK100SHINSEIINFO copy = *m_rec;
  StK100SHINSEIINFO* kept = m_rec;
  // SaveInputs writes through m_rec, so the pointer is turned to the copy for that one call and
  // put back before anything else uses it. The copy already holds the attachments, which Page1
  // counts.
  m_rec = &copy;
  SaveInputs();
  m_rec = kept;
  const StK100CheckResult r = ClK100InputCheck::Page1(copy);
  if (r.id == 0) return 0;
  ClK100InputCheck::Show(this, r);
  if (CWnd* w = GetDlgItem(static_cast<int>(r.focus))) w->SetFocus();
  return r.id;
}

// Disabled fields keep their text, and SaveInputs still copies it; the attorney flag alone says
// whether it applies.
void ClK100JouHouSetteiDlg::OnAgentCheck() {
  const BOOL on = IsDlgButtonChecked(IDC_K100J1_AGENT) == BST_CHECKED;
  for (UINT id : {IDC_K100J1_AGENTNO, IDC_K100J1_AGENT1, IDC_K100J1_AGENT2, IDC_K100J1_CERT, IDC_K100J1_CERTADD})
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

// ---- field checks

void ClK100JouHouSetteiDlg::OnSetFocusEdit(UINT id) {
  // The text on entry is what the kill-focus checks put back when the new text is refused.
  m_kept[id - IDC_K100J1_SYMBOL1] = Text(id);
  // Selecting everything lets the first typed character replace the old value.
  SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
  for (const auto& e : kK100J1Edits)
    if (e.id == id && e.ime) m_fep.FepOn(GetDlgItem(static_cast<int>(id)), 1, 4, 0);
}

void ClK100JouHouSetteiDlg::OnKillFocusEdit(UINT id) {
  m_fep.FepOff();
  // Edits not named here are accepted as typed on leaving. The postal code, for example, is first
  // tested by Page1.
  switch (id) {
    case IDC_K100J1_SYMBOL1: case IDC_K100J1_SYMBOL2: case IDC_K100J1_OFFICENO: case IDC_K100J1_SERIAL:
    case IDC_K100J1_TEL1: case IDC_K100J1_TEL2: case IDC_K100J1_TEL3: case IDC_K100J1_AGENTNO:
      OnKillFocusNumber(id);
      break;
    case IDC_K100J1_YEAR: OnKillFocusYear(); break;
    case IDC_K100J1_MONTH: OnKillFocusMonth(); break;
    case IDC_K100J1_DAY: OnKillFocusDay(); break;
    default: break;
  }
}

void ClK100JouHouSetteiDlg::OnKillFocusNumber(UINT id) {
  // Any text that CheckNum refuses is replaced as a whole by the text from before the edit.
  if (ClCmnCheck::CheckNum(Text(id).c_str()) != 0) SetDlgItemText(static_cast<int>(id), m_kept[id - IDC_K100J1_SYMBOL1].c_str());
}

// A year typed in either calendar becomes the company's form of it.
void ClK100JouHouSetteiDlg::OnKillFocusYear() {
  const std::string year = Text(IDC_K100J1_YEAR), month = Text(IDC_K100J1_MONTH);
  if (year.empty()) return;
  // A full date is needed for the conversion, so a missing month becomes January and the day is
  // the first. The month matters because an era can change within a year, as it did in May 2019.
  const std::string text = year + (month.empty() ? "/01/01" : "/" + month + "/01");
  long date = 0;
  std::string shown;
  // Both steps must succeed, text to date and date back to text; otherwise the old year returns.
  if (ClK100Proc::TextToDate(text.c_str(), &date) && m_proc->DateToText(date, &shown) == 0)
    SetDlgItemText(IDC_K100J1_YEAR, shown.substr(0, 4).c_str());
  else
    SetDlgItemText(IDC_K100J1_YEAR, m_kept[IDC_K100J1_YEAR - IDC_K100J1_SYMBOL1].c_str());
}

void ClK100JouHouSetteiDlg::OnKillFocusMonth() {
  const std::string year = Text(IDC_K100J1_YEAR), month = Text(IDC_K100J1_MONTH);
  const std::string& kept = m_kept[IDC_K100J1_MONTH - IDC_K100J1_SYMBOL1];
  const long m = std::atol(month.c_str());
  // atol gives 0 for "00" and for letters alike, so both are refused, as is 13. An empty month is
  // allowed, since the field may be left blank for now.
  if ((m == 0 && !month.empty()) || m > 12) {
    SetDlgItemText(IDC_K100J1_MONTH, kept.c_str());
    return;
  }
  // Without a year there is no date to convert, and a month that passed the range test stays as
  // typed.
  if (year.empty() || month.empty()) return;
  long date = 0;
  std::string shown;
  if (ClK100Proc::TextToDate((year + "/" + month + "/01").c_str(), &date) && m_proc->DateToText(date, &shown) == 0 &&
      shown.size() >= 7) {
    // The year is written again too, since its form can depend on the month. If the conversion
    // fails, the month alone goes back.
    SetDlgItemText(IDC_K100J1_YEAR, shown.substr(0, 4).c_str());
    SetDlgItemText(IDC_K100J1_MONTH, shown.substr(5, 2).c_str());
  } else {
    SetDlgItemText(IDC_K100J1_MONTH, kept.c_str());
  }
}

void ClK100JouHouSetteiDlg::OnKillFocusDay() {
  const std::string day = Text(IDC_K100J1_DAY);
  // Only digits and the upper bound of 31 are tested here. Whether the day fits its month is left
  // to the full date test in Page1.
  if (!day.empty() && (ClCmnCheck::CheckNum(day.c_str()) != 0 || std::atol(day.c_str()) >= 32))
    SetDlgItemText(IDC_K100J1_DAY, m_kept[IDC_K100J1_DAY - IDC_K100J1_SYMBOL1].c_str());
}

// ---- attachments

void ClK100JouHouSetteiDlg::LayoutAttachGrid() {
  static const char* const titles[] = {"添付書類名", "ファイル名", "ファイルパス"};
  static const long widths[] = {180, 180, 230};
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  CFont* font = ClLookMgr::Instance()->GetDialogIFont();
  ClTGrid& g = m_grid;
  const long count = static_cast<long>(m_rec->attachments.size());
  // Drawing stays off until the layout is complete, so the user does not see the grid being
  // emptied and rebuilt.
  g.SetRedraw(0);
  g.Clear();
  // The settings that follow apply to the area selected last: -1 is the heading row and 0, further
  // down, the data rows. Moving a call across the second SelectArea changes the wrong area.
  g.SelectArea(-1);
  g.SetCols(3);
  g.SetRows(1);
  for (long c = 0; c < 3; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    g.SetCellText(0, c, titles[c]);
  }
  if (font) g.SetFont(font);
  g.SetProperty(ClTGrid::kBackColor, static_cast<long>(look.gridHeadBack));
  g.SetProperty(ClTGrid::kLineColor, static_cast<long>(look.gridHeadLine));
  g.SetProperty(ClTGrid::kAreaColor, static_cast<long>(look.gridHeadArea));
  g.SelectArea(0);
  g.SetCols(3);
  g.SetRows(count);
  g.SetDataRows(count);
  for (long c = 0; c < 3; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColFormat, c, 16409L);
    g.SetColumnKey(c, VK_LEFT, 0);
    g.SetColumnKey(c, VK_RIGHT, 0);
  }
  if (font) g.SetFont(font);
  g.SetProperty(ClTGrid::kBackColor, static_cast<long>(look.gridBack));
  g.SetProperty(ClTGrid::kCurRowColor, static_cast<long>(look.gridCurRow));
  g.SetProperty(ClTGrid::kFrameColor, static_cast<long>(look.gridFrame));
  g.SetProperty(ClTGrid::kLineColor, static_cast<long>(look.gridLine));
  g.SetProperty(ClTGrid::kAreaColor, static_cast<long>(look.gridArea));
  // Rows keep the order of the attachments, and the delete, rename and show handlers use the
  // current row as an index into that list. Sorting the grid alone would make them act on the
  // wrong file.
  for (long i = 0; i < count; ++i) {
    const StK100TENPUINFO& a = m_rec->attachments[static_cast<size_t>(i)];
    g.SetCellText(i, 0, a.name);
    g.SetCellText(i, 1, a.fileName);
    g.SetCellText(i, 2, a.path);
  }
  g.EndLayout();
  g.SetRedraw(1);
  // Each rebuild puts the selection back on the first row, also after a rename or a delete.
  g.SetCurRow(0);
  g.Refresh();
}

void ClK100JouHouSetteiDlg::EnableAttachButtons() {
  const size_t n = m_rec->attachments.size();
  auto enable = [this](UINT id, BOOL on) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
  };
  // Without attachments there is nothing to act on, so the grid and its three buttons go off. The
  // add button is not touched in this branch.
  if (n == 0) {
    for (UINT id : {IDC_K100J1_SHOW, IDC_K100J1_RENAME, IDC_K100J1_DELETE}) enable(id, FALSE);
    m_grid.EnableWindow(FALSE);
  } else if (n < static_cast<size_t>(ClK100Attach::kMaxFiles)) {
    for (UINT id : {IDC_K100J1_SHOW, IDC_K100J1_RENAME, IDC_K100J1_ADD, IDC_K100J1_DELETE}) enable(id, TRUE);
    m_grid.EnableWindow(TRUE);
  } else {
    // A full list blocks adding only. Deleting one file brings the count below the maximum, and
    // the branch above enables the button again.
    enable(IDC_K100J1_ADD, FALSE);
  }
}

// The file dialog seeded with the folder of the file chosen last under
// `key`; false when it was closed without a choice.
bool ClK100JouHouSetteiDlg::ChooseFile(const char* key, std::string* path) {
  char last[261] = {};
  // One byte less than the buffer is requested, so the zeroed last byte still ends the text.
  ClSaveMgr::Instance()->GetSaveData(2, key, last, 260);
  // Only attachments fall back to the data path when nothing was saved; the certificate dialog
  // then gets an empty start folder. The keys are compared as text, not as pointers.
  if (!*last && key == std::string(kK100J1AttachKey)) {
    CString data;
    ClFileMgr::Instance()->GetFilePath(0, data);
    std::snprintf(last, sizeof last, "%s", data.GetString());
  }
  std::string folder = last;
  // If the saved file still exists, its name is cut off: C:\docs\a.pdf becomes C:\docs. Any other
  // text is used whole.
  if (const size_t at = folder.rfind('\\'); at != std::string::npos && ClFileMgr::CheckFileExist(last) == 1)
    folder.resize(at);
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  "File (*.pdf, *.jpg)|*.pdf;*.jpg||", this);
  // The dialog gets a bare pointer, so folder must live until DoModal returns.
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  if (dlg.DoModal() != IDOK) return false;
  *path = dlg.GetPathName().GetString();
  return true;
}

void ClK100JouHouSetteiDlg::OnAddAttachment() {
  std::string chosen, path;
  // A refused file brings the file dialog back, while a closed dialog ends the loop. The last file
  // picked is remembered even if it was refused.
  while (ChooseFile(kK100J1AttachKey, &path)) {
    chosen = path;
    const int64_t size = K100J1Size(path);
    // The certificate size comes from the path in the control, because the record does not get
    // that path until the page is left.
    const StK100CheckResult c =
        ClK100Attach::CheckAttachment(*m_rec, path, size, K100J1Size(Text(IDC_K100J1_CERT)));
    if (c.id != 0) {
      ClK100InputCheck::Show(this, c);
      continue;
    }
    bool added = false;
    std::string name;
    // Asks until the name is accepted or the user cancels. A refused name is offered again for
    // correction; cancelling leaves the record without the file and also ends the outer loop.
    for (;;) {
      ClK100InputPDF ask(this, path.c_str());
      ask.SetDefaultName(name.empty() ? path.c_str() : name.c_str());
      if (ask.DoModal() != IDOK) break;
      name = ask.GetName().GetString();
      if (long r = ClK100Attach::Add(m_rec, path, name, size); r < 0) {
        ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
        continue;
      }
      added = true;
      break;
    }
    if (added) {
      LayoutAttachGrid();
      EnableAttachButtons();
    }
    break;
  }
  K100J1SavePath(kK100J1AttachKey, chosen);
}

void ClK100JouHouSetteiDlg::OnAttachCertificate() {
  std::string chosen, path;
  while (ChooseFile(kK100J1CertKey, &path)) {
    chosen = path;
    const StK100CheckResult c = ClK100Attach::CheckCertificate(*m_rec, path, K100J1Size(path));
    if (c.id != 0) {
      ClK100InputCheck::Show(this, c);
      continue;
    }
    // The path goes into the edit only, and SaveInputs carries it to the record later.
    SetDlgItemText(IDC_K100J1_CERT, path.c_str());
    break;
  }
  K100J1SavePath(kK100J1CertKey, chosen);
}

void ClK100JouHouSetteiDlg::OnDeleteAttachment() {
  const long line = m_grid.GetCurRow();
  if (ClMsgMgr::Instance()->DispNmlMsg(this, kK100J1AskDelete, "") != IDYES) {
    m_grid.SetFocus();
    return;
  }
  // The row is tested before it becomes an index, because an empty list has no valid one.
  if (line < 0 || line >= static_cast<long>(m_rec->attachments.size())) return;
  ClK100Attach::Remove(m_rec, static_cast<size_t>(line));
  LayoutAttachGrid();
  EnableAttachButtons();
  // The grid has just been disabled when the last file is gone, so the focus has to move on to
  // another control.
  if (m_rec->attachments.empty()) NextDlgCtrl();
  else m_grid.SetFocus();
}

void ClK100JouHouSetteiDlg::OnRenameAttachment() {
  const long line = m_grid.GetCurRow();
  if (line < 0 || line >= static_cast<long>(m_rec->attachments.size())) return;
  // The name is kept in a copy, so a refused name can be edited again while the record still holds
  // the old one.
  std::string name = m_rec->attachments[static_cast<size_t>(line)].name;
  for (;;) {
    ClK100InputPDF ask(this, m_rec->attachments[static_cast<size_t>(line)].path);
    ask.SetDefaultName(name.c_str());
    if (ask.DoModal() != IDOK) return;
    name = ask.GetName().GetString();
    if (long r = ClK100Attach::Rename(m_rec, static_cast<size_t>(line), name); r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      continue;
    }
    break;
  }
  LayoutAttachGrid();
  EnableAttachButtons();
}

void ClK100JouHouSetteiDlg::OnShowAttachment() {
  const long line = m_grid.GetCurRow();
  if (line < 0 || line >= static_cast<long>(m_rec->attachments.size())) return;
  const char* path = m_rec->attachments[static_cast<size_t>(line)].path;
  // The file may have been moved since it was attached, so it is opened only if it still exists,
  // in the program registered for its type.
  if (ClFileMgr::CheckFileExist(path) == 1) ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- moving on

void ClK100JouHouSetteiDlg::OnNext() {
  if (CheckInputs() != 0) return;
  // Reached only after the check passed, so the record takes over exactly what was tested.
  SaveInputs();
  ClK100JouHouSetteiDlg2* page2 = nullptr;
  try {
    // Page 2 is built before this page closes, because its constructor can throw. Closing first
    // would leave the user without a page.
    page2 = new ClK100JouHouSetteiDlg2(m_parent, m_rec, m_rows, m_csvFolder, m_proc);
  } catch (CFileException* e) {
    // Without the zip component nothing can be sent: the page stays.
    char text[512] = {};
    e->GetErrorMessage(text, sizeof text);
    // An MFC exception caught by pointer has to be freed by its own Delete.
    e->Delete();
    ::MessageBox(m_hWnd, text, "Wagemont", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // EndDialog only marks the dialog as finished; its window would stay until this handler returns.
  // It is hidden so that page 2 can run from inside the handler, with m_parent as its parent
  // instead of this closing page.
  EndDialog(kForward);
  ShowWindow(SW_HIDE);
  page2->DoModal();
  delete page2;
}

void ClK100JouHouSetteiDlg::OnPrev() {
  // Going back saves without a check, so half-filled inputs are still there on return.
  SaveInputs();
  EndDialog(IDCANCEL);
  ShowWindow(SW_HIDE);
  ClK100NaiyouSetteiDlg content(m_parent, m_rec, m_proc);
  content.DoModal();
}

void ClK100JouHouSetteiDlg::OnCancel() {
  // Leaving this way skips SaveInputs, so typed text is dropped. Attachments added or removed on
  // this page are already in the record and stay that way.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, kK100J1AskCancel, "") == IDNO) return;
  EndDialog(IDCANCEL);
}

void ClK100JouHouSetteiDlg::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100JouHouSetteiDlg.htm"); }

// True means the key is used up, false leaves it to the grid. With three rows, last is 2: Down on
// row 2 leaves the grid forwards and Up on row 0 leaves it backwards, while in between the grid
// moves its own row.
bool ClK100JouHouSetteiDlg::GridKey(UINT vk) {
  const long row = m_grid.GetCurRow(), last = static_cast<long>(m_rec->attachments.size()) - 1;
  switch (vk) {
    case VK_TAB:
      if (GetKeyState(VK_SHIFT) < 0) PrevDlgCtrl();
      else NextDlgCtrl();
      return true;
    case VK_RETURN:
      if (row >= last) NextDlgCtrl();
      else m_grid.SetCurRow(row + 1);
      return true;
    case VK_DOWN:
      if (row < last) return false;
      NextDlgCtrl();
      return true;
    case VK_UP:
      if (row > 0) return false;
      PrevDlgCtrl();
      return true;
    default:
      return false;
  }
}

BOOL ClK100JouHouSetteiDlg::PreTranslateMessage(MSG* msg) {
  // Alt with one of these letters jumps to an edit and selects its text. If that edit is disabled,
  // the key is still used up but the focus stays.
  if (msg->message == WM_SYSKEYDOWN) {
    UINT target = 0;
    switch (msg->wParam) {
      case 'W': target = IDC_K100J1_AGENTNO; break;
      case 'I': target = IDC_K100J1_AGENT1; break;
      case 'X': target = IDC_K100J1_CERT; break;
      case 'Z': target = IDC_K100J1_SYMBOL1; break;
      // Other Alt combinations, such as Alt+F4, must reach the base class.
      default: return CDialog::PreTranslateMessage(msg);
    }
    CWnd* w = GetDlgItem(static_cast<int>(target));
    if (w && w->IsWindowEnabled()) {
      w->SetFocus();
      SendDlgItemMessage(static_cast<int>(target), EM_SETSEL, 0, -1);
    }
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const HWND focus = ::GetFocus();
  const HWND pref = ::GetDlgItem(m_hWnd, IDC_K100J1_PREF);
  // While the list is open, Enter and the arrows belong to it, so the cases below test this before
  // moving the focus.
  const bool listOpen = focus == pref && SendDlgItemMessage(IDC_K100J1_PREF, CB_GETDROPPEDSTATE, 0, 0);
  // These keys come before the grid's own handling, so they work wherever the focus is on the
  // page.
  switch (msg->wParam) {
    case VK_F1: OnHelp(); return TRUE;
    case VK_F5: OnPrev(); return TRUE;
    case VK_F6: OnNext(); return TRUE;
    case VK_ESCAPE:
      // The first Escape closes an open list; the next one asks about cancelling.
      if (listOpen) SendDlgItemMessage(IDC_K100J1_PREF, CB_SHOWDROPDOWN, FALSE, 0);
      else OnCancel();
      return TRUE;
    default: break;
  }
  // The focus may sit on a child window of the grid. This test must come before the general keys,
  // whose Up and Down would leave the grid at once.
  if (m_grid.GetSafeHwnd() && (focus == m_grid.GetSafeHwnd() || ::IsChild(m_grid.GetSafeHwnd(), focus))) {
    if (GridKey(static_cast<UINT>(msg->wParam))) return TRUE;
    return CDialog::PreTranslateMessage(msg);
  }
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg->wParam) {
    case VK_TAB:
      if (shift) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    case VK_RETURN: {
      const int id = ::GetDlgCtrlID(focus);
      // Enter runs the button that has the focus. A button not listed here just passes the focus
      // on, so a new one needs its own case.
      switch (id) {
        case IDC_K100J1_NEXT: OnNext(); return TRUE;
        case IDC_K100J1_PREV: OnPrev(); return TRUE;
        case IDC_K100J1_CANCEL: OnCancel(); return TRUE;
        case IDC_K100J1_HELP: OnHelp(); return TRUE;
        case IDC_K100J1_CERTADD: OnAttachCertificate(); return TRUE;
        case IDC_K100J1_SHOW: OnShowAttachment(); return TRUE;
        case IDC_K100J1_RENAME: OnRenameAttachment(); return TRUE;
        case IDC_K100J1_ADD: OnAddAttachment(); return TRUE;
        case IDC_K100J1_DELETE: OnDeleteAttachment(); return TRUE;
        default: break;
      }
      // Enter on the closed combo opens its list, and the next Enter goes to the open list to take
      // the choice.
      if (focus == pref && !listOpen) {
        SendDlgItemMessage(IDC_K100J1_PREF, CB_SHOWDROPDOWN, TRUE, 0);
        return TRUE;
      }
      if (listOpen) return CDialog::PreTranslateMessage(msg);
      if (shift) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    }
    case VK_SPACE:
      if (focus == pref && !listOpen) {
        SendDlgItemMessage(IDC_K100J1_PREF, CB_SHOWDROPDOWN, TRUE, 0);
        return TRUE;
      }
      return CDialog::PreTranslateMessage(msg);
    case VK_UP:
    case VK_DOWN:
      // Up and Down move between controls, so a closed combo does not change its prefecture when
      // the user passes through it.
      if (listOpen) return CDialog::PreTranslateMessage(msg);
      if (msg->wParam == VK_UP) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}
