// The tally window (see ClSyukeiWnd.h): creation, one tally, the column
// titles, the grid's rows and totals line, F7 and the reload.
#include "ClSyukeiWnd.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDeductionRecordBase.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClK020Proc.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "print/PrnMgr.h"
#include "common/ClSyukeiFndD.h"
#include "common/ClSyukeiPrnD.h"
#include "common/ClSyukeiWndKind.h"
#include "k030/ClK030Proc.h"
#include "win/globalmem.h"
#include "win/wndres.h"
#include "wlib/convymd.h"
#include "wlib/converttime.h"
#include <frame/PrintDetail.h>

namespace {

// The captions are writable arrays because gKeys holds char*, the form SetBaseParam is given.
// Index n stands for function key n + 1, so 集計条件 at index 6 belongs to OnF7Key and 印刷 at index 7
// to OnF8Key.
char kHelp[] = "ヘルプ", kJoken[] = "集計条件", kPrint[] = "印刷", kText[] = "テキスト", kEnd[] = "終了", kNone[] = "";
char* gKeys[12] = {kHelp, kNone, kNone, kNone, kNone, kNone, kJoken, kPrint, kText, kNone, kNone, kEnd};
const char kBlank[] = "　　　　　　";
const char kCode[] = " 社員コード ", kName[] = "　　　氏　名　　　", kShozoku[] = "　　　所　属　　　",
           kKubun[] = " 集計区分 ", kNinzu[] = "　人　数　";

// The fixed columns that stand left of the item columns in one display order. `count` tells how
// many are in use; an unused third entry has a null title and must not be read, which is why loops
// run to `count`.
struct Heading {
  int count;
  const char* title[3];
  short align[3];
};
// Indexed by display order: 0 by employee, 1 by department, 2 department totals, the same
// numbering as the caption suffixes in SetTitleJun.
const Heading kHeadings[3] = {{2, {kCode, kName, nullptr}, {2, 1, 0}},
                              {3, {kShozoku, kCode, kName}, {1, 2, 1}},
                              {3, {kShozoku, kKubun, kNinzu}, {1, 1, 2}}};
// An order other than 1 or 2 falls back to the employee headings, so an unexpected value cannot
// index outside the table.
const Heading& HeadingOf(long jun) { return kHeadings[jun == 1 ? 1 : jun == 2 ? 2 : 0]; }

// The year text of a round's payment month, cut right after its first "年".
std::string RoundYear(long code, long month, long gengou) {
  // A round code is year * 100 + round number. Code 202402 with month 12 gives 2024 * 10000 + 1200
  // + 1 = 20241201, the first day of that month; the day serves only to make a full date for the
  // converter.
  char out[64] = {};
  CConvYmd conv;
  const LONG date = static_cast<LONG>((code / 100) * 10000 + month * 100 + 1);
  if (gengou == 0) conv.ConvWareki(out, date, 3);
  else conv.ConvSeireki(out, date, 3);
  std::string s = out;
  // Month and day are dropped by cutting after 年. Its length is taken with strlen because it
  // depends on the character set; a text without 年 stays whole.
  if (const size_t at = s.find("年"); at != std::string::npos) s.resize(at + std::strlen("年"));
  return s;
}

}  // namespace

// Both title tables have kCols strings from the start and keep that size; later code changes the
// strings but not their number.
ClSyukeiWnd::ClSyukeiWnd(const StSyukeiWndKind& kind) : m_kind(kind), m_shown(kCols, kBlank), m_all(kCols, kBlank) {
  // The constructor's conditions: employee order, payment and deduction
  // items, zero employees left out, staff in service, all items.
  m_Joken20.nHyojiKbn = m_Joken30.nHyojiKbn = 2;
  m_Joken20.nZeroShainFlag = m_Joken30.nZeroShainFlag = 1;
  m_Joken20.nShainKbn = m_Joken30.nShainKbn = 1;
  m_Joken20.nAllItemFlag = m_Joken30.nAllItemFlag = 1;
  m_PrnShain.nGenzeiTaisyo = 1;
  // The pointer tables point into the strings' own buffers. An assignment to a string may move its
  // buffer, so the pointers must be taken again afterwards, as MakeMidashi does.
  for (int i = 0; i < kCols; ++i) m_pShown[i] = m_shown[size_t(i)].data(), m_pAll[i] = m_all[size_t(i)].data();
}

// The window owns the tally object, the page buffer, the print flags, the employee list and the
// department list. m_PrnShain.hShainList is a second copy of the m_hShainList handle, so the
// memory is freed through m_hShainList alone.
ClSyukeiWnd::~ClSyukeiWnd() {
  delete m_pProc;
  delete[] m_pMtrxBuf;
  delete[] m_PrnShain.pPrnFlag;
  if (m_hShainList) ::GlobalFree(m_hShainList);
  ClSyukeiProc::FreeBumonList(&m_BumonList);
}

// Id 0 shows nothing, which lets callers pass on "already reported" as 0. Before the window exists
// the main window is the message's parent.
void ClSyukeiWnd::Show(long id) {
  if (id) ClMsgMgr::Instance()->DispErrMsg(m_hWnd ? this : AfxGetMainWnd(), id, 0, "");
}

// Brings the salary and the bonus conditions into one form, so the rest of the class need not ask
// which record is in use. The values are set by position: their sequence must match the members of
// StSyukeiJoken. The last two, the months, are 0 for salary.
StSyukeiJoken ClSyukeiWnd::Joken() const {
  if (m_kind.bonus) {
    const StK030JOKEN& j = m_Joken30;
    return {j.nHyojiJun,      j.nKikanFrom,   j.nKikanTo,     j.nGroupCode,    j.nBumonCode,      j.nHyojiKbn,
            j.nZeroShainFlag, j.nShainKbn,    j.nAllItemFlag, j.nZeroItemFlag, j.nKikanFromMonth, j.nKikanToMonth};
  }
  const StK020JOKEN& j = m_Joken20;
  return {j.nHyojiJun,   j.nKikanFrom,   j.nKikanTo,      j.nGroupCode, j.nBumonCode, j.nHyojiKbn,
          j.nZeroShainFlag, j.nShainKbn, j.nAllItemFlag, j.nZeroItemFlag, 0, 0};
}

// ---- creation -------------------------------------------------------------------------------------

int ClSyukeiWnd::Create(const char* title, long style) {
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(m_kind.code).GetString();
  StDBUPDATEINFO masks = m_kind.masks;
  m_shown[2] = kBlank;
  SetBaseParam(m_kind.icon, gKeys, m_pShown, 3, m_title.data(), &masks);
  // A failed creation destroys the object itself. It must therefore come from new, and a caller
  // that gets 0 from here must not touch the pointer again.
  auto fail = [&](long code) {
    Show(code);
    delete this;
    return 0;
  };
  // The casts give both branches the common base type, without which the conditional expression
  // would not compile.
  m_pProc = m_kind.bonus ? static_cast<ClSyukeiProc*>(new (std::nothrow) ClK030Proc)
                         : static_cast<ClSyukeiProc*>(new (std::nothrow) ClK020Proc);
  if (!m_pProc) return fail(-10000);
  if (long r = m_pProc->Init(); r < 0) return fail(r);
  // Both tallies print the company name on every kind.
  if (long r = ClK020Proc::GetCompName(m_szCompName); r < 0) return fail(r);
  // Read before the dialog opens, because the dialog is handed m_nGengou.
  if (long r = m_pProc->GetGengou(&m_nGengou); r < 0) return fail(r);
  // The conditions are asked for before any window exists. DispJokenDlg has shown its own errors
  // by then and a cancel needs no message, hence fail(0).
  if (DispJokenDlg(m_kind.bonus ? static_cast<void*>(&m_Joken30) : static_cast<void*>(&m_Joken20)) != 0)
    return fail(0);
  // The window class takes its icon from this library's resources.
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBSUM"));
  return ClBaseWnd::Create(m_title.c_str(), style);
}

// Returns 0 on OK and -1 when the user cancelled or an error was already shown; a null record
// gives -10007 without a message. `record` is untyped, so it must be the StK030JOKEN for bonus and
// the StK020JOKEN for salary.
long ClSyukeiWnd::DispJokenDlg(void* record) {
  if (!record) return -10007;
  CWnd* parent = m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd();
  long first = 0, now = 0;
  INT_PTR answer = IDCANCEL;
  if (m_kind.bonus) {
    auto* proc = static_cast<ClK030Proc*>(m_pProc);
    if (long r = proc->GetKikanYM(&first, &now); r < 0) return Show(r), -1;
    // The dialog lists the rounds up to the current pay month's year.
    std::vector<int32_t> rounds(1 + 2 * ClSyukeiFndD::kRounds);
    // rounds[0] receives the number of rounds and the codes follow from index 1, which explains
    // the extra element in the vector.
    const long r = proc->GetSiharaiList(now / 100, rounds.data());
    if (r < 0) return Show(r), -1;
    bool thisYear = false;
    // Codes are compared by year: with `now` 202404 a round 202402 counts, as both give 2024 when
    // divided by 100. Without a round in that year the dialog is not opened.
    for (int32_t i = 1; i <= rounds[0]; ++i) thisYear = thisYear || rounds[size_t(i)] / 100 == now / 100;
    if (!thisYear) return Show(-25204), -1;
    ClK030FndD dlg(parent, static_cast<StK030JOKEN*>(record), m_nGengou, now, first);
    dlg.SetProc(proc);
    answer = dlg.DoModal();
  } else {
    auto* j = static_cast<StK020JOKEN*>(record);
    if (long r = m_pProc->GetKikanYM(j->nGroupCode, &first, &now); r < 0) return Show(r), -1;
    ClK020FndD dlg(parent, j, m_nGengou, first, now);
    answer = dlg.DoModal();
  }
  if (answer == IDOK) return 0;
  // A result that is neither OK nor Cancel is treated as an error code and shown.
  if (answer != IDCANCEL) Show(static_cast<long>(answer));
  return -1;
}

// The page buffer must exist before SyukeiData runs, since that fills it with the first page.
// Rebuild calls SyukeiData directly and goes on using this same buffer.
long ClSyukeiWnd::CreateData() {
  delete[] m_pMtrxBuf;
  m_pMtrxBuf = new (std::nothrow) StSYUKEIROW[kPage];
  if (!m_pMtrxBuf) return -10000;
  const long r = SyukeiData();
  // The notice about too many items appears here only after a successful tally; a failure is left
  // to the caller.
  if (r == 0 && m_nItemOverFlag) Show(m_kind.overMsg);
  return r;
}

// Runs one whole tally, and the steps depend on each other: the rows are read first, the item
// columns come from them, MakeMidashi sets the item count the totals need, and the row counts must
// be known before the first page is read. The counters are cleared at the start, so an early
// return leaves a grid with no rows and, through SetFuncBarKeyState, locked print and text keys.
long ClSyukeiWnd::SyukeiData() {
  m_nItemOverFlag = m_nRowCnt = m_nItemCnt = m_nDispItemCnt = m_nShainCnt = m_nDispColCnt = 0;
  const StSyukeiJoken j = Joken();
  long rows = 0;
  if (long r = m_pProc->ReadSyukeiData(j.group, j.bumon, j.from, j.to, j.jun, j.kbn, j.shainKbn, j.zeroShain, &rows);
      r < 0)
    return r;
  if (rows == 0) return m_kind.noRows;
  long cols = 0;
  if (long r = m_pProc->MakeItemCol(j.group, j.bumon, j.from, j.to, j.jun, j.allItem, j.zeroItem, &cols); r < 0)
    return r;
  // MakeMidashi searches the columns up to this count, so it has to be set before that call.
  m_nItemColCnt = cols;
  if (long r = MakeMidashi(); r < 0) return r;
  if (long r = m_pProc->MakeSoukei(j.kbn, m_nItemCnt); r < 0) return r;
  if (long r = m_pProc->MakeBumonKei(j.kbn, m_nItemCnt); r < 0) return r;
  m_nRowCnt = m_pProc->GetRowCount(j.jun);
  m_nShainCnt = m_pProc->GetShainCount(j.jun);
  // ReadMtrxData works out its count from the top row, so a position left from an earlier tally
  // must be cleared first.
  m_nMtrxTop = 0;
  if (long r = ReadMtrxData(); r < 0) return r;
  // The old list goes before the new one is made, and InitPrnShain further down copies the new
  // handle into the print selection. It must not be moved above this block.
  if (m_hShainList) ::GlobalFree(m_hShainList), m_hShainList = nullptr;
  if (m_nRowCnt != 0 && m_nShainCnt > 0) {
    m_hShainList = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(m_nShainCnt) * sizeof(StSYUKEISHAINLIST));
    if (!m_hShainList) return -10000;
    auto* list = static_cast<StSYUKEISHAINLIST*>(::GlobalLock(m_hShainList));
    // A lock that fails is turned into an error code, so that both kinds of failure take the same
    // way out below.
    const long r = list ? m_pProc->GetShainList(list, 0, m_nShainCnt) : -10000;
    ::GlobalUnlock(m_hShainList);
    // A partly filled list is not kept: the handle is freed and cleared, so the destructor does
    // not free it twice.
    if (r != 0) {
      ::GlobalFree(m_hShainList), m_hShainList = nullptr;
      return r;
    }
  }
  if (long r = InitPrnShain(); r != 0) return r;
  if (j.jun == 1 || j.jun == 2) {
    // The department list is needed in the two department orders only. The previous one is freed
    // first because MakeBumonList builds into the same variable.
    ClSyukeiProc::FreeBumonList(&m_BumonList);
    if (long r = m_pProc->MakeBumonList(&m_BumonList); r < 0) return r;
  }
  SetMtrxFormat();
  return 0;
}

// Fills two title tables: m_all takes the items in full, m_shown just those marked as shown,
// closed up to the left. In employee order with items A, B, C and B hidden, m_all has A, B, C from
// column 2, m_shown has A, C, and m_nDispColCnt is 2.
long ClSyukeiWnd::MakeMidashi() {
  m_nItemOverFlag = 0;
  const StSyukeiJoken j = Joken();
  long n = 0, over = 0;
  const long r = m_pProc->ReadItemName(j.from, j.to, j.kbn, &n, &over);
  // `over` is a bit mask like the display kind, so an overflow in a kind not on display raises no
  // notice. The flag is stored even when the read failed.
  m_nItemOverFlag = over & j.kbn;
  if (r < 0) return r;
  const Heading& h = HeadingOf(j.jun);
  const int f = h.count;
  // Fixed columns and items together must fit the kCols entries. With 3 fixed columns at most
  // kCols - 3 items are kept.
  if (n + f > kCols) n = kCols - f;
  for (int i = 0; i < f; ++i) m_shown[size_t(i)] = h.title[i];
  m_nDispColCnt = 0;
  m_all = m_shown;
  for (long i = 0; i < n; ++i) {
    m_all[size_t(f + i)] = m_pProc->GetItemName(i, j.kbn);
    const char* key = m_pProc->GetItemKey(i, j.kbn);
    // Item and column are matched by code, not by position. The first match decides and ends the
    // search; an item without a matching column stays out of m_shown.
    for (long c = 0; c < m_nItemColCnt; ++c) {
      StSYUKEIITEMCOL col{};
      if (m_pProc->GetItemCol(&col, c) < 0 || std::strcmp(col.Code, key) != 0) continue;
      if (col.Shown == 1) m_shown[size_t(f + m_nDispColCnt++)] = col.Name;
      break;
    }
  }
  // Titles left from an earlier tally with more items are overwritten with blanks.
  for (size_t i = size_t(f + n); i < size_t(kCols); ++i) m_all[i] = kBlank;
  for (size_t i = size_t(f + m_nDispColCnt); i < size_t(kCols); ++i) m_shown[i] = kBlank;
  // The assignments above may have moved the strings' buffers, so both pointer tables are taken
  // afresh.
  for (int i = 0; i < kCols; ++i) m_pShown[i] = m_shown[size_t(i)].data(), m_pAll[i] = m_all[size_t(i)].data();
  m_nItemCnt = n;
  m_nDispItemCnt = m_pProc->GetItemCount(j.kbn);
  return 0;
}

// Gives each grid column a format record that spans just that column. The shared empty text is
// static because m_Format keeps the pointer after this method returns. Item columns use alignment
// 2.
void ClSyukeiWnd::SetMtrxFormat() {
  static char empty[1] = "";
  const Heading& h = HeadingOf(Joken().jun);
  for (long c = 0; c < kCols; ++c) {
    m_Format[c] = MTRX_DLINE{0, 0, static_cast<short>(c), static_cast<short>(c), 2, empty};
    m_nAlign[c] = c < h.count ? h.align[c] : 2;
  }
}

// Loads the part of the tally that starts at m_nMtrxTop, at most kPage rows. With 250 rows and top
// 240 no more than 10 are asked for; with nothing left the buffer is not touched and the result is
// 0.
long ClSyukeiWnd::ReadMtrxData() {
  const StSyukeiJoken j = Joken();
  const long count = m_nRowCnt - m_nMtrxTop < kPage ? m_nRowCnt - m_nMtrxTop : kPage;
  ++m_nPageReads;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const long r = count > 0 ? m_pProc->GetMtrxData(m_pMtrxBuf, m_nMtrxTop, count, j.jun, j.kbn) : 0;
  ::SetCursor(old);
  return r < 0 ? r : 0;
}

// Sets the print selection back to everyone after a tally, since flags from the earlier employee
// list would not fit the new one. The flags follow the employee-order row count, whatever order is
// on display; with no employees pPrnFlag stays null.
long ClSyukeiWnd::InitPrnShain() {
  m_SubTitle.nReadCnt = 0;  // read again before the next print
  delete[] m_PrnShain.pPrnFlag;
  m_PrnShain.pPrnFlag = nullptr;
  m_PrnShain.nPrnKbn = 0;
  m_PrnShain.nShainCnt = static_cast<int32_t>(m_pProc->GetRowCount(0));
  m_PrnShain.hShainList = m_hShainList;
  m_PrnShain.nPrnCnt = m_PrnShain.nShainCnt;
  if (m_PrnShain.nShainCnt > 0) {
    m_PrnShain.pPrnFlag = new (std::nothrow) uint8_t[size_t(m_PrnShain.nShainCnt)];
    if (!m_PrnShain.pPrnFlag) return -10000;
    std::memset(m_PrnShain.pPrnFlag, 1, size_t(m_PrnShain.nShainCnt));
  }
  return 0;
}

// ---- controls and headings ------------------------------------------------------------------------

void ClSyukeiWnd::GetJokenStr(std::string* kikan, std::string* bumon, std::string* group, int forPrint) {
  // The three outputs are optional: a null pointer skips that text. For printing, the bonus texts
  // come without their labels while the salary texts keep them.
  const StSyukeiJoken j = Joken();
  char text[160], name[64] = {};
  if (m_kind.bonus) {
    // The year comes from the payment month, the round from the code's last two digits: 202402
    // prints as its year text followed by 2回.
    const std::string from = RoundYear(j.from, j.fromMonth, m_nGengou), to = RoundYear(j.to, j.toMonth, m_nGengou);
    std::snprintf(text, sizeof text, forPrint ? "%s%d回～%s%d回" : "集計期間： %s%d回～%s%d回", from.c_str(),
                  static_cast<int>(j.from % 100), to.c_str(), static_cast<int>(j.to % 100));
  } else {
    char from[48] = {}, to[48] = {};
    CConvYmd conv;
    const LONG kind = forPrint ? 8 : 3;
    conv.ConvYMFromSeirekiYM(static_cast<LONG>(j.from), static_cast<LONG>(m_nGengou ? 1 : 0), kind, from);
    conv.ConvYMFromSeirekiYM(static_cast<LONG>(j.to), static_cast<LONG>(m_nGengou ? 1 : 0), kind, to);
    std::snprintf(text, sizeof text, "集計期間：%s～%s", from, to);
  }
  if (kikan) *kikan = text;
  const bool bare = m_kind.bonus && forPrint;
  if (bumon) *bumon = std::string(bare ? "" : m_kind.bonus ? "部門　　： " : "部門　　：") + m_pProc->SelBumonName();
  // `name` starts as zeros, so a lookup that writes nothing leaves just the label.
  m_pProc->GetGroupName(name, j.group);
  if (group) *group = std::string(bare ? "" : m_kind.bonus ? "支給グループ： " : "支給グループ：") + name;
}

// Period and group share the first label; the department has the second to itself. Longer texts
// are cut to the label's size.
void ClSyukeiWnd::SetHeadings(const std::string& kikan, const std::string& bumon, const std::string& group) {
  std::snprintf(m_CtrlItem[0].label, sizeof m_CtrlItem[0].label, "%s　　%s", kikan.c_str(), group.c_str());
  std::snprintf(m_CtrlItem[1].label, sizeof m_CtrlItem[1].label, "%s", bumon.c_str());
}

long ClSyukeiWnd::CreateCtrl() {
  std::string kikan, bumon, group;
  GetJokenStr(&kikan, &bumon, &group, 0);
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  // The records are assigned before SetHeadings because the assignment clears the label. The base
  // class call comes later still, when both labels are filled.
  m_CtrlItem[0] = StCTRLITEM{0, 1, 0, 100, "", 0, 0};
  m_CtrlItem[1] = StCTRLITEM{1, 1, 1, m_kind.static1Width, "", 0, 0};
  SetHeadings(kikan, bumon, group);
  m_lFuncCode = static_cast<int32_t>(m_kind.code);
  if (long r = ClBaseWnd::CreateCtrl(); r < 0) return r;
  SetTitleJun();
  SetFuncBarKeyState();
  return 0;
}

// The suffix is added to m_title, not to the present caption, so repeated changes of order do not
// pile up suffixes.
void ClSyukeiWnd::SetTitleJun() {
  if (!IsDispTitleBar()) return;
  static const char* const kJun[3] = {" (社員順)", " (部門順)", " (部門計)"};
  const long jun = Joken().jun;
  SetTitleText((m_title + kJun[jun == 1 ? 1 : jun == 2 ? 2 : 0]).c_str());
}

// Bits 0x80 and 0x100 are bits 7 and 8, the places of 印刷 and テキスト in gKeys.
void ClSyukeiWnd::SetFuncBarKeyState() {
  // One rule after every tally and grid set-up: nothing to print or export
  // without rows or without a shown item column.
  if (m_pFuncBar) m_pFuncBar->SetLockMask(m_nRowCnt < 1 || m_nDispColCnt == 0 ? 0x80 | 0x100 : 0);
}

// Sets up the grid from what the last tally left: 3 fixed columns and 12 shown items make 15.
// MakeMidashi and SetMtrxFormat must have run before, as titles, alignments and formats are passed
// as they stand. Returns 1 on success, 0 on failure.
int ClSyukeiWnd::InitMtrx() {
  const Heading& h = HeadingOf(Joken().jun);
  const short cols = static_cast<short>(h.count + m_nDispColCnt);
  const int ok = InitialMtrx(m_nRowCnt, 1, 0, m_nAlign, cols, m_pShown, 0, 0, static_cast<short>(m_lMtrxTop), 1, cols,
                             reinterpret_cast<char*>(m_Format), h.count, 0);
  SetFuncBarKeyState();
  return ok ? 1 : 0;
}

// ---- F7 and the reload ----------------------------------------------------------------------------

void ClSyukeiWnd::Rebuild(int fromF7) {
  // Shared by F7 (1) and the reload (0). The tally's result is kept until the end: grid, keys and
  // headings are renewed even after a failure, so the screen does not go on showing the previous
  // tally.
  ClScaleDlg scale(16, nullptr);
  if (fromF7) SetRedraw(FALSE);
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + (m_kind.bonus && fromF7 ? "　集計中" : "　集計中...")).c_str());
  if (fromF7) SetRedraw(TRUE);
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  if (!fromF7 && !m_kind.bonus) SetRedraw(FALSE);
  // The bonus reload reads the era setting again. If that fails it leaves before the tally, with
  // the rows on display unchanged.
  if (!fromF7 && m_kind.bonus) {
    if (long r = m_pProc->GetGengou(&m_nGengou); r < 0) {
      scale.EndScale();
      ::SetCursor(old);
      return Show(r);
    }
  }
  // The order can have changed only through the F7 dialog, so the reload leaves the caption alone.
  // Bonus changes it before the tally, salary after.
  if (fromF7 && m_kind.bonus) SetTitleJun();
  const long result = SyukeiData();
  if (fromF7 && !m_kind.bonus) SetTitleJun();
  SetFuncBarKeyState();
  const bool gridOk = InitMtrx() != 0;
  if (!gridOk) {
    // The progress window is closed before the message box opens.
    scale.EndScale();
    Show(-10003);
  }
  // The salary reload switched drawing off above; it comes back on here, before the labels are
  // written.
  if (!fromF7 && !m_kind.bonus) {
    scale.EndScale();
    SetRedraw(TRUE);
  }
  std::string kikan, bumon, group;
  GetJokenStr(&kikan, &bumon, &group, 0);
  SetHeadings(kikan, bumon, group);
  SetWindowTextA(0, m_CtrlItem[0].label);
  SetWindowTextA(1, m_CtrlItem[1].label);
  Invalidate();
  ResizeCtrl();
  scale.EndScale();
  ::SetCursor(old);
  // Redraw was off: the frame and caption are drawn again too.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  // SyukeiData shows no messages itself, so the overflow notice and then the error are given here,
  // once the screen is complete.
  if (fromF7 && m_nItemOverFlag) Show(m_kind.overMsg);
  if (result < 0) Show(result);
}

void ClSyukeiWnd::OnF7Key() {
  // The salary dialog's group change writes its record early: it edits a
  // copy, taken over only on OK. The bonus dialog writes only on OK.
  long r = 0;
  if (m_kind.bonus) {
    r = DispJokenDlg(&m_Joken30);
  } else {
    StK020JOKEN copy = m_Joken20;
    r = DispJokenDlg(&copy);
    if (r == 0) m_Joken20 = copy;
  }
  if (r == 0) Rebuild(1);
  // The keyboard goes back to the grid the dialog took it from.
  if (m_pMtrx && ::IsWindow(m_pMtrx->m_hWnd)) m_pMtrx->SetFocus();
}

// Tallies again under the conditions already held, without asking for them.
void ClSyukeiWnd::ReloadData() { Rebuild(0); }

// Layout and item choices are read afresh before the dialog opens. The loop brings the dialog back
// after a refused choice; it is left by starting the output, by an error or by closing the dialog.
void ClSyukeiWnd::OnF8Key() {
  const StSyukeiJoken j = Joken();
  if (m_kind.bonus && m_nRowCnt < 1) return Show(-10014);
  if (long r = m_pProc->ReadPrnLayout(); r < 0) return Show(r);
  if (long r = m_pProc->ReadPrnItem(j.kbn, j.allItem); r < 0) return Show(r);
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const char* report = m_kind.bonus ? "K030" : "K020";
  for (;;) {
    const int r = pm->DispPrnDlg(this, report, 1, nullptr);
    if (r < 0) {
      // Attendance only with no attendance item left to print: the dialog again.
      std::vector<const StSYUKEIPRNITEM*> items;
      m_pProc->GetPrnItemList(0, j.kbn, &items);
      // Bit 1 of the display kind is attendance, bit 2 payment and deduction. The special message
      // applies when the first is set, the second is not, and the item list came back empty.
      if (m_nPrnKind == 0 && (j.kbn & 1) && !(j.kbn & 2) && items.empty()) {
        Show(m_kind.bonus ? -25211 : -25109);
        continue;
      }
      return Show(r);
    }
    // Results 10 to 13 go on to the output and are handed to StartOutput; any other non-negative
    // one ends without a message.
    if (r < 10 || r > 13) return;
    // Print kind 1 is laid out from the payment and deduction lists, so a tally of attendance
    // alone is refused and the dialog opens again.
    if (m_nPrnKind == 1 && (j.kbn & 3) == 1) {
      Show(m_kind.bonus ? -25205 : -25104);
      continue;
    }
    // The record is of 2024 alone: outside it the clerk confirms first.
    if (m_nPrnKind == 4 && ClDeductionRecordBase().ChkPrnYear() == 0 &&
        ClMsgMgr::Instance()->DispNmlMsg(this, 10407, "") != IDYES)
      continue;
    m_pProc->ResetPrnFlag();
    if (long started = pm->StartOutput(r); started < 0) Show(started);
    return;
  }
}

// Returns 0 when the stored subtitle could be read, which PrnShousai takes as leave to write it
// back. After a failed read a default is made for this print but not saved.
long ClSyukeiWnd::LoadSubTitle() {
  const StSyukeiJoken j = Joken();
  // Counted before the read, so a failure counts too: SetFormData loads only while this is 0 and
  // would otherwise repeat the error on each page. InitPrnShain sets it back to 0.
  ++m_SubTitle.nReadCnt;
  if (long r = ClSyukeiProc::ReadSubTitle(&m_SubTitle); r != 0) {
    Show(r);
    ClSyukeiProc::MakeSubTitle(&m_SubTitle, j.from, j.to, m_nGengou ? 1 : 0);
    return r;
  }
  // A stored subtitle is valid for its own period only. If it was not saved in full or the period
  // differs, the default replaces it and is written at once; a failed write is shown but does not
  // change the result.
  if (!m_SubTitle.nSaveAll || m_SubTitle.nKikanFrom != j.from || m_SubTitle.nKikanTo != j.to) {
    ClSyukeiProc::MakeSubTitle(&m_SubTitle, j.from, j.to, m_nGengou ? 1 : 0);
    if (long r = ClSyukeiProc::WriteSubTitle(&m_SubTitle); r != 0) Show(r);
  }
  return 0;
}

// wParam carries the address of the flag to fill, lParam the print kind. Kinds 0 to 4 have a
// detail dialog, the same range PrnShousai accepts.
long ClSyukeiWnd::SetShousaiBtnFlag(WPARAM wParam, LPARAM lParam) {
  if (auto* on = reinterpret_cast<int*>(wParam)) *on = lParam >= 0 && lParam <= 4 ? 1 : 0;
  return 0;
}

// Opens the detail dialog of the current print kind and saves what was chosen. Kinds 1 and 2 edit
// the layout lists, 0 and 3 the item list; kind 4 needs neither list nor subtitle and leaves
// early.
long ClSyukeiWnd::PrnShousai(WPARAM wParam, LPARAM) {
  CWnd* parent = PrintDetailParent(wParam, this);
  if (m_nPrnKind < 0 || m_nPrnKind > 4) return 0;
  if (m_nPrnKind == 4) return PrnShousaiResult(parent, RunGenzeiDialog(parent));
  const StSyukeiJoken j = Joken();
  const bool list = m_nPrnKind == 1 || m_nPrnKind == 2;
  if (list) {
    m_pProc->SetShikyuLayoutList(&m_PrnItem);
    m_pProc->SetKojoLayoutList(&m_PrnItem);
  } else {
    m_pProc->SetPrnItemList(j.kbn, j.allItem, &m_PrnItem);
  }
  // Stays 0 for bonus, which has no subtitle here; the write further down tests the tally kind as
  // well.
  long subRead = 0;
  if (!m_kind.bonus) subRead = LoadSubTitle();
  INT_PTR r;
  if (list && m_kind.bonus) {
    ClK030PrnD dlg(parent, &m_PrnItem, &m_PrnShain, &m_BumonList, j.jun, m_nPrnKind);
    r = dlg.DoModal();
  } else if (list) {
    ClK020PrnD dlg(parent, &m_PrnItem, &m_PrnShain, &m_BumonList, &m_SubTitle, &m_Joken20, m_nPrnKind);
    r = dlg.DoModal();
  } else if (m_kind.bonus) {
    ClK030PrnD2 dlg(parent, &m_PrnItem, &m_PrnShain, &m_BumonList, &m_nPrnArrange, &m_Joken30, m_pProc, m_nPrnKind);
    r = dlg.DoModal();
  } else {
    ClK020PrnD2 dlg(parent, &m_PrnItem, &m_PrnShain, &m_BumonList, &m_nPrnArrange, &m_SubTitle, &m_Joken20, m_pProc,
                    m_nPrnKind);
    r = dlg.DoModal();
  }
  // Choices are stored on OK only, then read back so that the tally object works with what was
  // saved. Any other answer goes straight to freeing the list.
  if (r == IDOK) {
    long e = 0;
    if (list) {
      e = m_pProc->WritePrnLayout(&m_PrnItem);
      if (e == 0) e = m_pProc->ReadPrnLayout();
    } else {
      // Item choices are saved only when the all-items condition is 1; otherwise just the read
      // takes place.
      e = j.allItem == 1 ? m_pProc->SavePrnItem(&m_PrnItem) : 0;
      if (e == 0) e = m_pProc->ReadPrnItem(j.kbn, j.allItem);
    }
    if (e != 0) {
      // This early return must free the list itself, as it skips the common release below.
      ClSyukeiProc::FreePrnItemList(&m_PrnItem);
      ClMsgMgr::Instance()->DispErrMsg(parent, e, 0, "");
      return 0;
    }
    // After a failed read m_SubTitle holds just a default, and writing it would replace the stored
    // one. An error while writing is shown but leaves the dialog's answer as it is.
    if (!m_kind.bonus && subRead == 0)
      if (long w = ClSyukeiProc::WriteSubTitle(&m_SubTitle); w != 0) ClMsgMgr::Instance()->DispErrMsg(parent, w, 0, "");
  }
  ClSyukeiProc::FreePrnItemList(&m_PrnItem);
  return PrnShousaiResult(parent, static_cast<long>(r));
}

long ClSyukeiWnd::RunGenzeiDialog(CWnd* parent) {
  if (m_kind.bonus) {
    ClK030PrnD3 dlg(parent, &m_PrnShain);
    return static_cast<long>(dlg.DoModal());
  }
  ClK020PrnD3 dlg(parent, &m_PrnShain);
  return dlg.DoModal();
}

// Turns a dialog's result into the reply: failures are shown and become 0, other values such as
// IDOK or IDCANCEL pass through. -1 is what DoModal gives when the dialog could not be created.
long ClSyukeiWnd::PrnShousaiResult(CWnd* parent, long r) {
  if (r == -1 || r == IDABORT) {
    ClMsgMgr::Instance()->SetDtlMsg(r == -1 ? "ダイアログが作成できない" : "ダイアログでエラーが発生（IDABORT)");
    ClMsgMgr::Instance()->DispErrMsg(parent, -10029, 0, "");
    return 0;
  }
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(parent, static_cast<long>(r), 0, "");
    return 0;
  }
  return static_cast<long>(r);
}

// Stores the chosen print kind, which OnF8Key and PrnShousai rely on. The base class runs first,
// so the values written to the block below are the ones that remain.
long ClSyukeiWnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  ClBaseWnd::SetShoshikiFlag(wParam, lParam);
  m_nPrnKind = static_cast<long>(wParam);
  if (auto* block = reinterpret_cast<unsigned char*>(lParam)) {
    const int32_t on = 1;
    const int16_t on16 = 1;
    // The block is addressed by byte offset: three 4-byte ones at 16, 20 and 24, two 2-byte ones
    // at 28 and 32. memcpy writes exactly those widths without needing the block's type.
    for (int at : {16, 20, 24}) std::memcpy(block + at, &on, sizeof on);
    for (int at : {28, 32}) std::memcpy(block + at, &on16, sizeof on16);
  }
  return 0;
}

// The page count depends on the selected employees and on the arrangement set in the detail
// dialog, so it is worked out from the current values at each call.
long ClSyukeiWnd::SetMaxPage(WPARAM wParam, LPARAM) {
  const StSyukeiJoken j = Joken();
  ClPrnMgr::Instance()->SetMaxPage(
      m_pProc->GetPrnMaxPage(static_cast<long>(wParam), &m_PrnShain, j.kbn, j.jun, m_nRowCnt, &m_BumonList, m_nPrnArrange));
  return 0;
}

long ClSyukeiWnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  const StSyukeiJoken j = Joken();
  std::string kikan, bumon, group;
  GetJokenStr(&kikan, &bumon, &group, 1);
  // Loads the subtitle if the detail dialog was not opened since the last tally.
  if (!m_kind.bonus && m_SubTitle.nReadCnt == 0) LoadSubTitle();
  const char* sub = !m_kind.bonus && m_SubTitle.nSubTitleFlag ? m_SubTitle.strSubTitle.c_str() : "";
  // The head holds pointers into this method's local strings, so it is valid only until the method
  // returns.
  const StSyukeiPrnHead head{m_szCompName, m_nGengou, sub, kikan.c_str(), bumon.c_str(), group.c_str()};
  const long kind = static_cast<long>(lParam);
  const long page = static_cast<long>(wParam);
  // Here lParam is the print kind and wParam the page. A kind outside 0 to 4 makes no page.
  if (kind == 0) m_pProc->MakePrnPage0(page, &m_PrnShain, head, m_nRowCnt, m_nDispItemCnt, j.jun, j.kbn);
  else if (kind == 1) m_pProc->MakePrnPage1(page, &m_PrnShain, head, m_nRowCnt, j.jun, j.kbn);
  else if (kind == 2) m_pProc->MakePrnPage2(page, &m_PrnShain, head, j.kbn);
  else if (kind == 3) m_pProc->MakePrnPage3(page, &m_PrnShain, &m_BumonList, m_nPrnArrange, head, j.jun, j.kbn);
  else if (kind == 4) m_pProc->MakePrnPage4(page, m_nGengou);
  return 0;
}

void ClSyukeiWnd::OnF1Key() { ClHelpMgr::DispTopic("CORVEL.chm", m_kind.help); }

long ClSyukeiWnd::OnBtnClicked(WPARAM, LPARAM) {
  if (!InitMtrx()) {
    Show(-10003);
    Invalidate();
    ResizeCtrl();
  }
  return 0;
}

// ---- the grid's rows and totals -------------------------------------------------------------------

long ClSyukeiWnd::RowTexts(long row, std::vector<std::string>* cells, unsigned long* colour, int alignment[3]) {
  // Makes the cell texts of one row, with its colour and, in department order, alignments for
  // columns 1 and 2; alignment 0 means no change. A null argument or a row outside the tally gives
  // -10007.
  if (!cells || !colour || !m_pMtrxBuf || !m_pProc) return -10007;
  const StSyukeiJoken j = Joken();
  const int f = HeadingOf(j.jun).count;
  // Sized for the case that all items are shown; hidden ones leave spare cells, cut off at the
  // end.
  cells->assign(size_t(f + m_nDispItemCnt), std::string());
  *colour = 0;
  if (alignment) alignment[0] = alignment[1] = alignment[2] = 0;
  // A row the tally does not have is refused rather than painted stale.
  if (row < 0 || row >= m_nRowCnt) return -10007;
  if (row < m_nMtrxTop || row >= m_nMtrxTop + kPage) {
    // A row outside the loaded page is placed in the middle of the new one, so scrolling about
    // half a page either way needs no further read. Near the start the top stops at 0.
    m_nMtrxTop = row - kPage / 2 < 0 ? 0 : row - kPage / 2;
    if (long r = ReadMtrxData(); r < 0) return r;
  }
  const long at = row - m_nMtrxTop;
  if (at < 0 || at >= kPage) return -10000;
  StSYUKEIROW& rec = m_pMtrxBuf[at];
  char ninzu[kCell], grouped[kCell];
  m_Conv.CommaStr(grouped, static_cast<LONG>(rec.Ninzu));
  std::snprintf(ninzu, sizeof ninzu, "%s人", grouped);
  auto& c = *cells;
  const bool kei = ClSyukeiProc::IsBumonKeiRow(rec.Level), choku = ClSyukeiProc::IsChokuzokuKeiRow(rec.Level);
  if (j.jun == 0) {
    c[0] = rec.Code, c[1] = rec.Name;
  } else if (j.jun == 1) {
    // Total rows show a head count where employee rows show a name, so columns 1 and 2 swap
    // alignments: 1 and 2 for totals, 2 and 1 for employees, the latter as in the heading.
    c[0] = rec.Caption;
    if (kei) c[1] = rec.Code, c[2] = ninzu;
    else if (choku) c[2] = ninzu;
    else c[1] = rec.Code, c[2] = rec.Name;
    if (alignment) alignment[1] = kei || choku ? 1 : 2, alignment[2] = kei || choku ? 2 : 1;
  } else {
    c[0] = rec.Caption;
    // This kind of total row has no code of its own to show, so its cell stays empty.
    if (!choku) c[1] = rec.Code;
    c[2] = ninzu;
  }
  long next = f;
  for (long p = 0; p < m_nDispItemCnt && p < kCols; ++p) {
    // A position without a code takes the item's key. It is stored in the page buffer, so the next
    // call for this row finds it there.
    if (!rec.ItemCode[p][0]) std::snprintf(rec.ItemCode[p], sizeof rec.ItemCode[p], "%s", m_pProc->GetItemKey(p, j.kbn));
    for (long k = 0; k < m_nItemColCnt; ++k) {
      StSYUKEIITEMCOL col{};
      if (m_pProc->GetItemCol(&col, k) < 0 || std::strcmp(col.Code, rec.ItemCode[p]) != 0) continue;
      // `next` moves on for shown items only, which packs the cells just as MakeMidashi packed the
      // titles. Both must use the same test, or values would stand under the wrong heading.
      if (col.Shown == 1 && next < long(c.size())) {
        char text[kCell] = {};
        CY v;
        // CY counts in ten-thousandths: 12345000 stands for 1234.5.
        v.int64 = rec.Value[p];
        // Width 0 gives an empty cell. Attendance items of kind 6 are formatted as times, the
        // others as numbers with their own decimals.
        if (rec.Width[p] == 0) text[0] = '\0';
        else if ((j.kbn & ClSyukeiProc::kKintai) && m_pProc->GetKintaiKind(p) == 6)
          CConvertTime::ConvertTime(text, v, rec.Width[p], true, 0);
        else m_Conv.ConvCYtoStr(text, v, rec.Width[p], rec.Decimal[p]);
        c[size_t(next++)] = text;
      }
      break;
    }
  }
  c.resize(size_t(next));
  *colour = rec.Date != 0.0 ? 0xFF0000ul : 0ul;
  return 0;
}

// lParam is the row the grid wants. On an error the window closes; WM_CLOSE is posted, not sent,
// so this handler returns before the window goes.
long ClSyukeiWnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const long row = static_cast<long>(lParam);
  std::vector<std::string> cells;
  unsigned long colour = 0;
  int align[3] = {};
  if (long r = RowTexts(row, &cells, &colour, align); r < 0) {
    Show(r);
    PostMessage(WM_CLOSE);
    return 0;
  }
  if (m_pMtrx)
    for (int c = 1; c < 3; ++c)
      if (align[c]) m_pMtrx->SetCellMode(align[c], 0, c);
  // The pointers refer to the strings in `cells`, which must stay unchanged until ShowMtrxData
  // returns.
  std::vector<char*> texts(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) texts[i] = cells[i].data();
  ShowMtrxData(row, 0, texts.data(), colour);
  return 0;
}

// Makes the cells of the totals line, each with its column and alignment. Once a tally object
// exists there are at least two, the caption and the head count.
std::vector<ClSyukeiWnd::TotalCell> ClSyukeiWnd::TotalTexts() {
  std::vector<TotalCell> out;
  if (!m_pProc) return out;
  const StSyukeiJoken j = Joken();
  const int f = HeadingOf(j.jun).count;
  out.push_back({0, 1, "＜総計＞"});
  char grouped[kCell], ninzu[kCell];
  m_Conv.CommaStr(grouped, static_cast<LONG>(m_nShainCnt));
  std::snprintf(ninzu, sizeof ninzu, "%s人", grouped);
  // The count stands in column 1 in employee order, which has two fixed columns, and in column 2
  // otherwise.
  out.push_back({j.jun == 0 ? 1 : 2, 2, ninzu});
  int k = 0;
  for (long p = 0; p < m_nDispItemCnt; ++p) {
    char code[16] = {};
    m_pProc->GetSoukeiCode(code, p, j.kbn);
    if (!code[0]) std::snprintf(code, sizeof code, "%s", m_pProc->GetItemKey(p, j.kbn));
    for (long c = 0; c < m_nItemColCnt; ++c) {
      StSYUKEIITEMCOL col{};
      if (m_pProc->GetItemCol(&col, c) < 0 || std::strcmp(col.Code, code) != 0) continue;
      if (col.Shown == 1) {
        char text[48] = {};
        m_pProc->GetSoukeiStr(text, p, j.kbn, nullptr);
        // `k` counts shown items only. With 3 fixed columns and items A, B, C of which B is
        // hidden, A goes to column 3 and C to column 4, in line with the rows above.
        out.push_back({f + k++, 2, text});
      }
      break;
    }
  }
  return out;
}

void ClSyukeiWnd::ShowMtrxTotal(CDC* dc) {
  // Taken by non-const reference because the record needs a writable char* into the text; the list
  // lives until the loop ends.
  for (TotalCell& t : TotalTexts()) {
    MTRX_DLINE rec{0, 0, static_cast<short>(t.col), static_cast<short>(t.col), static_cast<short>(t.align),
                   t.text.data()};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  }
}
