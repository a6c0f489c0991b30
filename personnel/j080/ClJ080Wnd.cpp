// The employee list window: conditions, the grid of the chosen display
// form, the form and order combos, F5 search, F8 print, F9 text export.
#include "ClJ080Wnd.h"
#include "frame/ScreenMaker.h"
#include "frame/TextOutSettings.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClFileMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ080Dlg.h"
#include "ClJ080Proc.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "wlib/ClTxtOutDlg.h"
#include "common/J080Layouts.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

void J080WndShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

char kHelp[] = "ヘルプ", kSearch[] = "検索", kPrint[] = "印刷", kText[] = "テキスト", kEnd[] = "終了", kNone[] = "";
char* gKeys[12] = {kHelp, kNone, kNone, kNone, kSearch, kNone, kNone, kPrint, kText, kNone, kNone, kEnd};
char kFiller[] = " 　　 ";
char kWide[] = "　　　　　　　　　　";

const char* const kOrders[6] = {"社員コード順", "アイウエオ順", "所属順", "役職順", "入社年月日順", "生年月日順"};
// The order positions of a form's list, by their place in the full six.
bool InForm(long form, long full) { return !(form == 1 && full == 2) && !(form == 2 && full == 3); }
long FullOf(long form, long pos) {
  for (long f = 0, p = 0; f < 6; ++f)
    if (InForm(form, f) && p++ == pos) return f;
  return 0;
}

short FormatOf(long item) {
  switch (item) {
    case 1005005: case 1005025: case 1005030: case 1005050: case 1005060: case 1005065: return 2;
    case 1005010: case 1005035: case 1005045: case 1005075: case 1005100: case 1005105: case 1005145:
    case 1010010: case 1010015: case 1010020: case 1010035: case 1010040: case 1010045: case 1045030: return 1;
    default: return 0;
  }
}

}  // namespace

ClJ080Wnd::ClJ080Wnd(int partTime) : m_partTime(partTime) {
  for (char*& t : m_headText) t = kFiller;
}

ClJ080Wnd::~ClJ080Wnd() {
  delete m_proc;
  delete m_conv;
  delete m_cond;
  if (m_prn) {
    delete[] m_prn->Index;
    delete[] m_prn->Order;
    delete[] m_prn->Flags;
  }
  delete m_prn;
  delete m_items;
}

const StJ080COND& ClJ080Wnd::GetCond() const { return *m_cond; }

long ClJ080Wnd::RemapOrder(long oldForm, long newForm, long q) {
  if (oldForm == 0 && newForm == 1) return q > 2 ? q - 1 : q == 2 ? 0 : q;
  if (oldForm == 0 && newForm == 2) return q > 3 ? q - 1 : q == 3 ? 0 : q;
  if (oldForm == 1 && newForm == 0) return q > 1 ? q + 1 : q;
  if (oldForm == 1 && newForm == 2) return q == 2 ? 0 : q;
  if (oldForm == 2 && newForm == 0) return q > 2 ? q + 1 : q;
  if (oldForm == 2 && newForm == 1) return q == 2 ? 0 : q;
  return q;
}

int ClJ080Wnd::Create(const char* title, long style) {
  auto end = [&](long code) {
    J080WndShow(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  long n = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedCount(&n); r < 0) return end(r);
  if (n <= 0) return end(-30420);
  m_proc = new (std::nothrow) ClJ080Proc;
  m_conv = new (std::nothrow) ClJ080Conv;
  m_cond = new (std::nothrow) StJ080COND{};
  m_prn = new (std::nothrow) StJ080PRNINFO{};
  m_items = new (std::nothrow) std::vector<U_QEL_J080_KOUMOKU>;
  if (!m_proc || !m_conv || !m_cond || !m_prn || !m_items) return end(-10000);
  if (long r = m_proc->Create(this); r < 0) return end(r);
  if (long r = m_conv->Create(); r < 0) return end(r);
  m_cond->Target = 1;
  m_cond->PartTime = m_partTime == 1 ? 1 : 0;
  ClJ080ShuD dlg(AfxGetMainWnd(), m_conv, *m_cond);
  if (dlg.DoModal() != IDOK) return end(0);
  *m_cond = dlg.Cond();
  m_title = title ? title : ClMenuMgr::Instance()->GetAppName(13080).GetString();
  static StDBUPDATEINFO masks = {{0, 0x3408010, 0x2098000, 0}};
  SetBaseParam(379, gKeys, m_headText, 7, m_title.data(), &masks);
  return ClBaseWnd::Create(m_title.c_str(), style);
}

long ClJ080Wnd::MakeColumns() {
  long n = 0;
  if (long r = m_proc->OpenSdetInfo(m_form, &n); r < 0) return r;
  m_items->clear();
  m_headings.clear();
  std::vector<StJ080SDET> defs(static_cast<size_t>(n));
  size_t longest = 0;
  for (long i = 0; i < n; ++i) {
    if (long r = m_proc->GetSdetInfo(&defs[i], i); r < 0) return r;
    longest = std::max(longest, strnlen(defs[i].Heading, 20));
  }
  for (long i = 0; i < n && i < 400; ++i) {
    std::string h(defs[i].Heading, strnlen(defs[i].Heading, 20));
    switch (defs[i].Kind) {
      case 1: case 2: h = " " + h + " "; break;
      case 3: h = "　　　　" + h + "　　　　"; break;
      default: {
        std::string pad((longest - h.size() + 4) / 2, ' ');
        h = pad + h + pad;
      }
    }
    m_headings.push_back(h);
    m_formats[i] = FormatOf(defs[i].ItemID);
    m_items->push_back({defs[i].ItemID, m_formats[i]});
  }
  m_columns = static_cast<long>(m_headings.size());
  for (long i = 0; i < 400; ++i) m_headText[i] = i < m_columns ? m_headings[i].data() : kWide;
  return 0;
}

long ClJ080Wnd::MakeIndex() {
  delete[] m_prn->Index;
  delete[] m_prn->Order;
  delete[] m_prn->Flags;
  m_prn->Index = new (std::nothrow) int32_t[m_count + 1]();
  m_prn->Order = new (std::nothrow) int32_t[m_columns + 1]();
  // One flag per print field (19), whatever the grid's column count.
  m_prn->Flags = new (std::nothrow) int32_t[19]();
  if (!m_prn->Index || !m_prn->Order || !m_prn->Flags) return -10000;
  m_prn->RowCount = static_cast<int32_t>(m_count);
  m_prn->Kind = 0;
  m_prn->Selected = static_cast<int32_t>(m_count);
  for (long i = 0; i < m_count; ++i) m_prn->Index[i] = static_cast<int32_t>(i);
  long code = 0;
  char name[32];
  m_prn->CodeFrom = m_count && m_proc->GetShainCode(0, &code, name) >= 0 ? static_cast<int32_t>(code) : 0;
  m_prn->CodeTo = m_count && m_proc->GetShainCode(m_count - 1, &code, name) >= 0 ? static_cast<int32_t>(code) : 0;
  m_prn->Columns = m_prn->Columns2 = 19;
  for (long i = 0; i < m_columns; ++i) m_prn->Order[i] = static_cast<int32_t>(i);
  for (int i = 0; i < 19; ++i) m_prn->Flags[i] = 1;
  return 0;
}

long ClJ080Wnd::CreateData() {
  if (long r = m_proc->ReadShainList(FullOf(m_form, m_order), m_form, m_cond, &m_count); r < 0) return r;
  if (long r = m_proc->OpenSinfInfo(&m_forms); r < 0) return r;
  if (long r = MakeColumns(); r < 0) return r;
  return MakeIndex() < 0 ? -10000 : 0;
}

void ClJ080Wnd::FillOrders() {
  if (CWnd* c = GetCtrl(6)) c->SendMessage(CB_RESETCONTENT);
  for (long f = 0; f < 6; ++f)
    if (InForm(m_form, f)) AddString(6, const_cast<char*>(kOrders[f]));
  SetCurSel(6, m_order);
}

long ClJ080Wnd::CreateCtrl() {
  char count[64];
  std::snprintf(count, sizeof count, "総社員数：%7ld人", m_count);
  StCTRLITEM items[] = {{0, 1, 0, 0, "表示形式(&D)", 68, -71}, {5, 1, 0, 20, "", 68, -71},
                        {1, 1, 0, 0, "表示順(&V)", 86, -53},   {6, 1, 0, 14, "", 86, -53},
                        {2, 2, 0, 0, "", 83, -65}};
  std::snprintf(items[4].label, sizeof items[4].label, "%s", count);
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  std::memcpy(m_CtrlItem, items, sizeof items);
  m_lFuncCode = 13080;
  if (long r = ClBaseWnd::CreateCtrl(); r) return r;
  for (long i = 0; i < m_forms; ++i) {
    StSINFINFO f{};
    if (m_proc->GetSinfInfo(&f, i) < 0) break;
    AddString(5, f.Text1);
  }
  SetCurSel(5, m_form);
  FillOrders();
  return 0;
}

int ClJ080Wnd::InitMtrx() {
  if (!InitialMtrx(m_count, 1, 0, m_formats, static_cast<short>(m_columns), m_headText, 0, 0,
                   static_cast<short>(m_lMtrxTop), 0, 0, nullptr, 3, 0))
    return 0;
  if (m_pFuncBar) m_pFuncBar->SetLockMask(m_count ? 0 : 0x80 | 0x100);
  return 1;
}

long ClJ080Wnd::CreateDataAfter() {
  if (!m_count) J080WndShow(this, -30404);
  return 0;
}

long ClJ080Wnd::RowTexts(long n, std::vector<std::string>* cells, unsigned long* colour) {
  cells->assign(static_cast<size_t>(m_columns), std::string());
  StJ080LISTDATA row{};
  if (long r = m_proc->GetListRow(&row, n); r < 0) return r;
  long values = 0;
  if (long r = m_proc->OpenRirekiInfo(row.ShainCode, &values); r < 0) return r;
  static const char* const kMark[] = {"", "付箋１", "付箋２", "", "付箋１２"};
  if (m_columns > 0 && row.Fusen >= 0 && row.Fusen <= 4) (*cells)[0] = kMark[row.Fusen];
  for (long c = 1; c < m_columns; ++c) {
    std::string& t = (*cells)[c];
    char code[16];
    switch ((*m_items)[c].ItemID) {
      case 1005005: std::snprintf(code, sizeof code, "%06d", row.ShainCode), t = code; break;
      case 1005010: t = row.Name; break;
      case 1005015: t = row.Kana; break;
      case 1005020: t = row.Sex; break;
      case 1005025: t = row.Birth; break;
      case 1005030: t = row.Age; break;
      case 1005035: t = row.Bumon; break;
      case 1005045: t = row.ShainType; break;
      case 1005050: t = row.Hire; break;
      case 1005060: t = row.Kinzoku; break;
      case 1005065: t = row.Retire; break;
      case 1005075: t = row.RetireReason; break;
      case 1005100: t = row.Mail; break;
      case 1005105: t = row.MobileMail; break;
      case 1005145: t = row.Biko; break;
      default: {
        StJ080RIREKI v{};
        if (values > 0 && m_proc->FindRirekiInfo(&v, values, (*m_items)[c].ItemID) >= 0)
          t.assign(v.Text, strnlen(v.Text, sizeof v.Text));
      }
    }
  }
  *colour = *row.Retire ? 0xFF0000 : 0;  // 0: the grid's own colour
  return 0;
}

long ClJ080Wnd::OnMtrxOutData(WPARAM wParam, LPARAM lParam) {
  const long line = static_cast<long>(lParam);
  if (line >= m_count || line < 0) return 0;
  std::vector<std::string> cells;
  unsigned long colour = 0;
  if (RowTexts(line, &cells, &colour) < 0) return 0;
  std::vector<char*> texts;
  for (std::string& c : cells) texts.push_back(c.data());
  (void)wParam;
  ShowMtrxData(line, 0, texts.data(), colour);
  return 0;
}

long ClJ080Wnd::Reload(bool columns, const char* what) {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), what, 0, "中断");
  scale.DispScaleMsg((m_title + "　" + what).c_str());
  SetRedraw(FALSE);
  long r = m_proc->ReadShainList(FullOf(m_form, m_order), m_form, m_cond, &m_count);
  if (r >= 0 && columns) r = m_proc->OpenSinfInfo(&m_forms);
  if (r >= 0 && columns) r = MakeColumns();
  if (r < 0) {
    scale.EndScale();
    SetRedraw(TRUE);
    return r;
  }
  if (MakeIndex() < 0) {
    scale.EndScale();
    SetRedraw(TRUE);
    J080WndShow(this, -10000);
    return 0;
  }
  char count[64];
  std::snprintf(count, sizeof count, "総社員数：%7ld人", m_count);
  SetWindowTextA(2, count);
  int ok = InitMtrx();
  SetRedraw(TRUE);
  Invalidate();
  ResizeCtrl();
  scale.EndScale();
  return ok ? 0 : -10003;
}

void ClJ080Wnd::OnF5Key() {
  ClJ080ShuD dlg(this, m_conv, *m_cond);
  INT_PTR answer = dlg.DoModal();
  if (m_pMtrx) m_pMtrx->SetFocus();
  if (answer != IDOK) return;
  *m_cond = dlg.Cond();
  long n = 0;
  if (long r = m_proc->CountShainList(m_cond, &n); r < 0) return J080WndShow(this, r);
  if (!n) J080WndShow(this, -30404);
  if (long r = Reload(false, "集計中..."); r < 0) J080WndShow(this, r);
}

long ClJ080Wnd::OnComboSelEndOk(WPARAM wParam, LPARAM lParam) {
  const long id = static_cast<long>(wParam);
  if (id != 5 && id != 6) return 1;
  if (!ClBaseWnd::OnComboSelEndOk(wParam, lParam)) return 0;
  if (id == 5) {
    long form = GetCurSel(5);
    m_order = RemapOrder(m_form, form, m_order);
    m_formBefore = m_form;
    m_form = form;
    FillOrders();
  } else {
    m_order = GetCurSel(6);
  }
  long r = Reload(true, "処理中...");
  if (r == -10003 || r < 0) {
    J080WndShow(this, r);
    PostMessage(WM_CLOSE);
  }
  return 1;
}

void ClJ080Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "J/J080win.htm"); }

void ClJ080Wnd::OnF8Key() {
  if (!m_count) return;
  char id[8];
  std::snprintf(id, sizeof id, "J08%ld", m_form);
  ClPrnMgr* pm = ClPrnMgr::Instance();
  int r = pm->DispPrnDlg(this, id, 1, nullptr);
  const long started = pm->StartOutput(r);
  if (started < 0) J080WndShow(this, started);
}

long ClJ080Wnd::SetMaxPage(WPARAM, LPARAM) {
  long pages = 0;
  if (long r = m_proc->SetMaxPage(m_form, m_count, m_prn, &pages); r < 0) {
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return 0;
  }
  m_pages = pages;
  ClPrnMgr::Instance()->SetMaxPage(pages);
  return 0;
}

long ClJ080Wnd::SetFormData(WPARAM wParam, LPARAM) {
  m_proc->SetFormData(static_cast<long>(wParam), m_count, m_prn, m_pages, m_form);
  return 0;
}

long ClJ080Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  long r = ClBaseWnd::EndPrint(wParam, lParam);
  if (m_pMtrx && ::IsWindow(m_pMtrx->GetSafeHwnd())) m_pMtrx->SetFocus();
  return r;
}

long ClJ080Wnd::PrnShousai(WPARAM wParam, LPARAM) {
  CWnd* parent = PrintDetailParent(wParam, this);
  ClJ080PrnD dlg(parent ? parent : this, m_proc, m_count, m_prn);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

void ClJ080Wnd::OnF9Key() {
  // The keys go on to the grid after the export, as before it.
  struct Back {
    ClJ080Wnd* w;
    ~Back() {
      if (w->m_pMtrx && ::IsWindow(w->m_pMtrx->GetSafeHwnd())) w->m_pMtrx->SetFocus();
    }
  } back{this};
  ClTxtOutDlg dlg(this);
  const StTXTOUTSAVE save = textout::Load("J0800001");
  textout::Preset(dlg, save, *save.Path ? CString(save.Path) : textout::InDocuments("社員一覧.txt"));
  auto* head = new (std::nothrow) TJ080OH;
  auto* body = new (std::nothrow) TJ080OB;
  auto* total = new (std::nothrow) TJ080OF;
  std::vector<StTAOrder> order;
  auto cleanup = [&] {
    delete head;
    delete body;
    delete total;
  };
  if (!head || !body || !total) {
    cleanup();
    return J080WndShow(this, -10000);
  }
  for (long i = 0; i < head->FieldCount(); ++i) {
    long len = std::max(head->GetLength(i), body->GetLength(i));
    head->SetLength(i, len);
    body->SetLength(i, len);
  }
  long kind = 0;
  char out[261] = {};
  if (!textout::Ask(dlg, body, &order, "J0800002", 13080, &kind, out, sizeof out)) return cleanup();
  textout::Follow(dlg, body, head, {body});
  long r = m_proc->WriteText(head, body, total, kind, out, m_count, this, m_title.c_str());
  body->SaveOrder(0);
  dlg.SendFileAndSaveData(this);
  textout::Store(dlg, "J0800001", kind, out);
  if (r < 0) {
    cleanup();
    return J080WndShow(this, r);
  }
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_count);
  log->SetArray(dlg.OutputLogName(kind, out, 261));
  log->InsertLogData(13080, 10500, 5, 0, 0);
  cleanup();
}

void ClJ080Wnd::OnClose() {
  // The launch flag for the next opening; a failure is shown and the
  // window closes all the same.
  StDLGIINFO rec{};
  long rows = 0;
  long r = ClGyomuMgr::Instance()->GetDlgitInfo(13080, 1, &rec, &rows);
  char flag[8];
  std::snprintf(flag, sizeof flag, "%d", m_partTime);
  if (r >= 0) r = ClGyomuMgr::Instance()->UpdateDlgit(13080, 1, rows, flag, 1);
  if (r < 0) J080WndShow(this, r);
  ClBaseWnd::OnClose();
}

// From the part-timer menu the list is of part-timers; a failed Create has
// deleted the window.
namespace screens {
Screen ScreenJ080() {
  return {[](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
            auto* w = new ClJ080Wnd(ctx.partTimer);
            return w->Create(ctx.title, ctx.style) ? w : nullptr;
          },
          {}};
}
}  // namespace screens
