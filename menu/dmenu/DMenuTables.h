// The records the direct menu hands its component, byte for byte, and the
// builders of its tables: the built-in catalogue of 144 records, the fixed
// blocks, the DX table, the permissions, the DX usage text and the
// takeover of an older version's settings. No window is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ClLogMgr.h"
#include "Jumpdeck.h"

namespace dmenu {

using ::DM_DX_ITEMINFO;
using ::DM_ITEMINFO;
using ::DM_LOGRECORD;
using ::StLOGDATAINFO;

#pragma pack(push, 1)
struct __attribute__((packed)) DM_CATALOGUEINFO {
  DM_ITEMINFO item;
  int32_t kind;  // 0 picture button, 1 text link
};
#pragma pack(pop)
static_assert(sizeof(DM_CATALOGUEINFO) == 590);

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
