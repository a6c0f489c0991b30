// The zip component: the archive it writes is read back by the test reader
// of the format (wm_zipread.h): names, CRCs and bytes match the folder's
// files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TevarinZip.h"
#include "com/comdef.h"
#include "win/paths.h"
#include "wm_testenv.h"
#include "wm_zipread.h"

namespace {

namespace fs = std::filesystem;

// A BSTR argument that frees itself.
struct TzArg {
  explicit TzArg(const char* s) : b(_bstr_t(s).Detach()) {}
  ~TzArg() { SysFreeString(b); }
  TzArg(const TzArg&) = delete;
  TzArg& operator=(const TzArg&) = delete;
  operator BSTR() const { return b; }
  BSTR b;
};

class TevarinZip : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("wm-tzip");
    ASSERT_TRUE(tzip::RegisterClasses());
    ASSERT_EQ(CoCreateInstance(CLSID_TevarinZip, nullptr, 1, IID_ITevarinZip, reinterpret_cast<void**>(&zip_)), S_OK);
  }
  void TearDown() override {
    if (zip_) zip_->Release();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static void Put(const std::string& win, const std::string& bytes) {
    const fs::path p = wp::ToHostPath(win);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path root_;
  ITevarinZip* zip_ = nullptr;
};

TEST_F(TevarinZip, PacksTheFolderBesideItOwnerOnly) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += static_cast<char>((i * 7919) % 251);
  const std::map<std::string, std::string> files = {
      {"UnityInputForm.xml", "<UNIF/>"}, {"Attachments/SHFD0006.csv", "a,b\r\n"},
      {"Attachments/shutoku_attach_001.pdf", big}, {"empty.txt", ""}};
  for (const auto& [name, bytes] : files) {
    std::string win = "C:\\Temp\\application_zip\\" + name;
    for (char& c : win)
      if (c == '/') c = '\\';
    Put(win, bytes);
  }
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(zip_->Zip(TzArg("C:\\Temp\\application_zip\\"), TzArg(""), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  const fs::path archive = wp::ToHostPath("C:\\Temp\\application_zip.zip");
  struct stat st{};
  ASSERT_EQ(stat(archive.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream in(archive, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const auto entries = wmtest::ReadZip(s.str());
  ASSERT_EQ(entries.size(), files.size());
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    auto it = entries.find(name);
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(it->second.method, 8) << "deflated";
    EXPECT_EQ(it->second.crc, crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    EXPECT_EQ(it->second.data, bytes);
    EXPECT_EQ(it->second.externalAttr >> 16, 0100600u);
  }
}

TEST_F(TevarinZip, RefusesWhatItCannotPack) {
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(zip_->Zip(TzArg("C:\\Temp\\none"), TzArg(""), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_FALSE(fs::exists(wp::ToHostPath("C:\\Temp\\none.zip")));
  EXPECT_TRUE(FAILED(zip_->Zip(TzArg(""), TzArg(""), &done)));
  // A target that cannot be written leaves nothing behind.
  Put("C:\\Temp\\src\\a.txt", "a");
  EXPECT_EQ(zip_->Zip(TzArg("C:\\Temp\\src"), TzArg("C:\\Temp\\missing\\x.zip"), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
}

}  // namespace
