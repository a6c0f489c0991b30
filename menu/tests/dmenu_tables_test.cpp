// The direct menu's tables as its component receives them: the groups'
// buttons and text links per folder, the permissions, the DX table on a
// data file, the fixed blocks, the DX usage text and the takeover order.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dmenu/DMenuTables.h"

namespace {

using dmenu::DM_DX_ITEMINFO;
using dmenu::DM_ITEMINFO;

std::vector<DM_ITEMINFO> DMenuButtons(const char* folder) {
  // The vector starts with zeroed records, so a slot that CreateBtnInfo leaves alone reads as
  // state 0.
  std::vector<DM_ITEMINFO> b(dmenu::kButtonItems);
  dmenu::CreateBtnInfo(b.data(), folder);
  return b;
}

TEST(DMenuTables, GroupOneDependsOnTheFolderAndGroupTwoStartsAtSixteen) {
  auto kvr = DMenuButtons("KVR");
  const std::vector<std::string> want = {"新規作成", "データ選択", "クラウドデータ選択", "データインポート", "データエクスポート"};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_STREQ(kvr[i].caption, want[i].c_str()) << i;
  EXPECT_EQ(+kvr[2].command, 33038);
  EXPECT_EQ(+kvr[2].picture1, 12910);
  EXPECT_EQ(+kvr[5].state, 0);  // the rest of the group is empty
  // Each group of buttons has 16 slots, used or not, so index 16 is the first of group two.
  EXPECT_EQ(+kvr[16].command, 32805);
  EXPECT_STREQ(kvr[16].caption, "会社情報設定");
  auto rvn = DMenuButtons("RVN");
  EXPECT_EQ(+rvn[2].command, 32982);
  EXPECT_EQ(+rvn[3].command, 32983);
  // This folder has four buttons in group one where KVR has five, so the fifth slot is already
  // empty.
  EXPECT_EQ(+rvn[4].state, 0);
  // Only page 1 is filled, and every field but those named stays zero.
  for (int i = 144; i < dmenu::kButtonItems; ++i) EXPECT_EQ(+kvr[static_cast<size_t>(i)].state, 0) << i;
  for (const auto& it : kvr) {
    EXPECT_EQ(it.text1[0], 0);
    EXPECT_EQ(it.text2[0], 0);
  }
  // Text links: group 1 holds the six from 利用者設定 with both pictures.
  std::vector<DM_ITEMINFO> t(dmenu::kTextItems);
  // Text links come in groups of 12 slots: 0 to 5 are used here, 6 is empty, and 12 begins group
  // two.
  dmenu::CreateTxtInfo(t.data(), "KVR");
  const std::vector<int32_t> links = {32781, 32778, 32789, 32797, 32802, 33029};
  for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(+t[i].command, links[i]) << i;
  EXPECT_EQ(+t[0].picture1, 12845);
  EXPECT_EQ(+t[0].picture2, 12846);
  EXPECT_EQ(+t[6].state, 0);
  EXPECT_EQ(+t[12].command, 32813);  // group 2's first link
  // The catalogue: 96 used records (11, 15, 11, 7, 15, 11, 7, 12 and 7).
  int used = 0;
  // A multiset keeps repeats, so a command entered twice in the catalogue would count as 2 below.
  std::multiset<int32_t> commands;
  for (int i = 0; i < dmenu::kCatalogueRecords; ++i)
    if (dmenu::Catalogue()[i].item.state == 1) ++used, commands.insert(+dmenu::Catalogue()[i].item.command);
  EXPECT_EQ(used, 96);
  EXPECT_EQ(commands.count(32805), 1u);
}

TEST(DMenuTables, ForbiddenCommandsGetStateTwoAndItemsWithoutCommandNever) {
  auto b = DMenuButtons("KVR");
  DM_ITEMINFO extra[2] = {};
  extra[0].state = 1;  // no command
  extra[1].command = 32805;
  extra[1].state = 1;
  auto mask = [](long c) { return c == 32805 ? 0L : 1L; };
  dmenu::MarkForbidden(b.data(), dmenu::kButtonItems, mask);
  // This mask forbids everything, yet the item without a command must keep state 1.
  dmenu::MarkForbidden(extra, 2, [](long) { return 0L; });
  EXPECT_EQ(+b[16].state, 2);
  EXPECT_EQ(+b[17].state, 1);
  EXPECT_EQ(+extra[0].state, 1);
  EXPECT_EQ(+extra[1].state, 2);
  // The mask's answer is translated: 0 becomes 2 (forbidden), 1 stays 1, and any other answer,
  // such as 7, gives -1. Command 0 gives -1 as well.
  EXPECT_EQ(dmenu::MenuIDStatus(0, mask), -1);
  EXPECT_EQ(dmenu::MenuIDStatus(32805, mask), 2);
  EXPECT_EQ(dmenu::MenuIDStatus(32806, mask), 1);
  EXPECT_EQ(dmenu::MenuIDStatus(32806, [](long) { return 7L; }), -1);
}

TEST(DMenuTables, TheDxTableLeavesOutBackupAndKind201OnADataFile) {
  DM_DX_ITEMINFO dx[dmenu::kDxItems];
  // 32789 is the one command forbidden here, and 2 is the status MenuIDStatus gives a forbidden
  // command.
  auto mask = [](long c) { return c == 32789 ? 0L : 1L; };
  dmenu::CreateDxMenuInfo(dx, false, mask);
  const int32_t kinds[5] = {102, 301, 201, 103, 101};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(+dx[i].kind, kinds[i]) << i;
  EXPECT_EQ(+dx[0].usage, -1);
  EXPECT_EQ(+dx[0].permission, 0);
  EXPECT_EQ(+dx[1].command, 33029);
  EXPECT_STREQ(dx[1].caption, "Vaultmere勤怠連携");
  EXPECT_EQ(+dx[1].permission, 1);
  EXPECT_EQ(+dx[1].usage, 0);
  EXPECT_EQ(+dx[2].usage, -1);
  EXPECT_EQ(+dx[4].permission, 2);
  // The same array is filled again for a data file. Kinds 201 and 101 drop out and 103 moves up
  // from index 3 to 2, so entries 3 and 4 must be cleared of the first call's values.
  dmenu::CreateDxMenuInfo(dx, true, mask);
  EXPECT_EQ(+dx[0].kind, 102);
  EXPECT_EQ(+dx[1].kind, 301);
  EXPECT_EQ(+dx[2].kind, 103);
  DM_DX_ITEMINFO zero{};
  // Compares whole records byte by byte, so a leftover in any field fails, not only in kind.
  EXPECT_EQ(std::memcmp(&dx[3], &zero, sizeof zero), 0);
  EXPECT_EQ(std::memcmp(&dx[4], &zero, sizeof zero), 0);
}

TEST(DMenuTables, FixedBlocks) {
  DM_ITEMINFO g[27], s[5], e[3], h[20], p[3];
  dmenu::GroupBlock(g);
  EXPECT_STREQ(g[7].caption, "労務管理");
  EXPECT_EQ(+g[7].picture1, 12837);
  EXPECT_EQ(+g[9].state, 0);
  dmenu::SupportBlock(s);
  EXPECT_EQ(+s[1].command, 32991);
  EXPECT_EQ(+s[3].state, 0);
  dmenu::EditionBlock(e, "KVR");
  EXPECT_EQ(+e[0].state, 0);
  // Reuses the array that KVR left with an empty first entry, so the command must come from this
  // call.
  dmenu::EditionBlock(e, "RVN");
  EXPECT_EQ(+e[0].command, 33039);
  dmenu::HelpBlock(h, "KVR");
  EXPECT_STREQ(h[0].caption, "クラウドWagemontのヘルプ(&H)");
  // An entry inside the block can carry -1 as its command; the unused end is told by state 0
  // instead, from index 14.
  EXPECT_EQ(+h[3].command, -1);
  EXPECT_EQ(+h[13].command, 33032);
  EXPECT_EQ(+h[14].state, 0);
  dmenu::HelpBlock(h, "RVN");
  EXPECT_STREQ(h[0].caption, "Wagemontのヘルプ(&H)");
  dmenu::ProductBlock(p);
  EXPECT_EQ(+p[0].picture2, 12645);
  EXPECT_EQ(+dmenu::CloseItem().command, 32972);
  EXPECT_EQ(+dmenu::LogoItem().picture1, 12640);
  EXPECT_EQ(+dmenu::BannerItem().command, 0);
}

TEST(DMenuTables, UsageTextIdentifierAndTakeover) {
  // The last two entries stay at kind 0 and must not appear in the text. Usage 0, 1 and 2 give the
  // three different wordings, and a space follows each pair, the last one included.
  DM_DX_ITEMINFO dx[5] = {};
  dx[0].kind = 301, dx[0].usage = 0;
  dx[1].kind = 103, dx[1].usage = 1;
  dx[2].kind = 101, dx[2].usage = 2;
  EXPECT_EQ(dmenu::DxUsageText(dx),
            "[DXツール利用状況] クラウド勤怠管理=未利用 請求書発行・受領=利用中 クラウドバックアップ=利用不可 ");
  const dmenu::StLOGDATAINFO r = dmenu::DxUsageRecord(dx);
  EXPECT_EQ(+r.code, 0);
  EXPECT_EQ(r.field1[0], 0);
  EXPECT_EQ(std::string(r.text), dmenu::DxUsageText(dx));
  EXPECT_EQ(dmenu::ProductIdentifier("25.00"), "KVR25");
  // Dots do not count and two digits are kept: both 25.00 and 2.5.1 end as 25.
  EXPECT_EQ(dmenu::ProductIdentifier("2.5.1"), "KVR25");
  std::vector<std::string> asked;
  std::string symbol, name;
  // Records each symbol asked for and answers 1 for settings that exist. The -1 for Kvr24 checks
  // that an error is not taken for a find.
  auto probe = [&](const char* s) {
    asked.push_back(s);
    return std::string(s) == "Kvr22" || std::string(s) == "Kvr19" ? 1L : std::string(s) == "Kvr24" ? -1L : 0L;
  };
  ASSERT_TRUE(dmenu::FindOlderSettings(probe, &symbol, &name));
  EXPECT_EQ(symbol, "Kvr22");
  EXPECT_EQ(name, "Wagemont２２");
  // The search runs from newer to older and stops at the first 1, so Kvr19 is never asked although
  // it would also answer 1.
  EXPECT_EQ(asked, (std::vector<std::string>{"Kvr24", "Kvr23", "Kvr22"}));
  asked.clear();
  EXPECT_FALSE(dmenu::FindOlderSettings([&](const char* s) { asked.push_back(s); return 0L; }, &symbol, &name));
  // With nothing found, all 18 symbols are tried, and the earlier list had to be cleared for this
  // count to hold.
  EXPECT_EQ(asked.size(), 18u);
  EXPECT_EQ(asked.back(), "zam7Pro");
}

}  // namespace
