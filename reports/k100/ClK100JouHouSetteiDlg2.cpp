// Dialog 9342, page 2 of the applicant data. Its check is
// ClK100InputCheck::Page2 over a copy of the record the controls were saved
// into; the submission (ClK100Submit) calls the check and save back.
#include "ClK100JouHouSetteiDlg2.h"

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClK100InputCheck.h"
#include "ClK100JouHouSetteiDlg.h"
#include "ClK100Proc.h"
#include "ClK100Submit.h"
#include "ClMsgMgr.h"
#include "K100Records.h"
#include "TblRecords.h"
#include "TevarinZip.h"
#include "com/comdef.h"
#include "plib/cmncheck.h"
#include "res/K100_res.h"
#include "win/ctl.h"
#include "win/mbcs.h"
#include "win/files.h"
#include "win/wnd.h"
#include "win/wndres.h"

namespace {

// DoModal makes this module the resource source, so the page's template is looked up there and not
// in the module of the caller.
HINSTANCE K100J2Module() { return WmFindModule("ZAMBSUM"); }

constexpr long kK100J2AskCancel = 25603, kK100J2AskCopy = 25604, kK100J2AskUnfilter = 25616;

// The position in this table is the value stored in legalForm and also the row of the combo, so
// the order must not change. Row 0 is the blank choice, and row 61, the last, is the one that
// opens the edit for another legal form.
const char* const kK100J2LegalForms[] = {
    "", "株式会社", "有限会社", "合名会社", "合資会社", "相互会社", "特定目的会社", "合同会社", "信用金庫",
    "信用組合", "森林組合", "商工組合", "農業協同組合", "漁業協同組合", "生活協同組合", "消費生活協同組合",
    "協同組合", "工業組合", "企業組合", "協業組合", "医療法人社団", "医療法人財団", "医療法人", "社会医療法人",
    "財団法人", "社団法人", "宗教法人", "学校法人", "社会福祉法人", "一般社団法人", "公益社団法人",
    "一般財団法人", "公益財団法人", "農事組合法人", "監査法人", "有限責任中間法人", "無限責任中間法人",
    "税理士法人", "弁護士法人", "特定非営利活動法人", "ＮＰＯ法人", "信用金庫連合会", "信用組合連合会",
    "森林組合連合会", "商業組合連合会", "農業協同組合連合会", "漁業協同組合連合会", "生活協同組合連合会",
    "消費生活協同組合連合会", "協同組合連合会", "工業組合連合会", "環境衛生同業組合", "商店街振興組合",
    "商工会議所", "厚生年金基金", "企業年金基金", "健康保険組合", "インコーポレイテッド", "コーポレーション",
    "リミテッド", "カンパニー", "その他"};
// LegalFormName tests against 62 and three handlers test for 61 as plain numbers, so a table of
// another length has to stop the build here.
static_assert(sizeof kK100J2LegalForms / sizeof *kK100J2LegalForms == 62);

// Edits: input limit (bytes, 0 none), Japanese input on, kana entry.
const struct {
  // One row per edit. OnInitDialog reads the limit, OnSetFocusEdit the two flags; both walk the
  // table, so the order of the rows is free.
  UINT id;
  int limit;
  // kana is looked at only in rows where ime is set; on its own it has no effect.
  bool ime, kana;
} kK100J2Edits[] = {
    {IDC_K100J2_CORPNO, 13, false, false},     {IDC_K100J2_TRADE, 50, true, false},
    {IDC_K100J2_TRADEKANA, 120, true, true},   {IDC_K100J2_LEGALOTHER, 40, true, false},
    {IDC_K100J2_CPOSTAL, 8, false, false},     {IDC_K100J2_CCITY, 20, true, false},
    {IDC_K100J2_CSTREET, 80, true, false},     {IDC_K100J2_CREST, 80, true, false},
    {IDC_K100J2_CTEL1, 5, false, false},       {IDC_K100J2_CTEL2, 4, false, false},
    {IDC_K100J2_CTEL3, 4, false, false},       {IDC_K100J2_RFAMILY, 25, true, false},
    {IDC_K100J2_RGIVEN, 25, true, false},      {IDC_K100J2_RFAMILYKANA, 30, true, true},
    {IDC_K100J2_RGIVENKANA, 30, true, true},   {IDC_K100J2_RPOSTAL, 8, false, false},
    {IDC_K100J2_RCITY, 20, true, false},       {IDC_K100J2_RSTREET, 80, true, false},
    {IDC_K100J2_RREST, 80, true, false},       {IDC_K100J2_RTEL1, 5, false, false},
    {IDC_K100J2_RTEL2, 4, false, false},       {IDC_K100J2_RTEL3, 4, false, false},
    {IDC_K100J2_RMAIL, 50, false, false},      {IDC_K100J2_AFAMILY, 30, true, false},
    {IDC_K100J2_AGIVEN, 30, true, false},      {IDC_K100J2_ABIRTH, 0, false, false},
    {IDC_K100J2_ACITY, 20, true, false},       {IDC_K100J2_ASTREET, 80, true, false},
    {IDC_K100J2_AREST, 80, true, false},       {IDC_K100J2_AMAIL, 50, false, false},
    {IDC_K100J2_ATEL1, 5, false, false},       {IDC_K100J2_ATEL2, 4, false, false},
    {IDC_K100J2_ATEL3, 4, false, false},       {IDC_K100J2_FILTERTEXT, 50, true, false},
    {IDC_K100J2_AGENTNAME, 50, true, false},   {IDC_K100J2_AGENTKANA, 120, true, true},
};

// The edits that hold a text of the record, in record order: one table
// for loading and saving.
#define K100J2_TEXT(id, f) \
  { id, [](StK100SHINSEIINFO& r) { return std::pair<char*, size_t>(r.f, sizeof r.f); } }
// Each row pairs an edit with a function giving the address and size of its text in a record. The
// size comes from sizeof, so a field listed here must be a char array and not a pointer. The birth
// date and the filter text are missing on purpose: the date is converted on the way, and the
// filter belongs to the union target only.
const struct {
  UINT id;
  std::pair<char*, size_t> (*field)(StK100SHINSEIINFO&);
} kK100J2Texts[] = {
    K100J2_TEXT(IDC_K100J2_CORPNO, corporateNumber),
    K100J2_TEXT(IDC_K100J2_TRADE, tradeName),
    K100J2_TEXT(IDC_K100J2_TRADEKANA, tradeReading),
    K100J2_TEXT(IDC_K100J2_LEGALOTHER, otherLegalForm),
    K100J2_TEXT(IDC_K100J2_CPOSTAL, compPostal),
    K100J2_TEXT(IDC_K100J2_CCITY, compCity),
    K100J2_TEXT(IDC_K100J2_CSTREET, compStreet),
    K100J2_TEXT(IDC_K100J2_CREST, compRest),
    K100J2_TEXT(IDC_K100J2_CTEL1, compTel1),
    K100J2_TEXT(IDC_K100J2_CTEL2, compTel2),
    K100J2_TEXT(IDC_K100J2_CTEL3, compTel3),
    K100J2_TEXT(IDC_K100J2_RFAMILY, repFamily),
    K100J2_TEXT(IDC_K100J2_RGIVEN, repGiven),
    K100J2_TEXT(IDC_K100J2_RFAMILYKANA, repFamilyKana),
    K100J2_TEXT(IDC_K100J2_RGIVENKANA, repGivenKana),
    K100J2_TEXT(IDC_K100J2_RPOSTAL, repPostal),
    K100J2_TEXT(IDC_K100J2_RCITY, repCity),
    K100J2_TEXT(IDC_K100J2_RSTREET, repStreet),
    K100J2_TEXT(IDC_K100J2_RREST, repRest),
    K100J2_TEXT(IDC_K100J2_RTEL1, repTel1),
    K100J2_TEXT(IDC_K100J2_RTEL2, repTel2),
    K100J2_TEXT(IDC_K100J2_RTEL3, repTel3),
    K100J2_TEXT(IDC_K100J2_RMAIL, repMail),
    K100J2_TEXT(IDC_K100J2_AFAMILY, appFamily),
    K100J2_TEXT(IDC_K100J2_AGIVEN, appGiven),
    K100J2_TEXT(IDC_K100J2_ACITY, appCity),
    K100J2_TEXT(IDC_K100J2_ASTREET, appStreet),
    K100J2_TEXT(IDC_K100J2_AREST, appRest),
    K100J2_TEXT(IDC_K100J2_AMAIL, appMail),
    K100J2_TEXT(IDC_K100J2_ATEL1, appTel1),
    K100J2_TEXT(IDC_K100J2_ATEL2, appTel2),
    K100J2_TEXT(IDC_K100J2_ATEL3, appTel3),
    K100J2_TEXT(IDC_K100J2_AGENTNAME, agentName),
    K100J2_TEXT(IDC_K100J2_AGENTKANA, agentReading),
};
#undef K100J2_TEXT

// Cuts a text that is too long and always ends it with a zero: "12345" into a char[4] leaves
// "123". The fixed "%s" keeps a percent sign in typed text from being read as a format.
template <size_t N>
void K100J2Copy(char (&to)[N], const std::string& from) {
  std::snprintf(to, N, "%s", from.c_str());
}

// The edits whose text OnKillFocusEdit runs through the number check. Postal codes are not among
// them.
bool K100J2Digits(UINT id) {
  switch (id) {
    case IDC_K100J2_CORPNO: case IDC_K100J2_CTEL1: case IDC_K100J2_CTEL2: case IDC_K100J2_CTEL3:
    case IDC_K100J2_RTEL1: case IDC_K100J2_RTEL2: case IDC_K100J2_RTEL3: case IDC_K100J2_ATEL1:
    case IDC_K100J2_ATEL2: case IDC_K100J2_ATEL3:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The two range entries cover every id from CORPNO to AGENTKANA, so an edit outside that range
// would get neither the Japanese input switch nor the check on leaving. The union combo has no
// change handler; its choice is read when the page is saved.
BEGIN_MESSAGE_MAP(ClK100JouHouSetteiDlg2, CDialog)
  ON_BN_CLICKED(IDC_K100J2_COPY, OnCopyRepresentative)
  ON_BN_CLICKED(IDC_K100J2_PREV, OnPrev)
  ON_BN_CLICKED(IDC_K100J2_SUBMIT, OnSubmit)
  ON_BN_CLICKED(IDC_K100J2_CANCEL, OnCancel)
  ON_BN_CLICKED(IDC_K100J2_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K100J2_FILTER, OnFilter)
  ON_BN_CLICKED(IDC_K100J2_PARTIAL, OnPartialMatch)
  ON_CBN_SELCHANGE(IDC_K100J2_PREF, OnPrefChange)
  ON_CBN_SELCHANGE(IDC_K100J2_CITY, OnCityChange)
  ON_CBN_SELCHANGE(IDC_K100J2_LEGAL, OnLegalChange)
  ON_CBN_SELCHANGE(IDC_K100J2_KIND, OnKindChange)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_K100J2_CORPNO, IDC_K100J2_AGENTKANA, OnSetFocusEdit)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_K100J2_CORPNO, IDC_K100J2_AGENTKANA, OnKillFocusEdit)
END_MESSAGE_MAP()

ClK100JouHouSetteiDlg2::ClK100JouHouSetteiDlg2(CWnd* parent, StK100SHINSEIINFO* rec, std::vector<StK100CSVROW>* rows,
                                               const std::string& csvFolder, ClK100Proc* proc)
    : CDialog(IDD_K100_JOUHOU2, parent), m_parent(parent), m_rec(rec), m_rows(rows), m_baseFolder(csvFolder),
      m_csvFolder(csvFolder), m_proc(proc) {
  // The working folder gets a sub-folder by target: "C:\DATA" with targetKind 1 becomes
  // "C:\DATA\KENPO\". A folder that already contains the name is left alone, so it is not added
  // twice. m_baseFolder keeps the folder as passed in, because OnPrev hands that one to page 1.
  if (m_rec) {
    const char* sub = m_rec->targetKind == 1 ? "KENPO" : "NENKIN";
    if (m_csvFolder.find(sub) == std::string::npos) {
      if (!m_csvFolder.empty() && m_csvFolder.back() != '\\') m_csvFolder += '\\';
      m_csvFolder += std::string(sub) + "\\";
    }
  }
  // COM must already be initialised on this thread. A success code with a null pointer counts as a
  // failure too.
  if (FAILED(CoCreateInstance(CLSID_TevarinZip, nullptr, CLSCTX_INPROC_SERVER, IID_ITevarinZip,
                              reinterpret_cast<void**>(&m_zip))) ||
      !m_zip) {
    m_zip = nullptr;
    // The destructor does not run when a constructor throws, so nothing may be left to release at
    // this point. The exception is thrown by pointer in the MFC way, and whoever catches it has to
    // delete it.
    throw new CFileException(CFileException::fileNotFound, -1, "Tevarin.Zip.dll");
  }
  // Only stage 2 triggers the load. LoadSavedInputs raises the stage when it gets to the end, so a
  // later page over the same record keeps what the user has typed since.
  if (m_rec && m_proc && m_rec->stage == 2) LoadSavedInputs();
}

ClK100JouHouSetteiDlg2::~ClK100JouHouSetteiDlg2() {
  if (m_zip) m_zip->Release();
}

// The constructor accepts a null record or processing object, but the handlers use both without a
// test. This is the gate that keeps the window from opening without them.
INT_PTR ClK100JouHouSetteiDlg2::DoModal() {
  if (!m_rec || !m_proc) return -10000;
  AFX_MANAGE_RESOURCES use(K100J2Module());
  return CDialog::DoModal();
}

// An index out of range gives the same empty text as row 0, so a caller cannot tell the two apart
// by the result.
const char* ClK100JouHouSetteiDlg2::LegalFormName(long index) {
  return index >= 0 && index < 62 ? kK100J2LegalForms[index] : "";
}

// Items 3 to 9 of the applicant data the last submission saved, in the
// writer's layout; the first item that cannot be read ends the load.
void ClK100JouHouSetteiDlg2::LoadSavedInputs() {
  StK100SHINSEIINFO& r = *m_rec;
  std::vector<std::string> f;
  // A field is taken only when another one follows it, so the last field of a line is never
  // copied. With 3 fields, indexes 0 and 1 are read and index 2 is not. A field that is not there
  // leaves the record's value as it was.
  auto s = [&f](size_t i, auto& to) {
    if (i + 1 < f.size()) K100J2Copy(to, f[i]);
  };
  auto n = [&f](size_t i, int32_t* to) {
    if (i + 1 < f.size()) *to = std::atoi(f[i].c_str());
  };
  bool nine = false;
  for (long item = 3; item <= 9; ++item) {
    std::string text;
    f.clear();
    if (m_proc->GetSavedInput(&text, item) != 0 || ClK100Proc::SplitCsvLine(text, &f) != 0) return;
    // A line of two fields or fewer is passed over without ending the load, and its part of the
    // record stays unchanged.
    if (f.size() <= 2) continue;
    switch (item) {
      case 3:
        n(0, &r.corporate), s(1, r.corporateNumber), s(2, r.tradeName), s(3, r.tradeReading), n(4, &r.legalForm);
        s(5, r.otherLegalForm), n(6, &r.legalFormAfter);
        break;
      case 4:
        s(0, r.compPostal), n(1, &r.compPrefIndex), s(2, r.compPrefecture), s(3, r.compCity), s(4, r.compStreet);
        s(5, r.compRest), s(6, r.compTel1), s(7, r.compTel2), s(8, r.compTel3);
        break;
      case 5:
        s(0, r.repFamily), s(1, r.repGiven), s(2, r.repFamilyKana), s(3, r.repGivenKana), s(4, r.repPostal);
        n(5, &r.repPrefIndex), s(6, r.repCity);
        break;
      case 6:
        s(0, r.repStreet), s(1, r.repRest), s(2, r.repTel1), s(3, r.repTel2), s(4, r.repTel3), s(5, r.repMail);
        break;
      case 7:
        s(0, r.appFamily), s(1, r.appGiven), n(2, &r.appBirth), n(3, &r.appSex), n(4, &r.appPrefIndex);
        s(5, r.appCity), s(6, r.appStreet), s(7, r.appRest);
        break;
      case 8:
        s(0, r.appMail), s(1, r.appTel1), s(2, r.appTel2), s(3, r.appTel3), n(4, &r.destPrefecture);
        n(5, &r.destMunicipality), n(6, &r.officeId), n(7, &r.unionId);
        break;
      default:
        s(0, r.agentName), s(1, r.agentReading);
        nine = true;
        break;
    }
  }
  // From stage 2 the record goes to 4 when item 9 held data and to 3 when it was passed over. The
  // early return above skips this step, so the stage stays at 2 and the next page built over the
  // record tries the load again.
  r.stage += nine ? 2 : 1;
}

// Text beyond 511 bytes would be cut. The largest limit in kK100J2Edits is 120, so the limited
// edits fit well within the buffer.
std::string ClK100JouHouSetteiDlg2::Text(UINT id) {
  char buf[512] = {};
  GetDlgItemText(static_cast<int>(id), buf, sizeof buf);
  return buf;
}

// Gives -1 when nothing is selected, so callers that store the result or use it as a row clamp it
// to 0 first.
long ClK100JouHouSetteiDlg2::Sel(UINT id) {
  return static_cast<long>(SendDlgItemMessage(static_cast<int>(id), CB_GETCURSEL, 0, 0));
}

void ClK100JouHouSetteiDlg2::Enable(UINT id, BOOL on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

// The lists are filled before LoadInputs runs, because a saved row can only be selected once its
// entry exists. targetKind decides which half of the destination controls is open: 0 the
// prefecture, municipality and office, 1 the union and its filter.
BOOL ClK100JouHouSetteiDlg2::OnInitDialog() {
  CDialog::OnInitDialog();
  CenteringDialog(this);
  // A limit of 0 is skipped rather than sent, which leaves the edit its default length. Only the
  // birth date has none.
  for (const auto& e : kK100J2Edits)
    if (e.limit) SendDlgItemMessage(static_cast<int>(e.id), EM_LIMITTEXT, static_cast<WPARAM>(e.limit), 0);
  InitLists();
  const bool pension = m_rec->targetKind == 0;
  for (UINT id : {IDC_K100J2_PREF, IDC_K100J2_CITY, IDC_K100J2_OFFICE}) Enable(id, pension);
  Enable(IDC_K100J2_UNION, !pension);
  EnableUnionFilter(m_rec->partialMatch == 1);
  LoadInputs();
  m_tip.SetToolTip(this, IDC_K100J2_HINT, 271, 800, 30000, 500);
  if (CWnd* w = GetDlgItem(pension ? IDC_K100J2_PREF : IDC_K100J2_UNION)) w->SetFocus();
  // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
  // control in tab order.
  return FALSE;
}

// Fills the combos from the tables of the processing object and makes first selections. LoadInputs
// then replaces most of them with the record's values, but the individual or corporate choice is
// set only here.
void ClK100JouHouSetteiDlg2::InitLists() {
  m_areas.clear();
  m_proc->ReadAreaTable(&m_areas);
  const bool pension = m_rec->targetKind == 0;
  std::string listed;
  for (const StK100TEISHUTSUAREA& a : m_areas) {
    // The area table has many rows per prefecture, so names already added are collected in one
    // string and passed over. The three address combos get the same names in the same order, which
    // is why a row number can be carried from one to another.
    if (listed.find(a.prefecture) != std::string::npos) continue;
    listed += std::string(a.prefecture) + "　";
    for (UINT id : {IDC_K100J2_CPREF, IDC_K100J2_RPREF, IDC_K100J2_APREF})
      SendDlgItemMessage(static_cast<int>(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.prefecture));
    if (pension) SendDlgItemMessage(IDC_K100J2_PREF, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.prefecture));
  }
  // Only the table of the active target is read. The combos of the other target stay empty as well
  // as disabled.
  if (pension) {
    m_offices.clear();
    m_proc->ReadDestinationTable(&m_offices, 0);
    SendDlgItemMessage(IDC_K100J2_PREF, CB_SETCURSEL, 0, 0);
    FillMunicipalities(0);
    FillOffices(0, 0);
  } else {
    m_unions.clear();
    m_proc->ReadDestinationTable(&m_unions, 1);
    FilterUnions("");
  }
  for (const char* k : {"個人", "法人"}) SendDlgItemMessage(IDC_K100J2_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k));
  SendDlgItemMessage(IDC_K100J2_KIND, CB_SETCURSEL, static_cast<WPARAM>(m_rec->corporate == 1 ? 1 : 0), 0);
  // This runs before the legal form combo is filled, so the state of the edit for another form is
  // taken from the record and not from the combo.
  EnableCorporateControls(m_rec->corporate == 1 ? 1 : 0);
  for (const char* l : kK100J2LegalForms) SendDlgItemMessage(IDC_K100J2_LEGAL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l));
  for (const char* s : {"", "男", "女"}) SendDlgItemMessage(IDC_K100J2_ASEX, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendDlgItemMessage(IDC_K100J2_ASEX, CB_SETCURSEL, 0, 0);
}

void ClK100JouHouSetteiDlg2::FillMunicipalities(long pref) {
  // Remembered so that OnPrefChange can tell a real change from the same prefecture being chosen
  // again.
  m_lastPref = pref;
  SendDlgItemMessage(IDC_K100J2_CITY, CB_RESETCONTENT, 0, 0);
  // The name is read back from the combo, and the area rows are matched by it rather than by row
  // number. If the combo has no such row the buffer stays empty.
  char chosen[64] = {};
  SendDlgItemMessage(IDC_K100J2_PREF, CB_GETLBTEXT, static_cast<WPARAM>(pref), reinterpret_cast<LPARAM>(chosen));
  std::string listed;
  for (const StK100TEISHUTSUAREA& a : m_areas) {
    if (std::strcmp(a.prefecture, chosen) != 0 || listed.find(std::string(a.municipality) + "　") != std::string::npos)
      continue;
    listed += std::string(a.municipality) + "　";
    SendDlgItemMessage(IDC_K100J2_CITY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.municipality));
  }
  SendDlgItemMessage(IDC_K100J2_CITY, CB_SETCURSEL, 0, 0);
}

// The offices of the prefecture by ascending id; the one of the chosen
// municipality selected.
void ClK100JouHouSetteiDlg2::FillOffices(long pref, long city) {
  SendDlgItemMessage(IDC_K100J2_OFFICE, CB_RESETCONTENT, 0, 0);
  char p[64] = {}, m[64] = {};
  SendDlgItemMessage(IDC_K100J2_PREF, CB_GETLBTEXT, static_cast<WPARAM>(pref), reinterpret_cast<LPARAM>(p));
  SendDlgItemMessage(IDC_K100J2_CITY, CB_GETLBTEXT, static_cast<WPARAM>(city), reinterpret_cast<LPARAM>(m));
  // The office in charge of the chosen municipality. It stays -1 when no row matches, and then the
  // first office is selected.
  long wanted = -1;
  std::vector<long> ids;
  for (const StK100TEISHUTSUAREA& a : m_areas) {
    if (std::strcmp(a.prefecture, p) != 0) continue;
    if (std::strcmp(a.municipality, m) == 0) wanted = a.officeId;
    // Each office id is kept once, inserted at its sorted place: 12, 5, 12, 9 gives 5, 9, 12.
    if (std::find(ids.begin(), ids.end(), static_cast<long>(a.officeId)) == ids.end())
      ids.insert(std::upper_bound(ids.begin(), ids.end(), static_cast<long>(a.officeId)), a.officeId);
  }
  // at counts the offices really added. An id without an entry in m_offices adds no row and must
  // not move the count, or the selection would land on the wrong office.
  long select = 0, at = 0;
  for (long id : ids)
    for (const StK100TEISHUTSUSAKI& o : m_offices)
      if (o.id == id) {
        const LRESULT i = SendDlgItemMessage(IDC_K100J2_OFFICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(o.name));
        // The id travels with the row as item data; FindTargetIndex and SaveInputs identify the
        // office by it and not by its position.
        SendDlgItemMessage(IDC_K100J2_OFFICE, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(o.id));
        if (id == wanted) select = at;
        ++at;
        break;
      }
  SendDlgItemMessage(IDC_K100J2_OFFICE, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

// Rebuilds the union list from m_unions, so narrowing it loses nothing: an empty text brings all
// unions with an id back. The selection goes to the first row each time, and a caller that wants a
// given union has to select it afterwards.
void ClK100JouHouSetteiDlg2::FilterUnions(const std::string& text) {
  SendDlgItemMessage(IDC_K100J2_UNION, CB_RESETCONTENT, 0, 0);
  long added = 0;
  for (const StK100TEISHUTSUSAKI& u : m_unions) {
    if (u.id == 0) continue;
    // The multibyte search compares whole characters. A plain byte search could match the second
    // byte of one character together with the first of the next.
    if (!text.empty() && !_mbsstr(reinterpret_cast<const unsigned char*>(u.name),
                                   reinterpret_cast<const unsigned char*>(text.c_str())))
      continue;
    const LRESULT i = SendDlgItemMessage(IDC_K100J2_UNION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u.name));
    SendDlgItemMessage(IDC_K100J2_UNION, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(u.id));
    ++added;
  }
  // When the filter matches nothing, one blank row stands in the list. SaveInputs sees its empty
  // text and stores union 0.
  if (!text.empty() && added == 0) SendDlgItemMessage(IDC_K100J2_UNION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  SendDlgItemMessage(IDC_K100J2_UNION, CB_SETCURSEL, 0, 0);
}

// Finds the row by the id in its item data, among the rows the combo holds now, so a filter must
// be applied before the call. Row 0 is the answer when the id is not listed, and the last row wins
// if an id appears twice.
long ClK100JouHouSetteiDlg2::FindTargetIndex(long id, long kind) {
  const UINT combo = kind == 1 ? IDC_K100J2_UNION : IDC_K100J2_OFFICE;
  const long n = static_cast<long>(SendDlgItemMessage(static_cast<int>(combo), CB_GETCOUNT, 0, 0));
  long found = 0;
  for (long i = 0; i < n; ++i)
    if (SendDlgItemMessage(static_cast<int>(combo), CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == id) found = i;
  return found;
}

void ClK100JouHouSetteiDlg2::EnableCorporateControls(long corporate) {
  const BOOL on = corporate == 1;
  for (UINT id : {IDC_K100J2_CORPNO, IDC_K100J2_TRADE, IDC_K100J2_TRADEKANA, IDC_K100J2_LEGAL, IDC_K100J2_BEFORE,
                  IDC_K100J2_AFTER})
    Enable(id, on);
  // The edit for another legal form needs both a corporate applicant and form 61. The form comes
  // from the record here; OnKindChange makes the same test on the combo.
  Enable(IDC_K100J2_LEGALOTHER, on && m_rec->legalForm == 61);
}

// The check box is open for any union target, while the filter text and its button also need the
// box to be checked.
void ClK100JouHouSetteiDlg2::EnableUnionFilter(bool checked) {
  const bool unionTarget = m_rec->targetKind == 1;
  Enable(IDC_K100J2_PARTIAL, unionTarget);
  Enable(IDC_K100J2_FILTERTEXT, unionTarget && checked);
  Enable(IDC_K100J2_FILTER, unionTarget && checked);
}

long ClK100JouHouSetteiDlg2::LoadInputs() {
  StK100SHINSEIINFO& r = *m_rec;
  if (r.targetKind == 1) {
    CheckDlgButton(IDC_K100J2_PARTIAL, r.partialMatch == 1 ? BST_CHECKED : BST_UNCHECKED);
    // The filter comes before the selection, because FindTargetIndex searches the rows that are
    // left after it.
    if (r.partialMatch == 1) FilterUnions(r.unionFilter);
    SetDlgItemText(IDC_K100J2_FILTERTEXT, r.unionFilter);
    SendDlgItemMessage(IDC_K100J2_UNION, CB_SETCURSEL, static_cast<WPARAM>(FindTargetIndex(r.unionId, 1)), 0);
  } else {
    SendDlgItemMessage(IDC_K100J2_PREF, CB_SETCURSEL, static_cast<WPARAM>(r.destPrefecture), 0);
    // Setting a selection by message sends no change notice, so the handler is called by hand to
    // fill the municipalities. The order prefecture, municipality, office has to stay, since each
    // list is built from the choice before it.
    OnPrefChange();
    SendDlgItemMessage(IDC_K100J2_CITY, CB_SETCURSEL, static_cast<WPARAM>(r.destMunicipality), 0);
    OnCityChange();
    SendDlgItemMessage(IDC_K100J2_OFFICE, CB_SETCURSEL, static_cast<WPARAM>(FindTargetIndex(r.officeId, 0)), 0);
  }
  SendDlgItemMessage(IDC_K100J2_LEGAL, CB_SETCURSEL, static_cast<WPARAM>(r.legalForm), 0);
  CheckDlgButton(IDC_K100J2_BEFORE, r.legalFormAfter == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K100J2_AFTER, r.legalFormAfter == 0 ? BST_UNCHECKED : BST_CHECKED);
  SendDlgItemMessage(IDC_K100J2_CPREF, CB_SETCURSEL, static_cast<WPARAM>(r.compPrefIndex), 0);
  SendDlgItemMessage(IDC_K100J2_RPREF, CB_SETCURSEL, static_cast<WPARAM>(r.repPrefIndex), 0);
  for (const auto& t : kK100J2Texts) SetDlgItemText(static_cast<int>(t.id), t.field(r).first);
  // Has to follow the saved texts and the company prefecture, as it decides from the controls
  // whether the page is still empty.
  FillFromCompany();
  std::string birth;
  // A date of 0 means none was entered and shows as an empty edit.
  if (r.appBirth) m_proc->DateToText(r.appBirth, &birth);
  SetDlgItemText(IDC_K100J2_ABIRTH, birth.c_str());
  SendDlgItemMessage(IDC_K100J2_ASEX, CB_SETCURSEL, static_cast<WPARAM>(r.appSex), 0);
  SendDlgItemMessage(IDC_K100J2_APREF, CB_SETCURSEL, static_cast<WPARAM>(r.appPrefIndex), 0);
  return 0;
}

// The company and representative from page 1's office data, when the page
// holds none of them yet.
void ClK100JouHouSetteiDlg2::FillFromCompany() {
  // The trade name edit is enabled only for a corporate applicant. For an individual both trade
  // name edits are neither tested nor filled.
  const bool trade = GetDlgItem(IDC_K100J2_TRADE)->IsWindowEnabled();
  if (trade && (!Text(IDC_K100J2_TRADE).empty() || !Text(IDC_K100J2_TRADEKANA).empty())) return;
  for (UINT id : {IDC_K100J2_CPOSTAL, IDC_K100J2_CCITY, IDC_K100J2_CSTREET, IDC_K100J2_CREST, IDC_K100J2_CTEL1,
                  IDC_K100J2_CTEL2, IDC_K100J2_CTEL3, IDC_K100J2_RFAMILY, IDC_K100J2_RGIVEN})
    if (!Text(id).empty()) return;
  // Row 0 cannot be told from an untouched combo, so only a later prefecture counts as input.
  if (Sel(IDC_K100J2_CPREF) > 0) return;
  const StK100SHINSEIINFO& r = *m_rec;
  if (trade) {
    // Only the controls are filled; the record gets these values at the next SaveInputs.
    SetDlgItemText(IDC_K100J2_TRADE, r.officeName);
    StCOMPINFO comp{};
    // The reading is not in the record and comes from the company data. If that cannot be read the
    // edit stays empty and the rest is still filled.
    if (ClGyomuMgr::Instance()->GetCompInfo(&comp) >= 0) SetDlgItemText(IDC_K100J2_TRADEKANA, comp.CompanyNameKana);
  }
  SetDlgItemText(IDC_K100J2_CPOSTAL, r.postal);
  SendDlgItemMessage(IDC_K100J2_CPREF, CB_SETCURSEL, static_cast<WPARAM>(r.prefectureIndex), 0);
  SetDlgItemText(IDC_K100J2_CCITY, r.city);
  SetDlgItemText(IDC_K100J2_CSTREET, r.street);
  SetDlgItemText(IDC_K100J2_CREST, r.addressRest);
  SetDlgItemText(IDC_K100J2_CTEL1, r.tel1);
  SetDlgItemText(IDC_K100J2_CTEL2, r.tel2);
  SetDlgItemText(IDC_K100J2_CTEL3, r.tel3);
  SetDlgItemText(IDC_K100J2_RFAMILY, r.ownerFamily);
  SetDlgItemText(IDC_K100J2_RGIVEN, r.ownerGiven);
}

// Copies the controls into whatever record m_rec points to, which lets CheckInputs aim it at a
// copy. Only the fields of the active target are written; those of the other one keep their
// values.
long ClK100JouHouSetteiDlg2::SaveInputs() {
  StK100SHINSEIINFO& r = *m_rec;
  // With nothing selected this gives 0 rather than the error value the combo would return for row
  // -1.
  auto item = [this](UINT combo) {
    const long s = Sel(combo);
    return s < 0 ? 0L : static_cast<long>(SendDlgItemMessage(static_cast<int>(combo), CB_GETITEMDATA, static_cast<WPARAM>(s), 0));
  };
  auto selText = [this](UINT combo) {
    char buf[256] = {};
    const long s = Sel(combo);
    if (s >= 0) SendDlgItemMessage(static_cast<int>(combo), CB_GETLBTEXT, static_cast<WPARAM>(s), reinterpret_cast<LPARAM>(buf));
    return std::string(buf);
  };
  if (r.targetKind == 1) {
    // An empty list and the blank row left by a filter without matches both mean that no union is
    // chosen.
    r.unionId = SendDlgItemMessage(IDC_K100J2_UNION, CB_GETCOUNT, 0, 0) > 0 && !selText(IDC_K100J2_UNION).empty()
                    ? static_cast<int32_t>(item(IDC_K100J2_UNION))
                    : 0;
    K100J2Copy(r.unionCode, r.unionId ? "00000000" : "");
    r.partialMatch = IsDlgButtonChecked(IDC_K100J2_PARTIAL) == BST_CHECKED ? 1 : 0;
    K100J2Copy(r.unionFilter, Text(IDC_K100J2_FILTERTEXT));
  } else {
    r.destPrefecture = static_cast<int32_t>(std::max(0L, Sel(IDC_K100J2_PREF)));
    r.destMunicipality = static_cast<int32_t>(std::max(0L, Sel(IDC_K100J2_CITY)));
    r.officeId = static_cast<int32_t>(item(IDC_K100J2_OFFICE));
  }
  r.corporate = static_cast<int32_t>(Sel(IDC_K100J2_KIND) == 1 ? 1 : 0);
  r.legalForm = static_cast<int32_t>(std::max(0L, Sel(IDC_K100J2_LEGAL)));
  K100J2Copy(r.legalFormName, LegalFormName(r.legalForm));
  r.legalFormAfter = IsDlgButtonChecked(IDC_K100J2_BEFORE) == BST_CHECKED ? 0 : 1;
  r.compPrefIndex = static_cast<int32_t>(std::max(0L, Sel(IDC_K100J2_CPREF)));
  K100J2Copy(r.compPrefecture, selText(IDC_K100J2_CPREF));
  r.repPrefIndex = static_cast<int32_t>(std::max(0L, Sel(IDC_K100J2_RPREF)));
  K100J2Copy(r.repPrefecture, selText(IDC_K100J2_RPREF));
  // An empty edit clears the date, but a text that cannot be read as a date leaves the record's
  // earlier one in place.
  long birth = 0;
  const std::string b = Text(IDC_K100J2_ABIRTH);
  if (b.empty()) r.appBirth = 0;
  else if (ClK100Proc::TextToDate(b.c_str(), &birth)) r.appBirth = static_cast<int32_t>(birth);
  r.appSex = static_cast<int32_t>(std::max(0L, Sel(IDC_K100J2_ASEX)));
  r.appPrefIndex = static_cast<int32_t>(std::max(0L, Sel(IDC_K100J2_APREF)));
  K100J2Copy(r.appPrefecture, selText(IDC_K100J2_APREF));
  for (const auto& t : kK100J2Texts) {
    const auto [to, size] = t.field(r);
    std::snprintf(to, size, "%s", Text(t.id).c_str());
  }
  return 0;
}

// Tests the page without touching the real record: the controls are saved into a copy and the
// check runs over that. On a finding the message is shown, the focus goes to the control it
// concerns, and the message id is returned.
long ClK100JouHouSetteiDlg2::CheckInputs() {
  StK100SHINSEIINFO copy = *m_rec;
  StK100SHINSEIINFO* kept = m_rec;
  // SaveInputs writes through m_rec, so the pointer is turned to the copy for this one call. It
  // must be put back before anything else runs, as the copy dies with this method.
  m_rec = &copy;
  SaveInputs();
  m_rec = kept;
  const StK100CheckResult r = ClK100InputCheck::Page2(copy);
  if (r.id == 0) return 0;
  ClK100InputCheck::Show(this, r);
  if (CWnd* w = GetDlgItem(static_cast<int>(r.focus))) w->SetFocus();
  return r.id;
}

// Hands the record, rows and folders to ClK100Submit, together with a callback that checks and
// saves the page. The job is shared with the callback by reference, so the destination found there
// reaches the submission.
void ClK100JouHouSetteiDlg2::OnSubmit() {
  StK100SubmitJob job;
  job.rec = m_rec, job.rows = m_rows, job.csvFolder = m_csvFolder, job.baseFolder = m_baseFolder;
  ClK100Submit submit(this, m_proc);
  const int r = submit.OnSubmit(
      job,
      [this, &job]() -> long {
        // A failed check returns its message id and leaves the record as it was. The record is
        // written only after the check has passed.
        if (long c = CheckInputs(); c != 0) return c;
        SaveInputs();
        // The receiving office the forms and the messages name.
        const bool unionTarget = m_rec->targetKind == 1;
        const long id = unionTarget ? m_rec->unionId : m_rec->officeId;
        char pref[64] = {};
        // The prefecture is needed only for the text of a pension office; for a union it stays
        // empty.
        if (!unionTarget) ::GetWindowText(::GetDlgItem(m_hWnd, IDC_K100J2_PREF), pref, sizeof pref);
        // The id just saved is looked up in the list it was chosen from. If it is not there, as
        // with union 0, job.dest and job.officeText stay as they were.
        for (const StK100TEISHUTSUSAKI& d : unionTarget ? m_unions : m_offices)
          if (d.id == id) job.dest = d, job.officeText = ClK100Submit::OfficeText(m_rec->targetKind, pref, d.name);
        return 0;
      },
      ClK100Submit::AuthDialog(this));
  // kStay keeps the page open for corrections; any other result closes it and becomes the result
  // of DoModal.
  if (r != ClK100Submit::kStay) EndDialog(r);
}

// Saves without checking, so a half-filled page can be left and found again later.
void ClK100JouHouSetteiDlg2::OnPrev() {
  SaveInputs();
  // EndDialog only marks the dialog as finished; its loop ends after this handler returns. Page 1
  // runs inside the handler, so this window is hidden by hand or both would be on screen.
  EndDialog(IDCANCEL);
  ShowWindow(SW_HIDE);
  // Page 1 gets the folder without the target's sub-folder and the same parent, record and rows.
  ClK100JouHouSetteiDlg page1(m_parent, m_rec, m_rows, m_baseFolder, m_proc);
  page1.DoModal();
}

void ClK100JouHouSetteiDlg2::OnCancel() {
  // Only No keeps the page open. Nothing is saved on this way out.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, kK100J2AskCancel, "") == IDNO) return;
  EndDialog(IDCANCEL);
}

void ClK100JouHouSetteiDlg2::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100JouHouSetteiDlg2.htm"); }

// Copies the representative's name, address and contact data over the applicant's, replacing what
// is there, after a Yes. Only the controls change; the record follows at the next save.
void ClK100JouHouSetteiDlg2::OnCopyRepresentative() {
  if (ClMsgMgr::Instance()->DispNmlMsg(this, kK100J2AskCopy, "") != IDYES) return;
  const std::pair<UINT, UINT> pairs[] = {{IDC_K100J2_RFAMILY, IDC_K100J2_AFAMILY}, {IDC_K100J2_RGIVEN, IDC_K100J2_AGIVEN},
                                         {IDC_K100J2_RCITY, IDC_K100J2_ACITY},     {IDC_K100J2_RSTREET, IDC_K100J2_ASTREET},
                                         {IDC_K100J2_RREST, IDC_K100J2_AREST},     {IDC_K100J2_RTEL1, IDC_K100J2_ATEL1},
                                         {IDC_K100J2_RTEL2, IDC_K100J2_ATEL2},     {IDC_K100J2_RTEL3, IDC_K100J2_ATEL3},
                                         {IDC_K100J2_RMAIL, IDC_K100J2_AMAIL}};
  for (const auto& [from, to] : pairs) SetDlgItemText(static_cast<int>(to), Text(from).c_str());
  // The row number can be copied as it is, because InitLists fills both combos with the same
  // prefectures in the same order.
  SendDlgItemMessage(IDC_K100J2_APREF, CB_SETCURSEL, static_cast<WPARAM>(std::max(0L, Sel(IDC_K100J2_RPREF))), 0);
}

void ClK100JouHouSetteiDlg2::OnFilter() {
  // F7 comes here directly and not through the button, so the disabled state has to be tested by
  // hand.
  if (!GetDlgItem(IDC_K100J2_FILTER)->IsWindowEnabled()) return;
  K100J2Copy(m_rec->unionFilter, Text(IDC_K100J2_FILTERTEXT));
  FilterUnions(m_rec->unionFilter);
}

// Checking the box only opens the filter controls; the list stays whole until the filter is run.
// Clearing it asks first and then brings back the full list.
void ClK100JouHouSetteiDlg2::OnPartialMatch() {
  const bool checked = IsDlgButtonChecked(IDC_K100J2_PARTIAL) == BST_CHECKED;
  if (!checked) {
    if (ClMsgMgr::Instance()->DispNmlMsg(this, kK100J2AskUnfilter, "") != IDYES) {
      // The click has already cleared the box, so any answer but Yes has to set it again.
      CheckDlgButton(IDC_K100J2_PARTIAL, BST_CHECKED);
      return;
    }
    FilterUnions("");
  }
  EnableUnionFilter(checked);
}

void ClK100JouHouSetteiDlg2::OnPrefChange() {
  const long p = std::max(0L, Sel(IDC_K100J2_PREF));
  // Choosing the same prefecture again would otherwise rebuild the lists and throw away the chosen
  // municipality and office.
  if (p == m_lastPref) return;
  FillMunicipalities(p);
  // FillMunicipalities has just selected the first municipality, so the offices are built from
  // that new choice.
  FillOffices(p, std::max(0L, Sel(IDC_K100J2_CITY)));
}

void ClK100JouHouSetteiDlg2::OnCityChange() {
  FillOffices(std::max(0L, Sel(IDC_K100J2_PREF)), std::max(0L, Sel(IDC_K100J2_CITY)));
}

void ClK100JouHouSetteiDlg2::OnLegalChange() { Enable(IDC_K100J2_LEGALOTHER, Sel(IDC_K100J2_LEGAL) == 61); }

// Works like EnableCorporateControls but reads the legal form from the combo, since the record
// still holds the form of the last save. Values in the disabled controls are kept, not cleared.
void ClK100JouHouSetteiDlg2::OnKindChange() {
  const long corporate = Sel(IDC_K100J2_KIND) == 1 ? 1 : 0;
  const BOOL on = corporate == 1;
  for (UINT id : {IDC_K100J2_CORPNO, IDC_K100J2_TRADE, IDC_K100J2_TRADEKANA, IDC_K100J2_LEGAL, IDC_K100J2_BEFORE,
                  IDC_K100J2_AFTER})
    Enable(id, on);
  Enable(IDC_K100J2_LEGALOTHER, on && Sel(IDC_K100J2_LEGAL) == 61);
}

// Keeps the text as it was on entry so that OnKillFocusEdit can put it back, then selects all of
// it. The slot is the distance of the id from CORPNO, so m_kept must have room for the whole id
// range of the message map.
void ClK100JouHouSetteiDlg2::OnSetFocusEdit(UINT id) {
  m_kept[id - IDC_K100J2_CORPNO] = Text(id);
  SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, 0, -1);
  // Japanese input is switched on only for edits marked for it, with the last argument asking for
  // kana entry. OnKillFocusEdit switches it off again for every edit.
  for (const auto& e : kK100J2Edits)
    if (e.id == id && e.ime) m_fep.FepOn(GetDlgItem(static_cast<int>(id)), 1, 4, e.kana ? 1 : 0);
}

void ClK100JouHouSetteiDlg2::OnKillFocusEdit(UINT id) {
  m_fep.FepOff();
  const std::string& kept = m_kept[id - IDC_K100J2_CORPNO];
  if (K100J2Digits(id)) {
    // A text that fails the number check is replaced by the one kept on entry, without a message.
    if (ClCmnCheck::CheckNum(Text(id).c_str()) != 0) SetDlgItemText(static_cast<int>(id), kept.c_str());
    return;
  }
  if (id != IDC_K100J2_ABIRTH) return;
  const std::string t = Text(id);
  if (t.empty()) return;
  long d = 0;
  std::string shown;
  // A readable date is written back in the form DateToText gives it, so the edit shows one style
  // however it was typed. If either conversion fails, the text from before the edit returns.
  if (ClK100Proc::TextToDate(t.c_str(), &d) && m_proc->DateToText(d, &shown) == 0)
    SetDlgItemText(static_cast<int>(id), shown.c_str());
  else
    SetDlgItemText(static_cast<int>(id), kept.c_str());
}

// Handles the keyboard before the dialog does. TRUE means the key is used up; everything else goes
// on to CDialog.
BOOL ClK100JouHouSetteiDlg2::PreTranslateMessage(MSG* msg) {
  // The union combo is left out, so Enter and Space do not drop its list. Escape and the arrow
  // keys name it separately.
  static const UINT kCombos[] = {IDC_K100J2_PREF, IDC_K100J2_CITY, IDC_K100J2_OFFICE, IDC_K100J2_LEGAL,
                                 IDC_K100J2_CPREF, IDC_K100J2_RPREF, IDC_K100J2_APREF, IDC_K100J2_KIND,
                                 IDC_K100J2_ASEX};
  const HWND focus = ::GetFocus();
  const int focusId = ::GetDlgCtrlID(focus);
  auto isCombo = [&](int id) { return std::find(std::begin(kCombos), std::end(kCombos), static_cast<UINT>(id)) != std::end(kCombos); };
  auto open = [&](int id) { return SendDlgItemMessage(id, CB_GETDROPPEDSTATE, 0, 0) != 0; };
  if (msg->message == WM_SYSKEYDOWN) {
    static const std::pair<WPARAM, UINT> alt[] = {{'R', IDC_K100J2_UNION}, {'T', IDC_K100J2_CORPNO}, {'G', IDC_K100J2_TRADE},
                                                  {'P', IDC_K100J2_TRADEKANA}, {'W', IDC_K100J2_LEGAL},
                                                  {'X', IDC_K100J2_LEGALOTHER}, {'S', IDC_K100J2_BEFORE},
                                                  {'V', IDC_K100J2_AFTER}, {'J', IDC_K100J2_PREF},
                                                  {'M', IDC_K100J2_CITY}, {'C', IDC_K100J2_OFFICE}};
    for (const auto& [key, id] : alt)
      if (msg->wParam == key) {
        CWnd* w = GetDlgItem(static_cast<int>(id));
        // A disabled or absent control does not take the focus, but the key is still used up, so
        // Alt+J does nothing on a union target.
        if (w && w->IsWindowEnabled()) w->SetFocus();
        return TRUE;
      }
    return CDialog::PreTranslateMessage(msg);
  }
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg->wParam) {
    case VK_F1: OnHelp(); return TRUE;
    case VK_F3: OnCopyRepresentative(); return TRUE;
    case VK_F5: OnPrev(); return TRUE;
    case VK_F6: OnSubmit(); return TRUE;
    case VK_F7: OnFilter(); return TRUE;
    case VK_F12: return TRUE;
    case VK_ESCAPE:
      // The first Escape closes an open list and a second one asks to cancel. Without this test,
      // leaving a list would bring up the cancel question.
      if ((isCombo(focusId) || focusId == IDC_K100J2_UNION) && open(focusId))
        SendDlgItemMessage(focusId, CB_SHOWDROPDOWN, FALSE, 0);
      else
        OnCancel();
      return TRUE;
    case VK_RETURN:
      // Enter on a button runs its handler here, because the code below would otherwise move the
      // focus on instead of pressing it.
      switch (focusId) {
        case IDC_K100J2_COPY: OnCopyRepresentative(); return TRUE;
        case IDC_K100J2_PREV: OnPrev(); return TRUE;
        case IDC_K100J2_SUBMIT: OnSubmit(); return TRUE;
        case IDC_K100J2_CANCEL: OnCancel(); return TRUE;
        case IDC_K100J2_HELP: OnHelp(); return TRUE;
        case IDC_K100J2_FILTER: OnFilter(); return TRUE;
        default: break;
      }
      // Enter opens a closed list; on an open one it moves to the next control, or back with
      // Shift.
      if (isCombo(focusId) && !open(focusId)) {
        SendDlgItemMessage(focusId, CB_SHOWDROPDOWN, TRUE, 0);
        return TRUE;
      }
      if (shift) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    case VK_SPACE:
      if (isCombo(focusId) && !open(focusId)) {
        SendDlgItemMessage(focusId, CB_SHOWDROPDOWN, TRUE, 0);
        return TRUE;
      }
      return CDialog::PreTranslateMessage(msg);
    case VK_UP:
    case VK_DOWN:
      // In an open list the arrows must reach the combo to move the selection. With the list
      // closed they move between controls, so passing through a combo does not change its value.
      if ((isCombo(focusId) || focusId == IDC_K100J2_UNION) && open(focusId)) return CDialog::PreTranslateMessage(msg);
      if (msg->wParam == VK_UP) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    case VK_TAB:
      if (shift) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}
