// The exit backup offer (notice, do-not-show setting, backup of the open
// company into a file of the backup folder), the data choice dialog, and
// a company restored from a backup file.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AppStart.h"
#include "ClDataAcr.h"
#include "ClDataConvert.h"
#include "ClDataUpgrader.h"
#include "ClFileMgr.h"
#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTblAcr.h"
#include "DataDlgs.h"
#include "DataVersions.h"
#include "MainFrm.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "win/commdlg.h"
#include "win/files.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "wm_earlierexport.h"
#include "wm_rawsql.h"
#include "wm_testcompany.h"

namespace {
class ExitTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(StartWithCompany(app_, driver_)) << Detail();
    frame_ = AppMainFrame();
    ASSERT_NE(frame_, nullptr);
    // Backups go to a folder of this test's data root.
    std::snprintf(folder_, sizeof folder_, "C:\\backups");
    ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "F0400925", folder_, sizeof folder_), 0);
    fs::create_directories(root_ / "drives/c/backups");
  }
  void TearDown() override {
    DialogScript() = nullptr;
    ClSaveMgr::Instance()->SetSaveData(2, "ZAM00001", &one_, 4);
    EndProgram(frame_, driver_, app_);
    AppTest::TearDown();
  }
  // The open company's database, its department codes (its name checked)
  // and two changes to it.
  static IZAMDatabase* Company() {
    IZAMDatabase* db = nullptr;
    _CDataMgr::Instance()->GetSysSrvDBObject()->GetDataObject(&db);
    return db;
  }
  static std::vector<int32_t> Departments(const char* name) {
    ClDataAcr acr;
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1, "SELECT BUMNT_DeptCode FROM BUMNT ORDER BY BUMNT_DeptCode", b, 1, 8, &rows), 0);
    std::vector<int32_t> v(static_cast<size_t>(rows));
    for (long i = 0; i < rows; ++i) acr.GetCacheData(4, reinterpret_cast<char*>(&v[size_t(i)]), i);
    StCOMPINFO comp{};
    EXPECT_EQ(ClTblAcr::Instance()->GetCompInfo(&comp), 0) << Detail();
    EXPECT_STREQ(comp.CompanyName, name);
    return v;
  }
  static void Dept(long code) {
    wmtest::InsertRow(Company(), "BUMNT",
                      {{"DaiIchiCode", std::to_string(code)}, {"DeptCode", std::to_string(code)}, {"DeptName", "'部'"}});
  }
  static void Rename(const char* name) {
    Company()->Execute((std::string("UPDATE COMPT SET COMPT_CompanyName = '") + name + "'").c_str());
  }
  std::vector<fs::path> Backups() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(root_ / "drives/c/backups")) out.push_back(e.path());
    return out;
  }
  // Records each exit notice and closes it, checking "do not show" when asked.
  void WatchNotice(bool noShow) {
    DialogScript() = [this, noShow](HWND a) {
      if (::GetDlgItem(a, IDC_FILE_PATH)) {  // the file offered is taken
        ::PostMessage(a, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
      }
      if (!::GetDlgItem(a, IDC_END_OK)) return false;
      notices_.push_back(WmTestDriver::Text(::GetDlgItem(a, IDC_END_TEXT)));
      HWND note = ::GetDlgItem(a, IDC_END_NOTE);
      notes_.push_back(::IsWindowVisible(note) ? WmTestDriver::Text(note) : std::string());
      cloudShown_.push_back(::IsWindowVisible(::GetDlgItem(a, IDC_END_CLOUD)) != 0);
      if (noShow) ::SendMessage(::GetDlgItem(a, IDC_END_NOSHOW), BM_SETCHECK, BST_CHECKED, 0);
      ::PostMessage(a, WM_COMMAND, MAKEWPARAM(IDC_END_OK, BN_CLICKED), 0);
      return true;
    };
  }
  WmTestDriver driver_;
  ClZAMApp app_;
  ClMainFrame* frame_ = nullptr;
  char folder_[257] = {};
  std::vector<std::string> notices_, notes_;
  std::vector<bool> cloudShown_;
  int32_t one_ = 1;
  int shownExit_ = 0;
};
}  // namespace

TEST_F(ExitTest, OfferFollowsTheExitKind) {
  // The export kinds write an export file (kind 1 where the user says),
  // the backup kind a backup file; each notice names what it makes, and
  // where a file is made at once, that the earlier ones all stay there.
  struct Case {
    const char* name;
    long kind;
    bool notice, cloud;
    const char* file;  // extension of the file made
    const char* note;
  } cases[] = {
      {"nothing", 2, false, false, nullptr, ""},
      {"export at once", 0, true, true, ".kxp",
       "※会社データのエクスポートファイルを「C:\\backups\\」に作成します。"
       "以前に作成したファイルも削除されず、すべてこのフォルダに残ります。"},
      {"export dialog", 1, true, false, ".kxp", "※会社データのエクスポートファイルを、次に指定する場所に作成します。"},
      {"backup at once", 3, true, true, ".bak",
       "※バックアップファイルを「C:\\backups\\」に作成します。"
       "以前に作成したファイルも削除されず、すべてこのフォルダに残ります。"},
  };
  for (const Case& c : cases) {
    notices_.clear();
    notes_.clear();
    cloudShown_.clear();
    std::vector<fs::path> before = Backups();
    WatchNotice(false);
    frame_->EnableWindow(TRUE);
    EXPECT_EQ(frame_->OfferExitBackup(c.kind, 0), 1) << c.name << Detail();
    ASSERT_EQ(notices_.size(), c.notice ? 1u : 0u) << c.name;
    if (c.notice) {
      EXPECT_NE(notices_[0].find("Wagemont終了時にデータバックアップを行います。"), std::string::npos) << c.name;
      EXPECT_EQ(cloudShown_[0], c.cloud) << c.name;
      EXPECT_EQ(notes_[0], c.note) << c.name << ": " << wpcom::Cp932ToUtf8(notes_[0].c_str());
    }
    std::vector<fs::path> after = Backups();
    ASSERT_EQ(after.size(), before.size() + (c.file ? 1 : 0)) << c.name << Detail();
    for (const fs::path& p : after) {
      if (std::find(before.begin(), before.end(), p) != before.end()) continue;
      EXPECT_EQ(p.extension().string(), c.file) << c.name;
      std::string head(4, '\0');
      std::ifstream(p, std::ios::binary).read(head.data(), 4);
      EXPECT_EQ(head, std::string(c.file) == ".kxp" ? "KXPT" : head) << c.name;
    }
  }
  // With no company open nothing can be backed up: no notice says it will.
  ASSERT_EQ(ClInitiator::Instance()->ChangeCompany(-1), 0);
  for (long kind : {0L, 1L, 3L, 4L}) {
    notices_.clear();
    WatchNotice(false);
    EXPECT_EQ(frame_->OfferExitBackup(kind, 0), 1) << kind;
    EXPECT_TRUE(notices_.empty()) << kind;
  }
  ASSERT_EQ(ClInitiator::Instance()->ChangeCompany(1), 0) << Detail();
}

TEST_F(ExitTest, DoNotShowAgainKeepsTheBackup) {
  WatchNotice(true);
  EXPECT_EQ(frame_->OfferExitBackup(3, 0), 1);
  EXPECT_EQ(notices_.size(), 1u);
  int32_t saved = 0;
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "ZAM00001", &saved, 4), 0);
  EXPECT_EQ(saved, 1);
  frame_->EnableWindow(TRUE);
  EXPECT_EQ(frame_->OfferExitBackup(3, 0), 1);
  EXPECT_EQ(notices_.size(), 1u) << "no second notice";
  EXPECT_EQ(Backups().size(), 2u) << "both exits backed up";
}

TEST_F(ExitTest, FailedBackupIsReportedNotSuccess) {
  WatchNotice(false);
  // The backup folder is a file: nothing can be written under it.
  std::ofstream(root_ / "drives/c/blocker") << "x";
  char blocked[257] = "C:\\blocker\\";
  ClSaveMgr::Instance()->SetSaveData(2, "F0400925", blocked, sizeof blocked);
  const size_t files = Backups().size();
  EXPECT_LT(frame_->OfferExitBackup(3, 0), 0);
  EXPECT_EQ(Backups().size(), files);
}

TEST_F(ExitTest, BackupFolderFromSettingOrDocuments) {
  char out[300] = {};
  frame_->GetBackupFolder(out, sizeof out);
  EXPECT_STREQ(out, "C:\\backups\\");
  char none[257] = {};
  ClSaveMgr::Instance()->SetSaveData(2, "F0400925", none, sizeof none);
  frame_->GetBackupFolder(out, sizeof out);
  CString docs;
  ClFileMgr::Instance()->GetMyDocKvrPath(docs);
  ClFileMgr::AddBackSlash(docs);
  EXPECT_STREQ(out, docs.GetString());
}

TEST_F(ExitTest, RestoreMakesACompanyFromTheBackup) {
  WatchNotice(false);
  ASSERT_EQ(frame_->OfferExitBackup(3, 0), 1);
  frame_->EnableWindow(TRUE);
  std::vector<fs::path> files = Backups();
  ASSERT_EQ(files.size(), 1u) << Detail();
  std::string win = "C:\\backups\\" + files[0].filename().string();
  long number = 0;
  ASSERT_EQ(ClInitiator::Instance()->RestoreCompany(win.c_str(), &number), 0) << Detail();
  EXPECT_EQ(number, 2);
  StCOMPINFO comp{};
  ASSERT_EQ(ClTblAcr::Instance()->GetCompInfo(&comp), 0) << Detail();
  EXPECT_STREQ(comp.CompanyName, "新しい会社");
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2);
  // A file that is no backup makes nothing.
  std::ofstream(root_ / "drives/c/backups/junk.bak") << "junk";
  EXPECT_LT(ClInitiator::Instance()->RestoreCompany("C:\\backups\\junk.bak", &number), 0);
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2);
}

// A backup file of a full set and two differentials after it, made by the
// instance's own statements: the restore brings the company to the last
// differential (each holds every change since the full set), not to the
// full set alone.
TEST_F(ExitTest, RestoreReachesTheLastDifferentialAfterTheFullSet) {
  const char* file = "C:\\backups\\diff.bak";
  _CSysDB* sys = _CDataMgr::Instance()->GetSysDBObject();
  ASSERT_NE(sys, nullptr);
  ASSERT_NE(Company(), nullptr);
  Dept(10);
  ASSERT_EQ(ClInitiator::Instance()->BackupCompany(file), 0) << Detail();
  Rename("第一差分");
  Dept(20), Dept(30);
  ASSERT_EQ(sys->Backup(1, 0, file, 1, 0, "Wagemont"), 0) << Detail();
  Rename("第二差分");
  Dept(40);
  Company()->Execute("DELETE FROM BUMNT WHERE BUMNT_DeptCode = 20");
  ASSERT_EQ(sys->Backup(1, 0, file, 1, 0, "Wagemont"), 0) << Detail();
  const std::vector<int32_t> last = Departments("第二差分");
  ASSERT_EQ(last, (std::vector<int32_t>{10, 30, 40}));
  long sets = 0;
  _SBKUPLIST* list = nullptr;
  ASSERT_EQ(sys->BackupList(0, file, &sets, &list), 0) << Detail();
  CoTaskMemFree(list);
  ASSERT_EQ(sets, 3);
  Rename("復元前");
  Dept(50);
  long number = 0;
  ASSERT_EQ(ClInitiator::Instance()->RestoreCompany(file, &number), 0) << Detail();
  EXPECT_EQ(number, 2);
  EXPECT_EQ(Departments("第二差分"), last);
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2);
}

// A differential of the file that builds on a full backup made elsewhere
// (a backup to another file came between) is passed over: the restore
// takes the last differential that completes the file's own full set.
TEST_F(ExitTest, RestorePassesOverADifferentialOfAnotherFullBackup) {
  const char* file = "C:\\backups\\mixed.bak";
  _CSysDB* sys = _CDataMgr::Instance()->GetSysDBObject();
  ASSERT_NE(sys, nullptr);
  ASSERT_EQ(ClInitiator::Instance()->BackupCompany(file), 0) << Detail();
  Rename("自分の差分");
  Dept(60);
  ASSERT_EQ(sys->Backup(1, 0, file, 1, 0, "Wagemont"), 0) << Detail();
  ASSERT_EQ(sys->Backup(1, 0, "C:\\backups\\other.bak", 0, 1, "Wagemont"), 0) << Detail();
  Rename("他の全体の差分");
  Dept(70);
  ASSERT_EQ(sys->Backup(1, 0, file, 1, 0, "Wagemont"), 0) << Detail();
  long number = 0;
  ASSERT_EQ(ClInitiator::Instance()->RestoreCompany(file, &number), 0) << Detail();
  EXPECT_EQ(number, 2);
  EXPECT_EQ(Departments("自分の差分"), std::vector<int32_t>{60});
}

TEST_F(ExitTest, RestoreCommandRefusesBadFilesAndConfirmsARestore) {
  WatchNotice(false);
  ASSERT_EQ(frame_->OfferExitBackup(3, 0), 1);
  frame_->EnableWindow(TRUE);
  std::vector<fs::path> files = Backups();
  ASSERT_EQ(files.size(), 1u) << Detail();
  const std::string good = "C:\\backups\\" + files[0].filename().string();
  // The same backup with its database image spoilt, headers intact.
  std::string bytes;
  {
    std::ifstream f(files[0], std::ios::binary);
    bytes.assign((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  size_t image = bytes.find("SQLite format 3");
  ASSERT_NE(image, std::string::npos);
  for (size_t i = image; i < image + 4096 && i < bytes.size(); ++i) bytes[i] = 'x';
  std::ofstream(root_ / "drives/c/backups/spoilt.bak", std::ios::binary) << bytes;
  auto current = [] {
    long n = -2;
    _CLoginMgr::Instance()->GetCurrentData(&n);
    return n;
  };
  const long before = current();
  const long count = ClInitiator::Instance()->GetCompanyCount();
  std::string path;
  // The backup is of the open company: it is asked, and added as another.
  // With no path typed the file is chosen in the open dialog: what each
  // dialog showed is kept.
  int asked = 0;
  std::vector<std::string> typed, browsed;
  DialogScript() = [&](HWND a) {
    if (::GetDlgItem(a, IDC_RESTOREASK_ADD)) {
      ++asked;
      ::PostMessage(a, WM_COMMAND, MAKEWPARAM(IDC_RESTOREASK_ADD, BN_CLICKED), 0);
      return true;
    }
    if (HWND name = ::GetDlgItem(a, IDC_FILE_NAME)) {
      browsed.push_back(WmTestDriver::Text(::GetDlgItem(a, IDC_FILE_FOLDER)));
      ::SetWindowText(name, files[0].filename().string().c_str());
      ::PostMessage(a, WM_COMMAND, IDOK, 0);
      return true;
    }
    HWND edit = ::GetDlgItem(a, IDC_FILE_PATH);
    if (!edit) return false;
    if (path.empty())
      typed.push_back(WmTestDriver::Text(edit));
    else
      ::SetWindowText(edit, path.c_str());
    ::PostMessage(a, WM_COMMAND, IDOK, 0);
    return true;
  };
  // A file whose image is no database.
  for (const char* bad : {"C:\\backups\\spoilt.bak"}) {
    path = bad;
    const size_t boxes = driver_.MessageBoxes().size();
    EXPECT_EQ(frame_->SendMessage(WMF_DATA_COMMAND, 2), -1) << bad;
    ASSERT_GT(driver_.MessageBoxes().size(), boxes) << bad << ": the failure is shown";
    // Said in the terms of the file chosen: no host path, no code.
    const std::string shown = driver_.MessageBoxes().back().text;
    EXPECT_EQ(shown.find(root_.string()), std::string::npos) << wpcom::Cp932ToUtf8(shown.c_str());
    EXPECT_EQ(shown.find("2147"), std::string::npos) << wpcom::Cp932ToUtf8(shown.c_str());
    EXPECT_NE(shown.find(bad), std::string::npos) << wpcom::Cp932ToUtf8(shown.c_str());
    EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), count) << bad;
    EXPECT_EQ(current(), before) << bad;
  }
  EXPECT_EQ(asked, 1) << "the spoilt backup's headers name the open company";
  // The backup folder is where the choice starts, never the file proposed.
  path.clear();
  EXPECT_EQ(frame_->SendMessage(WMF_DATA_COMMAND, 2), 0) << Detail();
  EXPECT_EQ(typed, (std::vector<std::string>{"", good}));
  EXPECT_EQ(browsed, std::vector<std::string>{"C:\\backups"});
  EXPECT_EQ(asked, 2);
  ASSERT_FALSE(driver_.MessageBoxes().empty());
  EXPECT_NE(driver_.MessageBoxes().back().text.find("データ復元が完了しました"), std::string::npos);
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), count + 1);
  EXPECT_NE(current(), before);
  // The restored company is listed under the name it holds.
  _CSysMngDB* mng = _CDataMgr::Instance()->GetSysMngDBObject();
  ASSERT_EQ(mng->Ready(), 0);
  std::vector<std::string> names;
  for (_SSRVDBINFO e{}; mng->MoveNext(&e) == 0;) names.push_back(e.text1);
  mng->Finish();
  EXPECT_EQ(names, (std::vector<std::string>{"新しい会社", "新しい会社"}));
}

// Which company a backup file is of, read before anything is written:
// the one of its number and name, the one of its name under another
// number (a backup from another computer), none when no company has its
// name, and the one of its number when the file names none (an earlier
// version's).
TEST_F(ExitTest, ABackupIsOfTheCompanyOfItsNumberAndName) {
  _CSysDB* sys = _CDataMgr::Instance()->GetSysDBObject();
  ASSERT_NE(sys, nullptr);
  ASSERT_EQ(ClInitiator::Instance()->BackupCompany("C:\\backups\\same.bak"), 0) << Detail();
  Rename("他の会社");
  ASSERT_EQ(ClInitiator::Instance()->BackupCompany("C:\\backups\\other.bak"), 0) << Detail();
  Rename("無い会社");
  ASSERT_EQ(ClInitiator::Instance()->BackupCompany("C:\\backups\\none.bak"), 0) << Detail();
  ASSERT_EQ(sys->Backup(1, 0, "C:\\backups\\earlier.bak", 0, 1, "Wagemont"), 0) << Detail();
  Rename("新しい会社");
  long second = 0;
  ASSERT_EQ(ClInitiator::Instance()->CreateCompany("他の会社", 202501, 25, &second), 0) << Detail();
  ASSERT_EQ(second, 2);
  ASSERT_EQ(ClInitiator::Instance()->ChangeCompany(1), 0) << Detail();
  struct Case {
    const char* file;
    long number;
    const char* name;
  } cases[] = {
      {"C:\\backups\\same.bak", 1, "新しい会社"},
      {"C:\\backups\\other.bak", 2, "他の会社"},
      {"C:\\backups\\none.bak", 0, ""},
      {"C:\\backups\\earlier.bak", 1, "新しい会社"},
  };
  const double now = COleDateTime::GetCurrentTime().m_dt;
  for (const Case& c : cases) {
    ClInitiator::BackupOf of;
    ASSERT_EQ(ClInitiator::Instance()->InspectBackup(c.file, &of), 0) << c.file << Detail();
    EXPECT_EQ(+of.number, +c.number) << c.file;
    EXPECT_STREQ(of.name, c.name) << c.file;
    EXPECT_LT(std::abs(of.made - now), 1.0 / 24) << c.file << ": made " << of.made;
  }
}

// A restore over the company asks first and names the company, its number
// and the backup's date; cancel leaves everything as it was; 上書き puts
// the backup in the company's place: its rows are the backup's, no second
// company is listed and no safety copy stays.
TEST_F(ExitTest, ARestoreOverTheCompanyAsksFirstAndPutsTheBackupInItsPlace) {
  Dept(10);
  ASSERT_EQ(ClInitiator::Instance()->BackupCompany("C:\\backups\\over.bak"), 0) << Detail();
  Dept(20);
  std::string asked;
  int answer = IDCANCEL;
  DialogScript() = [&](HWND a) {
    if (HWND text = ::GetDlgItem(a, IDC_RESTOREASK_TEXT)) {
      asked = WmTestDriver::Text(text);
      ::PostMessage(a, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
      return true;
    }
    HWND edit = ::GetDlgItem(a, IDC_FILE_PATH);
    if (!edit) return false;
    ::SetWindowText(edit, "C:\\backups\\over.bak");
    ::PostMessage(a, WM_COMMAND, IDOK, 0);
    return true;
  };
  EXPECT_EQ(frame_->SendMessage(WMF_DATA_COMMAND, 2), -1) << "cancelled";
  COleDateTime today = COleDateTime::GetCurrentTime();
  char date[32];
  std::snprintf(date, sizeof date, "%04d年%02d月%02d日", today.GetYear(), today.GetMonth(), today.GetDay());
  EXPECT_NE(asked.find("会社「新しい会社」（会社番号 001）"), std::string::npos) << wpcom::Cp932ToUtf8(asked.c_str());
  EXPECT_NE(asked.find(date), std::string::npos) << wpcom::Cp932ToUtf8(asked.c_str());
  EXPECT_EQ(Departments("新しい会社"), (std::vector<int32_t>{10, 20})) << "a cancelled restore changed the company";
  answer = IDC_RESTOREASK_OVERWRITE;
  asked.clear();
  EXPECT_EQ(frame_->SendMessage(WMF_DATA_COMMAND, 2), 0) << Detail();
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 1);
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(Departments("新しい会社"), std::vector<int32_t>{10});
  for (auto& e : fs::directory_iterator(root_ / "drives/c/data"))
    EXPECT_EQ(e.path().string().find(".safety"), std::string::npos) << e.path();
}

// A restore over the company that fails after its full set went in (the
// differential behind it is damaged) puts the company back as it was,
// open, and says why without a host path or a code.
TEST_F(ExitTest, AFailedRestoreOverTheCompanyPutsItBack) {
  const char* file = "C:\\backups\\broken.bak";
  _CSysDB* sys = _CDataMgr::Instance()->GetSysDBObject();
  ASSERT_NE(sys, nullptr);
  Dept(10);
  ASSERT_EQ(ClInitiator::Instance()->BackupCompany(file), 0) << Detail();
  Dept(20);
  ASSERT_EQ(sys->Backup(1, 0, file, 1, 0, "Wagemont"), 0) << Detail();
  Dept(30);
  // The differential's pages lose the mark that closes them.
  const fs::path host = root_ / "drives/c/backups/broken.bak";
  std::string bytes;
  {
    std::ifstream f(host, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  const size_t set = bytes.rfind(std::string("WPSET2\0\0", 8));
  ASSERT_NE(set, std::string::npos);
  uint64_t length = 0;
  for (int i = 7; i >= 0; --i) length = length * 256 + static_cast<unsigned char>(bytes[set + 16 + size_t(i)]);
  ASSERT_LE(set + 24 + length, bytes.size());
  for (size_t i = set + 24 + length - 4; i < set + 24 + length; ++i) bytes[i] = 'x';
  std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
  long number = 0;
  EXPECT_LT(ClInitiator::Instance()->RestoreCompany(file, &number, 1), 0);
  const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_NE(detail.find(file), std::string::npos) << wpcom::Cp932ToUtf8(detail.c_str());
  EXPECT_EQ(detail.find(root_.string()), std::string::npos) << wpcom::Cp932ToUtf8(detail.c_str());
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(Departments("新しい会社"), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 1);
  for (auto& e : fs::directory_iterator(root_ / "drives/c/data"))
    EXPECT_EQ(e.path().string().find(".safety"), std::string::npos) << e.path();
}

// A restore over the company killed after its safety copy was made: the
// next start puts the copy back, says so to the clerk and in the start-up
// log, and removes it.
TEST_F(ExitTest, TheStartPutsBackTheSafetyCopyOfAKilledRestore) {
  _CSysDB* sys = _CDataMgr::Instance()->GetSysDBObject();
  ASSERT_NE(sys, nullptr);
  Dept(10);
  const std::string safety = std::string(_CSysMngDB::DBInfoOf(sys->SrvDBName(), 1).dataPath) + ".safety";
  ASSERT_EQ(sys->Backup(1, 0, safety.c_str(), 0, 1, "Wagemont "), 0) << Detail();
  Dept(20);  // what the killed restore had put in its place
  ASSERT_EQ(ClInitiator::Instance()->ChangeCompany(-1), 0);
  const size_t boxes = driver_.MessageBoxes().size();
  ASSERT_EQ(ClInitiator::Instance()->Execute1(0, 0), 0) << Detail();
  ASSERT_EQ(ClInitiator::Instance()->ChangeCompany(1), 0) << Detail();
  EXPECT_EQ(Departments("新しい会社"), std::vector<int32_t>{10});
  EXPECT_FALSE(PathFileExists(safety.c_str()));
  // The clerk is told which company went back, and why.
  ASSERT_EQ(driver_.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(driver_.MessageBoxes().back().text,
            "前回、会社「新しい会社」への復元が最後まで行われなかったため、この会社を復元前のデータに戻しました。\r\n"
            "必要であれば、復元をもう一度行ってください。");
  char log[MAX_PATH] = {};
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kStartLog, log);
  std::ifstream in(wp::ToHostPath(log));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("OK :復元前の会社データへの復帰(新しい会社)"), std::string::npos) << wpcom::Cp932ToUtf8(text.c_str());
}

TEST_F(ExitTest, ChoiceDialogKeysAndButtons) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
    INT_PTR result;
    int choice;
  } cases[] = {
      {"click on restore", [](HWND d) { ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_CREATESEL_RESTORE, BN_CLICKED), 0); },
       IDOK, 2},
      {"click on import", [](HWND d) { ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_CREATESEL_IMPORT, BN_CLICKED), 0); },
       IDOK, 1},
      {"cancel", [](HWND d) { ::SendMessage(d, WM_COMMAND, IDCANCEL, 0); }, IDCANCEL, 9},
  };
  for (const Case& c : cases) {
    int choice = 9;
    DialogScript() = [&c](HWND a) {
      if (!::GetDlgItem(a, IDC_CREATESEL_IMPORT)) return false;
      c.act(a);
      return true;
    };
    ClCreateSelD d(&choice, frame_);
    EXPECT_EQ(d.DoModal(), c.result) << c.name;
    EXPECT_EQ(choice, c.choice) << c.name;
  }
  // Enter on the focused restore button chooses it.
  int choice = 9;
  DialogScript() = [this](HWND a) {
    if (!::GetDlgItem(a, IDC_CREATESEL_IMPORT)) return false;
    ::SetFocus(::GetDlgItem(a, IDC_CREATESEL_RESTORE));
    driver_.Key(VK_RETURN);
    return true;
  };
  ClCreateSelD d(&choice, frame_);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(choice, 2);
}

namespace {
// One text of the open company, empty when there is no row.
std::string ExitCompanyText(const char* sql) {
  ClDataAcr acr;
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 257}};
  long rows = 0;
  if (acr.CreateRecordset(1, sql, b, 1, 8, &rows) < 0 || rows < 1) return {};
  char v[257] = {};
  acr.GetCacheData(257, v, 0);
  return v;
}
long ExitCompanyLong(const char* sql) {
  ClDataAcr acr;
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  long rows = 0;
  if (acr.CreateRecordset(1, sql, b, 1, 8, &rows) < 0 || rows < 1) return -1;
  int32_t v = 0;
  acr.GetCacheData(4, reinterpret_cast<char*>(&v), 0);
  return v;
}
}  // namespace

TEST_F(ExitTest, ExportFileMakesANewCompanyAtImport) {
  WatchNotice(false);
  // A personal-number row: its number stays in this company's store.
  ASSERT_GE(ClDataAcr().CallSQLWrite(1,
                                     "INSERT INTO MNHTT (MNHTT_ShainID, MNHTT_DispOrder, MNHTT_PeriodEnd, MNHTT_GUID) "
                                     "VALUES (1, 0, 99991231, '{00000000-0000-0000-0000-000000000001}')",
                                     1),
            0)
      << Detail();
  ASSERT_EQ(frame_->OfferExitBackup(0, 0), 1) << Detail();
  frame_->EnableWindow(TRUE);
  std::vector<fs::path> files = Backups();
  ASSERT_EQ(files.size(), 1u) << Detail();
  std::string win = "C:\\backups\\" + files[0].filename().string();
  long number = 0;
  ASSERT_EQ(ClInitiator::Instance()->ImportCompany(win.c_str(), nullptr, &number), 0) << Detail();
  EXPECT_EQ(number, 2);
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, 2);
  StCOMPINFO comp{};
  ASSERT_EQ(ClTblAcr::Instance()->GetCompInfo(&comp), 0) << Detail();
  EXPECT_STREQ(comp.CompanyName, "新しい会社");
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2);
  // The number rows stayed behind with their numbers.
  EXPECT_EQ(ExitCompanyLong("SELECT COUNT(*) FROM MNHTT"), 0);
  // A file that is no export file, or a cut one (at each record boundary
  // of the pay calendars, and inside a record), makes nothing, keeps the
  // open company open and says why.
  std::string bytes;
  {
    std::ifstream f(files[0], std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  std::vector<size_t> boundaries;
  for (size_t at = 79; at + 6 <= bytes.size();) {
    const std::string tag = bytes.substr(at, 4);
    size_t next = at + 6 + (static_cast<unsigned char>(bytes[at + 4]) | static_cast<unsigned char>(bytes[at + 5]) << 8);
    if (tag == "SPIC") {
      int32_t m = 0;
      std::memcpy(&m, bytes.data() + next + 4, 4);
      next += 8 + static_cast<size_t>(std::max(m, 0));
    }
    if (tag == "PCLD") boundaries.push_back(at), boundaries.push_back(next);
    at = next;
  }
  boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
  ASSERT_GE(boundaries.size(), 3u);
  const std::string cut = "エクスポートファイルが途中で切れています。";
  std::vector<std::pair<std::string, std::string>> bad = {
      {"junk", "エクスポートファイルではありません。"},
      {"empty", "インポートするファイルが空です。"},
      {"inside", cut},
      {"none", "インポートするファイルが見つかりません。"}};
  std::ofstream(root_ / "drives/c/backups/junk.kxp") << "junk";
  std::ofstream(root_ / "drives/c/backups/empty.kxp");
  std::ofstream(root_ / "drives/c/backups/inside.kxp", std::ios::binary) << bytes.substr(0, bytes.size() - 3);
  for (size_t b : boundaries) {
    const std::string name = "cut" + std::to_string(b);
    std::ofstream(root_ / "drives/c/backups" / (name + ".kxp"), std::ios::binary) << bytes.substr(0, b);
    bad.push_back({name, cut});
  }
  for (const auto& [name, why] : bad) {
    const std::string path = "C:\\backups\\" + name + ".kxp";
    EXPECT_EQ(ClInitiator::Instance()->ImportCompany(path.c_str(), nullptr, &number), -10209) << name;
    EXPECT_EQ(Detail(), wpcom::Cp932ToUtf8(why.c_str())) << name;
    EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2) << name;
    _CLoginMgr::Instance()->GetCurrentData(&current);
    EXPECT_EQ(current, 2) << name;
  }
  // A newer version's file, with a table this version does not know, is
  // refused as newer.
  {
    std::string newer = bytes;
    newer[24] = 1;
    std::fill(newer.begin() + 26, newer.begin() + 34, '\0');
    const int32_t version = 990000;
    std::memcpy(&newer[75], &version, 4);
    newer += std::string("ZZ99\x04\x00", 6) + std::string(4, '\0');
    std::ofstream(root_ / "drives/c/backups/newer.kxp", std::ios::binary) << newer;
    EXPECT_EQ(ClInitiator::Instance()->ImportCompany("C:\\backups\\newer.kxp", nullptr, &number), -11714);
    EXPECT_EQ(Detail(), "");
    EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2);
  }
  // This build's file goes in without a question; an earlier build's, which
  // carries no end, only after the clerk saw what it holds and said yes.
  StEXPSURVEY survey{};
  ASSERT_EQ(ClInitiator::Instance()->InspectExport(win.c_str(), &survey), 0) << Detail();
  const size_t shown = driver_.MessageBoxes().size();
  EXPECT_TRUE(AppConfirmExportCounts(frame_, survey));
  EXPECT_EQ(driver_.MessageBoxes().size(), shown);
  std::string earlier = bytes;
  earlier[24] = 1;
  std::fill(earlier.begin() + 26, earlier.begin() + 34, '\0');
  std::ofstream(root_ / "drives/c/backups/earlier.kxp", std::ios::binary) << earlier;
  ASSERT_EQ(ClInitiator::Instance()->InspectExport("C:\\backups\\earlier.kxp", &survey), 0) << Detail();
  for (int answer : {IDNO, IDYES}) {
    driver_.AnswerMessageBox(answer);
    EXPECT_EQ(AppConfirmExportCounts(frame_, survey), answer == IDYES);
    ASSERT_FALSE(driver_.MessageBoxes().empty());
    const std::string text = driver_.MessageBoxes().back().text, shown = wpcom::Cp932ToUtf8(text.c_str());
    EXPECT_NE(text.find("途中で切れていないかを確かめられません"), std::string::npos) << shown;
    EXPECT_NE(text.find("マスター情報："), std::string::npos) << shown;
    EXPECT_NE(text.find("社員情報：0件（社員 0人）"), std::string::npos) << shown;
    EXPECT_NE(text.find("マイナンバーの記録：1件（インポートしません）"), std::string::npos) << shown;
  }
  // The command itself: "no" makes nothing; "yes" makes the company and
  // names it, saying the numbers stayed behind.
  DialogScript() = [](HWND a) {
    HWND edit = ::GetDlgItem(a, IDC_FILE_PATH);
    if (!edit) return false;
    ::SetWindowText(edit, "C:\\backups\\earlier.kxp");
    ::PostMessage(a, WM_COMMAND, IDOK, 0);
    return true;
  };
  driver_.AnswerMessageBox(IDNO);
  frame_->SendMessage(WMF_DATA_COMMAND, 1);
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 2);
  driver_.AnswerMessageBox(IDYES);
  frame_->SendMessage(WMF_DATA_COMMAND, 1);
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 3) << Detail();
  ASSERT_FALSE(driver_.MessageBoxes().empty());
  EXPECT_EQ(driver_.MessageBoxes().back().text,
            "会社データ「新しい会社」（会社番号 3）を作成しました。\r\n"
            "マイナンバー（個人番号）はエクスポートファイルに含まれないため、インポートしていません。")
      << wpcom::Cp932ToUtf8(driver_.MessageBoxes().back().text.c_str());
  EXPECT_EQ(ExitCompanyLong("SELECT COUNT(*) FROM MNHTT"), 0);
}


// This program's export file of data version 150000: the import runs the
// conversion's layout pass in the company transaction, so the new company
// is at this build's version with its source recorded (DLGIT 26000 branch
// 1); a step that fails takes the company and its catalogue entry away
// again, keeps the open company open and names the step. A file of this
// build imports as before, without a source record.
TEST_F(ExitTest, EarlierVersionExportFileGetsTheLayoutPassAtImport) {
  const ClInitiator::ImportLayoutPass none = nullptr;
  ClInitiator::SetImportLayoutPass(&ClDataConvert::ImportLayoutPass);
  struct Restore {
    ClInitiator::ImportLayoutPass p;
    ~Restore() {
      ClInitiator::SetImportLayoutPass(p);
      ClDataUpgrader::SetObserver(nullptr);
    }
  } restore{none};
  WatchNotice(false);
  ASSERT_EQ(frame_->OfferExitBackup(0, 0), 1) << Detail();
  frame_->EnableWindow(TRUE);
  std::vector<fs::path> files = Backups();
  ASSERT_EQ(files.size(), 1u) << Detail();
  std::string bytes;
  {
    std::ifstream f(files[0], std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  const std::string earlier = wmtest::EarlierExportFile(bytes, 150000);
  ASSERT_FALSE(earlier.empty());
  std::ofstream(root_ / "drives/c/backups/v15.kxp", std::ios::binary) << earlier;
  std::string now = "C:\\backups\\" + files[0].filename().string();

  // Writes of IMDTT refused by the engine from the band of
  // 17.00.00 on (its first writer is the step of 20.00.00): nothing is
  // left of the company, and the message names the step.
  wpdb::ProceduresKept kept;  // the raw statement's procedure is the test's
  ClDataUpgrader::SetObserver([](int kind, int32_t stamp) -> long {
    return kind == 1 && stamp == 170000 ? wmtest::RefuseWrites("IMDTT") : 0;
  });
  long number = 0;
  const long failed = ClInitiator::Instance()->ImportCompany("C:\\backups\\v15.kxp", nullptr, &number);
  ASSERT_LT(failed, 0);
  char text[1024] = {};
  ClMsgMgr::Instance()->GetMsgString(failed, text, nullptr, 0);
  EXPECT_NE(std::string(text).find("ConvLayoutV200000"), std::string::npos) << wpcom::Cp932ToUtf8(text);
  EXPECT_NE(Detail().find("refused"), std::string::npos) << Detail();
  ClDataUpgrader::SetObserver(nullptr);
  EXPECT_EQ(ClInitiator::Instance()->GetCompanyCount(), 1);
  long current = -1;
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, 1);
  _SDBINFO second{};
  _CDataMgr::Instance()->NewDBInfo(2, &second);
  EXPECT_FALSE(fs::exists(wp::ToHostPath(second.dataPath))) << second.dataPath;

  // The pass through.
  ASSERT_EQ(ClInitiator::Instance()->ImportCompany("C:\\backups\\v15.kxp", nullptr, &number), 0) << Detail();
  EXPECT_EQ(number, 2);
  _CLoginMgr::Instance()->GetCurrentData(&current);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(ExitCompanyLong("SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(ExitCompanyText("SELECT DLGIT_SaveData FROM DLGIT WHERE DLGIT_KinoNo = 26000 AND DLGIT_Eda = 1"),
            "150000");
  StCOMPINFO comp{};
  ASSERT_EQ(ClTblAcr::Instance()->GetCompInfo(&comp), 0) << Detail();
  EXPECT_STREQ(comp.CompanyName, "新しい会社");

  // This build's own file: as before, no source recorded.
  ASSERT_EQ(ClInitiator::Instance()->ImportCompany(now.c_str(), nullptr, &number), 0) << Detail();
  EXPECT_EQ(number, 3);
  EXPECT_EQ(ExitCompanyLong("SELECT SDBKT_SchemaVersion FROM SDBKT"), dacr::kCompanyDataVersion);
  EXPECT_EQ(ExitCompanyLong("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 26000"), 0);
}

// The exit notice starts with the focus on OK; Enter presses OK wherever
// the focus is, Esc and the close box call the exit off (nothing made,
// the program runs on).
TEST_F(ExitTest, TheNoticeTakesEnterAsOkAndEscOrTheCloseBoxCancel) {
  struct Case {
    const char* name;
    std::function<void(HWND)> answer;
    int result;
    size_t files;
  };
  const Case cases[] = {
      {"esc", [&](HWND) { driver_.Key(VK_ESCAPE); }, 2, 0},
      {"close box", [&](HWND d) { ::PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2, 0},
      {"enter", [&](HWND) { driver_.Key(VK_RETURN); }, 1, 1},
      {"enter on the checkbox",
       [&](HWND d) {
         ::SetFocus(::GetDlgItem(d, IDC_END_NOSHOW));
         driver_.Key(VK_RETURN);
       },
       1, 2},
  };
  int32_t zero = 0;
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "ZAM00001", &zero, 4), 0);
  for (const Case& c : cases) {
    int focus = -1, shown = 0;
    DialogScript() = [&](HWND a) {
      if (!::GetDlgItem(a, IDC_END_OK) || shown++) return false;
      focus = ::GetDlgCtrlID(WmTestDriver::Focus());
      c.answer(a);
      return true;
    };
    frame_->EnableWindow(TRUE);
    frame_->ShowWindow(SW_SHOW);
    EXPECT_EQ(frame_->OfferExitBackup(3, 0), c.result) << c.name << Detail();
    EXPECT_EQ(shown, 1) << c.name;
    EXPECT_EQ(focus, IDC_END_OK) << c.name;
    EXPECT_EQ(Backups().size(), c.files) << c.name;
  }
  int32_t noShow = 1;
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "ZAM00001", &noShow, 4), 0);
  EXPECT_EQ(noShow, 0) << "the checkbox was not toggled by Enter";
  // Through the frame's own close: Esc leaves the program running.
  shownExit_ = 0;
  DialogScript() = [&](HWND a) {
    if (!::GetDlgItem(a, IDC_END_OK) || shownExit_++) return false;
    driver_.Key(VK_ESCAPE);
    return true;
  };
  frame_->EnableWindow(TRUE);
  frame_->ShowWindow(SW_SHOW);
  const HWND frame = frame_->GetSafeHwnd();
  frame_->SendMessage(WM_CLOSE);
  driver_.Pump();
  EXPECT_TRUE(::IsWindow(frame));
}
