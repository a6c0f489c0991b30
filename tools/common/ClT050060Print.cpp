// The slips of the current period from either past ledger window (see
// ClT050060Wnd.h): F8 and 印刷, the print settings of the report type's
// print kind (read once each), the target lists with only the screen's
// employee chosen, the print dialog and the hooks of the print manager's
// owner messages with the detail dialog 10152. The screen gives the lists,
// the title and the pages.
#include <cstdio>
#include <cstring>
#include <vector>

#include "ClFunctionBar.h"
#include "ClMsgMgr.h"
#include "ClPayBonusCmnPrnD.h"
#include "ClSlipDataAccess.h"
#include "ClT050060Wnd.h"
#include "ClTblAcr.h"
#include "PayPrnRules.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"

// What the window keeps for printing while it lives.
struct StT050PRINTSTATE {
  StPBPRNSTATE st;
  StPRIFINFO saved[2]{};  // the two print kinds: the KF21x forms and the list, the KF23x forms
  int loaded[2]{};
  int copiedKind = 0;
  long formPos = 0;
  long titleYM = 0;
  std::vector<BYTE> flags[2];
};



void ClT050060Wnd::FreePrint() {
  delete m_print;
  m_print = nullptr;
}

StT050PRINTSTATE& ClT050060Wnd::PrintState() {
  if (!m_print) m_print = new StT050PRINTSTATE;
  return *m_print;
}

const StPBPRNSTATE* ClT050060Wnd::PrintSettings() { return &PrintState().st; }

void ClT050060Wnd::OnPrint() {
  if (KeyLocked(7)) return;
  if (SavePeriod(m_line) != 0) return;
  if (LoadPrintSetting() < 0) return;
  if (long r = MakePrintStaffList(); r < 0) return ClMsgMgr::Instance()->DispErrMsg(this, r, 0, ""), void();
  DoPrint();
}

long ClT050060Wnd::LoadPrintSetting() {
  StT050PRINTSTATE& p = PrintState();
  const long kind = ClPrnMgr::GetPriftKubun(p.formPos, m_conf.code);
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
    // The saved pay date is not used: it is built anew; the pay ledger
    // builds its texts anew too.
    // The bonus ledger keeps the title, messages and pay date it holds.
    const CString title = p.st.strTitle, m1 = p.st.strMsg1, m2 = p.st.strMsg2, m3 = p.st.strMsg3;
    const DATE day = p.st.dSikyuYMD;
    payprn::LoadRow(p.saved[slot], p.st);
    if (m_conf.printTextsAnew) {
      p.st.strMsg1.Empty(), p.st.strMsg2.Empty(), p.st.strMsg3.Empty(), p.st.strTitle.Empty();
    } else {
      p.st.strTitle = title, p.st.strMsg1 = m1, p.st.strMsg2 = m2, p.st.strMsg3 = m3, p.st.dSikyuYMD = day;
    }
    p.copiedKind = static_cast<int>(kind);
  }
  const long ym = CurrentKey();
  if (ym != p.titleYM || (changed && m_conf.printTextsAnew)) {
    SetPrintTitle(0);
    p.titleYM = ym;
    SetPrintTitle(1);
  }
  return 0;
}

void ClT050060Wnd::SetPrintTitle(int what) {
  StT050PRINTSTATE& p = PrintState();
  CString title = p.st.strTitle;
  DATE day = p.st.dSikyuYMD;
  if (PrintTitle(p.st.nZengetsuPrintYN == 0 ? 1 : 0, &title, &day)) return;
  if (what == 0) p.st.strTitle = title;
  else p.st.dSikyuYMD = day;
}

// Only the screen's employee chosen in each list; the page count that of
// the list in use.
void ClT050060Wnd::SelectCurrentForPrint() {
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

long ClT050060Wnd::MakePrintStaffList() {
  StT050PRINTSTATE& p = PrintState();
  p.flags[0].clear(), p.flags[1].clear();
  p.st.pFlagA = p.st.pFlagB = nullptr;
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  const long r = PrintStaffList(CurrentKey(), &a, &na, &b, &nb);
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

void ClT050060Wnd::DoPrint() {
  StT050PRINTSTATE& p = PrintState();
  ClPrnMgr* prn = ClPrnMgr::Instance();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  int r = 0;
  for (;;) {
    r = prn->DispPrnDlg(this, m_conf.printReport, 1, nullptr);
    if (r != -10405 || p.st.nSelCount != 0) break;
    msg->DispErrMsg(this, m_conf.printEmptyMsg, 0, "");
  }
  if (r < 0) return msg->DispErrMsg(this, r, 0, ""), void();
  if (r >= 10 && r <= 13)
    if (long e = BeforePrintOutput(); e < 0) return msg->DispErrMsg(this, e, 0, ""), void();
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

long ClT050060Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  ClPrnMgr* prn = ClPrnMgr::Instance();
  prn->SetProgId(m_conf.printReport);
  PrintState().formPos = static_cast<long>(wParam);
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam))
    f->bAutoPaper = 1, f->bCompanyName = 1, f->bPageNo = 0, f->nDateMode = 0;
  // Every format option but page number, date, company name and title.
  prn->SetShoshikiFlag(0xFFFFF3FAul);
  return 0;
}

long ClT050060Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  StT050PRINTSTATE& p = PrintState();
  if (static_cast<long>(wParam) != p.formPos) {
    p.formPos = static_cast<long>(wParam);
    LoadPrintSetting();
    SelectCurrentForPrint();
  }
  ClPrnMgr::Instance()->SetMaxPage(p.st.nSelCount);
  return 0;
}

long ClT050060Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  PrintPage(static_cast<long>(wParam), static_cast<long>(lParam), PrintState().st);
  return 0;
}

long ClT050060Wnd::ShowPrintDetail(CWnd* parent, LPARAM) {
  if (long r = PrintDetailCheck()) return r;
  StT050PRINTSTATE& p = PrintState();
  ClPrnMgr* prn = ClPrnMgr::Instance();
  prn->SetProgId(m_conf.printReport);
  p.formPos = prn->GetChohyoPos();
  prn->SetProgId("");
  if (long r = LoadPrintSetting()) return r;
  ClPayBonusCmnPrnD dlg(parent, &p.st, static_cast<unsigned long>(m_conf.printDetailKey ? CurrentKey() : 0), m_conf.code);
  dlg.m_lChohyoPos = p.formPos;
  dlg.m_lGengo = m_western;
  dlg.m_dDefPayDate = p.st.dSikyuYMD;
  const INT_PTR r = dlg.DoModal();
  if (r == IDOK || r == IDCANCEL) return static_cast<long>(r);
  ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(r), 0, "");
  return 0;
}
