// libFuzzer target of the company-data import driver: no file may crash,
// hang, leak or read past what it holds, and a refused file leaves the
// company as it was. Built by the clang configuration of the README (the
// libraries compiled a second time without the CP932 execution charset).
// One company database for the whole run, made as the program makes it;
// what a file that imports brought in is removed before the next input.
// WM_FUZZ_SEED=<file> writes the export of a small company there and
// stops: the seed corpus.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "ExpCatalogue.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "win/paths.h"

namespace {

struct Company {
  _CSysDB sys;
  _CSysMngDB mng;
  _CSysSrvDB srv;
  std::string file;
  bool ok = false;

  static void Info(_SDBINFO* info, const char* name) {
    std::snprintf(info->dbName, sizeof info->dbName, "%s", name);
    std::snprintf(info->dataLogical, sizeof info->dataLogical, "%s_dat", name);
    std::snprintf(info->dataPath, sizeof info->dataPath, "C:\\data\\%s.mdf", name);
    std::snprintf(info->logLogical, sizeof info->logLogical, "%s_log", name);
    std::snprintf(info->logPath, sizeof info->logPath, "C:\\data\\%s.ldf", name);
  }
  Company() {
    const auto root = std::filesystem::temp_directory_path() / ("wm-fuzz-import-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "drives/c/data");
    std::filesystem::create_directories(root / "drives/c/fuzz");
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    setenv("WAGEMONT_TEST", "1", 1);
    sys.PutMngDBName("KKVR25MNGDB");
    sys.PutSrvDBName("KKVR25SRVDB");
    _SDBINFO m{}, s{};
    Info(&m, "KKVR25MNGDB");
    Info(&s, "KKVR25SRVDB001");
    _CSysSrvDB maker;
    ok = sys.Open(nullptr, nullptr, nullptr) == 0 && CoreBuildModelFiles(&sys, "C:\\model\\") == 0 &&
         mng.CreateDB(&sys, &m, "C:\\model\\", 1) == 0 && mng.Open(&sys) == 0 &&
         maker.CreateDB(&mng, 0, &s, "C:\\model\\", "(local)", "sa", "adm", 1, 0) == 0 && srv.Open(&mng, 1) == 0;
    file = wp::ToHostPath("C:\\fuzz\\in.kxp");
    if (!ok) std::fprintf(stderr, "fuzz_import: the company cannot be made\n");
  }
  // One row in every table the file carries, a value of its kind in each
  // column (texts with a 0x5C trail byte): the seed's company.
  void FillOneRowEach() {
    size_t n = 0;
    const expcat::Layout* const* all = expcat::Current(&n);
    IZAMDatabase* db = srv.GetDB();
    for (size_t i = 0; i < n; ++i) {
      const expcat::Layout& l = *all[i];
      std::string cols, vals;
      for (uint32_t k = 0; k < l.columnCount; ++k) {
        cols += std::string(k ? "," : "") + l.table + "_" + l.columns[k].name;
        switch (l.columns[k].kind) {
          case expcat::Kind::I: vals += (k ? "," : "") + std::to_string(k + 1); break;
          case expcat::Kind::C: vals += (k ? ",-" : "-") + std::to_string(k) + ".25"; break;
          case expcat::Kind::T: vals += k ? ",'1989-01-08 12:30:00'" : "'1989-01-08 12:30:00'"; break;
          case expcat::Kind::S: vals += k ? ",'\x83\x5C'" : "'\x83\x5C'"; break;
        }
      }
      try {
        db->Execute((std::string("delete from ") + l.table).c_str());
        db->Execute(("insert into " + std::string(l.table) + " (" + cols + ") values (" + vals + ")").c_str());
      } catch (const _com_error&) {
      }
    }
  }
  // Every row of every table the file may bring goes.
  void Empty() {
    size_t n = 0;
    const expcat::Layout* const* all = expcat::Current(&n);
    IZAMDatabase* db = srv.GetDB();
    for (size_t i = 0; i < n; ++i) {
      try {
        db->Execute((std::string("delete from ") + all[i]->table).c_str());
      } catch (const _com_error&) {
      }
    }
  }
};

Company& TheCompany() {
  static Company c;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Company& c = TheCompany();
  if (!c.ok) std::abort();
  if (const char* seed = std::getenv("WM_FUZZ_SEED")) {
    c.FillOneRowEach();
    char path[] = "C:\\fuzz\\seed.kxp";
    char comment[] = "seed";
    long r = c.srv.Export(0, path, comment, nullptr);
    std::error_code ec;
    if (r == 0) std::filesystem::copy_file(wp::ToHostPath(path), seed, std::filesystem::copy_options::overwrite_existing, ec);
    if (r != 0 || ec) std::fprintf(stderr, "fuzz_import: no seed (%ld): %s\n", r, ClMsgMgr::Instance()->GetDtlMsg());
    std::exit(r == 0 && !ec ? 0 : 1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Company& c = TheCompany();
  {
    std::ofstream f(c.file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (c.srv.Import(0, "C:\\fuzz\\in.kxp", nullptr) == 0) c.Empty();
  return 0;
}
