// Installations of the older products written for the conversion's
// tests. The personnel product as its second version left it (schema 20000): its instance
// "QEL20" registered under the product's key, the management database
// KQELMNGDB (numbering, a catalogue of two companies of the personnel side
// only, users, environment rows, access codes) and in each company
// database every table of the product's layout, most of them empty: the
// company row, its months and two employees. The rows of the management
// tables are handed back to compare with what the conversion made. The
// oldest payroll generation (schema 10101): its instance "KWEN", the
// management database KWENMNGDB and one company database KWENSRVDB001
// with every table of its layout, its company row and two employees.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ConvFixture.h"
#include "TblRecords.h"
#include "_CSysUser.h"
#include "reader/KindCatalogue.h"

namespace convtest {

inline constexpr const char* kPersonnelInstance = "QEL20";

// What the personnel installation's management database holds.
struct QelInstallRows {
  std::vector<StKRYSINFO> users;  // as stored (the password in its stored form)
  StKKANINFO env{};               // the old row at the start of the current one
  int32_t sys[2] = {};
  std::vector<StConvKANO> codes;
};

template <class T>
std::string QelInstallBytes(const T& t, size_t size = sizeof(T)) {
  return std::string(reinterpret_cast<const char*>(&t), size);
}

// `brokenSecond` gives the second company's employee table a column the
// product's layout does not have.
inline QelInstallRows WritePersonnelInstallation(const std::filesystem::path& root, const char* password,
                                                 bool brokenSecond) {
  QelInstallRows out;
  wmtest::OldSourceServerSection(root, kPersonnelInstance);
  IZAMDatabasePtr master = wmtest::OldSourceMaster(kPersonnelInstance);
  const char* names[] = {"人事一株式会社", "人事二株式会社"};
  {
    IZAMDatabasePtr m = wmtest::OldSourceDatabase(master, root, kPersonnelInstance, "KQELMNGDB");
    std::string kkdk(45, '\0');
    const int32_t version = 20000;
    std::memcpy(&kkdk[4], &version, 4);
    wmtest::OldWriteRows(m, LayoutOf("KKDKP"), {kkdk});
    std::vector<std::string> catalogue;
    for (int32_t n : {1, 2}) {
      std::string row(335, '\0');
      std::memcpy(&row[0], &n, 4);
      const std::string phys = "KQELSRVDB00" + std::to_string(n), logical = "人事論理" + std::to_string(n),
                        remarks = "人事備考" + std::to_string(n);
      std::memcpy(&row[4], names[n - 1], std::strlen(names[n - 1]));
      std::memcpy(&row[45], phys.data(), phys.size());
      std::memcpy(&row[86], logical.data(), logical.size());
      std::memcpy(&row[254], remarks.data(), remarks.size());
      catalogue.push_back(row);
    }
    wmtest::OldWriteRows(m, LayoutOf("KDBK1"), catalogue);
    // ADMIN, the administrator, of company 2; a clerk of company 1; and
    // o'neil of a company the catalogue does not hold.
    auto user = [&](const char* id, int32_t right, int32_t company) {
      StKRYSINFO clear{}, stored{};
      std::strcpy(clear.UserId, id);
      std::strcpy(clear.Password, password);
      std::strcpy(clear.FullName, "人事太郎");
      EXPECT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
      stored.KanrisyaKengen = right;
      stored.CurrentKaisyaNo = company;
      out.users.push_back(stored);
    };
    user("ADMIN", 255, 2);
    user("clerk", 0, 1);
    user("o'neil", 0, 7);
    std::vector<std::string> users;
    for (const StKRYSINFO& u : out.users) users.push_back(QelInstallBytes(u, 106));
    wmtest::OldWriteRows(m, LayoutOf("KRYS1"), users);
    out.env.Value1 = 11, out.env.Value2 = 12, out.env.Value3 = 13, out.env.Value4 = 14;
    std::strcpy(out.env.Text1, "C:\\人事\\環境");
    out.env.Value5 = 15, out.env.Value6 = 16, out.env.Value7 = 17, out.env.Value8 = 18;
    wmtest::OldWriteRows(m, LayoutOf("KKAN1"), {QelInstallBytes(out.env, 293)});
    out.sys[0] = 3, out.sys[1] = 4;
    wmtest::OldWriteRows(m, LayoutOf("KSYK1"), {QelInstallBytes(out.sys)});
    // A screen of both menus, one of the personnel menu only, one without
    // a code, the skipped function 8010 and one this menu lacks.
    auto code = [&](int32_t kino, const char* text) {
      StConvKANO k{};
      k.KinoNo = kino;
      std::strcpy(k.Caption, "画面");
      std::strcpy(k.KeyCode, text);
      out.codes.push_back(k);
    };
    code(1010, "1'2"), code(2030, "4321"), code(4010, ""), code(8010, "9999"), code(12345, "77");
    std::vector<std::string> codes;
    for (const StConvKANO& k : out.codes) codes.push_back(QelInstallBytes(k));
    wmtest::OldWriteRows(m, LayoutOf("KANO1"), codes);
    m->raw_Close();
  }
  for (int n : {1, 2}) {
    IZAMDatabasePtr c =
        wmtest::OldSourceDatabase(master, root, kPersonnelInstance, "KQELSRVDB00" + std::to_string(n));
    std::set<std::string> tables;
    for (const convreader::KindDesc& k : convreader::KindDescTable) {
      const std::string kind = k.KindName;
      if (kind.back() != '1' || !tables.insert(k.TableName).second) continue;
      std::vector<std::string> rows;
      if (kind == "SDBK1") rows = {QelInstallBytes(StConvSDBK{37000, 37001, 20000})};
      if (kind == "NOWD1")
        rows = {QelInstallBytes(StConvNOWD1{37100, 37101, 0, 0, 2026, {202604, 202605, 202604, 202605, 202604, 202605}})};
      if (kind == "COMP1")
        rows = {wmtest::OldRow(LayoutOf("COMP1")).Int("CompanyID", n).Text("CompanyName", names[n - 1])};
      if (kind == "SHED1")
        rows = {wmtest::OldRow(LayoutOf("SHED1")).Int("ShainID", 1).Text("Q9", "人事一郎"),
                wmtest::OldRow(LayoutOf("SHED1")).Int("ShainID", 2).Text("Q9", "人事二郎")};
      wmtest::OldWriteRows(c, LayoutOf(kind.c_str()), rows, brokenSecond && n == 2 && kind == "SHED1");
    }
    c->raw_Close();
  }
  master->raw_Close();
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Qelo\\Registration", "(local)\\QEL20");
  return out;
}

// The oldest payroll generation's installation of one company; its users'
// stored rows are handed back.
inline std::vector<StKRYSINFO> WriteOldestGenerationInstallation(const std::filesystem::path& root,
                                                                 const char* password) {
  std::vector<StKRYSINFO> users;
  wmtest::OldSourceServerSection(root, "KWEN");
  IZAMDatabasePtr master = wmtest::OldSourceMaster("KWEN");
  {
    IZAMDatabasePtr m = wmtest::OldSourceDatabase(master, root, "KWEN", "KWENMNGDB");
    std::string kkdk(45, '\0');
    const int32_t version = 10101;
    std::memcpy(&kkdk[4], &version, 4);
    wmtest::OldWriteRows(m, LayoutOf("KKDKP"), {kkdk});
    std::string kdbk(167, '\0');
    const int32_t id = 1;
    std::memcpy(&kdbk[0], &id, 4);
    std::memcpy(&kdbk[4], "KWENSRVDB001", 12);
    std::memcpy(&kdbk[45], "旧給与株式会社", std::strlen("旧給与株式会社"));
    std::memcpy(&kdbk[86], "旧備考", std::strlen("旧備考"));
    wmtest::OldWriteRows(m, LayoutOf("KDBKP"), {kdbk});
    wmtest::OldWriteRows(m, LayoutOf("KSIFP"), {});
    for (auto [name, company] : {std::pair{"ADMIN", 1}, {"clerk", 5}}) {
      StKRYSINFO clear{}, stored{};
      std::strcpy(clear.UserId, name);
      std::strcpy(clear.Password, password);
      EXPECT_TRUE(_CSysUser::MakeStoredRow(clear, &stored));
      stored.KanrisyaKengen = company == 1 ? 255 : 0;
      stored.CurrentKaisyaNo = company;
      users.push_back(stored);
    }
    std::vector<std::string> rows;
    for (const StKRYSINFO& u : users) rows.push_back(QelInstallBytes(u, 106));
    wmtest::OldWriteRows(m, LayoutOf("KRYSP"), rows);
    StKKANINFO env{};
    env.Value1 = 31;
    wmtest::OldWriteRows(m, LayoutOf("KKANP"), {QelInstallBytes(env, 293)});
    const int32_t sys[2] = {8, 9};
    wmtest::OldWriteRows(m, LayoutOf("KSYKP"), {QelInstallBytes(sys)});
    wmtest::OldWriteRows(m, LayoutOf("KANOP"), {});
    m->raw_Close();
  }
  {
    IZAMDatabasePtr c = wmtest::OldSourceDatabase(master, root, "KWEN", "KWENSRVDB001");
    std::set<std::string> tables;
    for (const convreader::KindDesc& k : convreader::KindDescTable) {
      const std::string kind = k.KindName;
      if (kind.back() != 'P' || !tables.insert(k.TableName).second || k.Slot < 8) continue;
      std::vector<std::string> rows;
      if (kind == "SDBKP") rows = {QelInstallBytes(StConvSDBK{36000, 36001, 10101})};
      if (kind == "NOWPP") rows = {QelInstallBytes(StConvNOWPP{35600, 35601, 202604, 202601})};
      if (kind == "COMPP") {
        StConvCOMPP comp{};
        comp.Key = 1, comp.CreateYMD = 36000, comp.PayYMKijun = 1, comp.ShahoChoshuHoho = 1;
        std::strcpy(comp.CompanyName, "旧給与株式会社");
        rows = {QelInstallBytes(comp)};
      }
      if (kind == "PCLDP") {
        StPCLDINFO calendar{};
        calendar.GroupId = 1, calendar.CurrentPayYear = 2026;
        rows = {QelInstallBytes(calendar)};
      }
      if (kind == "SHEDP")
        rows = {wmtest::OldRow(LayoutOf("SHEDP")).Int("ShainID", 1).Int("Z5", 1).Text("Z6", "給与一郎"),
                wmtest::OldRow(LayoutOf("SHEDP")).Int("ShainID", 2).Int("Z5", 1).Text("Z6", "給与二郎")};
      wmtest::OldWriteRows(c, LayoutOf(kind.c_str()), rows);
    }
    c->raw_Close();
  }
  master->raw_Close();
  wmtest::OldSourceRegister("SOFTWARE\\Tevarin\\Corvel\\Registration", "(local)\\KWEN");
  return users;
}

}  // namespace convtest
