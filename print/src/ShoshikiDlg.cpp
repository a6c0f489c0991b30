// Format dialog 17002.
#include "print/ShoshikiDlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "print/PrnMgr.h"
#include "prnint.h"
#include "res/ZAMPRN_res.h"
#include "gdi/gdi.h"
#include "win/commdlg.h"
#include "win/globalmem.h"
#include "win/wndres.h"

namespace {

// Which controls each option bit enables.
struct MaskRow {
  // The bit is tested against m_ulMask. A row names up to three controls, and unused places stay
  // 0, which ApplyMask skips.
  unsigned long bit;
  UINT ids[3];
};
// Bits 0x1 and 0x40 are absent here because their controls also depend on the radio and check
// state, which ScaleRule handles. Bit 0x200 governs no control of this dialog; OnRange reads it to
// allow or block a page range.
const MaskRow kMask[] = {
    {0x2, {IDC_SHO_AUTOPAPER}},
    {0x4, {IDC_SHO_DATE0, IDC_SHO_DATE1, IDC_SHO_DATE2}},
    {0x8, {IDC_SHO_LEFT, IDC_SHO_L_LEFT}},
    {0x10, {IDC_SHO_TOP, IDC_SHO_L_TOP}},
    {0x20, {IDC_SHO_LAYOUT, IDC_SHO_L_LAYOUT}},
    {0x80, {IDC_SHO_PRINTER}},
    {0x100, {IDC_SHO_RANGE}},
    {0x400, {IDC_SHO_COMPANY}},
    {0x800, {IDC_SHO_TITLE, IDC_SHO_L_TITLE}},
    {0x1000, {IDC_SHO_TYPE, IDC_SHO_L_TYPE}},
};
// The position in this list is the value stored in nLayout, so the order must not change. Fill and
// OnSetOk both limit the value to 0..3, and a new entry needs those limits raised.
const char* kLayouts[] = {"1ページ／1枚", "2ページ／1枚(縦横用紙反転)", "4ページ／1枚(表示順：Z順)",
                          "4ページ／1枚(表示順：逆さN順)"};
}  // namespace

BEGIN_MESSAGE_MAP(ClShoshikiDlg, CDialog)
  ON_MESSAGE(prn::kFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(prn::kRadioMsg, OnRadioKey)
  ON_BN_CLICKED(IDC_SHO_ACTUAL, OnScaleMode)
  ON_BN_CLICKED(IDC_SHO_FREE, OnScaleMode)
  ON_BN_CLICKED(IDC_SHO_WHOLE, OnScaleMode)
  ON_BN_CLICKED(IDC_SHO_PAGENO, OnPageNo)
  ON_BN_CLICKED(IDC_SHO_OK, OnSetOk)
  ON_BN_CLICKED(IDC_SHO_PRINTER, OnPrinter)
  ON_BN_CLICKED(IDC_SHO_RANGE, OnRange)
  ON_BN_CLICKED(IDC_HELPBTN, OnHelp)
  ON_CBN_SELENDOK(IDC_SHO_TYPE, OnTypeChosen)
  ON_EN_KILLFOCUS(IDC_SHO_LEFT, OnLeaveLeft)
  ON_EN_KILLFOCUS(IDC_SHO_TOP, OnLeaveTop)
  ON_EN_KILLFOCUS(IDC_SHO_SCALE, OnLeaveScale)
  ON_EN_KILLFOCUS(IDC_SHO_FIRSTPAGE, OnLeaveFirst)
END_MESSAGE_MAP()

ClShoshikiDlg::ClShoshikiDlg(CWnd* parent, StSHOSHIKIINFO& block, StSHOSHIKI2INFO& names, HGLOBAL* devMode,
                             HGLOBAL* devNames, StPRNIMAGEINFO* imageSet)
    : CDialog(IDD_SHOSHIKI, parent),
      m_rBlock(block),
      m_rNames(names),
      m_phDevMode(devMode),
      m_phDevNames(devNames),
      m_pImage(imageSet) {}

// Frees only the dialog's own working blocks. The handles behind m_phDevMode and m_phDevNames stay
// with the caller.
ClShoshikiDlg::~ClShoshikiDlg() {
  prn::FreeBlock(&m_hDevMode);
  prn::FreeBlock(&m_hDevNames);
  delete[] m_List.pInfo;
  delete m_pSub;
}

// The dialog template lives in the library's module, so the resource module is switched for as
// long as the modal loop runs.
INT_PTR ClShoshikiDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(prn::Module());
  return CDialog::DoModal();
}

// Turns margin text into tenths, dropping any digits after the first decimal: "-12.37" gives 12 *
// 10 + 3 = 123, then -123. Null or empty text gives 0.
long ClShoshikiDlg::MarginValue(const char* text) {
  const std::string s = text ? text : "";
  const size_t dot = s.find('.');
  // With no dot the whole text is taken. The cut to seven characters keeps the multiplication by
  // ten well inside a 32-bit long.
  std::string whole = s.substr(0, dot).substr(0, 7);
  // The sign is taken from the text because the whole part alone can lose it: "-0.5" has a whole
  // part of zero but must give -5.
  const bool neg = !whole.empty() && whole[0] == '-';
  if (neg) whole.erase(0, 1);
  long v = std::labs(std::atol(whole.c_str())) * 10;
  if (dot != std::string::npos && dot + 1 < s.size() && s[dot + 1] >= '0' && s[dot + 1] <= '9') v += s[dot + 1] - '0';
  return neg && v != 0 ? -v : v;
}

// The inverse of MarginValue. The minus sign is written separately because -5 / 10 is 0 in integer
// division and would print without it; this way -5 becomes "-0.5".
CString ClShoshikiDlg::MarginText(long tenths) {
  char buf[32];
  const long a = std::labs(tenths);
  std::snprintf(buf, sizeof buf, tenths < 0 ? "-%ld.%ld" : "%ld.%ld", a / 10, a % 10);
  return buf;
}

BOOL ClShoshikiDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    // Negative codes given to EndDialog become the result of DoModal, which is how the caller
    // tells a failed start from OK or cancel.
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, prn::Module(), IDD_SHOSHIKI, prn::kFuncKeyMsg, 0, prn::kRadioMsg, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  // The limits fit the longest valid entry: "-1000.0" has 7 characters, "400" has 3 and "-9999"
  // has 5. The title's 50 matches what CopyTitle keeps.
  const struct {
    UINT id;
    int limit;
  } limits[] = {{IDC_SHO_TITLE, 50}, {IDC_SHO_LEFT, 7}, {IDC_SHO_TOP, 7}, {IDC_SHO_SCALE, 3}, {IDC_SHO_FIRSTPAGE, 5}};
  for (const auto& l : limits) SendDlgItemMessage(l.id, EM_LIMITTEXT, l.limit, 0);
  ClPrnMgr* m = ClPrnMgr::Instance();
  // A saved image set offers just its own type at index 0. Choosing it again equals m_nIndex, so
  // OnTypeChosen returns early and LoadType is not run for it.
  if (m_pImage) {
    SendDlgItemMessage(IDC_SHO_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_pImage->szTypeName));
    m_nIndex = 0;
  } else {
    if (m->ReadChohyoList(&m_List) != 0) {
      EndDialog(-10400);
      return FALSE;
    }
    for (int i = 0; i < m_List.nCount; ++i)
      SendDlgItemMessage(IDC_SHO_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(m_List.pInfo[i].strTypeName)));
    m_nIndex = m_List.nIndex;
  }
  SendDlgItemMessage(IDC_SHO_TYPE, CB_SETCURSEL, m_nIndex, 0);
  for (const char* l : kLayouts) SendDlgItemMessage(IDC_SHO_LAYOUT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l));
  // From here on the dialog edits copies. The caller's blocks change only at the end of OnSetOk,
  // so cancelling leaves them as they were.
  m_hDevMode = prn::CopyBlock(*m_phDevMode);
  m_hDevNames = prn::CopyBlock(*m_phDevNames);
  m_stWork = m_rBlock;
  m_stWorkNames = m_rNames;
  // The message gets a scratch copy, so anything written into it cannot replace the settings
  // passed in. The option mask is read after the message, the same order LoadType uses.
  StSHOSHIKIINFO scratch = m_stWork;
  m->SendShoshikiMsg(m_nIndex, &scratch);
  m_ulMask = m->ShoshikiFlag();
  Fill();
  m_pSub->SetFep(IDC_SHO_TITLE, 0, 3, 4, 0, 0);
  return FALSE;
}

void ClShoshikiDlg::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

// Enables the controls that need both a mask bit and a current choice: the scale value needs free
// scaling, the aspect box needs whole-page scaling, and the first page number needs page numbering
// ticked. It must run again whenever one of those choices changes. OnSetOk relies on the resulting
// enabled state to decide which numbers to check.
void ClShoshikiDlg::ScaleRule() {
  const bool free = IsDlgButtonChecked(IDC_SHO_FREE), whole = IsDlgButtonChecked(IDC_SHO_WHOLE);
  const bool on = (m_ulMask & 0x40) != 0;
  Enable(IDC_SHO_ACTUAL, on);
  Enable(IDC_SHO_FREE, on);
  Enable(IDC_SHO_WHOLE, on);
  Enable(IDC_SHO_SCALE, on && free);
  Enable(IDC_SHO_L_SCALE, on && free);
  Enable(IDC_SHO_ASPECT, on && whole);
  const bool page = (m_ulMask & 0x1) != 0;
  Enable(IDC_SHO_PAGENO, page);
  Enable(IDC_SHO_FIRSTPAGE, page && IsDlgButtonChecked(IDC_SHO_PAGENO));
  Enable(IDC_SHO_L_FIRSTPAGE, page && IsDlgButtonChecked(IDC_SHO_PAGENO));
}

void ClShoshikiDlg::ApplyMask() {
  for (const MaskRow& r : kMask)
    for (UINT id : r.ids)
      if (id) Enable(id, (m_ulMask & r.bit) != 0);
  ScaleRule();
}

// Shows the working block in the controls. Values outside the known choices fall back to a
// default: scale mode to actual size, layout to the first entry, date mode to the middle button.
void ClShoshikiDlg::Fill() {
  const StSHOSHIKIINFO& b = m_stWork;
  SetDlgItemText(IDC_SHO_TITLE, b.szTitle);
  SetDlgItemText(IDC_SHO_LEFT, MarginText(b.lLeftMargin));
  SetDlgItemText(IDC_SHO_TOP, MarginText(b.lTopMargin));
  SetDlgItemInt(IDC_SHO_SCALE, b.nScale, TRUE);
  SetDlgItemInt(IDC_SHO_FIRSTPAGE, b.nFirstPage, TRUE);
  CheckRadioButton(IDC_SHO_ACTUAL, IDC_SHO_WHOLE,
                   b.nScaleMode == 1 ? IDC_SHO_FREE : b.nScaleMode == 2 ? IDC_SHO_WHOLE : IDC_SHO_ACTUAL);
  CheckDlgButton(IDC_SHO_ASPECT, b.bKeepAspect ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHO_AUTOPAPER, b.bAutoPaper ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHO_COMPANY, b.bCompanyName ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHO_PAGENO, b.bPageNo ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(IDC_SHO_LAYOUT, CB_SETCURSEL, b.nLayout >= 0 && b.nLayout <= 3 ? b.nLayout : 0, 0);
  CheckRadioButton(IDC_SHO_DATE0, IDC_SHO_DATE2,
                   b.nDateMode == 0 ? IDC_SHO_DATE0 : b.nDateMode == 2 ? IDC_SHO_DATE2 : IDC_SHO_DATE1);
  // Must come last, since ScaleRule reads back the radio buttons and the page number box set
  // above.
  ApplyMask();
}

void ClShoshikiDlg::OnScaleMode() {
  ScaleRule();
  // The focus must not stay on a control that became disabled.
  if (CWnd* f = GetFocus(); f && !f->IsWindowEnabled())
    if (CWnd* r = GetDlgItem(IsDlgButtonChecked(IDC_SHO_FREE) ? IDC_SHO_FREE : IsDlgButtonChecked(IDC_SHO_WHOLE) ? IDC_SHO_WHOLE : IDC_SHO_ACTUAL))
      r->SetFocus();
}

LRESULT ClShoshikiDlg::OnRadioKey(WPARAM, LPARAM) {
  OnScaleMode();
  return 0;
}

void ClShoshikiDlg::OnPageNo() { ScaleRule(); }

// Puts a valid entry into its standard form, for example a left margin of "12.37" becomes "12.3".
// Text that fails the check is left as typed, so that Checked can report it when the user
// confirms.
void ClShoshikiDlg::Rewrite(UINT id) {
  CString t;
  GetDlgItemText(id, t);
  const bool margin = id == IDC_SHO_LEFT || id == IDC_SHO_TOP;
  if (margin) {
    if (ValueCheck(t, -1000.0, 1000.0)) SetDlgItemText(id, MarginText(MarginValue(t)));
  } else if (ValueCheck(t, static_cast<LONG>(id == IDC_SHO_SCALE ? 10 : -9999), static_cast<LONG>(id == IDC_SHO_SCALE ? 400 : 9999))) {
    SetDlgItemInt(id, std::atoi(t), TRUE);
  }
}

// Loads the settings of another report type into the working block and refreshes the mask. Returns
// 0 or the first error code, which OnTypeChosen uses to end the dialog.
long ClShoshikiDlg::LoadType(short index) {
  ClPrnMgr* m = ClPrnMgr::Instance();
  StChohyoFormInfo info{};
  if (long r = m->ReadChohyoInfo(&info, index, nullptr)) return r;
  int loaded = 0;
  if (long r = m->ReadPrnFile(info, &m_stWork, &m_stWorkNames, &m_hDevMode, &m_hDevNames, index, &loaded)) return r;
  StSHOSHIKIINFO scratch = m_stWork;
  m->SendShoshikiMsg(index, &scratch);
  // Settings read from a file win over what the message wrote into the scratch copy. Only when no
  // file was loaded does the scratch copy become the working block.
  if (!loaded) m_stWork = scratch;
  m_ulMask = m->ShoshikiFlag();
  return 0;
}

void ClShoshikiDlg::OnTypeChosen() {
  const short i = static_cast<short>(SendDlgItemMessage(IDC_SHO_TYPE, CB_GETCURSEL, 0, 0));
  // A negative index means that nothing is selected. Picking the current type again does nothing,
  // so edits not yet confirmed survive; picking another type overwrites them through Fill.
  if (i < 0 || i == m_nIndex) return;
  m_nIndex = i;
  if (long r = LoadType(i)) {
    EndDialog(static_cast<int>(r));
    return;
  }
  Fill();
}

// Validates one numeric field. An empty field and one out of range give different messages, and
// both put the focus back on the field. The limits come a second time as text for the message. The
// output is written only on success.
bool ClShoshikiDlg::Checked(UINT id, const char* name, double lo, double hi, const char* los, const char* his,
                            double* out) {
  CString t;
  GetDlgItemText(id, t);
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (t.IsEmpty()) {
    msg->DispNmlMsg(this, 10406, nullptr, name);
    GetDlgItem(id)->SetFocus();
    return false;
  }
  if (!ValueCheck(t, lo, hi)) {
    msg->DispNmlMsg(this, 10401, nullptr, name, los, his);
    GetDlgItem(id)->SetFocus();
    return false;
  }
  *out = std::atof(t);
  return true;
}

// Moves the controls into the working block, saves it, and only then hands it to the caller. A
// failed check returns with the dialog still open; fields already taken over then sit in m_stWork
// alone.
void ClShoshikiDlg::OnSetOk() {
  // Confirming by F12 need not move the focus out of an edit field, so the fields are standardised
  // here too.
  for (UINT id : {IDC_SHO_LEFT, IDC_SHO_TOP, IDC_SHO_SCALE, IDC_SHO_FIRSTPAGE}) Rewrite(id);
  StSHOSHIKIINFO& b = m_stWork;
  CString title;
  GetDlgItemText(IDC_SHO_TITLE, title);
  prn::CopyTitle(b.szTitle, title);
  double v = 0;
  CString t;
  if (!Checked(IDC_SHO_LEFT, "左マージン", -1000.0, 1000.0, "-1000.0", "1000.0", &v)) return;
  GetDlgItemText(IDC_SHO_LEFT, t);
  // The number from Checked serves only as validation. The margin is parsed again from the text,
  // which yields whole tenths without floating-point rounding.
  b.lLeftMargin = MarginValue(t);
  if (!Checked(IDC_SHO_TOP, "上マージン", -1000.0, 1000.0, "-1000.0", "1000.0", &v)) return;
  GetDlgItemText(IDC_SHO_TOP, t);
  b.lTopMargin = MarginValue(t);
  // A disabled scale field is not checked and nScale keeps its loaded value, so the user is never
  // stopped by a field that cannot be edited. The first page number works the same way.
  if (GetDlgItem(IDC_SHO_SCALE)->IsWindowEnabled()) {
    if (!Checked(IDC_SHO_SCALE, "倍率", 10, 400, "10", "400", &v)) return;
    b.nScale = static_cast<int16_t>(v);
  }
  b.bKeepAspect = IsDlgButtonChecked(IDC_SHO_ASPECT) ? 1 : 0;
  b.nScaleMode = IsDlgButtonChecked(IDC_SHO_FREE) ? 1 : IsDlgButtonChecked(IDC_SHO_WHOLE) ? 2 : 0;
  b.bAutoPaper = IsDlgButtonChecked(IDC_SHO_AUTOPAPER) ? 1 : 0;
  b.bCompanyName = IsDlgButtonChecked(IDC_SHO_COMPANY) ? 1 : 0;
  b.bPageNo = IsDlgButtonChecked(IDC_SHO_PAGENO) ? 1 : 0;
  if (GetDlgItem(IDC_SHO_FIRSTPAGE)->IsWindowEnabled()) {
    if (!Checked(IDC_SHO_FIRSTPAGE, "ページ番号初期値", -9999, 9999, "-9999", "9999", &v)) return;
    b.nFirstPage = static_cast<int16_t>(v);
  }
  const LRESULT layout = SendDlgItemMessage(IDC_SHO_LAYOUT, CB_GETCURSEL, 0, 0);
  b.nLayout = static_cast<int16_t>(layout >= 0 && layout <= 3 ? layout : 0);
  b.nDateMode = IsDlgButtonChecked(IDC_SHO_DATE0) ? 0 : IsDlgButtonChecked(IDC_SHO_DATE2) ? 2 : 1;
  ClPrnMgr* m = ClPrnMgr::Instance();
  if (m_pImage) {
    // A saved image set keeps its settings in its own file.
    StChohyoFormInfo info{};
    info.strName = m_pImage->szChohyoName;
    info.strTypeName = m_pImage->szTypeName;
    info.nPaper = m_pImage->nSize;
    if (m->WritePrnFile(info, b, m_stWorkNames, m_hDevMode, m_hDevNames, m_pImage->szPrnPath, 1) == 10403)
      ClMsgMgr::Instance()->DispNmlMsg(this, 10403, nullptr, m_pImage->szPrnPath);
  } else {
    StChohyoFormInfo info{};
    if (long r = m->ReadChohyoInfo(&info, m_nIndex, nullptr)) {
      EndDialog(static_cast<int>(r));
      return;
    }
    // Result 10402 is shown to the user but does not stop the confirmation; the settings still
    // reach the caller. Result 10403 in the image set branch is treated alike.
    if (m->WritePrnFile(info, b, m_stWorkNames, m_hDevMode, m_hDevNames, nullptr, 0) == 10402)
      ClMsgMgr::Instance()->DispNmlMsg(this, 10402, nullptr);
    if (long r = m->SetChohyoIndex(m_nIndex)) {
      EndDialog(static_cast<int>(r));
      return;
    }
  }
  // The caller's old blocks are freed before their handles are replaced. The caller receives fresh
  // copies because the destructor frees the working ones.
  prn::FreeBlock(m_phDevMode);
  prn::FreeBlock(m_phDevNames);
  *m_phDevMode = prn::CopyBlock(m_hDevMode);
  *m_phDevNames = prn::CopyBlock(m_hDevNames);
  m_rBlock = b;
  m_rNames = m_stWorkNames;
  EndDialog(IDOK);
}

// Enter is passed to the companion as key 13 instead of closing the dialog. Confirming goes
// through OnSetOk, from its button or F12.
void ClShoshikiDlg::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClShoshikiDlg::OnCancel() {
  // While a pull-down is open, the cancel is swallowed and the dialog stays.
  if (m_pSub && m_pSub->CheckPullDown()) return;
  EndDialog(IDCANCEL);
}

LRESULT ClShoshikiDlg::OnFuncKey(WPARAM key, LPARAM) {
  switch (key) {
    case VK_F1: OnHelp(); break;
    case VK_F5: OnPrinter(); break;
    case VK_F6: OnRange(); break;
    case VK_F12: OnSetOk(); break;
  }
  return 0;
}

void ClShoshikiDlg::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "common/prnshod.htm"); }

// F5 and F6: the system's print-setup and print dialogs on the working
// blocks. A saved printer that is gone starts from the system's defaults
// and resets the range to the whole report.
void ClShoshikiDlg::OnPrinter() {
  ClPrnMgr* m = ClPrnMgr::Instance();
  const long c = m->CheckPrinter(m_stWorkNames.szDeviceName);
  // Code -10402 means the saved printer is gone and is handled below by starting without device
  // blocks. Other negative codes end the action with a message.
  if (c < 0 && c != -10402) {
    ClMsgMgr::Instance()->DispErrMsg(this, c, 0, nullptr);
    return;
  }
  const bool gone = c == -10402;
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = GetSafeHwnd();
  pd.Flags = PD_PRINTSETUP | PD_NOWARNING;
  if (!gone) {
    // The system dialog may free or replace the handles it is given, so it gets copies. On cancel
    // or failure those are freed and the working blocks remain valid.
    pd.hDevMode = prn::CopyBlock(m_hDevMode);
    pd.hDevNames = prn::CopyBlock(m_hDevNames);
  }
  if (!PrintDlgA(&pd)) {
    prn::FreeBlock(&pd.hDevMode);
    prn::FreeBlock(&pd.hDevNames);
    return;
  }
  // The returned handles now belong to this dialog, so the old blocks are released first. The
  // names are then refreshed from them, so the next CheckPrinter call asks about the newly chosen
  // printer.
  prn::FreeBlock(&m_hDevMode);
  prn::FreeBlock(&m_hDevNames);
  m_hDevMode = pd.hDevMode;
  m_hDevNames = pd.hDevNames;
  prn::NamesFromDevNames(m_hDevNames, &m_stWorkNames);
  if (gone) {
    StPRNDLGIMAGE& img = m_stWork.pd;
    img.SetFlags(img.Flags() & ~kPdPageNums);
    img.SetCopies(1);
    img.SetFromPage(1);
    img.SetToPage(img.MaxPage());
  }
}

void ClShoshikiDlg::OnRange() {
  ClPrnMgr* m = ClPrnMgr::Instance();
  const long c = m->CheckPrinter(m_stWorkNames.szDeviceName);
  if (c < 0 && c != -10402) {
    ClMsgMgr::Instance()->DispErrMsg(this, c, 0, nullptr);
    return;
  }
  const bool gone = c == -10402;
  const long pages = m->RequestMaxPage(m_nIndex);
  if (pages == 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10405, 0, nullptr);
    return;
  }
  StPRNDLGIMAGE& img = m_stWork.pd;
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = GetSafeHwnd();
  pd.nMinPage = 1;
  pd.nMaxPage = static_cast<WORD>(pages);
  // These starting values cover the whole report in one copy and stay in force when the saved
  // printer is gone. Otherwise the saved range, copies and device blocks replace them.
  pd.nFromPage = 1;
  pd.nToPage = static_cast<WORD>(pages);
  pd.nCopies = 1;
  pd.Flags = PD_NOWARNING | PD_RETURNDC | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
  if (!gone) {
    pd.nFromPage = img.FromPage();
    pd.nToPage = img.ToPage();
    pd.nCopies = img.Copies();
    // Only the page range and collate choices carry over from the saved flags; the rest are set
    // afresh for each call.
    pd.Flags |= img.Flags() & (kPdPageNums | kPdCollate);
    pd.hDevMode = prn::CopyBlock(m_hDevMode);
    pd.hDevNames = prn::CopyBlock(m_hDevNames);
  }
  pd.Flags &= ~PD_USEDEVMODECOPIESANDCOLLATE;  // copies and collation come back in the dialog data
  if (!(m_ulMask & 0x200)) pd.Flags |= PD_NOPAGENUMS;
  if (!PrintDlgA(&pd)) {
    prn::FreeBlock(&pd.hDevMode);
    prn::FreeBlock(&pd.hDevNames);
    return;
  }
  prn::FreeBlock(&m_hDevMode);
  prn::FreeBlock(&m_hDevNames);
  m_hDevMode = pd.hDevMode;
  m_hDevNames = pd.hDevNames;
  prn::NamesFromDevNames(m_hDevNames, &m_stWorkNames);
  // Flags that merely steer this one call are removed before the rest are stored.
  img.SetFlags(pd.Flags & ~(PD_NOPAGENUMS | PD_RETURNDC | PD_NOWARNING));
  img.SetFromPage(pd.nFromPage);
  img.SetToPage(pd.nToPage);
  img.SetMinPage(pd.nMinPage);
  img.SetMaxPage(pd.nMaxPage);
  if (auto* dm = static_cast<DEVMODEA*>(GlobalLock(m_hDevMode))) {
    // The copy count can come back in two places. A device mode count other than 1 wins; otherwise
    // the dialog's count is used. With dmCopies 1 and nCopies 3 the result is 3, with dmCopies 2
    // it is 2.
    if (dm->dmCopies == 1) img.SetCopies(pd.nCopies);
    else img.SetCopies(static_cast<uint16_t>(dm->dmCopies));
    // The device mode carries the copies either way: collated passes take
    // their count from it, and the printer repeats each page of uncollated
    // ones (which left at 1 printed a single copy).
    dm->dmCopies = static_cast<short>(img.Copies());
    dm->dmCollate = (pd.Flags & PD_COLLATE) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    GlobalUnlock(m_hDevMode);
  }
  // PD_RETURNDC makes the system create a device context that the caller must delete; nothing here
  // draws with it.
  if (pd.hDC) DeleteDC(pd.hDC);
}
