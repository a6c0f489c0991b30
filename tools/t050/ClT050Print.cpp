// Payslips of a past month from the ledger screen: the processing side
// (target lists, the pay date and title, one page filled by the
// distribution's slip fills and handed to the print manager) and the
// window side (F8, the print settings it keeps per print kind, the print
// manager's owner messages 1124-1128 and the detail dialog 10152).
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClPayBonusCmnPrnD.h"
#include "ClSlipDataAccess.h"
#include "ClT050Access.h"
#include "ClT050Proc.h"
#include "ClT050Wnd.h"
#include "ClT070Proc.h"
#include "ClTblAcr.h"
#include "PayPrnRules.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"

namespace {

constexpr long kT050PrnCode = 9050;
constexpr const char* kT050PrnReport = "T050";
static_assert(sizeof(StSLIPSTAFFIDX) == 55, "the slip reader's row");

void T050PrnFree(HGLOBAL* h) {
  if (*h) GlobalFree(*h), *h = nullptr;
}

}  // namespace

// What the window keeps for printing while it lives.
struct StT050PRINTSTATE {
  StPBPRNSTATE st;
  StPRIFINFO saved[2]{};  // print kind 1 (KF21x, A4) and 4 (KF23x)
  int loaded[2]{};
  int copiedKind = 0;
  long formPos = 0;
  long titleYM = 0;
  std::vector<BYTE> flags[2];
};

// ---- processing

ClT050Proc::~ClT050Proc() { FreePrintLists(); }

void ClT050Proc::FreePrintLists() {
  T050PrnFree(&m_hPrint[0]);
  T050PrnFree(&m_hPrint[1]);
}

long ClT050Proc::GetPrintStaffList(long payYM, HGLOBAL* list1, long* count1, HGLOBAL* list2, long* count2) {
  FreePrintLists();
  HGLOBAL* outs[2] = {list1, list2};
  long* counts[2] = {count1, count2};
  for (int k = 0; k < 2; ++k) *outs[k] = nullptr, *counts[k] = 0;
  if (!m_pAccess) return -10008;
  for (int k = 0; k < 2; ++k) {
    void* block = nullptr;
    unsigned rows = 0;
    if (long r = m_pAccess->FindPrintStaffIdx(&block, payYM, k, &rows); r < 0) {
      if (block) GlobalFree(block);
      FreePrintLists();
      return r;
    }
    std::vector<StSLIPSTAFFIDX> kept;
    if (block) {
      const char* p = static_cast<const char*>(GlobalLock(block));
      for (unsigned i = 0; i < rows; ++i) {
        StT050PRINTROW row{};
        std::memcpy(&row, p + static_cast<size_t>(i) * 55, 55);
        bool listed = false;
        for (const StT050SHAINROW& s : m_shain) listed = listed || s.ShainID == row.ShainID;
        if (!listed) continue;
        // The slip reader's form: the fills and the detail dialog read it.
        StSLIPSTAFFIDX out{};
        out.ShainID = row.ShainID;
        out.BumonID = row.BumonID;
        std::memcpy(out.Name, row.ShainName, sizeof out.Name);
        out.GroupID = row.GroupID;
        kept.push_back(out);
      }
      GlobalUnlock(block);
      GlobalFree(block);
    }
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (kept.empty() ? 1 : kept.size()) * sizeof(StSLIPSTAFFIDX));
    if (!h) {
      FreePrintLists();
      return -10000;
    }
    if (!kept.empty()) {
      std::memcpy(GlobalLock(h), kept.data(), kept.size() * sizeof(StSLIPSTAFFIDX));
      GlobalUnlock(h);
    }
    m_hPrint[k] = h;
    *outs[k] = h;
    *counts[k] = static_cast<long>(kept.size());
  }
  return 0;
}

long ClT050Proc::GetPayDayInfo(long shainId, long payYM, long* groupId, DATE* payDate) {
  *groupId = 0, *payDate = 0;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StPHEDINFO head{};
  long rows = 0;
  if (long r = g->GetPhedInfo(&head, payYM, shainId, &rows); r != 0) return r;
  StPCLDINFO cal{};
  if (long r = g->GetPcldInfo(&cal, head.GroupID, payYM / 100, &rows); r != 0) return r;
  const DATE days[12] = {cal.PayDate1, cal.PayDate2, cal.PayDate3, cal.PayDate4,  cal.PayDate5,  cal.PayDate6,
                         cal.PayDate7, cal.PayDate8, cal.PayDate9, cal.PayDate10, cal.PayDate11, cal.PayDate12};
  const long m = payYM % 100;
  *groupId = head.GroupID;
  *payDate = m >= 1 && m <= 12 ? days[m - 1] : 0;
  return 0;
}

long ClT050Proc::GetPaySlipTitle(long shainId, long payYM, int western, int previous, CString* title,
                                 DATE* payDate) {
  long group = 0;
  DATE day = 0;
  if (long r = GetPayDayInfo(shainId, payYM, &group, &day)) return r;
  payprn::ZengetsuTitle(*title, static_cast<unsigned long>(payYM), western, previous);
  *payDate = day;
  return 0;
}

void ClT050Proc::PrintPaySlip(long page, long index, long payYM, const StPBPRNSTATE& st) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  if (!m_slip) {
    m_slip.reset(new (std::nothrow) ClT070Proc);
    if (!m_slip || m_slip->InitSlipFill() != 0) {
      m_slip.reset();
      prn->SetErrCode(-10450);
      return;
    }
    m_slip->SetPrintManagerOutput(1);
    m_slip->SetLedgerReductionSlots(1);
    m_slipGroup = -1;
  }
  HGLOBAL list = nullptr;
  const long at = PbPrnChosenEntry(st, page, &list);
  long group = 0;
  if (at >= 0 && list) {
    StSLIPSTAFFIDX row{};
    std::memcpy(&row, static_cast<const char*>(GlobalLock(list)) + at * sizeof row, sizeof row);
    GlobalUnlock(list);
    group = row.GroupID;
  }
  // The slip layouts are the employee's pay group's.
  if (group != m_slipGroup) {
    m_slip->SetPayGroup(group);
    if (long r = m_slip->LoadSlipLayouts(ClT070Proc::kPay); r != 0) {
      prn->SetErrCode(r < 0 ? r : -10450);
      m_slipGroup = -1;
      return;
    }
    m_slipGroup = group;
  }
  m_slip->SetPayPeriod(payYM, st.dSikyuYMD);
  const int layout = index >= 0 && index <= 4 ? static_cast<int>(index) + 1 : 6;
  m_slip->FillSlipFields(page, layout, st, ClT070Proc::kPay);
}

// ---- window

void ClT050Wnd::FreePrint() {
  delete m_print;
  m_print = nullptr;
}

StT050PRINTSTATE& ClT050Wnd::PrintState() {
  if (!m_print) m_print = new StT050PRINTSTATE;
  return *m_print;
}

const StPBPRNSTATE* ClT050Wnd::PrintSettings() { return &PrintState().st; }

void ClT050Wnd::OnPrint() {
  if (KeyLocked(7)) return;
  if (SavePeriod(m_line) != 0) return;
  if (LoadPrintSetting() < 0) return;
  if (long r = MakePrintStaffList(); r < 0) return ClMsgMgr::Instance()->DispErrMsg(this, r, 0, ""), void();
  DoPrint();
}

long ClT050Wnd::LoadPrintSetting() {
  StT050PRINTSTATE& p = PrintState();
  const long kind = ClPrnMgr::GetPriftKubun(p.formPos, kT050PrnCode);
  const int slot = kind == 1 ? 0 : 1;
  bool changed = false;
  if (!p.loaded[slot]) {
    StPRIFINFO row{};
    row.Kbn = static_cast<int32_t>(kind);
    const long r = ClTblAcr::Instance()->SearchPrifInfo(&row);
    if (r < 0) return r;
    if (r > 0) p.saved[slot] = row;
    p.saved[slot].Kbn = static_cast<int32_t>(kind);
    p.loaded[slot] = 1;
    changed = true;
  } else {
    changed = kind != p.copiedKind;
  }
  if (changed) {
    // The saved texts and pay date are not used: they are built anew.
    payprn::LoadRow(p.saved[slot], p.st);
    p.st.strMsg1.Empty(), p.st.strMsg2.Empty(), p.st.strMsg3.Empty(), p.st.strTitle.Empty();
    p.copiedKind = static_cast<int>(kind);
  }
  const long ym = CurrentKey();
  if (ym != p.titleYM || changed) {
    SetPrintTitle(0);
    p.titleYM = ym;
    SetPrintTitle(1);
  }
  return 0;
}

void ClT050Wnd::SetPrintTitle(int what) {
  StT050PRINTSTATE& p = PrintState();
  CString title = p.st.strTitle;
  DATE day = p.st.dSikyuYMD;
  if (m_proc->GetPaySlipTitle(m_shainId, CurrentKey(), m_western, p.st.nZengetsuPrintYN == 0 ? 1 : 0, &title, &day))
    return;
  if (what == 0) p.st.strTitle = title;
  else p.st.dSikyuYMD = day;
}

// Only the screen's employee chosen in each list; the page count that of
// the list in use.
void ClT050Wnd::SelectCurrentForPrint() {
  StT050PRINTSTATE& p = PrintState();
  HGLOBAL lists[2] = {p.st.hListA, p.st.hListB};
  const long counts[2] = {p.st.nCountA, p.st.nCountB};
  long chosen[2] = {};
  for (int k = 0; k < 2; ++k) {
    p.flags[k].assign(static_cast<size_t>(counts[k]) + 1, 0);
    if (!lists[k]) continue;
    const auto* rows = static_cast<const StSLIPSTAFFIDX*>(GlobalLock(lists[k]));
    for (long i = 0; i < counts[k]; ++i)
      if (rows[i].ShainID == m_shainId) {
        p.flags[k][static_cast<size_t>(i)] = 1;
        chosen[k] = 1;
        break;
      }
    GlobalUnlock(lists[k]);
  }
  p.st.pFlagA = p.flags[0].data();
  p.st.pFlagB = p.flags[1].data();
  p.st.nHaniKind = 1;
  p.st.nSelCount = static_cast<int32_t>(p.st.nSikyugakuPrintYN == 0 ? chosen[0] : chosen[1]);
}

long ClT050Wnd::MakePrintStaffList() {
  StT050PRINTSTATE& p = PrintState();
  p.flags[0].clear(), p.flags[1].clear();
  p.st.pFlagA = p.st.pFlagB = nullptr;
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  const long r = m_proc->GetPrintStaffList(CurrentKey(), &a, &na, &b, &nb);
  p.st.hListA = a, p.st.nCountA = static_cast<int32_t>(na);
  p.st.hListB = b, p.st.nCountB = static_cast<int32_t>(nb);
  if (r < 0) {
    p.st.nSelCount = 0;
    return r;
  }
  SelectCurrentForPrint();
  p.st.nHaniFrom = p.st.nHaniTo = 0;
  if (na > 0) {
    const auto* rows = static_cast<const StSLIPSTAFFIDX*>(GlobalLock(a));
    p.st.nHaniFrom = rows[0].ShainID, p.st.nHaniTo = rows[na - 1].ShainID;
    GlobalUnlock(a);
  }
  return 0;
}

void ClT050Wnd::DoPrint() {
  StT050PRINTSTATE& p = PrintState();
  ClPrnMgr* prn = ClPrnMgr::Instance();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  int r = 0;
  for (;;) {
    r = prn->DispPrnDlg(this, kT050PrnReport, 1, nullptr);
    if (r != -10405 || p.st.nSelCount != 0) break;
    msg->DispErrMsg(this, -27408, 0, "");
  }
  if (r < 0) return msg->DispErrMsg(this, r, 0, ""), void();
  long out = 0;
  switch (r) {
    case 10: out = prn->StartPrint(); break;
    case 11: out = prn->StartPreview(); break;
    case 12: out = prn->SaveImage(32772); break;
    case 13: out = prn->StartPDF(32772); break;
    default: return;
  }
  if ((r == 12 || r == 13) && out < 0) msg->DispErrMsg(this, out, 0, "");
}

LRESULT ClT050Wnd::OnPrintMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  StT050PRINTSTATE& p = PrintState();
  ClPrnMgr* prn = ClPrnMgr::Instance();
  switch (message) {
    case 1124: {
      p.formPos = static_cast<long>(wParam);
      if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam))
        f->bAutoPaper = 1, f->bCompanyName = 1, f->bPageNo = 0, f->nDateMode = 0;
      // Every format option but page number, date, company name and title.
      prn->SetShoshikiFlag(0xFFFFF3FAul);
      return 0;
    }
    case 1125:
      if (static_cast<long>(wParam) != p.formPos) {
        p.formPos = static_cast<long>(wParam);
        LoadPrintSetting();
        SelectCurrentForPrint();
      }
      prn->SetMaxPage(p.st.nSelCount);
      return 0;
    case 1126:
      m_proc->PrintPaySlip(static_cast<long>(wParam), static_cast<long>(lParam), CurrentKey(), p.st);
      return 0;
    case 1127:
      if (wParam) ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(wParam), 0, "");
      else if (lParam) DoPrint();
      return 0;
    case 1128: {
      long group = 0;
      DATE day = 0;
      if (long r = m_proc->GetPayDayInfo(m_shainId, CurrentKey(), &group, &day)) return r;
      prn->SetProgId(kT050PrnReport);
      p.formPos = prn->GetChohyoPos();
      prn->SetProgId("");
      if (long r = LoadPrintSetting()) return r;
      CWnd* owner = reinterpret_cast<CWnd*>(wParam);
      ClPayBonusCmnPrnD dlg(owner ? owner : this, &p.st, static_cast<unsigned long>(CurrentKey()), kT050PrnCode);
      dlg.m_lChohyoPos = p.formPos;
      dlg.m_lGengo = m_western;
      dlg.m_dDefPayDate = p.st.dSikyuYMD;
      const INT_PTR r = dlg.DoModal();
      if (r == IDOK || r == IDCANCEL) return r;
      ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(r), 0, "");
      return 0;
    }
    default: return 0;
  }
}
