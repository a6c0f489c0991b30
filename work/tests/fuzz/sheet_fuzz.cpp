// libFuzzer target of the time-sheet workbook reader (ClD030Excel): no
// file may crash, hang, leak or read past what it holds. An input whose
// first byte is 'Z' is the workbook file itself (the zip container and its
// inflation); any other is the workbook's XML parts (workbook, its
// relations, the first sheet, the shared strings) apart at NUL bytes,
// packed into a workbook here, so that the XML and cell readers are
// reached without the container's checksums in the way. Every cell of the
// sheet's range is then read as text, number and time after the sheet is
// selected with the sheets' password. WM_FUZZ_SEED=<file> writes two
// seeds (<file>-book in the first form, <file>-parts in the second) from
// a sheet saved as the program saves it, and stops.
#include <unistd.h>
#include <zip.h>
#include <unzip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "d030/ClD030Excel.h"
#include "win/paths.h"

namespace fs = std::filesystem;

namespace {

const char* const kParts[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml",
                              "xl/sharedStrings.xml"};

std::string Root() {
  static const std::string root = [] {
    const fs::path r = fs::temp_directory_path() / ("wm-fuzz-sheet-" + std::to_string(getpid()));
    fs::remove_all(r);
    fs::create_directories(r / "drives/c/fuzz");
    setenv("WAGEMONT_HOME", r.c_str(), 1);
    setenv("WAGEMONT_TEST", "1", 1);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("wm-fuzz-sheet-" + std::to_string(getpid())), ec);
    });
    return r.string();
  }();
  return root;
}

std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The named part of a workbook file; empty when it is not there.
std::string Part(const std::string& book, const char* name) {
  std::string out;
  unzFile z = unzOpen64(book.c_str());
  if (!z) return out;
  if (unzLocateFile(z, name, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
    char buf[8192];
    for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    unzCloseCurrentFile(z);
  }
  unzClose(z);
  return out;
}

// The parts packed as a workbook at `path`, stored without compression.
void Pack(const std::string& path, const std::vector<std::string>& parts) {
  zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!z) return;
  for (size_t i = 0; i < parts.size() && i < std::size(kParts); ++i) {
    zip_fileinfo info{};
    if (zipOpenNewFileInZip64(z, kParts[i], &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) != ZIP_OK) continue;
    zipWriteInFileInZip(z, parts[i].data(), static_cast<unsigned>(parts[i].size()));
    zipCloseFileInZip(z);
  }
  zipClose(z, nullptr);
}

bool Seed(const std::string& out) {
  ClD030Excel x;
  if (!x.NewBook()) return false;
  x.SetCellText(1, 1, 1, "Kinmu");
  x.SetCellLong(1, 8, 1, 101);
  x.SetCellText(1, 8, 2, "Yamada Taro");
  x.SetCellTime(1, 8, 10, 51000);  // 8:30 in minutes x 100
  x.SetCellTime(1, 9, 10, 144000);
  x.SetCellText(1, 9, 11, "8:30");
  const std::string book = Root() + "/drives/c/fuzz/seed.xlsx";
  if (x.SaveBook("C:\\fuzz\\seed.xlsx", ClD030Excel::kDefaultPassword) != 0) return false;
  Write(out + "-book", "Z" + Read(book));
  std::string parts;
  for (size_t i = 0; i < std::size(kParts); ++i) parts += (i ? std::string(1, '\0') : std::string()) + Part(book, kParts[i]);
  Write(out + "-parts", parts);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Root();
  if (const char* seed = std::getenv("WM_FUZZ_SEED")) std::exit(Seed(seed) ? 0 : 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = Root() + "/drives/c/fuzz/in.xlsx";
  const std::string in(reinterpret_cast<const char*>(data), size);
  if (!in.empty() && in[0] == 'Z') {
    Write(file, in.substr(1));
  } else {
    std::vector<std::string> parts(1);
    for (char c : in) {
      if (c) parts.back().push_back(c);
      else parts.emplace_back();
    }
    fs::remove(file);
    Pack(file, parts);
  }
  ClD030Excel x;
  if (x.OpenBook("C:\\fuzz\\in.xlsx") != 1) return 0;
  x.Damaged();
  if (x.SelectSheet(1, "", ClD030Excel::kDefaultPassword) != 1 && x.SelectSheet(1, "", "") != 1) return 0;
  char text[64];
  long value = 0;
  for (long row = 1; row <= 170; ++row)
    for (long col = 1; col <= 42; ++col) {
      x.GetCellText(1, row, col, text, sizeof text);
      x.GetCellLong(1, row, col, &value);
      x.GetCellTime(1, row, col, text, sizeof text);
    }
  return 0;
}
