// Export files of earlier data versions and of the older products: the
// layouts each data version carries, against the record lengths and column
// counts of the file formats written out here by hand; records of each
// older layout imported into the current tables; files of the older
// payroll product and of the personnel product, made here record by
// record, imported into their temporary databases and read back unchanged;
// their header checks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "ExpCatalogue.h"
#include "ImpExpFixture.h"
#include "ClScaleDlg.h"
#include "_CSrvDBImpExp.h"
#include "db/zamdb.h"
#include "wm_testdb.h"

namespace impexp_older_test {

using namespace impexp_fixture;
using expcat::Format;

// One expected layout: ForVersion is asked for the table of tag at version, and its recSize and
// columnCount must equal length and columns. Many rows stand on both sides of a change, such as
// COMP 110099 with 2314 bytes and COMP 110100 with 2318, so a boundary applied one version too
// early or too late fails.
struct Want {
  const char* tag;
  // Rows with a version under 40000 (39999, 35000, 0) expect the same layout as the newest row of
  // their table: COMP at 39999 and at 200100 both have 2338 bytes and 186 columns.
  int32_t version;
  // Bytes of the record itself, without the four tag bytes and the two length bytes that Append
  // writes in front of it.
  uint32_t length;
  uint32_t columns;
};

// The layout of each table at the data versions where it changes, as the
// file format gives them.
const Want kByVersion[] = {
    {"COMP", 39999, 2338, 186},  {"COMP", 40000, 1725, 140},  {"COMP", 49999, 1725, 140},  {"COMP", 50000, 1777, 153},
    {"COMP", 60000, 2188, 171},  {"COMP", 80000, 2230, 173},  {"COMP", 110000, 2314, 180}, {"COMP", 110099, 2314, 180},
    {"COMP", 110100, 2318, 181}, {"COMP", 200099, 2318, 181}, {"COMP", 200100, 2338, 186},
    {"AREA", 40000, 131, 10},    {"AREA", 59999, 131, 10},    {"AREA", 60000, 245, 14},    {"ITEM", 39999, 286, 52},
    {"ITEM", 40000, 270, 48},    {"ITEM", 60000, 286, 52},
    {"SHED", 0, 3762, 392},      {"SHED", 40000, 2994, 288},  {"SHED", 59999, 2994, 288},  {"SHED", 60000, 3018, 294},
    {"SHED", 70000, 3026, 296},  {"SHED", 80000, 3038, 299},  {"SHED", 90000, 3202, 303},  {"SHED", 100000, 3206, 304},
    {"SHED", 129999, 3206, 304}, {"SHED", 130000, 3242, 313}, {"SHED", 140000, 3386, 335}, {"SHED", 180099, 3386, 335},
    {"SHED", 180100, 3730, 387}, {"SHED", 200000, 3738, 389}, {"SHED", 200099, 3738, 389}, {"SHED", 200100, 3762, 392},
    {"PHED", 49999, 833, 111},   {"PHED", 50000, 881, 117},   {"PHED", 59999, 881, 117},   {"PHED", 60000, 889, 119},
    {"PHED", 89999, 889, 119},   {"PHED", 90000, 950, 120},   {"PHED", 200099, 950, 120},  {"PHED", 200100, 966, 122},
    {"BHED", 49999, 485, 58},    {"BHED", 50000, 533, 64},    {"BHED", 89999, 533, 64},    {"BHED", 90000, 594, 65},
    {"BHED", 200099, 594, 65},   {"BHED", 200100, 610, 67},   {"BHED", 0, 610, 67},
    {"NDAT", 39999, 4776, 383},  {"NDAT", 40000, 1536, 187},  {"NDAT", 49999, 1536, 187},  {"NDAT", 50000, 1833, 227},
    {"NDAT", 60000, 2199, 234},  {"NDAT", 70000, 2203, 235},  {"NDAT", 80000, 2259, 249},  {"NDAT", 90000, 2454, 256},
    {"NDAT", 100000, 2458, 257}, {"NDAT", 129999, 2458, 257}, {"NDAT", 130000, 4413, 310}, {"NDAT", 140000, 4441, 317},
    {"NDAT", 140299, 4441, 317}, {"NDAT", 140300, 4457, 319}, {"NDAT", 160000, 4489, 324}, {"NDAT", 170000, 4593, 350},
    {"NDAT", 180000, 4664, 359}, {"NDAT", 190000, 4700, 365}, {"NDAT", 199999, 4700, 365}, {"NDAT", 200000, 4776, 383},
    {"NHUY", 59999, 686, 33},    {"NHUY", 60000, 623, 26},    {"NHUY", 120000, 639, 29},   {"NHUY", 140000, 674, 31},
    {"NHUY", 170000, 678, 32},   {"NHUY", 200000, 686, 33},
    {"NHKK", 60000, 1894, 111},  {"NHKK", 90000, 2642, 158},  {"NHKK", 100000, 2654, 160}, {"NHKK", 110100, 2674, 161},
    {"NHKK", 130000, 2686, 163}, {"NHKK", 140300, 2834, 182}, {"NHKK", 160000, 3332, 203},
    {"NTLK", 60000, 1348, 97},   {"NTLK", 79999, 1348, 97},   {"NTLK", 80000, 1376, 104},  {"MLAY", 40000, 867, 95},
    {"MLAY", 89999, 867, 95},    {"MLAY", 90000, 1047, 115},
    {"SKDA", 89999, 181, 22},    {"SKDA", 90000, 201, 22},    {"SKDA", 140199, 201, 22},   {"SKDA", 140200, 261, 37},
    {"GHDA", 40000, 181, 22},    {"GHDA", 140100, 201, 22},   {"GHDA", 140200, 272, 33},   {"GHDA", 35000, 272, 33},
    {"KFUY", 70000, 529, 31},    {"KFUY", 70001, 589, 35},    {"KFUY", 70100, 589, 35},    {"KFUY", 140099, 589, 35},
    {"KFUY", 140100, 689, 44},   {"KFUY", 160000, 881, 52},   {"KFUY", 35000, 881, 52},
    {"TIME", 59999, 124, 23},    {"TIME", 60000, 132, 25},    {"TIME", 39999, 132, 25},    {"PRIF", 49999, 249, 20},
    {"PRIF", 50000, 257, 22},    {"PRIF", 89999, 257, 22},    {"PRIF", 90000, 269, 25},    {"PRIF", 39999, 269, 25},
    {"SKIN", 39999, 200, 24},    {"SKIN", 40000, 188, 21},    {"SKIN", 59999, 188, 21},    {"SKIN", 60000, 200, 24},
    {"SKNT", 40000, 272, 44},    {"SKNT", 60000, 280, 46},    {"HRHS", 69999, 140, 27},    {"HRHS", 70000, 132, 25},
    {"HRHS", 200099, 132, 25},   {"HRHS", 200100, 140, 27},
    {"NT11", 160000, 6432, 184}, {"NT11", 160099, 6432, 184}, {"NT11", 160100, 6493, 193}, {"NT11", 169999, 6493, 193},
    {"NT11", 170000, 6505, 195}, {"NT12", 160000, 1438, 43},  {"NT12", 170000, 1450, 45},  {"NT21", 160000, 1195, 37},
    {"NT21", 160100, 1204, 38},  {"NT22", 169999, 728, 22},   {"NT22", 170000, 732, 23},   {"NT23", 160000, 680, 20},
    {"NT31", 160000, 1131, 47},  {"NT31", 160100, 1140, 48},  {"NT31", 179999, 1140, 48},  {"NT31", 180000, 2730, 58},
    {"NT32", 160000, 358, 15},   {"NT32", 160100, 1149, 19},  {"NT33", 160000, 354, 14},   {"NT33", 160100, 1145, 18},
    {"NT34", 160000, 378, 16},   {"NT34", 160100, 1169, 20},  {"NT35", 160000, 358, 15},   {"NT35", 160100, 1149, 19},
    {"NT36", 169999, 289, 12},   {"NT36", 170000, 1080, 16},  {"NT41", 160000, 1579, 47},  {"NT41", 160100, 1604, 50},
    {"NT41", 189999, 1604, 50},  {"NT41", 190000, 1608, 51},  {"NT51", 160000, 1968, 76},  {"NT51", 160100, 1985, 79},
    {"NT51", 180000, 1989, 80},  {"NT61", 160000, 987, 27},   {"NT61", 160100, 1012, 30},  {"NT61", 190000, 1016, 31},
    {"NT71", 160000, 2379, 55},  {"NT71", 160100, 2388, 56},  {"NSUM", 100000, 84, 13},    {"SDBK", 50000, 59, 4},
};

// The records of the older payroll product's files and of the personnel
// product's, reader by reader (a personnel file of data version 10000
// carries its own NOWD and SSTD).
struct WantOld {
  // The format is part of the lookup because both older products use some of the same tags for
  // different records: SHED has 2143 bytes in a payroll file and 1022 in a personnel file.
  Format format;
  const char* tag;
  uint32_t length;
  uint32_t columns;
  // Data version handed to FindIn. Rows that leave it out use 20000; the two rows with 10000 pick
  // the earlier NOWD and SSTD layouts, which share their tags with the later ones.
  int32_t version = 20000;
};
constexpr Format Z = Format::Zam, Q = Format::Qel;
const WantOld kOld[] = {
    {Z, "SDBK", 44, 3},    {Z, "COMP", 1374, 114}, {Z, "NOWP", 48, 4},     {Z, "PCLD", 720, 76},  {Z, "PCNT", 183, 15},
    {Z, "BCLD", 259, 18},  {Z, "BCNT", 48, 4},     {Z, "NCNT", 44, 3},     {Z, "BUMN", 108, 8},   {Z, "YAKU", 65, 4},
    {Z, "BANK", 106, 5},   {Z, "SITN", 110, 6},    {Z, "AREA", 91, 8},     {Z, "ITEM", 230, 46},  {Z, "GITM", 490, 25},
    {Z, "SHED", 2143, 245}, {Z, "SSKJ", 73, 8},    {Z, "SHUY", 126, 12},   {Z, "PHED", 764, 109}, {Z, "PSKJ", 122, 18},
    {Z, "PKIN", 86, 10},   {Z, "PBNK", 223, 19},   {Z, "BHED", 420, 56},   {Z, "BSKJ", 106, 14},  {Z, "BKIN", 82, 9},
    {Z, "BBNK", 219, 18},  {Z, "NDAT", 1455, 183}, {Z, "NBNK", 219, 18},   {Z, "MLAY", 867, 95},  {Z, "LOGD", 207, 7},
    {Z, "KAIS", 117, 9},   {Z, "SKDA", 160, 21},   {Z, "GHDA", 160, 21},   {Z, "KFUY", 529, 31},  {Z, "SMDG", 2208, 244},
    {Z, "SCDL", 173, 26},  {Z, "SSET", 441, 47},   {Z, "BSET", 91, 8},     {Z, "TIME", 104, 18},  {Z, "PRIF", 229, 17},
    {Z, "COM2", 52, 5},    {Z, "SHE2", 96, 14},    {Z, "PRI2", 52, 5},     {Z, "COM3", 52, 5},    {Z, "SINF", 85, 4},
    {Z, "SDET", 56, 6},    {Z, "COM4", 64, 8},     {Z, "TME2", 80, 12},    {Z, "DLGI", 305, 5},   {Z, "NDA2", 92, 11},
    {Z, "COM5", 96, 10},
    {Q, "SDBK", 44, 3},    {Q, "COMP", 438, 20},   {Q, "NOWD", 68, 9, 10000}, {Q, "NOWD", 76, 11},  {Q, "SGRP", 127, 9},
    {Q, "SSTD", 133, 13, 10000}, {Q, "SSTD", 199, 15}, {Q, "STDT", 104, 10}, {Q, "STDF", 100, 9}, {Q, "STDS", 100, 9},
    {Q, "GCAL", 215, 11},  {Q, "SGSW", 116, 13},   {Q, "SGSD", 129, 8},    {Q, "BUMN", 148, 10},  {Q, "ITEM", 109, 7},
    {Q, "IMDT", 425, 19},  {Q, "HIST", 158, 10},   {Q, "HTDT", 195, 15},   {Q, "SHED", 1022, 45}, {Q, "SSIM", 342, 21},
    {Q, "SKIN", 188, 21},  {Q, "SKNT", 272, 44},   {Q, "SREG", 104, 10},   {Q, "SWCL", 158, 11},  {Q, "SWOD", 60, 7},
    {Q, "SPIC", 728, 14},  {Q, "WKCL", 113, 8},    {Q, "WKDT", 113, 8},    {Q, "RESN", 108, 9},   {Q, "LOGD", 207, 7},
    {Q, "DLGI", 305, 5},   {Q, "SINF", 85, 4},     {Q, "SDET", 56, 6},     {Q, "TRAN", 177, 9},   {Q, "CMPR", 110, 8},
    {Q, "SDUT", 521, 106},
};

uint32_t Tag(const char* s) { return expcat::MakeTag(s); }

// Record bytes of one row of a layout: every column a value of its kind
// that differs by row and column (CP932 text with a 0x5C trail byte, signed
// amounts, calendar dates with times).
Bytes MakeRecord(const expcat::Layout& l, int row) {
  // The zero fill matters: a text shorter than its column ends in zeros up to the column's full
  // width, so records can be compared byte for byte after a trip through the database.
  Bytes rec(l.recSize, 0);
  for (uint32_t c = 0; c < l.columnCount; ++c) {
    const expcat::Column& col = l.columns[c];
    unsigned char* at = rec.data() + col.recOffset;
    switch (col.kind) {
      case expcat::Kind::I: {
        // Row 1, column 3 gives 2 * 1000 - 3 = 1997; odd columns subtract their number and even
        // ones add it, so a value landing in a neighbouring column or row shows up.
        int32_t v = (row + 1) * 1000 + int32_t(c) * (c % 2 ? -1 : 1);
        std::memcpy(at, &v, 4);
        break;
      }
      case expcat::Kind::C: {
        // Amounts are 64-bit integers scaled by 10000, so the trailing 1234 puts digits in all
        // four decimal places. Row 1, column 4 gives 100007 * 10000 + 1234, made negative because
        // 4 % 3 is 1: the amount -100007.1234.
        int64_t v = (int64_t(row) * 100003 + c) * 10000 + 1234;
        if (c % 3 == 1) v = -v;
        std::memcpy(at, &v, 8);
        break;
      }
      case expcat::Kind::T:
        // The text is 19 characters plus the terminator, exactly the 20 bytes allowed here. Days
        // stop at 28, so the date exists in whichever month comes out: row 0, column 30 gives
        // 1989-07-03 06:30:30.
        std::snprintf(reinterpret_cast<char*>(at), 20, "%04d-%02d-%02d %02d:%02d:%02d", 1989 + row, 1 + int(c % 12),
                      1 + int(c % 28), int(c % 24), 30, int(c % 60));
        break;
      case expcat::Kind::S: {
        std::string s = "ソ" + std::to_string(row) + "x" + std::to_string(c);
        // A text must leave one byte for its terminator. If the long form doesn't fit, a single
        // digit stands in: row 1, column 12 in a 4-byte column gives (7 + 12) % 10, so "9". A
        // 1-byte column has room for the terminator alone and gets an empty text.
        if (s.size() > col.recWidth - 1) s = std::to_string((row * 7 + int(c)) % 10).substr(0, col.recWidth - 1);
        std::memcpy(at, s.data(), s.size());
        break;
      }
    }
  }
  return rec;
}

// Writes one record as the files frame it: four tag bytes, a 16-bit length with the low byte
// first, then the data. A 529-byte record (0x0211) gets the length bytes 0x11 0x02. The length
// covers the data alone and must stay below 65536, or the cast drops its upper part.
void Append(Bytes* f, const char* tag, const Bytes& rec) {
  f->insert(f->end(), tag, tag + 4);
  uint16_t n = static_cast<uint16_t>(rec.size());
  f->push_back(static_cast<unsigned char>(n)), f->push_back(static_cast<unsigned char>(n >> 8));
  f->insert(f->end(), rec.begin(), rec.end());
}
// Writes a picture block, which differs from a record in having a 32-bit length. It belongs to the
// SPIC record before it, so callers append it directly after that record and before any other.
void AppendPicture(Bytes* f, const Bytes& pic) {
  f->insert(f->end(), {'I', 'M', 'A', 'G'});
  int32_t n = int32_t(pic.size());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&n);
  f->insert(f->end(), p, p + 4);
  f->insert(f->end(), pic.begin(), pic.end());
}

// A header of the older payroll product (75 bytes, with its 882-byte block
// from data version 30000 on) or of the personnel product (77 bytes and
// its 923-byte block).
Bytes ZamHeader(uint16_t version, const char* product = "KWENPRO_") {
  // Bytes not set below stay zero. Byte 4 repeats the header's own length, the product name starts
  // at byte 8 and the data version at byte 20, where it takes two bytes, so 65535 is the highest
  // version such a header can carry.
  Bytes h(75, 0);
  std::memcpy(&h[0], "KXPT", 4);
  h[4] = 75;
  std::memcpy(&h[8], product, 8);
  std::memcpy(&h[20], &version, 2);
  // The threshold decides where the first record starts: at byte 75 for version 29999, at 75 + 882
  // = 957 for version 30000. The filler varies from byte to byte, so a reader that skips the wrong
  // amount lands on something that is no tag.
  if (version >= 30000)
    for (int i = 0; i < 882; ++i) h.push_back(static_cast<unsigned char>(i * 7));
  return h;
}
Bytes QelHeader(int32_t version, const char* product = "KQEL0008") {
  Bytes h(77, 0);
  std::memcpy(&h[0], "KXPT", 4);
  h[4] = 77;
  std::memcpy(&h[8], product, 8);
  // Here the version takes four bytes, unlike the payroll header's two. The block below follows
  // whatever the version is, which makes the whole header 77 + 923 = 1000 bytes.
  std::memcpy(&h[20], &version, 4);
  for (int i = 0; i < 923; ++i) h.push_back(static_cast<unsigned char>(i * 5));
  return h;
}

// Every row of `l`'s table, read through `l`'s columns and turned back
// into records.
std::vector<Bytes> ReadBack(IZAMDatabase* db, const expcat::Layout& l) {
  std::vector<Bytes> out;
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  std::string sql = "select " + expcat::ColumnNames(l) + " from " + l.table;
  // The columns are selected by name in the layout's own order, because rowBind assigns buffer
  // positions by that order. The select has no ORDER BY, so a caller that can't rely on the row
  // order has to sort the result.
  db->OpenRecordset(sql.c_str(), 4, 0, &rs, const_cast<ZAMBINDINFO*>(l.rowBind), long(l.columnCount),
                    long(l.columnCount) * 8, &rows);
  // The false makes the smart pointer take over the reference that OpenRecordset handed out
  // instead of adding one, so the recordset is released once when the function is left.
  IZAMRecordsetPtr hold(rs, false);
  Bytes row(l.rowSize), rec(l.recSize);
  while (rs->MoveNext(row.data()) != DB_S_ENDOFROWSET) {
    // Turns the bound row back into the record form of the files, which lets callers compare with
    // the bytes they sent. The same rec buffer serves each row; push_back stores a copy of it.
    EXPECT_TRUE(expcat::MakeExpData(l, row.data(), rec.data(), nullptr)) << l.table;
    out.push_back(rec);
  }
  rs->Close();
  return out;
}

TEST(ImpExpLayouts, EachDataVersionCarriesItsLayout) {
  for (const Want& w : kByVersion) {
    SCOPED_TRACE(std::string(w.tag) + " " + std::to_string(w.version));
    // Starts as true so that ForVersion has to clear it; a call that left the flag alone would
    // fail the check below.
    bool absent = true;
    const expcat::Layout* l = expcat::ForVersion(Tag(w.tag), w.version, &absent);
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(absent);
    EXPECT_EQ(l->recSize, +w.length);
    EXPECT_EQ(l->columnCount, w.columns);
    // An older layout names current columns in the current order; packed.
    const expcat::Layout* cur = expcat::Find(Tag(w.tag));
    // This compares addresses: where a table has not changed since the given version, ForVersion
    // must hand back the current layout object itself, and the older flag has to agree with that.
    EXPECT_EQ(l->older, l != cur);
    // at adds up the widths, so a gap or an overlap between two columns fails. k walks the current
    // layout and does not go back, so a column that is unknown or out of order drives k to the end
    // and stops the test.
    uint32_t at = 0, k = 0;
    for (uint32_t c = 0; c < l->columnCount; ++c) {
      EXPECT_EQ(l->columns[c].recOffset, at);
      at += l->columns[c].recWidth;
      while (k < cur->columnCount && std::strcmp(cur->columns[k].name, l->columns[c].name) != 0) ++k;
      ASSERT_LT(k, cur->columnCount) << l->columns[c].name;
      EXPECT_EQ(cur->columns[k].kind, l->columns[c].kind);
      // An older column may be narrower than the current one but not wider, since its bytes are
      // copied into the current width; KFUY's Relation has 7 bytes in the oldest layout and more
      // today.
      EXPECT_LE(l->columns[c].recWidth, cur->columns[k].recWidth);
    }
  }
  // The narrower texts of the oldest layouts, where the format puts them.
  auto column = [](const char* tag, int32_t v, const char* name) {
    const expcat::Layout* l = expcat::ForVersion(Tag(tag), v, nullptr);
    for (uint32_t c = 0; c < l->columnCount; ++c)
      if (std::strcmp(l->columns[c].name, name) == 0) return std::make_pair(l->columns[c].recOffset, l->columns[c].recWidth);
    // A name the layout lacks gives offset 0 and width 0. The NDAT checks with an expected 0 use
    // this to state that Tekiyou4 is missing at 40000 and Gen0_ShogaiIppanCount at 160000.
    return std::make_pair(0u, 0u);
  };
  // Biko is the last column in both layouts, so its offset and width add up to the record lengths
  // in kByVersion: 160 + 21 = 181 and 160 + 41 = 201.
  EXPECT_EQ(column("SKDA", 40000, "Biko"), std::make_pair(160u, 21u));
  EXPECT_EQ(column("SKDA", 90000, "Biko"), std::make_pair(160u, 41u));
  EXPECT_EQ(column("KFUY", 40000, "Relation"), std::make_pair(138u, 7u));
  EXPECT_EQ(column("KFUY", 40000, "HifuyoStartYMD"), std::make_pair(145u, 20u));
  EXPECT_EQ(column("KFUY", 40000, "Syokugyo"), std::make_pair(185u, 21u));
  EXPECT_EQ(column("KFUY", 40000, "Biko"), std::make_pair(235u, 21u));
  // 525 + 4 = 529, the full length of the oldest KFUY record.
  EXPECT_EQ(column("KFUY", 40000, "Syubetsu"), std::make_pair(525u, 4u));
  EXPECT_EQ(column("KFUY", 100000, "Biko"), std::make_pair(259u, 41u));
  EXPECT_EQ(column("KFUY", 150000, "FuyoGetLostReson2"), std::make_pair(668u, 21u));
  EXPECT_EQ(column("NDAT", 40000, "Tekiyou1").second, 61u);
  EXPECT_EQ(column("NDAT", 40000, "Tekiyou4").second, 0u);
  EXPECT_EQ(column("NDAT", 50000, "Tekiyou4"), std::make_pair(1419u, 81u));
  EXPECT_EQ(column("NDAT", 50000, "Gen0_CreateYMD").first, 1677u);
  EXPECT_EQ(column("NDAT", 80000, "Gen0_FuyoIppanSeinen").first, 1693u);
  EXPECT_EQ(column("NDAT", 170000, "Gen0_ShogaiIppanCount").first, 1721u);
  EXPECT_EQ(column("NDAT", 160000, "Gen0_ShogaiIppanCount").first, 0u);
  // The offset equals the whole record length at 180000, 4664 bytes: the columns new in 190000
  // were added behind the existing ones.
  EXPECT_EQ(column("NDAT", 190000, "NenchoTaxReductionKin").first, 4664u);
  // Tables a version did not have.
  struct Absent {
    const char* tag;
    int32_t version;
    bool absent;
  } absents[] = {{"SMD2", 49999, true}, {"SMD2", 50000, false}, {"TMES", 60099, true}, {"TMES", 60100, false},
                 {"NT23", 159999, true}, {"NSUM", 40000, false}, {"NT81", 150000, false}, {"LGDT", 45000, true},
                 {"SZAN", 39999, false}};
  for (const Absent& a : absents) {
    // Starts as the opposite of the expected value, so the check fails if ForVersion leaves the
    // flag untouched.
    bool absent = !a.absent;
    // A table the version did not have still gets a layout; absence is reported through the flag
    // alone. A null result is kept for unknown tags, as the ZZZZ check at the end shows, and that
    // call also shows that the flag pointer may be null.
    ASSERT_NE(expcat::ForVersion(Tag(a.tag), a.version, &absent), nullptr);
    EXPECT_EQ(absent, a.absent) << a.tag << " " << a.version;
  }
  EXPECT_EQ(expcat::ForVersion(Tag("ZZZZ"), 100000, nullptr), nullptr);
}

TEST(ImpExpLayouts, OlderProductRecordsAndTheirTables) {
  std::map<Format, std::set<std::string>> tags;
  for (const WantOld& w : kOld) {
    SCOPED_TRACE(std::string(w.format == Z ? "Zam " : "Qel ") + w.tag);
    const expcat::Layout* l = expcat::FindIn(w.format, Tag(w.tag), w.version);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->recSize, +w.length);
    EXPECT_EQ(l->columnCount, w.columns);
    EXPECT_EQ(std::string(l->table), std::string(w.tag) + "T");
    // A set, so the two NOWD and the two SSTD rows count once each. That is why the personnel
    // product has 34 tags here but 36 layouts in OfFormat below.
    tags[w.format].insert(w.tag);
  }
  EXPECT_EQ(tags[Z].size(), 51u);
  EXPECT_EQ(tags[Q].size(), 34u);
  size_t n = 0;
  expcat::OfFormat(Z, &n);
  EXPECT_EQ(n, 51u);
  expcat::OfFormat(Q, &n);
  EXPECT_EQ(n, 36u);
  // Tags the format does not have.
  EXPECT_EQ(expcat::FindIn(Z, Tag("SPIC"), 0), nullptr);
  EXPECT_EQ(expcat::FindIn(Q, Tag("PHED"), 0), nullptr);
  // A personnel file of 10000 names the first NOWD and SSTD columns.
  EXPECT_EQ(expcat::ColumnNames(*expcat::FindIn(Q, Tag("NOWD"), 10000)),
            "NOWDT_CreateYMD,NOWDT_UpdateYMD,NOWDT_StandardYM,NOWDT_StandardYMYN,NOWDT_DonyuYY,NOWDT_PRNowYM,"
            "NOWDT_PRNewYM,NOWDT_TCNowYM,NOWDT_TCNewYM");
  EXPECT_EQ(expcat::ColumnNames(*expcat::FindIn(Q, Tag("SSTD"), 10000)),
            "SSTDT_GroupID,SSTDT_StdID,SSTDT_CreateYMD,SSTDT_UpdateYMD,SSTDT_AppliedStartYMD,SSTDT_AppliedEndYMD,"
            "SSTDT_StdName,SSTDT_DispColor,SSTDT_WorkManage,SSTDT_BreakManage,SSTDT_TimeUnit,SSTDT_Unit,"
            "SSTDT_FractionYN");
  // The earlier layout is chosen by the exact version 10000, not by a range: 9999 already gets the
  // later 76-byte record.
  EXPECT_EQ(expcat::FindIn(Q, Tag("NOWD"), 9999)->recSize, 76u);
  // The keys the conversion sorts the older tables by.
  EXPECT_EQ(expcat::ColumnNames(*expcat::FindIn(Z, Tag("NDA2"), 0)).substr(0, 30), "NDA2T_NenchoYY,NDA2T_ShainId,N");
  // The cut length has to match the expected text, here 65 characters; a changed prefix needs a
  // changed number too.
  EXPECT_EQ(expcat::ColumnNames(*expcat::FindIn(Z, Tag("COMP"), 0)).substr(0, 65),
            "COMPT_CompanyID,COMPT_CreateYMD,COMPT_UpdateYMD,COMPT_Z4,COMPT_Z5");
  // The answer does not hang on the YMD ending: SHEDT_Q2 counts as a date column without it.
  EXPECT_TRUE(expcat::IsDateColumn("SHEDT", "SHEDT_Q2"));
  EXPECT_FALSE(expcat::IsDateColumn("SHEDT", "SHEDT_Z5"));
  EXPECT_TRUE(expcat::IsDateColumn("SHEDT", "SHEDT_CreateYMD"));
  // One table per tag, the widest layout's columns.
  std::vector<std::string> zam = expcat::TempTableDDL(Z), qel = expcat::TempTableDDL(Q);
  EXPECT_EQ(zam.size(), 51u);
  EXPECT_EQ(qel.size(), 34u);
  // The types account for the 44 bytes of the SDBK record in kOld: two dates of 20 bytes as text
  // and one integer of 4.
  EXPECT_EQ(zam[0], "CREATE TABLE SDBKT (SDBKT_CreateYMD DATETIME, SDBKT_UpdateYMD DATETIME, SDBKT_Z3 INTEGER)");
  // Eleven columns are separated by ten commas, so the count tells the later NOWD layout from the
  // earlier one with nine columns.
  for (const std::string& s : qel)
    if (s.rfind("CREATE TABLE NOWDT ", 0) == 0)  // the 11 columns of the later layout
      EXPECT_EQ(std::count(s.begin(), s.end(), ','), 10) << s;
}

class ImpExpOlderTest : public ImpExpTest {
 protected:
  void TearDown() override {
    // second_ was opened through the fixture's mng_, so it is closed before the base class cleans
    // up. This also runs after tests that did not call Second, where second_ was not opened.
    second_.Close(0);
    ImpExpTest::TearDown();
  }
  // Company 2, empty where a test empties it.
  IZAMDatabase* Second() {
    MakeSrv(2);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. Callers therefore
    // test the returned pointer for null themselves. The pointer is borrowed from second_ and must
    // not be used after TearDown closes it.
    EXPECT_EQ(second_.Open(&mng_, 2), 0) << Detail();
    return second_.GetDB();
  }
  // An empty database of `name` on the instance, with the tables of an
  // older product's format.
  IZAMDatabasePtr TempDatabase(const std::string& name, Format f) {
    IZAMDatabasePtr master(Mng());
    fs::create_directories(root_ / "drives/c/data");
    wmtest::AttachDatabase(master, root_, name);
    IZAMDatabasePtr c = wmtest::UseDatabase(master, name);
    // The statements create tables without dropping any first, so a test that needs two databases
    // of one format gives them different names.
    for (const std::string& s : expcat::TempTableDDL(f)) c->Execute(s.c_str());
    return c;
  }
  // Writes the bytes to a file, imports it with the driver for the format and returns that
  // driver's result: 0 for success, otherwise an error code. Each call overwrites the same file,
  // so an earlier one is gone afterwards. The target tables are not emptied here; that is left to
  // the tests.
  long Run(IZAMDatabase* db, Format f, const Bytes& file, ClScaleDlg* dialog = nullptr) {
    WriteAll(Host("C:\\out\\old.kxp"), file);
    IZAMRecordset* rs = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                               reinterpret_cast<void**>(&rs)),
              S_OK);
    IZAMRecordsetPtr hold(rs, false);
    _CSrvDBImpExp engine(db, rs, dialog);
    // A writable array, because the import methods take the path as a non-const char pointer.
    char path[] = "C:\\out\\old.kxp";
    return f == Z ? engine.ImportZam(path) : f == Q ? engine.ImportQel(path) : engine.Import(path);
  }
  _CSysSrvDB second_;
};

// Records of every older layout go into the current table: the columns the
// layout has keep the file's values (a narrower text whole), the others the
// table's defaults.
TEST_F(ImpExpOlderTest, OlderLayoutsGoIntoTheCurrentTables) {
  IZAMDatabase* db2 = Second();
  ASSERT_NE(db2, nullptr);
  size_t n = 0;
  const expcat::Layout* const* older = expcat::Older(&n);
  // A fixed number, so that a layout added to or lost from the catalogue is noticed even though
  // the loop would simply run over whatever is there.
  ASSERT_EQ(n, 83u);
  for (size_t i = 0; i < n; ++i) {
    const expcat::Layout& l = *older[i];
    SCOPED_TRACE(std::string(l.code) + " from " + std::to_string(l.fromVersion));
    const expcat::Layout& cur = *expcat::Find(l.tag);
    Exec(db2, std::string("delete from ") + l.table);
    Bytes file(79, 0);
    std::memcpy(&file[0], "KXPT", 4);
    file[4] = 79;
    std::memcpy(&file[8], "KWEN0005", 8);
    // The version sits in the last four bytes of the 79-byte header. Using the layout's first
    // version makes the importer choose exactly this layout for the records that follow.
    std::memcpy(&file[75], &l.fromVersion, 4);
    const Bytes a = MakeRecord(l, 0), b = MakeRecord(l, 1);
    Append(&file, l.code, a);
    Append(&file, l.code, b);
    ASSERT_EQ(Run(db2, Format::Current, file), 0) << Detail();
    std::vector<Bytes> back = ReadBack(db2, cur);
    ASSERT_EQ(back.size(), 2u);
    for (int r = 0; r < 2; ++r) {
      const Bytes& sent = r ? b : a;
      for (uint32_t c = 0, k = 0; c < cur.columnCount; ++c) {
        const expcat::Column& cc = cur.columns[c];
        // k moves on only when a column matches, which walks both column lists in one pass. It
        // works because an older layout keeps the current order, as
        // EachDataVersionCarriesItsLayout checks.
        bool has = k < l.columnCount && std::strcmp(l.columns[k].name, cc.name) == 0;
        Bytes got(back[r].begin() + cc.recOffset, back[r].begin() + cc.recOffset + cc.recWidth);
        if (has) {
          const expcat::Column& lc = l.columns[k++];
          // Zero-filled to the current width: a text from a narrower column must come back
          // followed by zeros, not by leftovers of the next column in the file.
          Bytes want(cc.recWidth, 0);
          std::memcpy(want.data(), sent.data() + lc.recOffset, lc.recWidth);
          EXPECT_EQ(got, want) << cc.name;
        } else if (cc.kind != expcat::Kind::T) {
          // Zero bytes stand for integer 0, amount 0 and the empty text alike. Dates the older
          // layout lacks are not compared here.
          EXPECT_EQ(got, Bytes(cc.recWidth, 0)) << cc.name << " keeps its default";
        }
      }
    }
    // The current record is refused in such a file, as is any other length.
    Bytes wrong(file.begin(), file.begin() + 79);
    // Same header and tag, but the record has the current length. The version in the header must
    // decide which length is accepted, not the mere fact that a known layout would fit.
    Append(&wrong, l.code, MakeRecord(cur, 0));
    Exec(db2, std::string("delete from ") + l.table);
    EXPECT_EQ(Run(db2, Format::Current, wrong), EXP_E_RECORD);
  }
}

// Records written by hand at the offsets of the format: a 529-byte KFUY
// record and a 181-byte SKDA record of a file of data version 60000.
TEST_F(ImpExpOlderTest, HandWrittenOldestRecords) {
  IZAMDatabase* db2 = Second();
  ASSERT_NE(db2, nullptr);
  Exec(db2, "delete from KFUYT");
  Exec(db2, "delete from SKDAT");
  auto put = [](Bytes& r, size_t at, const void* p, size_t n) { std::memcpy(&r[at], p, n); };
  auto i32 = [&](Bytes& r, size_t at, int32_t v) { put(r, at, &v, 4); };
  // Copies the text without its terminator; the record was created full of zeros, so the byte
  // after it already ends the text.
  auto text = [&](Bytes& r, size_t at, const char* s) { put(r, at, s, std::strlen(s)); };
  Bytes kfuy(529, 0);
  i32(kfuy, 0, 7);                              // ShainID
  i32(kfuy, 4, 2);                              // Oiban
  text(kfuy, 8, "2019-04-01 00:00:00");         // CreateYMD
  text(kfuy, 28, "2019-04-02 00:00:00");        // UpDateYMD
  text(kfuy, 52, "山田花子");                   // HifuyoshaName
  text(kfuy, 114, "1990-02-03 00:00:00");       // BirthYMD1
  i32(kfuy, 134, 2);                            // Sex
  text(kfuy, 138, "妻ソ");                      // Relation, 7 bytes here
  text(kfuy, 145, "2019-05-01 00:00:00");       // HifuyoStartYMD
  text(kfuy, 165, "1899-12-30 00:00:00");       // HifuyoLostYMD
  text(kfuy, 185, "主婦");                      // Syokugyo, 21 bytes here
  // Amounts are stored times 10000, which gives 10,300,000,000 here. That exceeds 32 bits, hence
  // the LL on the constant.
  int64_t income = 1030000LL * 10000;
  put(kfuy, 206, &income, 8);                   // IncomeColumn
  text(kfuy, 235, "備考");                      // Biko, 21 bytes here
  text(kfuy, 288, "1990-02-03 00:00:00");       // BirthYMD2
  text(kfuy, 439, "2019-04-01 00:00:00");       // NameUpdateYMD
  i32(kfuy, 525, 38);                           // Syubetsu
  Bytes skda(181, 0);
  i32(skda, 0, 7);
  text(skda, 4, "2019-07-01 00:00:00");
  text(skda, 24, "2019-07-02 00:00:00");
  int64_t money = 250000LL * 10000;
  put(skda, 52, &money, 8);                     // ShakaihokenTaishouMoney1
  i32(skda, 156, 1);                            // UpdateYN
  // Nine double-byte characters make 18 bytes, which with the terminator fit the 21. The last
  // character ends in 0x5C, so a reader treating that byte as a backslash would damage the text.
  text(skda, 160, "二〇文字の備考ソソ");        // Biko, 21 bytes here
  Bytes file(79, 0);
  std::memcpy(&file[0], "KXPT", 4);
  file[4] = 79;
  std::memcpy(&file[8], "KWEN0005", 8);
  // 60000 lies in the range of both oldest layouts, so one file can carry the 529-byte and the
  // 181-byte record together.
  int32_t v = 60000;
  std::memcpy(&file[75], &v, 4);
  Append(&file, "KFUY", kfuy);
  Append(&file, "SKDA", skda);
  ASSERT_EQ(Run(db2, Format::Current, file), 0) << Detail();
  // Each offset is the previous offset plus the previous width, up to 194 + 4 = 198, which the
  // 200-byte row buffer below holds. A change to one width shifts the entries behind it and the
  // offsets in the checks.
  ZAMBINDINFO bind[] = {{0, DBTYPE_STR, 21},  {21, DBTYPE_STR, 31}, {52, DBTYPE_STR, 81},  {133, DBTYPE_I4, 4},
                        {137, DBTYPE_I4, 4},  {141, DBTYPE_CY, 8},  {149, DBTYPE_STR, 41}, {190, DBTYPE_I4, 4},
                        {194, DBTYPE_I4, 4}};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  // Both tables hold a single row, so joining them without a condition gives one row. COALESCE
  // turns a null into 0, so the checks accept a null or a zero. The 9 and 72 belong to bind: nine
  // entries and eight for each, as in ReadBack.
  db2->OpenRecordset(
      "select KFUYT_Relation, KFUYT_Syokugyo, KFUYT_Biko, KFUYT_Syubetsu, COALESCE(KFUYT_RelationID, 0), "
      "KFUYT_IncomeColumn, SKDAT_Biko, SKDAT_UpdateYN, COALESCE(SKDAT_UpdownMonth, 0) from KFUYT, SKDAT",
      4, 0, &rs, bind, 9, 72, &rows);
  IZAMRecordsetPtr hold(rs, false);
  unsigned char row[200] = {};
  ASSERT_NE(rs->MoveNext(row), DB_S_ENDOFROWSET);
  rs->Close();
  EXPECT_STREQ(reinterpret_cast<char*>(row), "妻ソ");
  EXPECT_STREQ(reinterpret_cast<char*>(row + 21), "主婦");
  EXPECT_STREQ(reinterpret_cast<char*>(row + 52), "備考");
  int32_t i;
  std::memcpy(&i, row + 133, 4);
  EXPECT_EQ(i, 38);
  std::memcpy(&i, row + 137, 4);
  EXPECT_EQ(i, 0);  // RelationID: the 589-byte layout's, not in this file
  int64_t cy;
  std::memcpy(&cy, row + 141, 8);
  EXPECT_EQ(cy, income);
  EXPECT_STREQ(reinterpret_cast<char*>(row + 149), "二〇文字の備考ソソ");
  std::memcpy(&i, row + 190, 4);
  EXPECT_EQ(i, 1);
  std::memcpy(&i, row + 194, 4);
  EXPECT_EQ(i, 0);
  // The start date was read from offset 145.
  std::vector<Bytes> back = ReadBack(db2, *expcat::Find(Tag("KFUY")));
  ASSERT_EQ(back.size(), 1u);
  // Relation starts at 138 and now takes 21 bytes instead of 7, so the date from file offset 145
  // comes back at 138 + 21 = 159.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&back[0][159])), "2019-05-01 00:00:00");
}

// A file of each older product with every reader's table, two runs of one
// tag and a picture: every record reaches its temporary table unchanged.
TEST_F(ImpExpOlderTest, EveryOlderProductTableArrivesUnchanged) {
  for (Format f : {Z, Q}) {
    for (int32_t version : {20000, 10000}) {
      if (f == Z && version == 10000) continue;
      SCOPED_TRACE(std::string(f == Z ? "Zam " : "Qel ") + std::to_string(version));
      // The version in the name gives the two personnel passes a database each, so the second pass
      // starts with empty tables.
      IZAMDatabasePtr temp = TempDatabase((f == Z ? "KWENSRVDBTEMP" : "KQELSRVDBTEMP") + std::to_string(version), f);
      Bytes file = f == Z ? ZamHeader(30000) : QelHeader(version);
      std::map<std::string, std::vector<Bytes>> sent;
      std::map<std::string, const expcat::Layout*> used;
      size_t n = 0;
      const expcat::Layout* const* all = expcat::OfFormat(f, &n);
      // The zero byte in the middle would cut the picture short if it were handled as text.
      const Bytes pic = {0x89, 'P', 'N', 'G', 0, 0x5C, 0xFF};
      for (size_t i = 0; i < n; ++i) {
        const expcat::Layout& l = *all[i];
        // Comparing addresses leaves one layout per tag. At version 10000 this keeps the earlier
        // NOWD and SSTD, at 20000 the later ones, and brings the 36 personnel layouts down to 34.
        if (expcat::FindIn(f, l.tag, version) != &l) continue;  // the other NOWD or SSTD
        used[l.code] = &l;
        for (int r = 0; r < 2; ++r) {
          Bytes rec = MakeRecord(l, r);
          Append(&file, l.code, rec);
          if (std::string(l.code) == "SPIC") AppendPicture(&file, pic);
          sent[l.code].push_back(rec);
        }
      }
      // A second run of the first table.
      const expcat::Layout& first = *used.begin()->second;
      // used is ordered by tag, so first is AREA for the payroll product and BUMN for the
      // personnel one. Its tag thus returns after records of other tables, and row 5 keeps the
      // values apart from rows 0 and 1.
      Bytes again = MakeRecord(first, 5);
      Append(&file, first.code, again);
      if (std::string(first.code) == "SPIC") AppendPicture(&file, pic);
      sent[first.code].push_back(again);
      ASSERT_EQ(used.size(), f == Z ? 51u : 34u);
      ASSERT_EQ(Run(temp, f, file), 0) << Detail();
      for (const auto& [code, l] : used) {
        SCOPED_TRACE(code);
        std::vector<Bytes> back = ReadBack(temp, *l), want = sent[code];
        // The rows come back in no stated order, so both sides are sorted before they are
        // compared.
        std::sort(back.begin(), back.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(back, want);
      }
      // The picture went with its row.
      ClShainImage img;
      long size = 0;
      if (f == Q) {
        const Bytes& spic = sent["SPIC"][0];
        int32_t id[5];
        std::memcpy(id, spic.data(), sizeof id);
        // The picture is looked up by the first, second, third and fifth integers of its SPIC
        // record; the fourth is passed over.
        ASSERT_EQ(img.Open(temp, id[0], id[1], id[2], id[4], &size), 0) << Detail();
        EXPECT_EQ(size, long(pic.size()));
        img.Close();
      }
    }
  }
}

// Each reader takes its own record length only; the current format's length
// of the same table is a malformed record, and nothing stays.
TEST_F(ImpExpOlderTest, EachReaderTakesItsOwnLengthOnly) {
  IZAMDatabasePtr zam = TempDatabase("KWENSRVDBTEMP", Z), qel = TempDatabase("KQELSRVDBTEMP", Q);
  for (const WantOld& w : kOld) {
    SCOPED_TRACE(std::string(w.format == Z ? "Zam " : "Qel ") + w.tag + " " + std::to_string(w.version));
    IZAMDatabase* db = w.format == Z ? zam.GetInterfacePtr() : qel.GetInterfacePtr();
    const expcat::Layout& l = *expcat::FindIn(w.format, Tag(w.tag), w.version);
    const expcat::Layout* cur = expcat::Find(Tag(w.tag));
    // 29999 is the last payroll version without a block, so the record follows the 75-byte header
    // directly. The personnel header carries the row's own version, which selects between the two
    // NOWD and SSTD layouts.
    const Bytes head = w.format == Z ? ZamHeader(29999) : QelHeader(w.version);
    Exec(db, std::string("delete from ") + l.table);
    Bytes good = head;
    Append(&good, w.tag, MakeRecord(l, 0));
    if (std::string(w.tag) == "SPIC") AppendPicture(&good, {1, 2, 3});
    EXPECT_EQ(Run(db, w.format, good), 0) << Detail();
    EXPECT_EQ(Count(db, l.table), 1);
    Exec(db, std::string("delete from ") + l.table);
    // Takes the current format's length where it differs: a payroll COMP record of 1374 bytes is
    // tried with the current 2338. If there is no such current table, or its length is the same,
    // one byte too many is used.
    uint32_t other = cur && cur->recSize != l.recSize ? cur->recSize : l.recSize + 1;
    Bytes bad = head;
    Append(&bad, w.tag, Bytes(other, 0));
    EXPECT_EQ(Run(db, w.format, bad), EXP_E_RECORD);
    EXPECT_EQ(Count(db, l.table), 0);
  }
  // A personnel file's NOWD and SSTD take the other data version's length
  // as malformed too.
  for (int32_t version : {10000, 20000, 0}) {
    // Version 0 counts with 20000 here: both must refuse the earlier layouts, which belong to
    // 10000 alone.
    for (const char* tag : {"NOWD", "SSTD"}) {
      SCOPED_TRACE(std::string(tag) + " " + std::to_string(version));
      const expcat::Layout& other = *expcat::FindIn(Q, Tag(tag), version == 10000 ? 20000 : 10000);
      Bytes bad = QelHeader(version);
      Append(&bad, tag, MakeRecord(other, 0));
      EXPECT_EQ(Run(qel, Q, bad), EXP_E_RECORD);
    }
  }
}

// The header checks of both drivers, and what a refused file leaves.
TEST_F(ImpExpOlderTest, HeaderCases) {
  IZAMDatabasePtr zam = TempDatabase("KWENSRVDBTEMP", Z), qel = TempDatabase("KQELSRVDBTEMP", Q);
  // The payroll record serves both drivers in these cases, because SDBK has 44 bytes and 3 columns
  // in either format.
  const expcat::Layout& sdbk = *expcat::FindIn(Z, Tag("SDBK"), 0);
  auto with = [&](Bytes head) {
    Append(&head, "SDBK", MakeRecord(sdbk, 0));
    return head;
  };
  auto cut = [](Bytes b, size_t n) { return Bytes(b.begin(), b.begin() + long(n)); };
  Bytes current(79, 0);
  std::memcpy(&current[0], "KXPT", 4);
  current[4] = 79;
  std::memcpy(&current[8], "KWEN0005", 8);
  struct Case {
    const char* what;
    Format f;
    // With their blocks the headers are 957 and 1000 bytes long, so the cuts at 500 and 600 end
    // inside a block, and the cut at 77 ends right behind the personnel header.
    Bytes file;
    // A complete header with no record after it counts as a read error, not as an empty import
    // that succeeds.
    long result;
  } cases[] = {
      {"block length 29999: none", Z, with(ZamHeader(29999)), 0},
      {"30000: a block", Z, with(ZamHeader(30000)), 0},
      {"65535: a block", Z, with(ZamHeader(65535)), 0},
      {"KWEN0005", Z, with(ZamHeader(100, "KWEN0005")), 0},
      {"a personnel file to the payroll driver", Z, with(QelHeader(20000)), EXP_E_NOTEXP},
      {"a current file's product KQEL0007", Z, with(ZamHeader(100, "KQEL0007")), EXP_E_NOTEXP},
      {"another magic", Z, [&] { Bytes b = with(ZamHeader(100)); b[0] = 'X'; return b; }(), EXP_E_NOTEXP},
      {"ends after the header", Z, ZamHeader(100), EXP_E_READ},
      {"ends inside the block", Z, cut(ZamHeader(40000), 500), EXP_E_READ},
      {"ends after the block", Z, ZamHeader(40000), EXP_E_READ},
      {"cut inside the header", Z, cut(ZamHeader(100), 40), EXP_E_READ},
      {"a 10-byte file", Z, cut(ZamHeader(100), 10), EXP_E_READ},
      {"KQEL0007", Q, with(QelHeader(20000, "KQEL0007")), 0},
      {"KQEL0008", Q, with(QelHeader(20000, "KQEL0008")), 0},
      {"a payroll file to the personnel driver", Q, with(ZamHeader(40000)), EXP_E_NOTEXP},
      {"the current product", Q, with(QelHeader(20000, "KWEN0005")), EXP_E_NOTEXP},
      {"a 1,000-byte file", Q, QelHeader(20000), EXP_E_READ},
      {"ends after the header", Q, cut(QelHeader(20000), 77), EXP_E_READ},
      {"ends inside the block", Q, cut(QelHeader(20000), 600), EXP_E_READ},
      {"a current file to the personnel driver", Q, with(current), EXP_E_NOTEXP},
      {"an unknown tag", Q, [&] { Bytes b = QelHeader(20000); Append(&b, "PHED", Bytes(10, 0)); return b; }(),
       EXP_E_RECORD},
      {"a tag of the current format only", Z,
       [&] { Bytes b = with(ZamHeader(100)); Append(&b, "SPIC", Bytes(728, 0)); return b; }(), EXP_E_RECORD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IZAMDatabase* db = c.f == Z ? zam.GetInterfacePtr() : qel.GetInterfacePtr();
    Exec(db, "delete from SDBKT");
    EXPECT_EQ(Run(db, c.f, c.file), c.result) << Detail();
    // The last case has a valid SDBK record before the refused tag, so a count of 0 there shows
    // that a row already read does not stay.
    EXPECT_EQ(Count(db, "SDBKT"), c.result == 0 ? 1 : 0);
  }
  EXPECT_EQ(Run(zam, Z, Bytes{}), EXP_E_READ);
  std::remove(Host("C:\\out\\old.kxp").c_str());
  // Recordset and dialog are null, so the missing file has to be reported before either is needed.
  _CSrvDBImpExp engine(qel, nullptr, nullptr);
  char missing[] = "C:\\out\\missing.kxp";
  EXPECT_EQ(engine.ImportQel(missing), EXP_E_CREATE);
  // The transaction was rolled back: the connection takes one anew.
  qel->BeginTrans(0);
  qel->RollbackTrans();
}

// The conversion runs both drivers one after the other on one progress
// dialog: the payroll import ends at 60 percent, the personnel one at 80.
TEST_F(ImpExpOlderTest, BothDriversMoveOneProgressDialog) {
  IZAMDatabasePtr zam = TempDatabase("KWENSRVDBTEMP", Z), qel = TempDatabase("KQELSRVDBTEMP", Q);
  ClScaleDlg dialog(16, nullptr);
  Bytes z = ZamHeader(100), q = QelHeader(20000);
  Append(&z, "SDBK", MakeRecord(*expcat::FindIn(Z, Tag("SDBK"), 0), 0));
  Append(&q, "SDBK", MakeRecord(*expcat::FindIn(Q, Tag("SDBK"), 0), 0));
  ASSERT_EQ(Run(zam, Z, z, &dialog), 0) << Detail();
  EXPECT_EQ(dialog.GetPos(), 60);
  EXPECT_EQ(dialog.GetMsg(), "Wagemontデータインポート中...");
  // The dialog arrives at 60 with the payroll text, so this run has to replace both the position
  // and the message.
  ASSERT_EQ(Run(qel, Q, q, &dialog), 0) << Detail();
  EXPECT_EQ(dialog.GetPos(), 80);
  EXPECT_EQ(dialog.GetMsg(), "Laborvaneデータインポート中...");
}

// Damaged files of each driver, made from good ones by a fixed sequence of
// byte changes and cuts: every import ends, with success or a failure
// code, and a failed one leaves the database as it was.
TEST_F(ImpExpOlderTest, DamagedFilesOfEachDriverEndCleanly) {
  IZAMDatabase* db2 = Second();
  ASSERT_NE(db2, nullptr);
  IZAMDatabasePtr zam = TempDatabase("KWENSRVDBTEMP", Z), qel = TempDatabase("KQELSRVDBTEMP", Q);
  std::vector<Rec> recs;
  const Bytes current = Exported(1, "C:\\out\\good.kxp", &recs);
  auto make = [](Format f) {
    Bytes file = f == Z ? ZamHeader(30000) : QelHeader(20000);
    size_t n = 0;
    const expcat::Layout* const* all = expcat::OfFormat(f, &n);
    for (size_t i = 0; i < n; ++i) {
      Append(&file, all[i]->code, MakeRecord(*all[i], int(i)));
      if (std::string(all[i]->code) == "SPIC") AppendPicture(&file, {7, 7, 7});
    }
    return file;
  };
  struct Source {
    Format f;
    IZAMDatabase* db;
    Bytes good;
  } sources[] = {{Format::Current, db2, current}, {Z, zam, make(Z)}, {Q, qel, make(Q)}};
  uint32_t seed = 12345;
  // The fixed seed makes a failing case repeatable by its number. Unsigned overflow wraps by
  // definition, and the shift drops the low bits, which repeat after short cycles in a generator
  // of this kind.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (const Source& src : sources) {
    for (int k = 0; k < 40; ++k) {
      Bytes f = src.good;
      // Of the 40 cases, 10 cut the file and 30 change bytes. The remainder is below the file's
      // size, so a cut removes at least one byte and may leave none.
      if (k % 4 == 3) {
        f.resize(next() % f.size());
      } else {
        for (int m = 0, count = 1 + int(next() % 4); m < count; ++m) {
          size_t at = next() % f.size();
          // Odd cases write 0xFF, which can turn a length into a huge one: in the high byte of a
          // 44-byte record's length it announces 0xFF2C, 65324 bytes. Even cases write an
          // arbitrary value.
          f[at] = k % 2 ? 0xFF : static_cast<unsigned char>(next());
        }
      }
      SCOPED_TRACE(std::to_string(int(src.f)) + " case " + std::to_string(k));
      size_t n = 0;
      const expcat::Layout* const* all = expcat::OfFormat(src.f, &n);
      int before = 0;
      // The personnel format lists NOWDT and SSTDT twice, once per layout, so their rows count
      // double. The total after the run is built the same way, so the comparison still holds.
      for (size_t i = 0; i < n; ++i) before += Count(src.db, all[i]->table);
      long r = Run(src.db, src.f, f);
      EXPECT_LE(r, 0) << Detail();
      int after = 0;
      for (size_t i = 0; i < n; ++i) after += Count(src.db, all[i]->table);
      if (r < 0) EXPECT_EQ(after, before);
      // After a success the tables are emptied, so the next damaged copy, which has mostly the
      // same records, does not meet rows already there.
      if (r == 0)
        for (size_t i = 0; i < n; ++i) Exec(src.db, std::string("delete from ") + all[i]->table);
    }
  }
}

}  // namespace impexp_older_test
