// The dependants dialog (template 10157) and its family lists.
#include "ClBKyoFuyoDlgV15.h"

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstring>

#include "../res/fuyo_res.h"
#include "ClBkyoKzkProc.h"
#include "ClBkyoSetKzkDlg.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClHaiguushaKojoDlg.h"
#include "ClHelpMgr.h"
#include "ClKyuyo.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "ClZeitai22.h"
#include "FuyoUi.h"
#include "StSHUYINFOEX.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "wlib/conv.h"


// The position of a text is the code kept in the records, so these tables must not be reordered.
// DispList indexes them by the member's value, for example Dokyo 0 shows 同居 and 1 shows 別居.
const char* const ClBKyoFuyoDlgV15::l_sDokyoItem[2] = {"同居", "別居"};
// Besides the list column, this fills the IDC_V15_HAIGU combo in order, so the combo's selection
// index is HaiguushaType itself: 0 is 控除対象外, and 1 to 4 are the deductible classes OnSettle checks
// for.
const char* const ClBKyoFuyoDlgV15::l_sHaiguushaItem[5] = {"控除対象外", "一般", "老人", "同居特障一般", "同居特障老人"};
const char* const ClBKyoFuyoDlgV15::l_sFuyoItem[7] = {"対象外", "一般", "特定扶養", "老親等", "老人", "特定親族1", "特定親族2"};
const char* const ClBKyoFuyoDlgV15::l_sShogaishaItem[3] = {"なし", "一般", "特別"};
// DataToView picks one of these four sets by sex and reference year. The same stored code changes
// its meaning with the set: for a woman code 2 is 特別の寡婦 before 2020 and ひとり親 from 2020.
const char* const ClBKyoFuyoDlgV15::l_sKafuItem1[2] = {"なし", "寡夫"};
const char* const ClBKyoFuyoDlgV15::l_sKafuItem2[3] = {"なし", "寡婦", "特別の寡婦"};
const char* const ClBKyoFuyoDlgV15::l_sKafuItem3[2] = {"なし", "ひとり親"};
const char* const ClBKyoFuyoDlgV15::l_sKafuItem4[3] = {"なし", "寡婦", "ひとり親"};
const char* const ClBKyoFuyoDlgV15::l_sKojoItem[5] = {"", "源泉控除対象／控除対象／同一生計", "源泉控除対象",
                                                      "控除対象／同一生計", "同一生計"};
// Row order of the check list. GetCheckKojoType, SetCheckKojoType and OnSettle address the marks
// by these positions 0, 1 and 2.
const char* const ClBKyoFuyoDlgV15::l_sKojoListItem[3] = {"源泉控除対象配偶者", "控除対象配偶者", "同一生計配偶者"};
// OnInitDialog copies the heading, width and alignment from here. DispList fills the cells with a
// running column number, so the order here and the order of its SetItemText calls must change
// together.
const StFuyoDlgV15COLMINFO ClBKyoFuyoDlgV15::l_stFuyoColmInfo[10] = {
    {0, "氏名", 120, '1'},   {1, "生年月日", 72, '2'}, {2, "年齢", 40, '2'},       {3, "続柄", 48, '1'},
    {4, "同居区分", 64, '0'}, {5, "扶養区分", 72, '0'}, {6, "障害者区分", 72, '0'}, {7, "職業", 72, '1'},
    {8, "死亡年月日", 72, '2'}, {9, "備考", 320, '1'}};
const StFuyoDlgV15COLMINFO ClBKyoFuyoDlgV15::l_stHaiguColmInfo[10] = {
    {0, "氏名", 120, '1'},   {1, "生年月日", 72, '2'},   {2, "年齢", 40, '2'},       {3, "続柄", 48, '1'},
    {4, "同居区分", 64, '0'}, {5, "配偶者区分", 72, '0'}, {6, "障害者区分", 72, '0'}, {7, "職業", 72, '1'},
    {8, "死亡年月日", 72, '2'}, {9, "備考", 320, '1'}};
// Used from reference year 2018. The added deduction column of 208 is taken from the remarks
// column, 320 - 208 = 112, so the total width equals that of the ten-column layout.
const StFuyoDlgV15COLMINFO ClBKyoFuyoDlgV15::l_stHaiguColmInfo2[11] = {
    {0, "氏名", 120, '1'},         {1, "生年月日", 72, '2'},   {2, "年齢", 40, '2'},
    {3, "続柄", 48, '1'},          {4, "同居区分", 64, '0'},   {5, "配偶者区分", 72, '0'},
    {6, "配偶者控除区分", 208, '0'}, {7, "障害者区分", 72, '0'}, {8, "職業", 72, '1'},
    {9, "死亡年月日", 72, '2'},     {10, "備考", 112, '1'}};

namespace {

// Serves as the smallest capacity of the working block, as the step by which it grows, and as the
// number of listed members at which adding is switched off.
constexpr long kRows = 99;
constexpr unsigned short kFamilyTrans = 16;  // the company database
constexpr size_t kRec = sizeof(StSHUYINFOEX);

// The fourteen counts in the order of their control ids.
struct Count {
  size_t field;  // offset in StSHEDINFO
  // True for the two counts that are read, shown and stored only when Is2025() holds.
  bool tokusin;
};
// The index into this table also selects the controls through CountId, so a row moved here would
// tie a count to another count's edit. Index 5 and 6 are the two tokusin rows.
const Count kCounts[14] = {{offsetof(StSHEDINFO, FuyoIppanCount), false},
                           {offsetof(StSHEDINFO, FuyoTokuteiCount), false},
                           {offsetof(StSHEDINFO, FuyoDokyoRoshinCount), false},
                           {offsetof(StSHEDINFO, FuyoNotDokyoRosinCount), false},
                           {offsetof(StSHEDINFO, NenshoCount), false},
                           {offsetof(StSHEDINFO, FuyoTokuteiShinzokuCount1), true},
                           {offsetof(StSHEDINFO, FuyoTokuteiShinzokuCount2), true},
                           {offsetof(StSHEDINFO, ShogaiIppanCount), false},
                           {offsetof(StSHEDINFO, ShogaiTokubetsuCount), false},
                           {offsetof(StSHEDINFO, DokyoTokushoNenshoCount), false},
                           {offsetof(StSHEDINFO, DokyoTokushoIppanCount), false},
                           {offsetof(StSHEDINFO, DokyoTokushoTokuteiCount), false},
                           {offsetof(StSHEDINFO, DokyoTokushoDokyoRosinCount), false},
                           {offsetof(StSHEDINFO, DokyoTokushoNotDokyoRosinCount), false}};
// Five consecutive control ids belong to one count. For count 2 its value text is
// IDC_V15_EDIT_IPPAN1 + 2 * 5 + 3, that is 13 above the first id, so the resource ids must stay
// contiguous and in this order.
UINT CountId(int i, int part) { return IDC_V15_EDIT_IPPAN1 + i * 5 + part; }  // 0 edit, 1 caption, 2 plain, 3 value, 4 unit
// Reverse of CountId for part 0 alone. Captions, value texts and foreign ids give -1, which is how
// OnCommand tells the count edits from the other controls.
int CountOfEdit(UINT id) {
  for (int i = 0; i < 14; ++i)
    if (CountId(i, 0) == id) return i;
  return -1;
}

// The static texts that WindowProc paints with the note brush; the count 2 passed there has to
// follow this array.
const UINT kNotes[] = {IDC_V15_NOTE, IDC_V15_CALC};
const char kNote[] =
    " 16歳未満の年少扶養親族、16歳以上19歳未満の控除対象扶養親族、19歳以上23歳未満の特定扶養親族を入力する際は注意が必要です。\n"
    " 16歳未満の扶養親族（年少扶養親族）については、対象人数を『16歳未満の扶養親族』に入力してください。\n"
    " 16歳以上19歳未満の控除対象扶養親族については、対象人数を『一般』に入力してください。";

CComboBox* Combo(CWnd* d, UINT id) { return d->GetDlgItemAs<CComboBox>(id); }
bool Checked(CWnd* d, UINT id) { return d->IsDlgButtonChecked(id) == BST_CHECKED; }
void Check(CWnd* d, UINT id, bool on) { d->CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(CWnd* d, UINT id, bool on) {
  // An id without a control is passed over silently, here and in Show.
  if (CWnd* w = d->GetDlgItem(id)) w->EnableWindow(on);
}
void Show(CWnd* d, UINT id, bool on) {
  if (CWnd* w = d->GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}
int32_t EditValue(CWnd* d, UINT id) {
  CString t;
  d->GetDlgItemText(id, t);
  LONG v = 0;
  // Text the converter rejects counts as 0, so callers get a number in any case.
  if (!CConv().Convert2(t, &v)) v = 0;
  return static_cast<int32_t>(v);
}
void SetNumber(CWnd* d, UINT id, long v) {
  CString s;
  s.Format("%ld", v);
  d->SetDlgItemText(id, s);
}

}  // namespace

// The record is edited in place through m_shain, so it has to outlive the dialog. m_given takes a
// byte copy before anything is touched, with an explicit length because the record may contain
// zero bytes. nav may be null.
ClBKyoFuyoDlgV15::ClBKyoFuyoDlgV15(StSHEDINFO* shain, long code, long* nav, int beforeOn, int nextOn, CWnd* parent)
    : CDialog(IDD_BKYO_FUYO_V15, parent),
      m_shain(shain),
      m_given(reinterpret_cast<const char*>(shain), sizeof *shain),
      m_code(code),
      m_nav(nav),
      m_beforeOn(beforeOn),
      m_nextOn(nextOn) {}

// Only a settled dialog leaves its changes: the record goes back after the
// window is gone, as leaving an edit while it closes still writes its count.
INT_PTR ClBKyoFuyoDlgV15::DoModal() {
  const INT_PTR r = CDialog::DoModal();
  // Covers cancelling as well as the error codes handed to EndDialog.
  if (r != IDOK) std::memcpy(m_shain, m_given.data(), m_given.size());
  return r;
}

// Both blocks belong to the dialog. Either can still be null here if the dialog ended before
// SaveBeforeFuyoData had filled it.
ClBKyoFuyoDlgV15::~ClBKyoFuyoDlgV15() {
  if (m_work) GlobalFree(m_work);
  if (m_init) GlobalFree(m_init);
}

// With 1 the counts are typed by the user; otherwise they are derived from the family rows. Nearly
// every refresh below branches on this.
bool ClBKyoFuyoDlgV15::Manual() const { return m_shain->FuyoTenyuryoku == 1; }

// The date on which the family is judged, as yyyymmdd. Codes 2100 and 2130 use the pay day; for
// the others the last day of the adjustment year is built, for example 2024 * 10000 + 1231 =
// 20241231.
long ClBKyoFuyoDlgV15::RefDate(long payDay) const {
  return m_code == 2100 || m_code == 2130 ? payDay : m_nenchoYear * 10000 + 1231;
}

// Locks the moveable block, so a call needs a matching Unlock, and the pointer must not be used
// after it. OnAdd may reallocate the block, which is another reason not to keep pointers across
// calls.
StSHUYINFOEX* ClBKyoFuyoDlgV15::Rows() { return static_cast<StSHUYINFOEX*>(GlobalLock(m_work)); }
void ClBKyoFuyoDlgV15::Unlock() { GlobalUnlock(m_work); }

// The order matters: the reference year decides the columns and labels, the adjustment year feeds
// RefDate, and the family rows must be loaded before DataToView lists and counts them.
BOOL ClBKyoFuyoDlgV15::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Ends the dialog with the error code as its result, optionally after showing the message. It
  // returns TRUE so that OnInitDialog can leave with it directly.
  auto fail = [&](long r, bool show) {
    if (show) msg->DispErrMsg(this, r, 0, "");
    EndDialog(static_cast<int>(r));
    return TRUE;
  };
  long day = 0;
  if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0) return fail(r, true);
  // The pay day is yyyymmdd, so 20240125 gives 2024. This year selects the rule sets that start in
  // 2018 and 2020.
  m_refYear = day / 10000;
  m_kojoList.SubclassDlgItem(IDC_V15_KOJO_LIST, this);
  fuyoui::Column cols[11];
  for (int i = 0; i < 10; ++i)
    cols[i] = {l_stFuyoColmInfo[i].heading, l_stFuyoColmInfo[i].width, l_stFuyoColmInfo[i].align};
  fuyoui::SetupList(m_fuyoList, this, IDC_V15_FUYOLIST, cols, 10);
  const bool h30 = m_refYear >= 2018;
  const StFuyoDlgV15COLMINFO* hc = h30 ? l_stHaiguColmInfo2 : l_stHaiguColmInfo;
  for (int i = 0; i < (h30 ? 11 : 10); ++i) cols[i] = {hc[i].heading, hc[i].width, hc[i].align};
  fuyoui::SetupList(m_haiguList, this, IDC_V15_HAIGULIST, cols, h30 ? 11 : 10);
  SetDlgItemText(IDC_V15_NOTE, kNote);
  SetDlgItemText(IDC_V15_KAFU_LABEL, m_refYear >= 2020 ? "ひとり親/寡婦(&3):" : "寡婦（夫）(&3):");
  if (long r = ClGyomuMgr::Instance()->GetGengou(&m_era)) return fail(r, true);
  long group = 0, d = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayYMD(&group, &m_payYM, &d); r < 0) return fail(r, false);
  if (!Is2025()) UpdateUI();
  StNCNTINFO cnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&cnt)) return fail(r, false);
  m_nenchoYear = cnt.CurrentAdjustYear;
  // Must come before the loop below, which reads the working rows this call creates.
  if (long r = SaveBeforeFuyoData()) return fail(r, true);
  if (h30) {
    StSHUYINFOEX* rows = Rows();
    // The first row marked as spouse supplies the deduction type kept in m_kojo. In automatic mode
    // it also replaces the type in the employee record, while manual entry keeps what the record
    // holds.
    for (long i = 0; i < m_cap; ++i)
      if (rows[i].Name[0] && rows[i].HaiguushaYN == 1) {
        m_kojo[0] = rows[i].HaiguushaKojoType;
        if (!Manual()) {
          m_shain->HaiguushaKojoType = rows[i].HaiguushaKojoType;
          // The record's flag is set for a spouse outside the deduction classes who lives together
          // (Dokyo 0) and has the special disability grade (ShogaishaType 2).
          if (m_shain->HaiguushaType == 0 && rows[i].Dokyo == 0 && rows[i].ShogaishaType == 2)
            m_shain->HaiguushaShogaisha = 1;
        }
        break;
      }
    Unlock();
    // m_kojo holds five values in a fixed order: deduction type, pay range mode, pay range, spouse
    // range mode, spouse range. FollowUp and OnTenyuryoku write them back to the record in the
    // same order.
    m_kojo[1] = m_shain->PayRangeMode, m_kojo[2] = m_shain->PayRange;
    m_kojo[3] = m_shain->HaiguushaRangeMode, m_kojo[4] = m_shain->HaiguushaRange;
  }
  if (long r = DataToView()) return fail(r, true);
  const struct {
    UINT id;
    long hint;
  } hints[] = {{IDC_V15_DOKYO_HINT, 179}, {IDC_V15_SHOGAI_HINT, 125}, {IDC_V15_FUYO_HINT, 194},
               {IDC_V15_TENYU_HINT, 211}, {IDC_V15_KOJO_HINT, 246},   {IDC_V15_HAIGUSHO_HINT, 250},
               {IDC_V15_TOKUSIN_HINT, 305}};
  // The bound has to follow the number of entries in hints.
  for (int i = 0; i < 7; ++i) m_tips[i].SetToolTip(this, hints[i].id, hints[i].hint, 800, 30000, 500);
  return TRUE;
}

// Reads the family twice. m_work is the block the dialog edits, with spare rows behind the loaded
// ones; m_init stays as loaded and serves as the baseline when storing. Row i of both is the same
// member for i below m_initRows, since added members go behind the rows in use.
long ClBKyoFuyoDlgV15::SaveBeforeFuyoData() {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  void* tmp = nullptr;
  long rows = 0;
  if (long r = g->GetFamilyInfo(tmp, rows, m_shain->ShainID); r < 0) return r;
  // The family section holds at most 99 members.
  m_cap = std::max(kRows, rows);
  // Zeroed memory is required: an empty Name marks a row as unused, and the loops over m_cap rely
  // on that.
  m_work = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, m_cap * kRec);
  if (!m_work) {
    if (tmp) GlobalFree(tmp);
    return -10000;
  }
  if (rows > 0) {
    auto* src = static_cast<StSHUYINFOEX*>(GlobalLock(tmp));
    StSHUYINFOEX* dst = Rows();
    if (!src || !dst) {
      if (src) GlobalUnlock(tmp);
      if (dst) Unlock();
      GlobalFree(tmp);
      return -10000;
    }
    std::memcpy(dst, src, rows * kRec);
    // Cleared in the working rows alone; m_init keeps the values as read.
    for (long i = 0; i < rows; ++i) dst[i].RegistYMD = 0;
    Unlock();
    GlobalUnlock(tmp);
  }
  if (tmp) GlobalFree(tmp);
  if (long r = g->GetFamilyInfo(m_init, m_initRows, m_shain->ShainID); r < 0) {
    GlobalFree(m_work);
    // Set to null so that the destructor does not free the block a second time.
    m_work = nullptr;
    return r;
  }
  return 0;
}

// Fills the window from the record. DispList has to run before SetCtrlMask, which uses its row
// counts, and SetDataFuyoCtrl before DispFuyoCtrl, which reads the spouse check box and combo back
// from the window.
long ClBKyoFuyoDlgV15::DataToView() {
  CString s;
  s.Format("%06ld", static_cast<long>(m_shain->ShainID));
  SetDlgItemText(IDC_V15_CODE, s);
  SetDlgItemText(IDC_V15_NAME, m_shain->Name);
  if (long r = CalcFuyo()) return r;
  DispList();
  CComboBox* haigu = Combo(this, IDC_V15_HAIGU);
  haigu->ResetContent();
  for (const char* t : l_sHaiguushaItem) haigu->AddString(t);
  CComboBox* h1 = Combo(this, IDC_V15_HONNIN1);
  h1->ResetContent();
  for (const char* t : l_sShogaishaItem) h1->AddString(t);
  CComboBox* h3 = Combo(this, IDC_V15_HONNIN3);
  h3->ResetContent();
  // The chosen set has to match the one under which the stored code was selected, because the code
  // is a plain index into it.
  const bool male = m_shain->Sex == 1, y2020 = m_refYear >= 2020;
  if (male)
    for (const char* t : y2020 ? l_sKafuItem3 : l_sKafuItem1) h3->AddString(t);
  else
    for (const char* t : y2020 ? l_sKafuItem4 : l_sKafuItem2) h3->AddString(t);
  if (m_refYear >= 2018) {
    m_kojoList.ResetContent();
    for (const char* t : l_sKojoListItem) m_kojoList.AddString(t);
    m_kojoList.SetCurSel(0);
    SetCheckKojoType(m_shain->HaiguushaKojoType);
    Check(this, IDC_V15_HAIGUSHO, m_shain->HaiguushaShogaisha != 0);
  }
  // The stored codes are used as selection indexes, so the combos must already be filled at this
  // point.
  haigu->SetCurSel(m_shain->HaiguushaType);
  h1->SetCurSel(m_shain->HonninKubunShogaiIppanYN);
  h3->SetCurSel(m_shain->HonninKubunKafuYN);
  Check(this, IDC_V15_KINROU, m_shain->HonninKubunKinroGakuseiYN != 0);
  Check(this, IDC_V15_MISEINEN, m_shain->MiseinenYN != 0);
  Check(this, IDC_V15_SIBOU, m_shain->ShiboTaishokuYN != 0);
  Check(this, IDC_V15_SAIGAI, m_shain->SaigaishaYN != 0);
  Check(this, IDC_V15_GAIKOKU, m_shain->GaikokujinYN != 0);
  Check(this, IDC_V15_HAIGUYN, m_shain->HaiguushaYN != 0);
  Check(this, IDC_V15_TENYU, Manual());
  SetCtrlMask();
  if (long r = SetDataFuyoCtrl(m_shain->FuyoTenyuryoku)) return r;
  DispFuyoCtrl(m_shain->FuyoTenyuryoku);
  return 0;
}

// Takes the window's state into the record, called from StoreSettled just before the record is
// stored. In automatic mode the counts, the deduction type and the spouse's disability flag are
// left alone, as the family rows determine them.
void ClBKyoFuyoDlgV15::ViewToData() {
  m_shain->FuyoTenyuryoku = Checked(this, IDC_V15_TENYU);
  FuyoCntViewToData(m_shain->FuyoTenyuryoku);
  m_shain->HaiguushaYN = Checked(this, IDC_V15_HAIGUYN);
  m_shain->HaiguushaType = Combo(this, IDC_V15_HAIGU)->GetCurSel();
  m_shain->HonninKubunShogaiIppanYN = Combo(this, IDC_V15_HONNIN1)->GetCurSel();
  m_shain->HonninKubunKafuYN = Combo(this, IDC_V15_HONNIN3)->GetCurSel();
  m_shain->HonninKubunKinroGakuseiYN = Checked(this, IDC_V15_KINROU);
  m_shain->SaigaishaYN = Checked(this, IDC_V15_SAIGAI);
  m_shain->MiseinenYN = Checked(this, IDC_V15_MISEINEN);
  m_shain->GaikokujinYN = Checked(this, IDC_V15_GAIKOKU);
  m_shain->ShiboTaishokuYN = Checked(this, IDC_V15_SIBOU);
  if (m_refYear >= 2018 && Manual()) {
    m_shain->HaiguushaKojoType = static_cast<int32_t>(GetCheckKojoType());
    // The check box applies to a spouse of class 0. In other cases the flag keeps the value the
    // handlers gave it.
    if (m_shain->HaiguushaYN == 1 && m_shain->HaiguushaType == 0)
      m_shain->HaiguushaShogaisha = Checked(this, IDC_V15_HAIGUSHO);
  }
}

// Does nothing in automatic mode, where the edits are hidden and need not match the record. The
// change handlers call it before CalcFuyo so that a number still being typed is included in the
// result.
void ClBKyoFuyoDlgV15::FuyoCntViewToData(int manual) {
  if (manual != 1) return;
  // Without Is2025() the two tokusin fields keep their stored values instead of being overwritten
  // from unused edits.
  for (int i = 0; i < 14; ++i)
    if (!kCounts[i].tokusin || Is2025()) fuyoui::SetFieldAt(m_shain, kCounts[i].field, EditValue(this, CountId(i, 0)));
}

// Folds the three marks into the single stored code; SetCheckKojoType does the opposite.
long ClBKyoFuyoDlgV15::GetCheckKojoType() {
  return fuyoui::KojoTypeOf(m_kojoList.GetCheck(0) == BST_CHECKED, m_kojoList.GetCheck(1) == BST_CHECKED,
                    m_kojoList.GetCheck(2) == BST_CHECKED);
}

void ClBKyoFuyoDlgV15::SetCheckKojoType(long type) {
  bool c[3];
  fuyoui::KojoMarks(static_cast<int32_t>(type), &c[0], &c[1], &c[2]);
  for (int i = 0; i < 3; ++i) m_kojoList.SetCheck(i, c[i]);
}

// Rebuilds both lists from the working rows and, on the way, recomputes m_fuyoRows, m_haiguYN,
// m_haiguIdx and m_dead. The button states and the handlers depend on these four, so it has to run
// after a change to the rows.
long ClBKyoFuyoDlgV15::DispList() {
  m_fuyoRows = 0, m_haiguYN = 0, m_haiguIdx = -1, m_dead = 0;
  m_haiguList.DeleteAllItems();
  m_fuyoList.DeleteAllItems();
  const bool h30 = m_refYear >= 2018;
  StSHUYINFOEX* rows = Rows();
  for (long i = 0; i < m_cap; ++i) {
    const StSHUYINFOEX& m = rows[i];
    // Skips unused rows and deleted ones, as deleting a member just blanks the name.
    if (!m.Name[0]) continue;
    const bool spouse = m.HaiguushaYN == 1;
    ClListCtrlSub& list = spouse ? m_haiguList : m_fuyoList;
    if (spouse) {
      // The spouse list holds a single row. Should several rows carry the mark, the last one
      // replaces the earlier ones, and m_haiguIdx points to it.
      m_haiguList.DeleteAllItems();
      m_haiguYN = 1, m_haiguIdx = i;
    }
    const int row = list.InsertItem(list.GetItemCount(), m.Name);
    // A running column number, because the spouse list gains a column from 2018 and everything
    // after it moves one to the right.
    int c = 1;
    list.SetItemText(row, c++, fuyoui::DateText(m.BirthYMD, m_era));
    list.SetItemText(row, c++, fuyoui::AgeText(m));
    // The field has a fixed width and may be full without a terminator, so its length is bounded
    // by its size.
    list.SetItemText(row, c++, CString(m.Zokugara, static_cast<int>(strnlen(m.Zokugara, sizeof m.Zokugara))));
    // A code outside the table shows as blank instead of reading past the array; the other coded
    // columns do the same.
    list.SetItemText(row, c++, m.Dokyo >= 0 && m.Dokyo < 2 ? l_sDokyoItem[m.Dokyo] : "");
    if (spouse) list.SetItemText(row, c++, m.HaiguushaType >= 0 && m.HaiguushaType < 5 ? l_sHaiguushaItem[m.HaiguushaType] : "");
    else list.SetItemText(row, c++, m.FuyoType >= 0 && m.FuyoType < 7 ? l_sFuyoItem[m.FuyoType] : "");
    if (spouse && h30)
      list.SetItemText(row, c++, m.HaiguushaKojoType >= 0 && m.HaiguushaKojoType < 5 ? l_sKojoItem[m.HaiguushaKojoType] : "");
    list.SetItemText(row, c++, m.ShogaishaType >= 0 && m.ShogaishaType < 3 ? l_sShogaishaItem[m.ShogaishaType] : "");
    list.SetItemText(row, c++, CString(m.Shokugyo, static_cast<int>(strnlen(m.Shokugyo, sizeof m.Shokugyo))));
    list.SetItemText(row, c++, fuyoui::DateText(m.DeathYMD, m_era));
    list.SetItemText(row, c++, CString(m.Biko, static_cast<int>(strnlen(m.Biko, sizeof m.Biko))));
    // One recorded death in either list is enough to make FollowUp ask its question.
    if (m.DeathYMD != 0) m_dead = 1;
    if (!spouse) ++m_fuyoRows;
  }
  Unlock();
  // An empty list gets a blank row, which is not counted in m_haiguYN or m_fuyoRows. Update,
  // Delete and the double click therefore treat the list as empty.
  if (!m_haiguYN) m_haiguList.InsertItem(0, "");
  if (!m_fuyoRows) m_fuyoList.InsertItem(0, "");
  return 0;
}

// Computes the number of dependants from the record as it stands and shows it. Changes still
// sitting in the edits have to be moved to the record first. Returns 0 or the error of the step
// that failed.
long ClBKyoFuyoDlgV15::CalcFuyo() {
  // With type -1 no calculation is made and dashes stand in for the number.
  if (m_shain->HaiguushaKojoType == -1) {
    SetDlgItemText(IDC_V15_CALC, "（計算）扶養等の数:　　　　　　　--人");
    return 0;
  }
  ClKyuyo kyuyo;
  long n = 0, a = 0, b = 0;
  // Builds the first day of the pay month: 202504 * 100 + 1 = 20250401. Fuyosu runs only if this
  // succeeded, so r carries the first failure.
  long r = kyuyo.ShikyuYmdInit(m_payYM * 100 + 1);
  if (r == 0) r = kyuyo.Fuyosu(m_shain, &n, &a, &b);
  if (r) {
    SetDlgItemText(IDC_V15_CALC, "人");
    return r;
  }
  CString s;
  s.Format("（計算）扶養等の数:　　　　　　　%4ld人", n);
  SetDlgItemText(IDC_V15_CALC, s);
  return 0;
}

// Recounts the family from the working rows into the employee record. skipDead is handed through
// to the counting routine.
long ClBKyoFuyoDlgV15::CalcFuyoInfo(int skipDead) {
  long day = 0;
  // A missing pay day stops the count just for codes 2100 and 2130. For the others RefDate ignores
  // the day, so a zero does no harm.
  if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0 && (m_code == 2100 || m_code == 2130)) {
    // Without the pay day the rules in force are unknown: the counts stay.
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return r;
  }
  const long r = ClBkyoKzkProc::CalcFuyoInfo(m_shain, m_work, m_cap, skipDead, RefDate(day));
  // In manual entry the check box decides whether there is a spouse, so its state is put back over
  // what the family rows gave.
  if (Manual()) m_shain->HaiguushaYN = Checked(this, IDC_V15_HAIGUYN);
  return r;
}

// Moves the record's values to the controls. Manual entry fills the edits (part 0) without
// recounting; automatic mode recounts from the family first and fills the plain value texts (part
// 3), then refreshes the calculated number.
long ClBKyoFuyoDlgV15::SetDataFuyoCtrl(int manual) {
  const bool h30 = m_refYear >= 2018;
  if (manual == 1) {
    for (int i = 0; i < 14; ++i) {
      if (kCounts[i].tokusin && !Is2025()) continue;
      // Two characters at most, so a typed count cannot exceed 99.
      SendDlgItemMessage(CountId(i, 0), EM_LIMITTEXT, 2, 0);
      SetNumber(this, CountId(i, 0), fuyoui::FieldAt(m_shain, kCounts[i].field));
    }
  } else {
    CalcFuyoInfo(0);
    for (int i = 0; i < 14; ++i)
      if (!kCounts[i].tokusin || Is2025()) SetNumber(this, CountId(i, 3), fuyoui::FieldAt(m_shain, kCounts[i].field));
  }
  const bool yn = m_shain->HaiguushaYN != 0;
  Check(this, IDC_V15_HAIGUYN, yn);
  // The spouse's class and deduction controls can be changed only in manual entry and with a
  // spouse present.
  const bool on = manual == 1 && yn;
  for (UINT id : {IDC_V15_HAIGU, IDC_V15_HAIGU_CAP, IDC_V15_HAIGU_FRAME, IDC_V15_KOJO_BTN, IDC_V15_KOJO_LIST, IDC_V15_KOJO_LABEL})
    Enable(this, id, on);
  if (manual != 1) Enable(this, IDC_V15_HAIGUYN, false);
  // The separate disability box matters from 2018 for a spouse of class 0; the classes 3 and 4
  // already include the disability in their own texts.
  const bool sho = h30 && yn && m_shain->HaiguushaType == 0;
  Show(this, IDC_V15_HAIGUSHO, sho);
  Show(this, IDC_V15_HAIGUSHO_HINT, sho);
  Enable(this, IDC_V15_HAIGUSHO, sho && manual == 1);
  Combo(this, IDC_V15_HAIGU)->SetCurSel(m_shain->HaiguushaType);
  if (h30) {
    SetCheckKojoType(m_shain->HaiguushaKojoType);
    Check(this, IDC_V15_HAIGUSHO, m_shain->HaiguushaShogaisha != 0);
  }
  return manual == 1 ? 0 : CalcFuyo();
}

// Switches between the edits and the plain texts: parts 0 and 1 serve manual entry, parts 2 and 3
// automatic mode, and the unit, part 4, serves both. It takes the spouse state from the window and
// not from the record.
void ClBKyoFuyoDlgV15::DispFuyoCtrl(int manual) {
  const bool m = manual == 1;
  for (int i = 0; i < 14; ++i) {
    const bool exists = !kCounts[i].tokusin || Is2025();
    fuyoui::DlgNoUseCtrl(this, CountId(i, 0), exists && m);
    fuyoui::DlgNoUseCtrl(this, CountId(i, 1), exists && m);
    Show(this, CountId(i, 2), exists && !m);
    Show(this, CountId(i, 3), exists && !m);
    Show(this, CountId(i, 4), exists);
  }
  Enable(this, IDC_V15_HAIGUYN, m);
  const bool h30 = m_refYear >= 2018;
  for (UINT id : {IDC_V15_KOJO_LIST, IDC_V15_KOJO_LABEL, IDC_V15_KOJO_HINT, IDC_V15_KOJO_BTN}) Show(this, id, h30);
  const bool yn = Checked(this, IDC_V15_HAIGUYN);
  const int cls = Combo(this, IDC_V15_HAIGU)->GetCurSel();
  Show(this, IDC_V15_HAIGUSHO, h30 && yn && cls == 0);
  Show(this, IDC_V15_HAIGUSHO_HINT, h30 && yn && cls == 0);
  const bool on = m && yn;
  for (UINT id : {IDC_V15_HAIGU, IDC_V15_HAIGU_CAP, IDC_V15_HAIGU_FRAME, IDC_V15_KOJO_BTN, IDC_V15_KOJO_LIST, IDC_V15_KOJO_LABEL})
    Enable(this, id, on);
  Enable(this, IDC_V15_HAIGUSHO, on && cls == 0);
}

// Keeps the value the edit had on entry, for KillFocusEdit to fall back on, and rewrites the text
// as a plain number: "07" becomes 7. The whole text is selected so that typing replaces it.
void ClBKyoFuyoDlgV15::SetFocusEdit(UINT id) {
  const int32_t v = EditValue(this, id);
  m_focusValue = v;
  SetNumber(this, id, v);
  SendDlgItemMessage(id, EM_SETSEL, 0, -1);
}

void ClBKyoFuyoDlgV15::KillFocusEdit(UINT id) {
  const int i = CountOfEdit(id);
  if (i < 0) return;
  int32_t v = EditValue(this, id);
  // A negative entry is dropped in favour of the value at entry: with 2 in the edit, typing -1
  // brings back 2.
  if (v < 0) v = m_focusValue;
  // Compared before the field is written, so that passing through an edit without a change causes
  // no recalculation.
  const bool changed = fuyoui::FieldAt(m_shain, kCounts[i].field) != v;
  fuyoui::SetFieldAt(m_shain, kCounts[i].field, v);
  SetNumber(this, id, v);
  if (changed) CalcFuyo();
}

// Returns 1 when the record or the window differs from what the family rows would give, else 0. It
// also returns 0 after reporting that the pay day could not be read.
int ClBKyoFuyoDlgV15::CheckCtrl() {
  long day = 0;
  if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return 0;
  }
  // The count runs on a copy, since it writes its results into the record it is given and the real
  // one must stay as entered.
  StSHEDINFO scratch = *m_shain;
  ClBkyoKzkProc::CalcFuyoInfo(&scratch, m_work, m_cap, 0, RefDate(day));
  for (int i = 0; i < 14; ++i) {
    if (fuyoui::FieldAt(m_shain, kCounts[i].field) != fuyoui::FieldAt(&scratch, kCounts[i].field)) return 1;
    // The edits are compared too, because a function key can start settling while an edit still
    // has the focus and its number has not reached the record.
    if (Manual() && (!kCounts[i].tokusin || Is2025()) && EditValue(this, CountId(i, 0)) != fuyoui::FieldAt(&scratch, kCounts[i].field))
      return 1;
  }
  if (m_shain->HaiguushaYN != scratch.HaiguushaYN || m_shain->HaiguushaType != scratch.HaiguushaType) return 1;
  if (m_refYear >= 2018 && (m_shain->HaiguushaKojoType != scratch.HaiguushaKojoType ||
                            m_shain->HaiguushaShogaisha != scratch.HaiguushaShogaisha))
    return 1;
  // For the same reason the spouse controls are compared as they appear in the window.
  if (Manual() && (static_cast<int32_t>(Checked(this, IDC_V15_HAIGUYN)) != scratch.HaiguushaYN ||
                   Combo(this, IDC_V15_HAIGU)->GetCurSel() != scratch.HaiguushaType))
    return 1;
  return 0;
}

// Sets the buttons from the marks and row counts. These states also govern the function keys, as
// the handlers for F2 to F4 return when their button is disabled.
void ClBKyoFuyoDlgV15::SetCtrlMask() {
  Enable(this, IDC_V15_BEFORE, m_beforeOn != 0);
  Enable(this, IDC_V15_NEXT, m_nextOn != 0);
  // The spouse counts as one member: with 98 listed another can be added, with 99 no more.
  Enable(this, IDC_V15_ADD, m_fuyoRows + m_haiguYN < kRows);
  const bool act = (m_mark[1] && m_haiguYN) || (m_mark[2] && m_fuyoRows > 0);
  Enable(this, IDC_V15_UPDATE, act);
  Enable(this, IDC_V15_DELETE, act);
}

// Takes the tokusin controls out of the dialog and closes the gap they leave. It moves controls
// relative to where they stand, so it must run once per window.
void ClBKyoFuyoDlgV15::UpdateUI() {
  for (int i = 0; i < 14; ++i)
    if (kCounts[i].tokusin)
      for (int p = 0; p < 5; ++p) fuyoui::DlgNoUseCtrl(this, CountId(i, p), false);
  for (UINT id : {IDC_V15_TOKUSIN_FRAME, IDC_V15_TOKUSIN_NOTE, IDC_V15_TOKUSIN_HINT})
    fuyoui::DlgNoUseCtrl(this, id, false);
  CRect fuyo, note, tokusin;
  GetDlgItem(IDC_V15_FUYO_GROUP)->GetWindowRect(&fuyo);
  GetDlgItem(IDC_V15_TOKUSIN_NOTE)->GetWindowRect(&note);
  GetDlgItem(IDC_V15_TOKUSIN_FRAME)->GetWindowRect(&tokusin);
  // The height to remove is the distance between the two lower edges. With the note ending at 620
  // and the group at 560, the buttons move up by 60 and the window becomes 60 shorter.
  const int dy = note.bottom - fuyo.bottom;
  for (UINT id : {UINT{IDC_V15_BEFORE}, UINT{IDC_V15_NEXT}, UINT{IDC_V15_OK}, UINT{IDCANCEL}, UINT{IDC_V15_HELP}, UINT{IDC_V15_SEP}}) {
    CWnd* w = GetDlgItem(id);
    CRect r;
    w->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, while SetWindowPos expects a child's position in the
    // client area of its parent.
    ScreenToClient(&r);
    w->SetWindowPos(nullptr, r.left, r.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  CWnd* frame = GetDlgItem(IDC_V15_FRAME);
  CRect fr;
  frame->GetWindowRect(&fr);
  // The frame is cut 3 pixels below the upper edge of the tokusin frame. Both values are screen
  // coordinates, so their difference is a height and needs no conversion.
  frame->SetWindowPos(nullptr, 0, 0, fr.Width(), tokusin.top + 3 - fr.top, SWP_NOMOVE | SWP_NOZORDER);
  CRect me;
  GetWindowRect(&me);
  SetWindowPos(nullptr, 0, 0, me.Width(), me.Height() - dy, SWP_NOMOVE | SWP_NOZORDER);
}

// ---- the lists ---------------------------------------------------------------

void ClBKyoFuyoDlgV15::ActivateList(int list) {
  // List 1 is the spouse and list 2 the other members; the numbers index m_mark. The spouse list
  // has one row, so its row is always 0.
  ClListCtrlSub& l = list == 1 ? m_haiguList : m_fuyoList;
  const long row = list == 1 ? 0 : std::max(0L, l.GetCurRow());
  l.SetCurRow(row);
  l.SetItemState(static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_mark[list] = true;
  // 3 - list is the other list, 2 for 1 and 1 for 2, so at most one mark remains set.
  m_mark[3 - list] = false;
  m_active = list;
  SetCtrlMask();
}

void ClBKyoFuyoDlgV15::DeactivateList(int list) {
  ClListCtrlSub& l = list == 1 ? m_haiguList : m_fuyoList;
  const int sel = l.GetNextItem(-1, LVNI_SELECTED);
  if (sel >= 0) l.SetItemState(sel, 0, LVIS_SELECTED);
  // The buttons keep the mark: they act on the list left for them.
  const UINT to = static_cast<UINT>(::GetDlgCtrlID(::GetFocus()));
  if (to != IDC_V15_ADD && to != IDC_V15_UPDATE && to != IDC_V15_DELETE) m_mark[list] = false;
  SetCtrlMask();
}

// Returns the marked list, or 0 for none, and clears both marks. The caller must remember the
// result and mark a list again through ActivateList when it is done.
int ClBKyoFuyoDlgV15::TakeActive() {
  const int list = m_mark[1] ? 1 : m_mark[2] ? 2 : 0;
  m_mark[1] = m_mark[2] = false;
  return list;
}

// Translates a row of the dependants list into an index of the working block by counting named
// rows that are not the spouse. For spouse, A, a deleted row, B, list row 1 is B and gives index
// 3. A row without a member, such as the blank one, gives -1.
long ClBKyoFuyoDlgV15::FuyoRowIndex(long listRow) {
  StSHUYINFOEX* rows = Rows();
  long n = 0, found = -1;
  for (long i = 0; i < m_cap && found < 0; ++i)
    if (rows[i].Name[0] && rows[i].HaiguushaYN != 1 && n++ == listRow) found = i;
  Unlock();
  return found;
}

// Common end of adding, changing and deleting: brings the record, counts, lists and focus in line
// with the working rows. row is the list row wanted afterwards and may be too large.
void ClBKyoFuyoDlgV15::FollowUp(int list, long row) {
  // In automatic mode the record takes the deduction block from m_kojo, which is also handed to
  // the member dialog. This happens before the recount so that the count starts from the current
  // values.
  if (m_refYear >= 2018 && !Manual()) {
    m_shain->HaiguushaKojoType = m_kojo[0];
    m_shain->PayRangeMode = m_kojo[1], m_shain->PayRange = m_kojo[2];
    m_shain->HaiguushaRangeMode = m_kojo[3], m_shain->HaiguushaRange = m_kojo[4];
  }
  // Needed before the question below, as it is what sets m_dead.
  DispList();
  int skip = 0;
  bool no = false;
  if (m_dead && !Manual()) {
    // Any answer but yes counts with skipDead 1 and turns on manual entry.
    no = ClMsgMgr::Instance()->DispNmlMsg(this, 13916, nullptr) != IDYES;
    skip = no ? 1 : 0;
  }
  CalcFuyoInfo(skip);
  if (no) {
    ClMsgMgr::Instance()->DispNmlMsg(this, 13923, nullptr);
    Check(this, IDC_V15_TENYU, true);
    // Set before SetDataFuyoCtrl so that it takes the manual branch. The automatic branch would
    // recount with skipDead 0 and overwrite the counts just made.
    m_shain->FuyoTenyuryoku = 1;
    CalcFuyoInfo(1);
    SetDataFuyoCtrl(1);
    CalcFuyo();
    DispFuyoCtrl(1);
  }
  if (!Manual()) SetDataFuyoCtrl(0);
  DispList();
  ClListCtrlSub& l = list == 1 ? m_haiguList : m_fuyoList;
  const long last = list == 1 ? 0 : std::max(0, m_fuyoRows - 1);
  // Limits the row to those that exist: after deleting row 2 of three, the last row is 1 and is
  // selected. With no members left it is row 0, the blank one.
  l.SetCurRow(std::min(std::max(0L, row), last));
  GotoDlgCtrl(&l);
  ActivateList(list);
  RedrawWindow();
}

// Collects a new member in a separate dialog and writes it to the working block only after OK.
// Nothing reaches the database before OnSettle.
void ClBKyoFuyoDlgV15::OnAdd() {
  // F3 calls this handler directly, so the button's state has to be checked here.
  if (!GetDlgItem(IDC_V15_ADD)->IsWindowEnabled()) return;
  const int before = TakeActive();
  StSHUYINFOEX row{};
  ClBkyoSetKzkDlg dlg(0, &row, m_shain, before, m_haiguYN, static_cast<int>(m_era), m_kojo,
                      static_cast<int>(m_refYear), this);
  dlg.SetCheckMode(m_code == 2100 || m_code == 2130 ? 0 : 1);
  dlg.SetCheckYear(m_nenchoYear);
  if (dlg.DoModal() != IDOK) {
    if (before) {
      GotoDlgCtrl(before == 1 ? &m_haiguList : &m_fuyoList);
      ActivateList(before);
    }
    return;
  }
  row.ShainID = m_shain->ShainID;
  StSHUYINFOEX* rows = Rows();
  // The new row goes behind the last row that has a name or a FamilyNo. Deleted members keep their
  // FamilyNo and are still needed for storing and logging, so they are not overwritten: names in
  // rows 0 and 1 and a deleted stored member in row 2 give slot 3.
  long slot = 0;
  for (long i = 0; i < m_cap; ++i)
    if (rows[i].Name[0] || rows[i].FamilyNo) slot = i + 1;
  Unlock();
  if (slot >= m_cap) {
    // The added part is zeroed, so the new rows count as unused. The result goes to a separate
    // variable because the old block remains valid on failure and is still freed by the
    // destructor.
    HGLOBAL grown = GlobalReAlloc(m_work, (m_cap + kRows) * kRec, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!grown) {
      ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
      // Ending with IDCANCEL makes DoModal restore the employee record.
      EndDialog(IDCANCEL);
      return;
    }
    m_work = grown;
    m_cap += kRows;
  }
  rows = Rows();
  // There can be one spouse. An earlier one stays in the family as an ordinary member with its
  // spouse class cleared, and this is done before the new row is written so that the new mark
  // survives.
  if (row.HaiguushaYN == 1)
    for (long i = 0; i < m_cap; ++i)
      if (rows[i].Name[0] && rows[i].HaiguushaYN == 1) rows[i].HaiguushaYN = 0, rows[i].HaiguushaType = 0;
  rows[slot] = row;
  Unlock();
  const int list = row.HaiguushaYN == 1 ? 1 : 2;
  // The row number is deliberately far too large; FollowUp reduces it to the last row, where the
  // new member stands.
  FollowUp(list, list == 1 ? 0 : 1L << 20);
}

// Edits a copy of the marked member, so leaving the member dialog without OK changes nothing in
// the working block.
void ClBKyoFuyoDlgV15::OnUpdate() {
  if (!GetDlgItem(IDC_V15_UPDATE)->IsWindowEnabled()) return;
  const int list = TakeActive();
  if (!list) return;
  const long listRow = list == 2 ? m_fuyoList.GetCurRow() : 0;
  const long idx = list == 1 ? m_haiguIdx : FuyoRowIndex(listRow);
  if (idx < 0) return;
  // Copied and unlocked at once, so that the block is not held locked while the member dialog is
  // open.
  StSHUYINFOEX copy = Rows()[idx];
  Unlock();
  ClBkyoSetKzkDlg dlg(1, &copy, m_shain, list, m_haiguYN, static_cast<int>(m_era), m_kojo,
                      static_cast<int>(m_refYear), this);
  dlg.SetCheckMode(m_code == 2100 || m_code == 2130 ? 0 : 1);
  dlg.SetCheckYear(m_nenchoYear);
  if (dlg.DoModal() != IDOK) {
    GotoDlgCtrl(list == 1 ? &m_haiguList : &m_fuyoList);
    ActivateList(list);
    return;
  }
  StSHUYINFOEX* rows = Rows();
  rows[idx] = copy;
  if (copy.HaiguushaYN == 1)
    for (long i = 0; i < m_cap; ++i)
      if (i != idx && rows[i].Name[0] && rows[i].HaiguushaYN == 1) rows[i].HaiguushaYN = 0, rows[i].HaiguushaType = 0;
  Unlock();
  // A change of the spouse mark moves the member to the other list. Someone who is no longer the
  // spouse comes with listRow 0, so the first dependant is selected.
  FollowUp(copy.HaiguushaYN == 1 ? 1 : 2, copy.HaiguushaYN == 1 ? 0 : listRow);
}

// Deletes by blanking the name. Before that, a member with a stored personal number needs a
// permitted role, and with role 1 the password dialog as well.
void ClBKyoFuyoDlgV15::OnDelete() {
  if (!GetDlgItem(IDC_V15_DELETE)->IsWindowEnabled()) return;
  const int list = TakeActive();
  if (!list) return;
  ClListCtrlSub& l = list == 1 ? m_haiguList : m_fuyoList;
  auto refocus = [&] {
    GotoDlgCtrl(&l);
    ActivateList(list);
  };
  const long listRow = list == 2 ? m_fuyoList.GetCurRow() : 0;
  const long idx = list == 1 ? m_haiguIdx : FuyoRowIndex(listRow);
  if (idx < 0) return;
  StSHUYINFOEX m = Rows()[idx];
  Unlock();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const std::string name(m.Name, strnlen(m.Name, sizeof m.Name));
  if (msg->DispNmlMsg(this, 10813, nullptr, name.c_str()) != IDYES) return refocus();
  ClNumMgr* num = ClNumMgr::Instance();
  // A row without a FamilyNo has no key to search by, so the check is passed over.
  if (num->SearchDat() == 1 && m.FamilyNo) {
    StMNHTINFO mn{};
    mn.ShainID = m.ShainID, mn.DispOrder = m.FamilyNo, mn.PeriodEnd = 99991231;
    const long found = ClTblAcr::Instance()->SearchMnhtInfo(&mn);
    if (found < 0) {
      msg->DispErrMsg(this, found, 0, "");
      return refocus();
    }
    int role = 0;
    if (long r = num->CheckMyNumUser(&role, nullptr)) {
      msg->DispErrMsg(this, r, 0, "");
      return refocus();
    }
    if (found > 0 && mn.GUID[0]) {
      // Role 0 is refused with a message, role 1 has to get through the password dialog, and other
      // roles continue directly.
      if (role == 0) {
        msg->DispErrMsg(this, -13976, 0, "");
        return refocus();
      }
      if (role == 1 && num->DispPassDlg(AfxGetMainWnd(), 0, 0) == -1) return refocus();
      m_delAuth = 1;  // every role that may delete it: the deletion is logged
    }
  }
  StSHUYINFOEX* rows = Rows();
  // Only the name goes. FamilyNo stays in the row, which is how OnSettle and OnAdd recognise a
  // deleted stored member.
  std::memset(rows[idx].Name, 0, sizeof rows[idx].Name);
  Unlock();
  if (list == 1 && m_refYear >= 2018 && !Manual()) {
    // Without this, FollowUp would copy the deleted spouse's deduction block back into the record.
    std::memset(m_kojo, 0, sizeof m_kojo);
    m_shain->HaiguushaKojoType = m_shain->PayRangeMode = m_shain->PayRange = 0;
    m_shain->HaiguushaRangeMode = m_shain->HaiguushaRange = 0;
  }
  FollowUp(list, listRow);
}

// ---- settle and the other controls ------------------------------------------

void ClBKyoFuyoDlgV15::OnSettle() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto stay = [&] {
    // Before and Next write their direction before settling. It is taken back when the dialog
    // stays open, so that a later cancel or plain OK does not move the caller to another employee.
    if (m_nav && (*m_nav == 1 || *m_nav == 2)) *m_nav = 0;
  };
  long day = 0;
  const long pr = fuyoui::LatestPayday(m_shain->GroupID, &day);
  if (pr < 0) msg->DispErrMsg(this, pr, 0, "");
  // 0 means no member check. Codes 2100 and 2130 use the year of the pay day, 5020 the adjustment
  // year.
  const long checkYear = m_code == 2100 || m_code == 2130 ? day / 10000 : m_code == 5020 ? m_nenchoYear : 0;
  if (pr >= 0 && checkYear) {
    ClZeitai22Proc proc;
    StSHUYINFOEX* rows = Rows();
    long bad = -1, fuyoPos = 0, pos = 0;
    for (long i = 0; i < m_cap && bad < 0; ++i) {
      if (!rows[i].Name[0]) continue;
      // Stops at the first member that fails and notes its row in the dependants list. pos counts
      // the dependants before it: for spouse, A, B with B failing, it is 1, the row of B.
      if (proc.CheckFuyoInfo(&rows[i], checkYear) != 0) bad = i, fuyoPos = pos;
      if (rows[i].HaiguushaYN != 1) ++pos;
    }
    const bool spouse = bad >= 0 && rows[bad].HaiguushaYN == 1;
    Unlock();
    if (bad >= 0 && msg->DispNmlMsg(this, 10807, nullptr) != IDYES) {
      stay();
      ClListCtrlSub& l = spouse ? m_haiguList : m_fuyoList;
      l.SetCurRow(spouse ? 0 : fuyoPos);
      GotoDlgCtrl(&l);
      ActivateList(spouse ? 1 : 2);
      return;
    }
  }
  long newest = 0;
  if (long r = ClGyomuMgr::Instance()->GetNewNenchoYear(&newest)) {
    msg->DispErrMsg(this, r, 0, "");
    EndDialog(static_cast<int>(r));
    return;
  }
  if (m_refYear >= 2018) {
    bool c[3];
    for (int i = 0; i < 3; ++i) c[i] = m_kojoList.GetCheck(i) == BST_CHECKED;
    const int cls = Combo(this, IDC_V15_HAIGU)->GetCurSel();
    long err = 0;
    // Mark 1 needs mark 2, and marks 0 and 2 together need mark 1. Classes 1 to 4 need both 1 and
    // 2, while class 0 must not have mark 1. So marks 0 and 2 alone give -10828, mark 1 alone
    // -10827, and class 1 with just mark 0 gives -10826.
    if (c[1] && !c[2]) err = -10827;
    else if (c[0] && !c[1] && c[2]) err = -10828;
    else if ((cls >= 1 && cls <= 4 && (!c[1] || !c[2])) || (cls == 0 && c[1])) err = -10826;
    if (err && Checked(this, IDC_V15_HAIGUYN)) {
      msg->DispErrMsg(this, err, 0, "");
      stay();
      if (Manual()) GotoDlgCtrl(GetDlgItem(IDC_V15_HAIGU));
      else GotoDlgCtrl(&m_haiguList);
      return;
    }
  }
  // Under code 5020 an adjustment year older than the newest one is settled without comparing the
  // counts with the family.
  const bool skipDiff = m_code == 5020 && m_nenchoYear < newest;
  if (!skipDiff && (m_fuyoRows > 0 || m_haiguYN) && CheckCtrl() &&
      msg->DispNmlMsg(this, 10812, nullptr) != IDYES) {
    stay();
    return;
  }
  std::vector<int32_t> logged;
  if (m_delAuth) {
    StSHUYINFOEX* rows = Rows();
    std::vector<StSHUYINFOEX> gone;
    // Loaded members occupy the first m_initRows rows, so a FamilyNo without a name there is a
    // deletion. The rows are copied out so that the block is not locked during the searches.
    for (long i = 0; i < m_initRows && i < m_cap; ++i)
      if (rows[i].FamilyNo && !rows[i].Name[0]) gone.push_back(rows[i]);
    Unlock();
    for (const StSHUYINFOEX& g : gone) {
      StMNHTINFO mn{};
      mn.ShainID = g.ShainID, mn.DispOrder = g.FamilyNo, mn.PeriodEnd = 99991231;
      // Done before storing, because the numbers are removed afterwards and a later search could
      // no longer tell which members had one.
      const long found = ClTblAcr::Instance()->SearchMnhtInfo(&mn);
      if (found < 0) {
        msg->DispErrMsg(this, found, 0, "");
        stay();
        return;
      }
      if (found > 0 && mn.GUID[0]) logged.push_back(+g.FamilyNo);  // by value: the record is packed
    }
  }
  std::vector<MyNumDrop> drop;
  if (long r = StoreSettled(&drop); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    stay();
    return;
  }
  // Stored for good: only now the deleted members' numbers leave the store
  // and their deletion is logged.
  for (const MyNumDrop& n : drop)
    if (long d = ClNumMgr::Instance()->DeleteMyNum(n); d < 0)
      msg->DispErrMsg(this, d, 0, "");
  if (m_delAuth && ClNumMgr::Instance()->SearchDat() >= 0 && !logged.empty()) {
    const auto* init = static_cast<const StSHUYINFOEX*>(GlobalLock(m_init));
    for (long i = 0; i < m_initRows; ++i)
      if (std::find(logged.begin(), logged.end(), +init[i].FamilyNo) != logged.end()) {  // by value: packed
        ClMnLogMgr* log = ClMnLogMgr::Instance();
        log->SetArray(static_cast<long>(m_shain->ShainID));
        log->SetArray(m_shain->Name);
        // The name comes from the rows as loaded, since the working row's name was blanked by the
        // deletion.
        log->SetArray(std::string(init[i].Name, strnlen(init[i].Name, sizeof init[i].Name)).c_str());
        log->InsertMnLogData(m_code, 10009, 4, 0, 0);
      }
    GlobalUnlock(m_init);
  }
  EndDialog(IDOK);
}

// The family rows, the year-end rows and, given the caller's store, the
// employee record in one transaction. On a failure nothing is stored and
// the working list is as it was, so that settling again starts over.
long ClBKyoFuyoDlgV15::StoreSettled(std::vector<MyNumDrop>* numbersToDrop) {
  // Takes the whole block as a byte copy, because StoreFuyoData is given the working block itself
  // and a failure must be able to put it back.
  const SIZE_T size = GlobalSize(m_work);
  const std::string before(static_cast<const char*>(GlobalLock(m_work)), size);
  GlobalUnlock(m_work);
  long r = ClDataAcr::BeginTrans(kFamilyTrans);
  if (r < 0) return r;
  r = ClBkyoKzkProc::StoreFuyoData(m_work, m_cap, m_init, m_initRows, numbersToDrop);
  if (r >= 0) {
    // Placed here so that the record passed to StoreShain holds the window's final state.
    ViewToData();
    const long s = ClGyomuMgr::Instance()->SyncNhuyInfo(m_shain->ShainID, 0);
    // Any result but 0 is a failure. A positive one is turned into -10100, as the steps below take
    // r >= 0 for success.
    if (s != 0) r = s < 0 ? s : -10100;
  }
  // Without a store the record is not written here; the caller finds the changes in the record it
  // passed in.
  if (r >= 0 && m_store) r = m_store->StoreShain(*m_shain);
  if (r >= 0) r = ClDataAcr::CommitTrans(kFamilyTrans);
  if (r >= 0) return 0;
  // A step that failed may have rolled back already; a second rollback
  // would put its own text over the failure's.
  long open = 0;
  if (ClDataAcr().GetTransCount(1, &open) < 0 || open > 0) ClDataAcr::RollbackTrans(kFamilyTrans);
  std::memcpy(GlobalLock(m_work), before.data(), size);
  GlobalUnlock(m_work);
  // Emptied so that no number is deleted for a family that was not stored.
  numbersToDrop->clear();
  return r;
}

// Turning manual entry on starts from the counts already in the record. Turning it off replaces
// them by a recount, after a question if entered and derived values differ.
void ClBKyoFuyoDlgV15::OnTenyuryoku() {
  const bool on = Checked(this, IDC_V15_TENYU);
  if (on) {
    m_shain->FuyoTenyuryoku = 1;
    SetDataFuyoCtrl(1);
  } else {
    if (m_fuyoRows > 0 || m_haiguYN) {
      long day = 0;
      if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0)
        ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      long newest = 0;
      if (long r = ClGyomuMgr::Instance()->GetNewNenchoYear(&newest)) {
        ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
        EndDialog(static_cast<int>(r));
        return;
      }
      if (!(m_code == 5020 && m_nenchoYear < newest) && CheckCtrl() &&
          ClMsgMgr::Instance()->DispNmlMsg(this, 10811, nullptr) != IDYES) {
        // The record still says manual at this point, so putting the check mark back is enough to
        // undo the click.
        Check(this, IDC_V15_TENYU, true);
        DispFuyoCtrl(1);
        return;
      }
    }
    // Cleared before SetDataFuyoCtrl, whose recount asks Manual() whether the spouse check box or
    // the family decides.
    m_shain->FuyoTenyuryoku = 0;
    if (m_refYear >= 2018) {
      m_shain->HaiguushaKojoType = m_kojo[0];
      m_shain->PayRangeMode = m_kojo[1], m_shain->PayRange = m_kojo[2];
      m_shain->HaiguushaRangeMode = m_kojo[3], m_shain->HaiguushaRange = m_kojo[4];
    }
    SetDataFuyoCtrl(0);
  }
  DispFuyoCtrl(Checked(this, IDC_V15_TENYU));
}

void ClBKyoFuyoDlgV15::OnHaiguushaKojoDlg() {
  if (!GetDlgItem(IDC_V15_KOJO_BTN)->IsWindowEnabled() || m_refYear < 2018) return;
  // Same order as m_kojo. The dialog works on this copy, and the record takes it over only after
  // OK.
  int32_t block[5] = {m_shain->HaiguushaKojoType, m_shain->PayRangeMode, m_shain->PayRange,
                      m_shain->HaiguushaRangeMode, m_shain->HaiguushaRange};
  long day = 0;
  if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  // The year and month of the pay day: 20250425 / 100 = 202504.
  ClHaiguushaKojoDlg dlg(this, day / 100, block);
  const INT_PTR r = dlg.DoModal();
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(r), 0, "");
    return;
  }
  if (r != IDOK) return;
  m_shain->HaiguushaKojoType = block[0], m_shain->PayRangeMode = block[1], m_shain->PayRange = block[2];
  m_shain->HaiguushaRangeMode = block[3], m_shain->HaiguushaRange = block[4];
  // Of the deduction types, 1 and 3 are the ones whose text includes 控除対象. For the rest the
  // spouse's class falls back to 0, in line with the check in OnSettle that class 0 goes without
  // that mark.
  if (block[0] != 1 && block[0] != 3) {
    m_shain->HaiguushaType = 0;
    Combo(this, IDC_V15_HAIGU)->SetCurSel(0);
  }
  SetCheckKojoType(block[0]);
  FuyoCntViewToData(m_shain->FuyoTenyuryoku);
  CalcFuyo();
}

// Common handler for the employee's own status fields: finds the field behind the control, and on
// a real change writes it and recalculates.
void ClBKyoFuyoDlgV15::OnStatus(UINT id) {
  // The record is packed: the flag is reached as bytes, never through an
  // int32_t pointer that may be unaligned.
  char* field = nullptr;
  int32_t value = 0;
  switch (id) {
    case IDC_V15_HONNIN1: field = reinterpret_cast<char*>(&m_shain->HonninKubunShogaiIppanYN), value = Combo(this, id)->GetCurSel(); break;
    case IDC_V15_HONNIN3: field = reinterpret_cast<char*>(&m_shain->HonninKubunKafuYN), value = Combo(this, id)->GetCurSel(); break;
    case IDC_V15_KINROU: field = reinterpret_cast<char*>(&m_shain->HonninKubunKinroGakuseiYN); break;
    case IDC_V15_MISEINEN: field = reinterpret_cast<char*>(&m_shain->MiseinenYN); break;
    case IDC_V15_SIBOU: field = reinterpret_cast<char*>(&m_shain->ShiboTaishokuYN); break;
    case IDC_V15_SAIGAI: field = reinterpret_cast<char*>(&m_shain->SaigaishaYN); break;
    case IDC_V15_GAIKOKU: field = reinterpret_cast<char*>(&m_shain->GaikokujinYN); break;
    default: return;
  }
  if (id != IDC_V15_HONNIN1 && id != IDC_V15_HONNIN3) value = Checked(this, id);
  int32_t now = 0;
  std::memcpy(&now, field, sizeof now);
  // A combo can report the same choice twice, on selection and on closing, and the second report
  // ends here.
  if (now == value) return;
  std::memcpy(field, &value, sizeof value);
  FuyoCntViewToData(m_shain->FuyoTenyuryoku);
  CalcFuyo();
}

void ClBKyoFuyoDlgV15::OnHaiguCombo() {
  const int sel = Combo(this, IDC_V15_HAIGU)->GetCurSel();
  if (sel == m_shain->HaiguushaType) return;
  m_shain->HaiguushaType = sel;
  // The flag belongs to a spouse of class 0, so a change of class starts with it cleared.
  m_shain->HaiguushaShogaisha = 0;
  Check(this, IDC_V15_HAIGUSHO, false);
  const bool show = m_refYear >= 2018 && sel == 0;
  Show(this, IDC_V15_HAIGUSHO, show);
  Show(this, IDC_V15_HAIGUSHO_HINT, show);
  Enable(this, IDC_V15_HAIGUSHO, show && Manual());
  FuyoCntViewToData(m_shain->FuyoTenyuryoku);
  CalcFuyo();
}

// Switching the spouse on opens the dependent controls; switching it off also clears the class and
// the whole deduction block, so that no remains of a spouse enter the calculation.
void ClBKyoFuyoDlgV15::OnHaiguYN() {
  const bool on = Checked(this, IDC_V15_HAIGUYN);
  if (static_cast<int32_t>(on) == m_shain->HaiguushaYN) return;
  m_shain->HaiguushaYN = on;
  m_shain->HaiguushaShogaisha = 0;
  Check(this, IDC_V15_HAIGUSHO, false);
  for (UINT id : {IDC_V15_HAIGU, IDC_V15_HAIGU_CAP, IDC_V15_HAIGU_FRAME, IDC_V15_KOJO_BTN, IDC_V15_KOJO_LIST, IDC_V15_KOJO_LABEL})
    Enable(this, id, on);
  const bool h30 = m_refYear >= 2018;
  if (on) {
    Show(this, IDC_V15_HAIGUSHO, h30);
    Show(this, IDC_V15_HAIGUSHO_HINT, h30);
    // Manual() need not be asked, because this check box is itself enabled only in manual entry.
    Enable(this, IDC_V15_HAIGUSHO, h30);
  } else {
    m_shain->HaiguushaType = 0;
    Combo(this, IDC_V15_HAIGU)->SetCurSel(0);
    Show(this, IDC_V15_HAIGUSHO, false);
    Show(this, IDC_V15_HAIGUSHO_HINT, false);
    m_shain->HaiguushaKojoType = m_shain->PayRangeMode = m_shain->PayRange = 0;
    m_shain->HaiguushaRangeMode = m_shain->HaiguushaRange = 0;
    SetCheckKojoType(0);
  }
  FuyoCntViewToData(m_shain->FuyoTenyuryoku);
  CalcFuyo();
}

BOOL ClBKyoFuyoDlgV15::OnCommand(WPARAM wp, LPARAM lp) {
  const UINT id = LOWORD(wp), code = HIWORD(wp);
  // Notifications of the count edits end here and do not reach the base class.
  if (CountOfEdit(id) >= 0) {
    if (code == EN_SETFOCUS) SetFocusEdit(id);
    else if (code == EN_KILLFOCUS) KillFocusEdit(id);
    return TRUE;
  }
  switch (id) {
    case IDC_V15_ADD: if (code == BN_CLICKED) OnAdd(); return TRUE;
    case IDC_V15_UPDATE: if (code == BN_CLICKED) OnUpdate(); return TRUE;
    case IDC_V15_DELETE: if (code == BN_CLICKED) OnDelete(); return TRUE;
    case IDC_V15_OK: if (code == BN_CLICKED) OnSettle(); return TRUE;
    case IDC_V15_HELP: if (code == BN_CLICKED) ClHelpMgr::DispTopic("Corvel.chm", "I/i100fuyodlg.htm"); return TRUE;
    case IDC_V15_BEFORE:
    case IDC_V15_NEXT:
      if (code == BN_CLICKED) {
        // Written before OnSettle, which resets it if the dialog stays open.
        if (m_nav) *m_nav = id == IDC_V15_BEFORE ? 1 : 2;
        OnSettle();
      }
      return TRUE;
    case IDC_V15_TENYU: if (code == BN_CLICKED) OnTenyuryoku(); return TRUE;
    case IDC_V15_KOJO_BTN: if (code == BN_CLICKED) OnHaiguushaKojoDlg(); return TRUE;
    case IDC_V15_HAIGUYN: if (code == BN_CLICKED) OnHaiguYN(); return TRUE;
    case IDC_V15_HAIGUSHO:
      if (code == BN_CLICKED) {
        const int32_t v = Checked(this, id);
        if (v != m_shain->HaiguushaShogaisha) {
          m_shain->HaiguushaShogaisha = v;
          FuyoCntViewToData(m_shain->FuyoTenyuryoku);
          CalcFuyo();
        }
      }
      return TRUE;
    case IDC_V15_KOJO_LIST:
      if (code == CLBN_CHKCHANGE) {
        m_shain->HaiguushaKojoType = static_cast<int32_t>(GetCheckKojoType());
        FuyoCntViewToData(m_shain->FuyoTenyuryoku);
        CalcFuyo();
      }
      return TRUE;
    case IDC_V15_HAIGU:
      // Both notifications are accepted; the handler ignores the second when the selection is
      // unchanged.
      if (code == CBN_SELENDOK || code == CBN_CLOSEUP) OnHaiguCombo();
      return TRUE;
    case IDC_V15_HONNIN1:
    case IDC_V15_HONNIN3:
      if (code == CBN_SELENDOK || code == CBN_CLOSEUP) OnStatus(id);
      return TRUE;
    case IDC_V15_KINROU:
    case IDC_V15_MISEINEN:
    case IDC_V15_SIBOU:
    case IDC_V15_SAIGAI:
    case IDC_V15_GAIKOKU:
      if (code == BN_CLICKED) OnStatus(id);
      return TRUE;
    default: break;
  }
  // Any other control taking the focus leaves no list active.
  if (code == EN_SETFOCUS || code == BN_SETFOCUS || code == CBN_SETFOCUS) m_mark[1] = m_mark[2] = false;
  return CDialog::OnCommand(wp, lp);
}

BOOL ClBKyoFuyoDlgV15::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  const auto* h = reinterpret_cast<const NMHDR*>(lp);
  const int list = h->idFrom == IDC_V15_HAIGULIST ? 1 : h->idFrom == IDC_V15_FUYOLIST ? 2 : 0;
  if (list) {
    switch (h->code) {
      case NM_SETFOCUS:
      // A click marks the list again even when it already has the focus and so sends no focus
      // notification.
      case NM_CLICK: ActivateList(list); break;
      case NM_KILLFOCUS: DeactivateList(list); break;
      default: break;
    }
  }
  return CDialog::OnNotify(wp, lp, result);
}

LRESULT ClBKyoFuyoDlgV15::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CTLCOLORSTATIC && fuyoui::IsNote(reinterpret_cast<HWND>(lp), kNotes, 2))
    return reinterpret_cast<LRESULT>(fuyoui::NoteBrush(reinterpret_cast<HDC>(wp)));
  if (msg == ClListCtrlSub::kMsgDblClk) {
    // The list that sent it is the focused one.
    const UINT from = static_cast<UINT>(::GetDlgCtrlID(::GetFocus()));
    // The list is activated first because OnUpdate works on the marked list and needs its button
    // enabled. A double click on the blank row of an empty list does nothing.
    if (from == IDC_V15_HAIGULIST && m_haiguYN) ActivateList(1), OnUpdate();
    else if (from == IDC_V15_FUYOLIST && m_fuyoRows > 0) ActivateList(2), OnUpdate();
    return 0;
  }
  if (msg == ClListCtrlSub::kMsgRowChanged) {
    SetCtrlMask();
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}

// Function keys are taken here, before the focused control sees them, so they work from anywhere
// in the dialog.
BOOL ClBKyoFuyoDlgV15::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "I/i100fuyodlg.htm"); return TRUE;
      case VK_F2: OnUpdate(); return TRUE;
      case VK_F3: OnAdd(); return TRUE;
      case VK_F4: OnDelete(); return TRUE;
      case VK_F5:
      case VK_F6: {
        const UINT id = msg->wParam == VK_F5 ? IDC_V15_BEFORE : IDC_V15_NEXT;
        // The button's state is checked here, since OnSettle itself does not look at it.
        if (GetDlgItem(id)->IsWindowEnabled()) {
          if (m_nav) *m_nav = msg->wParam == VK_F5 ? 1 : 2;
          OnSettle();
        }
        return TRUE;
      }
      case VK_F7: if (m_refYear >= 2018) OnHaiguushaKojoDlg(); return TRUE;
      case VK_F12: OnSettle(); return TRUE;
      case VK_TAB:
        // Tabbing out of the dependants list drops the marks first. DeactivateList alone would
        // keep them if the focus landed on Add, Update or Delete. The key is then processed as
        // usual.
        if (::GetDlgCtrlID(msg->hwnd) == IDC_V15_FUYOLIST) m_mark[1] = m_mark[2] = false;
        break;
      default: break;
    }
  }
  // Alt+J goes to the spouse list and Alt+U to the dependants list.
  if (msg->message == WM_SYSKEYDOWN && (msg->wParam == 'J' || msg->wParam == 'U')) {
    GotoDlgCtrl(msg->wParam == 'J' ? &m_haiguList : &m_fuyoList);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClBKyoFuyoDlgV15::OnOK() { NextDlgCtrl(); }  // Enter moves on

void ClBKyoFuyoDlgV15::OnCancel() {
  for (UINT id : {IDC_V15_HONNIN1, IDC_V15_HONNIN3, IDC_V15_HAIGU})
    if (Combo(this, id)->GetDroppedState()) {
      Combo(this, id)->ShowDropDown(FALSE);
      return;
    }
  EndDialog(IDCANCEL);
}
