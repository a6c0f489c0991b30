// Peak resident memory of one operation in a fresh process: the benchmark
// runs itself again as `--child <op>` and reads the child's peak on exit.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

// The child's peak in MB, -1 when it failed.
inline double ChildPeakMB(const char* op) {
  pid_t pid = fork();
  if (pid == 0) {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) execl(self, self, "--child", op, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? double(ru.ru_maxrss) / 1024 : -1;
}

// A benchmark's main that runs `child(op)` instead when started as `--child <op>`.
inline int BenchMainWithChildren(int argc, char** argv, int (*child)(const std::string&)) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return child(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
