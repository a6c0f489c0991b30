// Saved printer-settings patches: title modes, margins, device blocks kept
// byte for byte, the optional blocks, and damaged or missing files left as
// they were.
#include <frame/PrnPatch.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <win/cstring.h>
#include <win/paths.h>
#include <win/privatefile.h>

namespace {

using Bytes = std::vector<unsigned char>;

void U32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
int32_t I32At(const Bytes& b, size_t at) {
  return static_cast<int32_t>(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                              uint32_t(b[at + 3]) << 24);
}

struct Prn {
  int32_t left = 50, top = -30;
  std::string title = "給与台帳";
  Bytes devMode = Bytes(40, 0xA1), devNames = Bytes(12, 0xB2);
  bool names = true;
  Bytes tail;
  Bytes Build() const {
    Bytes b(151, 0);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(static_cast<uint32_t>(left) >> (8 * i));
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(static_cast<uint32_t>(top) >> (8 * i));
    b[32] = 1;
    std::memcpy(&b[34], title.c_str(), title.size() + 1);
    b[85] = 0x42;  // part of the print-dialog image, after the title field
    U32(b, static_cast<uint32_t>(devMode.size()));
    b.insert(b.end(), devMode.begin(), devMode.end());
    U32(b, static_cast<uint32_t>(devNames.size()));
    b.insert(b.end(), devNames.begin(), devNames.end());
    if (names) {
      Bytes n(520, 0);
      std::memcpy(&n[0], "driver", 6);
      std::memcpy(&n[260], "device", 6);
      b.insert(b.end(), n.begin(), n.end());
    }
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  }
};

class PrnPatch : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/wm_prnpatch_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    host_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + host_).c_str()); }
  std::string Host() const { return host_ + "/K020.prn"; }
  CString Win() const { return CString(wp::ToWinPath(Host()).c_str()); }
  void Put(const Bytes& b) {
    std::ofstream(Host(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                  static_cast<std::streamsize>(b.size()));
  }
  Bytes Get() const {
    std::ifstream in(Host(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::string Title(const Bytes& b) const { return reinterpret_cast<const char*>(&b[34]); }
  std::string host_;
};

TEST_F(PrnPatch, TitleModes) {
  struct Case {
    long mode;
    const char* oldTitle;
    bool replaced;
  } cases[] = {
      {0, "何でも", true},      {1, "給与台帳", true},  {1, "賞与台帳", false},
      {2, "賞与台帳", true},    {2, "給与台帳", false}, {3, "給与台帳", false},
      {-1, "給与台帳", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Prn p;
    Bytes before = p.Build();
    Put(before);
    EXPECT_EQ(ClPrnFilePatch::ResetChohyoTitle(Win(), "新しい題名", c.oldTitle, c.mode), 0);
    Bytes after = Get();
    if (!c.replaced) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(Title(after), "新しい題名");
    ASSERT_EQ(after.size(), before.size());
    // Everything but the title bytes is carried over.
    for (size_t i = 0; i < before.size(); ++i) {
      if (i < 34 || i >= 34 + 11) {
        EXPECT_EQ(after[i], before[i]) << i;
      }
    }
  }
}

TEST_F(PrnPatch, LongTitleIsCutOnACharacterBoundary) {
  Prn p;
  Put(p.Build());
  std::string longTitle = std::string(49, 'A') + "表" + "題";  // 49 + 2 + 2 bytes
  EXPECT_EQ(ClPrnFilePatch::ResetChohyoTitle(Win(), longTitle.c_str(), "", 0), 0);
  Bytes b = Get();
  EXPECT_EQ(Title(b), std::string(49, 'A'));
  EXPECT_EQ(b[85], 0x42);  // the block after the title field is untouched

  std::string fifty = std::string(48, 'B') + "表";
  EXPECT_EQ(ClPrnFilePatch::ResetChohyoTitle(Win(), fifty.c_str(), "", 0), 0);
  EXPECT_EQ(Title(Get()), fifty);
}

TEST_F(PrnPatch, MarginsScaleByTenEachTime) {
  Prn p;
  Put(p.Build());
  EXPECT_EQ(ClPrnFilePatch::SetMarginInfo(Win()), 0);
  Bytes b = Get();
  EXPECT_EQ(I32At(b, 0), 500);
  EXPECT_EQ(I32At(b, 4), -300);
  EXPECT_EQ(ClPrnFilePatch::SetMarginInfo(Win()), 0);
  b = Get();
  EXPECT_EQ(I32At(b, 0), 5000);
  EXPECT_EQ(I32At(b, 4), -3000);
  EXPECT_EQ(Title(b), "給与台帳");
}

TEST_F(PrnPatch, OptionalBlocks) {
  Prn noNames;
  noNames.names = false;
  Put(noNames.Build());
  EXPECT_EQ(ClPrnFilePatch::SetMarginInfo(Win()), 0);
  EXPECT_EQ(Get().size(), noNames.Build().size());  // rewritten without the names block

  Prn shortNames;
  shortNames.names = false;
  shortNames.tail = Bytes(100, 0x33);  // a cut names block is dropped
  Put(shortNames.Build());
  EXPECT_EQ(ClPrnFilePatch::SetMarginInfo(Win()), 0);
  EXPECT_EQ(Get().size(), noNames.Build().size());

  Prn marked;
  marked.tail = {1, 0, 0, 0};  // the saved-image marker after the names block
  Put(marked.Build());
  EXPECT_EQ(ClPrnFilePatch::ResetChohyoTitle(Win(), "画像", "", 0), 0);
  Bytes b = Get();
  ASSERT_EQ(b.size(), marked.Build().size());
  EXPECT_EQ(Bytes(b.end() - 4, b.end()), marked.tail);
}

TEST_F(PrnPatch, DamagedOrMissingFilesAreLeftAlone) {
  struct Case {
    const char* what;
    Bytes file;
  };
  Prn p;
  Bytes whole = p.Build();
  Bytes cutInDevMode(whole.begin(), whole.begin() + 151 + 4 + 10);
  Bytes hugeLength = whole;
  hugeLength[151] = hugeLength[152] = hugeLength[153] = hugeLength[154] = 0xFF;
  Bytes cutFormat(whole.begin(), whole.begin() + 100);
  Bytes noSecondLength(whole.begin(), whole.begin() + 151 + 4 + 40 + 2);
  Case cases[] = {{"cut in the device mode", cutInDevMode},
                  {"length past the end", hugeLength},
                  {"cut in the format block", cutFormat},
                  {"cut in the second length", noSecondLength},
                  {"empty", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.file);
    EXPECT_EQ(ClPrnFilePatch::ResetChohyoTitle(Win(), "新", "", 0), -10400);
    EXPECT_EQ(ClPrnFilePatch::SetMarginInfo(Win()), -10400);
    EXPECT_EQ(Get(), c.file);
  }
  unlink(Host().c_str());
  EXPECT_EQ(ClPrnFilePatch::SetMarginInfo(Win()), -10400);
  EXPECT_NE(access(Host().c_str(), F_OK), 0);  // nothing made up
}

TEST_F(PrnPatch, FailedRewriteKeepsTheOldFile) {
  Prn p;
  Bytes before = p.Build();
  Put(before);
  // The rewrite fails at its last step: its temporary is gone when the
  // rename comes. The old file stays whole and nothing is left beside it.
  wp::detail::g_beforeRename = [](const std::string& temp) { ::unlink(temp.c_str()); };
  EXPECT_EQ(ClPrnFilePatch::SetMarginInfo(Win()), -10400);
  wp::detail::g_beforeRename = nullptr;
  EXPECT_EQ(Get(), before);
  const std::string folder = Host().substr(0, Host().rfind('/'));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{Host().substr(Host().rfind('/') + 1)});
}

}  // namespace
