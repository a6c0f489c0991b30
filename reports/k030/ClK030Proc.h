// The bonus tally's processing: the tallies' shared processing made with
// the bonus tally's recipes and procedures (its access made with the
// object), under the names and argument orders its window calls, and the
// bonus tally's round and text helpers.
#pragma once

#include "ClSyukeiProc.h"

class ClK030Proc : public ClSyukeiProc {
 public:
  ClK030Proc();

  long ReadSyukeiData(long bumon, long from, long to, long hyojiJun, long hyojiKbn, long shainKbn, long zeroShainFlag,
                      long group, long* rows) {
    return ClSyukeiProc::ReadSyukeiData(group, bumon, from, to, hyojiJun, hyojiKbn, shainKbn, zeroShainFlag, rows);
  }
  long ReadShainInfo(long bumon, long from, long to, long hyojiJun, long shainKbn, long zeroShainFlag, long hedRows,
                     long group, long* count) {
    return ClSyukeiProc::ReadShainInfo(group, bumon, from, to, hyojiJun, shainKbn, zeroShainFlag, hedRows, count);
  }
  long ReadBhedInfo(long bumon, long from, long to, long kbn, long* count) {
    (void)bumon;
    return ReadHedInfo(from, to, kbn, count);
  }
  long SetBhedIndex(long hedRows) { return SetHedIndex(hedRows); }
  long ReadBkinInfo(long bumon, long from, long to, long kbn, long* count) {
    (void)bumon;
    return ReadKinInfo(from, to, kbn, count);
  }
  long ReadBskuInfo(long bumon, long from, long to, long kbn, long* count) {
    (void)bumon;
    return ReadSkuInfo(from, to, kbn, count);
  }
  long ReadBkojInfo(long bumon, long from, long to, long kbn, long* count) {
    (void)bumon;
    return ReadKojInfo(from, to, kbn, count);
  }
  long GetKikanYM(long* firstYM, long* nowYM) { return ClSyukeiProc::GetKikanYM(0, firstYM, nowYM); }
  long MakeKintaiItem(long bumon, long from, long to, long* count) {
    (void)bumon;
    return ClSyukeiProc::MakeKintaiItem(from, to, count);
  }
  long MakeShikyuItem(long bumon, long from, long to, long* count) {
    (void)bumon;
    return ClSyukeiProc::MakeShikyuItem(from, to, count);
  }
  long MakeKojoItem(long bumon, long from, long to, long hyojiKbn, long* count) {
    (void)bumon;
    return ClSyukeiProc::MakeKojoItem(from, to, hyojiKbn, count);
  }
  long ReadItemName(long bumon, long from, long to, long hyojiKbn, long* total, long* over) {
    (void)bumon;
    return ClSyukeiProc::ReadItemName(from, to, hyojiKbn, total, over);
  }
  long MakeItemCol(const StK030JOKEN* joken, long* count) {
    if (!joken) return -10007;
    return ClSyukeiProc::MakeItemCol(joken->nGroupCode, joken->nBumonCode, joken->nKikanFrom, joken->nKikanTo,
                                     joken->nHyojiJun, joken->nAllItemFlag, joken->nZeroItemFlag, count);
  }
  long GetBhedData(long index, void* out) const { return GetHedData(index, out); }
  long GetBkinData(long index, StK020PKININFO* out) const { return GetKinData(index, out); }
  long GetBskuData(long index, StK020PSKUINFO* out) const { return GetSkuData(index, out); }
  long GetBkojData(long index, StK020PSKUINFO* out) const { return GetKojData(index, out); }

  // The rounds of the years up to `year` (ClSyukeiAccess::SyouyoSiharaiData).
  long GetSiharaiList(long year, int32_t* list);
  // The year part of a round's text: the era or western year of the
  // round's month, cut before its "年".
  void MakeKaisuText(long year, char* text, long month);
  // src without leading and trailing half- and full-width spaces.
  static void TrimSpace(char* dst, const char* src);
  // The position just behind the first occurrence of pattern, or text's length.
  static long GetFindPos(const char* text, const char* pattern);
};
