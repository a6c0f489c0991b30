// The history-item edit dialog: rows from the field layout, conversions
// on entering and leaving a field, the checks of 設定(F12).
#include "ClJ110Dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "plib/cmncheck.h"
#include "plib/dialogsub.h"
#include "res/QELBPSNL_res.h"
#include "win/mbcs.h"
#include "win/wndres.h"
#include "wlib/dlgsub.h"

namespace {

// Runs one modal edit dialog whose rows come from a layout array, so the same control sets serve
// each kind of record. OnInitDialog needs SetParam to have been called first; it has SetUp choose
// a control per row and record it in m_ctl, which the later methods depend on, then places and
// fills the rows. Focus changes reach Enter and Leave through OnCommand and switch a field between
// its typing and display forms. OnSetting checks all rows before it writes anything back to the
// caller's block and closes with IDOK.
constexpr UINT kJ110FuncKey = 1204;
// Equals the size of m_ctl and of the block's texts and codes, so a layout may have at most 13
// rows.
constexpr int kRows = 13;

// Row i's four controls are found by adding i to a base id, so the resource ids of each family
// must run without gaps.
int LabelId(int i) { return IDC_J110D_LABEL + i; }
int LeftId(int i) { return IDC_J110D_LEFT + i; }
int RightId(int i) { return IDC_J110D_RIGHT + i; }
int ListId(int i) { return IDC_J110D_LIST + i; }

CString Ungrouped(const CString& s) {
  CString t;
  for (int i = 0; i < s.GetLength(); ++i)
    if (s[i] != ',') t += s[i];
  return t;
}

}  // namespace

// The mode given here decides between new (1) and change (0); the methods below do not read
// m_param->mode.
ClJ110Dlg::ClJ110Dlg(short mode, CWnd* parent) : CDialog(IDD_J110_DLG, parent), m_mode(mode) {}

// m_sub is still null if the dialog was never shown. The parameter block and m_proc are borrowed
// and stay with the caller.
ClJ110Dlg::~ClJ110Dlg() { delete m_sub; }

// Adds whole characters while they fit. With 10 bytes, one single-byte character followed by
// double-byte ones stops at 1 + 4 * 2 = 9, since the next would end at 11.
CString ClJ110Dlg::Lead(const char* text, int bytes) {
  int cut = 0;
  for (int w; (w = wp::CharBytes(text + cut)) > 0 && cut + w <= bytes;) cut += w;
  return CString(text, cut);
}

int ClJ110Dlg::RowOf(int id) const {
  for (int i = 0; m_param && i < m_param->count; ++i)
    if (m_ctl[i] == id) return i;
  return -1;
}

CString ClJ110Dlg::Text(int row) const {
  CString s;
  if (CWnd* w = GetDlgItem(m_ctl[row])) w->GetWindowText(s);
  return s;
}

BOOL ClJ110Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub || !m_param || !m_proc) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (!m_sub->InitDll(this, WmFindModule("QELBPSNL"), IDD_J110_DLG, kJ110FuncKey, 0, 0, 0, 0, 1)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const char* what = m_param->kind == 1 ? "履歴項目" : m_param->kind == 2 ? "基本明細" : "履歴明細";
  CString title;
  title.Format("履歴項目設定%s - %s", m_mode == 1 ? "新規" : "修正", what);
  SetWindowText(title);
  // SetUp's -1 closes the dialog without a message; other nonzero codes are shown first.
  if (long r = SetUp()) {
    if (r != -1) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  LayOut();
  // Parks the focus on a button while the fields are filled. A changed record's key row is
  // disabled, so the first field is then the first row that is not a key.
  GotoDlgCtrl(GetDlgItem(IDC_J110D_OK));
  int first = -1;
  for (int i = 0; i < m_param->count && first < 0; ++i)
    if (m_mode == 1 || !m_param->layout[i].key) first = i;
  Fill();
  if (first >= 0) {
    GotoDlgCtrl(GetDlgItem(m_ctl[first]));
    // Called by hand because OnCommand ignores focus messages until m_ready is set.
    Enter(first);
  }
  m_ready = true;
  // FALSE keeps the dialog manager from moving the focus that was just set.
  return FALSE;
}

long ClJ110Dlg::SetUp() {
  const short n = m_param->count;
  // Runs over all 13 rows, not just the used ones, so that the spare controls get hidden and their
  // m_ctl entries become 0.
  for (int i = 0; i < kRows; ++i) {
    const bool used = i < n;
    const StJ110COLINFO* d = used ? &m_param->layout[i] : nullptr;
    m_ctl[i] = !used ? 0 : d->pulldown ? ListId(i) : d->right ? RightId(i) : LeftId(i);
    for (int id : {LabelId(i), LeftId(i), RightId(i), ListId(i)})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(used && (id == LabelId(i) || id == m_ctl[i]) ? SW_SHOW : SW_HIDE);
    if (!used) continue;
    CString label;
    label.Format("%s(&%s)：", d->title, d->mnemonic);
    SetDlgItemText(LabelId(i), label);
    if (d->pulldown) {
      long r = m_sub->PullMakeList(static_cast<UINT>(m_ctl[i]), 32, static_cast<unsigned long>(d->list), 0, 0);
      if (r < 0) return r;
    }
    // The code of a record being changed stays as it is.
    const bool locked = d->key && m_mode == 0;
    GetDlgItem(m_ctl[i])->EnableWindow(!locked);
    GetDlgItem(LabelId(i))->EnableWindow(!locked);
    if (d->pulldown) continue;
    auto* edit = GetDlgItemAs<CEdit>(m_ctl[i]);
    if (d->input == 0) m_sub->SetFep(static_cast<UINT>(m_ctl[i]), 0, 3, 4, 0, 0);
    // ES_NUMBER filters typing but not pasting; Leave clears what still is not a number.
    if (d->input == 2) edit->ModifyStyle(0, ES_NUMBER);
    // A kana row works with the row above it: that edit is registered again, now with this one as
    // its second control. A kana row must therefore directly follow its name.
    if (d->input == 3 && i > 0) {
      m_sub->SetFep(static_cast<UINT>(m_ctl[i - 1]), static_cast<UINT>(m_ctl[i]), 3, 4, 0, 0);
      m_sub->SetKana(static_cast<UINT>(m_ctl[i]), 3, 4);
    }
    // The limit binds typing only. Text set by the program may be longer, as when 8 digits are
    // shown as the 10 characters of 99,999,999.
    edit->SetLimitText(static_cast<UINT>(d->length));
  }
  return 0;
}

// Widths count 9 pixels per byte. The 5 added to a title covers the bracketed mnemonic and the
// wide colon. With a longest title of 8 bytes and a widest field of 10, the columns take 117 + 102
// = 219, less than the 304 of the buttons, so the rows shift right by 42 to stay centred.
void ClJ110Dlg::LayOut() {
  const short n = m_param->count;
  int longest = 0, widest = 0;
  for (int i = 0; i < n; ++i) {
    const StJ110COLINFO& d = m_param->layout[i];
    longest = std::max(longest, static_cast<int>(std::strlen(d.title)));
    widest = std::max(widest, static_cast<int>(d.length));
  }
  const int margin = 12, labelCol = 9 * (longest + 5), fieldCol = 9 * widest + 12;
  const int bw = 96, bh = 24, gap = 8, buttons = 3 * bw + 2 * gap;
  const int content = std::max(labelCol + fieldCol, buttons);
  const int x = margin + (content - labelCol - fieldCol) / 2;
  for (int i = 0; i < n; ++i) {
    const StJ110COLINFO& d = m_param->layout[i];
    GetDlgItem(LabelId(i))
        ->MoveWindow(x, 22 + 29 * i, 9 * static_cast<int>(std::strlen(d.title)) + 45, 18);
    // An amount's width holds its grouping commas.
    const int chars = d.kind == 2 || d.kind == 3 ? d.length + (d.length - 1) / 3 : std::max<int>(d.length, 4);
    // A combo box's height includes its dropped list, hence 100 instead of 21.
    GetDlgItem(m_ctl[i])->MoveWindow(x + labelCol, 20 + 29 * i, 9 * chars + 12, d.pulldown ? 100 : 21);
  }
  const int sep = 20 + 29 * n + 6;
  GetDlgItem(IDC_J110D_SEP)->MoveWindow(margin, sep, content, 2);
  const int by = sep + 10, bx = margin + content - buttons;
  const int ids[3] = {IDC_J110D_OK, IDC_J110D_CANCEL, IDC_J110D_HELP};
  for (int b = 0; b < 3; ++b) GetDlgItem(ids[b])->MoveWindow(bx + b * (bw + gap), by, bw, bh);
  CRect wr, cr;
  GetWindowRect(&wr);
  GetClientRect(&cr);
  // The difference between window and client size adds the frame and title bar. Centring comes
  // last because it needs the final size.
  const int w = content + 2 * margin + wr.Width() - cr.Width();
  const int h = by + bh + 12 + wr.Height() - cr.Height();
  SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
  CDlgSub sub;
  sub.CenteringDialog(this);
}

// Ungrouped form only strips the commas. Grouped form also replaces unreadable or out-of-range
// values with 0. With length 8, kind 2 accepts 0 to 99,999,999; kind 3 gives one place to the
// sign, so its lowest value is -9,999,999. Lengths above 14 would overflow the limit.
void ClJ110Dlg::Amount(int row, bool grouped) {
  const StJ110COLINFO& d = m_param->layout[row];
  CString t = Ungrouped(Text(row));
  if (!grouped) return SetDlgItemText(m_ctl[row], t);
  CY v;
  v.int64 = 0;
  if (!m_conv.Convert(t.GetString(), &v, 0)) v.int64 = 0;
  int64_t limit = 10000;  // one unit in 1/10,000
  for (int i = 0; i < d.length; ++i) limit *= 10;
  const bool out = d.kind == 2 ? (v.int64 >= limit || v.int64 < 0) : (v.int64 >= limit || -v.int64 >= limit / 10);
  if (out) v.int64 = 0;
  CString s;
  m_conv.CommaStr(s, v, 0);
  SetDlgItemText(m_ctl[row], s);
}

void ClJ110Dlg::Fill() {
  for (int i = 0; i < m_param->count; ++i) {
    const StJ110COLINFO& d = m_param->layout[i];
    if (d.pulldown) {
      // Code 0 means nothing chosen yet, and the list then starts on its first entry.
      if (m_param->codes[i]) m_sub->SetCurCode(static_cast<UINT>(m_ctl[i]), m_param->codes[i]);
      else SendDlgItemMessage(m_ctl[i], CB_SETCURSEL, 0, 0);
      continue;
    }
    // FormatDate rewrites its buffer, so it works on a copy and the caller's text stays as it was.
    char text[96];
    std::snprintf(text, sizeof text, "%s", m_param->texts[i]);
    if (d.kind == 1 && *text)
      if (long r = m_proc->FormatDate(text)) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    SetDlgItemText(m_ctl[i], text);
    if (d.kind == 2 || d.kind == 3) Amount(i, true);
  }
}

// A date that FormatDate rejects is emptied silently here, whereas Leave reports it. Selecting the
// whole text lets the first key replace it.
void ClJ110Dlg::Enter(int row) {
  const StJ110COLINFO& d = m_param->layout[row];
  if (d.pulldown) return;
  if (d.kind == 1) {
    char text[96];
    std::snprintf(text, sizeof text, "%s", Text(row).GetString());
    if (*text && m_proc->FormatDate(text)) *text = 0;
    SetDlgItemText(m_ctl[row], text);
  }
  if (d.kind == 2 || d.kind == 3) Amount(row, false);
  SendDlgItemMessage(m_ctl[row], EM_SETSEL, 0, -1);
}

// Puts the text back into display form. Kind 4 fills the next row only while that is empty, so an
// abbreviation typed by the user survives.
void ClJ110Dlg::Leave(int row) {
  const StJ110COLINFO& d = m_param->layout[row];
  if (d.pulldown) return;
  if (d.kind == 1) {
    char text[96];
    std::snprintf(text, sizeof text, "%s", Text(row).GetString());
    if (*text)
      if (long r = m_proc->FormatDate(text)) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    SetDlgItemText(m_ctl[row], text);
  } else if (d.kind == 2 || d.kind == 3) {
    Amount(row, true);
  } else if (d.kind == 4 && row + 1 < m_param->count && !m_param->layout[row + 1].pulldown &&
             Text(row + 1).IsEmpty()) {
    // The abbreviation: the first 10 bytes, cut before a split character.
    SetDlgItemText(m_ctl[row + 1], Lead(Text(row).GetString(), 10));
  }
  // Zero counts as no entry: "000" and "12a" are cleared, while "007" stays as typed.
  if (d.input == 2) {
    const CString t = Text(row);
    char* end = nullptr;
    const long v = std::strtol(t.GetString(), &end, 10);
    if (t.IsEmpty() || *end || v == 0) SetDlgItemText(m_ctl[row], "");
  }
}

// Moving the focus raises EN_SETFOCUS, so Enter prepares the refused row for typing again.
bool ClJ110Dlg::Refuse(long code, int row) {
  ClMsgMgr::Instance()->DispErrMsg(this, code, 0, nullptr, m_param->layout[row].title);
  GotoDlgCtrl(GetDlgItem(m_ctl[row]));
  return true;
}

void ClJ110Dlg::OnSetting() {
  // Leaving the field being edited normalises it first.
  if (int row = RowOf(::GetDlgCtrlID(::GetFocus())); row >= 0) Leave(row);
  // Taking the focus off an edit raises EN_KILLFOCUS and runs Leave on it once more, so Leave's
  // conversions must accept their own output.
  GotoDlgCtrl(GetDlgItem(IDC_J110D_OK));
  const short n = m_param->count;
  for (int i = 0; i < n; ++i) {
    const StJ110COLINFO& d = m_param->layout[i];
    const CString t = Text(i);
    // Bit 1 marks a code: it must be positive and, in a new detail, unused. Any nonzero answer
    // from the Exist calls refuses it; kinds 0 and 1 are not looked up here.
    if ((d.checks & 1) && !d.pulldown) {
      const long v = std::atol(t.GetString());
      if (v == 0) return (void)Refuse(-30000, i);
      if (v < 0) return (void)Refuse(-30003, i);
      if (m_mode == 1 && ((m_param->kind == 2 && m_proc->ExistImdtID(m_param->id, v)) ||
                          (m_param->kind == 3 && m_proc->ExistHtdtID(m_param->id, v))))
        return (void)Refuse(-30001, i);
    }
    if (d.checks & 2) {
      const bool empty = d.pulldown ? m_sub->GetCurCode(static_cast<UINT>(m_ctl[i])) == 0 : t.IsEmpty();
      if (empty) return (void)Refuse(-30000, i);
    }
    if ((d.checks & 4) && !d.pulldown && ClCmnCheck::CheckData(t)) return (void)Refuse(-30002, i);
    // Bit 8 compares a date with the row above. An empty or unreadable date becomes 0 and skips
    // the test, and equal dates pass.
    if ((d.checks & 8) && i > 0 && !d.pulldown && !m_param->layout[i - 1].pulldown) {
      CConvYmd ymd;
      LONG cur = 0, prev = 0;
      if (!ymd.ConvSeireki(&cur, t.GetString())) cur = 0;
      if (!ymd.ConvSeireki(&prev, Text(i - 1).GetString())) prev = 0;
      if (cur && prev && cur < prev) return (void)Refuse(-30002, i);
    }
  }
  // Starts only after all rows have passed, so a refusal or a cancel leaves the block unchanged.
  for (int i = 0; i < n; ++i) {
    const StJ110COLINFO& d = m_param->layout[i];
    char* out = m_param->texts[i];
    const size_t size = sizeof m_param->texts[i];
    if (d.pulldown) {
      char buf[96] = "";
      m_sub->GetCurData(static_cast<UINT>(m_ctl[i]), buf, std::min<int>(d.length + 1, sizeof buf), 0);
      CString s = buf;
      s.TrimRight();
      std::snprintf(out, size, "%s", s.GetString());
      m_param->codes[i] = m_sub->GetCurCode(static_cast<UINT>(m_ctl[i]));
      continue;
    }
    CString t = Text(i);
    // Dates go back in the form ConvSeireki writes, or empty if it cannot read them; amounts go
    // back without commas, "1,234" as "1234".
    if (d.kind == 1) {
      CConvYmd ymd;
      char west[64] = "";
      if (!t.IsEmpty() && !ymd.ConvSeireki(west, t.GetString(), 0)) *west = 0;
      t = west;
    } else if (d.kind == 2 || d.kind == 3) {
      t = Ungrouped(t);
    }
    std::snprintf(out, size, "%s", t.GetString());
  }
  EndDialog(IDOK);
}

// A zero from DialogKeyDown means the key was used up, and the dialog stays open. IDC_J110D_CANCEL
// closes from OnCommand without this test.
void ClJ110Dlg::OnCancel() {
  // Esc first closes an open list.
  if (m_sub && !m_sub->DialogKeyDown(VK_ESCAPE)) return;
  EndDialog(IDCANCEL);
}

void ClJ110Dlg::Help() {
  const char* topic = m_param->kind == 2 ? "I/J110dlg1.htm" : m_param->kind == 3 ? "I/J110dlg2.htm" : "I/J110dlg3.htm";
  ClHelpMgr::DispTopic("Corvel.chm", topic);
}

// Pull-downs send other focus codes (CBN_), so Enter and Leave run from here for edits only. Focus
// messages still go on to CDialog; clicks on the three buttons end here.
BOOL ClJ110Dlg::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (m_ready && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) {
    if (int row = RowOf(id); row >= 0) code == EN_SETFOCUS ? Enter(row) : Leave(row);
  }
  if (code == BN_CLICKED) {
    if (id == IDC_J110D_OK) return OnSetting(), TRUE;
    if (id == IDC_J110D_CANCEL) return EndDialog(IDCANCEL), TRUE;
    if (id == IDC_J110D_HELP) return Help(), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ110Dlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJ110FuncKey) {
    if (wParam == VK_F1) Help();
    if (wParam == VK_F12) OnSetting();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Catches F1 and F12 whichever control has the focus. Return in a row moves on to the next control
// instead of pressing the default button; on a button it keeps its usual effect.
BOOL ClJ110Dlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (k == VK_F1 || k == VK_F12) {
      SendMessage(kJ110FuncKey, k, 0);
      return TRUE;
    }
    if (k == VK_RETURN) {
      const int id = ::GetDlgCtrlID(::GetFocus());
      if (RowOf(id) >= 0) {
        NextDlgCtrl();
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}
