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
    {"SHED", 392, 3522, "ShainID", 1},
    {"SSIM", 21, 270, "ShainID,HistoryID,SubID,DiscreteNo,DispOrder", 1},
    {"SPIC", 14, 680, "ShainID,HistoryID,SubID,Order", 1},
    {"SSKJ", 8, 49, "ShainId,ItemId", 1},
    {"SZAN", 8, 57, "ShainID,ItemID", 1},
    {"MNHT", 17, 309, "ShainID,DispOrder,PeriodEnd", 1},
    {"TRAN", 9, 129, "ShainID,TimeCardMonthYMD", 1},
    {"CMPR", 8, 62, "Type,ShainID", 1},
    {"PHED", 122, 918, "PayYM,ShainID", 1},
    {"PSKJ", 18, 98, "PayYM,ShainId,ItemId", 1},
    {"PKIN", 10, 62, "PayYM,ShainId,KintaiId", 1},
    {"PBNK", 19, 199, "PayYM,ShainId,FurikomiNo", 1},
    {"PZAN", 52, 296, "PayYM,ShainID", 1},
    {"BHED", 67, 586, "ShoriYearCount,ShainID", 1},
    {"BSKJ", 15, 86, "ShoriYearCount,ShainId,ItemId", 1},
    {"BKIN", 10, 62, "ShoriYearCount,ShainId,KintaiId", 1},
    {"BBNK", 19, 199, "ShoriYearCount,ShainId,FurikomiNo", 1},
    {"KFUY", 52, 761, "ShainID,Oiban", 1},
    {"SKIN", 24, 140, "ShainID,KinYMD", 1},
    {"DKKS", 8, 40, "ShainID,DakokuYMD", 1},
    {"RESN", 9, 60, "ReasonID", 1},
    {"SKNT", 46, 208, "ShainID,KinYM", 1},
    {"TIME", 25, 108, "ShainID", 1},
    {"TMES", 14, 64, "ShainID,PayYM", 1},
    {"TKIN", 8, 54, "ShainID,PayYM,KintaiID", 1},
    {"SDUT", 106, 461, "ShainID,DutyYMD", 1},
    {"WKCL", 8, 65, "ClassID", 1},
    {"WKDT", 8, 65, "DetailID", 1},
    {"SREG", 10, 56, "ShainID,RegID", 1},
    {"SWCL", 11, 98, "ShainID,WorkYMD,RegID", 1},
    {"SWOD", 7, 36, "ShainID,SyoriYM,RegID", 1},
    {"SKDA", 37, 237, "ShainID", 1},
    {"GHDA", 33, 248, "ShainID", 1},
    {"MNLG", 10, 629, "", 1},
    {"NDAT", 383, 4740, "NenchoYY,ShainID", 1},
    {"NBNK", 18, 195, "NenchoYY,ShainId,FurikomiNo", 1},
    {"NHUY", 33, 650, "NenchoYY,ShainID,No", 1},
    {"NTLK", 104, 1340, "NenchoYY", 1},
    {"NSUM", 13, 60, "NenchoYY,LocationCode", 1},
    {"NHKK", 203, 3248, "NenchoYY,ShainID", 1},
    {"NT12", 45, 1402, "NenchoYY,SankoShainID", 1},
    {"NT21", 38, 1156, "NenchoYY,SankoShainID", 1},
    {"NT22", 23, 696, "NenchoYY,SankoShainID", 1},
    {"NT23", 20, 644, "NenchoYY,SankoShainID", 1},
    {"NT31", 58, 2694, "NenchoYY,SankoShainID", 1},
    {"NT32", 19, 1125, "NenchoYY,SankoShainID", 1},
    {"NT33", 18, 1121, "NenchoYY,SankoShainID", 1},
    {"NT34", 20, 1133, "NenchoYY,SankoShainID", 1},
    {"NT35", 19, 1125, "NenchoYY,SankoShainID", 1},
    {"NT36", 16, 1056, "NenchoYY,SankoShainID", 1},
    {"NT41", 51, 1560, "NenchoYY,SankoShainID", 1},
    {"NT51", 80, 1929, "NenchoYY,SankoShainID", 1},
    {"NT61", 31, 980, "NenchoYY,SankoShainID", 1},
    {"NT71", 56, 2304, "NenchoYY,SankoShainID", 1},
    {"NT81", 23, 932, "NenchoYY,SankoShainID", 1},
    {"NT82", 23, 634, "NenchoYY,SankoShainID", 1},
    {"NT11", 195, 6409, "NenchoYY,SankoShainID", 1},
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
    EXPECT_EQ(t->recordSize, +e.size);
    EXPECT_EQ(t->selector, e.selector);
    EXPECT_EQ(t->BindBytes(), static_cast<long>(e.columns) * 8);

    // Bind items tile the record without gaps, in column order.
    uint32_t off = 0;
    for (uint32_t i = 0; i < t->columnCount; ++i) {
      EXPECT_EQ(+t->bind[i].offset, off) << t->columns[i].name;
      EXPECT_EQ(+t->bind[i].size, t->columns[i].width);
      off += t->columns[i].width;
    }
    EXPECT_EQ(off, +e.size);

    std::string key;
    for (uint32_t k = 0; k < t->keyCount; ++k) key += (k ? "," : "") + std::string(t->columns[t->keyColumns[k]].name);
    EXPECT_EQ(key, +e.key);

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
  for (uint32_t i = 0; i < t.columnCount; ++i) EXPECT_EQ(+t.bind[i].type, want[i]) << i;
  EXPECT_EQ(dacr::TableOf<StKRWSINFO>().bind[2].type, DBTYPE_BYTES);
  EXPECT_EQ(dacr::TableOf<StKRWSINFO>().bind[2].size, 44u);
  // A field deep in the widest record lies where the column list says.
  const dacr::TableDef& c = dacr::TableOf<StCOMPINFO>();
  EXPECT_EQ(+c.columns[85].offset, offsetof(StCOMPINFO, HasuKin));
  EXPECT_EQ(+c.columns[185].offset, offsetof(StCOMPINFO, KodomoShienBonusFutanRateCompany));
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
  auto isTable = [](const CString& s) { return std::string(static_cast<const char*>(s)).rfind("CREATE TABLE ", 0) == 0; };
  std::vector<std::string> mng;
  for (const CString& s : dacr::SchemaStatements(dacr::kManagementDb))
    if (isTable(s)) mng.push_back(firstWordTable(s));
  // KANOT is listed but defined elsewhere; KMNKT is defined here but not listed.
  EXPECT_EQ(mng, (std::vector<std::string>{"KKDKT", "KDBKT", "KDBXT", "KRYST", "KKANT", "KGENT", "KSYKT", "KRWST",
                                           "KSDLT", "KMNKT"}));
  std::vector<std::string> srv;
  std::set<std::string> keyIndexes, kindIndexes;
  for (const CString& s : dacr::SchemaStatements(dacr::kCompanyDb)) {
    const std::string t = static_cast<const char*>(s);
    if (isTable(s)) srv.push_back(firstWordTable(s));
    else if (t.rfind("CREATE UNIQUE INDEX ", 0) == 0) keyIndexes.insert(t.substr(20, 5));
    else kindIndexes.insert(t.substr(13, t.find(' ', 13) - 13));
  }
  // The tables with a date in their key hold a NULL date once.
  EXPECT_EQ(keyIndexes, (std::set<std::string>{"ODATT", "GCALT", "SGSDT", "TRANT", "SKINT", "SDUTT", "SWCLT"}));
  // The item-row tables are found by kind and item too, the year-end rows
  // by their municipality.
  EXPECT_EQ(kindIndexes, (std::set<std::string>{"PKINT_KIND", "PSKJT_KIND", "BKINT_KIND", "BSKJT_KIND", "NDATT_AREA"}));
  ASSERT_EQ(srv.size(), 97u);
  EXPECT_EQ(srv.front(), "SDBKT");
  EXPECT_EQ(srv[1], "COMPT");
  EXPECT_EQ(srv[3], "PCLDT");
  EXPECT_EQ(srv[14], "SHEDT");
  EXPECT_EQ(srv[srv.size() - 2], "NT81T");
  EXPECT_EQ(srv.back(), "NT82T");

  int rows = 0;
  std::set<std::string> names;
  for (const dacr::TableListRow* r = dacr::TableList(dacr::kCompanyDb); r->table; ++r, ++rows) names.insert(r->table);
  EXPECT_EQ(rows, 98);
  EXPECT_EQ(names.size(), 98u);
  rows = 0;
  for (const dacr::TableListRow* r = dacr::TableList(dacr::kManagementDb); r->table; ++r) ++rows;
  EXPECT_EQ(rows, 10);
}

TEST(TableDefs, LineCodesMultiRowReadsAndPlainTables) {
  struct Line {
    const char* code;
    const char* line;  // "" for none
    bool multiRow;
  };
  const Line lines[] = {{"NT12", "FuyoCode", true},    {"NT22", "BCode", true},  {"NT23", "CCode", true},
                        {"NT32", "LCode", true},       {"NT33", "KCode", true},  {"NT34", "PCode", true},
                        {"NT35", "ECode", true},       {"NT36", "ICode", true},  {"NT82", "TokuShinCode", false},
                        {"NT81", "", false},           {"NT11", "", false},      {"SHED", "", false}};
  for (const Line& l : lines) {
    SCOPED_TRACE(l.code);
    const dacr::TableDef* t = dacr::FindTable(l.code);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lineColumn >= 0 ? std::string(t->columns[t->lineColumn].name) : "", l.line);
    EXPECT_EQ(t->multiRow != 0, l.multiRow);
  }
  // The line code joins the key in the primary key only.
  std::string nt32 = static_cast<const char*>(dacr::CreateTableSql(dacr::TableOf<StNT32INFO>()));
  EXPECT_NE(nt32.find("NT32T_LCode INTEGER NOT NULL,"), std::string::npos);
  EXPECT_NE(nt32.find("PRIMARY KEY (NT32T_NenchoYY, NT32T_SankoShainID, NT32T_LCode)"), std::string::npos);

  size_t n = 0;
  const dacr::TableDef* const* all = dacr::AllTables(&n);
  std::set<std::string> plain, insertOnly;
  for (size_t i = 0; i < n; ++i) {
    if (all[i]->plainSql) plain.insert(all[i]->code);
    if (all[i]->insertOnly) insertOnly.insert(all[i]->code);
  }
  EXPECT_EQ(plain, (std::set<std::string>{"SZAN", "PZAN", "TMES"}));
  EXPECT_EQ(insertOnly, (std::set<std::string>{"MNLG"}));
}

TEST(TableDefs, ChildEntriesOfTheDependantDeclarationAreAnArray) {
  const dacr::TableDef& t = dacr::TableOf<StNT11INFO>();
  ASSERT_EQ(t.columnCount, 195u);
  EXPECT_STREQ(t.columns[80].name, "JidoName1");
  EXPECT_EQ(+t.columns[80].offset, offsetof(StNT11INFO, Jido));
  EXPECT_STREQ(t.columns[179].name, "JidoChangeReason20");
  EXPECT_EQ(+t.columns[179].offset, offsetof(StNT11INFO, Jido[19].JidoChangeReason));
  EXPECT_STREQ(t.columns[181].name, "SankoShainID");
  EXPECT_EQ(+t.columns[181].offset, offsetof(StNT11INFO, SankoShainID));
  // Deep fields of the widest records lie where the column lists say.
  const dacr::TableDef& shed = dacr::TableOf<StSHEDINFO>();
  EXPECT_STREQ(shed.columns[59].name, "ResidentTax6");
  EXPECT_STREQ(shed.columns[70].name, "ResidentTax5");
  EXPECT_EQ(+shed.columns[391].offset, offsetof(StSHEDINFO, TaxFreeLimitParking));
  const dacr::TableDef& ndat = dacr::TableOf<StNDATINFO>();
  EXPECT_EQ(+ndat.columns[382].offset, offsetof(StNDATINFO, TokuteiTokubetsuKojoKin));
  EXPECT_EQ(+ndat.bind[382].type, DBTYPE_CY);
  const dacr::TableDef& nt51 = dacr::TableOf<StNT51INFO>();
  EXPECT_EQ(+nt51.bind[64].type, DBTYPE_I4);  // JutakuKojoKin1 is an integer
  EXPECT_EQ(+nt51.bind[66].type, DBTYPE_CY);
}

}  // namespace
