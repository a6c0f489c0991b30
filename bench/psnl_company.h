// The personnel benchmarks' company: made once from the model files under
// $TMPDIR/<name>, opened as the data manager and the table accessor see it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"

// Builds a fresh company on construction: a wiped home directory, then a management database, then
// a company database registered through it. The process-wide managers are handed pointers to these
// members and their databases, so the object must outlive every use of those singletons.
struct PsnlBenchCompany {
  _CSysDB sys;
  _CSysMngDB mng;
  _CSysSrvDB srv;
  IZAMDatabase* db = nullptr;   // the company database
  IZAMDatabase* mdb = nullptr;  // the management database

  // Longer names are cut to each field's size; "KKVR25MNGDB" gives the data file
  // C:\data\KKVR25MNGDB.mdf and the log name KKVR25MNGDB_log.
  static _SDBINFO Info(const char* name) {
    _SDBINFO info{};
    std::snprintf(info.dbName, sizeof info.dbName, "%s", name);
    std::snprintf(info.dataLogical, sizeof info.dataLogical, "%s", name);
    std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\%s.mdf", name);
    std::snprintf(info.logLogical, sizeof info.logLogical, "%s_log", name);
    std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\%s.ldf", name);
    return info;
  }

  explicit PsnlBenchCompany(const char* name) {
    namespace fs = std::filesystem;
    const std::string root = (fs::temp_directory_path() / name).string();
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    // Clears an earlier run's files; name must not be empty, or root would be the temporary
    // directory itself.
    fs::remove_all(root);
    fs::create_directories(root + "/drives/c/data");
    sys.PutMngDBName("KKVR25MNGDB");
    sys.PutSrvDBName("KKVR25SRVDB");
    sys.Open(nullptr, nullptr, nullptr);
    CoreBuildModelFiles(&sys, "C:\\model\\");
    _SDBINFO m = Info("KKVR25MNGDB");
    mng.CreateDB(&sys, &m, "C:\\model\\", 1);
    mng.Open(&sys);
    _SDBINFO s = Info("KKVR25SRVDB001");
    // Used only to create the database; srv opens it afterwards through mng.
    _CSysSrvDB maker;
    maker.CreateDB(&mng, 0, &s, "C:\\model\\", "(local)", "sa", "adm", 1, 0);
    srv.Open(&mng, 1);
    db = srv.GetDB();
    // Stops here so that no singleton receives a null company database.
    if (!db) {
      std::fprintf(stderr, "the bench company could not be made under %s\n", root.c_str());
      std::exit(1);
    }
    mng.GetDataObject(&mdb);
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, mdb);
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, db);
    ClGyomuMgr::Instance()->SetCompany(1, "bench");
    ClTblAcr::Instance()->Initiate(&mng, &srv);
  }
};
