#include "win/sync.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "win/errors.h"

namespace {

std::string Unique(const char* base) { return std::string(base) + "_" + std::to_string(::getpid()) + "_" + std::to_string(::rand()); }

// Runs fn in a child process and returns its exit code.
int InChild(const std::function<int()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(fn());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Two pipes to step a child holding an object.
struct Holder {
  int toChild[2], toParent[2];
  pid_t pid = -1;
  void Start(const std::function<bool()>& take) {
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid = ::fork();
    if (pid == 0) {
      char ok = take() ? 'y' : 'n';
      (void)!::write(toParent[1], &ok, 1);
      char c;
      (void)!::read(toChild[0], &c, 1);
      ::_exit(0);  // dies holding whatever it took
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
  }
  void Kill() {
    char c = 'x';
    (void)!::write(toChild[1], &c, 1);
    int status;
    ::waitpid(pid, &status, 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
  }
};

TEST(NamedMapping, SecondHolderSeesItAndDeadHolderReleasesIt) {
  const std::string name = Unique("KWENMARK25");
  // Nobody holds it yet.
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  Holder h;
  h.Start([&] {
    HANDLE m = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, name.c_str());
    if (!m || GetLastError() == ERROR_ALREADY_EXISTS) return false;
    auto* p = static_cast<char*>(MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!p) return false;
    std::strcpy(p, "held");
    return true;
  });
  // While the child lives the mapping exists, with what it wrote.
  HANDLE o = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(o, nullptr);
  auto* view = static_cast<char*>(MapViewOfFile(o, FILE_MAP_READ, 0, 0, 256));
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view, "held");
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_FALSE(UnmapViewOfFile(view));
  EXPECT_TRUE(CloseHandle(o));
  HANDLE c = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, ("Global\\" + name).c_str());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(c);

  h.Kill();
  // The holder died: the name is free and a new mapping starts zeroed.
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  HANDLE n = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, name.c_str());
  ASSERT_NE(n, nullptr);
  EXPECT_NE(GetLastError(), ERROR_ALREADY_EXISTS);
  auto* fresh = static_cast<char*>(MapViewOfFile(n, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh[0], 0);
  // A child now sees ours.
  EXPECT_EQ(InChild([&] { return OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()) ? 1 : 0; }), 1);
  UnmapViewOfFile(fresh);
  CloseHandle(n);
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
}

TEST(NamedMutex, ExistsWhileHeldAndOwnershipIsExclusive) {
  const std::string name = "Global\\" + Unique("KWENMARK25_G");
  HANDLE m = CreateMutex(nullptr, FALSE, name.c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // A second start (a child process) finds it existing.
  EXPECT_EQ(InChild([&] {
              HANDLE x = CreateMutex(nullptr, FALSE, name.c_str());
              return x && GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0;
            }),
            1);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // owners may take it again
  // Another process cannot take it, and times out.
  EXPECT_EQ(InChild([&] {
              HANDLE x = OpenMutex(SYNCHRONIZE, FALSE, name.c_str());
              return x && WaitForSingleObject(x, 50) == WAIT_TIMEOUT ? 1 : 0;
            }),
            1);
  // Nor can another thread of this process.
  DWORD other = 0;
  std::thread([&] { other = WaitForSingleObject(m, 20); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  std::thread([&] { other = ReleaseMutex(m); }).join();
  EXPECT_FALSE(other);  // not the owner
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  EXPECT_EQ(InChild([&] {
              HANDLE x = OpenMutex(SYNCHRONIZE, FALSE, name.c_str());
              return x && WaitForSingleObject(x, 1000) == WAIT_OBJECT_0 && ReleaseMutex(x) ? 1 : 0;
            }),
            1);
  CloseHandle(m);
  EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, name.c_str()), nullptr);
}

TEST(NamedMutex, DeadOwnerLeavesItAbandonedNotBlocked) {
  const std::string name = Unique("KWENMARK25_G");
  Holder h;
  h.Start([&] {
    HANDLE x = CreateMutex(nullptr, TRUE, name.c_str());
    return x && GetLastError() == ERROR_SUCCESS;
  });
  HANDLE m = CreateMutex(nullptr, TRUE, name.c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);  // and not owned
  EXPECT_EQ(WaitForSingleObject(m, 30), WAIT_TIMEOUT);
  h.Kill();
  EXPECT_EQ(WaitForSingleObject(m, 1000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
}

TEST(NamedObjects, NamesBecomeSafeFileNames) {
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"KWENMARK25", "map-KWENMARK25"},
      {"Global\\KWENMARK25_G", "map-KWENMARK25_G"},
      {"Local\\a", "map-a"},
      {"../../etc/passwd", "map-..%2F..%2Fetc%2Fpasswd"},
      {"a\\b c", "map-a%5Cb%20c"},
  };
  for (const auto& c : cases) EXPECT_EQ(wp::NamedObjectFileName("map", c.name), c.file) << c.name;
  EXPECT_LE(wp::NamedObjectFileName("map", std::string(500, 'x').c_str()).size(), 200u);
  std::string folder = wp::NamedObjectFolder();
  ASSERT_FALSE(folder.empty());
  struct stat st;
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST(Handles, BadHandlesFail) {
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x12345)));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x12345), 0), WAIT_FAILED);
  HANDLE m = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_FAILED);  // a mapping is not waitable
  EXPECT_TRUE(CloseHandle(m));
  EXPECT_FALSE(CloseHandle(m));
}

}  // namespace
