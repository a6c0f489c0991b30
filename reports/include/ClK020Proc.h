// The salary tally's processing: the tallies' shared processing made with
// the salary tally's recipes and procedures, under the names its window
// calls. The company name and the employee-code reader of the salary tally
// screens are used by other screens as they are.
#pragma once

#include "ClSyukeiProc.h"

class CWnd;

class ClK020Proc : public ClSyukeiProc {
 public:
  ClK020Proc();

  // The company name into out (at least 81 bytes); -10007 for a null
  // buffer, else the business manager's result.
  static long GetCompName(char* out);

  long ReadPhedInfo(long group, long bumon, long from, long to, long shainKbn, long* count) {
    (void)group, (void)bumon;
    return ReadHedInfo(from, to, shainKbn, count);
  }
  long SetPhedIndex(long hedRows) { return SetHedIndex(hedRows); }
  long ReadPkinInfo(long group, long bumon, long from, long to, long kbn, long* count) {
    (void)group, (void)bumon;
    return ReadKinInfo(from, to, kbn, count);
  }
  long ReadPskuInfo(long group, long bumon, long from, long to, long kbn, long* count) {
    (void)group, (void)bumon;
    return ReadSkuInfo(from, to, kbn, count);
  }
  long ReadPkojInfo(long group, long bumon, long from, long to, long kbn, long* count) {
    (void)group, (void)bumon;
    return ReadKojInfo(from, to, kbn, count);
  }
  // Of the arguments only the period reaches the procedures.
  long MakeKintaiItem(long group, long bumon, long from, long to, long* count) {
    (void)group, (void)bumon;
    return ClSyukeiProc::MakeKintaiItem(from, to, count);
  }
  long MakeShikyuItem(long group, long bumon, long from, long to, long* count) {
    (void)group, (void)bumon;
    return ClSyukeiProc::MakeShikyuItem(from, to, count);
  }
  long MakeKojoItem(long group, long bumon, long from, long to, long hyojiKbn, long* count) {
    (void)group, (void)bumon;
    return ClSyukeiProc::MakeKojoItem(from, to, hyojiKbn, count);
  }
  long ReadItemName(long group, long bumon, long from, long to, long hyojiKbn, long* total, long* over) {
    (void)group, (void)bumon;
    return ClSyukeiProc::ReadItemName(from, to, hyojiKbn, total, over);
  }
  long MakeItemCol(const StK020JOKEN* joken, long* count) {
    if (!joken) return -10007;
    return ClSyukeiProc::MakeItemCol(joken->nGroupCode, joken->nBumonCode, joken->nKikanFrom, joken->nKikanTo,
                                     joken->nHyojiJun, joken->nAllItemFlag, joken->nZeroItemFlag, count);
  }
  long GetPhedData(long index, void* out) const { return GetHedData(index, out); }
  long GetPkinData(long index, StK020PKININFO* out) const { return GetKinData(index, out); }
  long GetPskuData(long index, StK020PSKUINFO* out) const { return GetSkuData(index, out); }
  long GetPkojData(long index, StK020PSKUINFO* out) const { return GetKojData(index, out); }
};

class ClSyukeiPrnD3;
struct StSYUKEIPRNSHAIN;

// The salary tally's print-detail dialog of the tax-reduction record (9472).
class ClK020PrnD3 {
 public:
  ClK020PrnD3(CWnd* parent, StSYUKEIPRNSHAIN* shain);
  ~ClK020PrnD3();
  ClK020PrnD3(const ClK020PrnD3&) = delete;
  ClK020PrnD3& operator=(const ClK020PrnD3&) = delete;
  // IDOK with the range stored, IDCANCEL, or -10000 / -10005 when the
  // dialog cannot be set up.
  long DoModal();

  // The edit's text as a whole number (commas allowed; 0 when empty or no
  // number), written back as six digits; returns the number.
  static long GetEditShainCode(CWnd* dialog, int editId);

 private:
  ClSyukeiPrnD3* m_pDlg;
};
