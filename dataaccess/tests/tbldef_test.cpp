// The table definitions against the layouts the tables must have: column
// count, record size, key, database, procedure names and schema.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "TblDef.h"
#include "TblSchema.h"
#include "src/TblText.h"
#include "db/zamdb.h"

namespace {

struct Expect {
  const char* code;
  uint32_t columns;
  uint32_t size;
  const char* key;  // key column names in key order
  int selector;
};

const Expect kTables[] = {
    {"KKDK", 5, 60, "No", 0},
    {"KDBK", 8, 237, "CompanyId", 0},
    {"KDBX", 5, 306, "KDBKT_CompanyId,FileType,ExtentNo", 0},
    {"KRYS", 7, 110, "UserId", 0},
    {"KKAN", 10, 297, "", 0},
    {"KGEN", 4, 22, "GengoNo", 0},
    {"KSYK", 3, 12, "", 0},
    {"KMNK", 26, 203, "No,KinoNo", 0},
    {"KRWS", 4, 73, "UserId,FunctionCode", 0},
    {"KSDL", 9, 36, "", 0},
    {"SDBK", 4, 35, "", 1},
    {"NOWD", 12, 56, "", 1},
    {"LOGD", 7, 219, "", 1},
    {"KAIS", 9, 93, "TableCode,TableNo", 1},
    {"SINF", 4, 61, "No", 1},
    {"SDET", 6, 32, "No,Eda", 1},
    {"DLGI", 5, 281, "KinoNo,Eda", 1},
    {"SCDL", 26, 149, "No", 1},
    {"MLAY", 115, 1023, "PayBonusType,GroupId,MeisaiName", 1},
    {"SMDG", 244, 2184, "CyohhyoCode,PayBonusType", 1},
    {"SMD2", 7, 41, "Value1,Value2,Text1,Value4", 1},
    {"PRIF", 25, 233, "Kbn", 1},
    {"ODAT", 6, 7070, "DataCreateYMD", 1},
    {"COMP", 186, 2254, "", 1},
    {"HRHS", 27, 116, "HokenYM,GroupID,PayBonusType", 1},
    {"SGRP", 9, 79, "GroupID", 1},
    {"SSTD", 15, 151, "GroupID,StdID", 1},
    {"STDT", 10, 56, "GroupID,StdID,StdTimeCode", 1},
    {"STDF", 9, 52, "GroupID,StdID,FractionCode", 1},
    {"STDS", 9, 52, "GroupID,StdID,SumConditionCode", 1},
    {"GCAL", 11, 155, "GroupID,CalYMD", 1},
    {"SGSW", 13, 68, "GroupID,CalYY", 1},
    {"SGSD", 8, 69, "GroupID,SetDate", 1},
    {"BUMN", 10, 100, "DaiIchiCode,ChuIchiCode,ShoIchiCode", 1},
    {"BANK", 7, 98, "BankCode", 1},
    {"SITN", 8, 102, "BankCode,ShitenCode", 1},
    {"AREA", 14, 197, "KenCode,AreaCode", 1},
    {"PCNT", 18, 131, "GroupId", 1},
    {"PCLD", 76, 408, "GroupId,CurrentPayYear", 1},
    {"BCLD", 18, 285, "ShoriYear", 1},
    {"BCNT", 4, 24, "", 1},
    {"NCNT", 3, 20, "", 1},
    {"SSET", 47, 417, "ShikyuType,ItemType,EigyoKeitai,Gyoushu,ItemId", 1},
    {"BSET", 8, 67, "DaiIchiCode,ChuIchiCode,ShoIchiCode", 1},
    {"ITEM", 52, 238, "ItemID", 1},
    {"GITM", 29, 490, "GroupId,ItemId,ItemOrder", 1},
    {"SJIM", 7, 61, "ItemID", 1},
    {"IMDT", 19, 353, "ItemID,SubID", 1},
    {"HIST", 10, 110, "HistoryID", 1},
    {"HTDT", 15, 147, "HistoryID,SubID,DiscreteNo", 1},
};

TEST(TableDefs, EveryTableHasItsLayoutKeyAndDatabase) {
  size_t n = 0;
  dacr::AllTables(&n);
  ASSERT_EQ(n, std::size(kTables));
  for (const Expect& e : kTables) {
    SCOPED_TRACE(e.code);
    const dacr::TableDef* t = dacr::FindTable(e.code);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, dacr::FindTable(std::string(e.code) + "T"));
    EXPECT_EQ(t->columnCount, e.columns);
    EXPECT_EQ(t->recordSize, e.size);
    EXPECT_EQ(t->selector, e.selector);
    EXPECT_EQ(t->BindBytes(), static_cast<long>(e.columns) * 8);

    // Bind items tile the record without gaps, in column order.
    uint32_t off = 0;
    for (uint32_t i = 0; i < t->columnCount; ++i) {
      EXPECT_EQ(t->bind[i].offset, off) << t->columns[i].name;
      EXPECT_EQ(t->bind[i].size, t->columns[i].width);
      off += t->columns[i].width;
    }
    EXPECT_EQ(off, e.size);

    std::string key;
    for (uint32_t k = 0; k < t->keyCount; ++k) key += (k ? "," : "") + std::string(t->columns[t->keyColumns[k]].name);
    EXPECT_EQ(key, e.key);

    std::string tt = t->member;
    EXPECT_EQ(std::string(dacr::ProcName(*t, dacr::Op::Search)), "kwen_sp_DACR_Search" + tt + "Info");
    EXPECT_EQ(std::string(dacr::ProcName(*t, dacr::Op::Delete)), "kwen_sp_DACR_Delete" + tt + "Info");
    // First letter upper-case, the rest as the code in lower case.
    std::string lower = e.code;
    for (size_t i = 1; i < lower.size(); ++i) lower[i] = static_cast<char>(std::tolower(lower[i]));
    EXPECT_EQ(tt, lower);
  }
}

TEST(TableDefs, BindTypesFollowTheFieldKinds) {
  const dacr::TableDef& t = dacr::TableOf<StKAISINFO>();
  const uint16_t want[] = {DBTYPE_I4, DBTYPE_I4, DBTYPE_DATE, DBTYPE_DATE, DBTYPE_STR,
                           DBTYPE_I4, DBTYPE_CY, DBTYPE_CY, DBTYPE_CY};
  for (uint32_t i = 0; i < t.columnCount; ++i) EXPECT_EQ(t.bind[i].type, want[i]) << i;
  EXPECT_EQ(dacr::TableOf<StKRWSINFO>().bind[2].type, DBTYPE_BYTES);
  EXPECT_EQ(dacr::TableOf<StKRWSINFO>().bind[2].size, 44u);
  // A field deep in the widest record lies where the column list says.
  const dacr::TableDef& c = dacr::TableOf<StCOMPINFO>();
  EXPECT_EQ(c.columns[85].offset, offsetof(StCOMPINFO, HasuKin));
  EXPECT_EQ(c.columns[185].offset, offsetof(StCOMPINFO, KodomoShienBonusFutanRateCompany));
}

TEST(TableSchema, DdlNamesColumnsAfterTheTableAndKeysThem) {
  EXPECT_STREQ(dacr::CreateTableSql(dacr::TableOf<StKRWSINFO>()),
               "CREATE TABLE KRWST (KRWST_UserId VARCHAR(20) COLLATE NOCASE NOT NULL, KRWST_FunctionCode INTEGER NOT "
               "NULL, KRWST_Placement VARBINARY(44), KRWST_State INTEGER, PRIMARY KEY (KRWST_UserId, "
               "KRWST_FunctionCode))");
  // A date key stays nullable; a key-less table has no primary key.
  std::string gcal = static_cast<const char*>(dacr::CreateTableSql(dacr::TableOf<StGCALINFO>()));
  EXPECT_NE(gcal.find("GCALT_CalYMD DATETIME,"), std::string::npos);
  EXPECT_NE(gcal.find("PRIMARY KEY (GCALT_GroupID, GCALT_CalYMD)"), std::string::npos);
  std::string comp = static_cast<const char*>(dacr::CreateTableSql(dacr::TableOf<StCOMPINFO>()));
  EXPECT_EQ(comp.find("PRIMARY KEY"), std::string::npos);
  EXPECT_NE(comp.find("COMPT_HasuKin MONEY"), std::string::npos);
}

TEST(TableSchema, StatementsFollowTheTableListsOrder) {
  auto firstWordTable = [](const CString& s) {
    std::string t = static_cast<const char*>(s);
    return t.substr(13, t.find(' ', 13) - 13);
  };
  std::vector<std::string> mng;
  for (const CString& s : dacr::SchemaStatements(dacr::kManagementDb)) mng.push_back(firstWordTable(s));
  // KANOT is listed but defined elsewhere; KMNKT is defined here but not listed.
  EXPECT_EQ(mng, (std::vector<std::string>{"KKDKT", "KDBKT", "KDBXT", "KRYST", "KKANT", "KGENT", "KSYKT", "KRWST",
                                           "KSDLT", "KMNKT"}));
  std::vector<std::string> srv;
  for (const CString& s : dacr::SchemaStatements(dacr::kCompanyDb)) srv.push_back(firstWordTable(s));
  ASSERT_EQ(srv.size(), 40u);
  EXPECT_EQ(srv.front(), "SDBKT");
  EXPECT_EQ(srv[1], "COMPT");
  EXPECT_EQ(srv[srv.size() - 2], "HRHST");
  EXPECT_EQ(srv.back(), "ODATT");

  int rows = 0;
  std::set<std::string> names;
  for (const dacr::TableListRow* r = dacr::TableList(dacr::kCompanyDb); r->table; ++r, ++rows) names.insert(r->table);
  EXPECT_EQ(rows, 98);
  EXPECT_EQ(names.size(), 98u);
  rows = 0;
  for (const dacr::TableListRow* r = dacr::TableList(dacr::kManagementDb); r->table; ++r) ++rows;
  EXPECT_EQ(rows, 10);
}

}  // namespace
