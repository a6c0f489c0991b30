// The bonus bank-transfer window (see ClR040Wnd.h): creation, the grid, the
// search, the check boxes, the transfer file, printing and the text export.
#include "ClR040Wnd.h"
#include "frame/ScreenMaker.h"
#include "frame/TextOutSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "ClFileMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClR040FndD.h"
#include "ClR040Proc.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "wlib/ClTxtOutDlg.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "ClBankPayDlg.h"
#include "print/PrnMgr.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

constexpr long kR040Code = 4040;

void R040Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

char kHelp[] = "ヘルプ", kSearch[] = "検索", kPrint[] = "印刷", kText[] = "テキスト", kFd[] = "銀行ＦＤ", kEnd[] = "終了",
     kNone[] = "";
char* gR040Keys[12] = {kHelp, kNone, kNone, kNone, kSearch, kNone, kNone, kPrint, kText, kNone, kFd, kEnd};
char kCol0[] = "  銀　行　名   ", kCol1[] = "  支　店　名   ", kCol2[] = "科目 ", kCol3[] = "口座番号 ",
     kCol4[] = "社員コード ", kCol5[] = "  受　取　人   ", kCol6[] = "  振 込 金 額  ";
char* gR040Cols[7] = {kCol0, kCol1, kCol2, kCol3, kCol4, kCol5, kCol6};
short gR040Formats[7] = {1, 1, 0, 2, 2, 1, 2};

// The older per-user settings: the detail display, and the two print flags.
struct StR040OLDPRN {
  int32_t SakiTotal, AllNames;
};

bool SameAccount(const StBPAYMOTOBANKCOMBODATA& a, const StBPAYMOTOBANKCOMBODATA& b) {
  return a.BankCode == b.BankCode && a.ShitenCode == b.ShitenCode;
}

}  // namespace

ClR040Wnd::ClR040Wnd() = default;

ClR040Wnd::~ClR040Wnd() {
  delete m_proc;
}

ClR040Proc* ClR040Wnd::MakeProc() { return new (std::nothrow) ClR040Proc; }

long ClR040Wnd::NewProc() {
  delete m_proc;
  m_proc = MakeProc();
  if (!m_proc) return -10000;
  if (long r = m_proc->Init(); r < 0) return r;
  return m_proc->CreateAccess();
}

void ClR040Wnd::PayDateText(char* out, size_t size) const {
  char date[48] = {};
  CConvYmd ymd;
  if (m_era == 0) ymd.ConvWareki(date, m_payDate, 3);
  else ymd.ConvSeireki(date, m_payDate, 3);
  std::snprintf(out, size, "支給日  %s", date);
}

int ClR040Wnd::Create(const char* title, long style) {
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kR040Code).GetString();
  static StDBUPDATEINFO masks = {{0, 0x82033005, 4, 0}};
  SetBaseParam(245, gR040Keys, gR040Cols, 7, m_title.data(), &masks);
  auto fail = [&](long code) {
    R040Show(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  if (long r = NewProc(); r < 0) return fail(r);
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  gm->GetGengou(&m_era);
  StBCNTINFO cnt{};
  if (long r = gm->GetBcntInfo(&cnt); r < 0) return fail(r);
  m_yearCount = cnt.CurrentBonusCount;
  m_cond.YearCount = static_cast<int32_t>(m_yearCount);
  long ids[99] = {}, n = 0;
  if (long r = ReadAllGroups(&n, ids); r < 0) return fail(r);
  m_cond.GroupCount = static_cast<int32_t>(n);
  for (long i = 0; i < n; ++i) m_cond.GroupID[i] = static_cast<int32_t>(ids[i]);
  if (long r = GetBonusInfo(&m_payDate, m_bonusName); r < 0) return fail(r);
  return ClBaseWnd::Create(m_title.c_str(), style);
}

long ClR040Wnd::GetBonusInfo(long* payDate, char* name) {
  return R040BonusInfo(m_yearCount, payDate, name, sizeof m_bonusName);
}

long ClR040Wnd::ReadAllGroups(long* count, long* ids) {
  const long r = m_proc ? m_proc->GetGroup(count, ids) : -10007;
  return r < 0 ? r : 0;
}

long ClR040Wnd::ReadDlgitSettings() {
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  StDLGIINFO rec{};
  long rows = 0;
  if (gm->GetDlgitInfo(kR040Code, 1, &rec, &rows) >= 0 && rows > 0) {
    m_detail = std::atol(rec.SaveData);
  } else {
    int32_t v = 0;
    if (ClSaveMgr::Instance()->GetSaveData(2, "R0400000", &v, sizeof v) == 0) m_detail = v;
  }
  rec = StDLGIINFO{}, rows = 0;
  if (gm->GetDlgitInfo(kR040Code, 2, &rec, &rows) >= 0 && rows > 0) m_zero = std::atol(rec.SaveData);
  return 0;
}

long ClR040Wnd::ReadPrintSettings() {
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  m_prn.SakiTotal = m_prn.AllNames = 0;
  for (long branch : {3L, 4L}) {
    StDLGIINFO rec{};
    long rows = 0;
    // The print record is packed: its fields are set by name, never bound.
    auto set = [this, branch](int32_t v) {
      if (branch == 3) m_prn.SakiTotal = v;
      else m_prn.AllNames = v;
    };
    if (gm->GetDlgitInfo(kR040Code, branch, &rec, &rows) >= 0 && rows > 0) {
      set(static_cast<int32_t>(std::atol(rec.SaveData)));
      continue;
    }
    StR040OLDPRN old{};
    const long r = ClSaveMgr::Instance()->GetSaveData(2, "R0400002", &old, sizeof old);
    if (r == -5) set(0);
    else if (r == 0) m_prn.SakiTotal = old.SakiTotal, m_prn.AllNames = old.AllNames;
  }
  return 0;
}

long ClR040Wnd::SaveDlgitSettings() {
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  const long values[] = {m_detail, m_zero, m_prn.SakiTotal, m_prn.AllNames};
  for (long branch = 1; branch <= 4; ++branch) {
    StDLGIINFO rec{};
    long rows = 0;
    if (long r = gm->GetDlgitInfo(kR040Code, branch, &rec, &rows); r < 0) return r;
    char text[16];
    std::snprintf(text, sizeof text, "%ld", values[branch - 1]);
    if (long r = gm->UpdateDlgit(kR040Code, branch, rows > 0 ? 1 : 0, text, 1); r < 0) return r;
  }
  return 0;
}

long ClR040Wnd::CreateData() {
  if (!m_reloading) {
    ReadDlgitSettings();
    m_fd.FurikomiYMD = static_cast<int32_t>(m_payDate);
    m_fd.Moto = StBPAYMOTOBANKCOMBODATA{};
    std::memset(m_fd.FileName, 0, sizeof m_fd.FileName);
    m_fd.CrLf = 1, m_fd.Eof = 1, m_fd.Comma = 0;
    m_prn.FurikomiYMD = static_cast<int32_t>(m_payDate);
    m_prn.Moto = StBPAYMOTOBANKCOMBODATA{};
    ReadPrintSettings();
  }
  char text[2048];
  R040CallText(text, sizeof text, 0, m_zero ? 1 : 0, m_cond);
  return m_proc->CreateRecordset(text);
}

long ClR040Wnd::CreateCtrl() {
  StCTRLITEM items[] = {{10, 1, 0, 0, "明細表示(&V)", 'V', -53},
                        {0, 2, 0, 30, "", 0, 0},
                        {11, 1, 0, 0, "振込金額がゼロを表示(&C)", 'C', -65}};
  PayDateText(items[1].label, sizeof items[1].label);
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  std::memcpy(m_CtrlItem, items, sizeof items);
  m_lFuncCode = kR040Code;
  if (long r = ClBaseWnd::CreateCtrl(); r < 0) return r;
  SetCheck(10, m_detail ? BST_CHECKED : BST_UNCHECKED);
  SetCheck(11, m_zero ? BST_CHECKED : BST_UNCHECKED);
  LockKeys();
  return 0;
}

int ClR040Wnd::InitMtrx() {
  const long rows = m_proc ? m_proc->GetDataCnt(m_detail) : 0;
  return InitialMtrx(rows, 1, 0, gR040Formats, 7, gR040Cols, 0, 0, static_cast<short>(m_lMtrxTop), 1, 0, nullptr, -1,
                     0)
             ? 1
             : 0;
}

void ClR040Wnd::LockKeys() {
  const long rows = m_proc ? m_proc->GetDataCnt(m_detail) : 0;
  if (m_pFuncBar) m_pFuncBar->SetLockMask(rows ? 0 : 0x80 | 0x100 | 0x400);
}

long ClR040Wnd::RowTexts(long row, std::string cells[7], int* payeeRight) {
  StBPAYMTRXDATA rec{};
  if (long r = m_proc->GetData(&rec, row, m_detail, 0, 1); r < 0) return r;
  cells[0] = rec.BankName, cells[1] = rec.ShitenName, cells[2] = rec.Kamoku, cells[3] = rec.KozaNo;
  cells[4] = rec.ShainCode, cells[5] = rec.Name;
  const bool heading = !std::strcmp(rec.Name, "＜振込元＞");
  cells[6].clear();
  if (!heading) {
    char amount[40] = {};
    m_Conv.ConvCYtoStr(amount, rec.Kin, static_cast<short>(*rec.ShainCode ? 9 : 11), 0);
    cells[6] = amount;
  }
  *payeeRight = !heading && !*rec.ShainCode ? 1 : 0;
  return 0;
}

long ClR040Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const long row = static_cast<long>(lParam);
  std::string cells[7];
  int right = 0;
  if (long r = RowTexts(row, cells, &right); r < 0) {
    R040Show(this, r);
    PostMessage(WM_CLOSE);
    return 0;
  }
  if (m_pMtrx) m_pMtrx->SetCellMode(right ? 2 : 1, 0, 5);
  char* texts[7];
  for (int i = 0; i < 7; ++i) texts[i] = cells[i].data();
  ShowMtrxData(row, 0, texts, 0);
  return 0;
}

void ClR040Wnd::ShowMtrxTotal(CDC* dc) {
  if (!m_proc || !m_pMtrx) return;
  long count = 0;
  CY total{};
  m_proc->GetTotalData(&count, &total);
  char label[] = "＜合計＞", grouped[32], people[40], amount[40] = {};
  m_Conv.CommaStr(grouped, static_cast<LONG>(count));
  std::snprintf(people, sizeof people, "%s件", grouped);
  m_Conv.ConvCYtoStr(amount, total, 11, 0);
  MTRX_DLINE rec{0, 0, 0, 0, 1, label};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  rec = {0, 0, 5, 5, 2, people};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  rec = {0, 0, 6, 6, 2, amount};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
}

long ClR040Wnd::OnBtnClicked(WPARAM wParam, LPARAM lParam) {
  const long id = static_cast<long>(wParam);
  if (id == 10) {
    m_detail = GetCheck(10) == BST_CHECKED ? 1 : 0;
    if (!InitMtrx()) R040Show(this, -10003);
    Invalidate();
    ResizeCtrl();
    return 0;
  }
  if (id == 11) {
    m_zero = GetCheck(11) == BST_CHECKED ? 1 : 0;
    RecreateData(0);
    return 0;
  }
  return ClBaseWnd::OnBtnClicked(wParam, lParam);
}

void ClR040Wnd::RecreateData(int fromSearch) {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　集計中").c_str());
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  auto close = [&](long code, bool hide) {
    scale.EndScale();
    ::SetCursor(old);
    if (hide) ShowWindow(SW_HIDE);
    R040Show(this, code);
    PostMessage(WM_CLOSE);
  };
  if (m_proc) m_proc->Release();
  SetRedraw(FALSE);
  if (!InitMtrx()) return SetRedraw(TRUE), close(-10003, true);
  if (long r = NewProc(); r < 0) return SetRedraw(TRUE), close(r, false);
  m_reloading = 1;
  const long r = CreateData();
  m_reloading = 0;
  if (r < 0 && r != -10800) return SetRedraw(TRUE), close(r, true);
  char text[128];
  PayDateText(text, sizeof text);
  SetWindowTextA(0, text);
  SetCheck(10, m_detail ? BST_CHECKED : BST_UNCHECKED);
  if (!InitMtrx()) return SetRedraw(TRUE), close(-10003, true);
  SetRedraw(TRUE);
  scale.EndScale();
  ::SetCursor(old);
  if (r == -10800 && fromSearch == 1) R040Show(this, -10800);
  Invalidate();
  ResizeCtrl();
}

void ClR040Wnd::OnF5Key() {
  ClR040FndD dlg(this, &m_cond);
  const INT_PTR answer = dlg.DoModal();
  if (answer == IDOK) {
    m_yearCount = m_cond.YearCount;
    if (long r = GetBonusInfo(&m_payDate, m_bonusName); r < 0) return R040Show(this, r);
    m_fd.FurikomiYMD = m_prn.FurikomiYMD = static_cast<int32_t>(m_payDate);
    RecreateData(1);
  } else if (answer != IDCANCEL) {
    R040Show(this, static_cast<long>(answer));
  }
  if (m_pMtrx) m_pMtrx->SetFocus();
}

void ClR040Wnd::OnF11Key() {
  ClBankPayFBD dlg(this, m_fd, m_era, m_proc, 1, m_payDate, m_payDate);
  dlg.SetSaveID("R0400005");
  dlg.SetParentID(kR040Code);
  const INT_PTR answer = dlg.DoModal();
  if (answer < 0) return R040Show(this, static_cast<long>(answer));
  if (answer != IDOK) return;
  ClScaleDlg scale(32772, nullptr);
  scale.StartScale(this, "ファームバンキング用データの作成", "指定銀行検索中...", 0, "中断");
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  long unconverted = 0;
  const long r = m_proc->WriteFBData(&m_fd, &scale, &unconverted, 1);
  ::SetCursor(old);
  if (r < 0) {
    scale.EndScale();
    return R040Show(this, r);
  }
  scale.EndScale();
  dlg.SendFileAndSaveData(this);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_fd.FileName);
  log->InsertLogData(kR040Code, 17300, 5, 0, 0);
  // The transfers whose names could not be converted follow the message.
  const std::string names = "\r\n" + m_proc->UnconvertedNames();
  ClMsgMgr::Instance()->DispNmlMsg(this, unconverted == 1 ? 15301 : 15300, unconverted == 1 ? names.c_str() : nullptr);
}

void ClR040Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "R/R040win.htm"); }

BOOL ClR040Wnd::OnQueryEndSession() { return ClBaseWnd::OnQueryEndSession(); }

void ClR040Wnd::OnClose() {
  if (long r = SaveDlgitSettings(); r < 0) R040Show(this, r);
  ClBaseWnd::OnClose();
}

long ClR040Wnd::GetGroupCaption(char* caption, size_t size) {
  if (!caption || !size) return -10007;
  *caption = 0;
  if (m_cond.GroupCount <= 0) return 0;
  StPCNTINFO g{};
  long rows = 0;
  if (ClTblAcr::Instance()->GetPcntInfo(&g, m_cond.GroupID[0], &rows) < 0 || rows <= 0) return 0;
  if (m_cond.GroupCount == 1) std::snprintf(caption, size, "%s", g.GroupName);
  else if (m_cond.UnselectedCount == 0) std::snprintf(caption, size, "%s", "全グループ");
  else std::snprintf(caption, size, "%s 他", g.GroupName);
  return 0;
}

// ---- printing -----------------------------------------------------------------------------------

long ClR040Wnd::ChoosePayingAccount() {
  std::vector<StBPAYMOTOBANKCOMBODATA*> list;
  struct Free {
    std::vector<StBPAYMOTOBANKCOMBODATA*>& l;
    ~Free() {
      for (auto* e : l) delete e;
    }
  } free{list};
  if (long r = m_proc->GetCompMotoBankData(&list); r < 0) return r;
  const bool saki = m_prn.SakiTotal != 0;
  const StBPAYMOTOBANKCOMBODATA& chosen = saki ? m_prn.IraiBank : m_prn.Moto;
  bool found = false;
  for (auto* e : list) found = found || SameAccount(*e, chosen);
  if (!found) {
    if (!saki && !list.empty()) {
      if (m_inEndPrint) {
        ClMsgMgr::Instance()->SetDtlMsg("振込元が存在しません。");
        return -10450;
      }
      m_prn.Moto = *list.front();
    } else if (saki && (chosen.BankCode || chosen.ShitenCode)) {
      if (m_inEndPrint) {
        ClMsgMgr::Instance()->SetDtlMsg("振込元が存在しません。");
        return -10450;
      }
      m_prn.IraiBank = StBPAYMOTOBANKCOMBODATA{};
    }
  }
  if (!*m_prn.Moto.BankName && !list.empty()) m_prn.Moto = *list.front();
  return list.empty() ? 1 : 0;
}

void ClR040Wnd::OnF8Key() {
  const long chosen = ChoosePayingAccount();
  if (chosen < 0) return R040Show(this, chosen);
  ClPrnMgr* pm = ClPrnMgr::Instance();
  int r = pm->DispPrnDlg(this, "R040", 1, nullptr);
  // The transfer request needs a paying account with transfers.
  while (r == -10405 && chosen == 1 && m_reportType == 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -15302, 0, nullptr, "賞与");
    r = pm->DispPrnDlg(this, "R040", 1, nullptr);
  }
  if (r < 0) return R040Show(this, r);
  if (long started = pm->StartOutput(r); started < 0) R040Show(this, started);
}

long ClR040Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  m_reportType = static_cast<long>(wParam);
  auto* block = reinterpret_cast<unsigned char*>(lParam);
  const int16_t mode = m_reportType == 0 ? 0 : 1;
  if (block) std::memcpy(block + 32, &mode, sizeof mode);
  ClPrnMgr::Instance()->SetShoshikiFlag(m_reportType == 0 ? 0xFFFFF3FAul : 0xFFFFFFFFul);
  return 0;
}

long ClR040Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  m_reportType = static_cast<long>(wParam);
  m_firstPage = 0;
  long pages = 0;
  if (!m_prn.SakiTotal) {
    pages = m_proc->GetMaxPage(&m_prn, m_reportType, m_detail, &m_firstPage);
  } else {
    char text[2048];
    const bool filter = m_reportType != 1 && m_prn.IraiBank.BankCode > 0;
    R040CallText(text, sizeof text, filter ? 2 : 1, m_zero ? 1 : 0, m_cond, filter ? &m_prn.IraiBank : nullptr);
    const long r = m_proc->CreateRecordsetSaki(text);
    if (r < 0) {
      if (r != -10800) R040Show(this, r);
      pages = 0;
    } else {
      pages = m_proc->GetMaxPageSaki(&m_prn, m_reportType, m_detail, &m_firstPage);
    }
  }
  m_pages = pages;
  m_reported = m_reportType == 0 ? 3 * pages : pages;
  ClPrnMgr::Instance()->SetMaxPage(m_reported);
  return 0;
}

long ClR040Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  const long page = static_cast<long>(wParam);
  m_reportType = static_cast<long>(lParam);
  char caption[64];
  GetGroupCaption(caption, sizeof caption);
  if (m_reportType == 0) {
    if (m_prn.SakiTotal) m_proc->SetKF212FormDataSaki(page, &m_prn, m_firstPage, m_pages);
    else m_proc->SetKF212FormData(page, &m_prn, m_firstPage, m_pages);
    return 0;
  }
  char title[64];
  std::snprintf(title, sizeof title, "（%s）", m_bonusName);
  if (m_prn.SakiTotal) m_proc->SetNormalFormDataSaki(1, page, &m_prn, m_era, title, m_detail, caption);
  else m_proc->SetNormalFormData(1, page, &m_prn, m_era, title, m_detail, caption);
  return 0;
}

long ClR040Wnd::PrnShousai(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = PrintDetailParent(wParam, this);
  ClBankPayPrnD dlg(parent ? parent : this, m_prn, m_era, m_proc, 1, static_cast<long>(lParam), m_payDate, m_payDate);
  return static_cast<long>(dlg.DoModal());
}

long ClR040Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  m_inEndPrint = 1;
  ClBaseWnd::EndPrint(wParam, lParam);
  m_inEndPrint = 0;
  return 0;
}

// ---- text export --------------------------------------------------------------------------------

void ClR040Wnd::OnF9Key() {
  ClTxtOutDlg* dlg = new (std::nothrow) ClTxtOutDlg(this);
  r040text::Layouts* l = new (std::nothrow) r040text::Layouts;
  std::vector<StTAOrder> order;
  auto cleanup = [&] {
    delete l;
    delete dlg;
  };
  if (!dlg || !l) return cleanup(), R040Show(this, -10000);
  const StTXTOUTSAVE save = textout::Load("R0400003");
  textout::Preset(*dlg, save, *save.Path ? CString(save.Path) : textout::InDocuments("賞与銀行振込.txt"));
  if (!r040text::Make(l)) return cleanup(), R040Show(this, -10000);
  ClTextAccessor* body = l->bodyAcr.get();
  long kind = 0;
  char out[261] = {};
  if (!textout::Ask(*dlg, body, &order, "R0400004", kR040Code, &kind, out, sizeof out)) return cleanup();
  textout::Follow(*dlg, body, l->titleAcr.get(), {l->headAcr.get()});
  char caption[64];
  GetGroupCaption(caption, sizeof caption);
  const long r = m_proc->WriteText(l->headAcr.get(), l->titleAcr.get(), body, kind, out, m_bonusName, m_payDate,
                                   caption, m_detail, m_zero, m_era);
  body->SaveOrder(0);
  dlg->SendFileAndSaveData(this);
  textout::Store(*dlg, "R0400003", kind, out);
  if (r < 0) return cleanup(), R040Show(this, r);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_proc->GetDataCnt(m_detail));
  log->SetArray(dlg->OutputLogName(kind, out, 261));
  log->InsertLogData(kR040Code, 10500, 5, 0, 0);
  cleanup();
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenR040, ClR040Wnd)
