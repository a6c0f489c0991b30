// Clock, sleeping and debug output on POSIX clocks. (No <chrono>: its
// literal suffixes do not convert to the CP932 execution character set.)
#include "win/clock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iconv.h>
#include <mutex>
#include <sched.h>
#include <string>
#include <sys/time.h>

#include "win/errors.h"

// Supplies tick counts, sleeping, calendar time and debug output through POSIX calls. Tick counts
// come from the monotonic clock, so setting the system time does not disturb them, while
// GetLocalTime and GetSystemTime share one helper on the real-time clock. Debug text is converted
// to UTF-8 and written to stderr only when an environment variable is set.
ULONGLONG GetTickCount64() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u;
}

// Keeps the low 32 bits, which wrap after about 49.7 days; compare ticks by unsigned subtraction.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    sched_yield();
    return;
  }
  // INFINITE never returns; the loop restarts the sleep each hour or after a signal.
  if (dwMilliseconds == INFINITE) {
    for (;;) {
      timespec forever{3600, 0};
      nanosleep(&forever, nullptr);
    }
  }
  // 1500 ms becomes 1 s and 500000000 ns; nanosleep rejects a nanosecond part of a full second or
  // more.
  timespec req{static_cast<time_t>(dwMilliseconds / 1000), static_cast<long>(dwMilliseconds % 1000) * 1000000L};
  // Signals cut nanosleep short; sleep out the remainder.
  while (nanosleep(&req, &req) == -1 && errno == EINTR) {
  }
}

namespace {
void ClockFill(LPSYSTEMTIME st, const std::tm& tm, long nsec) {
  st->wYear = static_cast<WORD>(tm.tm_year + 1900);
  st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st->wDay = static_cast<WORD>(tm.tm_mday);
  st->wHour = static_cast<WORD>(tm.tm_hour);
  st->wMinute = static_cast<WORD>(tm.tm_min);
  st->wSecond = static_cast<WORD>(tm.tm_sec > 59 ? 59 : tm.tm_sec);  // leap second
  st->wMilliseconds = static_cast<WORD>(nsec / 1000000L);
}

void Now(LPSYSTEMTIME st, bool local) {
  if (!st) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  if (local) localtime_r(&ts.tv_sec, &tm);
  else gmtime_r(&ts.tv_sec, &tm);
  ClockFill(st, tm, ts.tv_nsec);
}
}  // namespace

void GetLocalTime(LPSYSTEMTIME lpSystemTime) { Now(lpSystemTime, true); }
void GetSystemTime(LPSYSTEMTIME lpSystemTime) { Now(lpSystemTime, false); }

namespace {
// CP932 to UTF-8 for the developer's terminal; undecodable bytes become '?'.
std::string ToUtf8(const char* s) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // Without a converter the text is passed on unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return s;
  size_t inLeft = std::strlen(s);
  char* in = const_cast<char*>(s);
  char buf[512];
  while (inLeft > 0) {
    char* o = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    // E2BIG only means buf is full, so the loop goes on with the rest. Other errors skip one byte,
    // which guarantees progress.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += '?';
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}
}  // namespace

void OutputDebugStringA(LPCSTR lpOutputString) {
  // The environment is read on each call, before any conversion work.
  if (!lpOutputString || !std::getenv("WAGEMONT_DEBUG")) return;
  std::string text = ToUtf8(lpOutputString);
  static std::mutex mu;  // keep lines of different threads apart
  std::lock_guard<std::mutex> lock(mu);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}
