// Dialog 4128 (see BonusPremiumD.h).
#include "BonusPremiumD.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "r020/res/R020_res.h"
#include "win/ctl.h"
#include "win/wndres.h"
#include "wlib/conv.h"

namespace {
constexpr int64_t kMax = 999999999, kMin = -99999999;

// One column: its edits, total label, mask bit, limit, message and fields.
struct Column {
  int shain, company, total, mask, limit;
  long message;
  size_t shainField, companyField;
};
const Column kColumns[] = {
    {4130, 4131, 4138, 0x01, 11, -15207, offsetof(StR020HKNDATA, KenpoShain), offsetof(StR020HKNDATA, KenpoCompany)},
    {4143, 4144, 4145, 0x80, 5, -15121, offsetof(StR020HKNDATA, KodomoShain), offsetof(StR020HKNDATA, KodomoCompany)},
    {4132, 4133, 4139, 0x02, 11, -15208, offsetof(StR020HKNDATA, KaigoShain), offsetof(StR020HKNDATA, KaigoCompany)},
    {4134, 4135, 4140, 0x04, 11, -15209, offsetof(StR020HKNDATA, KoseiShain), offsetof(StR020HKNDATA, KoseiCompany)},
    {4136, 4137, 4141, 0x08, 11, -15210, offsetof(StR020HKNDATA, KikinShain), offsetof(StR020HKNDATA, KikinCompany)},
    {4204, 4205, 4206, 0x10, 11, -15219, offsetof(StR020HKNDATA, BaseShain), offsetof(StR020HKNDATA, BaseCompany)},
    {4207, 4208, 4209, 0x20, 11, -15220, offsetof(StR020HKNDATA, SpecShain), offsetof(StR020HKNDATA, SpecCompany)},
    {4210, 4211, 4212, 0x40, 11, -15221, offsetof(StR020HKNDATA, AdjustShain), offsetof(StR020HKNDATA, AdjustCompany)},
};

// The record is packed: its amounts are copied in and out, never referenced.
int64_t HknAmount(const StR020HKNDATA* d, size_t at) {
  CY v{};
  std::memcpy(&v, reinterpret_cast<const char*>(d) + at, sizeof v);
  return v.int64;
}
void SetHknAmount(StR020HKNDATA* d, size_t at, int64_t yen10000) {
  CY v{};
  v.int64 = yen10000;
  std::memcpy(reinterpret_cast<char*>(d) + at, &v, sizeof v);
}

// Whole yen of a text; false when it is no amount or out of range.
bool Parse(const CString& text, int64_t* yen) {
  CY v{};
  if (!CConv().Convert(text, &v, 0)) return false;
  *yen = v.int64 / 10000;
  return *yen <= kMax && *yen >= kMin;
}

CString Comma(int64_t yen) {
  CString s;
  CY v{};
  v.int64 = yen * 10000;
  CConv().CommaStr(s, v, 0);
  return s;
}

const Column* ColumnOf(int id) {
  for (const Column& c : kColumns)
    if (c.shain == id || c.company == id) return &c;
  return nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(ClR020030HknD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnDlgKeyDown)
  ON_BN_CLICKED(IDC_R020HKN_SET, OnSettei)
  ON_BN_CLICKED(IDC_R020HKN_JIGYO, OnCheckJigyo)
  ON_BN_CLICKED(IDC_R020HKN_HELP, OnHelp)
END_MESSAGE_MAP()

ClR020030HknD::ClR020030HknD(CWnd* parent, StR020HKNDATA* data, int status, int form)
    : CDialog(IDD_R020_HKN, parent), m_pData(data), m_nStatus(status), m_nForm(form) {}

ClR020030HknD::~ClR020030HknD() { delete m_pSub; }

INT_PTR ClR020030HknD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

bool ClR020030HknD::Locked() const {
  for (int code : {32, 34, 48, 50, 64, 66, 96, 98, 128, 130, 144, 146})
    if (m_nStatus == code) return true;
  return false;
}

void ClR020030HknD::Enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

BOOL ClR020030HknD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  for (const Column& c : kColumns) {
    SendDlgItemMessage(c.shain, EM_LIMITTEXT, c.limit, 0);
    SendDlgItemMessage(c.company, EM_LIMITTEXT, c.limit, 0);
  }
  if (!m_pSub->InitDll(this, BonusModule(), IDD_R020_HKN, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  if (m_nForm == 1) SetWindowText("賞与データ入力（台帳形式）保険料");
  if (m_nForm == 2) SetWindowText("賞与データ入力（一覧形式）保険料");
  StR020HKNDATA& d = *m_pData;
  for (const Column& c : kColumns) {
    SetDlgItemText(c.shain, Comma(HknAmount(&d, c.shainField) / 10000));
    SetDlgItemText(c.company, Comma(HknAmount(&d, c.companyField) / 10000));
  }
  CalcTotal(0xFF);
  const bool off = d.JigyoFlag == 0, locked = Locked();
  const bool kaigo = d.KaigoType == 1 || d.KaigoType == 3;
  auto pair = [&](int shain, int company, bool none) {
    Enable(shain, !none);
    Enable(company, !none && !off);
  };
  pair(4130, 4131, locked || d.KenpoType == 0);
  pair(4143, 4144, d.PayYM < 202604 || locked || d.KenpoType == 0);
  pair(4132, 4133, locked || !kaigo);
  pair(4134, 4135, locked || d.KoseiType == 0);
  pair(4136, 4137, d.KikinType == 0);
  const bool nothing = d.KenpoType == 0 && !kaigo && d.KoseiType == 0 && d.KikinType == 0;
  Enable(IDC_R020HKN_JIGYO, !(nothing || (locked && d.KikinType == 0)));
  CheckDlgButton(IDC_R020HKN_JIGYO, d.JigyoFlag ? BST_CHECKED : BST_UNCHECKED);
  m_nCheck = d.JigyoFlag ? 1 : 0;
  EnableUchiwake();
  EnableLabels();
  return TRUE;
}

void ClR020030HknD::EnableUchiwake() {
  const StR020HKNDATA& d = *m_pData;
  const bool b = !Locked() && d.KenpoType != 0 && d.SpecType != 0;
  Enable(4204, b);
  Enable(4207, b);
  Enable(4205, b && m_nCheck);
  Enable(4208, b && m_nCheck);
  Enable(4210, b && d.AdjustRateShain != 0);
  Enable(4211, b && m_nCheck && d.AdjustRateCompany != 0);
}

void ClR020030HknD::EnableLabels() {
  auto any = [&](std::initializer_list<int> ids) {
    for (int id : ids)
      if (CWnd* w = GetDlgItem(id); w && w->IsWindowEnabled()) return true;
    return false;
  };
  Enable(IDC_R020HKN_ROW1, any({4130, 4143, 4132, 4134, 4136}));
  Enable(IDC_R020HKN_ROW2, any({4131, 4144, 4133, 4135, 4137}));
  Enable(IDC_R020HKN_ROW3, any({4204, 4207, 4210}));
  Enable(IDC_R020HKN_ROW4, any({4205, 4208, 4211}));
}

void ClR020030HknD::CalcTotal(int mask) {
  for (const Column& c : kColumns) {
    if (!(c.mask & mask)) continue;
    CString a, b;
    GetDlgItemText(c.shain, a);
    GetDlgItemText(c.company, b);
    int64_t x = 0, y = 0;
    // An amount out of range has no total until it is mended.
    const bool ok = Parse(a, &x) && Parse(b, &y) && x + y <= kMax && x + y >= kMin;
    SetDlgItemText(c.total, ok ? Comma(x + y) : CString());
  }
}

void ClR020030HknD::CalcJigyo(int mask) {
  for (const Column& c : kColumns) {
    if (!(c.mask & mask)) continue;
    CString t, a;
    GetDlgItemText(c.total, t);
    GetDlgItemText(c.shain, a);
    int64_t total = 0, x = 0;
    if (t.IsEmpty() || !Parse(t, &total) || !Parse(a, &x)) continue;
    const int64_t y = total - x;
    SetDlgItemText(c.company, y <= kMax && y >= kMin ? Comma(y) : CString());
  }
}

void ClR020030HknD::Leave(int id) {
  const Column* c = ColumnOf(id);
  if (!c) return;
  CString text;
  GetDlgItemText(id, text);
  CY v{};
  if (!CConv().Convert(text, &v, 0)) {
    SetDlgItemText(id, "");
  } else {
    const int64_t yen = v.int64 / 10000;
    // Out of range stays as typed, for 設定 to refuse it by name.
    if (yen <= kMax && yen >= kMin) SetDlgItemText(id, Comma(yen));
  }
  if (id == c->shain && !m_nCheck) CalcJigyo(c->mask);
  else CalcTotal(c->mask);
}

BOOL ClR020030HknD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (ColumnOf(id)) {
    if (code == EN_KILLFOCUS) Leave(id);
    if (code == EN_SETFOCUS && id != 4204 && id != 4205 && id != 4207 && id != 4208 && id != 4210 && id != 4211)
      SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  }
  return CDialog::OnCommand(wParam, lParam);
}

void ClR020030HknD::OnCheckJigyo() {
  const int state = IsDlgButtonChecked(IDC_R020HKN_JIGYO) == BST_CHECKED ? 1 : 0;
  if (state == m_nCheck) return;
  m_nCheck = state;
  const StR020HKNDATA& d = *m_pData;
  if (state) {
    if (!Locked()) {
      if (d.KenpoType == 1) {
        Enable(4131, true);
        if (d.PayYM >= 202604) Enable(4144, true);
      }
      if (d.KaigoType == 1 || d.KaigoType == 3) Enable(4133, true);
      if (d.KoseiType == 1) Enable(4135, true);
    }
    if (d.KikinType == 1) Enable(4137, true);
  } else {
    for (int id : {4131, 4144, 4133, 4135, 4137}) Enable(id, false);
  }
  EnableUchiwake();
  EnableLabels();
}

void ClR020030HknD::OnSettei() {
  const bool jigyo = IsDlgButtonChecked(IDC_R020HKN_JIGYO) == BST_CHECKED;
  int64_t shain[8] = {}, company[8] = {};
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1 && !jigyo) break;
    for (int i = 0; i < 8; ++i) {
      const Column& c = kColumns[i];
      const int id = pass ? c.company : c.shain;
      CString t;
      GetDlgItemText(id, t);
      if (t.IsEmpty() || !Parse(t, pass ? &company[i] : &shain[i])) {
        ClMsgMgr::Instance()->DispErrMsg(this, c.message, 0, "");
        GetDlgItem(id)->SetFocus();
        return;
      }
    }
  }
  // Without the override the employer shares are the totals less the
  // employee's: one that could not be worked out is refused, never 0.
  if (!jigyo)
    for (int i = 0; i < 8; ++i) {
      const Column& c = kColumns[i];
      CString t;
      GetDlgItemText(c.company, t);
      if (t.IsEmpty() || !Parse(t, &company[i])) {
        ClMsgMgr::Instance()->DispErrMsg(this, c.message, 0, "");
        GetDlgItem(c.shain)->SetFocus();
        return;
      }
    }
  StR020HKNDATA& d = *m_pData;
  d.JigyoFlag = jigyo ? 1 : 0;
  for (int i = 0; i < 8; ++i) {
    SetHknAmount(&d, kColumns[i].shainField, shain[i] * 10000);
    SetHknAmount(&d, kColumns[i].companyField, company[i] * 10000);
  }
  if (shain[5] + shain[6] + shain[7] > shain[0] || company[5] + company[6] + company[7] > company[0]) {
    ClMsgMgr::Instance()->DispErrMsg(this, -15222, 0, "");
    GetDlgItem(4204)->SetFocus();
    return;
  }
  EndDialog(IDOK);
}

void ClR020030HknD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "R/R020030HknD.htm"); }

void ClR020030HknD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClR020030HknD::OnCancel() { EndDialog(IDCANCEL); }

LRESULT ClR020030HknD::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnSettei();
  return 0;
}
