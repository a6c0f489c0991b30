// The past ledgers' summing confirmation (see ClT050060SumD.h).
#include "ClT050060SumD.h"

#include <cstdio>
#include <new>
#include <string>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "plib/dialogsub.h"
#include "res/T050060_res.h"
#include "win/wndres.h"

namespace {

// Shows a modal confirmation that names the target period and lists the totals about to be
// recomputed. The constructor keeps the target and the kind, OnInitDialog turns them into the
// caption and texts, and the kind also picks the help topic. The start button and F12 end it with
// IDOK, the result on which the caller sums.
constexpr UINT kT050060SumKeyMsg = 1204;

// The totals the summing rewrites, by kind (payments differ, the rest not).
const char* const kSumPay1[] = {"･社保対象金銭", "･社保対象現物", "･固定賃金計", "･労保対象額",
                                "･雇用対象額",   "･課税支給計",   "･非税支給計", "･支給合計"};
const char* const kSumPay2[] = {"･労保対象額", "･課税支給計", "･非税支給計", "･支給合計"};
const char* const kSumDed[] = {"･社保（個）計", "･課税対象額", "･控除合計"};
const char* const kSumOther[] = {"･その他合計", "･差引支給額", "･実支給額", "･振込合計", "･現物支給額"};

template <size_t N>
std::string SumLines(const char* const (&texts)[N]) {
  // The array size N is deduced, so an entry can be added to a list without touching a count. A
  // line break follows each entry, the last one included.
  std::string s;
  for (const char* t : texts) s += std::string(t) + "\r\n";
  return s;
}

}  // namespace

ClT050060SumD::ClT050060SumD(CWnd* parent, const char* target, int kind)
    : CDialog(IDD_T050060_SUM, parent), m_kind(kind) {
  // A null target becomes an empty text and a long one is cut to 127 bytes, which leaves room for
  // the sentence OnInitDialog adds in its 160-byte buffer.
  std::snprintf(m_target, sizeof m_target, "%s", target ? target : "");
}

ClT050060SumD::~ClT050060SumD() { delete m_sub; }

INT_PTR ClT050060SumD::DoModal() {
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBTOOL"));
  return CDialog::DoModal();
}

BOOL ClT050060SumD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(nullptr);
  if (!m_sub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    // Both failure exits give a result other than IDOK, so the caller does not sum after a dialog
    // that could not be set up.
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_sub->InitDll(this, WmFindModule("ZAMBTOOL"), IDD_T050060_SUM, kT050060SumKeyMsg, 0, 0, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  SetWindowText(m_kind == 2 ? "賞与台帳入力（過去分）集計処理" : "給与台帳入力（過去分）集計処理");
  char text[160];
  std::snprintf(text, sizeof text, "%sを再集計します。", m_target);
  SetDlgItemText(IDC_T050060S_TARGET, text);
  SetDlgItemText(IDC_T050060S_PAYHEAD, "支給項目");
  SetDlgItemText(IDC_T050060S_DEDHEAD, "控除項目");
  SetDlgItemText(IDC_T050060S_OTHERHEAD, "その他･差引項目");
  SetDlgItemText(IDC_T050060S_PAYLIST, (m_kind == 2 ? SumLines(kSumPay2) : SumLines(kSumPay1)).c_str());
  SetDlgItemText(IDC_T050060S_DEDLIST, SumLines(kSumDed).c_str());
  SetDlgItemText(IDC_T050060S_OTHERLIST, SumLines(kSumOther).c_str());
  return TRUE;
}

void ClT050060SumD::Help() {
  ClHelpMgr::DispTopic("CORVEL.chm", m_kind == 2 ? "T/t060sumd.htm" : "T/t050sumd.htm");
}

// Enter only moves the focus; the summing starts from its button or F12.
void ClT050060SumD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(VK_RETURN);
}

void ClT050060SumD::OnCancel() { CDialog::OnCancel(); }

BOOL ClT050060SumD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Calls the base OnOK directly, since this class's own OnOK handles Enter and would just move
  // the focus. F12 in WindowProc does the same.
  if (code == BN_CLICKED && id == IDC_T050060S_START) return CDialog::OnOK(), TRUE;
  if (code == BN_CLICKED && id == IDC_T050060_HELP) return Help(), TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT ClT050060SumD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kT050060SumKeyMsg) {
    if (wParam == VK_F1) Help();
    if (wParam == VK_F12) CDialog::OnOK();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
