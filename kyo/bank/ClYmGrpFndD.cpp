// The pay month and pay group selection dialog (10138).
#include "ClYmGrpFndD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "../res/ZAMBKYO_res.h"
#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "KyoDlg.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/wndres.h"
#include "wlib/convymd.h"

namespace {
}  // namespace

BEGIN_MESSAGE_MAP(ClYmGrpFndD, CDialog)
  ON_BN_CLICKED(IDC_YMG_KAISI, OnKaisi)
  ON_BN_CLICKED(IDC_YMG_HELP, OnHelp)
  ON_BN_CLICKED(IDC_YMG_ALL, OnAll)
  ON_BN_CLICKED(IDC_YMG_NONE, OnNone)
  ON_CBN_DROPDOWN(IDC_YMG_PAYYM, OnDropDownPayYm)
  ON_CBN_CLOSEUP(IDC_YMG_PAYYM, OnCloseUpPayYm)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
END_MESSAGE_MAP()

ClYmGrpFndD::ClYmGrpFndD(CWnd* parent, const char* title)
    : CDialog(IDD_BKYO_YMGRPFND, parent), m_title(title ? title : "") {}

ClYmGrpFndD::~ClYmGrpFndD() { delete m_sub; }

CString ClYmGrpFndD::CreateArgStr(StYMGRPFINDST st) {
  CString s, one;
  s.Format("%ld, %ld", static_cast<long>(st.PayYM), static_cast<long>(st.GroupCnt));
  for (int i = 0; i < 99; ++i) {
    one.Format(", %ld", i < st.GroupCnt ? static_cast<long>(st.GroupID[i]) : 0L);
    s += one;
  }
  return s;
}

BOOL ClYmGrpFndD::OnInitDialog() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(0);
  if (!m_sub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_sub->InitDll(this, KyoModule(), IDD_BKYO_YMGRPFND, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  CWnd* combo = GetDlgItem(IDC_YMG_PAYYM);
  CWnd* list = GetDlgItem(IDC_YMG_LIST);
  CWnd* head = GetDlgItem(IDC_YMG_HEADER);
  // The dialog base made the owner-drawn list its check list.
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!combo || !list || !head || !m_list) {
    EndDialog(-10006);
    return FALSE;
  }
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) {
    m_list->SetFont(fix);
    head->SetFont(fix);
  }
  if (long r = DataToView()) {
    EndDialog(r);
    return FALSE;
  }
  return TRUE;
}

long ClYmGrpFndD::DataToView() {
  if (m_st.PayYM == 0 || m_st.GroupCnt < 1) return -10008;
  void* block = nullptr;
  long n = 0;
  ClGeneric gen;
  if (long r = gen.ReadGroup(&block, &n); r < 0) return r;
  m_groups.clear();
  if (block) {
    auto* rows = static_cast<const StPCNTINFO*>(GlobalLock(static_cast<HGLOBAL>(block)));
    for (long i = 0; rows && i < n; ++i) {
      Group g{rows[i].GroupId, {}, 0, 0};
      std::snprintf(g.name, sizeof g.name, "%s", rows[i].GroupName);
      for (int k = 0; k < m_st.GroupCnt && k < 99; ++k) g.chosen |= m_st.GroupID[k] == g.id;
      m_groups.push_back(g);
    }
    GlobalUnlock(static_cast<HGLOBAL>(block));
    GlobalFree(static_cast<HGLOBAL>(block));
  }
  if (m_groups.empty()) return -10055;
  if (long r = SetPayYmCmb(m_st.PayYM)) return r;
  if (long r = SetGroupList(m_st.PayYM)) return r;
  SetTicks();
  SetWindowText(m_title);
  return 0;
}

long ClYmGrpFndD::SetPayYmCmb(long ym) {
  auto* c = GetDlgItemAs<CComboBox>(IDC_YMG_PAYYM);
  c->ResetContent();
  long latest = 0, first = 0, western = 0;
  ClGyomuMgr::Instance()->GetNowYM(&latest, &first);
  ClGyomuMgr::Instance()->GetGengou(&western);
  CConvYmd ymd;
  int selected = -1;
  for (long m = latest; m >= first && m > 0;) {
    char t[64] = {};
    if (western) ymd.ConvSeireki(t, m * 100 + 1, 3);
    else ymd.ConvWareki(t, m * 100 + 1, 3);
    if (char* cut = std::strstr(t, "月")) cut[std::strlen("月")] = 0;
    const int at = c->AddString(t);
    c->SetItemData(at, static_cast<DWORD_PTR>(m));
    if (m == ym) selected = at;
    m = m % 100 == 1 ? (m / 100 - 1) * 100 + 12 : m - 1;
  }
  if (selected < 0) return -10007;
  c->SetCurSel(selected);
  return 0;
}

long ClYmGrpFndD::SetGroupList(long ym) {
  for (Group& g : m_groups) {
    g.payDay = 0;
    StPCLDINFO cal{};
    long rows = 0;
    long r = ClGyomuMgr::Instance()->GetPcldInfo(&cal, g.id, ym / 100, &rows);
    if (r < 0 && r != -10028) return r;
    if (r == 0 && rows > 0) g.payDay = static_cast<int32_t>(ClGyomuMgr::CalendarPayDay(cal, ym % 100));
  }
  m_list->ResetContent();
  for (size_t i = 0; i < m_groups.size(); ++i) {
    const Group& g = m_groups[i];
    if (!g.payDay) continue;
    CString line;
    line.Format(" %-30s %2d/%2d", g.name, g.payDay / 100 % 100, g.payDay % 100);
    const int at = m_list->AddString(line);
    m_list->SetItemData(at, static_cast<DWORD_PTR>(i));
  }
  if (m_list->GetCount() > 0) m_list->SetCurSel(0);
  return 0;
}

void ClYmGrpFndD::ReadTicks() {
  for (Group& g : m_groups) g.chosen = 0;
  for (int i = 0; i < m_list->GetCount(); ++i)
    m_groups[m_list->GetItemData(i)].chosen = m_list->GetCheck(i) ? 1 : 0;
}

void ClYmGrpFndD::SetTicks() {
  for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetCheck(i, m_groups[m_list->GetItemData(i)].chosen);
}

long ClYmGrpFndD::SelectedYM() const {
  auto* c = GetDlgItemAs<CComboBox>(IDC_YMG_PAYYM);
  const int sel = c->GetCurSel();
  return sel < 0 ? 0 : static_cast<long>(c->GetItemData(sel));
}

void ClYmGrpFndD::OnKaisi() {
  ReadTicks();
  long day = -1, count = 0;
  bool differ = false;
  for (const Group& g : m_groups)
    if (g.chosen) {
      differ = differ || (day >= 0 && g.payDay != day);
      day = g.payDay;
      ++count;
    }
  if (count == 0 || differ) {
    ClMsgMgr::Instance()->DispErrMsg(this, count == 0 ? -15303 : -15304, 0, nullptr);
    m_list->SetFocus();
    return;
  }
  m_st = StYMGRPFINDST{};
  for (const Group& g : m_groups) {
    if (g.chosen && m_st.GroupCnt < 99) m_st.GroupID[m_st.GroupCnt++] = g.id;
    else if (!g.chosen && g.payDay) ++m_st.OtherCnt;
  }
  m_st.PayYM = static_cast<int32_t>(SelectedYM());
  EndDialog(IDOK);
}

void ClYmGrpFndD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", nullptr); }

void ClYmGrpFndD::OnAll() {
  for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetCheck(i, 1);
}

void ClYmGrpFndD::OnNone() {
  for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetCheck(i, 0);
}

void ClYmGrpFndD::OnDropDownPayYm() { m_dropYM = SelectedYM(); }

void ClYmGrpFndD::OnCloseUpPayYm() {
  const long ym = SelectedYM();
  if (ym == m_dropYM) return;
  ReadTicks();
  if (long r = SetGroupList(ym)) {
    EndDialog(r);
    return;
  }
  SetTicks();
}

LRESULT ClYmGrpFndD::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  if (key == VK_F12) OnKaisi();
  return 0;
}

void ClYmGrpFndD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(13);
}

void ClYmGrpFndD::OnCancel() {
  if (m_sub && m_sub->CheckPullDown()) return;
  EndDialog(IDCANCEL);
}
