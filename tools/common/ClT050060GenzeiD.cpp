// What both past ledgers' fixed tax reduction entries share (see
// t050/ClT050Dlgs.h): the edits of each row, their check when left, the
// totals shown, the remaining amount's check and 設定, Enter and the keys.
#include <cstdio>
#include <new>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "common/ClT050Dlgs.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {

// Runs a modal entry of up to twelve rows of three amounts, held as display text in m_pre, m_red
// and m_tax and parsed to scaled integers for checking. Leaving an edit reads the dialog into
// those slots, checks the amount, calls CalcTotal and writes slots and totals back. The set button
// or F12 checks the remaining amount, calls SaveData and merges its flags into the caller's
// m_changed.
constexpr UINT kGenzeiKeyMsg = 1204;
// A stored amount is the int64 of a CY, which is the value times 10000, so a limit in yen is
// multiplied by this before comparing: 999,999 yen is 9,999,990,000.
constexpr int64_t kGenzeiUnit = 10000;
constexpr int64_t kGenzeiMaxTax = 999999999, kGenzeiMaxReduction = 999999;

}  // namespace

ClT050060GenzeiD::ClT050060GenzeiD(CWnd* parent, const Form& form, int* changed)
    : CDialog(form.dlg, parent), m_form(form), m_changed(changed) {
  for (int m = 0; m < 12; ++m) m_pre[m] = m_red[m] = m_tax[m] = "0";
}

ClT050060GenzeiD::~ClT050060GenzeiD() { delete m_sub; }

INT_PTR ClT050060GenzeiD::DoModal() {
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBTOOL"));
  return CDialog::DoModal();
}

std::string ClT050060GenzeiD::AmountText(int64_t stored) {
  char out[64] = {};
  CY v;
  v.int64 = stored;
  CConv().CommaStr(out, v, 0);
  return out;
}

// An amount typed in whole yen: blanks before it, one "-", separators only
// at the thousands places, the digits after a point dropped; empty is 0.
bool ClT050060GenzeiD::ParseAmount(const std::string& text, int64_t* stored) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return *stored = 0, true;
  std::string whole = text.substr(i);
  // "1,234.56" is cut to "1,234" and "12." to "12"; ".5" leaves nothing and "-.5" a lone sign,
  // which the test below turns into 0. "12.3x" is refused, and a refusal leaves *stored untouched.
  if (const size_t point = whole.find('.'); point != std::string::npos) {
    if (whole.find_first_not_of("0123456789", point + 1) != std::string::npos) return false;
    whole.resize(point);
  }
  if (whole.empty() || whole == "-") return *stored = 0, true;
  CY v{};
  if (!CConv().Convert2(whole.c_str(), &v, 0)) return false;
  *stored = v.int64;
  return true;
}

BOOL ClT050060GenzeiD::OnInitDialog() {
  CDialog::OnInitDialog();
  // Ends the dialog with the error id itself, so DoModal returns that id to the caller instead of
  // IDOK or IDCANCEL.
  auto fail = [&](long id) {
    ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
    EndDialog(id);
    return FALSE;
  };
  if (!m_changed) return fail(-10007);
  m_sub = new (std::nothrow) CDialogSub(nullptr);
  if (!m_sub) return fail(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WmFindModule("ZAMBTOOL"), m_form.dlg, kGenzeiKeyMsg, 0, 0, 0, 0, 1)) return fail(-10005);
  // The limits fit the longest formatted amounts: "999,999" has 7 characters, "999,999,999" has
  // 11.
  for (int m = 1; m <= m_form.rows; ++m)
    for (int c = 0; c < 3; ++c) SendDlgItemMessage(EditId(m, c), EM_LIMITTEXT, c == 1 ? 7 : 11);
  if (long r = Start(); r < 0) return fail(r);
  return TRUE;
}

void ClT050060GenzeiD::TakeEdits() {
  for (int m = 1; m <= m_form.rows; ++m) {
    std::string* slots[3] = {&m_pre[m - 1], &m_red[m - 1], &m_tax[m - 1]};
    for (int c = 0; c < 3; ++c) {
      char buf[32] = {};
      GetDlgItemText(EditId(m, c), buf, sizeof buf);
      *slots[c] = buf;
    }
  }
}

void ClT050060GenzeiD::DispData() {
  for (int m = 1; m <= m_form.rows; ++m) {
    SetDlgItemText(EditId(m, 0), m_pre[m - 1].c_str());
    SetDlgItemText(EditId(m, 1), m_red[m - 1].c_str());
    SetDlgItemText(EditId(m, 2), m_tax[m - 1].c_str());
  }
  for (int i = 0; i < 4; ++i) SetDlgItemText(static_cast<UINT>(m_form.firstLabel + i), m_label[i].c_str());
}

std::string* ClT050060GenzeiD::SlotOf(UINT id, int64_t* limit) {
  for (int m = 1; m <= m_form.rows; ++m)
    for (int c = 0; c < 3; ++c)
      if (EditId(m, c) == id) {
        *limit = c == 1 ? kGenzeiMaxReduction : kGenzeiMaxTax;
        return c == 0 ? &m_pre[m - 1] : c == 1 ? &m_red[m - 1] : &m_tax[m - 1];
      }
  return nullptr;
}

// A valid amount is shown again with separators and the totals follow; any
// other text gets the edit's previous text back.
void ClT050060GenzeiD::OnKillfocusAmount(UINT id) {
  int64_t limit = 0;
  std::string* slot = SlotOf(id, &limit);
  if (!slot) return;
  // Copied before TakeEdits, because slot points into the row arrays and TakeEdits overwrites that
  // very string. Zero and the limit itself are accepted; a negative amount is put back just like
  // unreadable text.
  const std::string previous = *slot;
  TakeEdits();
  int64_t v = 0;
  if (ParseAmount(*slot, &v) && v >= 0 && v <= limit * kGenzeiUnit) {
    *slot = AmountText(v);
    CalcTotal();
  } else {
    *slot = previous;
  }
  DispData();
}

bool ClT050060GenzeiD::CheckRemain() {
  int64_t remain = 0;
  if (ParseAmount(m_label[3], &remain) && remain < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, m_form.remainMsg, 0, "");
    return false;
  }
  return true;
}

void ClT050060GenzeiD::OnSetBtn() {
  // F12 arrives while an amount edit may still have the focus. Moving the focus to the button
  // makes that edit send EN_KILLFOCUS, so OnKillfocusAmount has checked the text and refreshed the
  // totals before CheckRemain reads them.
  if (CWnd* b = GetDlgItem(m_form.set)) b->SetFocus();
  if (!CheckRemain()) return;
  int flags[12] = {};
  if (long r = SaveData(flags); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  // Merged with OR, so a flag the caller already had set stays set. m_changed must have room for
  // m_form.rows entries; nothing is merged when SaveData fails.
  for (int m = 0; m < m_form.rows; ++m) m_changed[m] |= flags[m];
  CDialog::OnOK();
}

// Enter moves the focus on; it never closes the dialog.
void ClT050060GenzeiD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT050060GenzeiD::OnCancel() { CDialog::OnCancel(); }

BOOL ClT050060GenzeiD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == m_form.set) return OnSetBtn(), TRUE;
  if (code == BN_CLICKED && id == 9) return ClHelpMgr::DispTopic("CORVEL.chm", m_form.help), TRUE;
  int64_t limit = 0;
  if (code == EN_KILLFOCUS && SlotOf(id, &limit)) return OnKillfocusAmount(id), TRUE;
  if (code == EN_SETFOCUS && SlotOf(id, &limit)) return SendDlgItemMessage(id, EM_SETSEL, 0, -1), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClT050060GenzeiD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kGenzeiKeyMsg) {
    if (wParam == VK_RETURN) CalcTotal(), DispData();
    if (wParam == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", m_form.help);
    if (wParam == VK_F12) OnSetBtn();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
