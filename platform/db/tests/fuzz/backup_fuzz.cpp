// libFuzzer target of the backup-device reader: the set headers a
// RESTORE HEADERONLY and FILELISTONLY read, and the images a RESTORE loads
// (whole files and differential pages) must never crash, hang, leak or
// reach past the device, and a restore of a damaged set must fail, not
// leave a half-loaded database open. A private data root for the run; the
// restores go into a database of its own files (no MOVE, so a header's
// file names are never written to). WM_FUZZ_SEED=<file> writes a device of
// a full set and a differential there and stops: the seed corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/zamdb.h"
#include "win/paths.h"
#include "wm_fuzzinstance.h"

namespace fs = std::filesystem;

namespace {

struct Instance {
  IZAMDatabasePtr master;
  std::string device;
  bool ok = false;

  Instance() {
    const fs::path root = wmfuzz::MakeRoot("fuzz-backup");
    device = wp::ToHostPath("C:\\fuzz\\in.bak");
    try {
      master = wmfuzz::Connect("master");
      for (const char* name : {"FZ", "FZR"}) wmfuzz::Attach(master, root, name);
      ok = true;
    } catch (const _com_error& e) {
      std::fprintf(stderr, "fuzz_backup: no instance: %s\n", static_cast<const char*>(e.Description()));
    }
  }
  static IZAMDatabasePtr Connect(const char* db) { return wmfuzz::Connect(db); }
  // A full set of a table of rows, then a differential after a change.
  bool Seed(const char* out) {
    try {
      IZAMDatabasePtr c = Connect("FZ");
      c->Execute("CREATE TABLE T (id INTEGER PRIMARY KEY, v INTEGER, pad VARCHAR(40))");
      for (int i = 0; i < 40; ++i)
        c->Execute(("INSERT INTO T VALUES(" + std::to_string(i) + ", " + std::to_string(i) + ", 'seed')").c_str());
      master->Execute("BACKUP DATABASE FZ TO DISK = 'C:\\fuzz\\seed.bak' WITH NAME = 'KWENDX', FORMAT");
      c->Execute("UPDATE T SET v = v + 1 WHERE id < 5");
      master->Execute("BACKUP DATABASE FZ TO DISK = 'C:\\fuzz\\seed.bak' WITH NAME = 'KWENDX', DIFFERENTIAL");
      c->Close();
    } catch (const _com_error& e) {
      std::fprintf(stderr, "fuzz_backup: no seed: %s\n", static_cast<const char*>(e.Description()));
      return false;
    }
    std::error_code ec;
    fs::copy_file(wp::ToHostPath("C:\\fuzz\\seed.bak"), out, fs::copy_options::overwrite_existing, ec);
    return !ec;
  }
  // The number of sets the headers list; -1 when they cannot be read.
  long Sets() {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 256}};
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    char row[256];
    long n = 0;
    try {
      rs->Open(master, "RESTORE HEADERONLY FROM DISK = 'C:\\fuzz\\in.bak'", 4, 0, b, 1, 8, nullptr);
      while (rs->MoveNext(row) == S_OK) ++n;
      rs->Close();
    } catch (const _com_error&) {
      return -1;
    }
    return n;
  }
  void Try(const std::string& sql) {
    try {
      master->Execute(sql.c_str());
    } catch (const _com_error&) {
    }
  }
};

Instance& TheInstance() {
  static Instance i;
  return i;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Instance& in = TheInstance();
  if (!in.ok) std::abort();
  if (const char* seed = std::getenv("WM_FUZZ_SEED")) std::exit(in.Seed(seed) ? 0 : 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Instance& in = TheInstance();
  {
    std::ofstream f(in.device, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const long sets = in.Sets();
  for (long p = 1; p <= sets && p <= 3; ++p) {
    const std::string file = " FROM DISK = 'C:\\fuzz\\in.bak' WITH FILE = " + std::to_string(p);
    in.Try("RESTORE FILELISTONLY" + file);
    // A set waiting, then the next one (a differential on it) or itself
    // again to end the restore; the database is readable or the restore
    // failed.
    in.Try("RESTORE DATABASE FZR" + file + ", NORECOVERY, REPLACE");
    in.Try("RESTORE DATABASE FZR FROM DISK = 'C:\\fuzz\\in.bak' WITH FILE = " + std::to_string(p < sets ? p + 1 : p) +
           ", RECOVERY");
    try {
      IZAMDatabasePtr c = in.Connect("FZR");
      ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
      IZAMRecordsetPtr rs;
      long rows = 0;
      c->OpenRecordset("SELECT count(*) FROM T", 4, 0, &rs, b, 1, 8, &rows);
      c->Close();
    } catch (const _com_error&) {
    }
  }
  return 0;
}
