// The personal-number store: numbers sealed at rest under an owner-only
// key, the role and password of the current user, deletions logged; and
// no number in the clear anywhere in the data root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "TblRecords.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"
#include "../../outside/ZAMCMN/res/ZAMCMN_res.h"

namespace {

namespace fs = std::filesystem;

class NumStore : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("NumStore");
    (void)app;
    ::GetDesktopWindow();
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    AddUser("clerk", "s3cret", 1);
    AddUser("boss", "", 2);
    AddUser("temp", "", 0);
    _CLoginMgr::Instance()->SetCurrentUser("clerk");
  }
  void AddUser(const char* id, const char* password, int role) {
    StKRYSINFO u{};
    std::snprintf(u.UserId, sizeof u.UserId, "%s", id);
    std::snprintf(u.Password, sizeof u.Password, "%s", password);
    u.MyNumUser = role;
    ASSERT_EQ(acr_->InsertKrysInfo(&u, 1), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  // Types into the open password prompt and presses Enter or Escape.
  void Answer(const char* typed) {
    drv_.OnIdle([this, typed] {
      HWND d = GetActiveWindow();
      ASSERT_TRUE(GetDlgItem(d, IDC_MYNUM_PASSWORD)) << "no password prompt";
      if (!typed) {
        drv_.Key(VK_ESCAPE);
        return;
      }
      drv_.Type(typed);
      drv_.Key(VK_RETURN);
    });
  }
  std::string Num(const char* guid) {
    char n[15];
    EXPECT_EQ(ClNumMgr::Instance()->GetMyNum(guid, n), 0);
    return n;
  }
  WmTestDriver drv_;
};

TEST_F(NumStore, NumbersAreSealedUnderAnOwnerOnlyKey) {
  ClNumMgr* nm = ClNumMgr::Instance();
  EXPECT_EQ(nm->SearchDat(), 0);
  char a[39], b[39];
  ASSERT_EQ(nm->SetMyNum("123456789018", a), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  ASSERT_EQ(nm->SetMyNum("8700110005901", b), 0);
  EXPECT_EQ(std::strlen(a), 38u);
  EXPECT_STRNE(a, b);
  EXPECT_EQ(nm->SearchDat(), 1);
  EXPECT_EQ(Num(a), "123456789018");
  EXPECT_EQ(Num(b), "8700110005901");
  EXPECT_EQ(Num("{00000000-0000-0000-0000-000000000000}"), "");
  for (const char* bad : {"12345678901", "12345678901a", "", "12345678901234"}) {
    char g[39] = "untouched";
    EXPECT_EQ(nm->SetMyNum(bad, g), -10007) << bad;
    EXPECT_STREQ(g, "untouched");
  }
  struct stat st{};
  ASSERT_EQ(stat((root_ / "mynumber/key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((root_ / "mynumber/001.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A sealed value moved under another GUID does not open.
  std::ifstream in(root_ / "mynumber/001.dat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::string swapped = text;
  size_t pa = swapped.find(a), pb = swapped.find(b);
  ASSERT_NE(pa, std::string::npos);
  ASSERT_NE(pb, std::string::npos);
  std::string ga(a), gb(b);
  swapped.replace(pa, ga.size(), std::string(ga.size(), '#'));
  swapped.replace(swapped.find(gb), gb.size(), ga);
  swapped.replace(swapped.find(std::string(ga.size(), '#')), ga.size(), gb);
  std::ofstream(root_ / "mynumber/001.dat", std::ios::trunc) << swapped;
  char n[15];
  EXPECT_LT(nm->GetMyNum(a, n), 0);
  EXPECT_STREQ(n, "");
  // Another company has a store of its own.
  ClGyomuMgr::Instance()->SetCompany(2, "other");
  EXPECT_EQ(nm->SearchDat(), 0);
}

TEST_F(NumStore, DeletionIsLoggedByGuidAndWhoseItWasAndNoNumberIsInTheClear) {
  ClNumMgr* nm = ClNumMgr::Instance();
  char a[39], b[39];
  ASSERT_EQ(nm->SetMyNum("123456789018", a), 0);
  ASSERT_EQ(nm->SetMyNum("987654321098", b), 0);
  ASSERT_EQ(nm->DeleteMyNum(a, 12, "給与太郎", "給与花子"), 0);
  EXPECT_EQ(Num(a), "");
  EXPECT_EQ(Num(b), "987654321098");
  EXPECT_EQ(nm->DeleteMyNum(a, 12, "給与太郎", "給与花子"), 0);  // gone already: nothing to do
  EXPECT_EQ(nm->DeleteMyNum("", 12, "給与太郎", ""), -10007);
  std::ifstream log(ClMnLogMgr::Instance()->LogPath());
  std::string lines((std::istreambuf_iterator<char>(log)), {});
  // The log is UTF-8: the GUID, employee code and name, the member's name.
  EXPECT_NE(lines.find(std::string("\t34005\t1\t") + a + "\t12\t" + wp::Cp932ToUtf8("給与太郎") + "\t" +
                       wp::Cp932ToUtf8("給与花子")),
            std::string::npos)
      << lines;
  // Every file of the data root, databases and logs included.
  for (const auto& e : fs::recursive_directory_iterator(root_)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(all.find("123456789018"), std::string::npos) << e.path();
    EXPECT_EQ(all.find("987654321098"), std::string::npos) << e.path();
  }
}

TEST_F(NumStore, RoleAndPasswordOfTheCurrentUser) {
  ClNumMgr* nm = ClNumMgr::Instance();
  struct Case {
    const char* user;
    int role;
  } roles[] = {{"clerk", 1}, {"boss", 2}, {"temp", 0}};
  for (const Case& c : roles) {
    _CLoginMgr::Instance()->SetCurrentUser(c.user);
    int role = -5;
    EXPECT_EQ(nm->CheckMyNumUser(&role, nullptr), 0);
    EXPECT_EQ(role, c.role) << c.user;
  }
  _CLoginMgr::Instance()->SetCurrentUser("nobody");
  int role = -5;
  EXPECT_EQ(nm->CheckMyNumUser(&role, nullptr), -10290);
  EXPECT_EQ(role, 0);

  _CLoginMgr::Instance()->SetCurrentUser("clerk");
  Answer("s3cret");
  EXPECT_EQ(nm->DispPassDlg(nullptr, 0, 0), 0);
  // A wrong password is said and asked again; Escape cancels.
  Answer("wrong");
  drv_.AnswerMessageBox(IDOK);
  Answer(nullptr);
  EXPECT_EQ(nm->DispPassDlg(nullptr, 0, 0), -1);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("パスワード"), std::string::npos);
  EXPECT_EQ(drv_.PendingSteps(), 0u);
}

TEST_F(NumStore, PasswordPromptLooksAsReviewed) {
  drv_.OnIdle([] {
    wmtest::ExpectSnapshot(GetActiveWindow(), "mynumber", "mynumpass", 0.01);
    EndDialog(GetActiveWindow(), IDCANCEL);
  });
  EXPECT_EQ(ClNumMgr::Instance()->DispPassDlg(nullptr, 0, 0), -1);
}

// The session keeps the password it was unlocked with sealed in memory:
// the object holds no byte run of it, GetPass gives it back whole up to the
// store's 30 characters, and Term locks the numbers and wipes it.
TEST_F(NumStore, SessionPasswordIsSealedAndTermWipesIt) {
  ClNumMgr* nm = ClNumMgr::Instance();
  EXPECT_EQ(nm->GetAuthFlg(), 0);
  EXPECT_EQ(nm->ReadMyNumber(0), -10290);
  const std::string pass = "abcdefghijklmnopqrstuvwxyz0123";  // 30, the store's whole width
  ASSERT_EQ(nm->SetPass((pass + "overlong").c_str()), 0);
  const auto* raw = reinterpret_cast<const char*>(nm);
  EXPECT_EQ(std::string(raw, raw + sizeof(ClNumMgr)).find("abcdef"), std::string::npos);
  char got[ClNumMgr::kPassSize];
  std::memset(got, 'x', sizeof got);
  ASSERT_EQ(nm->GetPass(got), 0);
  EXPECT_EQ(std::string(got), pass);
  nm->SetAuthFlg(1);
  EXPECT_EQ(nm->GetAuthFlg(), 1);
  EXPECT_EQ(nm->ReadMyNumber(0), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  // The store kept by ReadMyNumber follows what is added and removed.
  char guid[39] = {}, number[15] = {};
  ASSERT_EQ(nm->SetMyNum("123456789018", guid), 0);
  ASSERT_EQ(nm->GetMyNum(guid, number), 0);
  EXPECT_STREQ(number, "123456789018");
  ASSERT_EQ(nm->DeleteMyNum(guid, 1, "a", ""), 0);
  ASSERT_EQ(nm->GetMyNum(guid, number), 0);
  EXPECT_STREQ(number, "");
  EXPECT_EQ(nm->Term(), 0);
  EXPECT_EQ(nm->GetAuthFlg(), 0);
  ASSERT_EQ(nm->GetPass(got), 0);
  EXPECT_STREQ(got, "");
  nm->SetAuthFlg(7);  // anything but 1 is locked
  EXPECT_EQ(nm->GetAuthFlg(), 0);
}

}  // namespace
