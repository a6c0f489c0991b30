#include "win/dataroot.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(DataRoot, FollowsWagemontHomeAndPreparesOnce) {
  fs::path tmp = fs::temp_directory_path() / ("wm-dataroot-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  setenv("WAGEMONT_HOME", tmp.c_str(), 1);
  EXPECT_EQ(wp::DataRoot(), tmp.string());
  std::string err;
  auto made = wp::PrepareDataRoot(&err);
  EXPECT_TRUE(err.empty()) << err;
  EXPECT_FALSE(made.empty());
  EXPECT_TRUE(fs::is_directory(tmp / "instance"));
  EXPECT_TRUE(wp::PrepareDataRoot(&err).empty());
  fs::remove_all(tmp);
  unsetenv("WAGEMONT_HOME");
}
