// The direct menu's catalogue (made from the screen catalogue), fixed blocks
// and table builders.
#include "dmenu/DMenuTables.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "ScreenCatalogue.inc"

namespace dmenu {
namespace {

// The direct menu's entries of the screen catalogue; each has its place.
struct DMenuRow {
  // The field order must match the values in each catalogue entry's direct part, which the macros
  // below paste in as they are.
  int32_t command;
  int group, place;
  const char* caption;
  int32_t picture1, picture2, kind;
};
// Each list calls the macro it is given once per entry, so one catalogue yields the whole table.
// The first macro takes the command from the entry's menu part, the second gets it directly.
#define WM_DMENU_ROW(menu, title, opener, calendar, nav, screen, direct) {WM_MENU_ID menu, WM_UNPAREN direct},
#define WM_DMENU_ONLY(command, direct) {command, WM_UNPAREN direct},
const DMenuRow kDMenuRows[] = {WM_SCREENS(WM_DMENU_ROW) WM_DIRECT_ONLY(WM_DMENU_ONLY)};
#undef WM_DMENU_ONLY
#undef WM_DMENU_ROW

// Builds one entry. State 1 marks it as filled, which DMenuFill tests; zeroed entries have state
// 0. A null caption stays empty and a long one is cut to the field.
DM_ITEMINFO DMenuItem(int32_t command, const char* caption, int32_t p1, int32_t p2) {
  DM_ITEMINFO it{};
  it.command = command;
  if (caption) std::snprintf(it.caption, sizeof it.caption, "%s", caption);
  it.picture1 = p1;
  it.picture2 = p2;
  it.state = 1;
  return it;
}

const DM_CATALOGUEINFO* DMenuBuildCatalogue() {
  static DM_CATALOGUEINFO all[kCatalogueRecords] = {};
  for (const DMenuRow& r : kDMenuRows) {
    // Group 0 means the screen has no place in the direct menu.
    if (!r.group) continue;
    // Groups count from 1 and have 16 places each, counted from 0: group 3, place 5 is record 2 *
    // 16 + 5 = 37. Of two rows with the same place, the later wins.
    DM_CATALOGUEINFO& c = all[(r.group - 1) * 16 + r.place];
    c.item = DMenuItem(r.command, r.caption, r.picture1, r.picture2);
    c.kind = r.kind;
  }
  return all;
}

// Copies the records of `kind` into blocks of `per` items per group.
void DMenuFill(DM_ITEMINFO* items, int kind, int per, const char* folder) {
  const DM_CATALOGUEINFO* cat = Catalogue();
  const bool kvr = folder && std::strcmp(folder, "KVR") == 0;
  for (int g = 0; g < 9; ++g) {
    // Each group has its own block: with 12 per group, the third (g = 2) fills items 24 to 35.
    // Skipped records leave no gap, and those beyond the block are dropped. Unfilled items are not
    // cleared, so the caller must pass zeroed memory.
    int next = g * per;
    for (int p = 0; p < 16; ++p) {
      const DM_CATALOGUEINFO& c = cat[g * 16 + p];
      if (c.item.state == 0 || c.kind != kind) continue;
      // The cloud data choice belongs to this product's folder only.
      if (c.item.command == 33038 && !kvr) continue;
      if (next < (g + 1) * per) items[next++] = c.item;
    }
  }
}

}  // namespace

// Built on the first call and shared from then on; callers get a read-only pointer to static
// storage that they must not free.
const DM_CATALOGUEINFO* Catalogue() {
  static const DM_CATALOGUEINFO* all = DMenuBuildCatalogue();
  return all;
}

// Needs room for 9 * 16 = 144 items, and the text version below for 9 * 12 = 108.
void CreateBtnInfo(DM_ITEMINFO* buttons, const char* folder) { DMenuFill(buttons, 0, 16, folder); }
void CreateTxtInfo(DM_ITEMINFO* texts, const char* folder) { DMenuFill(texts, 1, 12, folder); }

// Turns the mask's answer into an item state: 1 stays 1 (allowed), 0 becomes 2 (forbidden),
// anything else is -1. Command 0 gives -1 without asking.
long MenuIDStatus(long command, const MaskQuery& mask) {
  if (command == 0) return -1;
  long r = mask(command);
  return r == 1 ? 1 : r == 0 ? 2 : -1;
}

void MarkForbidden(DM_ITEMINFO* items, int count, const MaskQuery& mask) {
  for (int i = 0; i < count; ++i)
    if (items[i].command != 0 && mask(items[i].command) == 0) items[i].state = 2;
}

// Fills the list in the candidates' order and closes up the gaps. For a data file, 201 and 101
// drop out, so 102, 301 and 103 take entries 0 to 2 and the rest stay zero.
void CreateDxMenuInfo(DM_DX_ITEMINFO* dx, bool dataFile, const MaskQuery& mask) {
  std::memset(dx, 0, sizeof(DM_DX_ITEMINFO) * kDxItems);
  struct Candidate {
    int32_t kind, command;
    const char* caption;
  } const candidates[] = {
      {102, 0, nullptr}, {301, 33029, "Vaultmere勤怠連携"}, {201, 0, nullptr}, {103, 0, nullptr}, {101, 32789, "データバックアップ"}};
  int next = 0;
  for (const Candidate& c : candidates) {
    if (dataFile && (c.kind == 101 || c.kind == 201)) continue;
    DM_DX_ITEMINFO& e = dx[next++];
    e.kind = c.kind;
    // Candidates without a command keep permission 0 and an empty caption from the memset.
    if (c.command) {
      e.command = c.command;
      std::snprintf(e.caption, sizeof e.caption, "%s", c.caption);
      e.permission = static_cast<int32_t>(MenuIDStatus(c.command, mask));
    }
    // A starting value in the terms DxUsageText puts into words: 0 not in use, 1 in use, anything
    // else not available.
    e.usage = c.kind == 101 || c.kind == 103 || c.kind == 301 ? 0 : -1;
  }
}

void ProductBlock(DM_ITEMINFO* items) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 3);
  items[0] = DMenuItem(0, "給与", 12828, 12645);
}

void GroupBlock(DM_ITEMINFO* items) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 27);
  struct {
    const char* name;
    int32_t p1, p2;
  } const groups[9] = {{"ファイル", 12830, 12647}, {"設定", 12831, 12649},       {"給与", 12832, 12650},
                       {"賞与", 12833, 12651},     {"年調", 12834, 12652},       {"社保・労保", 12835, 12653},
                       {"管理資料", 12836, 12654}, {"労務管理", 12837, 12655}, {"ツール", 12838, 12656}};
  // Command 0 makes these plain headings, which MarkForbidden never changes.
  for (int i = 0; i < 9; ++i) items[i] = DMenuItem(0, groups[i].name, groups[i].p1, groups[i].p2);
}

void SupportBlock(DM_ITEMINFO* items) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 5);
  items[0] = DMenuItem(32973, "サポート問い合わせ", 12527, 12710);
  items[1] = DMenuItem(32991, "オンラインアップデート", 12531, 12712);
  items[2] = DMenuItem(32987, "バージョン情報", 12530, 12711);
}

void EditionBlock(DM_ITEMINFO* items, const char* folder) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 3);
  // Any other folder, or none, leaves all three entries zeroed.
  if (folder && std::strcmp(folder, "RVN") == 0) items[0] = DMenuItem(33039, "ポータル", 12911, 12912);
}

void HelpBlock(DM_ITEMINFO* items, const char* folder) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 20);
  const bool rvn = folder && std::strcmp(folder, "RVN") == 0;
  struct {
    int32_t command;
    const char* caption;
  } const help[] = {{32965, rvn ? "Wagemontのヘルプ(&H)" : "クラウドWagemontのヘルプ(&H)"},
                    {32993, "Findwell(&E)"},
                    {32966, "説明ファイル(&D)"},
                    {-1, nullptr},
                    {32973, "サポート問い合わせ(&Q)"},
                    {33033, "サポートアシスト(&W)"},
                    {-1, nullptr},
                    {32967, "Tevarinホームページ(&S)"},
                    {33031, "製品Ｑ＆Ａ(&P)"},
                    {32968, "サプライ注文(&O)"},
                    {32991, "オンラインアップデート(&U)"},
                    {-1, nullptr},
                    {32987, "バージョン情報(&A)..."},
                    {33032, "TevarinVaultmere(&B)"}};
  // Fills 14 of the 20 entries; the other six stay zero with state 0. The lines with command -1
  // have no caption but still get state 1, so they count as filled and hold their place.
  for (size_t i = 0; i < std::size(help); ++i) items[i] = DMenuItem(help[i].command, help[i].caption, 0, 0);
}

DM_ITEMINFO LogoItem() { return DMenuItem(32987, nullptr, 12640, 0); }
DM_ITEMINFO BannerItem() { return DMenuItem(0, nullptr, 12638, 0); }
DM_ITEMINFO CloseItem() { return DMenuItem(32972, nullptr, 0, 0); }

// Drops the dots and keeps the first two digits: "24.1.0" becomes "2410" and gives "KVR24". A null
// or empty version gives just "KVR".
std::string ProductIdentifier(const char* version) {
  std::string digits;
  for (const char* c = version ? version : ""; *c; ++c)
    if (*c != '.') digits += *c;
  return "KVR" + digits.substr(0, 2);
}

std::string DxUsageText(const DM_DX_ITEMINFO* dx) {
  struct {
    int32_t kind;
    const char* name;
  } const tools[3] = {{301, "クラウド勤怠管理"}, {103, "請求書発行・受領"}, {101, "クラウドバックアップ"}};
  std::string text = "[DXツール利用状況] ";
  for (int i = 0; i < 3; ++i) {
    const int32_t state = dx[i].usage;
    text += std::string(tools[i].name) + "=" + (state == 0 ? "未利用" : state == 1 ? "利用中" : "利用不可") + " ";
  }
  return text;
}

StLOGDATAINFO DxUsageRecord(const DM_DX_ITEMINFO* dx) {
  StLOGDATAINFO r{};
  // A text longer than the record's field is cut, not overrun.
  std::snprintf(r.text, sizeof r.text, "%s", DxUsageText(dx).c_str());
  return r;
}

// Asks the probe about each older edition from the newest down and stops at the first answer other
// than 0 or -1, so the most recent one found wins. When it returns false, symbol and name are left
// untouched.
bool FindOlderSettings(const std::function<long(const char* symbol)>& probe, std::string* symbol, std::string* name) {
  static const char* const kOlder[][2] = {
      {"Kvr24", "Wagemont２４"}, {"Kvr23", "Wagemont２３"}, {"Kvr22", "Wagemont２２"}, {"Kvr21", "Wagemont２１"},
      {"Kvr20", "Wagemont２０"}, {"Kvr19", "Wagemont１９"}, {"Kvr18", "Wagemont１８"}, {"Kvr17", "Wagemont１７"},
      {"Kvr16", "Wagemont１６"}, {"Kvr15", "Wagemont１５"}, {"Kvr14", "Wagemont１４"}, {"Kvr13", "Wagemont１３"},
      {"Kvr12", "Wagemont１２"}, {"Kvr11", "Wagemont１１"}, {"Kvr10", "Wagemont１０"}, {"Kvr09", "Wagemont９"},
      {"zam8Pro", "Wagemont８"}, {"zam7Pro", "Wagemont７"}};
  for (const auto& o : kOlder) {
    long r = probe(o[0]);
    if (r != 0 && r != -1) {
      *symbol = o[0];
      *name = o[1];
      return true;
    }
  }
  return false;
}

}  // namespace dmenu
