// The company-data export file: the catalogue against the file format's
// record lengths, the record conversion and the header byte for byte, the
// header readers over every layout, an export of a company with rows in
// every table read back section by section, the failures that must leave
// an earlier file alone, and the import of what the export wrote.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ClGlobalArray.h"
#include "ClShainImage.h"
#include "ClTblAcr.h"
#include "_CDataMgr.h"
#include "CoreFixture.h"
#include "ImpExpFixture.h"
#include "ExpCatalogue.h"
#include "TblDef.h"
#include "ZAMImportCmd.h"
#include "_CSrvDBImpExp.h"
#include "db/zamdb.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/wnd.h"

namespace impexp_test {

using namespace impexp_fixture;

// The record lengths of the current format, in the export order.
const std::pair<const char*, uint32_t> kLengths[] = {
    {"SDBK", 59},   {"COMP", 2338}, {"NOWD", 80},   {"PCLD", 720},  {"PCNT", 227},  {"BCLD", 369},  {"BCNT", 48},
    {"NCNT", 44},   {"BUMN", 148},  {"BANK", 146},  {"SITN", 150},  {"AREA", 245},  {"ITEM", 286},  {"GITM", 538},
    {"SGRP", 127},  {"SSTD", 199},  {"STDT", 104},  {"STDF", 100},  {"STDS", 100},  {"GCAL", 215},  {"SJIM", 109},
    {"IMDT", 425},  {"HIST", 158},  {"HTDT", 195},  {"WKCL", 113},  {"WKDT", 113},  {"RESN", 108},  {"CMPR", 110},
    {"SHED", 3762}, {"SSKJ", 73},   {"SZAN", 81},   {"SSIM", 342},  {"SKIN", 200},  {"SKNT", 280},  {"SREG", 104},
    {"SWCL", 158},  {"SWOD", 60},   {"SPIC", 728},  {"SDUT", 521},  {"PHED", 966},  {"PSKJ", 122},  {"PKIN", 86},
    {"PBNK", 223},  {"PZAN", 320},  {"BHED", 610},  {"BSKJ", 110},  {"BKIN", 86},   {"BBNK", 223},  {"NDAT", 4776},
    {"NBNK", 219},  {"NHUY", 686},  {"NHKK", 3332}, {"NTLK", 1376}, {"MLAY", 1047}, {"LOGD", 255},  {"LGDT", 629},
    {"KAIS", 117},  {"SKDA", 261},  {"GHDA", 272},  {"KFUY", 881},  {"SMDG", 2208}, {"SMD2", 65},   {"SCDL", 173},
    {"SSET", 441},  {"BSET", 91},   {"TIME", 132},  {"TMES", 88},   {"PRIF", 269},  {"SINF", 85},   {"SDET", 56},
    {"DLGI", 305},  {"SGSW", 116},  {"SGSD", 129},  {"TRAN", 177},  {"HRHS", 140},  {"ODAT", 7106}, {"TKIN", 78},
    {"DKKS", 64},   {"MNHT", 333},  {"MNLG", 629},  {"NT11", 6505}, {"NT12", 1450}, {"NT21", 1204}, {"NT22", 732},
    {"NT23", 680},  {"NT31", 2730}, {"NT32", 1149}, {"NT33", 1145}, {"NT34", 1169}, {"NT35", 1149}, {"NT36", 1080},
    {"NT41", 1608}, {"NT51", 1989}, {"NT61", 1016}, {"NT71", 2388}, {"NSUM", 84},   {"NT81", 968},  {"NT82", 670},
};

TEST(ImpExpCatalogue, EveryTagHasItsRecordLengthAndPackedBindings) {
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  ASSERT_EQ(n, std::size(kLengths));
  for (size_t i = 0; i < n; ++i) {
    const expcat::Layout& l = *all[i];
    SCOPED_TRACE(l.code);
    EXPECT_STREQ(l.code, kLengths[i].first);
    EXPECT_EQ(l.recSize, kLengths[i].second);
    EXPECT_EQ(l.tag, expcat::MakeTag(l.code));
    EXPECT_EQ(expcat::Find(l.tag), &l);
    // Both bindings packed without gaps; a date is 8 bytes in the row, 20 in the record.
    uint32_t row = 0, rec = 0, dates = 0;
    for (uint32_t c = 0; c < l.columnCount; ++c) {
      EXPECT_EQ(+l.rowBind[c].offset, row);
      EXPECT_EQ(+l.recBind[c].offset, rec);
      EXPECT_EQ(+l.rowBind[c].type, l.columns[c].kind == expcat::Kind::T ? DBTYPE_DATE : l.recBind[c].type);
      row += l.rowBind[c].size;
      rec += l.recBind[c].size;
      dates += l.columns[c].kind == expcat::Kind::T;
    }
    EXPECT_EQ(row, l.rowSize);
    EXPECT_EQ(rec, l.recSize);
    EXPECT_EQ(rec, row + 12 * dates);
    // The row is the table definition's own binding (LGDT is MNLGT's layout).
    const dacr::TableDef* def = dacr::FindTable(std::string(l.code) == "LGDT" ? "MNLG" : l.code);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->recordSize, l.rowSize);
    EXPECT_EQ(0, std::memcmp(def->bind, l.rowBind, 8 * l.columnCount));
  }
  EXPECT_EQ(expcat::Find(expcat::MakeTag("ABCD")), nullptr);
  EXPECT_EQ(expcat::ColumnNames(*expcat::Find(expcat::MakeTag("SDBK"))),
            "SDBKT_CreateYMD,SDBKT_UpdateYMD,SDBKT_Text1,SDBKT_SchemaVersion");
  EXPECT_EQ(expcat::ColumnNames(*expcat::Find(expcat::MakeTag("LGDT"))).substr(0, 25), "LGDT_DATT_No,LGDT_RecordD");
}

TEST(ImpExpCatalogue, RecordConversionOfEachKind) {
  // BSETT: I I S9 I T T I ... take the layout as the catalogue has it and
  // fill the row by its columns.
  const expcat::Layout& l = *expcat::Find(expcat::MakeTag("SDBK"));  // T T S15 I
  Bytes row(l.rowSize, 0xEE), rec(l.recSize, 0xEE);
  struct Case {
    double date;
    const char* text;
  } cases[] = {{0, "1899-12-30 00:00:00"},    {0.25, "1899-12-30 06:00:00"}, {36526.5, "2000-01-01 12:00:00"},
               {-1.25, "1899-12-29 06:00:00"}, {43585.0, "2019-04-30 00:00:00"}};
  for (const Case& c : cases) {
    std::memcpy(&row[0], &c.date, 8);
    std::memcpy(&row[8], &c.date, 8);
    std::memcpy(&row[16], "ab\0zzzzzzzzzzz", 15);  // bytes behind the NUL never travel
    int32_t v = -123456;
    std::memcpy(&row[31], &v, 4);
    ASSERT_TRUE(expcat::MakeExpData(l, row.data(), rec.data(), nullptr));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[0])), c.text);
    EXPECT_EQ(rec[19], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[20])), c.text);
    EXPECT_EQ(Bytes(rec.begin() + 40, rec.begin() + 55), Bytes({'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(0, std::memcmp(&rec[55], &v, 4));
  }
  // A text that fills its field keeps N-1 bytes and the NUL.
  std::memcpy(&row[16], "12345678901234X", 15);
  ASSERT_TRUE(expcat::MakeExpData(l, row.data(), rec.data(), nullptr));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[40])), "12345678901234");
  // A value that is no calendar date is refused, never written as text.
  for (double bad : {-700000.0, 3000000.0, std::nan("")}) {
    std::memcpy(&row[8], &bad, 8);
    uint32_t col = 99;
    EXPECT_FALSE(expcat::MakeExpData(l, row.data(), rec.data(), &col));
    EXPECT_EQ(col, 1u);
  }
}

TEST_F(ImpExpTest, HeaderBytesAndTheHeaderReaders) {
  db_->Execute("delete from SDBKT");
  db_->Execute("insert into SDBKT (SDBKT_CreateYMD, SDBKT_UpdateYMD, SDBKT_Text1, SDBKT_SchemaVersion) values "
               "(NULL, NULL, '', 170000)");
  // 40 bytes of CP932 comment: the terminator falls on 74, the version stays whole.
  const char comment[] = "給与データ　二〇二五年一月分ソ表ABCDEFGH";
  ASSERT_EQ(std::strlen(comment), 40u);
  ASSERT_EQ(Export(srv_, "C:\\out\\a.kxp", comment), 0) << Detail();
  Bytes f = ReadAll(Host("C:\\out\\a.kxp"));
  ASSERT_GE(f.size(), 79u);
  Bytes head(f.begin(), f.begin() + 79);
  Bytes want = {'K', 'X', 'P', 'T', 79, 0, 0, 0, 'K', 'W', 'E', 'N', '0', '0', '0', '5', 0xE9, 0x07, 0x01, 0x1F,
                0x10, 0x98, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  want.insert(want.end(), comment, comment + 40);
  want.insert(want.end(), {0, 0x10, 0x98, 0x02, 0x00});
  // The file's end in the reserved bytes: flag 8, the records, the length.
  std::vector<Rec> recs;
  ASSERT_TRUE(Sections(f, &recs));
  ASSERT_FALSE(recs.empty());
  const uint32_t records = static_cast<uint32_t>(recs.size()), length = static_cast<uint32_t>(f.size());
  want[24] = 0x09;
  std::memcpy(&want[26], &records, 4);
  std::memcpy(&want[30], &length, 4);
  EXPECT_EQ(head, want);

  // A longer comment is cut before a character it cannot hold whole.
  std::string longer = std::string(39, 'a') + "ソz";
  ASSERT_EQ(Export(srv_, "C:\\out\\b.kxp", longer.c_str()), 0) << Detail();
  Bytes g = ReadAll(Host("C:\\out\\b.kxp"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&g[34])), std::string(39, 'a'));
  EXPECT_EQ(g[75], 0x10);

  // GetHeadInfo over the layouts and ids; the header is filled even when refused.
  auto v77 = [&](const char* id) {
    Bytes b(77, 0);
    std::memcpy(&b[0], "KXPT", 4);
    b[4] = 77;
    std::memcpy(&b[8], id, 8);
    b[16] = 0xE8, b[17] = 0x07, b[18] = 3, b[19] = 9;
    int32_t v = 10000;
    std::memcpy(&b[20], &v, 4);
    b[26] = 1;
    std::memcpy(&b[36], "qel", 3);
    return b;
  };
  auto v75 = [&](const char* id, uint16_t ver) {
    Bytes b(want.begin(), want.begin() + 75);
    b[4] = 75;
    std::memcpy(&b[8], id, 8);
    std::memcpy(&b[20], &ver, 2);
    return b;
  };
  auto with = [&](Bytes b, size_t at, const char* s) {
    std::memcpy(&b[at], s, std::strlen(s));
    return b;
  };
  struct Case {
    const char* what;
    Bytes file;
    long result;
    int32_t length, version;
  } cases[] = {
      {"79, KWEN0005", want, 0, 79, 170000},
      {"79, KWENPRO_", with(want, 8, "KWENPRO_"), 0, 79, 170000},
      {"79, KQEL0007", with(want, 8, "KQEL0007"), 0, 79, 170000},
      {"79, KQEL0008", with(want, 8, "KQEL0008"), 0, 79, 170000},
      {"79, unknown id", with(want, 8, "KWEN0004"), EXP_E_NOTEXP, 79, 170000},
      {"79, wrong magic", with(want, 0, "KXPU"), EXP_E_NOTEXP, 79, 170000},
      {"75 widened", v75("KWENPRO_", 45000), 0, 75, 45000},
      {"77 moved", v77("KQEL0008"), 0, 77, 10000},
      {"77 with the payroll id", v77("KWEN0005"), 0, 77, 10000},
      {"length 78", with(want, 4, "N"), EXP_E_NOTEXP, 0, 0},
      {"cut at 60", Bytes(want.begin(), want.begin() + 60), EXP_E_READ, 0, 0},
      {"cut at 5", Bytes(want.begin(), want.begin() + 5), EXP_E_READ, 0, 0},
  };
  _CSrvDBImpExp engine(nullptr, nullptr, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(Host("C:\\out\\h.kxp"), c.file);
    StEXPHEAD h{};
    char path[] = "C:\\out\\h.kxp";
    EXPECT_EQ(engine.GetHeadInfo(path, &h), c.result);
    // `+` reads a field of a packed record by value: a check would bind it unaligned.
    EXPECT_EQ(+h.length, +c.length);
    EXPECT_EQ(+h.version, +c.version);
    if (c.length == 77) {
      EXPECT_EQ(+h.flags, 1);
      EXPECT_EQ(+h.year, 2024);
      EXPECT_STREQ(h.comment, "qel");
      EXPECT_EQ(+h.version16, 10000);
    }
  }
  char missing[] = "C:\\out\\none.kxp";
  StEXPHEAD h{};
  EXPECT_EQ(engine.GetHeadInfo(missing, &h), EXP_E_CREATE);
  EXPECT_EQ(srv_.GetExpHeaderInfo("C:\\out\\a.kxp", &h), 0);
  EXPECT_EQ(mng_.GetExpHeaderInfo("C:\\out\\a.kxp", &h), 0);
  EXPECT_EQ(+h.version, 170000);

  // A wrapped file's header (flags 5) against the export's (flags 1), and a short file.
  {
    CFile out;
    ASSERT_TRUE(out.Open("C:\\out\\w.kxp", CFile::modeCreate | CFile::modeWrite));
    char c[] = "wrapped";
    _CDataMgr::Instance()->SetSysSrvDBObject(&srv_, db_);
    EXPECT_EQ(srv_.SetExpHeaderInfo(&out, c), 0) << Detail();
    _CDataMgr::Release();
    ClTblAcr::Release();
    out.Write("payload", 7);
    out.Close();
  }
  struct Read {
    const char* file;
    long result;
  } reads[] = {{"C:\\out\\w.kxp", 1}, {"C:\\out\\a.kxp", 0}};
  for (const Read& r : reads) {
    CFile in;
    ASSERT_TRUE(in.Open(r.file, CFile::modeRead));
    StEXPHEAD got{};
    EXPECT_EQ(srv_.ReadExpHeaderInfo(&in, &got), r.result) << r.file;
    EXPECT_EQ(in.GetPosition(), 79u);
  }
  WriteAll(Host("C:\\out\\s.kxp"), Bytes(want.begin(), want.begin() + 60));
  CFile in;
  ASSERT_TRUE(in.Open("C:\\out\\s.kxp", CFile::modeRead));
  StEXPHEAD got{};
  EXPECT_EQ(srv_.ReadExpHeaderInfo(&in, &got), EXP_E_READ);
}

TEST_F(ImpExpTest, ExportOfEveryTableAndTheRoundTrip) {
  Empty(db_);
  Fill(db_, 2);
  // Pictures keyed by the order, which differs from the discrete number.
  db_->Execute("update SPICT set SPICT_DiscreteNo = SPICT_DiscreteNo + 50");
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  db_->OpenRecordset("select SPICT_ShainID, SPICT_HistoryID, SPICT_SubID, SPICT_Order from SPICT", 4, 0, &rs, b, 4,
                     32, &rows);
  IZAMRecordsetPtr hold(rs, false);
  std::vector<std::array<int32_t, 4>> spic;
  std::array<int32_t, 4> k{};
  while (rs->MoveNext(k.data()) == S_OK) spic.push_back(k);
  rs->Close();
  ASSERT_EQ(spic.size(), 2u);
  Bytes pic(70001);
  for (size_t i = 0; i < pic.size(); ++i) pic[i] = static_cast<unsigned char>(i * 31 + 7);
  Picture(db_, spic[0][0], spic[0][1], spic[0][2], spic[0][3], pic);
  // Currency at both ends of its range, in the first table with two amounts.
  const expcat::Layout* money = nullptr;
  uint32_t cy[2] = {}, found = 0;
  size_t tables = 0;
  const expcat::Layout* const* all = expcat::Current(&tables);
  for (size_t t = 0; t < tables && found < 2; ++t)
    for (uint32_t c = 0, n = 0; c < all[t]->columnCount && found < 2; ++c)
      if (all[t]->columns[c].kind == expcat::Kind::C && ++n <= 2) cy[n - 1] = c, found = n, money = all[t];
  ASSERT_EQ(found, 2u);
  auto column = [&](int k) { return std::string(money->table) + "_" + money->columns[cy[k]].name; };
  db_->Execute(("update " + std::string(money->table) + " set " + column(0) + " = 922337203685477.5807, " + column(1) +
                " = -922337203685477.5808")
                   .c_str());

  ASSERT_EQ(Export(srv_, "C:\\out\\all.kxp", "all"), 0) << Detail();
  Bytes f = ReadAll(Host("C:\\out\\all.kxp"));
  std::vector<Rec> recs;
  ASSERT_TRUE(Sections(f, &recs));
  // Read through past the picture, its end holds.
  EXPECT_EQ(Whole("C:\\out\\all.kxp", recs.size()).numbers, 2u);
  for (const Rec& r : recs) {
    if (r.tag != std::string(money->code, 4)) continue;
    int64_t v[2];
    for (int k = 0; k < 2; ++k) std::memcpy(&v[k], r.rec.data() + money->columns[cy[k]].recOffset, 8);
    EXPECT_EQ(v[0], INT64_MAX) << money->code;
    EXPECT_EQ(v[1], INT64_MIN) << money->code;
  }
  // Two records of every table in the export order.
  std::map<std::string, int> count;
  std::vector<std::string> order;
  for (const Rec& r : recs) {
    if (order.empty() || order.back() != r.tag) order.push_back(r.tag);
    ++count[r.tag];
    EXPECT_EQ(r.rec.size(), expcat::Find(expcat::MakeTag(r.tag.c_str()))->recSize) << r.tag;
  }
  std::vector<std::string> want;
  for (const auto& [tag, len] : kLengths) want.push_back(tag);
  EXPECT_EQ(order, want);
  for (const std::string& t : want) EXPECT_EQ(count[t], 2) << t;
  // The picture follows the row that names it, by its order; the other row has none.
  for (const Rec& r : recs) {
    if (r.tag != "SPIC") continue;
    int32_t id[5];
    std::memcpy(id, r.rec.data(), sizeof id);
    EXPECT_NE(id[3], id[4]);
    EXPECT_EQ(r.pic, id[0] == spic[0][0] && id[4] == spic[0][3] ? pic : Bytes()) << id[0];
  }
  // A text with a 0x5C trail byte travels as its bytes; a NULL date as the zero date.
  const Rec& shed = *std::find_if(recs.begin(), recs.end(), [](const Rec& r) { return r.tag == "SHED"; });
  const expcat::Layout& sl = *expcat::Find(expcat::MakeTag("SHED"));
  bool sawSo = false, sawZero = false;
  for (uint32_t c = 0; c < sl.columnCount; ++c) {
    const unsigned char* p = shed.rec.data() + sl.columns[c].recOffset;
    if (sl.columns[c].kind == expcat::Kind::S && p[0] == 0x83 && p[1] == 0x5C) sawSo = true;
    if (sl.columns[c].kind == expcat::Kind::T && std::string(reinterpret_cast<const char*>(p)) == "1899-12-30 00:00:00")
      sawZero = true;
  }
  EXPECT_TRUE(sawSo);
  EXPECT_TRUE(sawZero);

  // Into a second, empty company; its export then equals the first byte for byte.
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  Empty(second.GetDB());
  ASSERT_EQ(second.Import(0, "C:\\out\\all.kxp", nullptr), 0) << Detail();
  ASSERT_EQ(Export(second, "C:\\out\\again.kxp", "all"), 0) << Detail();
  Bytes g = ReadAll(Host("C:\\out\\again.kxp"));
  EXPECT_EQ(g.size(), f.size());
  EXPECT_TRUE(g == f) << "the second export differs";
  second.Close(0);
}

// A company export is the owner's alone wherever it is saved: outside the
// data root, under umask 022 and 000, over an earlier file others could read.
TEST_F(ImpExpTest, TheExportIsTheOwnersAloneWhereverItIsSaved) {
  Fill(db_, 1);
  const fs::path dir = fs::temp_directory_path() / ("wm-kxp-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string host = (dir / "out.kxp").string(), win = "Z:" + host;
  for (mode_t mask : {mode_t(022), mode_t(0)}) {
    SCOPED_TRACE(mask);
    std::ofstream(host) << "earlier";
    ::chmod(host.c_str(), 0644);
    const mode_t old = ::umask(mask);
    const long r = Export(srv_, win.c_str(), "mode");
    ::umask(old);
    ASSERT_EQ(r, 0) << Detail();
    struct stat st {};
    ASSERT_EQ(::stat(host.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  fs::remove_all(dir);
}

TEST_F(ImpExpTest, AFailedExportLeavesTheEarlierFileAndNoTemporaryFile) {
  Fill(db_, 3);
  ASSERT_EQ(Export(srv_, "C:\\out\\keep.kxp", "good"), 0) << Detail();
  const Bytes good = ReadAll(Host("C:\\out\\keep.kxp"));
  ASSERT_GT(good.size(), 20000u);
  // The disk fills up at chosen bytes: before the first byte, inside the
  // first 8 KiB block of the file, just after it, inside the second.
  static long budget = 0;
  impexphook::Write = [](int fd, const void* p, unsigned long n) -> long {
    if (budget <= 0) return errno = ENOSPC, -1;
    unsigned long w = n < static_cast<unsigned long>(budget) ? n : static_cast<unsigned long>(budget);
    budget -= static_cast<long>(w);
    return static_cast<long>(::write(fd, p, w));
  };
  struct Case {
    long budget, result;
  } cases[] = {{0, EXP_E_WRITE}, {40, EXP_E_SHORT}, {8192, EXP_E_WRITE}, {15000, EXP_E_SHORT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    budget = c.budget;
    EXPECT_EQ(Export(srv_, "C:\\out\\keep.kxp", "bad"), c.result);
    EXPECT_EQ(ReadAll(Host("C:\\out\\keep.kxp")), good);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Host("C:\\out\\"))) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"keep.kxp"});
    if (c.result == EXP_E_WRITE) EXPECT_EQ(srv_.GetExpWriteError(), long(ERROR_DISK_FULL));
  }
  impexphook::Write = saveWrite_;
  // A folder that does not exist: nothing made, the system's reason kept.
  EXPECT_EQ(Export(srv_, "C:\\nowhere\\x.kxp"), EXP_E_CREATE);
  EXPECT_NE(srv_.GetExpOpenError(), 0);
  // The transaction of the failed exports was ended: the company is writable.
  db_->Execute("delete from AREAT");
  // Without the log table LGDT, or with the column-less stand-in of that
  // name that databases of earlier builds hold, the export leaves its
  // section out.
  db_->Execute("drop table LGDT");
  for (const char* make : {"", "create table LGDT (LGDT_RowID INTEGER)"}) {
    if (*make) db_->Execute(make);
    ASSERT_EQ(Export(srv_, "C:\\out\\nolog.kxp"), 0) << make << Detail();
    std::vector<Rec> recs;
    ASSERT_TRUE(Sections(ReadAll(Host("C:\\out\\nolog.kxp")), &recs));
    EXPECT_FALSE(recs.empty());
    EXPECT_TRUE(std::none_of(recs.begin(), recs.end(), [](const Rec& r) { return r.tag == "LGDT"; })) << make;
  }
  // A company without its version row gives -1 and no file.
  db_->Execute("delete from SDBKT");
  EXPECT_EQ(Export(srv_, "C:\\out\\nover.kxp"), -1);
  EXPECT_FALSE(fs::exists(Host("C:\\out\\nover.kxp")));
  _CSysSrvDB closed;
  EXPECT_EQ(closed.Export(0, "C:\\out\\c.kxp", "", nullptr), -10210);
}

TEST_F(ImpExpTest, ImportRefusesDamagedFilesAndLeavesTheCompanyAsItWas) {
  std::vector<Rec> recs;
  const Bytes f = Exported(2, "C:\\out\\src.kxp", &recs);
  // Offsets of the first SPIC record and its IMAG.
  size_t at = 79, spicAt = 0;
  for (const Rec& r : recs) {
    if (r.tag == "SPIC" && !spicAt) spicAt = at;
    at += 6 + r.rec.size() + (r.tag == "SPIC" ? 8 + r.pic.size() : 0);
  }
  ASSERT_GT(spicAt, 0u);
  const size_t first = 79 + 6 + 59;  // after the SDBK record
  auto cut = [&](size_t n) { return Bytes(f.begin(), f.begin() + long(n)); };
  auto patch = [&](size_t pos, std::initializer_list<unsigned char> b) {
    Bytes g = f;
    std::copy(b.begin(), b.end(), g.begin() + long(pos));
    return g;
  };
  struct Case {
    const char* what;
    Bytes file;
    long result;
  } cases[] = {
      {"cut inside the header", cut(50), EXP_E_READ},
      {"the header alone", cut(79), EXP_E_READ},
      {"cut after a tag", cut(79 + 4), EXP_E_RECORD},
      {"cut inside a length", cut(79 + 5), EXP_E_RECORD},
      {"cut inside a record", cut(79 + 6 + 30), EXP_E_RECORD},
      {"cut inside the next tag", cut(first + 2), EXP_E_RECORD},
      {"a wrong length", patch(79 + 4, {58, 0}), EXP_E_RECORD},
      {"an unknown tag", patch(first, {'Z', 'Z', 'Z', 'Z'}), EXP_E_RECORD},
      {"cut inside an IMAG", cut(spicAt + 6 + 728 + 6), EXP_E_RECORD},
      {"no IMAG", patch(spicAt + 6 + 728, {'I', 'M', 'A', 'X'}), EXP_E_RECORD},
      {"a huge picture length", patch(spicAt + 6 + 728 + 4, {0xFF, 0xFF, 0xFF, 0x7F}), EXP_E_RECORD},
      {"a 77-byte header", patch(4, {77}), EXP_E_NOTEXP},
      {"a personnel product id", patch(8, {'K', 'Q', 'E', 'L', '0', '0', '0', '7'}), EXP_E_NOTEXP},
      {"a bad date text", patch(79 + 6, {'2', '0', '2', '4', '-', '1', '3'}), long(DB_E_ERRORSINCOMMAND)},
  };
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  IZAMDatabase* db2 = second.GetDB();
  Empty(db2);
  wmtest::InsertRow(db2, "AREAT", {{"AreaCode", "77"}});
  ASSERT_EQ(Export(second, "C:\\out\\before.kxp"), -1);  // no version row in the emptied company
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(Host("C:\\out\\bad.kxp"), c.file);
    EXPECT_EQ(second.Import(0, "C:\\out\\bad.kxp", nullptr), c.result) << Detail();
    // Nothing of the file stayed, the row that was there did.
    EXPECT_EQ(Count(db2, "AREAT"), 1);
    EXPECT_EQ(Count(db2, "SDBKT"), 0);
  }
  EXPECT_EQ(second.Import(0, "C:\\out\\missing.kxp", nullptr), EXP_E_CREATE);
  // A negative picture length stands for no picture: the row goes in
  // without one and the next record follows at once.
  ASSERT_TRUE(std::find_if(recs.begin(), recs.end(), [](const Rec& r) { return r.tag == "SPIC"; })->pic.empty());
  WriteAll(Host("C:\\out\\neg.kxp"), patch(spicAt + 6 + 728 + 4, {0xFF, 0xFF, 0xFF, 0xFF}));
  Empty(db2);
  EXPECT_EQ(second.Import(0, "C:\\out\\neg.kxp", nullptr), 0) << Detail();
  EXPECT_EQ(Count(db2, "SPICT"), 2);
  EXPECT_EQ(Count(db2, "SDUTT"), 2);
  second.Close(0);
}

// A file of this build cut at any record boundary of a table (the table
// whole, part of it, none of it) is refused as cut, as is one with bytes
// behind its end, and each fault of the header with its own reason; the
// survey refuses each alike before anything is made. The company keeps
// nothing of any of them.
TEST_F(ImpExpTest, CutsAtRecordBoundariesAndHeaderFaultsAreRefusedWithTheirReason) {
  std::vector<Rec> recs;
  const Bytes f = Exported(3, "C:\\out\\src.kxp", &recs);
  std::vector<size_t> boundaries;  // before each PHED record and after the last
  size_t at = 79;
  for (const Rec& r : recs) {
    if (r.tag == "PHED") boundaries.push_back(at);
    at += 6 + r.rec.size() + (r.tag == "SPIC" ? 8 + r.pic.size() : 0);
    if (r.tag == "PHED") boundaries.push_back(at);
  }
  boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
  ASSERT_EQ(boundaries.size(), 4u);
  auto cut = [&](size_t n) { return Bytes(f.begin(), f.begin() + long(n)); };
  const std::string kCutText = "エクスポートファイルが途中で切れています。";
  const std::string kNotExp = "エクスポートファイルではありません。";
  const std::string kShort = "エクスポートファイルが短すぎます。ヘッダーの途中で終わっています。";
  struct Case {
    std::string what;
    Bytes file;
    long result;
    std::string detail;
  };
  std::vector<Case> cases;
  for (size_t b : boundaries)
    cases.push_back({"cut at " + std::to_string(b), cut(b), EXP_E_RECORD, kCutText});
  Bytes longer = f;
  longer.insert(longer.end(), {'S', 'D', 'B', 'K'});
  cases.push_back({"bytes behind the end", longer, EXP_E_RECORD, "エクスポートファイルの終わりの後ろに余分なデータがあります。"});
  cases.push_back({"empty", {}, EXP_E_READ, "インポートするファイルが空です。"});
  cases.push_back({"a text file", Bytes{'p', 'l', 'a', 'n', '\n'}, EXP_E_READ, kNotExp});
  cases.push_back({"another file's header", Bytes{'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 0, 0}, EXP_E_NOTEXP, kNotExp});
  cases.push_back({"the magic alone", cut(6), EXP_E_READ, kShort});
  cases.push_back({"cut inside the header", cut(50), EXP_E_READ, kShort});
  cases.push_back({"the header alone", cut(79), EXP_E_READ, "エクスポートファイルにデータがありません。"});
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  IZAMDatabase* db2 = second.GetDB();
  Empty(db2);
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(Host("C:\\out\\bad.kxp"), c.file);
    char path[] = "C:\\out\\bad.kxp";
    StEXPSURVEY survey{};
    EXPECT_EQ(Survey(path, &survey), c.result);
    EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8(c.detail.c_str()));
    EXPECT_EQ(second.Import(0, path, nullptr), c.result);
    EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8(c.detail.c_str()));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Count(db2, all[i]->table), 0) << all[i]->code;
  }
  char missing[] = "C:\\out\\none.kxp";
  EXPECT_EQ(second.Import(0, missing, nullptr), EXP_E_CREATE);
  EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8("インポートするファイルが見つかりません。"));
  // The whole file: its end holds, its counts are the survey's.
  StEXPSURVEY survey = Whole("C:\\out\\src.kxp", recs.size());
  EXPECT_EQ(survey.employees, 3u);
  EXPECT_EQ(survey.numbers, 3u);
  EXPECT_EQ(survey.groups[2], 5u * 3u);  // PHED PSKJ PKIN PBNK PZAN
  // An earlier build's file cut at a record boundary frames whole: the
  // survey gives what it holds, for the clerk to judge.
  WriteAll(Host("C:\\out\\old.kxp"), WithoutEnd(cut(boundaries[1])));
  ASSERT_EQ(Survey("C:\\out\\old.kxp", &survey), 0) << Detail();
  EXPECT_FALSE(survey.ended);
  EXPECT_EQ(survey.groups[2], 1u);
  EXPECT_EQ(survey.groups[3], 0u);
  EXPECT_EQ(survey.employees, 3u);
  second.Close(0);
}

// A read the disk fails is its error, not a damaged file; a row the engine
// refuses is named by its table in the system's words, never the engine's.
TEST_F(ImpExpTest, ADiskErrorAndARefusedRowAreToldInTheSystemsWords) {
  std::vector<Rec> recs;
  const Bytes f = Exported(2, "C:\\out\\src.kxp", &recs);
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  IZAMDatabase* db2 = second.GetDB();
  static long readBudget = 0;
  auto saveRead = impexphook::Read;
  impexphook::Read = [](int fd, void* p, unsigned long n) -> long {
    if (readBudget <= 0) return errno = EIO, -1;
    const unsigned long r = n < static_cast<unsigned long>(readBudget) ? n : static_cast<unsigned long>(readBudget);
    readBudget -= static_cast<long>(r);
    return static_cast<long>(::read(fd, p, r));
  };
  for (long budget : {0L, 40L, 79L + 30L, 70000L}) {
    SCOPED_TRACE(budget);
    readBudget = budget;
    Empty(db2);
    EXPECT_EQ(second.Import(0, "C:\\out\\src.kxp", nullptr), EXP_E_READ);
    EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8("エクスポートファイルを読み込めません。ディスクの読み取りでエラーが発生しました。"));
    EXPECT_EQ(Count(db2, "SDBKT"), 0);
  }
  impexphook::Read = saveRead;
  // The second AREA record given the first one's key (a file of an
  // earlier build, which carries no end to be broken by the change).
  size_t at = 79, area = 0;
  for (const Rec& r : recs) {
    if (r.tag == "AREA" && !area) area = at;
    at += 6 + r.rec.size() + (r.tag == "SPIC" ? 8 + r.pic.size() : 0);
  }
  ASSERT_GT(area, 0u);
  Bytes twice = WithoutEnd(f);
  const size_t areaLen = 6 + expcat::Find(expcat::MakeTag("AREA"))->recSize;
  std::copy(f.begin() + long(area), f.begin() + long(area + areaLen), twice.begin() + long(area + areaLen));
  WriteAll(Host("C:\\out\\twice.kxp"), twice);
  Empty(db2);
  EXPECT_EQ(second.Import(0, "C:\\out\\twice.kxp", nullptr), long(DB_E_INTEGRITYVIOLATION));
  EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8("エクスポートファイルの AREA の記録を登録できません。同じキーの記録がほかにもあります。"));
  // A date text that is no date.
  WriteAll(Host("C:\\out\\date.kxp"), [&] {
    Bytes g = f;
    const char bad[] = "2024-13";
    std::copy(bad, bad + 7, g.begin() + 79 + 6);
    return g;
  }());
  EXPECT_EQ(second.Import(0, "C:\\out\\date.kxp", nullptr), long(DB_E_ERRORSINCOMMAND));
  EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8("エクスポートファイルの SDBK の記録を登録できません。記録の値が正しくありません。"));
  EXPECT_EQ(Count(db2, "SDBKT"), 0);
  second.Close(0);
}

// The table accessor of each table is made as its records begin: one that
// cannot be made, for the first table or for a later one, ends the import
// with the creation's code and nothing of the file in the company.
int g_accessorsLeft = 0;
wpcom::Factory g_accessor = nullptr;
HRESULT ScarceAccessor(REFIID riid, void** ppv) {
  if (g_accessorsLeft-- > 0) return g_accessor(riid, ppv);
  *ppv = nullptr;
  return E_OUTOFMEMORY;
}

TEST_F(ImpExpTest, AnAccessorThatCannotBeMadeEndsTheImportWithNothingDone) {
  std::vector<Rec> recs;
  Exported(2, "C:\\out\\src.kxp", &recs);
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  IZAMDatabase* db2 = second.GetDB();
  Empty(db2);
  wmtest::InsertRow(db2, "AREAT", {{"AreaCode", "77"}});
  core::RegisterImportClasses();
  g_accessor = core::TableAccessorFactory();
  ASSERT_NE(g_accessor, nullptr);
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  for (int made : {0, 5}) {
    SCOPED_TRACE(made);
    g_accessorsLeft = made;
    wpcom::RegisterFactory(CLSID_ZAMTableAccessor, ScarceAccessor);
    EXPECT_EQ(second.Import(0, "C:\\out\\src.kxp", nullptr), long(E_OUTOFMEMORY)) << Detail();
    wpcom::RegisterFactory(CLSID_ZAMTableAccessor, g_accessor);
    EXPECT_LT(g_accessorsLeft, 0);
    for (size_t i = 0; i < n; ++i)
      EXPECT_EQ(Count(db2, all[i]->table), std::string(all[i]->code) == "AREA" ? 1 : 0) << all[i]->code;
  }
  Empty(db2);
  EXPECT_EQ(second.Import(0, "C:\\out\\src.kxp", nullptr), 0) << Detail();
  EXPECT_EQ(Count(db2, "AREAT"), 2);
  second.Close(0);
}

// A company without the log table gets it from an import that brings log
// records: the ten columns, one row per record. A failed import takes the
// new table back with everything else.
TEST_F(ImpExpTest, TheLogTableIsMadeWhenTheCompanyLacksIt) {
  std::vector<Rec> recs;
  const Bytes f = Exported(2, "C:\\out\\log.kxp", &recs);
  ASSERT_EQ(std::count_if(recs.begin(), recs.end(), [](const Rec& r) { return r.tag == "LGDT"; }), 2);
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  IZAMDatabase* db2 = second.GetDB();
  Empty(db2);
  db2->Execute("drop table LGDT");
  auto tables = [&] { return Count(db2, "sysobjects where name = 'LGDT' and type = 'U'"); };
  ASSERT_EQ(tables(), 0);
  WriteAll(Host("C:\\out\\cut.kxp"), Bytes(f.begin(), f.end() - 3));
  EXPECT_EQ(second.Import(0, "C:\\out\\cut.kxp", nullptr), EXP_E_RECORD) << Detail();
  EXPECT_EQ(tables(), 0);
  ASSERT_EQ(second.Import(0, "C:\\out\\log.kxp", nullptr), 0) << Detail();
  EXPECT_EQ(tables(), 1);
  EXPECT_EQ(Count(db2, "LGDT"), 2);
  EXPECT_EQ(Count(db2, "LGDT where LGDT_UserID is not null and LGDT_Contents2 is not null"), 2);
  // Its rows export as they came.
  ASSERT_EQ(Export(second, "C:\\out\\log2.kxp", "all"), 0) << Detail();
  std::vector<Rec> again;
  ASSERT_TRUE(Sections(ReadAll(Host("C:\\out\\log2.kxp")), &again));
  std::vector<Bytes> a, b;
  for (const Rec& r : recs)
    if (r.tag == "LGDT") a.push_back(r.rec);
  for (const Rec& r : again)
    if (r.tag == "LGDT") b.push_back(r.rec);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  second.Close(0);
}

// Files of older data versions that carry a table the version did not have
// end the import with a malformed record; below 40000 a file counts as
// current, and from the table's first version its records are read (in
// the current layout only where that version wrote it: a current NT11
// record in a file of 169999 is refused).
TEST_F(ImpExpTest, TablesOfLaterVersionsAtTheirBoundaries) {
  std::vector<Rec> recs;
  const Bytes f = Exported(1, "C:\\out\\v.kxp", &recs);
  // A file of one table's records with the given data version.
  auto file = [&](const char* tag, int32_t version) {
    Bytes g = WithoutEnd(Bytes(f.begin(), f.begin() + 79));
    std::memcpy(&g[75], &version, 4);
    int16_t low = static_cast<int16_t>(version & 0xFFFF);
    std::memcpy(&g[20], &low, 2);
    for (const Rec& r : recs) {
      if (r.tag != tag) continue;
      g.insert(g.end(), r.tag.begin(), r.tag.end());
      uint16_t n = static_cast<uint16_t>(r.rec.size());
      g.push_back(static_cast<unsigned char>(n)), g.push_back(static_cast<unsigned char>(n >> 8));
      g.insert(g.end(), r.rec.begin(), r.rec.end());
    }
    return g;
  };
  struct Case {
    const char* tag;
    int32_t version;
    long result;
  } cases[] = {
      {"SZAN", 29999, 0},          {"SZAN", 60099, EXP_E_RECORD}, {"SZAN", 60100, 0},
      {"PZAN", 40000, EXP_E_RECORD}, {"ODAT", 79999, EXP_E_RECORD}, {"ODAT", 80000, 0},
      {"TKIN", 99999, EXP_E_RECORD}, {"DKKS", 100000, 0},          {"MNHT", 110099, EXP_E_RECORD},
      {"MNLG", 110100, 0},          {"NT11", 159999, EXP_E_RECORD}, {"NT11", 170000, 0},
      {"NT11", 169999, EXP_E_RECORD}, {"NSUM", 100000, 0},         {"NT82", 20000, 0},
      {"SMD2", 49999, EXP_E_RECORD}, {"SMD2", 50000, 0},           {"TMES", 60099, EXP_E_RECORD},
      {"TMES", 60100, 0},           {"LGDT", 39999 - 10000, 0},  {"LGDT", 40000, EXP_E_RECORD},
      {"LGDT", 49999, EXP_E_RECORD}, {"LGDT", 50000, 0},            {"SHED", 250000, 0},
  };
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.version));
    Empty(second.GetDB());
    WriteAll(Host("C:\\out\\one.kxp"), file(c.tag, c.version));
    EXPECT_EQ(second.Import(0, "C:\\out\\one.kxp", nullptr), c.result) << Detail();
  }
  second.Close(0);
}

// A process killed in the middle of an import leaves the company as it was
// before, and no lock behind.
TEST_F(ImpExpTest, KilledImportLeavesTheCompanyAsItWas) {
  std::vector<Rec> recs;
  const size_t size = Exported(3, "C:\\out\\k.kxp", &recs).size();
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  Empty(second.GetDB());
  wmtest::InsertRow(second.GetDB(), "AREAT", {{"AreaCode", "77"}});
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  static int signalFd = -1;
  static size_t half = 0;
  signalFd = pipefd[1];
  half = size / 2;
  pid_t pid = fork();
  if (pid == 0) {
    // Past half of the file the import has inserted rows of many tables:
    // tell the parent and wait to be killed.
    impexphook::Read = [](int fd, void* p, unsigned long n) -> long {
      static size_t done = 0;
      if (done > half) {
        (void)!::write(signalFd, "x", 1);
        for (;;) pause();
      }
      long r = static_cast<long>(::read(fd, p, n));
      if (r > 0) done += size_t(r);
      return r;
    };
    second.Import(0, "C:\\out\\k.kxp", nullptr);
    _exit(0);
  }
  close(pipefd[1]);  // a child that dies early ends the read at once
  char x = 0;
  ASSERT_EQ(read(pipefd[0], &x, 1), 1);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  close(pipefd[0]);
  second.Close(0);
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  for (size_t i = 0; i < n; ++i)
    EXPECT_EQ(Count(second.GetDB(), all[i]->table), std::string(all[i]->code) == "AREA" ? 1 : 0) << all[i]->code;
  // No lock left: the whole file goes in now.
  Empty(second.GetDB());
  EXPECT_EQ(second.Import(0, "C:\\out\\k.kxp", nullptr), 0) << Detail();
  second.Close(0);
}

// A run longer than the insert cursor is kept open for goes in whole.
TEST_F(ImpExpTest, LongRunsImportWhole) {
  Empty(db_);
  db_->BeginTrans(0);
  wmtest::InsertRow(db_, "SDBKT", {{"SchemaVersion", "200100"}});
  for (int i = 1; i <= 2100; ++i) wmtest::InsertRow(db_, "AREAT", {{"AreaCode", std::to_string(i)}});
  db_->CommitTrans();
  ASSERT_EQ(Export(srv_, "C:\\out\\long.kxp"), 0) << Detail();
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  Empty(second.GetDB());
  ASSERT_EQ(second.Import(0, "C:\\out\\long.kxp", nullptr), 0) << Detail();
  EXPECT_EQ(Count(second.GetDB(), "AREAT"), 2100);
  second.Close(0);
}

TEST_F(ImpExpTest, ImportLeavesQuitAndCommandsQueued) {
  Empty(db_);
  Fill(db_, 12);  // runs long enough for the import to serve its messages
  ASSERT_EQ(Export(srv_, "C:\\out\\q.kxp"), 0) << Detail();
  MakeSrv(2);
  _CSysSrvDB second;
  ASSERT_EQ(second.Open(&mng_, 2), 0) << Detail();
  Empty(second.GetDB());
  ::PostThreadMessage(WmCurrentThreadId(), WM_USER + 7, 1, 2);
  ::PostQuitMessage(3);
  ASSERT_EQ(second.Import(0, "C:\\out\\q.kxp", nullptr), 0) << Detail();
  MSG msg{};
  EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  second.Close(0);
}

}  // namespace impexp_test
