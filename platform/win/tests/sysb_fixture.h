// A fresh data root in a temporary folder for each test, the current
// directory at C:\ and a helper for UTF-8 text in a CP932 build.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "win/dataroot.h"
#include "win/paths.h"

inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class DataRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("wm-sysb-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(root_);
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    std::string err;
    wp::PrepareDataRoot(&err);
    ASSERT_TRUE(err.empty()) << err;
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string C(const std::string& rel) const { return (root_ / "drives/c" / rel).string(); }
  static void Touch(const std::string& host, const std::string& text = "") {
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream(host, std::ios::binary) << text;
  }
  static std::string Slurp(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root_;
};
