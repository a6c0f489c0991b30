// CUPS queues through libcups against a private cupsd with a file queue of
// its own (skipped where cupsd is not installed): the queue and its default
// are listed beside the virtual printer, and a document becomes a job.
#include <gtest/gtest.h>
#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ctime>

#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "wm_pdfcheck.h"

// Each test here gets its own scheduler process. The fixture writes two queues and their
// configuration under a temporary directory, spawns the daemon, points libcups at its socket and
// refreshes the library's printer list. The tests then print through the GDI sequence CreateDCA,
// StartDocA, StartPage, EndPage, EndDoc, and judge the result by what EndDoc returns, by the jobs
// libcups reports or by the spooled document. Teardown undoes the server setting and stops the
// daemon before its directory is deleted.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The monotonic clock keeps the polling deadlines right even if the wall clock is set meanwhile; 5
// s and 250000000 ns give 5.25.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

class CupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/sbin/cupsd", X_OK) != 0) GTEST_SKIP() << "cupsd is not installed";
    // The process id keeps parallel test runs apart; tests within one process reuse the name, so
    // whatever is left there is cleared first.
    dir_ = fs::temp_directory_path() / ("wm-cups-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    for (const char* sub : {"root", "cache", "spool", "logs", "state"}) fs::create_directories(dir_ / sub);
    // Under root the daemon is configured below to use the account nobody, which must still get
    // into directories that root created.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir_ / "spool", fs::perms::all);
    const std::string d = dir_.string();
    // PreserveJobFiles keeps a printed job's document in the spool, where the copies test reads it
    // back.
    std::ofstream(dir_ / "cupsd.conf") << "Listen " << d << "/cups.sock\nLogLevel warn\nErrorLog " << d
                                        << "/logs/error_log\nWebInterface No\nBrowsing No\nPreserveJobFiles Yes\n"
                                        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
    std::ofstream files(dir_ / "cups-files.conf");
    // FileDevice permits the file: URIs both queues print to, and every path stays inside the
    // test's directory.
    files << "FileDevice Yes\nServerRoot " << d << "/root\nCacheDir " << d << "/cache\nStateDir " << d
          << "/state\nRequestRoot " << d << "/spool\nTempDir " << d << "/spool\nErrorLog " << d
          << "/logs/error_log\nAccessLog " << d << "/logs/access_log\nPageLog " << d << "/logs/page_log\n";
    if (getuid() == 0) files << "User nobody\nGroup nogroup\nSystemGroup root\n";
    // The daemon reads this file as soon as it starts, so the buffered text has to be on disk
    // before the spawn.
    files.close();
    std::ofstream(dir_ / "root/printers.conf") << "<DefaultPrinter wmtest>\nInfo Wagemont test queue\nDeviceURI file://"
                                                << d << "/out.prn\nState Idle\nAccepting Yes\n</DefaultPrinter>\n"
                                                << "<Printer wmstop>\nInfo refuses jobs\nDeviceURI file://" << d
                                                << "/stop.prn\nState Stopped\nAccepting No\n</Printer>\n";
    const std::string conf = (dir_ / "cupsd.conf").string(), filesConf = (dir_ / "cups-files.conf").string();
    // With -f the daemon stays in the foreground, so pid_ remains the process that TearDown
    // signals and waits for.
    const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", filesConf.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    setenv("CUPS_SERVER", (dir_ / "cups.sock").c_str(), 1);
    cupsSetServer((dir_ / "cups.sock").c_str());
    // Ready when the queue answers; at most ten seconds.
    const double until = Now() + 10;
    // A daemon that is not listening yet yields no destinations, so the lookup gives null and the
    // loop tries again after 50 ms.
    bool ready = false;
    while (!ready && Now() < until) {
      cups_dest_t* dests = nullptr;
      const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
      ready = cupsGetDest("wmtest", nullptr, n, dests) != nullptr;
      cupsFreeDests(n, dests);
      const timespec pause{0, 50 * 1000 * 1000};
      if (!ready) nanosleep(&pause, nullptr);
    }
    ASSERT_TRUE(ready) << "the private cupsd did not answer";
    wp::RefreshPrinters();
  }
  // This also runs after a skipped or failed SetUp, hence the checks on pid_ and dir_. Waiting for
  // the daemon to exit keeps it from writing into the directory during removal.
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    wp::RefreshPrinters();
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  pid_t pid_ = 0;
  fs::path dir_;
};

TEST_F(CupsTest, QueuesAreListedAndADocumentBecomesAJob) {
  const auto names = wp::PrinterNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], wp::kVirtualPrinter);
  EXPECT_NE(std::find(names.begin(), names.end(), "wmtest"), names.end());
  EXPECT_EQ(wp::DefaultPrinterName(), "wmtest");
  DEVMODEA dm{};
  ASSERT_TRUE(wp::GetPrinterDefaults("wmtest", &dm));
  dm.dmCopies = 2;
  HDC dc = CreateDCA(nullptr, "wmtest", nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  // The title is compared with a UTF-8 literal below, so non-ASCII text must reach the queue as
  // UTF-8.
  DOCINFOA di{sizeof di, "給与明細", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  TextOutA(dc, 100, 100, "test", 4);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(EndDoc(dc), 1);
  DeleteDC(dc);
  cups_job_t* jobs = nullptr;
  // Finished jobs are requested too, since this one may already have been printed.
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "wmtest", 0, CUPS_WHICHJOBS_ALL);
  EXPECT_GE(n, 1);
  if (n > 0) {
    EXPECT_STREQ(jobs[0].title, reinterpret_cast<const char*>(u8"給与明細"));
  }
  cupsFreeJobs(n, jobs);
}

// Three copies of a three-page document, collated and not, to the file
// queue: the job's document holds nine pages in the order of the copies
// (the job asks for one copy: a PDF queue makes none of its own).
TEST_F(CupsTest, CopiesReachTheQueueAsNinePagesInOrder) {
  // Uncollated copies repeat each page before the next one; collated copies repeat the whole run
  // 123.
  struct Case {
    short collate;
    const char* order;
  } cases[] = {{DMCOLLATE_FALSE, "111222333"}, {DMCOLLATE_TRUE, "123123123"}};
  for (const Case& c : cases) {
    DEVMODEA dm{};
    ASSERT_TRUE(wp::GetPrinterDefaults("wmtest", &dm));
    dm.dmCopies = 3;
    dm.dmCollate = c.collate;
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    HDC dc = CreateDCA(nullptr, "wmtest", nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    DOCINFOA di{sizeof di, "copies", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &di), 0);
    for (const char* text : {"PAGE-1", "PAGE-2", "PAGE-3"}) {
      ASSERT_GT(StartPage(dc), 0);
      TextOutA(dc, 200, 200, text, 6);
      ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
    // The job is done when the queue holds no job still to print; thirty seconds at most.
    const double until = Now() + 30;
    // Starting at 1 forces at least one query. An error returns -1, which ends the loop and fails
    // the assertion after it.
    int pending = 1;
    while (pending > 0 && Now() < until) {
      cups_job_t* jobs = nullptr;
      pending = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "wmtest", 0, CUPS_WHICHJOBS_ACTIVE);
      cupsFreeJobs(pending, jobs);
      const timespec pause{0, 50 * 1000 * 1000};
      if (pending > 0) nanosleep(&pause, nullptr);
    }
    ASSERT_EQ(pending, 0) << "the job was not printed";
    // The document the queue was given, kept in its spool under the job's number.
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "wmtest", 0, CUPS_WHICHJOBS_ALL);
    // The second case still sees the first one's job in the history, so the highest id picks the
    // newest.
    int last = 0;
    for (int i = 0; i < n; ++i) last = std::max(last, jobs[i].id);
    cupsFreeJobs(n, jobs);
    char name[32];
    // Job 7 gives d00007-001, the first document of that job.
    std::snprintf(name, sizeof name, "d%05d-001", last);
    const std::string doc = (dir_ / "spool" / name).string();
    ASSERT_TRUE(fs::exists(doc)) << c.collate;
    std::string seen;
    const std::string text = wmpdf::Text(doc).text;
    // The digit sits five characters past each match, and stepping by six moves beyond it:
    // "PAGE-1PAGE-2" yields "12".
    for (size_t at = 0; (at = text.find("PAGE-", at)) != std::string::npos; at += 6) seen += text[at + 5];
    EXPECT_EQ(seen, c.order) << c.collate;
  }
}

// The stopped queue still lets the document and page start; the refusal shows only when EndDoc
// hands the job over.
TEST_F(CupsTest, AQueueThatRefusesTheJobIsAFailure) {
  HDC dc = CreateDCA(nullptr, "wmstop", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOA di{sizeof di, "refused", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  DeleteDC(dc);
}

}  // namespace
