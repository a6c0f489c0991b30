// The records the direct menu hands its component, byte for byte, and the
// builders of its tables: the built-in catalogue of 144 records, the fixed
// blocks, the DX table, the permissions, the DX usage text and the
// takeover of an older version's settings. No window is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dmenu {

#pragma pack(push, 1)
struct DM_ITEMINFO {
  int32_t command;  // 0 none, -1 a separator of the help menu
  char caption[50];
  int32_t picture1;
  char text1[260];
  int32_t picture2;
  char text2[260];
  int32_t state;  // 1 normal, 2 not permitted, 0 empty
};
struct DM_CATALOGUEINFO {
  DM_ITEMINFO item;
  int32_t kind;  // 0 picture button, 1 text link
};
struct DM_DX_ITEMINFO {
  int32_t kind;  // 101, 102, 103, 201, 301
  int32_t usage;
  int32_t command;
  char caption[578];
  int32_t permission;  // 1, 2, -1; 0 without command
};
// One operation-log row for the recommendation.
struct DM_LOGRECORD {
  int32_t day;  // yyyymmdd
  char function[41];
};
// The operation-log record sent to the cloud log.
struct StLOGDATAINFO {
  int32_t code;
  char field1[6];
  char field2[41];
  char field3[33];
  char text[511];
};
#pragma pack(pop)
static_assert(sizeof(DM_ITEMINFO) == 586);
static_assert(sizeof(DM_CATALOGUEINFO) == 590);
static_assert(sizeof(DM_DX_ITEMINFO) == 594);
static_assert(sizeof(DM_LOGRECORD) == 45);
static_assert(sizeof(StLOGDATAINFO) == 595);

constexpr int kButtonItems = 432, kTextItems = 324, kDxItems = 5;
constexpr int kCatalogueRecords = 144;

// The catalogue: 9 groups of 16 records, unused ones zero.
const DM_CATALOGUEINFO* Catalogue();

// Page 1 of the tables; `folder` is the configuration folder ("KVR", "RVN").
void CreateBtnInfo(DM_ITEMINFO* buttons, const char* folder);
void CreateTxtInfo(DM_ITEMINFO* texts, const char* folder);
// The permission of a command as the menu manager answers it: 1, 2 or -1.
using MaskQuery = std::function<long(long command)>;
long MenuIDStatus(long command, const MaskQuery& mask);
// State 2 for every item with a command the user may not run.
void MarkForbidden(DM_ITEMINFO* items, int count, const MaskQuery& mask);
// The DX table; `dataFile` when the program was started on a data file.
void CreateDxMenuInfo(DM_DX_ITEMINFO* dx, bool dataFile, const MaskQuery& mask);

// The fixed blocks.
void ProductBlock(DM_ITEMINFO* items);         // 3
void GroupBlock(DM_ITEMINFO* items);           // 27
void SupportBlock(DM_ITEMINFO* items);         // 5
void EditionBlock(DM_ITEMINFO* items, const char* folder);  // 3
void HelpBlock(DM_ITEMINFO* items, const char* folder);     // 20
DM_ITEMINFO LogoItem();
DM_ITEMINFO BannerItem();
DM_ITEMINFO CloseItem();

// "KVR" and the first two characters of the version without its dots.
std::string ProductIdentifier(const char* version);
// "[DXツール利用状況] " and "name=state " of the three tools of the table.
std::string DxUsageText(const DM_DX_ITEMINFO* dx);
StLOGDATAINFO DxUsageRecord(const DM_DX_ITEMINFO* dx);

// The older version whose settings can be taken over: `probe(symbol)`
// answers 1 when they exist, 0 or -1 otherwise. Fills the symbol and the
// display name of the first found, newest first; false when none.
bool FindOlderSettings(const std::function<long(const char* symbol)>& probe, std::string* symbol, std::string* name);

}  // namespace dmenu
