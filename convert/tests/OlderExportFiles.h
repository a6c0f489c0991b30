// The older products' export files, as those products wrote them: the
// rows of an older company database record by record through the export
// catalogue's layouts behind the product's header; the payroll product's
// file inside the outer header this program writes. Also the older
// payroll product's file of a small company, made in a scratch data root,
// for the tests that hand such a file to the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ClConvRecord.h"
#include "ConvFixture.h"
#include "ExpCatalogue.h"
#include "TblRecords.h"
#include "_CSrvDBImpExp.h"
#include "db/zamdb.h"
#include "reader/KindCatalogue.h"
#include "wm_oldsource.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"

namespace convtest {

// Every row of the database's tables of the format, as its file holds them.
inline std::string OlderExportRecords(IZAMDatabase* db, expcat::Format f, int32_t version) {
  std::string out;
  size_t n = 0;
  const expcat::Layout* const* ls = expcat::OfFormat(f, &n);
  for (size_t i = 0; i < n; ++i) {
    const expcat::Layout& l = *ls[i];
    if (expcat::FindIn(f, l.tag, version) != &l) continue;
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    const std::string sql = std::string("SELECT * FROM ") + l.table;
    if (FAILED(db->raw_OpenRecordset(_bstr_t(sql.c_str()).GetBSTR(), 4, 0, &rs,
                                     const_cast<ZAMBINDINFO*>(l.rowBind), long(l.columnCount),
                                     long(l.columnCount) * 8, &rows)) ||
        !rs) {
      wpcom::TakeErrorText();  // a table the product's database lacks
      continue;
    }
    IZAMRecordsetPtr hold(rs, false);
    std::string row(l.rowSize, '\0'), rec(l.recSize, '\0');
    while (rs->raw_MoveNext(row.data()) == S_OK) {
      EXPECT_TRUE(expcat::MakeExpData(l, reinterpret_cast<unsigned char*>(row.data()),
                                      reinterpret_cast<unsigned char*>(rec.data()), nullptr))
          << l.table;
      const uint16_t size = static_cast<uint16_t>(rec.size());
      out += std::string(l.code, 4) + std::string(reinterpret_cast<const char*>(&size), 2) + rec;
      if (std::string(l.code, 4) == "SPIC") out += std::string("IMAG\0\0\0\0", 8);
      std::fill(row.begin(), row.end(), '\0');
    }
    rs->Close();
  }
  return out;
}

// An older product's header: magic, length, product, the data version
// at offset 20 (`width` bytes), then its block.
inline std::string OlderExportHeader(int length, const char* product, int32_t version, size_t width, int block,
                                     int step) {
  std::string head(static_cast<size_t>(length), '\0');
  std::memcpy(&head[0], "KXPT", 4);
  head[4] = static_cast<char>(length);
  std::memcpy(&head[8], product, 8);
  std::memcpy(&head[20], &version, width);
  for (int i = 0; i < block; ++i) head.push_back(static_cast<char>(i * step));
  return head;
}

// Every kind of one product's company database (`suffix` 'P' payroll,
// '1' personnel), with the rows given and the other kinds' tables empty.
inline void OlderProductTables(IZAMDatabase* db, char suffix,
                               std::map<std::string, std::vector<std::string>> rows) {
  std::set<std::string> tables;
  for (const convreader::KindDesc& k : convreader::KindDescTable) {
    const std::string name = k.KindName;
    if (name.back() != suffix || !tables.insert(k.TableName).second) continue;
    wmtest::OldWriteRows(db, LayoutOf(k.KindName), rows[name]);
  }
}

template <class T>
std::string OlderExportBytes(const T& t) {
  return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}

// The older products' export files of one company with the employees
// (number, name; CP932) of each: the payroll product's of data version
// 30000 inside this program's outer header (wrapped, data version 200101,
// no comment), and the personnel product's of data version 20000 (empty
// when it has no employees). Made in an older instance under `scratch`
// (a data root of its own, removed after).
struct OlderExportPair {
  std::string payroll, personnel;
};
inline OlderExportPair OlderExportFilesOf(const std::filesystem::path& scratch, const char* company,
                                          const std::vector<std::pair<int32_t, std::string>>& payroll,
                                          const std::vector<std::pair<int32_t, std::string>>& personnel = {}) {
  const char* was = std::getenv("WAGEMONT_HOME");
  const std::string before = was ? was : "";
  // The personnel product's items and histories with their details: those
  // of a new company, as that product's own initial data.
  std::vector<std::string> hist, htdt, item, imdt;
  if (!personnel.empty()) {
    wmtest::OpenCompany model;
    model.Open("olderitems");
    for (const auto& h : wmtest::TableRows<StHISTINFO>(model.Srv(), "HISTT")) hist.push_back(OlderExportBytes(h));
    for (const auto& h : wmtest::TableRows<StHTDTINFO>(model.Srv(), "HTDTT")) htdt.push_back(OlderExportBytes(h));
    for (const auto& h : wmtest::TableRows<StSJIMINFO>(model.Srv(), "SJIMT")) item.push_back(OlderExportBytes(h));
    for (const auto& h : wmtest::TableRows<StIMDTINFO>(model.Srv(), "IMDTT")) imdt.push_back(OlderExportBytes(h));
    model.Close();
  }
  std::filesystem::create_directories(scratch / "drives/c/data");
  setenv("WAGEMONT_HOME", scratch.c_str(), 1);
  OlderExportPair out;
  {
    IZAMDatabasePtr master = wmtest::OldSourceMaster("KVR24");
    IZAMDatabasePtr db = wmtest::OldSourceDatabase(master, scratch, "KVR24", "KKVR24SRVDB001");
    StConvCOMPP c{};
    c.Key = 1, c.CreateYMD = 36000, c.PayYMKijun = 1, c.ShahoChoshuHoho = 1;
    std::snprintf(c.CompanyName, sizeof c.CompanyName, "%s", company);
    StPCLDINFO calendar{};
    calendar.GroupId = 1, calendar.CurrentPayYear = 2026;
    std::vector<std::string> shed;
    for (const auto& [id, name] : payroll)
      shed.push_back(wmtest::OldRow(LayoutOf("SHEDP")).Int("ShainID", id).Int("Z5", 1).Text("Z6", name).Bytes());
    OlderProductTables(db, 'P',
                       {{"SDBKP", {OlderExportBytes(StConvSDBK{36000, 36001, 150110})}},
                        {"PCLDP", {OlderExportBytes(calendar)}},
                        {"NOWPP", {OlderExportBytes(StConvNOWPP{35600, 35601, 202604, 202601})}},
                        {"COMPP", {OlderExportBytes(c)}},
                        {"SHEDP", shed}});
    const std::string inner = OlderExportHeader(75, "KWENPRO_", 30000, 2, 882, 7) +
                              OlderExportRecords(db, expcat::Format::Zam, 0);
    StEXPHEAD outer{};
    std::memcpy(outer.magic, "KXPT", 4);
    outer.length = sizeof outer;
    std::memcpy(outer.product, "KWEN0005", 8);
    outer.flags = 5;
    outer.version = 200101;
    outer.version16 = static_cast<int16_t>(outer.version & 0xFFFF);
    out.payroll = OlderExportBytes(outer) + inner;
    db->raw_Close();
    if (!personnel.empty()) {
      IZAMDatabasePtr q = wmtest::OldSourceDatabase(master, scratch, "KVR24", "KQELSRVDB001");
      std::vector<std::string> shed1;
      for (const auto& [id, name] : personnel)
        shed1.push_back(wmtest::OldRow(LayoutOf("SHED1")).Int("ShainID", id).Text("Q9", name).Bytes());
      OlderProductTables(
          q, '1',
          {{"SDBK1", {OlderExportBytes(StConvSDBK{37000, 37001, 20000})}},
           {"HIST1", hist},
           {"HTDT1", htdt},
           {"ITEM1", item},
           {"IMDT1", imdt},
           {"NOWD1", {OlderExportBytes(StConvNOWD1{37100, 37101, 0, 0, 2026,
                                                   {202604, 202605, 202604, 202605, 202604, 202605}})}},
           {"COMP1", {wmtest::OldRow(LayoutOf("COMP1")).Int("CompanyID", 1).Text("CompanyName", company).Bytes()}},
           {"SHED1", shed1}});
      out.personnel = OlderExportHeader(77, "KQEL0008", 20000, 4, 923, 5) +
                      OlderExportRecords(q, expcat::Format::Qel, 20000);
      q->raw_Close();
    }
    master->raw_Close();
  }
  wmtest::OldSourceDrop("KVR24");
  if (was)
    setenv("WAGEMONT_HOME", before.c_str(), 1);
  else
    unsetenv("WAGEMONT_HOME");
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return out;
}

}  // namespace convtest
