// The bonus entry windows' deletion dialog (see BonusDelD.h).
#include "BonusDelD.h"

#include <cstdio>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "common/BonusDlg.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "plib/dialogsub.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/wndres.h"
#include "wlib/convymd.h"
#include "wlib/mtrxlst.h"

BEGIN_MESSAGE_MAP(ClBonusDelD, CDialog)
END_MESSAGE_MAP()

ClBonusDelD::ClBonusDelD(CWnd* parent, const Ids& ids) : CDialog(ids.dialog, parent), m_ids(ids) {}

ClBonusDelD::~ClBonusDelD() {
  delete m_pSub;
  if (m_hList) GlobalFree(m_hList);
  m_hList = nullptr;
}

INT_PTR ClBonusDelD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClBonusDelD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    EndDialog(id);
    return FALSE;
  };
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, BonusModule(), m_ids.dialog, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  if (!HasProc()) return end(-10007);
  m_lYearCount = YearCount();
  m_lPayYmd = wp::DateToYmd(PayDate());
  if (long r = ClGyomuMgr::Instance()->GetGengou(&m_lSeireki); r < 0) return end(r);
  if (!ClLookMgr::Instance()->GetSystemFont()) return end(-10006);
  if (long r = SetMessage()) return end(r);
  for (UINT g : {m_ids.group1, m_ids.group2})
    if (!GetDlgItem(g)) return end(-10006);
  InitList(m_listDel, m_ids.upper, m_ids.group1);
  InitList(m_listKept, m_ids.lower, m_ids.group2);
  if (long r = SetListData()) return end(r);
  if (m_lCount == 0) return end(0);
  for (UINT id : {m_ids.start, m_ids.cancel, m_ids.help})
    if (!GetDlgItem(id)) return end(-10006);
  FocusTo(m_ids.start);
  return FALSE;
}

BOOL ClBonusDelD::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == m_ids.start) return OnKaishi(), TRUE;
    if (id == m_ids.cancel) return EndDialog(IDCANCEL), TRUE;
    if (id == m_ids.help) return OnHelp(), TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

long ClBonusDelD::SetMessage() {
  CString label;
  if (m_lSeireki) {
    label.Format("%d年%d回", static_cast<int>(m_lYearCount / 100), static_cast<int>(m_lYearCount % 100));
  } else {
    CString era;
    CConvYmd().ConvWareki(era, m_lPayYmd, 3);
    const int cut = era.Find("年");
    if (cut >= 0) era = era.Left(cut);
    label.Format("%s年%d回", era.GetString(), static_cast<int>(m_lYearCount % 100));
  }
  CWnd* a = GetDlgItem(m_ids.label1);
  CWnd* b = GetDlgItem(m_ids.label2);
  if (!a || !b) return -10006;
  CString t;
  t.Format("%s賞与の計算が行われている社員の中に表示対象外となる社員が存在します。", label.GetString());
  a->SetWindowText(t);
  t.Format("それらの社員の%s賞与データは削除されます。", label.GetString());
  b->SetWindowText(t);
  return 0;
}

void ClBonusDelD::InitList(ClListCtrlSub& list, UINT id, UINT group) {
  ClLookMgr* look = ClLookMgr::Instance();
  MTRX_COLOR grid{};
  look->GetMtrxColor(&grid);
  StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
  char align[] = "111";
  list.SetParam(look->GetSystemFont(), &colours, 1, align);
  list.SubclassDlgItem(id, this);
  const struct {
    const char* name;
    int width;
  } cols[] = {{"社員コード", 100}, {"氏  名", 160}, {"入社年月日", 160}};
  for (int c = 0; c < 3; ++c) {
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_CENTER;
    col.cx = cols[c].width;
    col.pszText = const_cast<char*>(cols[c].name);
    list.InsertColumn(c, &col);
  }
  // Whole rows for the common system font heights.
  LOGFONT lf{};
  look->GetSystemFont()->GetLogFont(&lf);
  const int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  const int rows = h == 12 ? 7 : h == 16 ? 6 : h == 18 ? 5 : 0;
  if (!rows) return;
  CRect r, g;
  list.GetWindowRect(&r);
  ScreenToClient(&r);
  list.MoveWindow(r.left, r.top, r.Width(), (h + 4) * rows + 4);
  if (CWnd* box = GetDlgItem(group)) {
    box->GetWindowRect(&g);
    ScreenToClient(&g);
    box->MoveWindow(g.left, g.top, g.Width(), (h + 4) * rows + 10);
  }
}

long ClBonusDelD::SetListData() {
  if (long r = ReadRows(&m_hList, &m_lCount)) return r;
  if (m_lCount == 0) return 0;
  const auto* rows = static_cast<const StBonusDELROW*>(GlobalLock(m_hList));
  int nDel = 0, nKept = 0;
  for (long i = 0; i < m_lCount; ++i) {
    const StBonusDELROW& s = rows[i];
    ClListCtrlSub& list = s.Lock ? m_listKept : m_listDel;
    int& n = s.Lock ? nKept : nDel;
    CString code, date;
    code.Format("%06d", s.ShainID);
    if (const long ymd = wp::DateToYmd(s.NyushaYMD)) CConvYmd().ConvSpDate(date, ymd, 0, m_lSeireki ? 1 : 0);
    char name[32];
    std::snprintf(name, sizeof name, "%.30s", s.Name);
    const int row = list.InsertItem(n++, code);
    list.SetItemText(row, 1, name);
    list.SetItemText(row, 2, date);
  }
  GlobalUnlock(m_hList);
  if (nDel == 0) m_listDel.InsertItem(0, "");
  if (nKept == 0) m_listKept.InsertItem(0, "");
  m_listDel.SetCurRow(0);
  m_listKept.SetCurRow(0);
  return 0;
}

void ClBonusDelD::FocusTo(UINT id) {
  for (UINT b : {m_ids.start, m_ids.cancel, m_ids.help})
    SendDlgItemMessage(b, BM_SETSTYLE, b == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  if (CWnd* w = GetDlgItem(id)) w->SetFocus();
}

void ClBonusDelD::OnKaishi() {
  if (m_ids.confirm && ClMsgMgr::Instance()->DispNmlMsg(this, m_ids.confirm, nullptr) != IDYES) {
    FocusTo(m_ids.start);
    return;
  }
  HCURSOR was = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const auto* rows = static_cast<const StBonusDELROW*>(GlobalLock(m_hList));
  long r = 0;
  for (long i = 0; i < m_lCount; ++i) {
    if (rows[i].Lock) continue;
    if ((r = DeleteOne(rows[i].ShainID)) != 0) break;
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(static_cast<long>(rows[i].ShainID));
    char name[32];
    std::snprintf(name, sizeof name, "%.30s", rows[i].Name);
    log->SetArray(name);
    log->InsertLogData(m_ids.funcCode, 17101, 4, 0, 0);
  }
  GlobalUnlock(m_hList);
  ::SetCursor(was);
  EndDialog(r ? r : IDOK);
}

void ClBonusDelD::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", m_ids.topic); }
void ClBonusDelD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}
void ClBonusDelD::OnCancel() { EndDialog(IDCANCEL); }

// Function keys, and the Tab ring upper list, lower list, start, cancel,
// help kept here rather than by the dialog manager.
BOOL ClBonusDelD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYUP && msg->wParam == VK_SHIFT) m_bShift = false;
  // A click into a list takes the default look off every button.
  if (msg->message == WM_LBUTTONDOWN)
    for (UINT l : {m_ids.upper, m_ids.lower})
      if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(l)); h && (msg->hwnd == h || ::IsChild(h, msg->hwnd))) {
        for (UINT b : {m_ids.start, m_ids.cancel, m_ids.help}) SendDlgItemMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        ::SetFocus(h);
      }
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key == VK_SHIFT) {
    m_bShift = true;
    return CDialog::PreTranslateMessage(msg);
  }
  if (key >= VK_F1 && key <= VK_F12) {
    if (key == VK_F1) OnHelp();
    if (key == VK_F12) OnKaishi();
    return TRUE;
  }
  CWnd* focus = GetFocus();
  const UINT at = focus ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
  if (key == VK_RETURN) {
    if (at == m_ids.upper) FocusTo(m_ids.lower);
    else if (at == m_ids.lower) FocusTo(m_ids.start);
    else if (at == m_ids.start) OnKaishi();
    else if (at == m_ids.cancel) EndDialog(IDCANCEL);
    else if (at == m_ids.help) OnHelp();
    return TRUE;
  }
  if (key == VK_TAB) {
    const UINT order[] = {m_ids.upper, m_ids.lower, m_ids.start, m_ids.cancel, m_ids.help};
    const bool back = m_bShift || (GetKeyState(VK_SHIFT) & 0x8000);
    int i = 0;
    while (i < 5 && order[i] != at) ++i;
    const int next = i == 5 ? 0 : back ? (i + 4) % 5 : (i + 1) % 5;
    FocusTo(order[next]);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
