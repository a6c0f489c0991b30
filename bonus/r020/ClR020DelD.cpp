// Dialog 4145 (see ClR020DelD.h).
#include "ClR020DelD.h"

#include <cstdio>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "common/BonusDlg.h"
#include "plib/dialogsub.h"
#include "res/R020_res.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "win/afxctl.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/wndres.h"
#include "wlib/convymd.h"
#include "wlib/mtrxlst.h"

namespace {
const UINT kOrder[] = {IDC_R020DEL_LIST, IDC_R020DEL_KEPT, IDC_R020DEL_START, IDC_R020DEL_CANCEL, IDC_R020DEL_HELP};

}  // namespace

BEGIN_MESSAGE_MAP(ClR020DelD, CDialog)
  ON_BN_CLICKED(IDC_R020DEL_START, OnKaishi)
  ON_BN_CLICKED(IDC_R020DEL_CANCEL, OnCancelButton)
  ON_BN_CLICKED(IDC_R020DEL_HELP, OnHelp)
END_MESSAGE_MAP()

ClR020DelD::ClR020DelD(CWnd* parent, ClR020Proc* proc) : CDialog(IDD_R020_DEL, parent), m_pProc(proc) {}

ClR020DelD::~ClR020DelD() {
  delete m_pSub;
  if (m_hList) GlobalFree(m_hList);
  m_hList = nullptr;
}

INT_PTR ClR020DelD::DoModal() {
  AFX_MANAGE_RESOURCES use(BonusModule());
  return CDialog::DoModal();
}

BOOL ClR020DelD::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [&](long id) {
    EndDialog(id);
    return FALSE;
  };
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) return end(-10000);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, BonusModule(), IDD_R020_DEL, kBonusFuncKeyMsg, 0, 0, 0, 0, 1)) return end(-10005);
  if (!m_pProc) return end(-10007);
  m_lYearCount = m_pProc->GetYearCount();
  m_lPayYmd = wp::DateToYmd(m_pProc->GetShikyuYMD());
  if (long r = ClGyomuMgr::Instance()->GetGengou(&m_lSeireki); r < 0) return end(r);
  if (!ClLookMgr::Instance()->GetSystemFont()) return end(-10006);
  if (long r = SetMessage()) return end(r);
  InitList(m_listDel, IDC_R020DEL_LIST, IDC_R020DEL_GROUP1);
  InitList(m_listKept, IDC_R020DEL_KEPT, IDC_R020DEL_GROUP2);
  if (long r = SetListData()) return end(r);
  if (m_lCount == 0) return end(0);
  for (UINT id : {IDC_R020DEL_START, IDC_R020DEL_CANCEL, IDC_R020DEL_HELP})
    if (!GetDlgItem(id)) return end(-10006);
  FocusTo(IDC_R020DEL_START);
  return FALSE;
}

long ClR020DelD::SetMessage() {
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
  CWnd* a = GetDlgItem(IDC_R020DEL_LABEL1);
  CWnd* b = GetDlgItem(IDC_R020DEL_LABEL2);
  if (!a || !b) return -10006;
  CString t;
  t.Format("%s賞与の計算が行われている社員の中に表示対象外となる社員が存在します。", label.GetString());
  a->SetWindowText(t);
  t.Format("それらの社員の%s賞与データは削除されます。", label.GetString());
  b->SetWindowText(t);
  return 0;
}

void ClR020DelD::InitList(ClListCtrlSub& list, UINT id, UINT group) {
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

long ClR020DelD::SetListData() {
  if (long r = m_pProc->GetDeleteStaffIdx(&m_hList, &m_lCount)) return r;
  if (m_lCount == 0) return 0;
  const auto* rows = static_cast<const StR020DELSTAFFIDX*>(GlobalLock(m_hList));
  int nDel = 0, nKept = 0;
  for (long i = 0; i < m_lCount; ++i) {
    const StR020DELSTAFFIDX& s = rows[i];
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

void ClR020DelD::FocusTo(UINT id) {
  for (UINT b : {IDC_R020DEL_START, IDC_R020DEL_CANCEL, IDC_R020DEL_HELP})
    SendDlgItemMessage(b, BM_SETSTYLE, b == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  if (CWnd* w = GetDlgItem(id)) w->SetFocus();
}

void ClR020DelD::OnKaishi() {
  // A deletion cannot be undone: the question defaults to No.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 17128, nullptr) != IDYES) {
    FocusTo(IDC_R020DEL_START);
    return;
  }
  HCURSOR was = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const auto* rows = static_cast<const StR020DELSTAFFIDX*>(GlobalLock(m_hList));
  long r = 0;
  for (long i = 0; i < m_lCount && r == 0; ++i) {
    if (rows[i].Lock) continue;
    r = m_pProc->DeleteStaffBonus(rows[i].ShainID);
    if (r) break;
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(static_cast<long>(rows[i].ShainID));
    char name[32];
    std::snprintf(name, sizeof name, "%.30s", rows[i].Name);
    log->SetArray(name);
    log->InsertLogData(4020, 17101, 4, 0, 0);
  }
  GlobalUnlock(m_hList);
  ::SetCursor(was);
  EndDialog(r ? r : IDOK);
}

void ClR020DelD::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "R/r020030delete.htm"); }
void ClR020DelD::OnCancelButton() { EndDialog(IDCANCEL); }
void ClR020DelD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}
void ClR020DelD::OnCancel() { EndDialog(IDCANCEL); }

BOOL ClR020DelD::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYUP && msg->wParam == VK_SHIFT) m_bShift = false;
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
  const int at = focus ? focus->GetDlgCtrlID() : 0;
  if (key == VK_RETURN) {
    if (at == IDC_R020DEL_LIST) FocusTo(IDC_R020DEL_KEPT);
    else if (at == IDC_R020DEL_KEPT) FocusTo(IDC_R020DEL_START);
    else if (at == IDC_R020DEL_START) OnKaishi();
    else if (at == IDC_R020DEL_CANCEL) OnCancelButton();
    else if (at == IDC_R020DEL_HELP) OnHelp();
    return TRUE;
  }
  if (key == VK_TAB) {
    const bool back = m_bShift || (GetKeyState(VK_SHIFT) & 0x8000);
    int i = 0;
    while (i < 5 && kOrder[i] != static_cast<UINT>(at)) ++i;
    const int next = i == 5 ? 0 : back ? (i + 4) % 5 : (i + 1) % 5;
    FocusTo(kOrder[next]);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
