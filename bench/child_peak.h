// Peak resident memory of one operation in a fresh process: the benchmark
// runs itself again as `--child <op> <fd>` and the child writes its own
// high-water mark (VmHWM) to the pipe `fd` when the operation succeeded.
// The child's rusage peak cannot be used: Linux counts in it the forked
// image of the parent before the exec, so a child of a large parent
// reported the parent's size whatever it did.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "own_peak.h"

// The child's peak in MB, -1 when it failed.
inline double ChildPeakMB(const char* op) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    char self[4096] = {};
    const std::string fd = std::to_string(fds[1]);
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) execl(self, self, "--child", op, fd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char text[32] = {};
  size_t got = 0;
  for (ssize_t r; got < sizeof text - 1 && (r = read(fds[0], text + got, sizeof text - 1 - got)) > 0;) got += size_t(r);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const long kb = std::atol(text);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && kb > 0 ? double(kb) / 1024 : -1;
}

// A benchmark's main that runs `child(op)` instead when started as
// `--child <op> <fd>`, and writes the child's peak in kB to fd.
inline int BenchMainWithChildren(int argc, char** argv, int (*child)(const std::string&)) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
    const int rc = child(argv[2]);
    if (rc != 0) return rc;
    const std::string out = std::to_string(OwnPeakKB());
    return write(std::atoi(argv[3]), out.data(), out.size()) == ssize_t(out.size()) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
