// The time-card screen's dialogs of search, totals, transfer and the cloud
// stamp import, and the frame they share.
#include "d070/ClD070Dlgs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "d070/ClD070Proc.h"
#include "d070/res/D070_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace {

// The same number is handed to the companion in OpenSub and tested in WindowProc, so a function
// key reported by the companion arrives as an ordinary window message.
constexpr UINT kD070DlgFuncKey = 1204;
HINSTANCE D070DlgModule() { return WmFindModule("QELBWORK"); }

}  // namespace

// ---- the frame

ClD070DlgBase::~ClD070DlgBase() { delete m_pSub; }

INT_PTR ClD070DlgBase::DoModal() {
  // The dialog template lives in another module, so the resource module is switched for as long as
  // this object exists, which covers the whole modal loop.
  AFX_MANAGE_RESOURCES use(D070DlgModule());
  return CDialog::DoModal();
}

// On failure the dialog has already been told to end with the code, which DoModal then returns. A
// caller must leave OnInitDialog at once and not use m_pSub, which may still be null.
bool ClD070DlgBase::OpenSub(void* reader, bool show, UINT clickMsg) {
  auto end = [&](long code) {
    if (show) ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
    EndDialog(code);
    return false;
  };
  m_pSub = reader ? new (std::nothrow) CDialogSub(reader) : new (std::nothrow) CDialogSub(0);
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, D070DlgModule(), m_id, kD070DlgFuncKey, 0, clickMsg, 0, 0, 1)) return end(-10005);
  return true;
}

void ClD070DlgBase::OnOK() {
  // Enter is passed on as key 13 and does not end the dialog, so a stray Enter in an edit cannot
  // accept half-typed input. Accepting goes through the derived class's own button or F12.
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClD070DlgBase::OnCancel() {
  // The companion sees Esc first; a zero result means it dealt with the key and the dialog stays
  // open. Without a companion the dialog closes directly.
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  EndDialog(IDCANCEL);
}

LRESULT ClD070DlgBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Caught ahead of the normal dispatch, with the virtual key code in wParam; each dialog decides
  // in OnFuncKey what F1 and F12 do.
  if (message == kD070DlgFuncKey) {
    OnFuncKey(static_cast<UINT>(wParam));
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Reports bad input without ending the dialog and puts the focus on the control to correct. The
// code is returned unchanged so that a caller can refuse and return in one statement.
long ClD070DlgBase::Refuse(long code, UINT focus) {
  ClMsgMgr::Instance()->DispErrMsg(this, code, 0, "");
  if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
  return code;
}

CString ClD070DlgBase::Text(UINT id) {
  CString s;
  GetDlgItemText(static_cast<int>(id), s);
  return s;
}

// ---- 23111 search conditions

BOOL ClD070FindD::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without a record there is nothing to edit. The code given to EndDialog becomes DoModal's
  // result, which tells the caller that the opening failed.
  if (!m_find) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10007, 0, "");
    EndDialog(-10007);
    return FALSE;
  }
  if (!OpenSub(ClGyomuMgr::Instance()->GetGenericObject(), true)) return FALSE;
  // Six characters match the six-digit form that the "%06ld" formats below and in OnCommand
  // produce.
  for (UINT id : {IDC_D070F_FROM, IDC_D070F_TO}) SendDlgItemMessage(id, EM_LIMITTEXT, 6, 0);
  // The stored group and department codes are passed along with each list. The second list is
  // built only if the first succeeded, so r keeps the first failure for the check below.
  long r = m_pSub->PullMakeList(IDC_D070F_GROUP, 30, static_cast<unsigned long>(m_find->WorkGroupID), 0,
                                PULL_SHITEINASHI);
  if (r >= 0)
    r = m_pSub->PullMakeList(IDC_D070F_BUMON, 5, static_cast<unsigned long>(m_find->BumonID),
                             static_cast<unsigned long>(-1), PULL_ZENSHA);
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10006, 0, "");
    EndDialog(-10006);
    return FALSE;
  }
  // Writes a bound in its six-digit form: 42 becomes "000042", while -1, meaning no bound, leaves
  // the edit empty.
  auto code = [&](UINT id, long v) {
    char t[16] = "";
    if (v != -1) std::snprintf(t, sizeof t, "%06ld", v);
    SetDlgItemText(static_cast<int>(id), t);
  };
  code(IDC_D070F_FROM, m_find->ShainFrom);
  code(IDC_D070F_TO, m_find->ShainTo);
  const UINT status[3] = {IDC_D070F_ALL, IDC_D070F_ACTIVE, IDC_D070F_RETIRED};
  const UINT part[3] = {IDC_D070F_PARTALL, IDC_D070F_PARTON, IDC_D070F_PARTOFF};
  // A stored value outside 0 to 2 checks no button here. Unless the user then picks one, Start
  // finds none checked and leaves that value in the record as it was.
  if (m_find->Status >= 0 && m_find->Status <= 2) CheckDlgButton(status[m_find->Status], 1);
  if (m_find->PartTime >= 0 && m_find->PartTime <= 2) CheckDlgButton(part[m_find->PartTime], 1);
  return TRUE;
}

// An employee-number edit: -1 when empty.
long ClD070FindD::Bound(UINT id) {
  CString t = Text(id);
  LONG v = 0;
  if (t.IsEmpty()) return -1;
  // Text that does not convert, and zero, count as no bound as well, so "000000" gives -1 just
  // like an empty edit.
  if (!CConv().Convert2(t.GetString(), &v) || v == 0) return -1;
  return v;
}

BOOL ClD070FindD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Entering an edit selects its text so that typing replaces it. Leaving it rewrites the text in
  // the form Start will read: "42" becomes "000042", and "0" is cleared because Bound gives -1 for
  // it.
  if ((id == IDC_D070F_FROM || id == IDC_D070F_TO) && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) {
    if (code == EN_SETFOCUS) {
      SendDlgItemMessage(id, EM_SETSEL, 0, -1);
    } else if (!Text(id).IsEmpty()) {
      const long v = Bound(id);
      char t[16] = "";
      if (v > 0) std::snprintf(t, sizeof t, "%06ld", v);
      SetDlgItemText(static_cast<int>(id), t);
    }
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D070F_START: Start(); return TRUE;
      case IDC_D070F_CANCEL: OnCancel(); return TRUE;
      case IDC_D070F_HELP: ClHelpMgr::DispTopic("Corvel.chm", "D/D070finddlg.htm"); return TRUE;
      default: break;
    }
  }
  // Other commands must reach the base class, which is what routes IDOK and IDCANCEL to OnOK and
  // OnCancel.
  return CDialog::OnCommand(wParam, lParam);
}

void ClD070FindD::OnFuncKey(UINT key) {
  if (key == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D070finddlg.htm");
  if (key == VK_F12) Start();
}

void ClD070FindD::Start() {
  // F12 can arrive while an edit still has the focus, so both bounds are read from the controls
  // again and not taken from an earlier kill-focus.
  const long from = Bound(IDC_D070F_FROM), to = Bound(IDC_D070F_TO);
  // The order matters only when both bounds are given; equal bounds pass and select one number.
  // The check comes before the first write to m_find, so a refusal such as 100 to 50 leaves the
  // caller's record untouched.
  if (from != -1 && to != -1 && to < from) return void(Refuse(-31507, IDC_D070F_FROM));
  m_find->WorkGroupID = m_pSub->GetCurCode(IDC_D070F_GROUP);
  m_find->BumonID = m_pSub->GetCurCode(IDC_D070F_BUMON);
  m_find->ShainFrom = static_cast<int32_t>(from);
  m_find->ShainTo = static_cast<int32_t>(to);
  const UINT status[3] = {IDC_D070F_ALL, IDC_D070F_ACTIVE, IDC_D070F_RETIRED};
  const UINT part[3] = {IDC_D070F_PARTALL, IDC_D070F_PARTON, IDC_D070F_PARTOFF};
  // The position in the array is the stored value, so these arrays must keep the same order as
  // those in OnInitDialog.
  for (int i = 0; i < 3; ++i) {
    if (IsDlgButtonChecked(static_cast<int>(status[i]))) m_find->Status = i;
    if (IsDlgButtonChecked(static_cast<int>(part[i]))) m_find->PartTime = i;
  }
  EndDialog(IDOK);
}

// ---- 23202 month totals by hand

namespace {

// The kind fixes the unit and the limits of a total. Days, counts and halves are stored in
// hundredths, so 150 is 1.50; times and hours are stored with 6000 to the hour, so 100 is one
// minute.
enum D070TotalKind { kD070TotDays, kD070TotCount, kD070TotTime, kD070TotHours, kD070TotHalves };
// Ties an edit control to its member of the record. The control numbered one below the id is
// enabled and hidden together with the edit, so the dialog template must keep the two ids
// adjacent.
struct D070TotalField {
  UINT id;
  int32_t StSKNTINFO::*value;
  D070TotalKind kind;
};
// Text limits, display, enabling and reading back all loop over this table, so a total added here
// takes part in each of them.
const D070TotalField kD070TotalFields[] = {
    {23205, &StSKNTINFO::WorkdayCount, kD070TotDays},
    {23207, &StSKNTINFO::AbsencedayCount, kD070TotDays},
    {23209, &StSKNTINFO::PaidHolidayCount, kD070TotDays},
    {23211, &StSKNTINFO::SpecialHolidayCount, kD070TotDays},
    {23213, &StSKNTINFO::WorkHolidayCount, kD070TotDays},
    {23215, &StSKNTINFO::WorkLegalHolidayCount, kD070TotDays},
    {23217, &StSKNTINFO::ExtraHolidayCount, kD070TotDays},
    {23219, &StSKNTINFO::WorkTime, kD070TotTime},
    {23221, &StSKNTINFO::LateCount, kD070TotCount},
    {23223, &StSKNTINFO::LateTime, kD070TotTime},
    {23225, &StSKNTINFO::EarlyCount, kD070TotCount},
    {23227, &StSKNTINFO::EarlyTime, kD070TotTime},
    {23229, &StSKNTINFO::EarlyOverworkTime, kD070TotTime},
    {23231, &StSKNTINFO::OverworkTime, kD070TotTime},
    {23233, &StSKNTINFO::NightOverworkTime, kD070TotTime},
    {23235, &StSKNTINFO::HolidayOverworkTime, kD070TotTime},
    {23239, &StSKNTINFO::HolidayNightOverworkTime, kD070TotTime},
    {23241, &StSKNTINFO::LegalHolidayOverworkTime, kD070TotTime},
    {23243, &StSKNTINFO::LegalHolidayNightOverworkTime, kD070TotTime},
    {23245, &StSKNTINFO::LegalOverworkTime, kD070TotTime},
    {23247, &StSKNTINFO::DutyOutTime, kD070TotTime},
    {23249, &StSKNTINFO::OverworkOutTime, kD070TotTime},
    {23363, &StSKNTINFO::ShugyodayCount, kD070TotDays},
    {23365, &StSKNTINFO::PaidHolidayTime, kD070TotHours},
    {23367, &StSKNTINFO::SubstitutionHolidayTime, kD070TotHalves},
};

// Returns null for a control that is not a total, which OnCommand uses to tell the edits from the
// buttons.
const D070TotalField* D070FieldOf(UINT id) {
  for (const D070TotalField& f : kD070TotalFields)
    if (f.id == id) return &f;
  return nullptr;
}

}  // namespace

// Two of the totals exist only in certain modes of the processing object, and without that object
// they count as unused. Leave skips unused totals, so their stored values pass through Set
// unchanged.
bool ClD070TotalD::InUse(UINT id) const {
  if (id == IDC_D070M_HOUR) return m_proc && m_proc->GetPaidHolidayTimeMode();
  if (id == IDC_D070M_SUBST) return m_proc && m_proc->GetSubstitutionMode();
  return true;
}

BOOL ClD070TotalD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_total) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10007, 0, "");
    EndDialog(-10007);
    return FALSE;
  }
  // Editing happens on a copy, so cancelling leaves the caller's record as it was; Set alone
  // writes back.
  m_copy = *m_total;
  if (!OpenSub(nullptr, true)) return FALSE;
  // Six characters hold a time as long as "744:00", five a number such as "31.00".
  for (const D070TotalField& f : kD070TotalFields)
    SendDlgItemMessage(f.id, EM_LIMITTEXT, f.kind == kD070TotTime || f.kind == kD070TotHours ? 6 : 5, 0);
  for (UINT id : {static_cast<UINT>(IDC_D070M_HOUR), static_cast<UINT>(IDC_D070M_SUBST)})
    if (!InUse(id))
      for (UINT c : {id - 1, id}) {
        GetDlgItem(c)->ShowWindow(SW_HIDE);
        GetDlgItem(c)->EnableWindow(FALSE);
      }
  // When only the substitution total is in use, its two controls take over the places of the
  // hidden paid-holiday pair. GetWindowRect gives screen coordinates while MoveWindow expects the
  // dialog's client coordinates, hence the conversion.
  if (!InUse(IDC_D070M_HOUR) && InUse(IDC_D070M_SUBST)) {
    for (UINT c : {0u, 1u}) {
      CRect r;
      GetDlgItem(IDC_D070M_HOURLABEL + c)->GetWindowRect(&r);
      ScreenToClient(&r);
      GetDlgItem(IDC_D070M_SUBSTLABEL + c)->MoveWindow(&r);
    }
  }
  // Must come before EnableAll, which reads the state of this check box.
  CheckDlgButton(IDC_D070M_MANUAL, m_copy.TotalInputType == 1 ? 1 : 0);
  for (const D070TotalField& f : kD070TotalFields)
    if (InUse(f.id)) Show(f.id);
  EnableAll();
  return TRUE;
}

void ClD070TotalD::Show(UINT id) {
  const D070TotalField* f = D070FieldOf(id);
  if (!f) return;
  const int32_t v = m_copy.*f->value;
  char t[32] = "";
  if (f->kind == kD070TotTime || f->kind == kD070TotHours) {
    // The upper limit is 744 hours at 6000 each, that is 31 days of 24 hours. A value outside the
    // range is shown as empty text.
    if (v >= 0 && v <= 4464000) CConvertTime().ConvertTime(t, v, 0, 1, 0, 0);
  } else {
    // Hundredths become a number with two decimals: 1250 is passed as 12.5.
    CConv().CommaStr(t, v / 100.0, 2);
  }
  SetDlgItemText(static_cast<int>(id), t);
}

void ClD070TotalD::EnableAll() {
  const bool on = IsDlgButtonChecked(IDC_D070M_MANUAL) != 0;
  for (const D070TotalField& f : kD070TotalFields) {
    // Skipping unused totals keeps the controls that OnInitDialog disabled from being enabled
    // again here.
    if (!InUse(f.id)) continue;
    GetDlgItem(f.id)->EnableWindow(on);
    GetDlgItem(f.id - 1)->EnableWindow(on);
  }
}

// Reads a field into the copy (a refused value keeps the previous one)
// and shows the copy's value again.
void ClD070TotalD::Leave(UINT id) {
  const D070TotalField* f = D070FieldOf(id);
  if (!f || !InUse(id)) return;
  CString t = Text(id);
  // The text may be what Show wrote through CommaStr, so thousands separators are dropped before
  // converting.
  t.Remove(',');
  int32_t& v = m_copy.*f->value;
  if (f->kind == kD070TotTime || f->kind == kD070TotHours) {
    LONG time = 0;
    // Unlike the numbers below, an empty or unreadable time becomes zero and does not keep the
    // previous value.
    if (t.IsEmpty() || !CConvertTime().ConvertTime(&time, t, 1, 0, 0)) time = 0;
    if (f->kind == kD070TotHours) {
      // Typed while focused as whole hours; a time text is cut to hours.
      LONG hours = 0;
      // Without a colon the text is taken as hours, replacing whatever the time conversion made of
      // it: "12" gives 72000. "12:30" stays a time of 75000, and the next step cuts it to 72000.
      if (t.Find(':') < 0 && CConv().Convert(t.GetString(), &hours)) time = hours * 6000;
      time -= time % 6000;
    }
    v = static_cast<int32_t>(std::max<LONG>(0, time));
  } else {
    CY cy{};
    int64_t h = 0;
    if (!t.IsEmpty()) {
      // Show puts the copy's unchanged value back over the refused text, so the user sees the old
      // number return without a message.
      if (!CConv().Convert(t.GetString(), &cy, 2)) return Show(id);
      // CY holds ten-thousandths, so 1.5 arrives as 15000 and becomes 150 hundredths. A remainder,
      // as with 15550, means more than two decimals and is refused.
      h = cy.int64 / 100;
      if (cy.int64 % 100) return Show(id);
    }
    if (h < 0) h = 0;
    // In hundredths these are 99.00 for counts and 31.00 for days and halves. Halves must also be
    // multiples of 0.50, so 1.25 (125, remainder 25) is refused.
    const int64_t cap = f->kind == kD070TotCount ? 9900 : 3100;
    if (h > cap || (f->kind == kD070TotHalves && h % 50)) return Show(id);
    v = static_cast<int32_t>(h);
  }
  Show(id);
}

BOOL ClD070TotalD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (D070FieldOf(id)) {
    if (code == EN_SETFOCUS) {
      // While focused, this total is edited as plain hours: 72000 is shown as "12", with room for
      // three digits. Leave recognises this form by the missing colon.
      if (id == IDC_D070M_HOUR) {
        char t[16];
        std::snprintf(t, sizeof t, "%d", static_cast<int>(m_copy.PaidHolidayTime / 6000));
        SendDlgItemMessage(id, EM_LIMITTEXT, 3, 0);
        SetDlgItemText(static_cast<int>(id), t);
      }
      SendDlgItemMessage(id, EM_SETSEL, 0, -1);
      return TRUE;
    }
    if (code == EN_KILLFOCUS) {
      Leave(id);
      // The longer limit returns after Leave has rewritten the time text. That order is harmless
      // because EM_LIMITTEXT restricts what the user types, not text set by the program.
      if (id == IDC_D070M_HOUR) SendDlgItemMessage(id, EM_LIMITTEXT, 6, 0);
      return TRUE;
    }
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_D070M_MANUAL:
        m_copy.TotalInputType = IsDlgButtonChecked(IDC_D070M_MANUAL) ? 1 : 0;
        EnableAll();
        return TRUE;
      case IDC_D070M_SET: Set(); return TRUE;
      case IDC_D070M_CANCEL: EndDialog(IDCANCEL); return TRUE;
      case IDC_D070M_HELP: ClHelpMgr::DispTopic("Corvel.chm", "D/D070Totaldlg.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClD070TotalD::OnFuncKey(UINT key) {
  if (key == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D070Totaldlg.htm");
  if (key == VK_F12) Set();
}

void ClD070TotalD::Set() {
  // F12 does not move the focus, so the field being typed in has not been read yet; reading all of
  // them again picks it up. A refused number falls back to its previous value and does not stop
  // the setting.
  for (const D070TotalField& f : kD070TotalFields) Leave(f.id);
  m_copy.TotalInputType = IsDlgButtonChecked(IDC_D070M_MANUAL) ? 1 : 0;
  // Turning off totals typed by hand needs the user's consent, with a different question for a
  // month before the newest. Any answer but yes keeps the dialog open and the caller's record
  // unchanged.
  if (m_total->TotalInputType == 1 && m_copy.TotalInputType == 0) {
    const long ask = ClMsgMgr::Instance()->DispNmlMsg(this, m_month < m_newest ? 31503 : 31502, nullptr);
    if (ask != IDYES) return;
  }
  *m_total = m_copy;
  EndDialog(IDOK);
}

// ---- 23164 transfer

BOOL ClD070TransD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_trans) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10007, 0, "");
    EndDialog(-10007);
    return FALSE;
  }
  if (!OpenSub(nullptr, true)) return FALSE;
  long era = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&era); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(r);
    return FALSE;
  }
  // The converters take a full date, so the first day is appended, 202504 becoming 20250401, and
  // the text is then cut just behind the month character. The cut adds that character's whole byte
  // length, so a multibyte character is not split.
  auto month = [&](long ym) {
    char t[64] = "";
    CConvYmd c;
    const LONG first = static_cast<LONG>(ym * 100 + 1);
    if (era) c.ConvSeireki(t, first, 3);
    else c.ConvWareki(t, first, 3);
    if (char* m = std::strstr(t, "月")) m[std::strlen("月")] = 0;
    return std::string(t);
  };
  CComboBox* dest = GetDlgItemAs<CComboBox>(IDC_D070T_DEST);
  auto add = [&](long ym) {
    // The month is attached at the index AddString returned, and Transfer reads it back from
    // there, so the displayed text never has to be parsed.
    const int i = dest->AddString(month(ym).c_str());
    if (i < 0) return false;
    dest->SetItemData(i, static_cast<DWORD_PTR>(ym));
    return true;
  };
  bool ok = true;
  // If the destination is the selected month, it is the only choice. Otherwise the month ChangeYM
  // derives from it is listed first and the destination second and preselected. If ChangeYM does
  // not return 1 the list stays empty.
  if (m_trans->DestPayYM == m_trans->SelectedPayYM) {
    ok = add(m_trans->DestPayYM);
    dest->SetCurSel(0);
  } else {
    long other = 0;
    if (ClGyomuMgr::Instance()->ChangeYM(&other, m_trans->DestPayYM, 0) == 1) {
      ok = add(other) && add(m_trans->DestPayYM);
      dest->SetCurSel(1);
    }
  }
  if (!ok) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10006, 0, "");
    EndDialog(-10006);
    return FALSE;
  }
  // Without a destination there is nothing to transfer to.
  if (dest->GetCount() == 0) GetDlgItem(IDC_D070T_TRANSFER)->EnableWindow(FALSE);
  SetDlgItemText(IDC_D070T_LATEST, month(m_trans->LatestPayYM).c_str());
  // CheckRadioButton clears every button between the first and last id, so the ids of a group must
  // be consecutive. A stored value other than 1 selects the first choice.
  CheckRadioButton(IDC_D070T_ALL, IDC_D070T_ONE, m_trans->Target == 1 ? IDC_D070T_ONE : IDC_D070T_ALL);
  CheckRadioButton(IDC_D070T_OVERWRITE, IDC_D070T_KEEP, m_trans->NoOverwrite == 1 ? IDC_D070T_KEEP : IDC_D070T_OVERWRITE);
  return TRUE;
}

BOOL ClD070TransD::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_D070T_TRANSFER: Transfer(); return TRUE;
      case IDC_D070T_CANCEL: OnCancel(); return TRUE;
      case IDC_D070T_HELP: ClHelpMgr::DispTopic("Corvel.chm", "D/D070transdlg.htm"); return TRUE;
      case IDC_D070T_HISTORY: return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClD070TransD::OnFuncKey(UINT key) {
  if (key == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/D070transdlg.htm");
  if (key == VK_F12) Transfer();
}

void ClD070TransD::Transfer() {
  CComboBox* dest = GetDlgItemAs<CComboBox>(IDC_D070T_DEST);
  const int sel = dest->GetCurSel();
  // F12 gets here without the button, so the button's disabled state has to be tested as well;
  // otherwise the key would bypass it.
  if (sel < 0 || !GetDlgItem(IDC_D070T_TRANSFER)->IsWindowEnabled()) return;
  m_trans->DestPayYM = static_cast<int32_t>(dest->GetItemData(sel));
  m_trans->Target = IsDlgButtonChecked(IDC_D070T_ONE) ? 1 : 0;
  m_trans->Matching = 1;
  m_trans->NoOverwrite = IsDlgButtonChecked(IDC_D070T_KEEP) ? 1 : 0;
  EndDialog(IDOK);
}

// ---- 23368 cloud stamp import

BOOL ClD070Tori::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!OpenSub(nullptr, true)) return FALSE;
  CheckRadioButton(IDC_D070C_ALL, IDC_D070C_ONE, IDC_D070C_ONE);
  return TRUE;
}

BOOL ClD070Tori::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_D070C_NEXT: Next(); return TRUE;
      case IDC_D070C_CANCEL: EndDialog(IDCANCEL); return TRUE;
      case IDC_D070C_HELP: ClHelpMgr::DispTopic("Corvel.chm", "D/d070tori.htm"); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClD070Tori::OnFuncKey(UINT key) {
  if (key == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "D/d070tori.htm");
  if (key == VK_F12) Next();
}

// Each way out ends the dialog with IDOK, including a missing link, an unreachable service and a
// declined question. IDOK therefore does not tell the caller that stamps were imported.
void ClD070Tori::Next() {
  const int all = IsDlgButtonChecked(IDC_D070C_ONE) ? 0 : 1;
  StDLGIINFO link{};
  long rows = 0;
  long company = 0;
  // A link that is not a number is no link.
  const bool linked = ClGyomuMgr::Instance()->GetDlgitInfo(1130, 1, &link, &rows) >= 0 && rows > 0 &&
                      link.SaveData[0] && CConv().Convert(link.SaveData, reinterpret_cast<LONG*>(&company)) &&
                      company > 0;
  if (!linked) {
    ClMsgMgr::Instance()->DispErrMsg(this, -33022, 0, "");
    EndDialog(IDOK);
    return;
  }
  ClVARNELMgr* cloud = ClVARNELMgr::Inst();
  long r = cloud->Init(this);
  // A zero from Init skips the login and shares the exit below with a zero from Authenticate. The
  // caller's flag is set once Authenticate returns 1; while it is still 0, authentication mode 1
  // is requested first.
  if (r) {
    if (m_login && !*m_login) cloud->SetAuthMode(1);
    r = cloud->Authenticate(1);
    if (r == 1 && m_login) *m_login = 1;
  }
  if (!r) {
    // The service cannot be reached: say so, import nothing.
    ClMsgMgr::Instance()->SetDtlMsg("");
    MessageBox(ClVARNELMgr::AttendanceNotAvailableText(), "打刻データ取り込み", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
    return;
  }
  std::string n, rm;
  // The company's details are fetched for the question that follows, so the user can check which
  // company the stamps come from before anything is imported.
  cloud->GetCompanyDataByID(static_cast<int>(company), &n, &rm);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 34006, nullptr, "打刻", n.c_str(), rm.c_str()) != IDYES) {
    EndDialog(IDOK);
    return;
  }
  // Starts at zero because the log entry and the closing message use the number whatever the
  // import call returns.
  long imported = 0;
  m_proc->ImportCloudStamps(this, static_cast<int>(company), m_index, all, m_from, m_to, &imported);
  long month = 0, newest = 0;
  if (m_proc->GetTCYM(&month, &newest) >= 0) {
    ClLogMgr* log = ClLogMgr::Instance();
    // The values are queued in the order year, month, number imported, and must all be set before
    // InsertLogData; 202504 is split into 2025 and 4. If the month cannot be read, the entry is
    // left out.
    log->SetArray(month / 100);
    log->SetArray(month % 100);
    log->SetArray(imported);
    log->InsertLogData(14070, 36408, 3, 0, 0);
  }
  // The number imported is reported only when all was chosen; for the single choice the dialog
  // just closes.
  if (all) {
    char count[32];
    CConv().CommaStr(count, static_cast<LONG>(imported));
    ClMsgMgr::Instance()->DispNmlMsg(this, 34007, nullptr, "打刻", count);
  }
  EndDialog(IDOK);
}
