// Dialog 8012 (see ClK050PrnD.h): the categories and their two lists, the
// moves with the simple form's limits and the summary-item rule, the
// year-end adjustment year, and the checks of 設定.
#include "ClK050PrnD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClMsgMgr.h"
#include "Statictip.h"
#include "k050/ClK050Proc.h"
#include "k050/res/K050_res.h"
#include "win/afxctl.h"

namespace {

const ClSyukeiPrnBase::HaniIds kK050PrnDHani = {IDC_K050P_HANI, IDC_K050P_HINT_HANI, IDC_K050P_ALL, IDC_K050P_RANGE,
                                                IDC_K050P_FROM, IDC_K050P_SEP,       IDC_K050P_TO,  IDC_K050P_SEL,
                                                IDC_K050P_LIST, -25306,              -25305,        -25305};
const ClSyukeiPrnBase::Common kK050PrnDCommon = {0, 0, 0, "K/k050prnd.htm"};
// The simple form's slots per pair 1-5 and the message of one too many.
constexpr size_t kK050PrnDLimit[5] = {22, 16, 16, 10, 9};
constexpr int kK050PrnDNameWidth = 40;

std::string K050PrnDTrim(const char* s) {
  std::string t = s;
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace

ClK050PrnD::ClK050PrnD(CWnd* parent, const StK050SYUKEIINFO* cond, ClK050PrnItemList* lists, ClK050Proc* proc,
                       long kind, StK050PRNINFO* settings, StSYUKEIPRNSHAIN* shain)
    : ClSyukeiPrnBase(IDD_K050_PRND, parent, kK050PrnDHani, kK050PrnDCommon, shain, nullptr, nullptr, 0, 0, 0,
                      kind == 1 ? 1 : 0),
      m_cond(cond), m_lists(lists), m_proc(proc), m_set(settings) {}

CListBox* ClK050PrnD::Box(UINT id) const { return GetDlgItemAs<CListBox>(static_cast<int>(id)); }

BOOL ClK050PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_cond || !m_lists || !m_proc || !m_set) {
    EndDialog(-10007);
    return FALSE;
  }
  if (!InitBase()) return FALSE;
  m_work = *m_lists;
  const bool simple = m_nKind == 1;
  if (simple || m_cond->AllItems) {
    long bonus = 0;
    m_proc->GetSyoyoFlag(&bonus);
    const int base = simple ? 0 : 5;
    m_cats = {{"給与支給", base}, {"給与控除", base + 1}, {"給与勤怠", base + 2}};
    if (bonus) {
      m_cats.push_back({"賞与支給", base + 3});
      m_cats.push_back({"賞与控除", base + 4});
      if (!simple) m_cats.push_back({"賞与勤怠", 10});
    }
    if (!simple) m_cats.push_back({"その他", 11});
  }
  for (const Category& c : m_cats) SendDlgItemMessage(IDC_K050D_CAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
  if (!m_cats.empty()) {
    SendDlgItemMessage(IDC_K050D_CAT, CB_SETCURSEL, 0, 0);
    m_pair = m_cats[0].pair;
  }
  FillLists();
  const std::pair<UINT, int32_t> checks[6] = {{IDC_K050D_KINTAI, +m_set->Kintai}, {IDC_K050D_SHIKYU, +m_set->Sikyu},
                                              {IDC_K050D_KOJO, +m_set->Koujyo},     {IDC_K050D_SONOTA, +m_set->Sonota},
                                              {IDC_K050D_SIMPLE1, +m_set->KyuyoPage}, {IDC_K050D_SIMPLE2, +m_set->SyoyoPage}};
  for (const auto& [id, on] : checks) CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
  // The year-end adjustment years: the second first, empty ones left out.
  const char* chosen = m_set->NenchoYear == 1 ? m_set->Year2 : m_set->Year1;
  for (const char* y : {m_set->Year2, m_set->Year1}) {
    if (!y[0]) continue;
    const LRESULT at = SendDlgItemMessage(IDC_K050D_YEAR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(y));
    if (std::strcmp(y, chosen) == 0) SendDlgItemMessage(IDC_K050D_YEAR, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  DispPrnHani();
  SetPrnHaniState();
  if (simple) {
    for (UINT id : {IDC_K050D_KINTAI, IDC_K050D_SHIKYU, IDC_K050D_KOJO, IDC_K050D_SONOTA}) Enable(id, false);
  } else {
    for (UINT id : {IDC_K050D_SIMPLE1, IDC_K050D_SIMPLE2, IDC_K050D_YEAR, IDC_K050D_YEAR_LABEL}) Enable(id, false);
    if (!m_cond->AllItems)
      for (UINT id : {IDC_K050D_CAT, IDC_K050D_CAT_LABEL, IDC_K050D_OUT_LABEL, IDC_K050D_IN_LABEL, IDC_K050D_OUT,
                      IDC_K050D_IN, IDC_K050D_TO_IN, IDC_K050D_TO_OUT})
        Enable(id, false);
  }
  if (simple) SetYearState();
  SetButtons();
  const std::pair<UINT, long> tips[4] = {{IDC_K050D_HINT_LIST, 67}, {IDC_K050D_HINT_SIMPLE, 68},
                                         {IDC_K050D_HINT_ITEM, 69}, {IDC_K050P_HINT_HANI, 139}};
  for (int i = 0; i < 4; ++i)
    if ((m_pTip[i] = new (std::nothrow) ClStatictip)) m_pTip[i]->SetToolTip(this, tips[i].first, tips[i].second, 800, 30000, 500);
  return TRUE;
}

std::string ClK050PrnD::RowText(const StK050PRNITEM& item) const {
  char row[128];
  std::string name = K050PrnDTrim(item.Name);
  if (m_nKind == 1) {
    std::snprintf(row, sizeof row, "%-*s%s", kK050PrnDNameWidth, name.c_str(), item.Code);
    return row;
  }
  StK050LISTROW r{};
  // A hidden item of a tally without zero items is marked.
  if (m_cond->HideZero && m_proc->FindListRow(&r, item.Code) == 0 && !r.Show) name = "【" + name + "】";
  std::snprintf(row, sizeof row, "%-*s%-5s %d", kK050PrnDNameWidth, name.c_str(), item.Code, static_cast<int>(item.Index));
  return row;
}

void ClK050PrnD::FillLists() {
  const UINT boxes[2] = {IDC_K050D_OUT, IDC_K050D_IN};
  for (int b = 0; b < 2; ++b) {
    CListBox* box = Box(boxes[b]);
    if (!box) continue;
    box->ResetContent();
    m_rows[b].clear();
    if (m_pair < 0) continue;
    m_rows[b] = m_work.List[2 * m_pair + b];
    for (const StK050PRNITEM& it : m_rows[b]) box->AddString(RowText(it).c_str());
    if (box->GetCount() > 0) box->SetCurSel(0);
  }
}

void ClK050PrnD::TakeBack() {
  if (m_pair < 0) return;
  m_work.List[2 * m_pair] = m_rows[0];
  m_work.List[2 * m_pair + 1] = m_rows[1];
}

void ClK050PrnD::SetButtons() {
  SetPairState(IDC_K050D_OUT, IDC_K050D_IN, IDC_K050D_TO_IN, IDC_K050D_TO_OUT,
               m_pair >= 0 && (m_nKind == 1 || m_cond->AllItems));
}

void ClK050PrnD::SetYearState() {
  const bool many = SendDlgItemMessage(IDC_K050D_YEAR, CB_GETCOUNT, 0, 0) > 1;
  Enable(IDC_K050D_YEAR, Checked(IDC_K050D_SIMPLE2) && many);
}

void ClK050PrnD::Move(bool intoPrinted) {
  if (m_pair < 0) return;
  const int from = intoPrinted ? 0 : 1, to = 1 - from;
  CListBox* src = Box(intoPrinted ? IDC_K050D_OUT : IDC_K050D_IN);
  CListBox* dst = Box(intoPrinted ? IDC_K050D_IN : IDC_K050D_OUT);
  if (!src || !dst) return;
  const int sel = src->GetCurSel();
  if (sel < 0 || sel >= int(m_rows[from].size())) return;
  const StK050PRNITEM item = m_rows[from][size_t(sel)];
  if (intoPrinted && m_nKind == 1) {
    if (m_rows[1].size() >= kK050PrnDLimit[m_pair]) {
      ClMsgMgr::Instance()->DispNmlMsg(this, 25300 + m_pair, "");
      return;
    }
    // Summary items and their sources exclude each other, attendance aside.
    if (m_pair != 2 && CheckSummaryPair(item.Code, dst, kK050PrnDNameWidth, m_pair >= 3, -25105, -25106) != 0) return;
  }
  m_rows[from].erase(m_rows[from].begin() + sel);
  size_t at = m_rows[to].size();
  if (m_nKind == 0)
    for (size_t i = 0; i < m_rows[to].size(); ++i)
      if (m_rows[to][i].Index > item.Index) {
        at = i;
        break;
      }
  m_rows[to].insert(m_rows[to].begin() + long(at), item);
  src->DeleteString(static_cast<UINT>(sel));
  dst->InsertString(static_cast<int>(at), RowText(item).c_str());
  dst->SetCurSel(static_cast<int>(at));
  const int left = src->GetCount();
  if (left > 0) src->SetCurSel(sel < left ? sel : left - 1);
}

void ClK050PrnD::OnSettei() {
  TakeBack();
  auto refuse = [&](long id, UINT focus) {
    Show(id);
    if (CWnd* f = GetDlgItem(static_cast<int>(focus))) f->SetFocus();
  };
  if (m_nKind == 1) {
    if (!Checked(IDC_K050D_SIMPLE1) && !Checked(IDC_K050D_SIMPLE2)) return refuse(-25302, IDC_K050D_SIMPLE1);
  } else {
    const bool k = Checked(IDC_K050D_KINTAI), s = Checked(IDC_K050D_SHIKYU), d = Checked(IDC_K050D_KOJO),
               o = Checked(IDC_K050D_SONOTA);
    if (!k && !s && !d && !o) return refuse(-25302, IDC_K050D_KINTAI);
    size_t printed = 0;
    if (k) printed += m_work.List[15].size() + m_work.List[21].size();
    if (s) printed += m_work.List[11].size() + m_work.List[17].size();
    if (d) printed += m_work.List[13].size() + m_work.List[19].size();
    if (o) printed += m_work.List[23].size();
    if (printed == 0) return refuse(-25308, IDC_K050P_SET);
  }
  if (!CheckPrnHani()) return;
  m_set->Kintai = Checked(IDC_K050D_KINTAI), m_set->Sikyu = Checked(IDC_K050D_SHIKYU);
  m_set->Koujyo = Checked(IDC_K050D_KOJO), m_set->Sonota = Checked(IDC_K050D_SONOTA);
  m_set->KyuyoPage = Checked(IDC_K050D_SIMPLE1), m_set->SyoyoPage = Checked(IDC_K050D_SIMPLE2);
  m_set->NenchoYear = 0;
  const LRESULT y = SendDlgItemMessage(IDC_K050D_YEAR, CB_GETCURSEL, 0, 0);
  if (y >= 0) {
    char text[32] = {};
    SendDlgItemMessage(IDC_K050D_YEAR, CB_GETLBTEXT, static_cast<WPARAM>(y), reinterpret_cast<LPARAM>(text));
    if (std::strcmp(text, m_set->Year1) != 0 && m_set->Year2[0] && std::strcmp(text, m_set->Year2) == 0)
      m_set->NenchoYear = 1;
  }
  SavePrnHani();
  if (m_pShain && m_pShain->nPrnKbn == 2) m_set->RangeFrom = m_pShain->nHaniFrom, m_set->RangeTo = m_pShain->nHaniTo;
  *m_lists = m_work;
  EndDialog(IDOK);
}

BOOL ClK050PrnD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (id == IDC_K050P_SET) return OnSettei(), TRUE;
    if (id == IDC_K050D_TO_IN || id == IDC_K050D_TO_OUT) {
      Move(id == IDC_K050D_TO_IN);
      SetButtons();
      return TRUE;
    }
    if (id == IDC_K050D_SIMPLE2) SetYearState();
  }
  if (code == CBN_SELCHANGE && id == IDC_K050D_CAT) {
    const LRESULT sel = SendDlgItemMessage(IDC_K050D_CAT, CB_GETCURSEL, 0, 0);
    if (sel >= 0 && sel < LRESULT(m_cats.size()) && m_cats[size_t(sel)].pair != m_pair) {
      TakeBack();
      m_pair = m_cats[size_t(sel)].pair;
      FillLists();
      SetButtons();
    }
    return TRUE;
  }
  if (CommonCommand(id, code)) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}
