// StR020HKNDATA: one employee's bonus premiums as the premium override
// dialog edits them (whole yen in currency units), with the flags that
// decide which of them apply.
#pragma once

#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
struct __attribute__((packed)) StR020HKNDATA {
  int32_t JigyoFlag;  // employer shares corrected by hand
  CY KenpoShain, KenpoCompany;
  CY KaigoShain, KaigoCompany;
  CY KoseiShain, KoseiCompany;
  CY KikinShain, KikinCompany;
  CY KoyoShain, KoyoCompany;  // carried, not shown
  CY BaseShain, BaseCompany;
  CY SpecShain, SpecCompany;
  CY AdjustShain, AdjustCompany;
  int32_t KenpoType, KaigoType, KoseiType, KikinType;
  int32_t SpecType, AdjustRateShain, AdjustRateCompany;
  CY KodomoShain, KodomoCompany;
  int32_t PayYM;
};
#pragma pack(pop)
