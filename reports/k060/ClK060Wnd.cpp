// The annual pay list window (see ClK060Wnd.h): creation after the
// conditions dialog, the lines in the grid with the total line, F7, a
// reload on a data change, the pages of 29 lines and the text export. The
// pages and the export read the lines of the tally the grid shows.
#include "ClK060Wnd.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "wlib/ClTxtOutDlg.h"
#include "common/ReportText.h"
#include "frame/ScreenMaker.h"
#include "frame/TextOutSettings.h"
#include "k060/ClK060Proc.h"
#include "k060/ClK060ShuD.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/cstring.h"
#include "win/mbcs.h"
#include "win/wndres.h"
#include "wlib/conv.h"
#include "wlib/decimal.h"
#include "wlib/intermtrx.h"

namespace {

constexpr long kK060Code = 8060;
char kK060Help[] = "ヘルプ", kK060Joken[] = "集計条件", kK060Print[] = "印刷", kK060Text[] = "テキスト",
     kK060End[] = "終了", kK060None[] = "";
char* gK060Keys[12] = {kK060Help, kK060None, kK060None, kK060None,  kK060None, kK060None,
                       kK060Joken, kK060Print, kK060Text, kK060None, kK060None, kK060End};
char kK060T0[] = "　　　部　門　　　", kK060T1[] = "社員コード", kK060T2[] = "      氏  名      ",
     kK060T3[] = "給与総支給額", kK060T4[] = "賞与総支給額", kK060T5[] = "　総支給額　";
short gK060Formats[6] = {1, 1, 1, 2, 2, 2};

std::string K060Amount(int64_t cy) {
  CY v;
  v.int64 = cy;
  char t[64] = "";
  CConv().ConvCYtoStr(t, v, 11, 0);
  return t;
}

// The text-export layouts: name, width, 0, offset, size, kind, selected.
const StTAFormat kK060Head[] = {{"集計期間", 41, 0, 0, 42, 0, 1},
                                {"部門", 27, 0, 42, 28, 0, 1},
                                {"役職", 27, 0, 70, 28, 0, 1},
                                {"性別", 17, 0, 98, 18, 0, 1}};
const StTAFormat kK060Titles[] = {{"所属", 30, 0, 0, 31, 0, 1},         {"社員コード", 10, 0, 31, 11, 0, 1},
                                  {"氏名", 30, 0, 42, 31, 0, 1},         {"給与総支給額", 12, 0, 73, 13, 0, 1},
                                  {"賞与総支給額", 12, 0, 86, 13, 0, 1}, {"総支給額", 12, 0, 99, 13, 0, 1}};
const StTAFormat kK060Body[] = {{"部門", 30, 0, 0, 31, 0, 1},         {"社員コード", 10, 0, 31, 11, 0, 1},
                                {"氏名", 30, 0, 42, 31, 0, 1},         {"給与総支給額", 12, 0, 73, 8, 1, 1},
                                {"賞与総支給額", 12, 0, 81, 8, 1, 1}, {"総支給額", 12, 0, 89, 8, 1, 1}};


}  // namespace

ClK060Wnd::ClK060Wnd() = default;

ClK060Wnd::~ClK060Wnd() { delete m_pProc; }

void ClK060Wnd::Show(long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), code, 0, "");
}

long ClK060Wnd::InitCond() {
  if (long r = m_pProc->GetGengou(&m_nGengou); r < 0) return r;
  if (long r = m_pProc->GetNowYM(m_nowYM); r < 0) return r;
  // The twelve months up to the current processing month: a period that
  // starts there would lie eleven months in the future.
  const long e = m_nowYM[0], m = e % 100 - 11;
  m_cond.End = static_cast<int32_t>(e);
  m_cond.Start = static_cast<int32_t>(m < 1 ? (e / 100 - 1) * 100 + m + 12 : e / 100 * 100 + m);
  return 0;
}

int ClK060Wnd::AskConditions() {
  ClK060ShuD dlg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd());
  dlg.m_pProc = m_pProc;
  dlg.m_Cond = m_cond;
  dlg.m_nGengou = m_nGengou;
  dlg.m_pConv = &m_ConvYmd;
  if (dlg.DoModal() != IDOK) return 0;
  m_cond = dlg.m_Cond;
  return IDOK;
}

void ClK060Wnd::SetMtrxTitle() {
  char* all[6] = {kK060T0, kK060T1, kK060T2, kK060T3, kK060T4, kK060T5};
  const int skip = m_cond.Order == 1 ? 0 : 1;
  m_nCols = static_cast<short>(6 - skip);
  for (int i = 0; i < 6; ++i) m_pTitles[i] = i + skip < 6 ? all[i + skip] : nullptr;
}

int ClK060Wnd::Create(const char* title, long style) {
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kK060Code).GetString();
  auto fail = [&](long code) {
    Show(code);
    delete this;
    return 0;
  };
  m_pProc = new (std::nothrow) ClK060Proc;
  if (!m_pProc) return fail(-10000);
  m_pProc->SetConvYmd(&m_ConvYmd);
  if (long r = m_pProc->Init(); r < 0) return fail(r);
  if (long r = InitCond(); r < 0) return fail(r);
  if (AskConditions() != IDOK) return fail(0);
  SetMtrxTitle();
  static StDBUPDATEINFO masks = {{0, 0x8A009003, 0, 0}};
  SetBaseParam(230, gK060Keys, m_pTitles, m_nCols, m_title.data(), &masks);
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBSUM"));
  return ClBaseWnd::Create(m_title.c_str(), style);
}

long ClK060Wnd::Tally() {
  long n = 0;
  std::memset(m_totals, 0, sizeof m_totals);
  m_nRowCnt = 0;
  if (long r = m_pProc->SelectSyain(&m_cond, &n); r < 0) return r;
  if (long r = m_pProc->MakeSyainList(n); r < 0) return r;
  m_pProc->MakeTotal(m_totals);
  m_nRowCnt = n;
  return 0;
}

long ClK060Wnd::CreateData() {
  if (long r = Tally(); r < 0) return r;
  return m_nRowCnt == 0 ? -15400 : 0;
}

long ClK060Wnd::CreateCtrl() {
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  m_CtrlItem[0] = {0, 1, 0, 100, "集計期間", 0, 0};
  m_CtrlItem[1] = {1, 1, 1, 100, "役職", 0, 0};
  m_lFuncCode = kK060Code;
  if (long r = ClBaseWnd::CreateCtrl(); r < 0) return r;
  ShowConditions();
  SetTitleOrder();
  return 0;
}

void ClK060Wnd::ShowConditions() {
  std::string a, b;
  m_pProc->GetJokenText(m_cond, &a, &b, 0);
  std::vector<char> t1(a.begin(), a.end()), t2(b.begin(), b.end());
  t1.push_back('\0'), t2.push_back('\0');
  if (m_pStatic[0]) SetWindowTextA(0, t1.data());
  if (m_pStatic[1]) SetWindowTextA(1, t2.data());
}

void ClK060Wnd::SetTitleOrder() {
  if (!IsDispTitleBar() || (m_cond.Order != 0 && m_cond.Order != 1)) return;
  SetTitleText((m_title + (m_cond.Order ? " (部門順)" : " (社員順)")).c_str());
}

void ClK060Wnd::LockOutput() {
  if (ClFunctionBar* bar = GetFunctionBar()) bar->SetLockMask(m_nRowCnt > 0 ? 0 : 0x180);
}

int ClK060Wnd::InitMtrx() {
  const int ok = InitialMtrx(m_nRowCnt, 1, 0, gK060Formats + (m_cond.Order == 1 ? 0 : 1), m_nCols, m_pTitles, 0, 0,
                             static_cast<short>(m_lMtrxTop), 1, 0, nullptr, 1, 1);
  if (!ok || !m_pMtrx) return 0;
  LockOutput();
  return 1;
}

void ClK060Wnd::RowTexts(long r, std::string cells[6], unsigned long* colour) const {
  for (int i = 0; i < 6; ++i) cells[i].clear();
  if (colour) *colour = 0;
  const auto& lines = m_pProc->Lines();
  if (r < 0 || size_t(r) >= lines.size()) return;
  const StK060SYAINLINE& l = lines[size_t(r)];
  int c = 0;
  if (m_cond.Order == 1) cells[c++] = r == 0 || lines[size_t(r) - 1].BumonId != l.BumonId ? l.BumonName : "";
  cells[c++] = l.ShainCode;
  cells[c++] = l.Name;
  cells[c++] = K060Amount(l.Kyuyo);
  cells[c++] = K060Amount(l.Syoyo);
  cells[c++] = K060Amount(l.Total);
  if (colour) *colour = l.TaishokuYMD != 18991230 ? 0xFF0000ul : 0;
}

long ClK060Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  std::string cells[6];
  unsigned long colour = 0;
  RowTexts(static_cast<long>(lParam), cells, &colour);
  std::vector<char> buf[6];
  char* p[6];
  for (int i = 0; i < 6; ++i) {
    buf[i].assign(cells[i].begin(), cells[i].end());
    buf[i].push_back('\0');
    p[i] = buf[i].data();
  }
  ShowMtrxData(static_cast<long>(lParam), 0, p, colour);
  return 0;
}

void ClK060Wnd::TotalTexts(std::string cells[4]) const {
  cells[0] = K060Amount(m_totals[0]) + "人";
  for (int i = 1; i < 4; ++i) cells[i] = K060Amount(m_totals[i]);
}

void ClK060Wnd::ShowMtrxTotal(CDC* dc) {
  if (!m_pMtrx) return;
  char label[] = "  合計";
  MTRX_DLINE head{0, 0, 0, 0, 1, label};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&head));
  std::string cells[4];
  TotalTexts(cells);
  const short c = m_cond.Order == 1 ? 2 : 1;
  for (short i = 0; i < 4; ++i) {
    std::vector<char> t(cells[i].begin(), cells[i].end());
    t.push_back('\0');
    MTRX_DLINE rec{0, 0, static_cast<short>(c + i), static_cast<short>(c + i), 2, t.data()};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  }
}

void ClK060Wnd::Retally(bool reload) {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　集計中").c_str());
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  long r = 0;
  if (reload && (r = m_pProc->GetGengou(&m_nGengou)) >= 0) r = m_pProc->GetNowYM(m_nowYM);
  if (reload) ShowConditions();
  if (r >= 0) r = Tally();
  ::SetCursor(old);
  if (r < 0) {
    // No old or partial lines: the list is empty and F8, F9 locked.
    m_nRowCnt = 0;
    std::memset(m_totals, 0, sizeof m_totals);
    scale.EndScale();
    Show(r);
    InitMtrx();
    LockOutput();
    Invalidate();
    return;
  }
  if (!InitMtrx()) {
    scale.EndScale();
    Show(-10003);
    Invalidate();
    ResizeCtrl();
    LockOutput();
    return;
  }
  Invalidate();
  ResizeCtrl();
  scale.EndScale();
  if (m_nRowCnt <= 0) Show(-25200);
}

void ClK060Wnd::ReloadData() { Retally(true); }

void ClK060Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "K/k060win.htm"); }

void ClK060Wnd::OnF7Key() {
  if (AskConditions() != IDOK) return;
  SetTitleOrder();
  SetMtrxTitle();
  ShowConditions();
  Retally(false);
}

void ClK060Wnd::OnF8Key() {
  if (m_nRowCnt < 1) return;
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int r = pm->DispPrnDlg(this, "K060", 0, nullptr);
  if (r < 0) return Show(r);
  if (r < 10 || r > 13) return;
  if (long started = pm->StartOutput(r); started < 0) Show(started);
}

long ClK060Wnd::SetMaxPage(WPARAM, LPARAM) {
  m_nPages = GetMaxPage(m_nRowCnt);
  ClPrnMgr::Instance()->SetMaxPage(m_nPages);
  return 0;
}

long ClK060Wnd::SetFormData(WPARAM wParam, LPARAM) {
  const long page = static_cast<long>(wParam);
  ClPrnMgr* pm = ClPrnMgr::Instance();
  std::vector<std::pair<std::string, std::string>> f;
  char company[96] = "";
  if (ClGyomuMgr::Instance()->GetCompName(company) < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("会社情報の取得に失敗しました。");
    pm->SetErrCode(-10450);
    return 0;
  }
  std::string a, b;
  m_pProc->GetJokenText(m_cond, &a, &b, 1);
  char date[16];
  std::snprintf(date, sizeof date, "%ld", m_nGengou);
  f.push_back({"Title", ""});
  f.push_back({"CompanyName", company});
  f.push_back({"Page", ""});
  f.push_back({"Jyouken1", a});
  f.push_back({"Jyouken2", b});
  f.push_back({"Date", date});
  if (m_cond.Order == 1) f.push_back({"BumonTitle", "所属"});
  const auto& lines = m_pProc->Lines();
  long prev = -1;
  auto field = [](int col, int slot) {
    char n[8];
    std::snprintf(n, sizeof n, "D%1d%03d", col, slot);
    return std::string(n);
  };
  for (int i = 1; i <= kSlots; ++i) {
    const long at = (page - 1) * kSlots + i - 1;
    if (at >= m_nRowCnt || size_t(at) >= lines.size()) break;
    const StK060SYAINLINE& l = lines[size_t(at)];
    if (m_cond.Order == 1 && (i == 1 || l.BumonId != prev)) f.push_back({field(1, i), l.BumonName});
    prev = l.BumonId;
    f.push_back({field(2, i), l.ShainCode});
    f.push_back({field(3, i), l.Name});
    f.push_back({field(4, i), K060Amount(l.Kyuyo)});
    f.push_back({field(5, i), K060Amount(l.Syoyo)});
    f.push_back({field(6, i), K060Amount(l.Total)});
  }
  if (page == GetMaxPage(m_nRowCnt)) {
    f.push_back({field(1, kSlots), "合計"});
    f.push_back({field(3, kSlots), CountText(m_totals[0] / 10000)});
    for (int c = 0; c < 3; ++c) f.push_back({field(4 + c, kSlots), K060Amount(m_totals[1 + c])});
  }
  constexpr size_t kFields = 181;
  std::unique_ptr<StFLAGINFO[]> flags(new (std::nothrow) StFLAGINFO[2]);
  std::unique_ptr<StOBJINFO[]> objs(new (std::nothrow) StOBJINFO[kFields]);
  if (!flags || !objs) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    pm->SetErrCode(-10450);
    return 0;
  }
  flags[0].strName = "Frame", flags[0].nFlag = 1;
  flags[1].strName = "Data", flags[1].nFlag = 1;
  for (size_t i = 0; i < kFields; ++i) objs[i].strName = "", objs[i].strValue = "";
  for (size_t i = 0; i < f.size() && i < kFields; ++i) objs[i].strName = f[i].first.c_str(), objs[i].strValue = f[i].second.c_str();
  StFORMINFO form;
  form.nFlagCount = 2;
  form.nObjCount = static_cast<int32_t>(kFields);
  form.pFlag = flags.get();
  form.pObj = objs.get();
  pm->SetFormData(&form);
  return 0;
}

std::string ClK060Wnd::CountText(int64_t count) {
  char digits[32] = "", right[40];
  CConv().CommaStr(digits, static_cast<__int64>(count));
  std::snprintf(right, sizeof right, "%30s", (std::string(digits) + "人").c_str());
  return right;
}

void ClK060Wnd::OnF9Key() {
  if (m_nRowCnt < 1) return;
  const char* saveKey = "K0600003";
  std::unique_ptr<ClTxtOutDlg> dlg(new (std::nothrow) ClTxtOutDlg(this));
  if (!dlg) return Show(-10000);
  const StTXTOUTSAVE saved = textout::Load(saveKey);
  textout::Preset(*dlg, saved, saved.Path[0] ? CString(saved.Path) : textout::InDocuments("年俸一覧表.txt"));
  unsigned char hrec[116] = {}, trec[112] = {}, brec[97] = {};
  std::unique_ptr<ClTextAccessor> head(new (std::nothrow) ClTextAccessor("TK060OH", kK060Head, 4, hrec, sizeof hrec));
  std::unique_ptr<ClTextAccessor> titles(new (std::nothrow) ClTextAccessor("TK061OH", kK060Titles, 6, trec, sizeof trec));
  std::unique_ptr<ClTextAccessor> body(new (std::nothrow) ClTextAccessor("TK060OB", kK060Body, 6, brec, sizeof brec));
  if (!head || !titles || !body) return Show(-10000);
  dlg->SetTextAccessor(body.get());
  const bool byDept = m_cond.Order == 1;
  if (!byDept)
    for (ClTextAccessor* a : {body.get(), titles.get()}) {
      a->RotateFormat(0, 5, 1);  // the department column to the end, then dropped
      a->SetFormatCount(5);
    }
  std::vector<StTAOrder> order(size_t(body->GetFormatCount()));
  body->SetOrder(order.data(), 0);
  body->LoadOrder(byDept ? 1 : 0);
  dlg->SetSaveID("K0600004");
  dlg->SetParentID(kK060Code);
  if (dlg->DoModal() != 1) return;
  long kind = 0;
  char path[261] = {};
  dlg->GetIO(&kind, path, sizeof path);
  textout::Follow(*dlg, body.get(), titles.get(), {head.get()});
  long r = 0;
  try {
    std::unique_ptr<ClTextTarget> target;
    if (long rc = reporttext::Open(kind, path, {head.get(), titles.get(), body.get()}, &target)) throw rc;
    auto write = [&](ClTextAccessor* a) {
      if (a->Write() != 0) {
        target->Abort();
        throw -10500L;
      }
    };
    char name[32] = "";
    reporttext::Put(head.get(), 0, 42,
            "集計期間：" + m_pProc->FormatNengetsu(m_cond.Start, 0) + "～" + m_pProc->FormatNengetsu(m_cond.End, 0));
    if (m_cond.Bumon) m_pProc->GetBumonName(m_cond.Bumon, name);
    reporttext::Put(head.get(), 42, 28, std::string("部門：") + (m_cond.Bumon ? name : "全社"));
    if (m_cond.Yaku) m_pProc->GetYakuName(m_cond.Yaku, name);
    reporttext::Put(head.get(), 70, 28, std::string("役職：") + (m_cond.Yaku ? name : "指定なし"));
    reporttext::Put(head.get(), 98, 18, std::string("性別：") + m_pProc->SexLabel(m_cond.Sex));
    write(head.get());
    const char* names[6] = {"部門", "社員コード", "氏名", "給与総支給額", "賞与総支給額", "総支給額"};
    for (int i = 0; i < 6; ++i) reporttext::Put(titles.get(), kK060Titles[i].offset, kK060Titles[i].size, names[i]);
    write(titles.get());
    const auto& lines = m_pProc->Lines();
    long prev = -1;
    auto amounts = [&](int64_t k, int64_t s, int64_t t) {
      std::memcpy(body->GetRecord() + 73, &k, 8);
      std::memcpy(body->GetRecord() + 81, &s, 8);
      std::memcpy(body->GetRecord() + 89, &t, 8);
    };
    for (long i = 0; i < m_nRowCnt && size_t(i) < lines.size(); ++i) {
      const StK060SYAINLINE& l = lines[size_t(i)];
      reporttext::Put(body.get(), 0, 31, i == 0 || l.BumonId != prev ? l.BumonName : "");
      prev = l.BumonId;
      reporttext::Put(body.get(), 31, 11, l.ShainCode);
      reporttext::Put(body.get(), 42, 31, l.Name);
      amounts(l.Kyuyo, l.Syoyo, l.Total);
      write(body.get());
    }
    char count[32];
    _CDecimal n;
    CY v;
    v.int64 = m_totals[0];
    n = v;
    std::snprintf(count, sizeof count, "%lld人", static_cast<long long>(static_cast<__int64>(n)));
    if (byDept) {
      reporttext::Put(body.get(), 0, 31, "＜合計＞");
      body->SetMask(1, 1);
    } else {
      reporttext::Put(body.get(), 31, 11, "＜合計＞");
    }
    reporttext::Put(body.get(), 42, 31, count);
    amounts(m_totals[1], m_totals[2], m_totals[3]);
    write(body.get());
    body->SetMask(1, 0);
    if (target->Close() < 0) r = -10500;
  } catch (long code) {
    r = code;
  } catch (const std::bad_alloc&) {
    r = -10000;
  } catch (...) {
    char detail[64];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", __LINE__, "K060Proc");
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    r = -10070;
  }
  body->SaveOrder(byDept ? 1 : 0);
  dlg->SendFileAndSaveData(this);
  textout::Store(*dlg, saveKey, kind, path);
  if (r < 0) return Show(r);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_nRowCnt);
  log->SetArray(dlg->OutputLogName(kind, path, sizeof path));
  log->InsertLogData(kK060Code, 10500, 5, 0, 0);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenK060, ClK060Wnd)
