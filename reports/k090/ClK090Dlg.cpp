// The electronic filing dialog 9016. Selections live in the rows until a
// writer stores them; every visit to another company ends with the one
// current before current again.
#include "ClK090Dlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClK090Proc.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClSaveMgr.h"
#include "TblRecords.h"
#include "k090/ClK090End.h"
#include "k090/ClK090Info.h"
#include "k090/ClK090Kakunin.h"
#include "res/K090_res.h"
#include "gdi/afxgdi.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include "win/wndres.h"

namespace {

HINSTANCE K090DModule() { return WmFindModule("ZAMBSUM"); }
constexpr UINT kK090DRow = 1144, kK090DDouble = 1145, kK090DCurRow = 1147, kK090DClick = 1149;
constexpr long kK090DNotYet = -25799;
constexpr const char* kK090DProcedureKey = "K0900002";

// A header text padded with blanks to its column's bytes: half-width in
// the first column, full-width in the others.
std::string K090DHead(const char* text, size_t bytes, bool first) {
  std::string s = text;
  while (s.size() + (first ? 1 : 2) <= bytes) s += first ? " " : "　";
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClK090Dlg, CDialog)
  ON_BN_CLICKED(IDC_K090D_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K090D_END, OnEnd)
  ON_BN_CLICKED(IDC_K090D_MODIFY, OnModify)
  ON_BN_CLICKED(IDC_K090D_SELALL, OnSelectAll)
  ON_BN_CLICKED(IDC_K090D_RELALL, OnReleaseAll)
  ON_BN_CLICKED(IDC_K090D_NEXT, OnNext)
  ON_LBN_SELCHANGE(IDC_K090D_LIST, OnProcedure)
  ON_MESSAGE(kK090DRow, OnGridRow)
  ON_MESSAGE(kK090DDouble, OnGridDouble)
  ON_MESSAGE(kK090DCurRow, OnGridCurRow)
  ON_MESSAGE(kK090DClick, OnGridClick)
  ON_WM_PAINT()
END_MESSAGE_MAP()

ClK090Dlg::ClK090Dlg(CWnd* parent) : CDialog(IDD_K090_DLG, parent) {
  m_proc = new (std::nothrow) ClK090Proc;
  if (m_proc) {
    m_proc->SetOwner(this);
    m_ready = m_proc->Init() == 0;
  }
  if (!m_ready) ClMsgMgr::Instance()->DispErrMsg(nullptr, -10000, 0, "");
}

ClK090Dlg::~ClK090Dlg() {
  delete m_grid;
  delete m_font;
  delete m_colours;
  delete m_proc;
}

INT_PTR ClK090Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(K090DModule());
  return CDialog::DoModal();
}

long ClK090Dlg::Index() const {
  const LRESULT i = SendDlgItemMessage(IDC_K090D_LIST, LB_GETCURSEL, 0, 0);
  return i < 0 ? 0 : static_cast<long>(i);
}

// The row's mark of the dialog's procedure, read and set by name: the
// packed row's fields are not aligned for a pointer.
int ClK090Dlg::Selected(const StK090ROWDISPDATA& row) const { return m_eltax ? row.EltaxOutput : row.EtaxOutput; }
void ClK090Dlg::Select(StK090ROWDISPDATA* row, int flag) const {
  if (m_eltax)
    row->EltaxOutput = flag;
  else
    row->EtaxOutput = flag;
}

BOOL ClK090Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char* t : {"[e-Tax]源泉所得税の申請", "[e-Tax]法定調書合計表の届出", "[eLTAX]個人住民税の申告"})
    SendDlgItemMessage(IDC_K090D_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  int32_t saved = 0;
  if (ClSaveMgr::Instance()->GetSaveData(2, kK090DProcedureKey, &saved, sizeof saved) != 0 || saved < 0 || saved > 2)
    saved = 0;
  SendDlgItemMessage(IDC_K090D_LIST, LB_SETCURSEL, static_cast<WPARAM>(saved), 0);
  m_eltax = saved == 2;
  m_font = new (std::nothrow) CFont;
  m_colours = new (std::nothrow) MTRX_COLOR{RGB(254, 250, 163), RGB(255, 255, 255), RGB(192, 192, 192),
                                            RGB(128, 128, 128), RGB(158, 15, 34)};
  if (!m_ready || !m_font || !m_colours) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_font->CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  // A low screen keeps two thirds of the grid; the dialog shrinks with it.
  if (GetSystemMetrics(SM_CYSCREEN) <= 600) {
    if (CWnd* area = GetDlgItem(IDC_K090D_AREA)) {
      CRect a;
      area->GetWindowRect(&a);
      ScreenToClient(&a);
      const int cut = a.Height() - a.Height() / 3 * 2;
      area->MoveWindow(a.left, a.top, a.Width(), a.Height() - cut);
      for (int id : {IDC_K090D_HELP, IDC_K090D_MODIFY, IDC_K090D_SELALL, IDC_K090D_RELALL, IDC_K090D_NEXT,
                     IDC_K090D_END})
        if (CWnd* b = GetDlgItem(id)) {
          CRect r;
          b->GetWindowRect(&r);
          ScreenToClient(&r);
          b->MoveWindow(r.left, r.top - cut, r.Width(), r.Height());
        }
      CRect w;
      GetWindowRect(&w);
      MoveWindow(w.left, w.top, w.Width(), w.Height() - cut);
    }
  }
  {
    CWaitCursor wait;
    const long r = m_proc->LoadCompanies();
    m_rows = m_proc->GetRowCount();
    // The dialog opens with the rows it has; a failed load is said.
    if (r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  }
  m_grid = new (std::nothrow) CInterMtrx(m_font, m_colours, 1);
  if (!m_grid || !m_grid->Create(this)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_grid->InitBitMap(IDB_K090_SELECT);
  m_grid->InitBitMap(IDB_K090_MYNUM);
  if (!LayOut()) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CenterWindow();
  if (CWnd* l = GetDlgItem(IDC_K090D_LIST)) l->SetFocus();
  return FALSE;
}

int ClK090Dlg::LayOut() {
  CRect client, area;
  GetClientRect(&client);
  CWnd* a = GetDlgItem(IDC_K090D_AREA);
  if (!a) return 0;
  a->GetWindowRect(&area);
  ScreenToClient(&area);
  const bool etax = !m_eltax, slips = Index() == 1;
  static short f[4] = {0, 1, 1, 1};
  const std::string h[3][4] = {
      {K090DHead("選択", 20, true), K090DHead(etax ? "利用者識別番号" : "利用者ID", 40, false),
       K090DHead(etax ? "源泉所得税申請" : "個人住民税申告", 18, false), K090DHead("備考", 30, false)},
      {K090DHead("個人番号の出力", 20, true), K090DHead("会社名", 40, false),
       K090DHead(etax ? "法定調書合計表届出" : "", 18, false), K090DHead("", 30, false)},
      {K090DHead(etax && slips ? "全社員の源泉徴収票" : "", 20, true), K090DHead("住所", 40, false),
       K090DHead("提出先税務署", 18, false), K090DHead(etax ? "源泉所得税　種別・集計期間" : "", 30, false)}};
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 4; ++c) {
      m_heads[l][c] = h[l][c];
      m_headTexts[l][c] = m_heads[l][c].data();
    }
  SETINITIAL init{};
  init.lCount = m_rows;
  init.nRows = 3;
  for (int l = 0; l < 3; ++l) init.row[l] = MTRX_ROWDEF{4, f, m_headTexts[l]};
  init.nLeft = area.left;
  init.nRightMargin = client.right - area.right;
  init.lTop = area.top;
  init.lBottomMargin = client.bottom - area.bottom;
  const UINT msgs[8] = {kK090DRow, kK090DDouble, 1146, kK090DCurRow, 1148, kK090DClick, 1152, 0};
  for (int k = 0; k < 8; ++k) init.msg[k] = msgs[k];
  if (!m_grid->Initial(&init)) return 0;
  m_grid->ReSize(static_cast<short>(client.right - area.right), static_cast<short>(area.left));
  if (m_current >= m_rows) m_current = 0;
  if (m_rows > 0) m_grid->SetCurSel(m_current, 0);
  Invalidate();
  return 1;
}

LRESULT ClK090Dlg::OnGridRow(WPARAM, LPARAM lp) {
  const long i = static_cast<long>(lp);
  if (i < 0 || i >= m_rows) return 0;
  StK090ROWDISPDATA* row = m_proc->GetRowDispData(i);
  const long index = Index();
  std::string text[3][4];
  bool mark = false, mynum = false;
  auto when = [&](double d) {
    if (d == 0) return std::string("未出力");
    CString s;
    m_proc->FormatDateTime(d, &s);
    return std::string(s);
  };
  if (index != 0 && row->MyNumAuth == 2) text[1][0] = "出力可能";
  mynum = index != 0 && row->MyNumAuth == 1;
  text[1][1] = row->CompanyName;
  text[2][1] = std::string(row->CompanyAddress1) + row->CompanyAddress2;
  text[2][2] = row->ZeimusyoName;
  if (!m_eltax) {
    const bool ready = ClK090Proc::ReadyForETax(*row);
    if (!ready) row->EtaxOutput = 0;
    mark = row->EtaxOutput == 1;
    const std::string id = row->UserDiscriminationNo;
    if (!id.empty()) {
      auto g = [&](size_t k) { return k * 4 < id.size() ? id.substr(k * 4, 4) : std::string(); };
      text[0][1] = g(0) + "-" + g(1) + "-" + g(2) + "-" + g(3);
    }
    text[0][2] = when(row->EtaxOutputDatetimeGensen);
    text[0][3] = ClK090Proc::ETaxRemark(*row);
    text[1][2] = when(row->EtaxOutputDatetimeHoutei);
    if (!ready) text[1][3] = "修正画面で入力してください";
    if (index == 1 && row->AllSlipsFlag == 1) text[2][0] = "〇";
    long now = 0, first = 0;
    if (row->EtaxType == 0 || ClGyomuMgr::Instance()->GetNowYM(&now, &first) >= 0) {
      CString period;
      m_proc->PeriodText(row->EtaxType, m_proc->GetKyuyoTukiInfo(i)->TallyYM, now, &period);
      text[2][3] = static_cast<const char*>(period);
    }
  } else {
    const bool ready = ClK090Proc::ReadyForELTax(*row);
    if (!ready) row->EltaxOutput = 0;
    mark = row->EltaxOutput == 1;
    text[0][1] = row->EltaxUserId;
    text[0][2] = when(row->EltaxOutputDatetimeSokatu);
    text[0][3] = ClK090Proc::ELTaxRemark(*row);
    if (!ready) text[1][3] = "修正画面で入力してください";
  }
  for (short l = 0; l < 3; ++l) {
    char* p[4];
    for (int c = 0; c < 4; ++c) p[c] = text[l][c].data();
    m_grid->ShowData(i, l, p, 0);
  }
  if (mark) m_grid->ShowBitMap(i, IDB_K090_SELECT, 0, 0);
  if (mynum) m_grid->ShowBitMap(i, IDB_K090_MYNUM, 1, 0);
  return 0;
}

LRESULT ClK090Dlg::OnGridDouble(WPARAM, LPARAM) {
  OnModify();
  return 0;
}

LRESULT ClK090Dlg::OnGridCurRow(WPARAM, LPARAM) {
  if (m_grid) m_current = m_grid->GetCurSel();
  return 0;
}

// The grid gives the clicked cell as line times 100 plus column.
LRESULT ClK090Dlg::OnGridClick(WPARAM cell, LPARAM) {
  if (cell == 0) Toggle();
  if (cell == 100) AskNumPass();
  return 0;
}

void ClK090Dlg::AskNumPass() {
  if (Index() == 0 || m_rows <= 0) return;
  m_current = m_grid->GetCurSel();
  if (m_current < 0 || m_current >= m_rows) return;
  StK090ROWDISPDATA* row = m_proc->GetRowDispData(m_current);
  if (row->MyNumAuth != 1) return;
  ClNumMgr* num = ClNumMgr::Instance();
  const long company = m_proc->GetSrvDBNo(m_current), start = m_proc->GetCurSrvDBNo();
  if (company == start) {
    if (num->DispPassDlg(this, 1, 0) == 0) {
      row->MyNumAuth = 2;
      num->SetAuthFlg(1);
    }
  } else {
    // The start company's session is put back as it was.
    const long flag = num->GetAuthFlg();
    char kept[31] = {};
    num->GetPass(kept);
    if (ClK090Proc::OpenSrvDB(company) >= 0) {
      num->Term();
      if (num->DispPassDlg(this, 1, 0) == 0) row->MyNumAuth = 2;
    }
    ClK090Proc::OpenSrvDB(start);
    num->Term();
    if (flag == 1) {
      num->SetAuthFlg(1);
      num->SetPass(kept);
      num->ReadMyNumber(1);
    }
    std::fill(std::begin(kept), std::end(kept), '\0');
  }
  m_grid->UpdateDraw(m_current);
  m_grid->SetFocus();
}

void ClK090Dlg::Toggle() {
  if (m_rows <= 0) return;
  m_current = m_grid->GetCurSel();
  if (m_current < 0 || m_current >= m_rows) return;
  StK090ROWDISPDATA* row = m_proc->GetRowDispData(m_current);
  const bool ready = m_eltax ? ClK090Proc::ReadyForELTax(*row) : ClK090Proc::ReadyForETax(*row);
  if (Selected(*row) == 1)
    Select(row, 0);
  else if (ready)
    Select(row, 1);
  m_grid->UpdateDraw(m_current);
}

void ClK090Dlg::SetAll(int flag) {
  for (long i = 0; i < m_rows; ++i) Select(m_proc->GetRowDispData(i), flag);
  if (m_grid) {
    m_grid->Invalidate();
    m_grid->SetFocus();
  }
}

long ClK090Dlg::CountSelected(long index) const {
  long n = 0;
  for (long i = 0; i < m_proc->GetRowCount(); ++i) {
    const StK090ROWDISPDATA& r = *m_proc->GetRowDispData(i);
    if (index == 2 ? r.EltaxOutput == 1 && ClK090Proc::ReadyForELTax(r)
                   : r.EtaxOutput == 1 && ClK090Proc::ReadyForETax(r))
      ++n;
  }
  return n;
}

void ClK090Dlg::OnProcedure() {
  m_eltax = Index() == 2;
  LayOut();
}

void ClK090Dlg::OnModify() {
  if (m_rows <= 0 || !m_grid) return;
  m_current = m_grid->GetCurSel();
  if (m_current < 0 || m_current >= m_rows) return;
  ClK090Info info(this);
  info.SetProc(m_proc, m_current);
  info.SetTallyYM(m_proc->GetKyuyoTukiInfo(m_current)->TallyYM);
  if (info.DoModal() == IDOK) m_proc->GetKyuyoTukiInfo(m_current)->TallyYM = static_cast<int32_t>(info.GetTallyYM());
  m_grid->UpdateDraw(m_current);
  m_grid->SetFocus();
}

void ClK090Dlg::OnNext() {
  const long index = Index();
  if (!SupportedYears(index)) return;
  switch (index) {
    case 0: RunGensen(); break;
    case 1: RunHoutei(); break;
    case 2: RunELTax(); break;
    default: ClMsgMgr::Instance()->DispErrMsg(this, kK090DNotYet, 0, ""); break;
  }
}

bool ClK090Dlg::SupportedYears(long index) {
  if (m_proc->CheckSupportedYear(index) != 0) return true;
  StCOMPINFO comp{};
  if (ClGyomuMgr::Instance()->GetCompInfo(&comp) < 0) return false;
  CConvYmd conv;
  const short western = m_proc->Gengou() ? 1 : 0;
  char served[64] = "", later[64] = "";
  conv.ConvSpYear(served, 20251231, 3, western);
  conv.ConvSpYear(later, 20261231, 3, western);
  return ClMsgMgr::Instance()->DispNmlMsg(this, 25624, nullptr, served, later, later) == IDYES;
}

long ClK090Dlg::CountForRun(long index, bool* locked) {
  if (locked) *locked = false;
  long n = 0;
  for (long i = 0; i < m_proc->GetRowCount(); ++i) {
    StK090ROWDISPDATA& r = *m_proc->GetRowDispData(i);
    if ((index == 2 ? r.EltaxOutput : r.EtaxOutput) != 1) continue;
    if (!(index == 2 ? ClK090Proc::ReadyForELTax(r) : ClK090Proc::ReadyForETax(r))) {
      if (index == 2)
        r.EltaxOutput = 0;
      else
        r.EtaxOutput = 0;
      continue;
    }
    ++n;
    if (r.MyNumAuth == 1 && locked) *locked = true;
  }
  return n;
}

namespace {

// A long list is cut for the box; the run log names everyone.
std::string K090DlgCut(std::string text) {
  constexpr int kLines = 15;
  size_t at = 0;
  for (int n = 0; n < kLines && at != std::string::npos; ++n) {
    const size_t end = text.find("\r\n", at);
    at = end == std::string::npos ? end : end + 2;
  }
  if (at != std::string::npos && at < text.size()) text = text.substr(0, at) + "　…（すべて実行ログに記録します）\r\n";
  return text;
}

}  // namespace

bool ClK090Dlg::AskLeftOut(long index) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  std::string text, late;
  long count = 0, lateCount = 0;
  if (const long r = m_proc->ListLeftOut(index, &text, &count, &late, &lateCount); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return false;
  }
  char head[64];
  if (count > 0) {
    std::snprintf(head, sizeof head, "%ld人\r\n", count);
    if (msg->DispNmlMsg(this, 25609, (head + K090DlgCut(text)).c_str()) != IDYES) return false;
  }
  if (lateCount > 0) {
    std::snprintf(head, sizeof head, "%ld件\r\n", lateCount);
    if (msg->DispNmlMsg(this, 25615, (head + K090DlgCut(late)).c_str()) != IDYES) return false;
  }
  return true;
}

bool ClK090Dlg::AskHeaderFields(long index) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  std::string text;
  long count = 0;
  if (const long r = m_proc->ListHeaderFindings(index, &text, &count); r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    return false;
  }
  if (count == 0) return true;
  char head[64];
  std::snprintf(head, sizeof head, "%ld件\r\n", count);
  return msg->DispNmlMsg(this, 25625, (head + K090DlgCut(text)).c_str()) == IDYES;
}

bool ClK090Dlg::ConfirmFolder(long index, CString* folder) {
  {
    ClK090Kakunin confirm(static_cast<int>(index), this);
    if (confirm.DoModal() != IDOK) return false;
    *folder = confirm.Folder();
  }
  const int32_t saved = static_cast<int32_t>(index);
  ClSaveMgr::Instance()->SetSaveData(2, kK090DProcedureKey, &saved, sizeof saved);
  return true;
}

void ClK090Dlg::EndRun(long result, int eltax) {
  if (result < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, result, 0, "");
    if (m_grid) m_grid->SetFocus();
  } else {
    ClK090End end(this);
    end.SetLogPath(m_proc->GetRunLogPath().c_str());
    end.SetEltax(eltax);
    end.DoModal();
  }
  LayOut();
}

void ClK090Dlg::RunGensen() {
  const long count = CountForRun(0, nullptr);
  if (count == 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -25704, 0, "");
    if (m_grid) m_grid->SetFocus();
    return;
  }
  if (!AskHeaderFields(0)) return;
  CString folder;
  if (!ConfirmFolder(0, &folder)) return;
  EndRun(m_proc->MakeETaxFile(0, folder, static_cast<int>(count)), 0);
}

void ClK090Dlg::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "K/k090dlg.htm"); }

void ClK090Dlg::OnPaint() {
  CPaintDC dc(this);
  if (m_grid && m_grid->GetSafeHwnd()) {
    CFont* old = dc.SelectObject(m_font);
    m_grid->ShowUpDownK090(&dc);
    dc.SelectObject(old);
  }
}

BOOL ClK090Dlg::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const HWND focus = ::GetFocus();
  const bool onGrid = m_grid && m_grid->GetSafeHwnd() && (focus == m_grid->GetSafeHwnd() || ::IsChild(m_grid->GetSafeHwnd(), focus));
  const bool onList = GetDlgItem(IDC_K090D_LIST) && focus == GetDlgItem(IDC_K090D_LIST)->GetSafeHwnd();
  switch (msg->wParam) {
    case VK_ESCAPE: return TRUE;
    case VK_F1: OnHelp(); return TRUE;
    case VK_F3: OnModify(); return TRUE;
    case VK_F5: OnSelectAll(); return TRUE;
    case VK_F6: OnReleaseAll(); return TRUE;
    case VK_F8: OnNext(); return TRUE;
    case VK_F12: OnEnd(); return TRUE;
    case VK_RETURN:
      if (onList) {
        if (CWnd* n = GetDlgItem(IDC_K090D_NEXT)) n->SetFocus();
        return TRUE;
      }
      if (onGrid) {
        OnModify();
        return TRUE;
      }
      break;
    case VK_SPACE:
      if (onGrid) {
        Toggle();
        return TRUE;
      }
      break;
    case VK_TAB:
      if (GetKeyState(VK_SHIFT) >= 0 && GetDlgItem(IDC_K090D_RELALL) &&
          focus == GetDlgItem(IDC_K090D_RELALL)->GetSafeHwnd() && m_grid) {
        m_grid->SetFocus();
        return TRUE;
      }
      break;
    default: break;
  }
  return CDialog::PreTranslateMessage(msg);
}
