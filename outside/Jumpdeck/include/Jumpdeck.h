// The direct-menu component's interface: the records the program hands it,
// byte for byte, and the types of its entries, looked up by name in the
// module "Jumpdeck.dll" of the program folder.
#pragma once

#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
struct __attribute__((packed)) DM_ITEMINFO {
  int32_t command;  // 0 none, -1 a separator of the help menu
  char caption[50];
  int32_t picture1;
  char text1[260];
  int32_t picture2;
  char text2[260];
  int32_t state;  // 1 normal, 2 not permitted, 0 empty
};
struct __attribute__((packed)) DM_DX_ITEMINFO {
  int32_t kind;  // 101, 102, 103, 201, 301
  int32_t usage;  // the component's state of the tool: 0 unused, 1 in use, other not available
  int32_t command;
  char caption[578];
  int32_t permission;  // 1, 2, -1; 0 without command
};
// One operation-log row for the recommendation.
struct __attribute__((packed)) DM_LOGRECORD {
  int32_t day;  // yyyymmdd
  char function[41];
};
#pragma pack(pop)
static_assert(sizeof(DM_ITEMINFO) == 586);
static_assert(sizeof(DM_DX_ITEMINFO) == 594);
static_assert(sizeof(DM_LOGRECORD) == 45);

namespace jumpdeck {
// Sizes of the tables handed over.
constexpr int kButtons = 432, kTexts = 324, kDx = 5;
// Messages between the component's window and the view.
constexpr UINT kButtonPressed = 3032, kStarted = 3033, kMinimumSize = 3037, kLogRequest = 3038;

using InitiateFn = int32_t (*)(HWND view, const RECT* client, const DM_ITEMINFO* product, const DM_ITEMINFO* groups,
                               const DM_ITEMINFO* buttons, const DM_ITEMINFO* texts, const DM_ITEMINFO* support,
                               int32_t zero, const char* environment, const DM_ITEMINFO* logo,
                               const DM_ITEMINFO* banner, const DM_ITEMINFO* edition, const DM_ITEMINFO* help,
                               const DM_ITEMINFO* close, DM_DX_ITEMINFO* dx, const char* empty, void* area,
                               const int16_t* values, int32_t number);
using TerminateFn = int32_t (*)();
// The value is the whole wParam of 8025 (a pointer to the company's name).
using SetDataInfoFn = int32_t (*)(uintptr_t value, int32_t zero);
using GetDxToolStatesFn = int32_t (*)(const char* symbol, DM_DX_ITEMINFO* dx);
using SetDxToolStateFn = int32_t (*)(const char* symbol, int32_t kind, int32_t one);
using GetNaviMsgIdFn = int32_t (*)();
// The log records are a counted array.
using RecommendAiMenuFn = int32_t (*)(const DM_ITEMINFO* buttons, const DM_ITEMINFO* texts,
                                      const DM_LOGRECORD* records, int32_t count, const char* identifier);
using GetRecommendDateFn = int32_t (*)(const char* identifier);
using UpdateMenuInfoFn = int32_t (*)(const DM_ITEMINFO* buttons, const DM_ITEMINFO* texts,
                                     const DM_ITEMINFO* edition, DM_DX_ITEMINFO* dx, int32_t, int32_t, int32_t,
                                     int32_t);
using GetUseAiMenuFn = int16_t (*)();
using ConvertEnvFn = int32_t (*)(const char* older, const char* current);
using CheckEnvMakeFn = int32_t (*)(const char* symbol);
using SetSerialDataBankFn = int32_t (*)(const char* credential);
}  // namespace jumpdeck
