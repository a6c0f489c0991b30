// Dialog 8089 (see ClK070Dlg.h).
#include "ClK070Dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "Statictip.h"
#include "com/comdef.h"
#include "k070/res/K070_res.h"
#include "plib/dialogsub.h"
#include "plib/pullread.h"
#include "win/afxctl.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {
constexpr UINT kK070FuncKeyMsg = 1204;
constexpr UINT kK070RadioMsg = 1294;
HINSTANCE K070Module() { return WmFindModule("ZAMBSUM"); }
// The six date edits in the order of the record's flags.
const UINT kK070Dates[6] = {IDC_K070D_NYUSHA_FROM,   IDC_K070D_NYUSHA_TO, IDC_K070D_TAISHOKU_FROM,
                            IDC_K070D_TAISHOKU_TO, IDC_K070D_BIRTH_FROM, IDC_K070D_BIRTH_TO};
const UINT kK070Retirement[5] = {IDC_K070D_TAISHOKU_GROUP, IDC_K070D_TAISHOKU_LABEL, IDC_K070D_TAISHOKU_TILDE,
                                 IDC_K070D_TAISHOKU_FROM, IDC_K070D_TAISHOKU_TO};
const char* const kK070Sex[3] = {"男性・女性", "男性      ", "女性      "};

// Blanks at both ends dropped: half-width ones and the full-width blank.
std::string K070Trim(std::string s) {
  for (;;) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
    else if (s.size() >= 2 && s.compare(0, 2, "\x81\x40") == 0) s.erase(0, 2);
    else if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    else if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\x81\x40") == 0) s.resize(s.size() - 2);
    else return s;
  }
}
}  // namespace

BEGIN_MESSAGE_MAP(ClK070Dlg, CDialog)
  ON_MESSAGE(kK070FuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kK070RadioMsg, OnRadio)
  ON_BN_CLICKED(IDC_K070D_START, OnStart)
  ON_BN_CLICKED(IDC_K070D_CANCEL, OnCancel)
  ON_BN_CLICKED(IDC_K070D_HELP, OnHelpBtn)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_K070D_ZAISHOKU, IDC_K070D_TAISHOKU, OnStatus)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_K070D_NYUSHA_FROM, IDC_K070D_BIRTH_TO, OnSetDate)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_K070D_NYUSHA_FROM, IDC_K070D_BIRTH_TO, OnKillDate)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_K070D_TAISHOKU_FROM, IDC_K070D_TAISHOKU_TO, OnSetDate)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_K070D_TAISHOKU_FROM, IDC_K070D_TAISHOKU_TO, OnKillDate)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_K070D_KANA, IDC_K070D_CODE_TO, OnSetSelectAll)
END_MESSAGE_MAP()

ClK070Dlg::ClK070Dlg(CWnd* parent, StK070KENSAKUINFO* cond) : CDialog(IDD_K070_DLG, parent), m_pCond(cond) {}

ClK070Dlg::~ClK070Dlg() {
  delete m_pSub;
  for (ClStatictip* t : m_pTip) delete t;
}

INT_PTR ClK070Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(K070Module());
  return CDialog::DoModal();
}

bool ClK070Dlg::ParseDate(const std::string& text, long* ymd) {
  *ymd = 0;
  const std::string t = K070Trim(text);
  if (t.empty()) return true;
  CConvYmd conv;
  LONG v = 0;
  if (!conv.ConvSeireki(&v, t.c_str()) || v <= 0) return false;
  const short y = short(v / 10000), m = short(v / 100 % 100), d = short(v % 100);
  if (conv.CheckDate(v) != 0 || m < 1 || m > 12 || d < 1 || d > conv.GetMaxDay(y, m)) return false;
  *ymd = v;
  return true;
}

std::string ClK070Dlg::DateText(long ymd) const {
  if (ymd <= 0 || ymd == 18991230) return "";
  CConvYmd conv;
  char buf[64] = {};
  if (m_nGengou) conv.ConvSeireki(buf, LONG(ymd), 0);
  else conv.ConvWareki(buf, LONG(ymd), 0);
  return buf;
}

std::string ClK070Dlg::Text(int id) const {
  char t[128] = {};
  GetDlgItemText(id, t, sizeof t);
  return t;
}

std::string& ClK070Dlg::Remembered(UINT id) {
  for (int i = 0; i < 6; ++i)
    if (kK070Dates[i] == id) return m_last[i];
  return m_last[0];
}

void ClK070Dlg::EnableRetirement(bool on) {
  for (UINT id : kK070Retirement)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

BOOL ClK070Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    EndDialog(static_cast<int>(id));
    return FALSE;
  };
  if (!m_pCond) return end(-10007);
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, K070Module(), IDD_K070_DLG, kK070FuncKeyMsg, 0, kK070RadioMsg, 0, 0, 1)) return end(-10005);
  ClGyomuMgr::Instance()->GetGengou(&m_nGengou);
  const StK070KENSAKUINFO& c = *m_pCond;
  char t[16];
  std::snprintf(t, sizeof t, "%d", c.CodeFrom);
  SetDlgItemText(IDC_K070D_CODE_FROM, c.CodeFrom ? t : "");
  std::snprintf(t, sizeof t, "%d", c.CodeTo);
  SetDlgItemText(IDC_K070D_CODE_TO, c.CodeTo ? t : "");
  char kana[sizeof c.NameKana] = {};
  std::memcpy(kana, c.NameKana, sizeof kana - 1);
  SetDlgItemText(IDC_K070D_KANA, kana);
  const struct {
    UINT id;
    short kind;
    unsigned long code1, code2;
    unsigned short flags;
  } pulls[] = {{IDC_K070D_GROUP, 11, static_cast<unsigned long>(c.Group), static_cast<unsigned long>(-1), PULL_SHITEINASHI},
               {IDC_K070D_BUMON, 5, 1, 1, PULL_ZENSHA},
               {IDC_K070D_YAKU, 6, static_cast<unsigned long>(c.Yaku), static_cast<unsigned long>(-1), PULL_SHITEINASHI}};
  for (const auto& p : pulls) {
    long r = 0;
    try {
      r = m_pSub->PullMakeList(p.id, p.kind, p.code1, p.code2, p.flags);
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      r = -10100;
    }
    if (r != 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  }
  m_pSub->SetCurCode(IDC_K070D_BUMON, c.Bumon);
  if (auto* sex = GetDlgItemAs<CComboBox>(IDC_K070D_SEX)) {
    for (const char* s : kK070Sex) sex->AddString(s);
    sex->SetCurSel(c.Sex == 1 || c.Sex == 2 ? c.Sex : 0);
  }
  const int radios[3] = {IDC_K070D_ALL, IDC_K070D_ZAISHOKU, IDC_K070D_TAISHOKU};
  for (int i = 0; i < 3; ++i) CheckDlgButton(radios[i], c.Status == i ? BST_CHECKED : BST_UNCHECKED);
  EnableRetirement(c.Status == 2);
  const int32_t dates[6] = {c.NyushaFrom, c.NyushaTo, c.TaishokuFrom, c.TaishokuTo, c.BirthFrom, c.BirthTo};
  for (int i = 0; i < 6; ++i) {
    m_last[i] = DateText(dates[i]);
    SetDlgItemText(kK070Dates[i], m_last[i].c_str());
    SendDlgItemMessage(kK070Dates[i], EM_LIMITTEXT, 10, 0);
  }
  SendDlgItemMessage(IDC_K070D_KANA, EM_LIMITTEXT, 30, 0);
  SendDlgItemMessage(IDC_K070D_CODE_FROM, EM_LIMITTEXT, 6, 0);
  SendDlgItemMessage(IDC_K070D_CODE_TO, EM_LIMITTEXT, 6, 0);
  m_pSub->SetKana(IDC_K070D_KANA, 3, 4);
  const LRESULT h = SendDlgItemMessage(IDC_K070D_GROUP, CB_GETITEMHEIGHT, 0, 0);
  if (h > 0) SendDlgItemMessage(IDC_K070D_SEX, CB_SETITEMHEIGHT, 0, h);
  const UINT hints[2] = {IDC_K070D_HINT_ZAISHOKU, IDC_K070D_HINT_TAISHOKU};
  const long tips[2] = {72, 73};
  for (int i = 0; i < 2; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, hints[i], tips[i], 800, 30000, 500);
  }
  return TRUE;
}

void ClK070Dlg::OnSetDate(UINT id) {
  Remembered(id) = Text(int(id));
  SendDlgItemMessage(id, EM_SETSEL, 0, -1);
}

// A date that is no calendar date goes back to the text the edit had.
void ClK070Dlg::OnKillDate(UINT id) {
  long ymd = 0;
  if (ParseDate(Text(int(id)), &ymd)) Remembered(id) = DateText(ymd);
  SetDlgItemText(id, Remembered(id).c_str());
}

void ClK070Dlg::OnSetSelectAll(UINT id) { SendDlgItemMessage(id, EM_SETSEL, 0, -1); }

void ClK070Dlg::OnStatus(UINT id) { EnableRetirement(id == IDC_K070D_TAISHOKU); }

LRESULT ClK070Dlg::OnRadio(WPARAM id, LPARAM) {
  if (id == IDC_K070D_ALL || id == IDC_K070D_ZAISHOKU || id == IDC_K070D_TAISHOKU) OnStatus(UINT(id));
  return 0;
}

void ClK070Dlg::OnStart() {
  long dates[6] = {};
  for (int i = 0; i < 6; ++i) {
    if (!ParseDate(Text(int(kK070Dates[i])), &dates[i])) {
      SetDlgItemText(kK070Dates[i], m_last[i].c_str());
      ParseDate(m_last[i], &dates[i]);
    }
  }
  const std::string from = K070Trim(Text(IDC_K070D_CODE_FROM)), to = K070Trim(Text(IDC_K070D_CODE_TO));
  const long codeFrom = std::atol(from.c_str()), codeTo = std::atol(to.c_str());
  auto fail = [&](long id, UINT focus) {
    ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
    if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
  };
  if ((codeFrom > codeTo && codeTo != 0) || (from.size() == 1 && codeFrom == 0) || (to.size() == 1 && codeTo == 0))
    return fail(-25501, IDC_K070D_CODE_FROM);
  if (dates[5] != 0 && dates[5] < dates[4]) return fail(-25503, IDC_K070D_BIRTH_FROM);
  if (dates[1] != 0 && dates[1] < dates[0]) return fail(-25504, IDC_K070D_NYUSHA_FROM);
  const bool retired = IsDlgButtonChecked(IDC_K070D_TAISHOKU) == BST_CHECKED;
  if (retired && dates[3] != 0 && dates[3] < dates[2]) return fail(-25505, IDC_K070D_TAISHOKU_FROM);
  StK070KENSAKUINFO& c = *m_pCond;
  const std::string kana = K070Trim(Text(IDC_K070D_KANA));
  std::memset(c.NameKana, 0, sizeof c.NameKana);
  std::memcpy(c.NameKana, kana.c_str(), std::min(kana.size(), sizeof c.NameKana - 1));
  c.CodeFrom = int32_t(codeFrom), c.CodeTo = int32_t(codeTo);
  c.Group = int32_t(m_pSub->GetCurCode(IDC_K070D_GROUP));
  c.Bumon = int32_t(m_pSub->GetCurCode(IDC_K070D_BUMON));
  c.Yaku = int32_t(m_pSub->GetCurCode(IDC_K070D_YAKU));
  c.NyushaFrom = int32_t(dates[0]), c.NyushaTo = int32_t(dates[1]);
  c.TaishokuFrom = int32_t(dates[2]), c.TaishokuTo = int32_t(dates[3]);
  c.BirthFrom = int32_t(dates[4]), c.BirthTo = int32_t(dates[5]);
  const int sex = int(SendDlgItemMessage(IDC_K070D_SEX, CB_GETCURSEL, 0, 0));
  c.Sex = sex >= 0 && sex <= 2 ? sex : 0;
  c.Status = IsDlgButtonChecked(IDC_K070D_ZAISHOKU) == BST_CHECKED ? 1 : retired ? 2 : 0;
  if (c.Status != 2) c.TaishokuFrom = c.TaishokuTo = 0;
  EndDialog(IDOK);
}

void ClK070Dlg::OnOK() {
  CWnd* focus = GetFocus();
  const int at = focus ? focus->GetDlgCtrlID() : 0;
  if (m_pSub) m_pSub->DialogKeyDown(13);
  if (at == IDC_K070D_ALL || at == IDC_K070D_ZAISHOKU) {
    if (CWnd* w = GetDlgItem(IDC_K070D_START)) w->SetFocus();
  } else if (at == IDC_K070D_TAISHOKU) {
    if (CWnd* w = GetDlgItem(IDC_K070D_TAISHOKU_FROM)) w->SetFocus();
  }
}

void ClK070Dlg::OnCancel() {
  if (m_pSub && m_pSub->CheckPullDown() == 1) return;
  EndDialog(IDCANCEL);
}

void ClK070Dlg::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "K/k070fnddlg.htm"); }

LRESULT ClK070Dlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
