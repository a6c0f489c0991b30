/*
 * Checks how programs are started, waited for and ended, how a command line is split, and how
 * files and addresses reach the desktop's opener. Small shell scripts under the fixture's data
 * root play the started programs: they write what they received to the file named by WM_ARGS_OUT,
 * and Lines reads it back for comparison. A started program runs on its own, so a test waits on
 * its handle or polls that file before comparing. PATH belongs to the whole process, so the tests
 * that put a fake opener in front of it restore it at their end.
 */
#include "win/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "sysb_fixture.h"
#include "win/errors.h"

namespace {

// Four backslashes before a quote become two and the quote still opens a quoted part, so the blank
// in "b c" does not split. The two backslashes in "back\\slash" stay two, since no quote follows
// them.
TEST(CommandLine, SplitsByWindowsRules) {
  struct Case {
    const char* cmd;
    std::vector<std::string> args;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  \"C:\\Program Files\\x.exe\"  \"a b\"\tc ", {"C:\\Program Files\\x.exe", "a b", "c"}},
      {"p \"q\\\"uote\"", {"p", "q\"uote"}},                  // \" is a quote
      {"p back\\\\slash a\\\\\\\\\"b c\"", {"p", "back\\\\slash", "a\\\\b c"}},  // 2n backslashes + quote
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},          // "" inside quotes
      {"p /f:KWENMARK25 /m:Global\\KWENMARK25_G /s:\"out text\"",
       {"p", "/f:KWENMARK25", "/m:Global\\KWENMARK25_G", "/s:out text"}},
      {"p \"表\" ソ\\\"", {"p", "表", "ソ\""}},  // trail byte 0x5C is no backslash
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(wp::SplitCommandLine(c.cmd), c.args) << c.cmd;
}

class ProcessTest : public DataRootTest {
 protected:
  // The base class is set up first, before paths are taken from C. The script's first redirection
  // truncates the file and the second appends, so line one is the working folder and the arguments
  // follow. Exit status 3 is what the first process test looks for.
  void SetUp() override {
    DataRootTest::SetUp();
    out_ = C("args.out");
    setenv("WM_ARGS_OUT", out_.c_str(), 1);
    // A helper that writes each argument on a line, and its folder.
    Touch(C("bin/args"), "#!/bin/sh\npwd > \"$WM_ARGS_OUT\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$WM_ARGS_OUT\"\nexit 3\n");
    ::chmod(C("bin/args").c_str(), 0755);
    std::filesystem::create_directories(C("work dir"));
  }
  // A file that does not exist yet gives an empty list, which lets callers poll with this.
  std::vector<std::string> Lines() {
    std::ifstream in(out_);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  std::string out_;
};

TEST_F(ProcessTest, CreateProcessPassesArgumentsAndWaits) {
  // CreateProcess takes a writable command line, hence a std::string and data(). The helper on
  // disk is bin/args without an extension, so this also checks that args.exe finds it.
  std::string cmd = "\"C:\\bin\\args.exe\" \"a b\" q\\\"uote 表";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                            "C:\\work dir", nullptr, &pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 3u);
  // The quotes around "a b" are gone and the escaped quote is kept, so three arguments arrive
  // after the folder line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{C("work dir"), "a b", "q\"uote", "表"}));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);

  std::string missing = "C:\\bin\\nothing.exe x";
  EXPECT_FALSE(CreateProcess(nullptr, missing.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // WinExec reports through its return value: 31 or less is an error, here 2 for a file not found,
  // and above 31 is success.
  EXPECT_EQ(WinExec("C:\\bin\\nothing.exe", 1), 2u);
  EXPECT_GT(WinExec("C:\\bin\\args \"x y\"", 1), 31u);
}

TEST_F(ProcessTest, TimedWaitAndTerminate) {
  // Ten seconds outlast the steps below, so the process is still running when TerminateProcess
  // ends it.
  std::string cmd = "Z:\\bin\\sleep 10";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 50), WAIT_TIMEOUT);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 7));
  // A zero timeout does not wait: the thread handle must already be signalled when
  // TerminateProcess returns.
  EXPECT_EQ(WaitForSingleObject(pi.hThread, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 7u);
  // A process that has ended cannot be ended again.
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 8));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST_F(ProcessTest, ShellOpensProgramsDocumentsAndAddresses) {
  // A stand-in desktop opener on PATH records what it was asked to open.
  Touch(C("fakebin/xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$WM_ARGS_OUT\"\n");
  ::chmod(C("fakebin/xdg-open").c_str(), 0755);
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The fake folder goes first so that its xdg-open wins over an installed one.
  setenv("PATH", (C("fakebin") + ":" + oldPath).c_str(), 1);

  SHELLEXECUTEINFO sei{};
  sei.cbSize = sizeof sei;
  // SEE_MASK_NOCLOSEPROCESS asks for the process handle in hProcess, which the waits below need
  // and the test must close.
  sei.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  sei.lpVerb = "open";
  sei.lpFile = "https://example.invalid/a b?x=1;rm -rf /";
  ASSERT_TRUE(ShellExecuteEx(&sei));
  ASSERT_NE(sei.hProcess, nullptr);
  EXPECT_EQ(WaitForSingleObject(sei.hProcess, 5000), WAIT_OBJECT_0);
  CloseHandle(sei.hProcess);
  // One line means one argument: the blank and the semicolon were not interpreted by a shell.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"https://example.invalid/a b?x=1;rm -rf /"}));

  Touch(C(U8(u8"給与.pdf")), "%PDF");
  sei.lpFile = "C:\\給与.pdf";
  ASSERT_TRUE(ShellExecuteEx(&sei));
  WaitForSingleObject(sei.hProcess, 5000);
  CloseHandle(sei.hProcess);
  EXPECT_EQ(Lines(), (std::vector<std::string>{C(U8(u8"給与.pdf"))}));

  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", "C:\\none.pdf", nullptr, nullptr, 1)), SE_ERR_FNF);
  // A program gets its parameters as arguments.
  intptr_t r = reinterpret_cast<intptr_t>(
      ShellExecute(nullptr, "open", "C:\\bin\\args.exe", "\"sql\" \"start\" \"PC\\INST\"", "C:\\work dir", 1));
  EXPECT_GT(r, 32);
  // ShellExecute hands back no process to wait on, so poll for up to 500 x 10 ms = 5 s. The
  // previous opener left one line, so four lines can only come from this helper.
  for (int i = 0; i < 500 && Lines().size() < 4; ++i) ::usleep(10000);
  EXPECT_EQ(Lines(), (std::vector<std::string>{C("work dir"), "sql", "start", "PC\\INST"}));

  // An opener that finds nothing to show the address or the document with
  // fails at once (xdg-open's status 3): no association, not success.
  Touch(C("fakebin/xdg-open"), "#!/bin/sh\nexit 3\n");
  sei.lpFile = "https://example.invalid/";
  // Cleared so that the null check below cannot be confused by the handle closed earlier.
  sei.hProcess = nullptr;
  EXPECT_FALSE(ShellExecuteEx(&sei));
  EXPECT_EQ(reinterpret_cast<intptr_t>(sei.hInstApp), SE_ERR_NOASSOC);
  EXPECT_EQ(sei.hProcess, nullptr);
  // The document exists this time, so the answer is a missing association, not a missing file.
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", "C:\\給与.pdf", nullptr, nullptr, 1)),
            SE_ERR_NOASSOC);
  setenv("PATH", oldPath.c_str(), 1);
}

// A text file has an association only when the desktop names a program for
// plain text, as the opener's xdg-mime beside it answers; an opener alone
// is trusted.
TEST_F(ProcessTest, ATextFileHasNoAssociationWithoutATextViewer) {
  Touch(C("fakebin/xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$WM_ARGS_OUT\"\n");
  ::chmod(C("fakebin/xdg-open").c_str(), 0755);
  Touch(C("result.txt"), "ok\r\n");
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (C("fakebin") + ":" + oldPath).c_str(), 1);
  auto open = [] { return reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", "C:\\result.txt", nullptr, nullptr, 1)); };
  EXPECT_GT(open(), 32) << "an opener without xdg-mime beside it";
  // Waits for the first opener's output, so that it does not arrive later and pass for that of a
  // case below.
  for (int i = 0; i < 500 && Lines().empty(); ++i) ::usleep(10000);
  EXPECT_EQ(Lines(), (std::vector<std::string>{C("result.txt")}));
  struct Case {
    const char* answer;
    bool shown;
  } cases[] = {{"", false}, {"\n", false}, {"org.example.Editor.desktop\n", true}};
  for (const Case& c : cases) {
    // The script prints its answer only for exactly this query; asked anything else it prints
    // nothing.
    Touch(C("fakebin/xdg-mime"), std::string("#!/bin/sh\n[ \"$*\" = 'query default text/plain' ] && printf '") +
                                     c.answer + "'\n");
    ::chmod(C("fakebin/xdg-mime").c_str(), 0755);
    // Removed before each case so that the final wait sees only what the last, successful open
    // wrote.
    std::filesystem::remove(out_);
    EXPECT_EQ(open() > 32, c.shown) << "xdg-mime answers [" << c.answer << "]";
  }
  // The opener it let through has written before its folder goes.
  for (int i = 0; i < 500 && Lines().empty(); ++i) ::usleep(10000);
  setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
