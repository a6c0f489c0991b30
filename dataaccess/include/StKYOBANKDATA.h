// One entry of the company's bank list (ClGyomuMgr::GetBankList): a branch
// with its bank's names. Entry 0 of a list is empty and stands for "not in
// the list".
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StKYOBANKDATA {
  int32_t BankCode;
  int32_t ShitenCode;
  char BankName[31];
  char BankKana[31];
  char ShitenName[31];
  char ShitenKana[31];
};
#pragma pack(pop)
static_assert(sizeof(StKYOBANKDATA) == 132, "bank list entry is 132 bytes");

// Index of the entry of bank and branch in a list sorted by codes, and of
// the bank's first entry; 0 when none (binary search, entry 0 skipped).
long KyoFindBranch(const StKYOBANKDATA* list, long count, long bank, long shiten);
long KyoFindBank(const StKYOBANKDATA* list, long count, long bank);
