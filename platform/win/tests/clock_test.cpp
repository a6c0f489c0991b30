/*
 * Checks the tick counters, the wall clocks and the debug output of the Windows layer against
 * outside references: a sleep of known length, the C library's broken-down time, and captured
 * stderr. The tests are independent of each other, and only the last touches process-wide state,
 * the WAGEMONT_DEBUG variable.
 */
#include "win/clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

#include "win/oledate.h"

namespace {

TEST(Clock, TicksAdvanceAcrossASleep) {
  ULONGLONG t0 = GetTickCount64();
  DWORD s0 = GetTickCount();
  Sleep(30);
  ULONGLONG t1 = GetTickCount64();
  EXPECT_GE(t1 - t0, 30u);
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - s0), 30u);  // unsigned difference survives the wrap
  EXPECT_LE(static_cast<DWORD>(GetTickCount64()) - GetTickCount(), 5u);
  Sleep(0);  // yields, returns
}

TEST(Clock, LocalAndSystemTimeAgreeWithTheCLibrary) {
  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  time_t now = std::time(nullptr);
  std::tm lt{}, gt{};
  localtime_r(&now, &lt);
  gmtime_r(&now, &gt);
  COleDateTime fromLocal(local);
  // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
  // 2024.
  COleDateTime ref(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
  EXPECT_LT(std::abs((fromLocal - ref).GetTotalSeconds()), 2.0);
  COleDateTime fromUtc(utc);
  COleDateTime refUtc(gt.tm_year + 1900, gt.tm_mon + 1, gt.tm_mday, gt.tm_hour, gt.tm_min, gt.tm_sec);
  EXPECT_LT(std::abs((fromUtc - refUtc).GetTotalSeconds()), 2.0);
  // SYSTEMTIME numbers Sunday 0 and COleDateTime numbers it 1, hence the - 1.
  EXPECT_EQ(local.wDayOfWeek, fromLocal.GetDayOfWeek() - 1);
  EXPECT_LT(local.wMilliseconds, 1000);
  GetLocalTime(nullptr);  // ignored, no crash
}

TEST(Clock, DebugOutputOnlyWhenAsked) {
  unsetenv("WAGEMONT_DEBUG");
  testing::internal::CaptureStderr();
  OutputDebugString("ダイアログ非表示\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // Same process as the half above, so a setting read once and remembered would fail here.
  setenv("WAGEMONT_DEBUG", "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugString("ダイアログ非表示\n");  // a CP932 literal reaches the terminal as UTF-8
  OutputDebugStringA(nullptr);
  std::string got = testing::internal::GetCapturedStderr();
  unsetenv("WAGEMONT_DEBUG");
  EXPECT_EQ(got, reinterpret_cast<const char*>(u8"ダイアログ非表示\n"));
}

}  // namespace
