// The print kinds, titles, dates and PRIFT rows of the payslip settings.
#include "PayPrnRules.h"

#include <cstdio>
#include <cstring>

#include "ClTblAcr.h"
#include "plib/cmncheck.h"
#include "win/cstring.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace payprn {

long PrintKindOf(long layoutKind, long function) {
  const bool groupA = layoutKind == 0 || layoutKind == 1 || layoutKind == 5;
  if (groupA) return function == 3020 || function == 3030 || function == 9050 ? 1 : 2;
  return function == 4020 || function == 4030 || function == 9060 ? 5 : 4;
}

long DetailKindOf(long layout, int payBonus) {
  const bool groupB = layout >= 3 && layout <= 5;
  return payBonus == 0 ? (groupB ? 4 : 1) : (groupB ? 5 : 2);
}

void ZengetsuTitle(CString& out, unsigned long ym, long western, int previous) {
  long y = static_cast<long>(ym / 100), m = static_cast<long>(ym % 100);
  const char* suffix = "月給与";
  if (previous) {
    suffix = "月分給与";
    if (--m < 1) m = 12, --y;
  }
  CConvYmd conv;
  CString year;
  conv.ConvYMFromSeirekiYM(y * 100 + m, western ? 1 : 0, 8, year);
  if (year.GetLength() > 4) year = year.Left(year.GetLength() - 4);
  out.Format("%s%2ld%s", static_cast<const char*>(year), m, suffix);
}

long CheckedDate(const CString& text) {
  LONG d = 0;
  return ClCmnCheck().YMDCheck(text, &d) ? d : 0;
}

CString DateText(long yyyymmdd, long western) {
  CString s;
  if (yyyymmdd <= 0 || !CConvYmd().ConvSpDate(s, yyyymmdd, 0, western ? 1 : 0)) s.Empty();
  return s;
}

long DateOf(double ole) {
  // The fields of a value that is no date are each -1.
  constexpr long kNoDate = -1 * 10000L - 1 * 100L - 1;
  return ole < 1 ? 0 : wp::DateToYmdOr(ole, kNoDate);
}

double OleOf(long ymd) {
  return wp::YmdToDate(ymd);
}

namespace {
void Cut(char* to, size_t size, const CString& from) { std::snprintf(to, size, "%s", static_cast<const char*>(from)); }
CString PayPrnRulesText(const char* s, size_t size) { return CString(s, static_cast<int>(strnlen(s, size))); }
}  // namespace

StPRIFINFO RowOf(const StPBPRNSTATE& s) {
  StPRIFINFO r{};
  r.Kbn = s.nKbn;
  Cut(r.Title, sizeof r.Title, s.strTitle);
  Cut(r.Keisho, sizeof r.Keisho, s.strKeisho);
  Cut(r.Msg1, sizeof r.Msg1, s.strMsg1);
  Cut(r.Msg2, sizeof r.Msg2, s.strMsg2);
  Cut(r.Msg3, sizeof r.Msg3, s.strMsg3);
  r.ShainPrintYN = s.nShainPrintYN;
  r.BumonPrintYN = s.nBumonPrintYN;
  r.KingakuPrintYN = s.nKingakuPrintYN;
  r.SikyugakuPrintYN = s.nSikyugakuPrintYN;
  r.HasuPrintYN = s.nHasuPrintYN;
  r.NenchougakuPrintYN = s.nNenchougakuPrintYN;
  r.SikyuYMDPrintYN = s.nSikyuYMDPrintYN;
  r.SikyuYMD = s.dSikyuYMD;
  r.FuutoShukeiPrintYN = s.nFuutoShukeiPrintYN;
  r.ZengetsuPrintYN = s.nZengetsuPrintYN;
  r.HasuUchiwakePrintYN = s.nHasuUchiwakePrintYN;
  r.TotalZeroPrintYN = s.nTotalZeroPrintYN;
  r.RuikeiPrintYN = s.nRuikeiPrintYN;
  r.KenpoUchiwakePrintYN = s.nKenpoUchiwakePrintYN;
  r.YakuPrintYN = s.nYakuPrintYN;
  r.TwoSheetPrintYN = s.nNameSize;
  r.CopyMarkPrintYN = s.nCopyMarkPrintYN;
  return r;
}

void LoadRow(const StPRIFINFO& r, StPBPRNSTATE& s) {
  s.nKbn = r.Kbn;
  s.strTitle = PayPrnRulesText(r.Title, sizeof r.Title);
  s.strKeisho = PayPrnRulesText(r.Keisho, sizeof r.Keisho);
  s.strMsg1 = PayPrnRulesText(r.Msg1, sizeof r.Msg1);
  s.strMsg2 = PayPrnRulesText(r.Msg2, sizeof r.Msg2);
  s.strMsg3 = PayPrnRulesText(r.Msg3, sizeof r.Msg3);
  s.nShainPrintYN = r.ShainPrintYN;
  s.nBumonPrintYN = r.BumonPrintYN;
  s.nKingakuPrintYN = r.KingakuPrintYN == 1 ? 3 : r.KingakuPrintYN;
  s.nSikyugakuPrintYN = r.SikyugakuPrintYN;
  s.nHasuPrintYN = r.HasuPrintYN;
  s.nNenchougakuPrintYN = r.NenchougakuPrintYN;
  s.nSikyuYMDPrintYN = r.SikyuYMDPrintYN;
  s.dSikyuYMD = r.SikyuYMD;
  s.nFuutoShukeiPrintYN = r.FuutoShukeiPrintYN;
  s.nZengetsuPrintYN = r.ZengetsuPrintYN;
  s.nHasuUchiwakePrintYN = r.HasuUchiwakePrintYN;
  s.nTotalZeroPrintYN = r.TotalZeroPrintYN;
  s.nRuikeiPrintYN = r.RuikeiPrintYN;
  s.nKenpoUchiwakePrintYN = r.KenpoUchiwakePrintYN;
  s.nYakuPrintYN = r.YakuPrintYN;
  s.nNameSize = r.TwoSheetPrintYN;
  s.nCopyMarkPrintYN = r.CopyMarkPrintYN;
}

long SaveRow(const StPBPRNSTATE& s) {
  StPRIFINFO r = RowOf(s), now{};
  now.Kbn = r.Kbn;
  // A kind saved for the first time has no row to update yet.
  ClTblAcr* t = ClTblAcr::Instance();
  long rc = t->SearchPrifInfo(&now);
  if (rc >= 0) rc = rc == 0 ? t->InsertPrifInfo(&r, 1) : t->UpdatePrifInfo(&r, 1);
  return rc < 0 ? rc : 0;
}

}  // namespace payprn
