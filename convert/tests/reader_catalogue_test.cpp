// The record kinds: the descriptor table's totals, the kind of a table at
// a version, the layouts' sizes, and each layout-letter kind against the
// export catalogue's record of its table at the versions it reads.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "ExpCatalogue.h"
#include "reader/Holders.h"
#include "reader/KindCatalogue.h"
#include "db/zamdb.h"

using convreader::FindKindDesc;
using convreader::HolderOpsOfSlot;
using convreader::KindDescTable;
using convreader::KindForVersion;

namespace {

// An unknown name fails the test without stopping it. The lookup then falls back to slot 0, so the
// reference returned is still usable, but whatever the caller checks next is measured against the
// kind in slot 0.
const convreader::HolderOps& Ops(const char* kind) {
  const convreader::KindDesc* d = FindKindDesc(kind);
  EXPECT_NE(d, nullptr) << kind;
  return *HolderOpsOfSlot(d ? d->Slot : 0);
}

// The suffix ranges partition the table: slots 0 to 57 end in P, 58 to 98 in 0 or 1, and the rest
// in a layout letter, so 58 + 41 + 193 makes 292. Inserting a kind in the middle shifts the slots
// behind it and breaks these bounds.
TEST(ConvKinds, TotalsOfTheDescriptorTableAndTheMap) {
  int p = 0, personnel = 0, letters = 0, ordered = 0, columns = 0, largestOffset = 0;
  std::set<std::string> names, lists;
  for (int slot = 0; slot < convreader::kKindCount; ++slot) {
    const convreader::KindDesc& d = KindDescTable[slot];
    // The unary plus hands the macro a promoted temporary instead of a reference to the member
    // itself.
    EXPECT_EQ(+d.Slot, slot);
    EXPECT_TRUE(names.insert(d.KindName).second) << d.KindName;
    // The fifth character tells the family, after the four of the table code: SHEDN gives N, LGDTB
    // gives B.
    const char suffix = d.KindName[4];
    if (suffix == 'P') {
      EXPECT_LT(slot, 58) << d.KindName;
      ++p;
    } else if (suffix == '0' || suffix == '1') {
      EXPECT_TRUE(slot >= 58 && slot <= 98) << d.KindName;
      ++personnel;
    } else {
      EXPECT_GE(slot, 99) << d.KindName;
      EXPECT_STREQ(d.OrderBy, "") << d.KindName;
      ++letters;
    }
    // The comma keeps both steps under the one condition. Kinds may share a sort list, which is
    // why 78 ordered kinds yield 70 distinct lists.
    if (d.OrderBy[0]) ++ordered, lists.insert(d.OrderBy);
    // A table is named by the kind's first four characters and a T, so SHEDN reads SHEDT. LGDTB is
    // the exception, since the rule would give LGDTT.
    EXPECT_STREQ(d.TableName, std::strcmp(d.KindName, "LGDTB") == 0 ? "LGDT"
                                                                     : (std::string(d.KindName, 4) + "T").c_str());
    EXPECT_NE(d.Label[0], '\0') << d.KindName;
    const convreader::HolderOps& ops = *HolderOpsOfSlot(slot);
    columns += ops.columns;
    for (int c = 0; c < ops.columns; ++c) largestOffset = std::max<int>(largestOffset, ops.bind[c].offset);
  }
  EXPECT_EQ(p, 58);
  EXPECT_EQ(personnel, 41);
  EXPECT_EQ(letters, 193);
  EXPECT_EQ(ordered, 78);
  EXPECT_EQ(lists.size(), 70u);
  EXPECT_EQ(columns, 18007);
  EXPECT_EQ(largestOffset, 6401);

  size_t n = 0;
  const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
  EXPECT_EQ(n, 2526u);
  std::set<std::pair<std::string, int32_t>> pairs;
  std::map<int32_t, int> perVersion;
  for (size_t i = 0; i < n; ++i) {
    // A table may appear once per version; a second entry would make the kind to read ambiguous.
    EXPECT_TRUE(pairs.insert({map[i].TableName, +map[i].SchemaVersion}).second);
    const convreader::KindDesc* d = FindKindDesc(map[i].KindName);
    // Fatal, because the descriptor is dereferenced right below.
    ASSERT_NE(d, nullptr) << map[i].KindName;
    EXPECT_STREQ(d->TableName, map[i].TableName);
    // The map leads to layout-letter kinds alone; the P, 0 and 1 kinds lie below slot 99.
    EXPECT_GE(+d->Slot, 99);
    ++perVersion[+map[i].SchemaVersion];
  }
  // Counted before the lookups below, as operator[] would add an entry for a version that is
  // missing.
  EXPECT_EQ(perVersion.size(), 29u);
  EXPECT_EQ(perVersion[40000], 73);
  EXPECT_EQ(perVersion[200100], 102);
}

// Versions are matched finely: KRYST changes from KRYSA to KRYSI between 110000 and 110100.
// Without a match the answer is an empty string, not null, and table names are case-sensitive.
TEST(ConvKinds, KindOfATableAtAVersion) {
  const struct {
    const char* table;
    int32_t version;
    const char* kind;
  } cases[] = {
      {"SHEDT", 150000, "SHEDK"}, {"SHEDT", 180100, "SHEDL"}, {"SHEDT", 200100, "SHEDN"}, {"NDATT", 190000, "NDATQ"},
      {"NDATT", 180000, "NDATO"}, {"LGDT", 50000, "LGDTB"},   {"KRYST", 110000, "KRYSA"}, {"KRYST", 110100, "KRYSI"},
      {"LGDT", 40100, ""},        {"NT11T", 150000, ""},      {"SHEDT", 40200, ""},       {"KRYST", 40200, ""},
      {"shedt", 200100, ""},      {"SHEDT", 39999, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(KindForVersion(c.table, c.version), c.kind) << c.table << " " << c.version;
  // KKDKA has no descriptor here, though MngHolderOps knows its layout.
  EXPECT_EQ(FindKindDesc("KKDKA"), nullptr);
  EXPECT_EQ(FindKindDesc("shedn"), nullptr);
  EXPECT_EQ(FindKindDesc(""), nullptr);
  EXPECT_STREQ(FindKindDesc("COMPP")->Label, "会社マスター");
  EXPECT_STREQ(FindKindDesc("SHEDP")->Label, "社員情報");
  EXPECT_STREQ(FindKindDesc("SHEDN")->Label, "社員-HEAD");
  EXPECT_STREQ(FindKindDesc("ITEM1")->Label, "就業人事項目マスター");
  EXPECT_STREQ(FindKindDesc("NT22B")->Label, "従たる給与についての扶養控除等（異動） 申告書");
  EXPECT_STREQ(FindKindDesc("SSTD1")->OrderBy, "SSTDT_GroupID, SSTDT_StdID");
  EXPECT_STREQ(FindKindDesc("ITEMP")->OrderBy, "ITEMT_ItemId");
}

TEST(ConvKinds, RowSizesAndBindings) {
  const struct {
    const char* kind;
    int columns, size;
  } cases[] = {{"KSYKP", 2, 8},    {"KSYK1", 2, 8},      {"KKDKP", 4, 45},      {"KDBKP", 4, 167},
               {"KDBK1", 9, 335},  {"KRWSA", 4, 73},     {"KRYSA", 6, 106},     {"KRYSI", 7, 110},
               {"NDATP", 183, 1419}, {"SHEDN", 392, 3522}, {"ODATE", 6, 7070}, {"AREAA", 10, 83}};
  for (const auto& c : cases) {
    const convreader::HolderOps& o = Ops(c.kind);
    EXPECT_EQ(o.columns, c.columns) << c.kind;
    EXPECT_EQ(o.rowSize, +c.size) << c.kind;
  }
  // The window placement of the user-window kinds: bytes at 25, a long at 69.
  for (const char* k : {"KRWSP", "KRWS1", "KRWSA"}) {
    const ZAMBINDINFO* b = Ops(k).bind;
    // Offset, type and size of each column. The fields follow one another without padding: 0 + 21,
    // 21 + 4, 25 + 44 and 69 + 4 end at 73, the row size expected of KRWSA above.
    const int want[4][3] = {{0, DBTYPE_STR, 21}, {21, DBTYPE_I4, 4}, {25, DBTYPE_BYTES, 44}, {69, DBTYPE_I4, 4}};
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(+b[c].offset, want[c][0]) << k << " " << c;
      EXPECT_EQ(+b[c].type, want[c][1]) << k << " " << c;
      EXPECT_EQ(static_cast<int>(b[c].size), want[c][2]) << k << " " << c;
    }
  }
  EXPECT_EQ(Ops("ODATE").bind[5].size, 7001u);
  EXPECT_EQ(convreader::MngHolderOps("KKDKA")->rowSize, 60);
  EXPECT_EQ(convreader::MngHolderOps("KDBKA")->rowSize, 208);
  EXPECT_EQ(convreader::MngHolderOps("KKDKA")->bind[4].offset, 27);
  // The two lookups cover different sets: KRYSA is found through its descriptor but not here.
  EXPECT_EQ(convreader::MngHolderOps("KRYSA"), nullptr);
}

// The export file's catalogue knows the layouts of this product line's
// own older tables; a kind that reads a table at a version binds it as
// that catalogue's record of the same version does.
TEST(ConvKinds, LayoutLetterKindsAgreeWithTheExportCatalogue) {
  size_t n = 0;
  const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
  int compared = 0;
  std::set<std::string> differing;
  for (size_t i = 0; i < n; ++i) {
    const std::string table = map[i].TableName;
    const std::string code = table == "LGDT" ? "LGDT" : table.substr(0, 4);
    bool absent = false;
    const expcat::Layout* l = expcat::ForVersion(expcat::MakeTag(code.c_str()), map[i].SchemaVersion, &absent);
    // Entries without a catalogue layout to compare are passed over; the minimum count at the end
    // keeps the test from succeeding on skips.
    if (!l || absent) continue;
    const convreader::HolderOps& o = Ops(map[i].KindName);
    // The column counts are compared first, so the loop stays inside both arrays, and it stops at
    // the first column that differs.
    bool same = static_cast<int>(l->columnCount) == o.columns;
    for (int c = 0; same && c < o.columns; ++c) {
      const expcat::Column& col = l->columns[c];
      // Catalogue kinds other than I, C and T are expected to be bound as strings.
      const uint16_t t = col.kind == expcat::Kind::I ? DBTYPE_I4 : col.kind == expcat::Kind::C ? DBTYPE_CY
                         : col.kind == expcat::Kind::T ? DBTYPE_DATE : DBTYPE_STR;
      same = t == o.bind[c].type && col.rowWidth == o.bind[c].size && col.rowOffset == o.bind[c].offset;
    }
    ++compared;
    // Mismatches are gathered as kind@version, so one failure reports how many there are instead
    // of stopping at the first.
    if (!same) differing.insert(std::string(map[i].KindName) + "@" + std::to_string(map[i].SchemaVersion));
  }
  EXPECT_GT(compared, 2000);
  // The message is evaluated only when the check fails, so begin() is not dereferenced on an empty
  // set.
  EXPECT_TRUE(differing.empty()) << differing.size() << " differ, first " << *differing.begin();
}

}  // namespace
