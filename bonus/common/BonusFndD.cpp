// The shared bonus search dialog (see BonusFndD.h).
#include "BonusFndD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "common/BonusDlg.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "plib/listboxsub.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {


void BonusFndShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

// The round's date and name of a calendar; null name past round 5.
DATE BonusRoundDate(const StBCLDINFO& cal, long round, const char** name) {
  const DATE dates[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
  const char* names[] = {cal.BonusName1, cal.BonusName2, cal.BonusName3, cal.BonusName4, cal.BonusName5};
  if (round < 1 || round > 5) {
    *name = nullptr;
    return 0;
  }
  *name = names[round - 1];
  return dates[round - 1];
}

}  // namespace

long BonusRoundInfo(long yearCount, long* payDate, char* name, size_t nameSize) {
  if (!payDate) return -10007;
  StBCLDINFO cal{};
  if (long r = ClGyomuMgr::Instance()->GetBcldInfo(&cal, yearCount / 100); r < 0) return r;
  const char* n = nullptr;
  const DATE d = BonusRoundDate(cal, yearCount % 100, &n);
  *payDate = wp::DateToYmdOr(d, 18991230);
  if (n && name && nameSize) std::snprintf(name, nameSize, "%s", n);
  return 0;
}

// The buttons and the round list are in each screen's own map.
BEGIN_MESSAGE_MAP(ClBonusFndD, CDialog)
  ON_MESSAGE(kBonusFuncKeyMsg, OnFuncKey)
END_MESSAGE_MAP()

ClBonusFndD::ClBonusFndD(CWnd* parent, const StBonusFndIds& ids, StBonusFndCond* cond)
    : CDialog(ids.dialog, parent), m_ids(ids), m_cond(cond) {}

ClBonusFndD::~ClBonusFndD() { delete m_sub; }

INT_PTR ClBonusFndD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClBonusFndD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long code) {
    EndDialog(static_cast<int>(code));
    return FALSE;
  };
  m_sub = new (std::nothrow) CDialogSub(nullptr);
  if (!m_sub) return end(-10000);
  CenteringDialog(this);
  if (!m_sub->InitDll(this, BonusModule(), m_ids.dialog, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  if (!m_cond) return end(-10007);
  m_list = static_cast<CListBoxsub*>(m_sub->GetListBoxObject(m_ids.list));
  if (!GetDlgItem(m_ids.round) || !m_list || !GetDlgItem(m_ids.payDate)) {
    ClMsgMgr::Instance()->SetDtlMsg("コントロールが見つかりません。");
    return end(-10031);
  }
  if (CFont* f = ClLookMgr::Instance()->GetFixFont()) {
    m_list->SetFont(f);
    CClientDC dc(m_list);
    CFont* old = dc.SelectObject(f);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    m_list->SetItemHeight(0, tm.tmHeight + 2);
  }
  if (long r = LoadData(); r < 0) return end(r);
  return TRUE;
}

long ClBonusFndD::LoadData() {
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  ClGeneric* generic = gm->GetGenericObject();
  if (!generic) return -10102;
  void* block = nullptr;
  long n = 0;
  long r = generic->ReadGroup(&block, &n);
  if (block) {
    if (r >= 0 && n > 0) {
      const auto* rec = static_cast<const StPCNTINFO*>(GlobalLock(block));
      if (!rec) r = -10000;
      for (long i = 0; rec && i < n; ++i) {
        StBonusGROUP g{};
        g.ID = rec[i].GroupId;
        std::snprintf(g.Name, sizeof g.Name, "%s", rec[i].GroupName);
        m_groups.push_back(g);
      }
      GlobalUnlock(block);
    }
    GlobalFree(block);
  }
  if (r < 0) return r;
  if (m_groups.empty()) {
    ClMsgMgr::Instance()->SetDtlMsg("支給グループが存在しません。");
    return -10102;
  }
  for (StBonusGROUP& g : m_groups)
    for (long i = 0; i < m_cond->GroupCount && i < 99; ++i)
      if (m_cond->GroupID[i] == g.ID) g.Checked = 1;

  gm->GetGengou(&m_era);
  long later = 0, earlier = 0;
  if (long e = gm->GetNowYM(&later, &earlier); e < 0) return e;
  CComboBox* rounds = GetDlgItemAs<CComboBox>(m_ids.round);
  CConvYmd ymd;
  int newer = 0;  // rounds listed after the condition's: its place in the list
  for (long year = later / 100; year >= earlier / 100 && year > 0; --year) {
    StBCLDINFO cal{};
    long found = 0;
    if (long e = gm->GetBcldInfo(&cal, year, &found); e < 0) return e;
    if (!found) continue;
    for (long round = 5; round >= 1; --round) {
      const char* name = nullptr;
      const DATE d = BonusRoundDate(cal, round, &name);
      if (d == 0) continue;
      const long month = wp::DateToYmdOr(d, 18991230) / 100 % 100;
      char text[64] = {};
      if (m_era == 0) ymd.ConvWareki(text, year * 10000 + month * 100 + 1, 3);
      else ymd.ConvSeireki(text, year * 10000 + month * 100 + 1, 3);
      if (char* cut = std::strstr(text, "年")) *cut = 0;
      char item[80];
      std::snprintf(item, sizeof item, "%s年%ld回", text, round);
      const int at = rounds->AddString(item);
      rounds->SetItemData(at, static_cast<DWORD_PTR>(year * 100 + round));
      if (year * 100 + round > m_cond->YearCount) ++newer;
    }
  }
  const int count = rounds->GetCount();
  rounds->SetCurSel(newer < count ? newer : count - 1);
  ShowPayDate();
  m_list->ResetContent();
  for (size_t i = 0; i < m_groups.size(); ++i) {
    char line[64];
    std::snprintf(line, sizeof line, " %-30s", m_groups[i].Name);
    const int at = m_list->AddString(line);
    m_list->SetCheck(at, m_groups[i].Checked);
  }
  m_list->SetCurSel(0);
  return 0;
}

void ClBonusFndD::ShowPayDate() {
  CComboBox* rounds = GetDlgItemAs<CComboBox>(m_ids.round);
  const int at = rounds ? rounds->GetCurSel() : -1;
  char text[64] = {};
  if (at >= 0) {
    long pay = 0;
    char name[41];
    if (BonusRoundInfo(static_cast<long>(rounds->GetItemData(at)), &pay, name, sizeof name) >= 0) {
      char date[48] = {};
      CConvYmd ymd;
      if (m_era == 0) ymd.ConvWareki(date, pay, 3);
      else ymd.ConvSeireki(date, pay, 3);
      std::snprintf(text, sizeof text, "支給日: %s", date);
    }
  }
  SetDlgItemText(m_ids.payDate, text);
}

void ClBonusFndD::OnRoundChange() { ShowPayDate(); }

void ClBonusFndD::CheckAll(int on) {
  for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetCheck(i, on);
  m_list->Invalidate();
}

void ClBonusFndD::OnAll() { CheckAll(1); }
void ClBonusFndD::OnNone() { CheckAll(0); }

void ClBonusFndD::FillCond(const std::vector<StBonusGROUP>& groups, long yearCount, StBonusFndCond* cond) {
  *cond = StBonusFndCond{};
  for (const StBonusGROUP& g : groups) {
    if (!g.Checked) {
      ++cond->UnselectedCount;
      continue;
    }
    cond->GroupID[cond->GroupCount++] = g.ID;
    if (cond->GroupCount == 99) break;
  }
  cond->YearCount = yearCount;
}

void ClBonusFndD::OnStart() {
  bool any = false;
  for (int i = 0; i < m_list->GetCount(); ++i) {
    const size_t g = static_cast<size_t>(i);  // lines in group order
    if (g < m_groups.size()) m_groups[g].Checked = m_list->GetCheck(i) ? 1 : 0;
    any = any || m_list->GetCheck(i);
  }
  if (!any) {
    BonusFndShow(this, -15303);
    m_list->SetFocus();
    return;
  }
  CComboBox* rounds = GetDlgItemAs<CComboBox>(m_ids.round);
  const int at = rounds->GetCurSel();
  FillCond(m_groups, at >= 0 ? static_cast<long>(rounds->GetItemData(at)) : 0, m_cond);
  EndDialog(IDOK);
}

void ClBonusFndD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", m_ids.help); }

void ClBonusFndD::OnOK() { m_sub->DialogKeyDown(13); }

void ClBonusFndD::OnCancel() {
  if (!m_sub || m_sub->DialogKeyDown(27)) EndDialog(IDCANCEL);
}

LRESULT ClBonusFndD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnStart();
  return 0;
}
