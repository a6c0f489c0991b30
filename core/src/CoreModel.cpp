// Model files and the creation texts that the table definitions leave to
// the core: tables not defined yet get the columns the core's own
// statements name, so every table of the lists exists in a new database.
#include "CoreModel.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "ClConvSQ.h"
#include "procs/CoreProcs.h"
#include "Guard.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "_CSysDB.h"
#include "db/zamdb.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "CoreSettings.h"
#include "procs/CoreProcs.h"

namespace {

// Columns that core statements name, for tables without a definition.
const std::map<std::string, std::string>& KnownColumns() {
  static const std::map<std::string, std::string> m = [] {
    std::map<std::string, std::string> r;
    for (const char* t : {"PHEDT", "PKINT", "PSKJT", "PBNKT", "PZANT"}) r[t] = std::string(t) + "_PayYM INTEGER";
    for (const char* t : {"BHEDT", "BKINT", "BSKJT", "BBNKT"}) r[t] = std::string(t) + "_ShoriYearCount INTEGER";
    for (const char* t : {"NDATT", "NBNKT", "NHUYT", "NHKKT", "NTLKT", "NT11T", "NT12T", "NT21T", "NT22T", "NT23T",
                          "NT31T", "NT32T", "NT33T", "NT34T", "NT35T", "NT36T", "NT41T", "NT51T", "NT61T", "NT71T",
                          "NSUMT", "NT81T", "NT82T"})
      r[t] = std::string(t) + "_NenchoYY INTEGER";
    // The operation-log table of the export file (its columns as the import
    // makes it when a file brings it).
    r["LGDT"] =
        "LGDT_DATT_No INTEGER, LGDT_RecordDay INTEGER, LGDT_RecordTime INTEGER, LGDT_RecordValue INTEGER, "
        "LGDT_UserID VARCHAR(20) COLLATE NOCASE, LGDT_FunctionNo VARCHAR(5) COLLATE NOCASE, "
        "LGDT_FunctionName VARCHAR(40) COLLATE NOCASE, LGDT_Operation VARCHAR(32) COLLATE NOCASE, "
        "LGDT_Contents1 VARCHAR(255) COLLATE NOCASE, LGDT_Contents2 VARCHAR(255) COLLATE NOCASE";
    std::string shed =
        "SHEDT_ShainID INTEGER PRIMARY KEY, SHEDT_ShainCode INTEGER, SHEDT_Name VARCHAR(30) COLLATE NOCASE, "
        "SHEDT_Kana VARCHAR(30) COLLATE NOCASE, SHEDT_BumonID INTEGER, SHEDT_PayGroup INTEGER, "
        "SHEDT_BonusGroup INTEGER, SHEDT_NyushaYMD DATETIME, SHEDT_TaishokuYMD DATETIME, "
        "SHEDT_TaxReductionCount INTEGER";
    for (int i = 1; i <= 12; ++i) {
      char b[200];
      std::snprintf(b, sizeof b,
                    ", SHEDT_PayDeductionPreTaxKin%d MONEY, SHEDT_PayTaxReductionKin%d MONEY, SHEDT_PayOrderRecord%d "
                    "INTEGER",
                    i, i, i);
      shed += b;
    }
    for (int i = 1; i <= 5; ++i) {
      char b[200];
      std::snprintf(b, sizeof b,
                    ", SHEDT_BonusDeductionPreTaxKin%d MONEY, SHEDT_BonusTaxReductionKin%d MONEY, "
                    "SHEDT_BonusOrderRecord%d INTEGER",
                    i, i, i);
      shed += b;
    }
    r["SHEDT"] = shed;
    for (const char* t : {"WKCLT", "WKDTT"}) {
      std::string p = t;
      r[t] = p + (p == "WKCLT" ? "_ClassID" : "_DetailID") + " INTEGER PRIMARY KEY, " + p + "_CreateYMD DATETIME, " +
             p + "_UpdateYMD DATETIME, " + p + "_AppliedStartYMD DATETIME, " + p + "_AppliedEndYMD DATETIME, " + p +
             "_Name VARCHAR(20) COLLATE NOCASE, " + p + "_Value1 INTEGER, " + p + "_Value2 INTEGER";
    }
    r["RESNT"] =
        "RESNT_ReasonID INTEGER PRIMARY KEY, RESNT_CreateYMD DATETIME, RESNT_UpdateYMD DATETIME, "
        "RESNT_AppliedStartYMD DATETIME, RESNT_AppliedEndYMD DATETIME, RESNT_ReasonName VARCHAR(10) COLLATE NOCASE, "
        "RESNT_ShortName VARCHAR(4) COLLATE NOCASE, RESNT_TallyItem INTEGER, RESNT_Value1 INTEGER";
    return r;
  }();
  return m;
}

std::string GradeTable(const char* t) {
  std::string p = t;
  return "CREATE TABLE " + p + " (" + p + "_StartYMD DATETIME NOT NULL, " + p + "_EndYMD DATETIME, " + p +
         "_No INTEGER NOT NULL, " + p + "_CreateYMD DATETIME, " + p + "_UpdateYMD DATETIME, " + p + "_Tokyu INTEGER, " +
         p + "_HyojunKin MONEY, " + p + "_KagenKin MONEY, " + p + "_JogenKin MONEY, " + p + "_GeppenKijunKinUp MONEY, " +
         p + "_GeppenKijunKinDown MONEY, PRIMARY KEY (" + p + "_StartYMD, " + p + "_No))";
}
std::string RateTable(const char* t, int ints, bool second, const char* type = "INTEGER") {
  std::string p = t;
  std::string s = "CREATE TABLE " + p + " (" + p + "_StartYMD DATETIME NOT NULL, " + p + "_EndYMD DATETIME, " + p +
                  "_No INTEGER NOT NULL, ";
  if (second) s += p + "_No2 INTEGER NOT NULL, ";
  s += p + "_CreateYMD DATETIME, " + p + "_UpdateYMD DATETIME";
  for (int i = 1; i <= ints; ++i) s += ", " + p + "_Value" + std::to_string(i) + " " + type;
  s += ", PRIMARY KEY (" + p + "_StartYMD, " + p + "_No" + (second ? ", " + p + "_No2" : "") + "))";
  return s;
}

const CoreInitialRow kMngRows[] = {
    {"----", "'KKVRMMDL'"},
    {"KKDKT", "0, '', 200001, 0, ''"},
    {"KKANT", "0, 0, 0, 0, '', 0, 0, 0, 0, 0"},
    {"KSYKT", "0, 0, 0"},
    {"KGENT", "1, '1868-09-08 00:00:00', '明治', 'M'"},
    {"KGENT", "2, '1912-07-30 00:00:00', '大正', 'T'"},
    {"KGENT", "3, '1926-12-25 00:00:00', '昭和', 'S'"},
    {"KGENT", "4, '1989-01-08 00:00:00', '平成', 'H'"},
    {"KGENT", "5, '2019-05-01 00:00:00', '令和', 'R'"},
    // Print-id rows: one per section of the print library's FormDeck.ini,
    // the report-type index in the last column.
    {"KMNKT", "990, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'Z000', 0"},
    {"KMNKT", "991, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'PC08', 0"},
    {"KMNKT", "992, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'R040', 0"},
    {"KMNKT", "993, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'R050', 0"},
    {"KMNKT", "994, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'R020', 0"},
    {"KMNKT", "995, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'R030', 0"},
    {"KMNKT", "996, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'D040', 0"},
    {"KMNKT", "997, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'D070', 0"},
    {"KMNKT", "998, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'R060', 0"},
    {"KMNKT", "999, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'D030', 0"},
    {"KMNKT", "1010, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J010', 0"},
    {"KMNKT", "1040, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J040', 0"},
    {"KMNKT", "1041, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J041', 0"},
    {"KMNKT", "1042, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J042', 0"},
    {"KMNKT", "1043, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J043', 0"},
    {"KMNKT", "1080, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J080', 0"},
    {"KMNKT", "1081, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J081', 0"},
    {"KMNKT", "1082, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J082', 0"},
    {"KMNKT", "1090, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J090', 0"},
    {"KMNKT", "1091, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J091', 0"},
    {"KMNKT", "1092, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J092', 0"},
    {"KMNKT", "1093, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J093', 0"},
    {"KMNKT", "1094, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J094', 0"},
    {"KMNKT", "1095, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J095', 0"},
    {"KMNKT", "1096, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J096', 0"},
    {"KMNKT", "1097, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J097', 0"},
    {"KMNKT", "1098, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J098', 0"},
    {"KMNKT", "1099, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J099', 0"},
    {"KMNKT", "1100, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09A', 0"},
    {"KMNKT", "1101, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09B', 0"},
    {"KMNKT", "1102, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09C', 0"},
    {"KMNKT", "1103, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09D', 0"},
    {"KMNKT", "1104, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09E', 0"},
    {"KMNKT", "1105, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09F', 0"},
    {"KMNKT", "1106, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09G', 0"},
    {"KMNKT", "1107, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'J09H', 0"},
    {"KMNKT", "1108, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'L020', 0"},
    {"KMNKT", "1109, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'L010', 0"},
    {"KMNKT", "1110, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'L030', 0"},
    {"KMNKT", "1119, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'K010', 0"},
    {"KMNKT", "1120, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'K020', 0"},
    {"KMNKT", "1125, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'K060', 0"},
    {"KMNKT", "1126, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'K070', 0"},
    {"KMNKT", "1130, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'K030', 0"},
    {"KMNKT", "1135, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'K050', 0"},
    {"KMNKT", "1140, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'T100', 0"},
    {"KMNKT", "1150, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'T050', 0"},
    {"KMNKT", "1151, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'T060', 0"},
    {"KMNKT", "1700, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'T0700', 0"},
    {"KMNKT", "1701, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'T0701', 0"},
    {"KMNKT", "1702, 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'T0702', 0"},
    {nullptr, nullptr},
};
const CoreInitialRow kSrvRows[] = {{"----", "'KKVRSMDL'"}, {nullptr, nullptr}};

}  // namespace

const CoreInitialRow* CoreInitialRows(int kind) { return kind == 0 ? kMngRows : kSrvRows; }

std::vector<std::string> CoreSupplementStatements(int kind) {
  std::vector<std::string> out;
  for (const dacr::TableListRow* r = dacr::TableList(kind); r->table; ++r) {
    if (dacr::FindTable(r->table)) continue;
    auto k = KnownColumns().find(r->table);
    std::string cols = k != KnownColumns().end() ? k->second : std::string(r->table) + "_RowID INTEGER";
    out.push_back(std::string("CREATE TABLE ") + r->table + " (" + cols + ")");
  }
  if (kind == 0) {
    out.push_back("CREATE TABLE KSIFT (KSIFT_CompanyId INTEGER NOT NULL, KSIFT_No INTEGER, KSIFT_Text VARCHAR(40))");
    out.push_back(
        "CREATE TABLE KAREAT (KAREAT_StartYMD DATETIME, KAREAT_EndYMD DATETIME, KAREAT_No INTEGER PRIMARY KEY, "
        "KAREAT_CreateYMD DATETIME, KAREAT_UpdateYMD DATETIME, KAREAT_AreaCode INTEGER, KAREAT_Name VARCHAR(8) "
        "COLLATE NOCASE)");
    for (const char* t : {"RKETT", "RKITT", "RKKTT", "RKOTT"}) out.push_back(GradeTable(t));
    out.push_back(
        "CREATE TABLE RTBLT (RTBLT_No INTEGER NOT NULL, RTBLT_Eda INTEGER NOT NULL, RTBLT_CreateYMD DATETIME, "
        "RTBLT_UpdateYMD DATETIME, RTBLT_TableName VARCHAR(40) COLLATE NOCASE, RTBLT_StartYMD DATETIME, "
        "PRIMARY KEY (RTBLT_No, RTBLT_Eda))");
    out.push_back(RateTable("RKIGT", 4, false));
    out.push_back(RateTable("RKNPT", 4, false));
    out.push_back(RateTable("RTTHT", 12, false));
    out.push_back(RateTable("RTOHT", 3, false, "MONEY"));
    out.push_back(RateTable("RNKGT", 4, false, "MONEY"));
    out.push_back(RateTable("RNNNT", 4, false, "MONEY"));
    out.push_back(RateTable("RNH2T", 3, true, "MONEY"));
    out.push_back(RateTable("RNF2T", 20, true, "MONEY"));
  }
  return out;
}

namespace {

// "200101 200001": the company and management data versions the models
// were made for.
std::string CoreModelVersionText() {
  return std::to_string(dacr::kCompanyDataVersion) + " " + std::to_string(dacr::kMngDataVersion);
}
std::string CoreModelReadVer(const std::string& path) {
  std::string text;
  if (FILE* v = wp::fopen_win(path.c_str(), "rb")) {
    char b[64];
    size_t n = std::fread(b, 1, sizeof b, v);
    text.assign(b, n);
    std::fclose(v);
  }
  return text;
}

bool ModelExists(const std::string& data, const std::string& log) {
  return GetFileAttributes(data.c_str()) != INVALID_FILE_ATTRIBUTES &&
         GetFileAttributes(log.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The finished work file becomes the model, with an empty log beside it.
// A model counts once its log is there, so the log goes first and comes
// last: a kill between leaves a model the next start makes again.
long PlaceModel(const std::string& work, const std::string& data, const std::string& log) {
  DeleteFile(log.c_str());
  if (!MoveFileEx(work.c_str(), data.c_str(), 1)) return core::Fail(-10150, "モデルDBを作成できません。");
  corehook::At("model placed");
  if (FILE* f = wp::fopen_win(log.c_str(), "wb")) std::fclose(f);
  else return core::Fail(-10150, "モデルDBを作成できません。");
  return 0;
}

long Build(IZAMDatabase* server, const std::string& folder, const char* base, int kind) {
  std::string data = folder + base + ".mdf", log = folder + base + ".ldf";
  if (ModelExists(data, log)) return 0;
  CreateDirectory(folder.c_str(), nullptr);
  std::string name = std::string("WMMODEL_") + base;
  // A run killed while the model was on the engine left it there, made or
  // not: it goes off the engine first, and is made anew.
  try {
    server->Execute(_bstr_t(("EXEC sp_detach_db N'" + name + "', 'true'").c_str()));
  } catch (const _com_error&) {
    // not attached: the usual case
  }
  // The work file, and the log the engine keeps beside it while attached.
  std::string work = data + ".new", workLog = data + ".ldf";
  DeleteFile(work.c_str());
  DeleteFile(workLog.c_str());
  if (FILE* f = wp::fopen_win(work.c_str(), "wb")) std::fclose(f);
  else return core::Fail(-10150, "モデルDBを作成できません。");
  try {
    server->Execute(_bstr_t(("CREATE DATABASE " + name + " ON PRIMARY (NAME = " + name + ", FILENAME = '" +
                             ClConvSQ::Quoted(work.c_str()) + "') FOR ATTACH")
                                .c_str()));
  } catch (const _com_error& e) {
    DeleteFile(work.c_str());
    return core::Fail(-10150, e);
  }
  corehook::At("model attached");
  long rc = 0;
  IZAMDatabasePtr db;
  try {
    db = server->CreateNewObject();
    db->Open(server->GetConnectionString());
    db->Execute(_bstr_t(("USE " + name).c_str()));
    // Tables and initial rows in one transaction: one durable commit.
    db->BeginTrans();
    HRESULT hr = dacr::ApplySchema(db, kind);
    if (FAILED(hr)) _com_issue_error(hr);
    for (const std::string& s : CoreSupplementStatements(kind)) db->Execute(_bstr_t(s.c_str()));
    for (const CoreInitialRow* r = CoreInitialRows(kind); r->table; ++r)
      if (std::strcmp(r->table, "----") != 0)
        db->Execute(_bstr_t((std::string("insert into ") + r->table + " values(" + r->values + ")").c_str()));
    if (kind == 0)
      for (const std::string& s : CoreRateTableRows()) db->Execute(_bstr_t(s.c_str()));
    else
      CoreInitDefinitions(db);
    db->CommitTrans();
    corehook::At("model filled");
    db->Execute(_bstr_t("USE master"));
    db->Close();
  } catch (const _com_error& e) {
    if (db) db->raw_Close();
    rc = core::Fail(-10150, e);
  }
  try {
    server->Execute(_bstr_t(("EXEC sp_detach_db N'" + name + "', 'true'").c_str()));
  } catch (const _com_error& e) {
    if (rc == 0) rc = core::Fail(-10150, e);
  }
  DeleteFile(workLog.c_str());
  if (rc != 0) {
    DeleteFile(work.c_str());
    return rc;
  }
  corehook::At("model detached");
  return PlaceModel(work, data, log);
}

long CopyModel(const std::string& folder, const char* from, const char* base) {
  std::string data = folder + base + ".mdf", log = folder + base + ".ldf";
  if (ModelExists(data, log)) return 0;
  std::string work = data + ".new";
  DeleteFile(work.c_str());
  if (!CopyFile((folder + from + ".mdf").c_str(), work.c_str(), FALSE)) {
    DeleteFile(work.c_str());
    return core::Fail(-10150, "モデルDBを作成できません。");
  }
  return PlaceModel(work, data, log);
}

}  // namespace

void CoreInitDefinitions(IZAMDatabase* db) {
  core::RegisterProcedures();
  db->Execute("exec kwen_sp_Core_InitDefinitions");
  // Every company starts with the banks and branches of Japan.
  db->Execute("exec kwen_sp_Core_LoadBankMaster");
}

void CoreRegisterProcedures() { core::RegisterProcedures(); }

void CoreDefaultSlipLayouts(IZAMDatabase* db, const char* stamp) {
  core::RegisterProcedures();
  const std::string call = std::string("exec kwen_sp_Core_DefaultSlipLayouts") + (stamp ? std::string(" '") + stamp + "'" : "");
  db->Execute(_bstr_t(call.c_str()));
}

long CoreBuildModelFiles(_CSysDB* sys, const char* folder) {
  IZAMDatabase* server = nullptr;
  if (sys) sys->GetDataObject(&server);
  if (!server || !folder || !*folder) return core::Fail(-10150, core::kWrongOrder);
  std::string f = folder;
  if (f.back() != '\\') f += '\\';
  // Models of another build's layouts are made again: a database copied
  // from them would open as older data.
  const std::string verFile = f + "KKVRMODEL.ver";
  const std::string ver = CoreModelVersionText();
  if (CoreModelReadVer(verFile) != ver)
    for (const char* b : {"KKVRMMDL", "KKVRSMDL", "kwensmdl", "kqelsmdl"})
      for (const char* e : {".mdf", ".ldf"}) DeleteFile((f + b + e).c_str());
  if (long r = Build(server, f, "KKVRMMDL", 0)) return r;
  if (long r = Build(server, f, "KKVRSMDL", 1)) return r;
  // The other company models hold the same tables and rows: copies of the
  // first, made beside and renamed like a build.
  for (const char* b : {"kwensmdl", "kqelsmdl"})
    if (long r = CopyModel(f, "KKVRSMDL", b)) return r;
  if (CoreModelReadVer(verFile) != ver) {
    corehook::At("models versioned");
    if (!wp::WritePrivateFile(wp::ToHostPath(verFile.c_str()), ver))
      return core::Fail(-10150, "モデルDBを作成できません。");
  }
  return 0;
}
