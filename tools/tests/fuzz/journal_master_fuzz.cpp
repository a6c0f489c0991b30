// libFuzzer target of the accounting product's master files the journal
// export reads (m_kaisha.csv, m_kamoku.csv, m_hojo.csv, m_bumon.csv) and
// of its default settings file siwake.prg: the input is the five files
// apart at NUL bytes, written into the masters' folder and read by every
// reader. No file may crash, hang, leak or read past what it holds; what a
// reader gives back is freed as the dialog frees it.
// WM_FUZZ_SEED=<file> writes a seed of a small set of masters with the
// program's own settings file, and stops.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "t020/ClT020Proc.h"
#include "t020/T020Types.h"
#include "wm_fuzzinstance.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"m_kaisha.csv", "m_kamoku.csv", "m_hojo.csv", "m_bumon.csv", "siwake.prg"};

fs::path& Root() {
  static fs::path root = wmfuzz::MakeRoot("fuzz-journal");
  return root;
}

ClT020Proc& Proc() {
  static ClT020Proc* proc = [] {
    Root();
    fs::create_directories(Root() / "drives/c/mst");
    auto* p = new ClT020Proc;
    T020Copy(p->m_rec.Folder, "C:\\mst\\");
    return p;
  }();
  return *proc;
}

bool Seed(const std::string& out) {
  const std::string parts[] = {
      "1,1,0,\"給与株式会社\",20250401,20260331,0,1,1,0\r\n",
      "1,8220,\"給料手当\",\"給料\",\"KYU\",1,9,0,0,0,1,1,1\r\n3,3190,\"預り金\",\"預り\",\"AZU\",1,4,1,21,22,1,0,1\r\n",
      "3190,1,1,\"社会保険\",\"社保\",\"SHA\"\r\n3190,2,2,\"所得税\",\"\",\"\"\r\n",
      "1,100,\"営業部\",\"営業\",\"EI\",1,\"1\"\r\n3,210,\"第一課\",\"一課\",\"\",2,\"0\"\r\n",
      ClT020Proc::AuthoredPrg()};
  std::string seed;
  for (size_t i = 0; i < std::size(parts); ++i) seed += (i ? std::string(1, '\0') : std::string()) + parts[i];
  std::ofstream(out, std::ios::binary).write(seed.data(), static_cast<std::streamsize>(seed.size()));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Proc();
  if (const char* seed = std::getenv("WM_FUZZ_SEED")) std::exit(Seed(seed) ? 0 : 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ClT020Proc& proc = Proc();
  const fs::path mst = Root() / "drives/c/mst";
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i]) parts.back().push_back(static_cast<char>(data[i]));
    else if (parts.size() < std::size(kFiles)) parts.emplace_back();
  }
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    std::error_code ec;
    fs::remove(mst / kFiles[i], ec);
    if (i < parts.size())
      std::ofstream(mst / kFiles[i], std::ios::binary).write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
  }
  StT020KAMOKU* k = nullptr;
  const int accounts = proc.ReadKamoku(&k);
  if (accounts > 0) T020FreeKamoku(k, accounts);
  StT020KBUMON* b = nullptr;
  if (proc.ReadBumon(&b) > 0) delete[] b;
  int32_t method = 0, rounding = 0;
  proc.ReadTaxMethod(&method, &rounding);
  char line[261];
  proc.ReadKaishaLine("C:\\mst\\", line);
  for (int seizo : {0, 1}) {
    StT020PRGREC* rows = nullptr;
    long n = 0;
    if (ClT020Proc::ReadPrg("C:\\mst\\siwake.prg", seizo, &rows, &n) == 0) delete[] rows;
  }
  return 0;
}
