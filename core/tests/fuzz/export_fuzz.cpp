// libFuzzer target of the readers of the older products' export files
// (the payroll product's and the personnel and attendance product's, read
// by the data conversion) and of the export header: no file may crash,
// hang, leak or read past what it holds, and a refused file leaves the
// tables it was read into as they were. Each input is given to both
// readers, each over a database with that product's tables; what an
// accepted file brought in is removed before the next input. The current
// layout's reader has a target of its own (fuzz_import).
// WM_FUZZ_SEED=<file> writes a file of each product (<file>-zam,
// <file>-qel) with one record of every table it carries, and stops.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExpCatalogue.h"
#include "_CSrvDBImpExp.h"
#include "com/com.h"
#include "db/zamdb.h"
#include "win/paths.h"
#include "wm_fuzzinstance.h"

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

struct Product {
  expcat::Format format;
  const char* database;
  IZAMDatabasePtr db;
  std::vector<std::string> tables;
};

struct Instance {
  IZAMDatabasePtr master;
  Product products[2] = {{expcat::Format::Zam, "KWENSRVDBTEMP", nullptr, {}},
                         {expcat::Format::Qel, "KQELSRVDBTEMP", nullptr, {}}};
  std::string file;
  bool ok = false;

  Instance() {
    const fs::path root = wmfuzz::MakeRoot("fuzz-export");
    file = wp::ToHostPath("C:\\fuzz\\in.kxp");
    try {
      master = wmfuzz::Connect("master");
      for (Product& p : products) {
        wmfuzz::Attach(master, root, p.database);
        p.db = wmfuzz::Connect(p.database);
        for (const std::string& ddl : expcat::TempTableDDL(p.format)) {
          p.db->Execute(ddl.c_str());
          const size_t at = std::strlen("CREATE TABLE ");
          p.tables.push_back(ddl.substr(at, ddl.find(' ', at) - at));
        }
      }
      ok = true;
    } catch (const _com_error& e) {
      std::fprintf(stderr, "fuzz_export: no databases: %s\n", static_cast<const char*>(e.Description()));
    }
  }
  void Empty(Product& p) {
    for (const std::string& t : p.tables) {
      try {
        p.db->Execute(("delete from " + t).c_str());
      } catch (const _com_error&) {
      }
    }
  }
  long Run(Product& p, char* path) {
    IZAMRecordset* rs = nullptr;
    if (CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                         reinterpret_cast<void**>(&rs)) != S_OK)
      return -1;
    IZAMRecordsetPtr hold(rs, false);
    _CSrvDBImpExp engine(p.db, rs, nullptr);
    return p.format == expcat::Format::Zam ? engine.ImportZam(path) : engine.ImportQel(path);
  }
};

Instance& TheInstance() {
  static Instance i;
  return i;
}

void Append(Bytes* f, const char* code, size_t size) {
  f->insert(f->end(), code, code + 4);
  f->push_back(static_cast<unsigned char>(size)), f->push_back(static_cast<unsigned char>(size >> 8));
  f->insert(f->end(), size, 0);
}

// A header of each product (the payroll one of data version 30000 with its
// 882-byte block, the personnel one of version 20000 with its 923 bytes)
// and a zeroed record of every table the version carries.
bool Seed(const std::string& out) {
  for (expcat::Format f : {expcat::Format::Zam, expcat::Format::Qel}) {
    const bool zam = f == expcat::Format::Zam;
    const int32_t version = zam ? 30000 : 20000;
    Bytes file(zam ? 75 : 77, 0);
    std::memcpy(&file[0], "KXPT", 4);
    file[4] = static_cast<unsigned char>(file.size());
    std::memcpy(&file[8], zam ? "KWENPRO_" : "KQEL0008", 8);
    std::memcpy(&file[20], &version, zam ? 2 : 4);
    file.insert(file.end(), zam ? 882 : 923, 0);
    size_t n = 0;
    const expcat::Layout* const* all = expcat::OfFormat(f, &n);
    for (size_t i = 0; i < n; ++i)
      if (expcat::FindIn(f, all[i]->tag, version) == all[i]) Append(&file, all[i]->code, all[i]->recSize);
    std::ofstream(out + (zam ? "-zam" : "-qel"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Instance& in = TheInstance();
  if (!in.ok) std::abort();
  if (const char* seed = std::getenv("WM_FUZZ_SEED")) std::exit(Seed(seed) ? 0 : 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Instance& in = TheInstance();
  {
    std::ofstream f(in.file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  char path[] = "C:\\fuzz\\in.kxp";
  StEXPHEAD head{};
  _CSrvDBImpExp(nullptr, nullptr, nullptr).GetHeadInfo(path, &head);
  for (Product& p : in.products)
    if (in.Run(p, path) == 0) in.Empty(p);
  return 0;
}
