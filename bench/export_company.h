// The company of the export file benchmarks: a management database and two
// company databases (the source, filled once by the generator with 5,000
// employees, a year of pay, bonus rounds, year-end rows and history, and the
// import's target) under $TMPDIR/<name>, on the engine the data root's
// instance names (the embedded one, or the PostgreSQL server of
// WAGEMONT_TEST_PG_HOST).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CoreModel.h"
#include "DataVersions.h"
#include "ExpCatalogue.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "win/paths.h"
#include "wmgen.h"

namespace exportbench {
namespace fs = std::filesystem;

constexpr int kEmployees = 5000;

inline _SDBINFO Info(const char* name) {
  _SDBINFO info{};
  std::snprintf(info.dbName, sizeof info.dbName, "%s", name);
  std::snprintf(info.dataLogical, sizeof info.dataLogical, "%s", name);
  std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\%s.mdf", name);
  std::snprintf(info.logLogical, sizeof info.logLogical, "%s_log", name);
  std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\%s.ldf", name);
  return info;
}

struct Company {
  std::string root;
  _CSysDB sys;
  _CSysMngDB mng;
  std::vector<_CSysSrvDB> srv;  // the source first, then the targets
  std::string file, copy;
  // `instance` is the instance definition the data root takes (empty: the
  // embedded engine); `fresh` makes the company anew even when an earlier
  // run finished making it.
  Company(const char* name, int companies, const std::string& instance = "", bool fresh = false)
      : root((fs::temp_directory_path() / name).string()), srv(size_t(companies)) {
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    fresh = fresh || !fs::exists(root + "/generated");
    // What an earlier run left and cannot be opened (another build's
    // layouts, a run stopped half-way) is made anew.
    if (!Make(companies, instance, fresh) && (fresh || !Make(companies, instance, true))) {
      std::fprintf(stderr, "the bench company could not be made under %s\n", root.c_str());
      std::exit(1);
    }
    file = "C:\\data\\bench.kxp";
    copy = wp::ToHostPath("C:\\data\\copy.mdf");
  }
  bool Make(int companies, const std::string& instance, bool fresh) {
    const std::string done = root + "/generated";
    for (_CSysSrvDB& s : srv) s.Close(0);
    mng.Close(0);
    sys.Close();
    if (fresh) fs::remove_all(root);
    fs::create_directories(root + "/drives/c/data");
    if (!instance.empty()) {
      fs::create_directories(root + "/settings");
      std::ofstream(root + "/settings/instances.ini") << instance;
    }
    sys.PutMngDBName("KKVR25MNGDB");
    sys.PutSrvDBName("KKVR25SRVDB");
    sys.Open(nullptr, nullptr, nullptr);
    if (fresh) {
      CoreBuildModelFiles(&sys, "C:\\model\\");
      _SDBINFO m = Info("KKVR25MNGDB");
      mng.CreateDB(&sys, &m, "C:\\model\\", 1);
    }
    if (mng.Open(&sys) != 0) return false;
    for (int n = 1; fresh && n <= companies; ++n) {
      char db[32];
      std::snprintf(db, sizeof db, "KKVR25SRVDB%03d", n);
      _SDBINFO s = Info(db);
      _CSysSrvDB maker;
      maker.CreateDB(&mng, 0, &s, "C:\\model\\", "(local)", "sa", "adm", 1, 0);
    }
    for (int n = 1; n <= companies; ++n) {
      srv[size_t(n - 1)].Open(&mng, n);
      if (!srv[size_t(n - 1)].GetDB()) return false;
    }
    if (fresh) {
      Fill(srv[0].GetDB());
      std::fclose(std::fopen(done.c_str(), "w"));
    }
    return true;
  }
  _CSysSrvDB& Source() { return srv[0]; }
  _CSysSrvDB& Target(int k = 1) { return srv[size_t(k)]; }
  static void Fill(IZAMDatabase* db) {
    wmgen::Settings settings;
    settings.employees = kEmployees;
    settings.departments = 40;
    // Personal numbers and time cards need the company open in the managers.
    settings.fill = wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd | wmgen::kHistory;
    wmgen::Made made;
    std::string error;
    if (wmgen::MakeCompany(db, settings, &made, &error) != 0) {
      std::fprintf(stderr, "the bench company could not be generated: %s\n", error.c_str());
      std::exit(1);
    }
    // As the new-data step stamps it: an older stamp would make the next
    // run's open refuse the company it made.
    db->Execute(("insert into SDBKT (SDBKT_SchemaVersion) values (" + std::to_string(dacr::kCompanyDataVersion) + ")")
                    .c_str());
  }
  // A company database's file on disk (the embedded engine).
  static std::string DbFile(int n = 1) {
    char db[32];
    std::snprintf(db, sizeof db, "KKVR25SRVDB%03d", n);
    return wp::ToHostPath(Info(db).dataPath);
  }
  // Every catalogued table of a target emptied.
  void EmptyTarget(int k = 1) {
    size_t n = 0;
    const expcat::Layout* const* all = expcat::Current(&n);
    IZAMDatabase* db = Target(k).GetDB();
    db->BeginTrans(0);
    for (size_t i = 0; i < n; ++i) db->Execute((std::string("delete from ") + all[i]->table).c_str());
    db->CommitTrans();
  }
};

using Bytes = std::vector<unsigned char>;

inline Bytes ReadFile(const std::string& host) {
  Bytes b(fs::file_size(host));
  FILE* f = std::fopen(host.c_str(), "rb");
  if (!f || std::fread(b.data(), 1, b.size(), f) != b.size()) b.clear();
  if (f) std::fclose(f);
  return b;
}

inline std::string Host(const char* name) { return wp::ToHostPath((std::string("C:\\data\\") + name).c_str()); }

constexpr char kZeroDate[] = "1899-12-30 00:00:00";

// Where the record at `at` of a file ends: after its bytes and, for a
// picture record, after its picture.
inline size_t RecordEnd(const Bytes& f, size_t at, uint32_t tag, uint16_t length) {
  size_t end = at + 6 + length;
  if (tag == expcat::MakeTag("SPIC")) {
    int32_t size;
    std::memcpy(&size, &f[end + 4], 4);
    end += 8 + size_t(size);
  }
  return end;
}

// One record of the file: its tag, its length and its bytes, and after a
// picture record an empty picture (the generated company has none).
inline void WriteRecord(FILE* f, const expcat::Layout& l, const Bytes& rec) {
  const uint16_t length = uint16_t(rec.size());
  std::fwrite(&l.tag, 4, 1, f);
  std::fwrite(&length, 2, 1, f);
  std::fwrite(rec.data(), 1, rec.size(), f);
  if (l.tag == expcat::MakeTag("SPIC")) {
    const int32_t none[2] = {int32_t(expcat::MakeTag("IMAG")), 0};
    std::fwrite(none, 4, 2, f);
  }
}

}  // namespace exportbench
