// The per-person record of the fixed-amount income-tax reduction of 2024
// (各人別控除事績簿): for each employee the persons and the reduction, and
// for every salary month and bonus round of 2024 from the start of the
// reduction the tax before it, the reduction and the running total, then
// what was used and what is left. The tallies print it as their kind 4;
// another report derives from it or uses it as it is. The columns (May
// flag, last salary column, bonus rounds) are set up once over the whole
// list of a print job and serve each of its pages.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#pragma pack(push, 1)
// A column: a salary month (kind 0, 5-13, 13 the January salary of 2025
// paid in 2024) or a bonus round (kind 1, 1-5). The title keeps room for
// its terminator after 16 bytes of text.
struct __attribute__((packed)) StGENZEIMIDASHI {
  char Title[17];
  int32_t Kind;
  int32_t Number;
};
struct __attribute__((packed)) StGENZEIKIN {
  int64_t PreTax;     // currency form (yen x 10000)
  int64_t Reduction;
  int64_t Ruikei;     // the running total of the reductions up to this one
  int32_t Record;     // the record (order) number of the payment
};
struct __attribute__((packed)) StGENZEISHAIN {
  char Number[7];
  char Name[31];
  int32_t Group;
  int32_t Persons;
  int64_t Amount;     // persons x 30,000 yen
  StGENZEIKIN Pay[12];
  StGENZEIKIN Bonus[5];
};
struct __attribute__((packed)) StGENZEIORDER {
  int32_t Record;
  int64_t Reduction;
};
#pragma pack(pop)

class ClDeductionRecordBase {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  enum { kRows = 20, kMidashi = 16, kCapacity = 1080 };

  ClDeductionRecordBase();
  virtual ~ClDeductionRecordBase();
  ClDeductionRecordBase(const ClDeductionRecordBase&) = delete;
  ClDeductionRecordBase& operator=(const ClDeductionRecordBase&) = delete;

  // 1 when the current pay month of pay group 1 lies in 2024, else 0 (also
  // when it cannot be read).
  long ChkPrnYear();
  // The columns of the list ids[0..count): 0, or the failing read's id.
  long SetUp(const int32_t* ids, long count);
  bool IsSetUp() const { return m_nSetUp != kNotSetUp; }
  // The column table (16 entries, the first empty one ends it) in the date
  // style (0 era, else western), set up first when it was not.
  long GetMidashiInfo(StGENZEIMIDASHI* table, long gengou, const int32_t* ids, long count);
  // Page `page` (from 1) of the list into fields: 0, or -10450 with the
  // detail text given to the message manager (no page then).
  long BuildPrnPage(long page, long gengou, const int32_t* ids, long count, Fields* fields);
  // Builds the page and hands it to the print manager, or its error.
  void MakePrnPage(long page, long gengou, const int32_t* ids, long count);

  // The running total up to pair `slot` (0-11 months, 12-16 rounds) of
  // the 17 pairs taken by record number in a stable order (months 1-12,
  // then rounds 1-5, for equal numbers); pairs with record 0 and no
  // reduction are skipped. -10007 for a null list or result.
  static long CalcRuikei(const StGENZEIORDER* pairs, long slot, int64_t* total);
  long MayFlag() const { return m_nMayFlag; }
  long LastColumn() const { return m_nLastColumn; }
  const std::vector<int>& Rounds() const { return m_rounds; }

 protected:
  // One employee's record: 0, -10017 when he is missing, or the read's id.
  virtual long GetShainData(StGENZEISHAIN* rec, int32_t id);
  // The headings and the cells of employee n (from 1) of the page.
  void SetMidashiData(const StGENZEIMIDASHI* table, Fields* fields) const;
  void SetMeisaiData(long n, const StGENZEISHAIN& rec, int64_t remain, Fields* fields) const;

 private:
  static constexpr long kNotSetUp = 1;
  long m_nSetUp = kNotSetUp;
  long m_nMayFlag = 0;
  long m_nLastColumn = 0;
  std::vector<int> m_rounds;  // bonus rounds shown (0-4), in column order
};
