// The cash denomination table's data: the cash rows of a round's pay
// groups (kept in the data accessor's cache) and the department table
// with its ghost sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "StR050.h"
#include "win/types.h"

class ClDataAcr;

#pragma pack(push, 1)
struct __attribute__((packed)) StR050CASH {
  int32_t ShainID;
  int32_t BumonID;  // section of the round's bonus data; 0 none
  char Name[31];
  CY GenkinKin;
};
#pragma pack(pop)
static_assert(sizeof(StR050CASH) == 47);

struct StR050SUBTOTAL;

struct StR050BUMON {
  int32_t DaiCode = 0, ChuCode = 0, ShoCode = 0, BumonID = 0;
  char Name[31] = {};
  StR050SUBTOTAL* Subtotal = nullptr;  // owned by the processor
};

// The 101 arguments of the three procedures: round, count, 99 slots.
void R050MakeArgs(char* out, size_t size, const StR050COND& cond);

class ClR050Access {
 public:
  ClR050Access();
  ~ClR050Access();
  ClR050Access(const ClR050Access&) = delete;
  ClR050Access& operator=(const ClR050Access&) = delete;

  long GetCashData(StR050COND cond, long* rows);
  long GetCashRow(char* record, long row);
  // Entry 0 "所属なし", the ghost sections, then the departments.
  long GetBumonData(StR050COND cond, std::vector<StR050BUMON>* table);
  const char* GetSql() const { return m_szSQL; }

 private:
  ClDataAcr* m_cash = nullptr;
  char m_szSQL[1024] = {};
};
