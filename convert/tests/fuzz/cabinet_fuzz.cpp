// libFuzzer target of the backup cabinets and of the older products' files
// the older import is handed: the cabinet reader (a set that goes on in
// further cabinets beside it, entry names, sizes, times) and the kind
// checks of an older backup and an older export file, which unpack the
// cabinet and read the header of what it holds. No input may crash, hang,
// leak, write outside the destination folder or leave a part behind.
// WM_FUZZ_SEED=<file> writes a cabinet of an older payroll export file
// (<file>-cab), the export file itself (<file>-exp), and stops.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClBkupCab.h"
#include "ClDataConvert.h"
#include "win/paths.h"
#include "wm_fuzzinstance.h"

namespace fs = std::filesystem;

namespace {

fs::path& Root() {
  static fs::path root = wmfuzz::MakeRoot("fuzz-cabinet");
  return root;
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// An older payroll product's export header (data version 30000, its
// 882-byte block) with a comment, as the older import reads it.
std::string OlderExport() {
  std::string file(75, '\0');
  std::memcpy(&file[0], "KXPT", 4);
  file[4] = static_cast<char>(file.size());
  std::memcpy(&file[8], "KWENPRO_", 8);
  const int16_t version = 30000;
  std::memcpy(&file[20], &version, 2);
  file += std::string(882, '\0');
  return file;
}

bool Seed(const std::string& out) {
  const fs::path dir = Root() / "drives/c/fuzz/seed";
  fs::create_directories(dir);
  Write(dir / "zamexp.tmp", OlderExport());
  ClBkupCab cab;
  if (cab.CreateFromFile("C:\\fuzz\\seed.cab", "C:\\fuzz\\seed\\zamexp.tmp") != 1) return false;
  Write(out + "-cab", Read(Root() / "drives/c/fuzz/seed.cab"));
  Write(out + "-exp", OlderExport());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Root();
  if (const char* seed = std::getenv("WM_FUZZ_SEED")) std::exit(Seed(seed) ? 0 : 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path fuzz = Root() / "drives/c/fuzz";
  std::error_code ec;
  fs::remove_all(fuzz / "out", ec);
  fs::create_directories(fuzz / "out", ec);
  Write(fuzz / "in.cab", std::string(reinterpret_cast<const char*>(data), size));
  char name[64];
  ClDataConvert::OlderBackupKind("C:\\fuzz\\in.cab", name, sizeof name);
  ClDataConvert::OlderExportKind("C:\\fuzz\\in.cab", name, sizeof name);
  ClBkupCab cab;
  cab.ExtractToFolder("C:\\fuzz\\in.cab", "C:\\fuzz\\out");
  // Nothing of the cabinet outside its folder.
  for (const auto& e : fs::directory_iterator(fuzz, ec))
    if (e.path().filename() != "in.cab" && e.path().filename() != "out") std::abort();
  return 0;
}
