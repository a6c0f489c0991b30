// How much memory one operation takes at its peak, measured in a child
// process so that a reader that would allocate gigabytes cannot take the
// test machine with it: the child's address space is capped, and an
// allocation beyond the cap ends the child, which counts as failure.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace wmtest {

namespace peakmem_detail {
inline long StatusKb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (!std::strncmp(line, field, n) && line[n] == ':') kb = std::atol(line + n + 1);
  std::fclose(f);
  return kb;
}
}  // namespace peakmem_detail

// The growth of the resident set's peak, in kilobytes, while work runs in
// a child whose address space may grow by at most capMb; -1 when the child
// failed (an allocation refused, a crash).
inline long PeakGrowthKb(const std::function<void()>& work, long capMb = 512) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    close(fds[0]);
    const long vm = peakmem_detail::StatusKb("VmSize");
    rlimit cap{static_cast<rlim_t>(vm + capMb * 1024) * 1024, static_cast<rlim_t>(vm + capMb * 1024) * 1024};
    setrlimit(RLIMIT_AS, &cap);
    if (FILE* c = std::fopen("/proc/self/clear_refs", "w")) {  // restarts the peak from here
      std::fputs("5", c);
      std::fclose(c);
    }
    const long before = peakmem_detail::StatusKb("VmRSS");
    try {
      work();
    } catch (...) {  // never back into the test runner: the child ends here
      _exit(2);
    }
    const long growth = peakmem_detail::StatusKb("VmHWM") - before;
    const ssize_t w = write(fds[1], &growth, sizeof growth);
    _exit(w == sizeof growth ? 0 : 1);
  }
  close(fds[1]);
  long growth = -1;
  const ssize_t r = read(fds[0], &growth, sizeof growth);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (r != sizeof growth || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return growth;
}

}  // namespace wmtest
