// The new-group, change-group and standard dialogs of the work-group screen.
#include "ClJ100Dlg.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ100Proc.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "res/QELBPSNL_res.h"
#include "gdi/gdi.h"
#include "win/commdlg.h"
#include "win/globalmem.h"
#include "win/wndres.h"
#include "wlib/converttime.h"
#include "wlib/dlgsb.h"
#include "wlib/dlgsub.h"

namespace {

constexpr UINT kFuncKey = 1204;

void J100DlgShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}
CString Text(CWnd* dlg, int id) {
  CString s;
  dlg->GetDlgItemText(id, s);
  return s;
}
void Focus(CWnd* dlg, int id) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetFocus();
}
// Opens the dialog keyboard object over the template; a failure ends the
// dialog with its message id.
CDlgSb* OpenKeys(CDialog* dlg, UINT templateId) {
  auto* sb = new (std::nothrow) CDlgSb();
  if (!sb) {
    J100DlgShow(dlg, -10000);
    dlg->EndDialog(-10000);
    return nullptr;
  }
  CDlgSub sub;
  sub.CenteringDialog(dlg);
  if (!sb->InitDll(dlg, WmFindModule("QELBPSNL"), templateId, kFuncKey, 0, 0, 0, 0, 1)) {
    delete sb;
    J100DlgShow(dlg, -10005);
    dlg->EndDialog(-10005);
    return nullptr;
  }
  return sb;
}

}  // namespace

// ---- the shared part of the group dialogs

ClJ100GroupD::ClJ100GroupD(UINT id, CWnd* parent, ClJ100Proc* proc, StJ100GRPDATA* data)
    : CDialog(id, parent), m_proc(proc), m_data(data), m_template(id) {
  const bool add = id == IDD_J100_ADD;
  m_close = add ? IDC_J100A_CLOSE : IDC_J100E_CLOSE;
  m_change = add ? IDC_J100A_CHANGE : IDC_J100E_CHANGE;
  m_list = add ? IDC_J100A_LIST : IDC_J100E_LIST;
  m_kijun = add ? IDC_J100A_KIJUN : IDC_J100E_KIJUN;
  m_ok = add ? IDC_J100A_OK : IDC_J100E_OK;
}
ClJ100GroupD::~ClJ100GroupD() { delete m_sb; }

BOOL ClJ100GroupD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!(m_sb = OpenKeys(this, m_template))) return TRUE;
  if (long r = InitData()) {
    J100DlgShow(this, r == -1 ? -10006 : r);
    EndDialog(r == -1 ? -10006 : r);
    return TRUE;
  }
  const bool add = Mode() == 0;
  m_tips[0].SetToolTip(this, add ? IDC_J100_HINT120A : IDC_J100_HINT120B, 120, 800, 30000, 500);
  m_tips[1].SetToolTip(this, add ? IDC_J100_HINT122A : IDC_J100_HINT122B, 122, 800, 30000, 500);
  return FALSE;  // the focus was placed
}

void ClJ100GroupD::FillCloseDays(int closeDay) {
  auto* c = GetDlgItemAs<CComboBox>(m_close);
  if (CFont* fix = ClLookMgr::Instance()->GetFixFont()) c->SetFont(fix);
  c->ResetContent();
  for (int d = 1; d <= 27; ++d) {
    char t[16];
    std::snprintf(t, sizeof t, "%4d日", d);
    c->SetItemData(c->AddString(t), static_cast<DWORD_PTR>(d));
  }
  c->SetItemData(c->AddString("  末日"), 99);
  c->SetCurSel(closeDay == 99 ? 27 : closeDay >= 1 && closeDay <= 27 ? closeDay - 1 : 19);
}

int ClJ100GroupD::CloseDay() const {
  auto* c = GetDlgItemAs<CComboBox>(m_close);
  int i = c->GetCurSel();
  return i < 0 ? 20 : static_cast<int>(c->GetItemData(i));
}

void ClJ100GroupD::FillStandards(int select) {
  auto* l = GetDlgItemAs<CListCtrl>(m_list);
  l->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  if (l->GetHeaderCtrl() && l->GetHeaderCtrl()->GetItemCount() == 0) {
    CRect r;
    l->GetClientRect(&r);
    const int w = r.Width();
    l->InsertColumn(0, "就業基準名称", LVCFMT_RIGHT, w * 30 / 100);
    l->InsertColumn(1, "略名称", LVCFMT_LEFT, w * 15 / 100);
    l->InsertColumn(2, "コメント", LVCFMT_LEFT, w * 55 / 100 - ::GetSystemMetrics(SM_CXVSCROLL));
  }
  l->DeleteAllItems();
  for (int s = 1; s <= 15; ++s) {
    int i = l->InsertItem(s - 1, m_data->Name(s));
    l->SetItemText(i, 1, m_data->shortNames[s - 1]);
    l->SetItemText(i, 2, m_data->comments[s - 1]);
    l->SetItemData(i, m_data->colors[s - 1]);
  }
  l->SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  l->EnsureVisible(select, FALSE);
}

void ClJ100GroupD::EditStandard() {
  auto* l = GetDlgItemAs<CListCtrl>(m_list);
  const int row = l->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  ClJ100KijunEditD d(this, m_proc, Mode(), row + 1, m_data);
  if (d.DoModal() == IDOK) FillStandards(row);
  if (d.Written()) m_written = true;
  Focus(this, m_list);
}

bool ClJ100GroupD::ChangeValue(long* value) const {
  CConvertTime t;
  LONG v = 0;
  CString s = Text(const_cast<ClJ100GroupD*>(this), m_change);
  if (!t.ConvertTime(&v, s.GetString(), 0, 0, 0)) return false;
  *value = v;
  return true;
}

void ClJ100GroupD::LeaveChange() {
  CString s = Text(this, m_change);
  if (s.IsEmpty()) {
    m_changeText = s;
    return;
  }
  long v = 0;
  if (!ChangeValue(&v)) {
    SetDlgItemText(m_change, m_changeText);
    return;
  }
  CConvertTime t;
  CString out;
  t.ConvertTime(out, v, 0, 0, 0, 0);
  SetDlgItemText(m_change, out);
  m_changeText = out;
}

BOOL ClJ100GroupD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (id == m_change && code == EN_KILLFOCUS) LeaveChange();
  if (id == m_change && code == EN_SETFOCUS) SendDlgItemMessage(m_change, EM_SETSEL, 0, -1);
  if (code == BN_CLICKED) {
    if (id == m_kijun) return EditStandard(), TRUE;
    if (id == m_ok) return OnSetting(), TRUE;
    if (id == IDC_J100_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "I/J100addd.htm"), TRUE;
    if (id == IDCANCEL) {
      if (!m_sb || m_sb->DialogKeyDown(VK_ESCAPE)) EndDialog(IDCANCEL);
      return TRUE;
    }
  }
  return CDialog::OnCommand(wp, lp);
}

BOOL ClJ100GroupD::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  auto* h = reinterpret_cast<NMHDR*>(lp);
  if (h && static_cast<int>(h->idFrom) == m_list) {
    if (h->code == NM_DBLCLK) {
      EditStandard();
      return TRUE;
    }
    if (h->code == NM_CUSTOMDRAW) {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lp);
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) *result = CDRF_NOTIFYITEMDRAW;
      else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        cd->clrText = static_cast<COLORREF>(cd->nmcd.lItemlParam);
        *result = CDRF_DODEFAULT;
      }
      return TRUE;
    }
  }
  return CDialog::OnNotify(wp, lp, result);
}

LRESULT ClJ100GroupD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    switch (wParam) {
      case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "I/J100addd.htm"); break;
      case VK_F2: EditStandard(); break;
      case VK_F12: OnSetting(); break;
      default: break;
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ100GroupD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (k == VK_F1 || k == VK_F2 || k == VK_F12) {
      SendMessage(kFuncKey, k, 0);
      return TRUE;
    }
    HWND focus = ::GetFocus();
    const int id = focus ? ::GetDlgCtrlID(focus) : 0;
    if (k == VK_RETURN && (id == m_change || id == m_list)) {
      NextDlgCtrl();
      return TRUE;
    }
    if (k == VK_DOWN && id == m_change) {
      NextDlgCtrl();
      return TRUE;
    }
    if (k == VK_UP && id == m_kijun) {
      PrevDlgCtrl();
      return TRUE;
    }
    if (k == VK_RETURN && m_sb && id != m_ok && id != m_kijun && id != IDCANCEL && id != IDC_J100_HELP) {
      m_sb->DialogKeyDown(VK_RETURN);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- new group

ClJ100AddD::ClJ100AddD(CWnd* parent, ClJ100Proc* proc, StJ100GRPDATA* data, HGLOBAL groups, long count)
    : ClJ100GroupD(IDD_J100_ADD, parent, proc, data), m_groups(groups), m_count(count) {}

void ClJ100AddD::SetDefaultKijun(StJ100GRPDATA* d) {
  const CoreWorkStandard* s = CoreDefaultStandards();
  for (int i = 1; i <= 15; ++i) {
    std::snprintf(d->Name(i), 11, "%s", s[i - 1].name);
    std::snprintf(d->shortNames[i - 1], 5, "%s", s[i - 1].shortName);
    std::snprintf(d->comments[i - 1], 61, "%s", s[i - 1].comment);
    d->colors[i - 1] = static_cast<uint32_t>(s[i - 1].color);
  }
}

long ClJ100AddD::InitData() {
  char no[8] = "";
  if (m_proc->GetNextGroupNo(no) == 0) SetDlgItemText(IDC_J100A_NO, no);
  m_noText = no;
  GetDlgItemAs<CEdit>(IDC_J100A_NO)->SetLimitText(2);
  GetDlgItemAs<CEdit>(IDC_J100A_NAME)->SetLimitText(30);
  GetDlgItemAs<CEdit>(IDC_J100A_CHANGE)->SetLimitText(5);
  FillCloseDays(20);
  SetDlgItemText(IDC_J100A_CHANGE, "5:00");
  m_changeText = "5:00";
  SetDefaultKijun(m_data);
  FillStandards(0);
  m_sb->SetFep(IDC_J100A_NAME, 0, 3, 4, 0, 0);
  Focus(this, IDC_J100A_LIST);
  return 0;
}

BOOL ClJ100AddD::OnCommand(WPARAM wp, LPARAM lp) {
  if (LOWORD(wp) == IDC_J100A_NO && HIWORD(wp) == EN_KILLFOCUS) {
    CString s = Text(this, IDC_J100A_NO);
    if (s == "0" || s == "00") SetDlgItemText(IDC_J100A_NO, m_noText);
    else m_noText = s;
  }
  return ClJ100GroupD::OnCommand(wp, lp);
}

long ClJ100AddD::CheckInput(long* no, long* change) {
  CString n = Text(this, IDC_J100A_NO);
  auto fail = [&](long msg, int focus) {
    J100DlgShow(this, msg);
    if (focus) Focus(this, focus);
    return msg;
  };
  if (n.IsEmpty()) return fail(-31000, IDC_J100A_NO);
  *no = std::atol(n.GetString());
  if (*no <= 0) return fail(-31011, IDC_J100A_NO);
  const auto* g = static_cast<const StJ100GROUP*>(m_groups ? GlobalLock(m_groups) : nullptr);
  bool used = false;
  for (long i = 0; g && i < m_count; ++i) used = used || g[i].GroupID == *no;
  if (g) GlobalUnlock(m_groups);
  if (used) return fail(-31001, IDC_J100A_NO);
  if (Text(this, IDC_J100A_NAME).IsEmpty()) return fail(-31002, IDC_J100A_NAME);
  if (Text(this, IDC_J100A_CHANGE).IsEmpty()) return fail(-31006, IDC_J100A_CHANGE);
  if (!ChangeValue(change)) {
    J100DlgShow(this, -31027);
    return -31027;
  }
  return 0;
}

void ClJ100AddD::OnSetting() {
  long no = 0, change = 0;
  if (long r = CheckInput(&no, &change)) {
    if (r != -31027) {
      SetDlgItemText(IDC_J100A_NO, m_noText);
      SetDlgItemText(IDC_J100A_CHANGE, m_changeText);
    }
    return;
  }
  m_data->no = static_cast<int32_t>(no);
  std::snprintf(m_data->name, sizeof m_data->name, "%s", Text(this, IDC_J100A_NAME).GetString());
  m_data->closeDay = CloseDay();
  m_data->dayChange = static_cast<int32_t>(change);
  EndDialog(IDOK);
}

// ---- change group

ClJ100EditD::ClJ100EditD(CWnd* parent, ClJ100Proc* proc, StJ100GRPDATA* data)
    : ClJ100GroupD(IDD_J100_EDIT, parent, proc, data) {}

long ClJ100EditD::InitData() {
  char no[16];
  std::snprintf(no, sizeof no, "%d", m_data->no);
  SetDlgItemText(IDC_J100E_NO, no);
  SetDlgItemText(IDC_J100E_NAME, m_data->name);
  GetDlgItemAs<CEdit>(IDC_J100E_NAME)->SetLimitText(30);
  GetDlgItemAs<CEdit>(IDC_J100E_CHANGE)->SetLimitText(5);
  FillCloseDays(m_data->closeDay);
  CConvertTime t;
  CString change;
  if (!t.ConvertTime(change, m_data->dayChange, 0, 0, 0, 0)) return -1;
  SetDlgItemText(IDC_J100E_CHANGE, change);
  m_changeText = change;
  FillStandards(0);
  m_sb->SetFep(IDC_J100E_NAME, 0, 3, 4, 0, 0);
  Focus(this, IDC_J100E_NAME);
  return 0;
}

long ClJ100EditD::CheckInput(long* change) {
  auto fail = [&](long msg, int focus) {
    J100DlgShow(this, msg);
    Focus(this, focus);
    return msg;
  };
  if (Text(this, IDC_J100E_NAME).IsEmpty()) return fail(-31002, IDC_J100E_NAME);
  if (Text(this, IDC_J100E_CHANGE).IsEmpty()) return fail(-31006, IDC_J100E_CHANGE);
  const int oldDay = m_data->closeDay, newDay = CloseDay();
  if (newDay != oldDay) {
    long n = 0;
    if (long r = m_proc->OpenShainIDs(m_data->no, &n)) return fail(r, IDC_J100E_CLOSE);
    if (n > 0) {
      long current = 0, newest = 0;
      if (long r = ClGyomuMgr::Instance()->GetTCYM(&current, &newest)) return fail(r, IDC_J100E_CLOSE);
      // The month before the latest time-card month.
      long ym = newest % 100 == 1 ? (newest / 100 - 1) * 100 + 12 : newest - 1;
      for (long i = 0; i < n; ++i) {
        long shain = 0, rows = 0;
        if (long r = m_proc->GetShainID(&shain, i)) return fail(r, IDC_J100E_CLOSE);
        if (long r = m_proc->CountTimeRecords(shain, ym, &rows)) return fail(r, IDC_J100E_CLOSE);
        if (rows > 0) {
          const long q = newDay < oldDay ? 31001 : 31002;
          if (ClMsgMgr::Instance()->DispNmlMsg(this, q, nullptr) != IDYES) {
            Focus(this, IDC_J100E_CLOSE);
            return q;
          }
          break;
        }
      }
    }
  }
  if (!ChangeValue(change)) {
    J100DlgShow(this, -31027);
    return -31027;
  }
  return 0;
}

void ClJ100EditD::OnSetting() {
  long change = 0;
  if (long r = CheckInput(&change)) {
    if (r != -31027) SetDlgItemText(IDC_J100E_CHANGE, m_changeText);
    return;
  }
  std::snprintf(m_data->name, sizeof m_data->name, "%s", Text(this, IDC_J100E_NAME).GetString());
  m_data->closeDay = CloseDay();
  m_data->dayChange = static_cast<int32_t>(change);
  EndDialog(IDOK);
}

// ---- one standard

ClJ100KijunEditD::ClJ100KijunEditD(CWnd* parent, ClJ100Proc* proc, int mode, int std, StJ100GRPDATA* data)
    : CDialog(IDD_J100_KIJUN, parent), m_proc(proc), m_mode(mode), m_std(std), m_data(data), m_copy(*data) {}

ClJ100KijunEditD::~ClJ100KijunEditD() {
  delete m_sb;
  if (m_brush) DeleteObject(m_brush);
}

CString ClJ100KijunEditD::ShortNameOf(const char* name) {
  const size_t n = std::strlen(name);
  if (n <= 3) return CString(name);
  // Four bytes, or three when the fourth begins a double-byte character.
  size_t cut = 0;
  while (cut < n) {
    const auto c = static_cast<unsigned char>(name[cut]);
    const size_t w = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    if (cut + w > 4) break;
    cut += w;
  }
  return CString(name, static_cast<int>(cut));
}

BOOL ClJ100KijunEditD::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!(m_sb = OpenKeys(this, IDD_J100_KIJUN))) return TRUE;
  SetDlgItemText(IDC_J100K_NAME, m_data->Name(m_std));
  SetDlgItemText(IDC_J100K_SHORT, m_data->shortNames[m_std - 1]);
  SetDlgItemText(IDC_J100K_COMMENT, m_data->comments[m_std - 1]);
  GetDlgItemAs<CEdit>(IDC_J100K_NAME)->SetLimitText(10);
  GetDlgItemAs<CEdit>(IDC_J100K_SHORT)->SetLimitText(4);
  GetDlgItemAs<CEdit>(IDC_J100K_COMMENT)->SetLimitText(60);
  m_color = m_data->colors[m_std - 1];
  m_brush = CreateSolidBrush(m_color);
  if (!m_brush) {
    J100DlgShow(this, -10006);
    EndDialog(-10006);
    return TRUE;
  }
  // The three fixed standards take only a new colour.
  const bool fixed = m_std <= 3;
  for (int id : {IDC_J100K_NAME, IDC_J100K_SHORT, IDC_J100K_COMMENT, IDC_J100K_NAME_LABEL, IDC_J100K_SHORT_LABEL,
                 IDC_J100K_COMMENT_LABEL})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!fixed);
  for (int id : {IDC_J100K_NAME, IDC_J100K_SHORT, IDC_J100K_COMMENT}) m_sb->SetFep(id, 0, 3, 4, 0, 0);
  m_tip.SetToolTip(this, IDC_J100_HINT121, 121, 800, 30000, 500);
  Focus(this, fixed ? IDC_J100K_COLOR : IDC_J100K_NAME);
  return FALSE;
}

void ClJ100KijunEditD::ChooseColour() {
  static COLORREF custom[16];
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = m_hWnd;
  cc.rgbResult = m_color;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  if (!::ChooseColor(&cc)) return;
  m_color = cc.rgbResult;
  if (m_brush) DeleteObject(m_brush);
  m_brush = CreateSolidBrush(m_color);
  if (CWnd* s = GetDlgItem(IDC_J100K_SAMPLE)) s->Invalidate();
}

void ClJ100KijunEditD::OnSetting() {
  CString name = Text(this, IDC_J100K_NAME), shortName = Text(this, IDC_J100K_SHORT),
          comment = Text(this, IDC_J100K_COMMENT);
  if (name.IsEmpty()) {
    J100DlgShow(this, -31007);
    return Focus(this, IDC_J100K_NAME);
  }
  if (comment.IsEmpty()) {
    J100DlgShow(this, -31030);
    return Focus(this, IDC_J100K_COMMENT);
  }
  std::snprintf(m_data->Name(m_std), 11, "%s", name.GetString());
  std::snprintf(m_data->shortNames[m_std - 1], 5, "%s", shortName.GetString());
  std::snprintf(m_data->comments[m_std - 1], 61, "%s", comment.GetString());
  m_data->colors[m_std - 1] = static_cast<uint32_t>(m_color);
  if (m_mode == 1 && std::memcmp(m_data, &m_copy, sizeof m_copy) != 0) {
    if (long r = m_proc->UpdateKijun(m_data, m_std, name, shortName, comment, m_color)) J100DlgShow(this, r);
    else m_written = true;
  }
  EndDialog(IDOK);
}

BOOL ClJ100KijunEditD::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (id == IDC_J100K_NAME && code == EN_KILLFOCUS && Text(this, IDC_J100K_SHORT).IsEmpty())
    SetDlgItemText(IDC_J100K_SHORT, ShortNameOf(Text(this, IDC_J100K_NAME).GetString()));
  if (code == EN_SETFOCUS) SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  if (code == BN_CLICKED) {
    if (id == IDC_J100K_COLOR) return ChooseColour(), TRUE;
    if (id == IDC_J100K_OK) return OnSetting(), TRUE;
    if (id == IDC_J100_HELP) return ClHelpMgr::DispTopic("Corvel.chm", "I/J100kijuneditd.htm"), TRUE;
    if (id == IDCANCEL) return EndDialog(IDCANCEL), TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

LRESULT ClJ100KijunEditD::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFuncKey) {
    if (wParam == VK_F1) ClHelpMgr::DispTopic("Corvel.chm", "I/J100kijuneditd.htm");
    if (wParam == VK_F3) ChooseColour();
    if (wParam == VK_F12) {
      Focus(this, IDC_J100K_OK);
      OnSetting();
    }
    return 0;
  }
  if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, IDC_J100K_SAMPLE) &&
      m_brush)
    return reinterpret_cast<LRESULT>(m_brush);
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL ClJ100KijunEditD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT k = static_cast<UINT>(msg->wParam);
    if (k == VK_F1 || k == VK_F3 || k == VK_F12) {
      SendMessage(kFuncKey, k, 0);
      return TRUE;
    }
    if (k == VK_RETURN) {
      HWND f = ::GetFocus();
      const int id = f ? ::GetDlgCtrlID(f) : 0;
      if (id != IDC_J100K_OK && id != IDC_J100K_COLOR && id != IDCANCEL && id != IDC_J100_HELP) {
        NextDlgCtrl();
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}
