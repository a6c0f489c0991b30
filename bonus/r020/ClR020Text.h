// The three records of the ledger's text export (header, heading, data):
// their buffers and column tables, made from the window's cells so that
// heading and data columns agree. More than 79 data columns are refused.
#pragma once

#include <memory>

#include "ClTextAccessor.h"
#include "TblRecords.h"

struct StR020ITEMCELL;

namespace r020text {

constexpr long kMaxValues = 71;
constexpr long kMaxColumns = 79;
constexpr const char* kTooMany = "項目数が多すぎます。";

#pragma pack(push, 1)
struct HeadRecord {
  char round[27], name[51], payDate[25], bumon[36];
};
struct HeadingRecord {
  char fixed[6][32];
  char value[kMaxValues][15];
  char message[2][42];
};
struct DataRecord {
  char code[12], name[32], bumon[32], status[39], shainType[27], lock[15];
  CY value[kMaxValues];
  char message[2][42];
  char time[10][16];
};
#pragma pack(pop)

struct Records {
  HeadRecord head{};
  HeadingRecord heading{};
  DataRecord data{};
  std::unique_ptr<ClTextAccessor> headAcr, headingAcr, dataAcr;
  long values = 0;  // value columns in use
};

// Whether a deduction cell is exported for the company (the health
// breakdown only when the company shows it).
bool ExportsDeduction(const char* code, const StCOMPINFO& comp);
// Builds the three records; -1 with kTooMany as the detail when the data
// record would have more than 79 columns. The older ledger window (`older`)
// exports neither the five year-to-date totals nor the personal messages.
long Build(Records* out, const StR020ITEMCELL* kintai, long nKintai, const StR020ITEMCELL* shikyu, long nShikyu,
           const StR020ITEMCELL* koujyo, long nKoujyo, const StCOMPINFO& comp, bool older = false);

// The employment-status text of a status code; empty for a code without one.
const char* StatusText(int32_t code);

}  // namespace r020text
