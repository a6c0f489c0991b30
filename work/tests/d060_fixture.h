// A company for the time-recorder import tests on the real engine: work
// group 1 (closing day 20, day change 5:00) with its fifteen standards, a
// calendar from February to June 2024 on standard 1, three employees,
// reasons of every tally kind and the period state (pay month 2024-04).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"

namespace d060test {

inline int32_t Hm(int h, int m = 0) { return (h * 60 + m) * 100; }

inline double Ole(long ymd) {
  DATE d = 0;
  wp::PartsToDate(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0, &d);
  return d;
}

inline std::string Slurp(const std::string& host) {
  std::ifstream f(host, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline std::string U8(const std::string& cp932) { return wpcom::Cp932ToUtf8(cp932); }

// The Windows path of a host path (Z: is the host's root).
inline std::string Win(const std::string& host) {
  std::string w = "Z:" + host;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

class D060Db : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClGyomuMgr::Instance()->SetNowYM(202404, 202401);
    ASSERT_EQ(ClDataAcr::BeginTrans(16), 0);
    StNOWDINFO now{};
    now.PRNowYM = 202404, now.PRNewYM = 202404, now.TCNowYM = 202404, now.TCNewYM = 202404;
    ASSERT_EQ(acr_->InsertNowdInfo(&now, 0), 0);
    Group(1, 20, Hm(5));
    for (long ym : {202402, 202403, 202404, 202405, 202406}) {
      static const int kDays[] = {0, 31, 29, 31, 30, 31, 30};
      for (int d = 1; d <= kDays[ym % 100]; ++d) Calendar(1, ym * 100 + d, 1);
    }
    for (int k = 1; k <= 10; ++k) {
      StRESNINFO r{};
      r.ReasonID = 20 + k, r.TallyKind = k;
      std::snprintf(r.ReasonName, sizeof r.ReasonName, "R%d", k);
      ASSERT_EQ(acr_->InsertResnInfo(&r, 0), 0);
    }
    Employee(1, "山田太郎");
    Employee(2, "佐藤花子");
    Employee(3, "鈴木一郎");
    ASSERT_EQ(ClDataAcr::CommitTrans(16), 0);
  }
  void Group(long id, long closeDay, long dayChange) {
    StSGRPINFO g{};
    g.GroupID = static_cast<int32_t>(id), g.WorkCloseDay = static_cast<int32_t>(closeDay);
    g.DayChangeTime = static_cast<int32_t>(dayChange);
    std::snprintf(g.GroupName, sizeof g.GroupName, "本社");
    ASSERT_EQ(acr_->InsertSgrpInfo(&g, 0), 0);
    for (int s = 1; s <= 15; ++s) {
      StSSTDINFO st{};
      st.GroupID = g.GroupID, st.StdID = s;
      std::snprintf(st.StdName, sizeof st.StdName, s == 1 ? "通常" : "基準%d", s);
      ASSERT_EQ(acr_->InsertSstdInfo(&st, 0), 0);
      for (int c = 1; c <= 10; ++c) {
        StSTDTINFO t{};
        t.GroupID = g.GroupID, t.StdID = s, t.StdTimeCode = c;
        t.StartTime = t.EndTime = t.TimeSetting = -1;
        if (s == 1 && c == 2) t.StartTime = Hm(8), t.EndTime = Hm(17), t.TimeSetting = Hm(8);
        if (s == 1 && c == 4) t.StartTime = Hm(18), t.EndTime = Hm(22), t.TimeSetting = Hm(4);
        if (s == 1 && c == 6) t.StartTime = Hm(12), t.EndTime = Hm(13), t.TimeSetting = Hm(1);
        if (s == 1 && c == 9) t.EndTime = Hm(12);
        if (s == 1 && c == 10) t.StartTime = Hm(13);
        ASSERT_EQ(acr_->InsertStdtInfo(&t, 0), 0);
      }
      for (int c = 1; c <= 11; ++c) {
        StSTDFINFO f{};
        f.GroupID = g.GroupID, f.StdID = s, f.FractionCode = c;
        ASSERT_EQ(acr_->InsertStdfInfo(&f, 0), 0);
      }
      for (int c = 1; c <= 5; ++c) {
        StSTDSINFO t{};
        t.GroupID = g.GroupID, t.StdID = s, t.SumConditionCode = c;
        ASSERT_EQ(acr_->InsertStdsInfo(&t, 0), 0);
      }
    }
  }
  void Calendar(long group, long ymd, long std) {
    StGCALINFO c{};
    c.GroupID = static_cast<int32_t>(group), c.CalYMD = Ole(ymd), c.StdID = static_cast<int32_t>(std);
    std::snprintf(c.StdName, sizeof c.StdName, std == 1 ? "通常" : "基準%ld", std);
    ASSERT_EQ(acr_->InsertGcalInfo(&c, 0), 0);
  }
  void Employee(long id, const char* name, long group = 1) {
    StSHEDINFO s{};
    s.ShainID = static_cast<int32_t>(id), s.WorkGroupID = static_cast<int32_t>(group);
    s.PaidHolidayStdTime = Hm(8);
    std::snprintf(s.Name, sizeof s.Name, "%s", name);
    ASSERT_EQ(acr_->InsertShedInfo(&s, 0), 0);
  }
  void Pair(long kind, long shain, const char* code1, const char* code2) {
    StCMPRINFO c{};
    c.Type = static_cast<int32_t>(kind), c.ShainID = static_cast<int32_t>(shain);
    std::snprintf(c.MatchCode1, sizeof c.MatchCode1, "%s", code1);
    std::snprintf(c.MatchCode2, sizeof c.MatchCode2, "%s", code2);
    ASSERT_EQ(acr_->InsertCmprInfo(&c, 1), 0) << wmtest::Detail();
  }
  // Windows paths of files in the C: drive of this test's data root.
  std::string CPath(const char* name) { return std::string("C:\\") + name; }
  std::string Host(const std::string& win) { return wp::ToHostPath(win); }
  std::string Fixture(const char* name) { return Win(std::string(WM_TESTDATA) + "/work/d060/" + name); }
};

}  // namespace d060test
