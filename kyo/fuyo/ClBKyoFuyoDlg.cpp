// The older dependants dialogs (templates 10048 and 10155).
#include "ClBKyoFuyoDlg.h"

#include <cstddef>
#include <cstring>

#include "../res/fuyo_res.h"
#include "ClBKyoKzkDlg.h"
#include "ClBkyoKzkProc.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClKyuyo.h"
#include "ClMsgMgr.h"
#include "FuyoUi.h"
#include "StSHUYINFOEX.h"
#include "TblRecords.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "wlib/conv.h"


// Shows and edits an employee's dependant counts and status flags, and keeps the computed number
// of dependants up to date beside them. Two tables tie control ids to fields of the employee
// record, and loading, saving and notification handling all run over them. A change goes from the
// control into the record first, and CalcFuyo then works from the record. The family list opens as
// a dialog of its own, and its saved rows lead to a full reload. One base class serves two
// templates, so controls that a template lacks are skipped.
const char* const ClBKyoFuyoDlgOld::l_sHaiguushaItem[5] = {"控除対象外", "一般", "老人", "同居特障一般", "同居特障老人"};
// The position in each list is the value stored in the record, so entries must not be reordered: 0
// is none, 1 ordinary and 2 special.
const char* const ClBKyoFuyoDlgOld::l_sShogaishaItem[3] = {"なし", "一般", "特別"};
const char* const ClBKyoFuyoDlgOld::l_sKafuItem1[2] = {"なし", "寡夫"};
const char* const ClBKyoFuyoDlgOld::l_sKafuItem2[3] = {"なし", "寡婦", "特別の寡婦"};
const char* const ClBKyoFuyoDlgOld::l_sKinrouItem[2] = {"なし", "勤労学生"};
const char* const ClBKyoFuyoDlg::l_sRounenshaItem[2] = {"なし", "老年者"};

namespace {

// Links an edit control to a record field by byte offset, so that one loop can serve all counts. A
// field listed here must have the type that FieldAt and SetFieldAt work on.
struct OldCount {
  UINT id;
  size_t field;  // offset in StSHEDINFO
};
// DataToView, ViewToData and OnCommand all walk this table, so a new count needs just a row here
// and its control in the template.
const OldCount kOldCounts[] = {{IDC_OF_IPPAN1, offsetof(StSHEDINFO, FuyoIppanCount)},
                               {IDC_OF_TOKUTEI1, offsetof(StSHEDINFO, FuyoTokuteiCount)},
                               {IDC_OF_DOUROJIN1, offsetof(StSHEDINFO, FuyoDokyoRoshinCount)},
                               {IDC_OF_BETUROJIN1, offsetof(StSHEDINFO, FuyoNotDokyoRosinCount)},
                               {IDC_OF_NENSHO1, offsetof(StSHEDINFO, NenshoCount)},
                               {IDC_OF_NENSHO, offsetof(StSHEDINFO, DokyoTokushoNenshoCount)},
                               {IDC_OF_IPPAN2, offsetof(StSHEDINFO, DokyoTokushoIppanCount)},
                               {IDC_OF_TOKUTEI2, offsetof(StSHEDINFO, DokyoTokushoTokuteiCount)},
                               {IDC_OF_DOUROJIN2, offsetof(StSHEDINFO, DokyoTokushoDokyoRosinCount)},
                               {IDC_OF_BETUROJIN2, offsetof(StSHEDINFO, DokyoTokushoNotDokyoRosinCount)},
                               {IDC_OF_IPPAN3, offsetof(StSHEDINFO, ShogaiIppanCount)},
                               {IDC_OF_TOKUBETU3, offsetof(StSHEDINFO, ShogaiTokubetsuCount)}};
// When combo is true the field holds the selected position; otherwise the control is a check box
// and the field holds 0 or 1.
struct OldStatus {
  UINT id;
  size_t field;  // offset in StSHEDINFO
  bool combo;
};
const OldStatus kOldStatus[] = {{IDC_OF_HONNIN1, offsetof(StSHEDINFO, HonninKubunShogaiIppanYN), true},
                                {IDC_OF_HONNIN2, offsetof(StSHEDINFO, HonninKubunRonenshaYN), true},
                                {IDC_OF_HONNIN3, offsetof(StSHEDINFO, HonninKubunKafuYN), true},
                                {IDC_OF_HONNIN4, offsetof(StSHEDINFO, HonninKubunKinroGakuseiYN), true},
                                {IDC_OF_GENSEN1, offsetof(StSHEDINFO, SaigaishaYN), false},
                                {IDC_OF_GENSEN2, offsetof(StSHEDINFO, MiseinenYN), false},
                                {IDC_OF_GENSEN3, offsetof(StSHEDINFO, OttoYN), false},
                                {IDC_OF_GENSEN4, offsetof(StSHEDINFO, GaikokujinYN), false},
                                {IDC_OF_GENSEN5, offsetof(StSHEDINFO, ShiboTaishokuYN), false},
                                {IDC_OF_HAIGUYN, offsetof(StSHEDINFO, HaiguushaYN), false},
                                {IDC_OF_HAIGU, offsetof(StSHEDINFO, HaiguushaType), true}};

const char kNoteOld0[] =
    " 平成23年度より、年少扶養親族（～15歳）に対する扶養控除と、特定扶養親族（16歳～18歳）に対する扶養控除の上乗せ\n"
    " 部分が廃止となります。対象となる被扶養者を入力する際は注意が必要です。\n"
    " また、同居特別障害の年少扶養は、平成23年度以降の給与／賞与／年末調整で有効となります。";
const char kNoteOld1[] =
    " 平成23年度より、年少扶養親族（～15歳）に対する扶養控除と、特定扶養親族（16歳～18歳）に対する扶養控除の\n"
    " 上乗せ部分が廃止となります。\n"
    " また、平成23年以降の年末調整を計算する場合に、対象となる被扶養者を入力する際は注意が必要です。";
const char kNoteH23[] =
    " 16歳未満の年少扶養親族、16歳以上19歳未満の控除対象扶養親族、19歳以上23歳未満の特定扶養親族を入力する際は注意が必要です。\n"
    " 16歳未満の扶養親族（年少扶養親族）については、対象人数を『16歳未満の扶養親族』に入力してください。\n"
    " 16歳以上19歳未満の控除対象扶養親族については、対象人数を『一般』に入力してください。";
// WindowProc uses this list to decide which static texts get the note colouring.
const UINT kOldNotes[] = {IDC_OF_NOTE0, IDC_OF_NOTE1};

CComboBox* OldCombo(CWnd* d, UINT id) { return d->GetDlgItemAs<CComboBox>(id); }
// Text that cannot be converted reads as 0. A negative number comes back as it is, and the callers
// deal with it.
int32_t OldEditValue(CWnd* d, UINT id) {
  CString t;
  d->GetDlgItemText(id, t);
  LONG v = 0;
  if (!CConv().Convert2(t, &v)) v = 0;
  return static_cast<int32_t>(v);
}

}  // namespace

// The record is held by pointer, not copied: it must outlive the dialog, and edits reach the
// caller's data before OK is pressed.
ClBKyoFuyoDlgOld::ClBKyoFuyoDlgOld(UINT templateId, bool h23, StSHEDINFO* shain, long checkMode, long checkYear,
                                   CWnd* parent)
    : CDialog(templateId, parent), m_shain(shain), m_checkMode(checkMode), m_checkYear(checkYear), m_h23(h23) {}

ClBKyoFuyoDlg::ClBKyoFuyoDlg(StSHEDINFO* shain, long checkMode, long checkYear, CWnd* parent)
    : ClBKyoFuyoDlgOld(IDD_BKYO_FUYO_OLD, false, shain, checkMode, checkYear, parent) {}

ClBKyoFuyoDlgH23::ClBKyoFuyoDlgH23(StSHEDINFO* shain, long checkMode, long checkYear, CWnd* parent)
    : ClBKyoFuyoDlgOld(IDD_BKYO_FUYO_H23, true, shain, checkMode, checkYear, parent) {}

BOOL ClBKyoFuyoDlgOld::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetDlgItemText(IDC_OF_NOTE0, m_h23 ? kNoteH23 : kNoteOld0);
  // Both notes get their text here; the call to DlgNoUseCtrl below then picks the one that does
  // not belong to the check mode, NOTE1 for mode 0 and NOTE0 otherwise.
  SetDlgItemText(IDC_OF_NOTE1, m_h23 ? kNoteH23 : kNoteOld1);
  if (long r = DataToView()) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const struct {
    UINT id;
    long hint;
  } hints[] = {{IDC_OF_KAZOKU_HINT, 36}, {IDC_OF_DOKYO_HINT, 179}, {IDC_OF_SHOGAI_HINT, 125},
               {IDC_OF_FUYO_HINT, m_h23 ? 194L : 178L}};
  for (int i = 0; i < 4; ++i) m_tips[i].SetToolTip(this, hints[i].id, hints[i].hint, 800, 30000, 500);
  fuyoui::DlgNoUseCtrl(this, m_checkMode == 0 ? IDC_OF_NOTE1 : IDC_OF_NOTE0, false);
  return TRUE;
}

// Runs at the start and again after the family dialog has saved, so it must be able to fill
// controls that already have content.
long ClBKyoFuyoDlgOld::DataToView() {
  CString s;
  s.Format("%06ld", static_cast<long>(m_shain->ShainID));
  SetDlgItemText(IDC_OF_CODE, s);
  SetDlgItemText(IDC_OF_NAME, m_shain->Name);
  // Done first, so a record whose dependants cannot be computed stops the load before the counts
  // and lists are filled.
  if (long r = CalcFuyo()) return r;
  for (const OldCount& c : kOldCounts) {
    if (!GetDlgItem(c.id)) continue;
    SendDlgItemMessage(c.id, EM_LIMITTEXT, 2, 0);
    s.Format("%ld", static_cast<long>(fuyoui::FieldAt(m_shain, c.field)));
    SetDlgItemText(c.id, s);
  }
  auto fill = [&](UINT id, const char* const* items, int n) {
    if (CComboBox* c = OldCombo(this, id)) {
      // Without the reset, a second load would add every entry again.
      c->ResetContent();
      for (int i = 0; i < n; ++i) c->AddString(items[i]);
    }
  };
  fill(IDC_OF_HAIGU, l_sHaiguushaItem, 5);
  fill(IDC_OF_HONNIN1, l_sShogaishaItem, 3);
  if (!m_h23) fill(IDC_OF_HONNIN2, ClBKyoFuyoDlg::l_sRounenshaItem, 2);
  // The stored value must fit the list chosen by sex: 2 exists only in the three-entry list used
  // when Sex is not 1.
  if (m_shain->Sex == 1) fill(IDC_OF_HONNIN3, l_sKafuItem1, 2);
  else fill(IDC_OF_HONNIN3, l_sKafuItem2, 3);
  fill(IDC_OF_HONNIN4, l_sKinrouItem, 2);
  for (const OldStatus& st : kOldStatus) {
    if (!GetDlgItem(st.id)) continue;
    if (st.combo) OldCombo(this, st.id)->SetCurSel(fuyoui::FieldAt(m_shain, st.field));
    else CheckDlgButton(st.id, fuyoui::FieldAt(m_shain, st.field) ? BST_CHECKED : BST_UNCHECKED);
  }
  // The spouse type can be chosen only while the record says there is a spouse; OnStatus keeps to
  // the same rule.
  GetDlgItem(IDC_OF_HAIGU)->EnableWindow(m_shain->HaiguushaYN != 0);
  GetDlgItem(IDC_OF_HAIGU_FRAME)->EnableWindow(m_shain->HaiguushaYN != 0);
  return 0;
}

// Negative counts become 0, and so does the -1 that a combo box returns when nothing is selected.
// Fields whose control is not in the template keep their value.
void ClBKyoFuyoDlgOld::ViewToData() {
  for (const OldCount& c : kOldCounts)
    if (GetDlgItem(c.id)) fuyoui::SetFieldAt(m_shain, c.field, std::max(0, OldEditValue(this, c.id)));
  for (const OldStatus& st : kOldStatus) {
    if (!GetDlgItem(st.id)) continue;
    fuyoui::SetFieldAt(m_shain, st.field,
                       st.combo ? std::max(0, OldCombo(this, st.id)->GetCurSel())
                                : static_cast<int32_t>(IsDlgButtonChecked(st.id) == BST_CHECKED));
  }
}

// Reads the record, not the controls, so a caller has to store an edited value before calling. If
// the calculation fails, the unit is shown without a number.
long ClBKyoFuyoDlgOld::CalcFuyo() {
  ClKyuyo kyuyo;
  long n = 0, a = 0, b = 0;
  if (long r = kyuyo.Fuyosu(m_shain, &n, &a, &b)) {
    SetDlgItemText(IDC_OF_CALC, "人");
    return r;
  }
  CString s;
  s.Format("%ld人", n);
  SetDlgItemText(IDC_OF_CALC, s);
  return 0;
}

void ClBKyoFuyoDlgOld::OnStatus(UINT id) {
  for (const OldStatus& st : kOldStatus) {
    if (st.id != id) continue;
    const int32_t v = st.combo ? OldCombo(this, id)->GetCurSel() : IsDlgButtonChecked(id) == BST_CHECKED;
    // OnCommand calls this for both CBN_SELENDOK and CBN_CLOSEUP, so one choice can arrive twice;
    // the second time the value is unchanged and nothing is recalculated.
    if (v == fuyoui::FieldAt(m_shain, st.field)) return;
    fuyoui::SetFieldAt(m_shain, st.field, v);
    if (id == IDC_OF_HAIGUYN) {
      if (!v) {
        // SetCurSel sends no selection notification, so the record has to be reset here along with
        // the list.
        m_shain->HaiguushaType = 0;
        OldCombo(this, IDC_OF_HAIGU)->SetCurSel(0);
      }
      GetDlgItem(IDC_OF_HAIGU)->EnableWindow(v != 0);
      GetDlgItem(IDC_OF_HAIGU_FRAME)->EnableWindow(v != 0);
    }
    CalcFuyo();
    return;
  }
}

// Loads the family rows, lets the user edit a working copy and saves on OK. r carries the first
// error past the remaining steps to the shared cleanup at the end.
void ClBKyoFuyoDlgOld::OnI100fuyoKazoku() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Stores what is on screen first, because the reload after saving fills the controls from the
  // record again.
  ViewToData();
  void* init = nullptr;
  long initRows = 0;
  long r = ClGyomuMgr::Instance()->GetFamilyInfo(init, initRows, m_shain->ShainID);
  // The working block has room for at least 99 rows: 3 stored rows give 99, while 120 give 120.
  long cap = std::max(99L, initRows);
  void* work = nullptr;
  if (r >= 0) {
    work = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cap * sizeof(StSHUYINFOEX));
    if (!work) r = -10000;
  }
  if (r >= 0 && initRows > 0) {
    auto* dst = static_cast<StSHUYINFOEX*>(GlobalLock(work));
    auto* src = static_cast<StSHUYINFOEX*>(GlobalLock(init));
    if (dst && src) {
      std::memcpy(dst, src, initRows * sizeof(StSHUYINFOEX));
      // The date is cleared in the working copy only; init keeps the rows as they were read, and
      // UpdateFuyoData gets both sets.
      for (long i = 0; i < initRows; ++i) dst[i].RegistYMD = 0;
    } else {
      r = -10000;
    }
    // Each block is unlocked only if its own lock succeeded, since one may fail without the other.
    if (dst) GlobalUnlock(work);
    if (src) GlobalUnlock(init);
  }
  if (r >= 0) {
    // The dialog receives the addresses of work and cap and may change both, so the save and the
    // free below use their values after it returns.
    ClBKyoKzkDlg dlg(m_shain, &work, &cap, m_checkMode, m_checkYear, this);
    const INT_PTR res = dlg.DoModal();
    // A negative result is an error code. Any other result except IDOK drops the edited rows
    // without saving.
    if (res < 0) r = static_cast<long>(res);
    else if (res == IDOK) {
      r = ClBkyoKzkProc::UpdateFuyoData(work, cap, init, initRows, 1, 0);
      if (r >= 0) r = DataToView();
    }
  }
  // Every path comes through here, so both blocks are released after an error or a cancel as well.
  if (work) GlobalFree(work);
  if (init) GlobalFree(init);
  if (r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    EndDialog(IDCANCEL);
  }
}

void ClBKyoFuyoDlgOld::OnI100fuyoOk() {
  ViewToData();
  EndDialog(IDOK);
}

// Stores the input, then checks it in turn; a failed check shows its message and leaves the dialog
// open, in most cases with the focus on the control to correct.
void ClBKyoFuyoDlg::OnI100fuyoOk() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ViewToData();
  auto stayOn = [&](UINT id) { GotoDlgCtrl(GetDlgItem(id)); };
  if (m_shain->HonninKubunRonenshaYN == 1) {
    int flag = 0;
    if (m_checkMode == 0) {
      if (long r = ClBkyoKzkProc::CheckStaffRounensha(m_shain->GroupID, &flag)) {
        msg->DispErrMsg(this, r, 0, "");
        return;
      }
    } else {
      // Outside mode 0 the year alone decides: 2004 leaves the flag at 0, 2005 sets it.
      flag = m_checkYear >= 2005;
    }
    if (flag) {
      msg->DispNmlMsg(this, m_checkMode == 0 ? 13913 : 19113, nullptr);
      return stayOn(IDC_OF_HONNIN2);
    }
  }
  if (m_shain->HonninKubunRonenshaYN && m_shain->HonninKubunKafuYN) {
    // The message depends on the kind chosen, then on sex: value 2 gives -13955, value 1 gives
    // -13954 when Sex is 1 and -13919 otherwise.
    const long id = m_shain->HonninKubunKafuYN == 2 ? -13955 : m_shain->Sex == 1 ? -13954 : -13919;
    msg->DispErrMsg(this, id, 0, "");
    return stayOn(IDC_OF_HONNIN2);
  }
  if (m_checkMode == 0) {
    long day = 0;
    if (long r = fuyoui::LatestPayday(m_shain->GroupID, &day); r < 0) {
      // The payday is a number in year, month, day order, so a plain comparison follows the
      // calendar: 20101231 still asks the question, 20110101 does not. Any answer but yes returns
      // to the count.
      msg->DispErrMsg(this, r, 0, "");
    } else if (day <= 20101231 && m_shain->DokyoTokushoNenshoCount != 0 &&
               msg->DispNmlMsg(this, 10801, nullptr) != IDYES) {
      return stayOn(IDC_OF_NENSHO);
    }
  }
  EndDialog(IDOK);
}

// Commands are matched against the tables here instead of in a message map, so table rows need no
// handler of their own. Ids found nowhere go on to the base class.
BOOL ClBKyoFuyoDlgOld::OnCommand(WPARAM wp, LPARAM lp) {
  const UINT id = LOWORD(wp), code = HIWORD(wp);
  for (const OldCount& c : kOldCounts)
    if (c.id == id) {
      if (code == EN_SETFOCUS) {
        // Remembers the stored value so that it can be put back if a negative number is entered.
        m_focusValue = fuyoui::FieldAt(m_shain, c.field);
        CString s;
        s.Format("%ld", static_cast<long>(m_focusValue));
        SetDlgItemText(id, s);
        SendDlgItemMessage(id, EM_SETSEL, 0, -1);
      } else if (code == EN_KILLFOCUS) {
        int32_t v = OldEditValue(this, id);
        // With 2 stored, entering -1 brings back 2, while an empty field becomes 0 because
        // OldEditValue reads it so.
        if (v < 0) v = m_focusValue;
        const bool changed = fuyoui::FieldAt(m_shain, c.field) != v;
        fuyoui::SetFieldAt(m_shain, c.field, v);
        CString s;
        s.Format("%ld", static_cast<long>(v));
        SetDlgItemText(id, s);
        // Leaving a field without changing it skips the recalculation.
        if (changed) CalcFuyo();
      }
      return TRUE;
    }
  switch (id) {
    case IDC_OF_OK: if (code == BN_CLICKED) OnI100fuyoOk(); return TRUE;
    case IDC_OF_HELP: if (code == BN_CLICKED) ClHelpMgr::DispTopic("Corvel.chm", "I/i100fuyodlg.htm"); return TRUE;
    case IDC_OF_KAZOKU: if (code == BN_CLICKED) OnI100fuyoKazoku(); return TRUE;
    default: break;
  }
  for (const OldStatus& st : kOldStatus)
    if (st.id == id) {
      if ((st.combo && (code == CBN_SELENDOK || code == CBN_CLOSEUP)) || (!st.combo && code == BN_CLICKED)) OnStatus(id);
      return TRUE;
    }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClBKyoFuyoDlgOld::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // For this message wp carries the device context and lp the control's window. The returned brush
  // paints the background, so the base class must not answer for the notes.
  if (msg == WM_CTLCOLORSTATIC && fuyoui::IsNote(reinterpret_cast<HWND>(lp), kOldNotes, 2))
    return reinterpret_cast<LRESULT>(fuyoui::NoteBrush(reinterpret_cast<HDC>(wp)));
  return CDialog::WindowProc(msg, wp, lp);
}

// Function keys are caught before the focused control sees them, so they work from anywhere in the
// dialog; TRUE stops further handling of the key.
BOOL ClBKyoFuyoDlgOld::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "I/i100fuyodlg.htm"); return TRUE;
      case VK_F2: OnI100fuyoKazoku(); return TRUE;
      case VK_F12: OnI100fuyoOk(); return TRUE;
      default: break;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void ClBKyoFuyoDlgOld::OnOK() { NextDlgCtrl(); }  // Enter moves on

void ClBKyoFuyoDlgOld::OnCancel() {
  // While a list is open, cancelling must not close the whole dialog, so the request is dropped.
  for (UINT id : {IDC_OF_HAIGU, IDC_OF_HONNIN1, IDC_OF_HONNIN2, IDC_OF_HONNIN3, IDC_OF_HONNIN4})
    if (CComboBox* c = OldCombo(this, id); c && c->GetDroppedState()) return;
  EndDialog(IDCANCEL);
}
