// A process killed at a point of its work, for the tests that prove that
// nothing is lost or left behind when the program is killed. The point is
// a file size: the child may write no file past `limit` bytes, and the
// first write past it kills it (SIGXFSZ, no handler runs, as with kill -9).
// Sweeping the limit over a run's file sizes kills it at every stage of
// its writing; the suite runs a few limits, a person the whole sweep.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wmtest {

// From here on this process dies on a write past `limit` bytes of any file
// (0: no limit again).
inline bool LimitFileSize(rlim_t limit) {
  signal(SIGXFSZ, SIG_DFL);
  rlimit r{};
  if (getrlimit(RLIMIT_FSIZE, &r) != 0) return false;
  r.rlim_cur = limit ? limit : r.rlim_max;  // the soft limit only: it can be raised again
  return setrlimit(RLIMIT_FSIZE, &r) == 0;
}

// How a child ended: its exit status, or 128 + the signal that killed it.
inline int EndOf(pid_t pid) {
  int st = 0;
  if (waitpid(pid, &st, 0) != pid) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

}  // namespace wmtest
