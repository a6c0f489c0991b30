// A private Xvfb for one test process. Each server is started on a display
// number we name ourselves: Xvfb's lock file then decides atomically who owns
// it, and a taken number makes the server exit so we try the next. (Letting
// the server probe for a free number with -displayfd alone is not safe in
// parallel: a probing server unlinks another server's socket.) Every wait is
// bounded. No Xlib here, so any test may include it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace wmtest {

inline long XvfbNowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

inline std::string XvfbWhich(const char* tool) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    std::string p = std::string(dir) + tool;
    struct stat st;
    if (stat(p.c_str(), &st) == 0) return p;
  }
  return {};
}

struct XvfbServer {
  pid_t pid = 0;
  std::string display;  // ":N" once started

  ~XvfbServer() { Stop(); }

  // Starts the server; false when Xvfb is absent or no number could be had.
  bool Start(const char* screen = "1280x1024x24") {
    const std::string xvfb = XvfbWhich("Xvfb");
    if (xvfb.empty()) return false;
    // Far above the numbers a probing server or a desktop would take, and
    // spread by process id so parallel tests rarely meet at all.
    const int base = 200 + static_cast<int>(getpid() % 1000) * 7;
    const long deadline = XvfbNowMs() + 20000;
    for (int i = 0; i < 64 && XvfbNowMs() < deadline; ++i)
      if (TryOne(xvfb, base + i, screen, deadline)) return true;
    return false;
  }

  void Stop() {
    if (!pid) return;
    kill(pid, SIGTERM);
    if (!Reap(pid, 5000)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = 0;
    display.clear();
  }

  // Waits at most ms for a child to end.
  static bool Reap(pid_t p, long ms) {
    const long end = XvfbNowMs() + ms;
    for (;;) {
      if (waitpid(p, nullptr, WNOHANG) == p) return true;
      if (XvfbNowMs() > end) return false;
      usleep(10000);
    }
  }

 private:
  bool TryOne(const std::string& xvfb, int num, const char* screen, long deadline) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string name = ":" + std::to_string(num);
    pid_t p = fork();
    if (p == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      // The server ends with the test, however the test ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      std::string fd = std::to_string(fds[1]);
      execl(xvfb.c_str(), "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
            "tcp", "-noreset", nullptr);
      _exit(127);
    }
    close(fds[1]);
    if (p < 0) {
      close(fds[0]);
      return false;
    }
    // The server writes its number once it accepts clients; a taken number
    // makes it exit, which closes the pipe.
    std::string got;
    pollfd pf{fds[0], POLLIN, 0};
    while (got.find('\n') == std::string::npos) {
      const long left = deadline - XvfbNowMs();
      if (left <= 0) break;
      int r = poll(&pf, 1, static_cast<int>(left < 200 ? left : 200));
      if (r < 0) break;
      if (r == 0) continue;
      char buf[16];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (got.find('\n') != std::string::npos && std::stoi(got) == num) {
      pid = p;
      display = name;
      return true;
    }
    kill(p, SIGKILL);
    waitpid(p, nullptr, 0);
    return false;
  }
};

// Runs an X tool (xdotool, ...) on the display with a time limit; its exit
// status, -1 when it ran past the limit or died.
inline int XvfbRun(const std::string& display, const std::vector<std::string>& args, long ms = 10000) {
  pid_t p = fork();
  if (p == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> v;
    for (auto& a : args) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    execv(v[0], v.data());
    _exit(127);
  }
  const long end = XvfbNowMs() + ms;
  while (XvfbNowMs() < end) {
    int st = 0;
    if (waitpid(p, &st, WNOHANG) == p) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    usleep(20000);
  }
  kill(p, SIGKILL);
  waitpid(p, nullptr, 0);
  return -1;
}

}  // namespace wmtest
