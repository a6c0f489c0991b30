// Users and environments: round trips, stale copies, id changes that
// cannot lose the user, hashed passwords.
#include <cstring>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "TblRecords.h"
#include "_CSysUser.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "src/PwHash.h"

namespace {

StKRYSINFO User(const char* id, const char* pwd, int32_t right = 0) {
  StKRYSINFO u{};
  std::snprintf(u.UserId, sizeof u.UserId, "%s", id);
  std::snprintf(u.Password, sizeof u.Password, "%s", pwd);
  std::snprintf(u.FullName, sizeof u.FullName, "氏名%s", id);
  std::snprintf(u.Remarks, sizeof u.Remarks, "備考 '%s'", id);
  u.KanrisyaKengen = right;
  u.CurrentKaisyaNo = -1;
  return u;
}

std::vector<std::string> SysUserTexts(IZAMDatabase* db, const char* sql) {
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 64}};
  IZAMRecordset* rs = nullptr;
  db->OpenRecordset(sql, 4, 0, &rs, b, 1, 8, nullptr);
  IZAMRecordsetPtr hold(rs, false);
  std::vector<std::string> r;
  char buf[64];
  while (rs->MoveNext(buf) == S_OK) r.push_back(buf);
  return r;
}

class UserTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeMng();
    user_.AttachMngDB(&mng_);
  }
  std::vector<std::string> Ids() { return SysUserTexts(Mng(), "SELECT KRYST_UserId FROM KRYST ORDER BY 1"); }
  _CSysUser user_;
};

}  // namespace

TEST(PasswordHash, KnownVectorsAndForms) {
  auto hex = [](const std::string& s) {
    std::string r;
    char b[3];
    for (unsigned char c : s) std::snprintf(b, sizeof b, "%02x", c), r += b;
    return r;
  };
  for (const char* pwd : {"", "abc", "abcdefghijklmn", "パスワード"}) {
    std::string h = corepw::Hash(pwd);
    ASSERT_EQ(h.size(), corepw::kWidth) << pwd;
    EXPECT_TRUE(corepw::IsHashed(h.c_str(), h.size()));
    EXPECT_TRUE(corepw::Matches(h.c_str(), h.size(), pwd)) << pwd;
    EXPECT_FALSE(corepw::Matches(h.c_str(), h.size(), "wrong")) << pwd;
    EXPECT_EQ(h.find(pwd[0] ? pwd : "\x7f"), std::string::npos);
  }
  EXPECT_NE(corepw::Hash("abc"), corepw::Hash("abc"));  // salted
}

TEST_F(UserTest, UsersRoundTripWithHashedPasswords) {
  StKRYSINFO users[] = {User("suzuki", "abc"), User("O'Neil", ""), User("tanaka", "abcdefghijklmn", 255)};
  for (StKRYSINFO& u : users) ASSERT_EQ(user_.Insert(&u), 0) << Detail();
  // The table holds no clear text.
  for (const std::string& p : SysUserTexts(Mng(), "SELECT KRYST_Password FROM KRYST"))
    EXPECT_TRUE(corepw::IsHashed(p.c_str(), p.size())) << p;

  ASSERT_EQ(user_.Ready(), 0) << Detail();
  std::vector<std::string> seen;
  StKRYSINFO r{};
  for (long rc = user_.MoveFirst(&r); rc == 0; rc = user_.MoveNext(&r)) seen.push_back(r.UserId);
  EXPECT_EQ(seen, (std::vector<std::string>{"O'Neil", "suzuki", "tanaka"}));
  ASSERT_EQ(user_.MoveFirst(&r), 0);
  ASSERT_EQ(user_.Move(2, &r), 0);
  EXPECT_STREQ(r.UserId, "tanaka");
  EXPECT_STREQ(r.Remarks, "備考 'tanaka'");
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+r.KanrisyaKengen, 255);
  struct Case {
    const char* typed;
    int ok;
  } checks[] = {{"abcdefghijklmn", 1}, {"abcdefghijklm", 0}, {"", 0}};
  for (const Case& c : checks) EXPECT_EQ(_CSysUser::CheckPassword(&r, c.typed), c.ok) << c.typed;
  EXPECT_EQ(user_.MoveNext(&r), DB_S_ENDOFROWSET);

  // Edit on the enumeration: the stale copy is refused, the fresh one kept.
  StKRYSINFO old{}, now{};
  ASSERT_EQ(user_.MoveFirst(&old), 0);
  ASSERT_EQ(user_.Move(1, &old), 0);  // suzuki
  now = old;
  std::snprintf(now.Password, sizeof now.Password, "newpass");
  StKRYSINFO stale = old;
  stale.MyNumUser = 1;
  EXPECT_EQ(user_.Edit(1, &stale, &now), -10256);
  ASSERT_EQ(user_.Edit(1, &old, &now), 0) << Detail();
  StKRYSINFO added = User("abe", "x");
  ASSERT_EQ(user_.Add(&added), 0) << Detail();
  user_.Finish();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"abe", "O'Neil", "suzuki", "tanaka"}));  // ids sort without case

  ASSERT_EQ(user_.Ready(), 0);
  ASSERT_EQ(user_.MoveFirst(&r), 0);
  ASSERT_EQ(user_.Move(2, &r), 0);
  user_.Finish();
  EXPECT_STREQ(r.UserId, "suzuki");
  EXPECT_EQ(_CSysUser::CheckPassword(&r, "newpass"), 1);
  EXPECT_EQ(_CSysUser::CheckPassword(&r, "abc"), 0);

  // A copy owns its own cache and current user.
  BSTR id = SysAllocString(u"suzuki");
  user_.SetCurUser(id);
  SysFreeString(id);
  ASSERT_EQ(user_.Load(), 0) << Detail();
  {
    _CSysUser copy(user_);
    _CSysUser other;
    other = copy;
    BSTR got = nullptr;
    other.GetCurUser(&got);
    EXPECT_EQ(std::u16string(got), u"suzuki");
    SysFreeString(got);
  }
}

TEST_F(UserTest, UpdateDeleteAndRemove) {
  StKRYSINFO a = User("a1", "pa"), b = User("b1", "pb");
  ASSERT_EQ(user_.Insert(&a), 0);
  ASSERT_EQ(user_.Insert(&b), 0);
  ASSERT_EQ(user_.Ready(), 0);
  StKRYSINFO ra{}, rb{};
  ASSERT_EQ(user_.MoveFirst(&ra), 0);
  ASSERT_EQ(user_.MoveNext(&rb), 0);
  user_.Finish();

  // Same id: a stale copy is refused.
  StKRYSINFO na = ra;
  std::snprintf(na.FullName, sizeof na.FullName, "新しい名前");
  StKRYSINFO stale = ra;
  std::snprintf(stale.Password, sizeof stale.Password, "other");
  EXPECT_EQ(user_.Update(&stale, &na), -10259);
  ASSERT_EQ(user_.Update(&ra, &na), 0) << Detail();
  EXPECT_EQ(SysUserTexts(Mng(), "SELECT KRYST_FullName FROM KRYST WHERE KRYST_UserId = 'a1'"),
            std::vector<std::string>{"新しい名前"});

  // A new id that another user already has: nothing is lost and the
  // current user stays.
  BSTR cur = SysAllocString(u"a1");
  user_.SetCurUser(cur);
  SysFreeString(cur);
  StKRYSINFO moved = na;
  std::snprintf(moved.UserId, sizeof moved.UserId, "b1");
  EXPECT_EQ(user_.Update(&na, &moved), -10257);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"a1", "b1"}));
  // A new free id moves the user, its password with it.
  std::snprintf(moved.UserId, sizeof moved.UserId, "c1");
  ASSERT_EQ(user_.Update(&na, &moved), 0) << Detail();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"b1", "c1"}));
  BSTR got = nullptr;
  user_.GetCurUser(&got);
  EXPECT_EQ(std::u16string(got), u"c1");
  SysFreeString(got);
  ASSERT_EQ(user_.Ready(), 0);
  StKRYSINFO rc{};
  ASSERT_EQ(user_.MoveFirst(&rc), 0);
  ASSERT_EQ(user_.Move(1, &rc), 0);
  user_.Finish();
  EXPECT_STREQ(rc.UserId, "c1");
  EXPECT_EQ(_CSysUser::CheckPassword(&rc, "pa"), 1);

  // Delete: a changed row is refused and kept; the right copy deletes.
  StKRYSINFO changed = rb;
  changed.KanrisyaKengen = 7;
  EXPECT_EQ(user_.Delete(&changed), -10258);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "不正なパラメーターが渡されました。");
  StKRYSINFO missing = User("zz", "");
  EXPECT_EQ(user_.Delete(&missing), -10258);
  ASSERT_EQ(user_.Delete(&rb), 0) << Detail();
  EXPECT_EQ(Ids(), std::vector<std::string>{"c1"});

  EXPECT_EQ(user_.Remove("nobody"), -10255);
  ASSERT_EQ(user_.Remove("c1"), 0) << Detail();
  EXPECT_TRUE(Ids().empty());
}

TEST_F(UserTest, SelectedCompanyAndSystemManager) {
  StKRYSINFO a = User("a1", ""), b = User("b1", "");
  ASSERT_EQ(user_.Insert(&a), 0);
  ASSERT_EQ(user_.Insert(&b), 0);
  BSTR out = nullptr;
  EXPECT_EQ(user_.GetSystemManagerId(&out), -10260);
  EXPECT_EQ(out, nullptr);

  BSTR ida = SysAllocString(u"a1"), idb = SysAllocString(u"b1"), idx = SysAllocString(u"x'y");
  ASSERT_EQ(user_.SetSelectedNo(ida, 3), 0) << Detail();
  ASSERT_EQ(user_.SetSelectedNo(idb, 3), 0);
  EXPECT_LT(user_.SetSelectedNo(idx, 3), 0);
  long no = 99;
  struct Case {
    BSTR id;
    long want;
  } cases[] = {{ida, 3}, {idb, 3}, {idx, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(user_.GetSelectedNo(c.id, &no), 0);
    EXPECT_EQ(no, c.want);
  }
  // The same number again is no change; another one is written.
  ASSERT_EQ(user_.SetSelectedNo(ida, 3), 0);
  ASSERT_EQ(user_.SetSelectedNo(idb, 5), 0);
  ASSERT_EQ(user_.GetSelectedNo(ida, &no), 0);
  EXPECT_EQ(no, 3);
  ASSERT_EQ(user_.GetSelectedNo(idb, &no), 0);
  EXPECT_EQ(no, 5);
  ASSERT_EQ(user_.SetSelectedNo(idb, 3), 0);
  ASSERT_EQ(user_.ResetAllUserCurrentDatabase(3), 0);
  ASSERT_EQ(user_.GetSelectedNo(ida, &no), 0);
  EXPECT_EQ(no, -1);

  StKRYSINFO adm = User("root", "", 255);
  ASSERT_EQ(user_.Insert(&adm), 0);
  ASSERT_EQ(user_.GetSystemManagerId(&out), 0) << Detail();
  EXPECT_EQ(std::u16string(out), u"root");
  SysFreeString(out);
  SysFreeString(ida);
  SysFreeString(idb);
  SysFreeString(idx);
}

TEST_F(UserTest, EnvironmentsRoundTrip) {
  ASSERT_EQ(user_.Load(), 0) << Detail();
  StKKANINFO env{};
  env.Value1 = 11;
  env.Value9 = 99;
  std::snprintf(env.Text1, sizeof env.Text1, "C:\\データ\\out");
  ASSERT_EQ(user_.SetUserEnv(&env), 0) << Detail();
  StKKANINFO got{};
  user_.GetUserEnv(&got);
  EXPECT_EQ(std::memcmp(&got, &env, sizeof env), 0);
  got.Value2 = 22;
  ASSERT_EQ(user_.SetUserEnv(&got), 0);
  {
    _CSysUser other;
    other.AttachMngDB(&mng_);
    StKKANINFO none{};
    none.Value1 = 5;
    other.GetUserEnv(&none);  // nothing loaded: an empty row
    EXPECT_EQ(+none.Value1, 0);
    EXPECT_EQ(other.Save(), -10261);
    ASSERT_EQ(other.Load(), 0);
    StKKANINFO again{};
    other.GetUserEnv(&again);
    EXPECT_EQ(+again.Value2, 22);
    EXPECT_STREQ(again.Text1, "C:\\データ\\out");
    ASSERT_EQ(other.Save(), 0);
  }

  StKSYKINFO sys{};
  ASSERT_EQ(user_.GetSystemKankyo(&sys), 0) << Detail();
  sys = {1, 2, 3};
  ASSERT_EQ(user_.SetSystemKankyo(&sys), 0) << Detail();
  StKSYKINFO back{};
  ASSERT_EQ(user_.GetSystemKankyo(&back), 0);
  EXPECT_EQ(+back.Value3, 3);
  Mng()->Execute("DELETE FROM KSYKT");
  EXPECT_EQ(user_.GetSystemKankyo(&back), -10264);
  ASSERT_EQ(user_.SetSystemKankyo(&sys), 0) << Detail();  // the empty table gets its row
  ASSERT_EQ(user_.GetSystemKankyo(&back), 0);
  EXPECT_EQ(+back.Value2, 2);
  Mng()->Execute("DELETE FROM KKANT");
  EXPECT_EQ(user_.Load(), -10267);
}
