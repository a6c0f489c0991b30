// The last two menu steps of a management database from an older version:
// the print-form rows PC08 and A024 and the cloud data selection (function
// 1150), each added only when the database lacks it (found by print id or
// function, so a model's row under another number gains no twin); then the
// menu functions' mask filter.
#include <cstdio>

#include "ClDataConvertProc.h"
#include "ClTblAcr.h"

namespace {

constexpr long kMenuRowsNoData = -10102;

// 0 present, 1 missing, else the failing read: an existence check that
// fails is an error, never a row taken as there.
long MenuRowsMissingPrint(const char* printId) {
  StKMNKINFO rec{};
  const long r = ClTblAcr::Instance()->GetKMNKTfromPrintID(printId, &rec);
  return r == 0 ? 0 : r == kMenuRowsNoData ? 1 : r;
}

long MenuRowsAddPrint(int32_t no, const char* printId) {
  const long missing = MenuRowsMissingPrint(printId);
  if (missing <= 0) return missing;
  StKMNKINFO rec{};
  rec.No = no;
  std::snprintf(rec.PrintID, sizeof rec.PrintID, "%s", printId);
  const long r = ClTblAcr::Instance()->InsertKmnkInfo(&rec, 0);
  return r < 0 ? r : 0;
}

}  // namespace

long ClDataConvertProc::AddMenuPC08() { return MenuRowsAddPrint(933, "PC08"); }

long ClDataConvertProc::AddMenuA024() {
  if (long r = MenuRowsAddPrint(934, "A024"); r < 0) return r;
  StKMNKINFO rec{};
  const long found = ClTblAcr::Instance()->GetKMNKTfromKinoNo(1150, &rec);
  if (found != 0 && found != kMenuRowsNoData) return found;
  if (found == kMenuRowsNoData) {
    rec = StKMNKINFO{};
    rec.No = 179;
    rec.KinoNo = 1150;
    rec.Value2 = 20;
    std::snprintf(rec.Caption, sizeof rec.Caption, "%s", "クラウドデータ選択");
    std::snprintf(rec.AccessKey, sizeof rec.AccessKey, "%s", "C");
    rec.Value6 = rec.Value7 = rec.Value8 = 1;
    rec.Value9 = 2;
    rec.MaskFilter = 1;
    rec.Value12 = 255;
    rec.Value19 = 1;
    if (long r = ClTblAcr::Instance()->InsertKmnkInfo(&rec, 0); r < 0) return r;
  }
  const long r = SetMenuMaskFilter(1);
  return r < 0 ? r : 0;
}
