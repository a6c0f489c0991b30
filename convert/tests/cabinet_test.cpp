// Backup cabinets: cabinets written here read back here and by the Debian
// tools (cabextract, gcab), hand-written stored cabinets after the
// published format (a spanned set, entries with folder parts, a damaged
// one), read-only entries and times, a longer file or a link in the way,
// and a cabinet untouched by an extraction killed in the middle.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClBkupCab.h"
#include "db/sha256.h"
#include "wm_testenv.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

std::string CabTool(const std::string& cmd) {
  std::string out;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
    pclose(f);
  }
  return out;
}

std::string Bytes(size_t n, int seed) {
  std::string s(n, '\0');
  uint32_t x = 2463534242u + seed;
  for (char& c : s) x ^= x << 13, x ^= x >> 17, x ^= x << 5, c = static_cast<char>(x);
  return s;
}

// A stored cabinet of one folder, after the published format: entries in
// one data block each, checksums 0 (none).
struct CabEntry {
  std::string name, data;
  uint16_t attribs = 0x20;
  uint16_t folderIndex = 0;  // 0xFFFE continued in the next, 0xFFFD from the previous
  uint32_t length = 0, offset = 0;  // when set: as a continued entry gives them
};
void Put16(std::string& s, uint16_t v) { s += char(v & 0xFF), s += char(v >> 8); }
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v & 0xFFFF)), Put16(s, uint16_t(v >> 16)); }
// 2024-03-05 06:07:08 local time.
constexpr uint16_t kDosDate = ((2024 - 1980) << 9) | (3 << 5) | 5;
constexpr uint16_t kDosTime = (6 << 11) | (7 << 5) | (8 / 2);
// `firstUncomp`, `lastUncomp`: the unpacked size recorded for the first or
// last block when it is one half of a block split between two cabinets
// (0 in the first half; the whole block's size in the second).
std::string StoreCab(const std::vector<CabEntry>& entries, const std::vector<std::string>& blocks,
                     const std::string& prev = "", const std::string& next = "", int firstUncomp = -1,
                     int lastUncomp = -1) {
  std::string names;
  uint16_t flags = 0;
  if (!prev.empty()) flags |= 1, names += prev + '\0' + "DISK" + '\0';
  if (!next.empty()) flags |= 2, names += next + '\0' + "DISK" + '\0';
  const uint32_t folderAt = 36 + uint32_t(names.size());
  const uint32_t filesAt = folderAt + 8;
  std::string files;
  uint32_t offset = 0;
  for (const CabEntry& e : entries) {
    const uint32_t len = e.length ? e.length : uint32_t(e.data.size());
    Put32(files, len);
    Put32(files, e.length ? e.offset : offset);
    Put16(files, e.folderIndex);
    Put16(files, kDosDate);
    Put16(files, kDosTime);
    Put16(files, e.attribs);
    files += e.name + '\0';
    offset += e.length ? 0 : len;
  }
  const uint32_t dataAt = filesAt + uint32_t(files.size());
  std::string data;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const std::string& b = blocks[i];
    int uncomp = int(b.size());
    if (i == 0 && firstUncomp >= 0) uncomp = firstUncomp;
    if (i + 1 == blocks.size() && lastUncomp >= 0) uncomp = lastUncomp;
    Put32(data, 0);
    Put16(data, uint16_t(b.size()));
    Put16(data, uint16_t(uncomp));
    data += b;
  }
  std::string cab = "MSCF";
  Put32(cab, 0);
  Put32(cab, dataAt + uint32_t(data.size()));
  Put32(cab, 0);
  Put32(cab, filesAt);
  Put32(cab, 0);
  cab += char(3), cab += char(1);
  Put16(cab, 1);
  Put16(cab, uint16_t(entries.size()));
  Put16(cab, flags);
  Put16(cab, 777);
  Put16(cab, prev.empty() ? 0 : 1);
  cab += names;
  Put32(cab, dataAt);
  Put16(cab, uint16_t(blocks.size()));
  Put16(cab, 0);  // stored
  return cab + files + data;
}

class ConvCabinet : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("cnvcab");
    c_ = root_ / "drives/c";
    for (const char* d : {"src", "out", "cab", "else"}) fs::create_directories(c_ / d);
  }
  // Files of the destination folder, without the dot files.
  std::vector<std::string> Names(const fs::path& d) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(d)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  fs::path root_, c_;
  ClBkupCab cab_;
};

// Written here (MSZIP, set ids 12345 and 54321), read here and by the
// Debian tools, the same bytes, times and read-only mark.
TEST_F(ConvCabinet, WrittenAndReadBackByUsAndByTheTools) {
  const std::string big = Bytes(300000, 1), small = "社員データ\n";
  WriteAll(c_ / "src/zamexp.tmp", big);
  WriteAll(c_ / "src/ro.txt", small);
  fs::permissions(c_ / "src/ro.txt", fs::perms::owner_read);
  struct tm tm {};
  tm.tm_year = 2023 - 1900, tm.tm_mon = 10, tm.tm_mday = 12, tm.tm_hour = 13, tm.tm_min = 14, tm.tm_sec = 16;
  tm.tm_isdst = -1;
  const time_t when = mktime(&tm);
  for (const char* f : {"src/zamexp.tmp", "src/ro.txt"}) {
    const timespec t[2] = {{when, 0}, {when, 0}};
    utimensat(AT_FDCWD, (c_ / f).c_str(), t, 0);
  }
  ASSERT_EQ(cab_.CreateFromFile("C:\\cab\\one.cab", "C:\\src\\zamexp.tmp"), 1);
  char path[260] = "C:\\cab";
  ASSERT_EQ(cab_.CreateFromFolder(path, "C:\\src"), 1);
  EXPECT_STREQ(path, "C:\\cab\\CabFile.cab");
  const std::string one = ReadAll(c_ / "cab/one.cab"), all = ReadAll(c_ / "cab/CabFile.cab");
  ASSERT_GT(one.size(), 44u);
  EXPECT_EQ(uint8_t(one[32]) | uint8_t(one[33]) << 8, 12345);
  EXPECT_EQ(uint8_t(all[32]) | uint8_t(all[33]) << 8, 54321);
  EXPECT_EQ(uint8_t(one[42]) & 0x0F, 1);  // the folder's compression: MSZIP
  EXPECT_LT(all.size(), big.size() + 1000);
  // Onto an existing file: nothing written, the file left as it was.
  EXPECT_EQ(cab_.CreateFromFile("C:\\cab\\one.cab", "C:\\src\\ro.txt"), 0);
  EXPECT_EQ(ReadAll(c_ / "cab/one.cab"), one);

  ASSERT_EQ(cab_.Extract("C:\\out\\zamexp.tmp", "C:\\cab\\CabFile.cab"), 1);
  EXPECT_EQ(ReadAll(c_ / "out/zamexp.tmp"), big);
  EXPECT_EQ(ReadAll(c_ / "out/ro.txt"), small);
  struct stat st {};
  ASSERT_EQ(stat((c_ / "out/ro.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_EQ(st.st_mtime, when);
  ASSERT_EQ(stat((c_ / "out/zamexp.tmp").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & 0200, 0u);
  EXPECT_EQ((std::vector<std::string>{"ro.txt", "zamexp.tmp"}), Names(c_ / "out"));

  // The tools agree.
  const std::string list = CabTool("cabextract -l '" + (c_ / "cab/CabFile.cab").string() + "' 2>&1");
  EXPECT_NE(list.find("zamexp.tmp"), std::string::npos) << list;
  EXPECT_NE(list.find("ro.txt"), std::string::npos) << list;
  fs::create_directories(c_ / "tool");
  CabTool("cabextract -q -d '" + (c_ / "tool").string() + "' '" + (c_ / "cab/one.cab").string() + "' 2>&1");
  EXPECT_EQ(ReadAll(c_ / "tool/zamexp.tmp"), big);
  const std::string gl = CabTool("gcab -t '" + (c_ / "cab/CabFile.cab").string() + "' 2>&1");
  EXPECT_NE(gl.find("zamexp.tmp"), std::string::npos) << gl;
  EXPECT_NE(gl.find("ro.txt"), std::string::npos) << gl;

  // Into a new folder named after the cabinet.
  ASSERT_EQ(cab_.ExtractToFolder("C:\\cab\\one.cab", "C:\\else"), 1);
  EXPECT_EQ(ReadAll(c_ / "else/one/zamexp.tmp"), big);
}

// A stored cabinet with entries that name folders, parents, absolute paths
// or control characters: only the plain one comes out, nothing outside.
TEST_F(ConvCabinet, OnlyPlainEntryNames) {
  std::vector<CabEntry> e;
  std::string block;
  for (const char* n : {"ok.txt", "dir\\x.txt", "..\\up.txt", "../up2.txt", "/abs.txt", "sub/y.txt", "ct\x01l.txt", ".."}) {
    e.push_back({n, std::string("data of ") + n});
    block += e.back().data;
  }
  e[0].attribs = 0x21;  // read-only, archive
  WriteAll(c_ / "cab/names.cab", StoreCab(e, {block}));
  ASSERT_EQ(cab_.Extract("C:\\out\\x", "C:\\cab\\names.cab"), 1);
  EXPECT_EQ(Names(c_ / "out"), std::vector<std::string>{"ok.txt"});
  EXPECT_EQ(ReadAll(c_ / "out/ok.txt"), "data of ok.txt");
  EXPECT_EQ(Names(c_), (std::vector<std::string>{"cab", "data", "else", "out", "src"}));
  struct stat st {};
  ASSERT_EQ(stat((c_ / "out/ok.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  struct tm tm {};
  tm.tm_year = 2024 - 1900, tm.tm_mon = 2, tm.tm_mday = 5, tm.tm_hour = 6, tm.tm_min = 7, tm.tm_sec = 8;
  tm.tm_isdst = -1;
  EXPECT_EQ(st.st_mtime, mktime(&tm));
}

// A set of two cabinets, one entry running from the first into the
// second, the block at the boundary split between them.
TEST_F(ConvCabinet, SpannedSetFollowed) {
  const std::string head = "first entry\n", big = Bytes(50000, 2);
  const std::string data = head + big;
  const std::string block1 = data.substr(0, 32768), block2 = data.substr(32768);
  std::vector<CabEntry> a = {{"head.txt", head}, {"big.dat", "", 0x20, 0xFFFE, uint32_t(big.size()), uint32_t(head.size())}};
  std::vector<CabEntry> b = {{"big.dat", "", 0x20, 0xFFFD, uint32_t(big.size()), uint32_t(head.size())}};
  WriteAll(c_ / "cab/set1.cab", StoreCab(a, {block1.substr(0, 20000)}, "", "set2.cab", -1, 0));
  WriteAll(c_ / "cab/set2.cab", StoreCab(b, {block1.substr(20000), block2}, "set1.cab", "", 32768));
  ASSERT_EQ(cab_.Extract("C:\\out\\x", "C:\\cab\\set1.cab"), 1) << cab_.ErrorType() << " " << cab_.LastError();
  EXPECT_EQ(ReadAll(c_ / "out/head.txt"), head);
  EXPECT_EQ(ReadAll(c_ / "out/big.dat"), big);
  // Without its second cabinet the set is not unpacked at all.
  fs::remove(c_ / "cab/set2.cab");
  fs::remove_all(c_ / "out"), fs::create_directories(c_ / "out");
  EXPECT_EQ(cab_.Extract("C:\\out\\x", "C:\\cab\\set1.cab"), 0);
  EXPECT_TRUE(Names(c_ / "out").empty());
}

// A longer file of the name is replaced whole; a link of the name is
// replaced, not followed; a damaged cabinet leaves nothing.
TEST_F(ConvCabinet, WhatIsInTheWayAndDamage) {
  const std::string one = "short", two = Bytes(40000, 3);
  const std::string both = one + two;
  const std::string cab = StoreCab({{"a.txt", one}, {"b.bin", two}}, {both.substr(0, 32768), both.substr(32768)});
  WriteAll(c_ / "cab/ok.cab", cab);
  WriteAll(c_ / "out/a.txt", std::string(10000, 'z'));
  WriteAll(c_ / "else/target", "kept");
  fs::create_symlink(c_ / "else/target", c_ / "out/b.bin");
  ASSERT_EQ(cab_.Extract("C:\\out\\x", "C:\\cab\\ok.cab"), 1);
  EXPECT_EQ(ReadAll(c_ / "out/a.txt"), one);
  EXPECT_FALSE(fs::is_symlink(c_ / "out/b.bin"));
  EXPECT_EQ(ReadAll(c_ / "out/b.bin"), two);
  EXPECT_EQ(ReadAll(c_ / "else/target"), "kept");

  fs::remove_all(c_ / "out"), fs::create_directories(c_ / "out");
  WriteAll(c_ / "cab/cut.cab", cab.substr(0, cab.size() - 1000));
  EXPECT_EQ(cab_.Extract("C:\\out\\x", "C:\\cab\\cut.cab"), 0);
  EXPECT_TRUE(Names(c_ / "out").empty());
  WriteAll(c_ / "cab/junk.cab", "MSCF" + Bytes(300, 4));
  EXPECT_EQ(cab_.Extract("C:\\out\\x", "C:\\cab\\junk.cab"), 0);
  EXPECT_EQ(cab_.Extract("C:\\out\\x", "C:\\cab\\missing.cab"), 0);
  EXPECT_EQ(cab_.Extract("C:\\nofolder\\x", "C:\\cab\\ok.cab"), 0);
  EXPECT_TRUE(Names(c_ / "out").empty());
}

// An extraction killed in the middle leaves the cabinet as it was.
TEST_F(ConvCabinet, CabinetUntouchedByAKilledExtraction) {
  WriteAll(c_ / "src/big.tmp", Bytes(8 << 20, 5));
  ASSERT_EQ(cab_.CreateFromFile("C:\\cab\\big.cab", "C:\\src\\big.tmp"), 1);
  const std::string before = ReadAll(c_ / "cab/big.cab");
  const pid_t pid = fork();
  if (pid == 0) {
    for (;;) {
      ClBkupCab c;
      c.Extract("C:\\out\\x", "C:\\cab\\big.cab");
    }
  }
  usleep(300000);
  kill(pid, SIGKILL);
  int st = 0;
  waitpid(pid, &st, 0);
  EXPECT_TRUE(WIFSIGNALED(st));
  EXPECT_EQ(wpdb::Sha256(ReadAll(c_ / "cab/big.cab")), wpdb::Sha256(before));
}

}  // namespace
