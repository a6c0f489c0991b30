// What the report tests share: the two eras the dates need (平成 from 1989-01-08, 令和
// from 2019-05-01), or all five for birth dates, put into the era cache for
// a test's life; the list that was there comes back at the end.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClGyomuMgr.h"
#include "CoreModel.h"
#include "db/zamdb.h"
#include "print/PrnMgr.h"
#include "TblRecords.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"
#include "wlib/convymd.h"
#include "wm_printlink.h"

namespace reporttest {

// A file's bytes as written ("" when it cannot be read).
inline std::string Bytes(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return s;
}

// The files a writer left in a folder, by name.
inline std::vector<std::filesystem::path> FilesIn(const std::string& dir) {
  std::vector<std::filesystem::path> v;
  for (const auto& e : std::filesystem::directory_iterator(dir)) v.push_back(e.path());
  std::sort(v.begin(), v.end());
  return v;
}

// The five eras of the company model in the era cache for a test's life.
class FiveEras {
 public:
  FiveEras() {
    long n = 0;
    if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) saved_.assign(list, list + n);
    struct Era {
      int no, y, m, d;
      const char *name, *letter;
    };
    const Era eras[] = {{1, 1868, 9, 8, "明治", "M"},
                        {2, 1912, 7, 30, "大正", "T"},
                        {3, 1926, 12, 25, "昭和", "S"},
                        {4, 1989, 1, 8, "平成", "H"},
                        {5, 2019, 5, 1, "令和", "R"}};
    std::vector<StKGENINFO> list;
    for (const Era& e : eras) {
      StKGENINFO k{};
      k.GengoNo = e.no;
      k.KaishiDate = COleDateTime(e.y, e.m, e.d, 0, 0, 0).m_dt;
      std::snprintf(k.GengoName, sizeof k.GengoName, "%s", e.name);
      std::snprintf(k.Ryakugo, sizeof k.Ryakugo, "%s", e.letter);
      list.push_back(k);
    }
    CConvYmd::InstallGengoList(list.data(), static_cast<long>(list.size()));
  }
  ~FiveEras() { CConvYmd::InstallGengoList(saved_.data(), static_cast<long>(saved_.size())); }
  FiveEras(const FiveEras&) = delete;
  FiveEras& operator=(const FiveEras&) = delete;

 private:
  std::vector<StKGENINFO> saved_;
};

// A documents program on PATH (xdg-open) that only notes what it was
// asked to open, for a test's life; PATH comes back at the end.
class FakeOpener {
 public:
  explicit FakeOpener(const char* name) {
    bin_ = wmtest::TempPath(name);
    std::filesystem::create_directories(bin_);
    opened_ = bin_ + "/opened";
    std::filesystem::remove(opened_);
    {
      std::ofstream s(bin_ + "/xdg-open");
      s << "#!/bin/sh\necho \"$@\" >> '" << opened_ << "'\n";
    }
    std::filesystem::permissions(bin_ + "/xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", (bin_ + ":" + savedPath_).c_str(), 1);
  }
  ~FakeOpener() { setenv("PATH", savedPath_.c_str(), 1); }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;
  // The first thing it was asked to open (waiting up to 5 s), "" for none.
  std::string Opened() const {
    for (int i = 0; i < 100 && !std::filesystem::exists(opened_); ++i) usleep(50000);
    std::ifstream in(opened_);
    std::string line;
    std::getline(in, line);
    return line;
  }

 private:
  std::string bin_, opened_, savedPath_;
};

class Eras {
 public:
  Eras() {
    long n = 0;
    if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) saved_.assign(list, list + n);
    StKGENINFO eras[2] = {};
    eras[0].GengoNo = 4, eras[0].KaishiDate = 32516;  // 1989-01-08
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "H");
    eras[1].GengoNo = 5, eras[1].KaishiDate = 43586;  // 2019-05-01
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    std::snprintf(eras[1].Ryakugo, sizeof eras[1].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 2);
  }
  ~Eras() { CConvYmd::InstallGengoList(saved_.data(), long(saved_.size())); }
  Eras(const Eras&) = delete;
  Eras& operator=(const Eras&) = delete;

 private:
  std::vector<StKGENINFO> saved_;
};

// A window test's surroundings: the application object, era dates, the
// company's data period and a main frame; Down puts back what Up changed.
struct WndEnv {
  void Up(long now, long first, const char* app) {
    static CWinApp* theApp = new CWinApp(app);
    (void)theApp;
    ClGyomuMgr::Instance()->GetGengou(&gengou);
    ClGyomuMgr::Instance()->SetGengou(0);
    ClGyomuMgr::Instance()->GetNowYM(&savedNow, &savedFirst);
    ClGyomuMgr::Instance()->SetNowYM(now, first);
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame, 1100, 700));
  }
  void Down() {
    if (frame) wmtest::EndMainFrame(frame);
    frame = nullptr;
    ClGyomuMgr::Instance()->SetNowYM(savedNow, savedFirst);
    ClGyomuMgr::Instance()->SetGengou(gengou);
  }
  CMDIFrameWnd* frame = nullptr;
  long gengou = 0, savedNow = 0, savedFirst = 0;
};

}  // namespace reporttest
