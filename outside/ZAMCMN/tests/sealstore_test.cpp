// Sealed values: a round trip through a store file, a value moved under
// another record key, a damaged value, and what lands on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClSealStore.h"
#include "wm_testenv.h"

namespace {

TEST(SealStore, ValuesOpenOnlyUnderTheirOwnKeyAndNeverLieInTheClear) {
  const std::filesystem::path root = wmtest::PrivateDataRoot("sealstore");
  const ClSealStore seals("sealtest", "sealtest");
  ClSealStore::Records recs;
  ASSERT_EQ(seals.Read("values.dat", &recs), 0);  // no store yet: empty
  EXPECT_TRUE(recs.empty());
  ASSERT_EQ(seals.Seal("first", "plain-value-1", &recs["first"]), 0);
  ASSERT_EQ(seals.Seal("second", "plain-value-2", &recs["second"]), 0);
  ASSERT_EQ(seals.Write("values.dat", recs), 0);

  ClSealStore::Records back;
  ASSERT_EQ(seals.Read("values.dat", &back), 0);
  ASSERT_EQ(back.size(), 2u);
  std::string plain;
  ASSERT_EQ(seals.Open("first", back["first"], &plain), 0);
  EXPECT_EQ(plain, "plain-value-1");
  plain.clear();
  EXPECT_EQ(seals.Open("first", back["second"], &plain), -10032) << "a value moved under another key";
  EXPECT_EQ(plain, "");
  std::string damaged = back["first"];
  damaged.back() ^= 1;
  EXPECT_EQ(seals.Open("first", damaged, &plain), -10032);
  EXPECT_EQ(seals.Open("first", "short", &plain), -10032);

  for (const char* name : {"key", "values.dat"}) {
    const std::filesystem::path p = root / "sealtest" / name;
    struct stat st{};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    std::ifstream in(p, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("plain-value"), std::string::npos) << name;
  }
  struct stat dir{};
  ASSERT_EQ(::stat((root / "sealtest").c_str(), &dir), 0);
  EXPECT_EQ(dir.st_mode & 0777, 0700u);
}

}  // namespace
