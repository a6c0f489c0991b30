// The bonus screens' print settings (see BonusPrintState.h).
#include "BonusPrintState.h"

#include <cstdio>

#include "win/oledate.h"
#include "wlib/conv.h"

namespace bonusprint {

void LoadState(const StPRIFINFO& f, const char* bonusName, DATE payDate, StPBPRNSTATE* st) {
  st->strMsg1 = f.Msg1, st->strMsg2 = f.Msg2, st->strMsg3 = f.Msg3;
  st->strTitle = f.Title[0] ? f.Title : bonusName ? bonusName : "";
  st->strKeisho = f.Keisho;
  st->nShainPrintYN = f.ShainPrintYN, st->nBumonPrintYN = f.BumonPrintYN;
  st->nKingakuPrintYN = f.KingakuPrintYN == 1 ? 3 : f.KingakuPrintYN;
  st->nHasuPrintYN = f.HasuPrintYN, st->nNenchougakuPrintYN = f.NenchougakuPrintYN;
  st->nSikyuYMDPrintYN = f.SikyuYMDPrintYN, st->nFuutoShukeiPrintYN = f.FuutoShukeiPrintYN;
  st->dSikyuYMD = f.SikyuYMD && wp::DateToYmd(f.SikyuYMD) > 19000101 ? f.SikyuYMD : payDate;
  st->nSikyugakuPrintYN = f.SikyugakuPrintYN == 1 ? 1 : 0;
  st->nHasuUchiwakePrintYN = f.HasuUchiwakePrintYN, st->nTotalZeroPrintYN = f.TotalZeroPrintYN;
  st->nRuikeiPrintYN = f.RuikeiPrintYN, st->nKenpoUchiwakePrintYN = f.KenpoUchiwakePrintYN;
  st->nYakuPrintYN = f.YakuPrintYN, st->nCopyMarkPrintYN = f.CopyMarkPrintYN, st->nKbn = f.Kbn;
}

void SaveState(const StPBPRNSTATE& st, StPRIFINFO* row) {
  CConv conv;
  conv.KanjiCopy(row->Msg1, st.strMsg1, sizeof row->Msg1 - 1);
  conv.KanjiCopy(row->Msg2, st.strMsg2, sizeof row->Msg2 - 1);
  conv.KanjiCopy(row->Msg3, st.strMsg3, sizeof row->Msg3 - 1);
  conv.KanjiCopy(row->Title, st.strTitle, sizeof row->Title - 1);
  conv.KanjiCopy(row->Keisho, st.strKeisho, sizeof row->Keisho - 1);
  row->ShainPrintYN = st.nShainPrintYN, row->BumonPrintYN = st.nBumonPrintYN;
  row->KingakuPrintYN = st.nKingakuPrintYN, row->HasuPrintYN = st.nHasuPrintYN;
  row->NenchougakuPrintYN = st.nNenchougakuPrintYN, row->SikyuYMDPrintYN = st.nSikyuYMDPrintYN;
  row->FuutoShukeiPrintYN = st.nFuutoShukeiPrintYN, row->SikyuYMD = st.dSikyuYMD;
  row->SikyugakuPrintYN = st.nSikyugakuPrintYN, row->HasuUchiwakePrintYN = st.nHasuUchiwakePrintYN;
  row->TotalZeroPrintYN = st.nTotalZeroPrintYN, row->RuikeiPrintYN = st.nRuikeiPrintYN;
  row->KenpoUchiwakePrintYN = st.nKenpoUchiwakePrintYN, row->YakuPrintYN = st.nYakuPrintYN;
  row->CopyMarkPrintYN = st.nCopyMarkPrintYN;
}

}  // namespace bonusprint
