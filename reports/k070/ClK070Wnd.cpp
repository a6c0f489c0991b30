// The employee roster window (see ClK070Wnd.h): the search dialog before
// the window, four grid lines per employee, the total line with the
// average age of the search, F5, a reload on a data change and the text
// export, which reads the same entries and average as the grid.
#include "ClK070Wnd.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ClFunctionBar.h"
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
#include "k070/ClK070Dlg.h"
#include "k070/ClK070PrnD.h"
#include "k070/ClK070Proc.h"
#include "k070/K070Records.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/wndres.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

constexpr long kK070Code = 8070;
char kK070Help[] = "ヘルプ", kK070Find[] = "検索", kK070Print[] = "印刷", kK070Text[] = "テキスト",
     kK070End[] = "終了", kK070None[] = "";
// Entry i labels function key i + 1, so 検索 is F5, 印刷 F8 and テキスト F9. The texts are writable arrays
// because the table holds plain char pointers.
char* gK070Keys[12] = {kK070Help, kK070None, kK070None, kK070None,  kK070Find, kK070None,
                       kK070None, kK070Print, kK070Text, kK070None, kK070None, kK070End};
char kK070H1a[] = " 社員コード  ", kK070H1b[] = " 郵便番号", kK070H1c[] = "  住    所    １          ",
     kK070H1d[] = "入社年月日";
char kK070H2a[] = " 氏       名 ", kK070H2b[] = " 性    別", kK070H2c[] = "  住    所    ２          ",
     kK070H2d[] = "退職年月日";
char kK070H3a[] = " 生 年 月 日 ", kK070H3b[] = " 年    齢", kK070H3c[] = "  最  終  学  歴          ",
     kK070H3d[] = " 電話番号 ";
char kK070H4a[] = " 役       職 ", kK070H4b[] = "         ", kK070H4c[] = "  所          属          ",
     kK070H4d[] = "          ";
// The headings follow the cell order of ClK070Proc::SetMtrxLine, four lines of four. A cell moved
// there needs its heading moved here.
char* gK070Heads[4][4] = {{kK070H1a, kK070H1b, kK070H1c, kK070H1d},
                          {kK070H2a, kK070H2b, kK070H2c, kK070H2d},
                          {kK070H3a, kK070H3b, kK070H3c, kK070H3d},
                          {kK070H4a, kK070H4b, kK070H4c, kK070H4d}};
short gK070Align[4][4] = {{2, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};

// The export's fourteen columns: name, width, 0, offset, size, kind, selected.
const StTAFormat kK070Cols[] = {
    {"社員コード", 10, 0, 0, 11, 0, 1},  {"氏名", 31, 0, 11, 32, 0, 1},       {"所属", 31, 0, 43, 32, 0, 1},
    {"生年月日", 17, 0, 75, 18, 0, 1},   {"年齢", 6, 0, 93, 7, 0, 1},         {"入社年月日", 17, 0, 100, 18, 0, 1},
    {"退職年月日", 17, 0, 118, 18, 0, 1}, {"郵便番号", 11, 0, 136, 12, 0, 1},  {"住所 1", 41, 0, 148, 42, 0, 1},
    {"住所 2", 41, 0, 190, 42, 0, 1},    {"電話番号", 13, 0, 232, 14, 0, 1},  {"性別", 5, 0, 246, 6, 0, 1},
    {"役職", 21, 0, 252, 22, 0, 1},      {"最終学歴", 61, 0, 274, 62, 0, 1}};
// The last column's offset plus its size, 274 + 62. Each column starts where the one before it
// ends, and each size is the width plus one byte, so widening one column shifts all later offsets
// and this total.
constexpr long kK070Record = 336;
const StTAFormat kK070Company[] = {{"会社名", 40, 0, 0, 41, 0, 1}};
// Which list text (of ClK070Proc::SetListLine) each export column takes.
const int kK070FromList[14] = {0, 1, 12, 3, 4, 5, 6, 7, 8, 11, 9, 2, 13, 10};

}  // namespace

ClK070Wnd::ClK070Wnd() = default;

// The window owns the three records Create allocates; the dialogs it opens only borrow them.
ClK070Wnd::~ClK070Wnd() {
  delete m_pProc;
  delete m_pCond;
  delete m_pSel;
}

const std::vector<long>& ClK070Wnd::PrintIndex() const { return m_pSel->index; }

// Codes of 0 and above show nothing, which lets callers pass 0 for a silent end. Before the window
// exists the main window is the message's parent.
void ClK070Wnd::Show(long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), code, 0, "");
}

// Cancel and a dialog that failed to open both come back as 0, so callers test only for IDOK.
int ClK070Wnd::AskConditions() {
  ClK070Dlg dlg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), m_pCond);
  return dlg.DoModal() == IDOK ? IDOK : 0;
}

// The search runs before any window is made, so a cancelled or empty search opens nothing. The
// object must be allocated with new and must not be used after a result of 0 from the early exits,
// which delete it.
int ClK070Wnd::Create(const char* title, long style) {
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kK070Code).GetString();
  // Deletes the window object itself, so the callers below return at once and touch no member
  // afterwards.
  auto fail = [&](long code) {
    Show(code);
    delete this;
    return 0;
  };
  m_pCond = new (std::nothrow) StK070KENSAKUINFO{};
  m_pProc = new (std::nothrow) ClK070Proc;
  m_pSel = new (std::nothrow) StK070PRNSELECT;
  if (!m_pCond || !m_pProc || !m_pSel) return fail(-10000);
  if (m_pProc->Init() < 0) return fail(-10000);
  // The user cancelled, so the window goes away without a message.
  if (AskConditions() != IDOK) return fail(0);
  const long r = Search();
  // An empty result also comes back negative; it is let through here and reported by the row count
  // check that follows.
  if (r < 0 && r != -25500) return fail(r);
  if (m_nRowCnt == 0) return fail(-25500);
  // Static, so that the address handed to the base stays valid after Create has returned.
  static StDBUPDATEINFO masks = {{0, 0x240800B, 0, 0}};
  SetBaseParam(223, gK070Keys, gK070Heads[0], 4, m_title.data(), &masks);
  AFX_MANAGE_RESOURCES use(WmFindModule("ZAMBSUM"));
  return ClBaseWnd::Create(m_title.c_str(), style);
}

long ClK070Wnd::CreateCtrl() {
  // Set ahead of the base call, so the code is already in place while the base creates its
  // controls.
  m_lFuncCode = kK070Code;
  ClBaseWnd::CreateCtrl();
  return 0;
}

// One search; the print selection is all rows again. A failed one leaves
// no rows (the previous ones are gone with it).
long ClK070Wnd::Search() {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), "検索中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　検索中").c_str());
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  long n = 0;
  // The wait cursor covers only this call and is put back before the result is looked at.
  const long r = m_pProc->SearchData(m_pCond, &n);
  ::SetCursor(old);
  m_nRowCnt = r < 0 ? 0 : n;
  // The stored row numbers and range belong to the previous result, so they are rebuilt: three
  // rows give 0, 1, 2. The honorific and the label settings carry over to the new search.
  m_pSel->index.resize(size_t(m_nRowCnt));
  for (long i = 0; i < m_nRowCnt; ++i) m_pSel->index[size_t(i)] = i;
  m_pSel->mode = 0;
  m_pSel->range[0] = m_pSel->range[1] = 0;
  scale.EndScale();
  if (r < 0) return r;
  // No rows has its own code, so callers can tell an empty result from a failed search.
  return m_nRowCnt > 0 ? 0 : -25500;
}

// Without rows the mask has bits 7 and 8 set, the positions of 印刷 and テキスト in gK070Keys. The F8
// and F9 handlers also test the row count themselves.
void ClK070Wnd::LockOutput() {
  if (ClFunctionBar* bar = GetFunctionBar()) bar->SetLockMask(m_nRowCnt > 0 ? 0 : 0x180);
}

// Has to run after each search, because the grid takes its row count here. It returns 0 when no
// grid came up, and the key lock is then not updated.
int ClK070Wnd::InitMtrx() {
  const int ok = InitialMtrx(m_nRowCnt, 4, 0, gK070Align[0], 4, gK070Heads[0], gK070Align[1], 4, gK070Heads[1],
                             gK070Align[2], 4, gK070Heads[2], gK070Align[3], 4, gK070Heads[3], 0, 0,
                             static_cast<short>(m_lMtrxTop), 1, 0, nullptr, -1, 0);
  if (!ok || !m_pMtrx) return 0;
  LockOutput();
  return 1;
}

// lParam is the row, and one call draws its four lines. A row that cannot be read draws nothing.
long ClK070Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const long r = static_cast<long>(lParam);
  std::string cells[16];
  if (m_pProc->SetMtrxLine(r, cells) < 0) return 0;
  // Rows with a retirement date get their own colour. Cell 7 starts with two blanks even without a
  // date, so the test looks for anything that is not a blank.
  const unsigned long colour = cells[7].find_first_not_of(' ') != std::string::npos ? 0xFF0000ul : 0;
  for (short line = 0; line < 4; ++line) {
    std::vector<char> buf[4];
    char* p[4];
    for (int i = 0; i < 4; ++i) {
      const std::string& t = cells[line * 4 + i];
      buf[i].assign(t.begin(), t.end());
      buf[i].push_back('\0');
      p[i] = buf[i].data();
    }
    ShowMtrxData(r, line, p, colour);
  }
  return 0;
}

// The search's average carries no unit, so it is added here. Three rows averaging 35.5 give 合計 3人
// and 平均年齢 35.5歳; with no known age only the label remains.
void ClK070Wnd::TotalTexts(std::string cells[2]) const {
  char t[32];
  std::snprintf(t, sizeof t, "合計 %ld人", m_nRowCnt);
  cells[0] = t;
  const std::string& a = m_pProc->AverageAge();
  cells[1] = "平均年齢 " + (a.empty() ? a : a + "歳");
}

void ClK070Wnd::ShowMtrxTotal(CDC* dc) {
  if (!m_pMtrx) return;
  std::string cells[2];
  TotalTexts(cells);
  const std::string& a = m_pProc->AverageAge();
  m_average = a.empty() ? a : a + "歳";
  for (short i = 0; i < 2; ++i) {
    std::vector<char> t(cells[i].begin(), cells[i].end());
    t.push_back('\0');
    // The two texts go out with column values 0 and 2. The record points into t, which lives for
    // this pass only, so it holds just for the call.
    MTRX_DLINE rec{0, 0, static_cast<short>(i * 2), static_cast<short>(i * 2), 1, t.data()};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  }
}

// A reload after a data change first reads the calendar flag again and stays quiet when no rows
// are left; a search started with F5 reports that case.
void ClK070Wnd::Research(bool reload) {
  long r = 0;
  // This failure comes before the search, so the rows on display stay valid and the grid is left
  // as it is.
  if (reload && (r = m_pProc->GetGengou()) < 0) {
    Show(r);
    return;
  }
  r = Search();
  if (r < 0 && (r != -25500 || !reload)) Show(r);
  // Done after a failed search too, because Search has already dropped the rows and the grid must
  // not ask for them.
  InitMtrx();
  // Repeated because InitMtrx returns before its own lock when the grid could not be set up.
  LockOutput();
  Invalidate();
  ResizeCtrl();
}

void ClK070Wnd::ReloadData() { Research(true); }

void ClK070Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "K/k070win.htm"); }

void ClK070Wnd::OnF5Key() {
  // After a cancel the old conditions and rows still hold, so the grid is only rebuilt and no
  // search runs.
  if (AskConditions() != IDOK) {
    InitMtrx();
    Invalidate();
    ResizeCtrl();
    return;
  }
  Research(false);
}

void ClK070Wnd::OnF9Key() {
  if (m_nRowCnt < 1) return;
  // The same key loads the last settings here and stores them at the end; changing one without the
  // other would lose them.
  const char* saveKey = "K0700003";
  std::unique_ptr<ClTxtOutDlg> dlg(new (std::nothrow) ClTxtOutDlg(this));
  if (!dlg) return Show(-10000);
  const StTXTOUTSAVE saved = textout::Load(saveKey);
  textout::Preset(*dlg, saved, saved.Path[0] ? CString(saved.Path) : textout::InDocuments("社員名簿一覧表.txt"));
  // Declared ahead of the accessors that receive their addresses, so the buffers outlive them. The
  // sizes have to match the column tables: 41 bytes for the company name, kK070Record for the
  // rest.
  unsigned char crec[41] = {}, hrec[kK070Record] = {}, brec[kK070Record] = {};
  std::unique_ptr<ClTextAccessor> company(new (std::nothrow) ClTextAccessor("TK070OH", kK070Company, 1, crec, sizeof crec));
  std::unique_ptr<ClTextAccessor> titles(new (std::nothrow) ClTextAccessor("TK071OH", kK070Cols, 14, hrec, sizeof hrec));
  std::unique_ptr<ClTextAccessor> body(new (std::nothrow) ClTextAccessor("TK070OB", kK070Cols, 14, brec, sizeof brec));
  if (!company || !titles || !body) return Show(-10000);
  std::vector<StTAOrder> order;
  long kind = 0;
  char path[261] = {};
  // Leaving here means nothing has been written, stored or logged.
  if (!textout::Ask(*dlg, body.get(), &order, "K0700004", kK070Code, &kind, path, sizeof path)) return;
  textout::Follow(*dlg, body.get(), titles.get(), {company.get()});
  long r = 0;
  try {
    std::unique_ptr<ClTextTarget> target;
    // Errors inside the block are thrown as long and caught as long below. An int would miss that
    // handler and end up as -10070, which is why the literal in write carries an L.
    if (long rc = reporttext::Open(kind, path, {company.get(), titles.get(), body.get()}, &target)) throw rc;
    // The target is aborted before the throw, so a failed record does not go on to the normal
    // Close.
    auto write = [&](ClTextAccessor* a) {
      if (a->Write() != 0) {
        target->Abort();
        throw -10500L;
      }
    };
    // The heading record uses the same offsets as the body, so each title stands over its column.
    for (int i = 0; i < 14; ++i) reporttext::Put(titles.get(), kK070Cols[i].offset, kK070Cols[i].size, kK070Cols[i].name);
    write(titles.get());
    for (long i = 0; i < m_nRowCnt; ++i) {
      std::string list[14];
      m_pProc->SetListLine(list, i);  // a row that cannot be read goes as far as it was built
      // Column c takes list text kK070FromList[c]: export column 2, 所属, takes text 12, the
      // department name.
      for (int c = 0; c < 14; ++c) reporttext::Put(body.get(), kK070Cols[c].offset, kK070Cols[c].size, list[kK070FromList[c]]);
      write(body.get());
    }
    std::string total[14];
    char count[32];
    std::snprintf(count, sizeof count, "%ld人", m_nRowCnt);
    const std::string& a = m_pProc->AverageAge();
    // The total record reuses the employee columns: label and count under code and name, the
    // average under birth date and age.
    total[0] = "合計", total[1] = count, total[3] = "平均年齢", total[4] = a.empty() ? a : a + "歳";
    // All fourteen columns are put, the empty ones too, because the record buffer still holds the
    // last employee.
    for (int c = 0; c < 14; ++c) reporttext::Put(body.get(), kK070Cols[c].offset, kK070Cols[c].size, total[c]);
    write(body.get());
    if (target->Close() < 0) r = -10500;
  } catch (long code) {
    r = code;
  } catch (const std::bad_alloc&) {
    r = -10000;
  } catch (...) {
    char detail[64];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", __LINE__, "K070Proc");
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    r = -10070;
  }
  // This and the next two calls run after a failed export as well, so the user's choices are kept
  // for the next try. The log entry below is made only on success.
  body->SaveOrder(0);
  dlg->SendFileAndSaveData(this);
  textout::Store(*dlg, saveKey, kind, path);
  if (r < 0) return Show(r);
  ClLogMgr* log = ClLogMgr::Instance();
  // The row count goes in before the file name, and both before InsertLogData.
  log->SetArray(m_nRowCnt);
  log->SetArray(dlg->OutputLogName(kind, path, sizeof path));
  log->InsertLogData(kK070Code, 10500, 5, 0, 0);
}

void ClK070Wnd::OnF8Key() {
  if (m_nRowCnt < 1) return;
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int r = pm->DispPrnDlg(this, "K070", 1, nullptr);
  if (r < 0) return Show(r);
  // Only results 10 to 13 start an output; other values that are not negative end here without a
  // message.
  if (r < 10 || r > 13) return;
  if (long started = pm->StartOutput(r); started < 0) Show(started);
}

// Labels carry no company name, page number or date, and offer none.
long ClK070Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  // The base runs first, because the label settings below overwrite what it may have filled in.
  // Kind 0, the list, keeps the base's settings.
  ClBaseWnd::SetShoshikiFlag(wParam, lParam);
  if (wParam == 0) return 0;
  if (auto* block = reinterpret_cast<StSHOSHIKIINFO*>(lParam)) block->bCompanyName = 0, block->bPageNo = 0, block->nDateMode = 0;
  ClPrnMgr::Instance()->SetShoshikiFlag(static_cast<unsigned long>(-3078));
  return 0;
}

// The page count kept here is what SetFormData passes to MakePage, so this has to run first and
// again whenever the print selection changes; otherwise valid pages are refused or the total lands
// on the wrong one.
long ClK070Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  m_nPages = ClK070Proc::MaxPage(static_cast<long>(wParam), long(m_pSel->index.size()), m_pSel->oneSheet);
  ClPrnMgr::Instance()->SetMaxPage(m_nPages);
  return 0;
}

long ClK070Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  const long kind = static_cast<long>(lParam);
  ClPrnMgr* pm = ClPrnMgr::Instance();
  std::string average;
  const std::string& a = m_pProc->AverageAge();
  const StK070PRNSELECT& sel = *m_pSel;
  // With everyone printed the search's average is reused. For a selection it is computed from the
  // chosen rows, and only for the list, as labels show no average.
  if (sel.mode == 0) average = a.empty() ? a : a + "歳";
  else if (kind == 0) m_pProc->GetAverageAge(&average, sel.index.data(), long(sel.index.size()));
  ClK070Proc::Page page;
  if (long r = m_pProc->MakePage(static_cast<long>(wParam), m_nPages, kind, sel.index, sel.honorific.c_str(),
                                 sel.oneSheet, sel.nameOnly, average, &page);
      r < 0) {
    // MakePage may return a row's own error code, but the print manager is given -10450 in every
    // case. The return value stays 0, so the error travels only through SetErrCode.
    pm->SetErrCode(r == -10450 ? r : -10450);
    return 0;
  }
  // The list page has 4 + 12 * 14 = 172 named texts and a full label page 12 * 5 = 60. The arrays
  // are at least that long, and names-only labels leave some entries unused.
  const size_t count = kind == 0 ? 173 : 60;
  std::unique_ptr<StFLAGINFO[]> flags(new (std::nothrow) StFLAGINFO[page.frames.size()]);
  std::unique_ptr<StOBJINFO[]> objs(new (std::nothrow) StOBJINFO[count]);
  if (!flags || !objs) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    pm->SetErrCode(-10450);
    return 0;
  }
  // The pointers lead into `page`, so it must not be changed or go out of scope before SetFormData
  // below has returned.
  for (size_t i = 0; i < page.frames.size(); ++i) flags[i].strName = page.frames[i].c_str(), flags[i].nFlag = 1;
  // All entries start as empty strings, so those MakePage does not fill still hold valid pointers.
  for (size_t i = 0; i < count; ++i) objs[i].strName = "", objs[i].strValue = "";
  for (size_t i = 0; i < page.objects.size() && i < count; ++i)
    objs[i].strName = page.objects[i].first.c_str(), objs[i].strValue = page.objects[i].second.c_str();
  StFORMINFO form;
  form.nFlagCount = static_cast<int32_t>(page.frames.size());
  form.nObjCount = static_cast<int32_t>(count);
  form.pFlag = flags.get();
  form.pObj = objs.get();
  pm->SetFormData(&form);
  return 0;
}

// The detail dialog edits the window's own selection. The result is 1 when it was changed with OK,
// 0 on cancel, or the negative id the dialog ended with, such as -10005.
long ClK070Wnd::PrnShousai(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = PrintDetailParent(wParam, this);
  ClK070PrnD dlg(parent, m_pProc, m_nRowCnt, m_pSel, static_cast<long>(lParam));
  // A dialog that could not set itself up: the print dialog shows it.
  const INT_PTR r = dlg.DoModal();
  return r < 0 ? static_cast<long>(r) : r == IDOK ? 1 : 0;
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenK070, ClK070Wnd)
