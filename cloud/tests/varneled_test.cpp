// The distribution manager's core on a scripted service and on the shipped
// one: the result protocol and its messages, the binding and its account
// record, the log-in, and the text helpers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>
#include <vector>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "wm_varneled_fake.h"
#include "win/afxwnd.h"
#include "win/collections.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testenv.h"

// Lets the tests call the manager's own _Split with the bar the result protocol uses, so they
// check the manager's rule and not a copy of it.
struct ClVARNELEDMgrTestAccess {
  static void Split(ClVARNELEDMgr* m, const char* text, CStringArray* out) { m->_Split(text, "|", out); }
  static std::string Account(ClVARNELEDMgr* m) { return m->m_strAccountId.GetString(); }
};

namespace {
using Prop = IDistributionService::Prop;

// Literals are CP932 already; failures are shown in UTF-8.
std::string U8(const std::string& cp932) { return wpcom::Cp932ToUtf8(cp932); }

// A manager of its own on a fresh data root; the fake it binds is kept
// here (the manager owns and deletes it).
class VarneledTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own data root, since Init reads the saved account record and would
    // otherwise pick up one stored by another test.
    wmtest::PrivateDataRoot("varneled");
    ClVARNELEDMgr::Release();
  }
  void TearDown() override {
    ClVARNELEDMgr::Release();
    // The factory set by UseFake captures this fixture, so it must be dropped before the fixture
    // is destroyed.
    ClVARNELEDMgr::SetServiceFactory({});
    int zero = 0;
    // One test sets this log-in flag to 1, which makes Init hold back the stored credential and
    // lets SetAuthMode take effect; it is put back to 0 so that later tests start without it.
    ClSaveMgr::Inst()->SetSaveData(2, "F0400001", &zero, sizeof zero);
  }
  // The next Init binds a fresh fake.
  FakeDistribution* UseFake() {
    auto* fake = new FakeDistribution();
    fake_ = fake;
    // Gives the fake away at the first creation and null at the next. Tests use that to see what
    // Init does when no service can be made, and must call UseFake again before they bind another
    // one.
    ClVARNELEDMgr::SetServiceFactory([this]() -> IDistributionService* {
      IDistributionService* f = fake_;
      fake_ = nullptr;
      return f;
    });
    return fake;
  }
  size_t Boxes() const { return drv_.MessageBoxes().size(); }
  // Returns an empty text when no message was shown, so a failing check can print it without
  // reading past an empty list.
  std::string LastBox() const { return drv_.MessageBoxes().empty() ? "" : drv_.MessageBoxes().back().text; }

  WmTestDriver drv_;
  FakeDistribution* fake_ = nullptr;
};

TEST_F(VarneledTest, SplitKeepsEveryPieceBetweenBars) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"1|", {"1", ""}}, {"3|x", {"3", "x"}}, {"2|", {"2", ""}},          {"100", {"100"}},
      {"99|m", {"99", "m"}}, {"", {}},      {"a||b|", {"a", "", "b", ""}},
  };
  // The result protocol reads a code and a text out of these pieces. A closing bar yields an empty
  // last piece, so "1|" gives two, while "100" gives one and an empty text gives none; whoever
  // reads the second piece has to check the count.
  for (const Case& c : cases) {
    CStringArray out;
    ClVARNELEDMgrTestAccess::Split(ClVARNELEDMgr::Inst(), c.text, &out);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < out.GetSize(); ++i) got.emplace_back(out[i].GetString());
    EXPECT_EQ(got, c.pieces) << c.text;
  }
}

// Every answer of the log-in through the whole result protocol: what it
// returns and which message the clerk sees, with and without messages.
TEST_F(VarneledTest, ResultCodesDecideSuccessAndTheMessage) {
  // Codes 1 and 3 succeed without a message. Code 2 is an interruption and is shown even when
  // messages are off. Code 99 and an empty answer fail silently, and 100 shows its text only when
  // messages are on.
  struct Case {
    const char* answer;
    int show;
    int result;
    const char* box;  // start of the message shown, null for none
  } cases[] = {
      {"1|", 1, 1, nullptr},
      {"3|done", 1, 1, nullptr},
      {"2|", 0, 0, "ファイルの保存を中断しました。"},
      {"2|", 1, 0, "ファイルの保存を中断しました。"},
      {"99|m", 1, 0, nullptr},
      {"", 1, 0, nullptr},
      {"100|会社が見つかりません", 1, 0, "電子配信サービスとの接続に失敗しました。\r\n会社が見つかりません"},
      {"100|会社が見つかりません", 0, 0, nullptr},
      {"100", 1, 0, "電子配信サービスとの接続に失敗しました。"},
  };
  for (const Case& c : cases) {
    // Every case needs a manager without a service, because Init on a bound one would not ask the
    // factory for the new fake.
    ClVARNELEDMgr::Release();
    FakeDistribution* fake = UseFake();
    fake->script["Login"].push_back({c.answer});
    ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
    ASSERT_EQ(m->Init(nullptr), 1);
    // Messages pile up over the cases, so each case compares with the count taken just before its
    // log-in.
    const size_t before = Boxes();
    EXPECT_EQ(m->Authenticate(c.show), c.result) << c.answer;
    if (c.box) {
      ASSERT_EQ(Boxes(), before + 1) << c.answer;
      // rfind with position 0 can match only at the start, so this is a prefix test: the fixed
      // sentence must come first, and more detail may follow it.
      EXPECT_EQ(LastBox().rfind(c.box, 0), 0u) << c.answer << " showed " << U8(LastBox());
    } else {
      EXPECT_EQ(Boxes(), before) << c.answer << " showed " << U8(LastBox());
    }
  }
}

TEST_F(VarneledTest, AThrownLogInIsReportedAndFails) {
  FakeDistribution* fake = UseFake();
  // The exception must end inside Authenticate. The caller gets 0, and the clerk sees the
  // communication error instead of the connection message used for a refused answer.
  fake->script["Login"].push_back(FakeDistribution::Throw("down"));
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  EXPECT_EQ(m->Authenticate(1), 0);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(LastBox().rfind("電子配信サービスとの通信中にエラーが発生しました。", 0), 0u) << U8(LastBox());
}

// Without a saved account the serial is the account and no credential
// passes; a service that cannot be made is said so and tried again.
TEST_F(VarneledTest, InitPassesTheContextOnceAndRetriesAFailedCreation) {
  // A factory that returns null stands for a service that cannot be created; Init must report it
  // and return 0 rather than use the null pointer.
  ClVARNELEDMgr::SetServiceFactory([]() -> IDistributionService* { return nullptr; });
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  EXPECT_EQ(m->Init(nullptr), 0);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(LastBox().rfind("電子配信サービスの準備に失敗しました。", 0), 0u) << U8(LastBox());

  // The same manager object is used again without a Release, so this shows that the failed
  // creation was not remembered as done.
  FakeDistribution* fake = UseFake();
  ASSERT_EQ(m->Init(nullptr), 1);
  // The expected values are read from the environment manager, because they depend on the
  // installation the tests run on.
  char serial[26] = {}, symbol[10] = {}, version[50] = {};
  ClEnvMgr::Inst()->GetSerial(serial);
  ClEnvMgr::Inst()->GetProductSymbol(symbol);
  ClEnvMgr::Inst()->GetVersion(version);
  EXPECT_EQ(fake->Get(Prop::AccountId), serial);
  EXPECT_EQ(fake->Get(Prop::Credential), "");
  EXPECT_EQ(fake->Get(Prop::Version), version);
  EXPECT_EQ(fake->Get(Prop::ProductSymbol), symbol);
  EXPECT_EQ(fake->Get(Prop::ApplicationCode), "KVR");
  EXPECT_NE(fake->Get(Prop::DataPath), "");
  EXPECT_NE(fake->refreshIni.find(std::string("Tevarin\\Refresh_") + symbol + ".ini"), std::string::npos);

  // A second Init refreshes only the window handle.
  const size_t puts = fake->puts.size();
  CWnd wnd;
  // A real window is needed, since the point is that its handle reaches the service.
  ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  ASSERT_EQ(m->Init(&wnd), 1);
  // Exactly one more property write proves that the account, version and paths were not passed a
  // second time, which could overwrite what the service changed after a log-in.
  ASSERT_EQ(fake->puts.size(), puts + 1);
  EXPECT_EQ(fake->puts.back().first, Prop::WindowHandle);
  // The handle travels as decimal text, like the other properties.
  EXPECT_EQ(fake->puts.back().second, std::to_string(reinterpret_cast<intptr_t>(wnd.GetSafeHwnd())));
  wnd.DestroyWindow();
}

// A set-up that throws half way leaves no service behind: the next Init
// makes one again instead of reporting success on the broken one.
TEST_F(VarneledTest, ASetUpThatThrowsLeavesNoServiceBehind) {
  FakeDistribution* fake = UseFake();
  // The throw comes from a call inside the set-up, when the service object already exists; that
  // half-prepared object must not stay bound.
  fake->script["SetRefreshIniPath"].push_back(FakeDistribution::Throw("setup down"));
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  EXPECT_EQ(m->Init(nullptr), 0);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(LastBox().rfind("電子配信サービスの準備に失敗しました。", 0), 0u) << U8(LastBox());
  // With no service bound the log-in has to return 0, and with messages off it adds no box, so the
  // count of 2 below comes from the two failed Inits alone.
  EXPECT_EQ(m->Authenticate(0), 0);

  // No service can be made now: the failure is said again, not hidden.
  EXPECT_EQ(m->Init(nullptr), 0);
  EXPECT_EQ(Boxes(), 2u);

  fake = UseFake();
  ASSERT_EQ(m->Init(nullptr), 1);
  // Properties and log-in are checked again, to show that the new service went through the
  // complete set-up and not only the part after the failure.
  EXPECT_NE(fake->Get(Prop::DataPath), "");
  EXPECT_EQ(fake->Get(Prop::ApplicationCode), "KVR");
  ASSERT_EQ(m->Authenticate(0), 1);
  EXPECT_EQ(fake->calls.back(), "Login");
}

// The account the service settles on after a log-in is kept, and the next
// run passes it; with the log-in flag set no stored credential passes.
TEST_F(VarneledTest, ALogInThatChangesTheAccountIsSavedForTheNextRun) {
  FakeDistribution* fake = UseFake();
  // On a successful log-in the service replaces both properties; the manager has to notice the new
  // account afterwards and save it with its credential.
  fake->effects["Login"] = {{Prop::AccountId, "ACC-0001"}, {Prop::Credential, "s3cret-pass"}};
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  ASSERT_EQ(m->Authenticate(1), 1);
  // Releasing the manager plays the end of a run: the next one can know the account only from the
  // saved record.
  ClVARNELEDMgr::Release();

  fake = UseFake();
  m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  EXPECT_EQ(fake->Get(Prop::AccountId), "ACC-0001");
  EXPECT_EQ(fake->Get(Prop::Credential), "s3cret-pass");
  ClVARNELEDMgr::Release();

  // With this setting at 1 the account is still passed, but the stored credential is held back,
  // and SetAuthMode now reaches the service.
  int one = 1;
  ASSERT_EQ(ClSaveMgr::Inst()->SetSaveData(2, "F0400001", &one, sizeof one), 0);
  fake = UseFake();
  m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  EXPECT_EQ(fake->Get(Prop::AccountId), "ACC-0001");
  EXPECT_EQ(fake->Get(Prop::Credential), "");
  m->SetAuthMode(1);
  EXPECT_EQ(fake->Get(Prop::AuthMode), "1");
}

TEST_F(VarneledTest, AuthModeIsLeftAloneWithoutTheLogInSetting) {
  FakeDistribution* fake = UseFake();
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  // Without the setting the call must leave the property untouched, so AuthMode keeps the empty
  // value a fresh fake starts with.
  m->SetAuthMode(1);
  EXPECT_EQ(fake->Get(Prop::AuthMode), "");
}

TEST_F(VarneledTest, ConnectionTestAnswersZeroOnFalseAndOnAThrow) {
  FakeDistribution* fake = UseFake();
  // The answers are used in this order: connected, not connected, then an exception. The last two
  // must look the same to the caller, and none of them shows a message.
  fake->script["IsConnected"] = {{"1"}, {"0"}, FakeDistribution::Throw("no network")};
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  EXPECT_EQ(m->ChkConnectedToInternet(), 1);
  EXPECT_EQ(m->ChkConnectedToInternet(), 0);
  EXPECT_EQ(m->ChkConnectedToInternet(), 0);
  EXPECT_EQ(Boxes(), 0u);
}

// The service this installation ships binds, is not connected, and its
// log-in fails with its own text shown to the clerk.
TEST_F(VarneledTest, TheShippedServiceSaysPlainlyItIsNotAvailable) {
  // No factory is set here, so the manager makes the service the installation ships.
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  EXPECT_EQ(m->Init(nullptr), 0);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(LastBox().rfind("電子配信サービスの準備に失敗しました。\r\n電子配信サービスはこの環境では利用できません。", 0), 0u)
      << U8(LastBox());
  // A later Init makes the service again and fails again with its text:
  // a failed set-up never leaves a service that answers success.
  EXPECT_EQ(m->Init(nullptr), 0);
  ASSERT_EQ(Boxes(), 2u);
  EXPECT_NE(LastBox().find("電子配信サービスはこの環境では利用できません。"), std::string::npos) << U8(LastBox());
  // These calls come after two failed Inits and therefore run without a bound service; they must
  // return failure or do nothing, not follow a null pointer.
  EXPECT_EQ(m->ChkConnectedToInternet(), 0);
  m->SetAuthMode(1);
  EXPECT_EQ(m->Authenticate(1), 0);
  char rec[38];
  EXPECT_NE(ClSaveMgr::Inst()->GetSaveData(2, "ZAM00070", rec, sizeof rec), 0) << "a failed log-in stores no account";
}

TEST_F(VarneledTest, ServiceDatesBecomeDisplayDatesInEitherEraSetting) {
  ReiwaEras eras;
  // Service dates are month/day/year with a time that is dropped. A day that does not exist, such
  // as 30 February, and text that does not parse both give an empty display date.
  struct Case {
    const char* service;
    const char* western;
    const char* era;
  } cases[] = {
      {"1/5/2025 9:03:07", "2025/01/05", "R.07/01/05"},
      {"12/31/2024 0:00:00", "2024/12/31", "R.06/12/31"},
      {"2/30/2024 0:00:00", "", ""},
      {"junk", "", ""},
      {"", "", ""},
      {"1/5/20x5 1:00:00", "", ""},
  };
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  for (const Case& c : cases) {
    // The era setting is changed before each conversion because it is read at that moment: 1 gives
    // western years, 0 gives eras, where 2025 is the seventh year of Reiwa, R.07.
    ClGyomuMgr::Inst()->SetGengou(1);
    EXPECT_EQ(std::string(m->ConvertDate(c.service).GetString()), c.western) << c.service;
    ClGyomuMgr::Inst()->SetGengou(0);
    EXPECT_EQ(std::string(m->ConvertDate(c.service).GetString()), c.era) << c.service;
  }
}

TEST_F(VarneledTest, SpacesGoFromNamesAndFileNamesComeFromPaths) {
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  struct Case {
    const char* in;
    const char* out;
  } names[] = {{"山田　太郎 ", "山田太郎"}, {" 表　示 ", "表示"}, {"", ""}, {"ソ ー", "ソー"}};
  for (const Case& c : names) {
    CString s = c.in;
    m->DeleteStrSpace(&s);
    EXPECT_EQ(std::string(s.GetString()), c.out) << U8(c.in);
  }
  struct Path {
    const char* in;
    const char* out;
  } paths[] = {{"C:\\work\\給与明細_000001.pdf", "給与明細_000001.pdf"},
               {"C:\\表\\ソ.pdf", "ソ.pdf"},  // trail bytes 0x5C inside the names
               {"plain.pdf", "plain.pdf"},
               {"C:\\dir\\", ""}};
  for (const Path& p : paths) {
    char out[260] = {};
    // A path that ends in a backslash still counts as success and gives an empty name, so the
    // return value alone does not say that a name was found.
    EXPECT_EQ(m->FindFileNameEx(p.in, out), 1);
    EXPECT_EQ(std::string(out), p.out) << U8(p.in);
  }
}

}  // namespace

namespace {
// Every file under the data root that holds `needle`.
std::vector<std::string> FilesHolding(const std::string& needle) {
  std::vector<std::string> hits;
  const char* root = std::getenv("WAGEMONT_HOME");
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    // The files are read as raw bytes, so the text is found even in binary records with zero bytes
    // before it.
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find(needle) != std::string::npos) hits.push_back(e.path().string());
  }
  return hits;
}

// The settings record as written now (account id, length, sealed bytes).
struct SealedRecord {
  // Up to 16 characters and the terminator, stored in the clear so that it can be passed even when
  // the credential does not open.
  char accountId[17];
  uint8_t len;
  uint8_t sealed[80];
};
// 17 + 1 + 80 bytes, with no padding because all members are single bytes. The record is read and
// written as a block of this size, so a changed field would no longer fit the stored ones.
static_assert(sizeof(SealedRecord) == 98);

TEST_F(VarneledTest, TheCredentialIsKeptSealedAndOpensOnlyForItsAccount) {
  FakeDistribution* fake = UseFake();
  fake->effects["Login"] = {{Prop::AccountId, "ACC-0002"}, {Prop::Credential, "pw-0123456789-xyz"}};
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  ASSERT_EQ(m->Authenticate(1), 1);
  ClVARNELEDMgr::Release();

  // The credential must not appear as readable text in any file under the data root, whichever
  // file the manager wrote it to.
  EXPECT_EQ(FilesHolding("pw-0123456789-xyz"), std::vector<std::string>{});
  const std::filesystem::path key = std::filesystem::path(std::getenv("WAGEMONT_HOME")) / "varneled/key";
  ASSERT_TRUE(std::filesystem::exists(key));
  struct stat st{};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  // The file type bits are masked off; what is left must allow reading and writing by the owner
  // alone, because the key file is what the sealed credential depends on.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The sealed bytes moved under another account do not open.
  SealedRecord rec{};
  ASSERT_EQ(ClSaveMgr::Inst()->GetSaveData(2, "ZAM00070", &rec, sizeof rec), 0);
  EXPECT_STREQ(rec.accountId, "ACC-0002");
  // Only the account name changes, and the sealed bytes stay as they were, so a credential that no
  // longer opens shows that it is tied to the account it was sealed for.
  std::strcpy(rec.accountId, "ACC-9999");
  ASSERT_EQ(ClSaveMgr::Inst()->SetSaveData(2, "ZAM00070", &rec, sizeof rec), 0);
  fake = UseFake();
  m = ClVARNELEDMgr::Inst();
  // A credential that does not open is no failure of the set-up: Init succeeds, passes the account
  // and leaves the credential empty.
  ASSERT_EQ(m->Init(nullptr), 1);
  EXPECT_EQ(fake->Get(Prop::AccountId), "ACC-9999");
  EXPECT_EQ(fake->Get(Prop::Credential), "");
}

// An earlier version's plain record still logs in, and is sealed at once.
TEST_F(VarneledTest, AnEarlierPlainRecordIsReadOnceAndRewrittenSealed) {
  // The earlier layout is 38 bytes: the account in the first 17 and the credential from offset 17
  // in the remaining 21, both ended by a zero.
  char plain[38] = {};
  std::strcpy(plain, "OLD-ACCOUNT");
  std::strcpy(plain + 17, "old-plain-secret");
  ASSERT_EQ(ClSaveMgr::Inst()->SetSaveData(2, "ZAM00070", plain, sizeof plain), 0);
  FakeDistribution* fake = UseFake();
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  ASSERT_EQ(m->Init(nullptr), 1);
  EXPECT_EQ(fake->Get(Prop::AccountId), "OLD-ACCOUNT");
  EXPECT_EQ(fake->Get(Prop::Credential), "old-plain-secret");
  // A read with the old size of 38 now fails and one with 98 succeeds, so Init has already
  // replaced the record, before any log-in took place.
  EXPECT_NE(ClSaveMgr::Inst()->GetSaveData(2, "ZAM00070", plain, sizeof plain), 0);
  SealedRecord rec{};
  EXPECT_EQ(ClSaveMgr::Inst()->GetSaveData(2, "ZAM00070", &rec, sizeof rec), 0);
  EXPECT_EQ(FilesHolding("old-plain-secret"), std::vector<std::string>{});
  ClVARNELEDMgr::Release();

  fake = UseFake();
  ASSERT_EQ(ClVARNELEDMgr::Inst()->Init(nullptr), 1);
  // The second run has only the sealed record to read from, which shows that the rewritten
  // credential opens again to the same text.
  EXPECT_EQ(fake->Get(Prop::Credential), "old-plain-secret");
}
}  // namespace

namespace {
// A manager bound to a fresh fake.
class VarneledMailTest : public VarneledTest {
 protected:
  void SetUp() override {
    // The base step must come first: it sets up the data root that Init reads and releases a
    // manager left from before, so that Init asks for this fake.
    VarneledTest::SetUp();
    fake = UseFake();
    m = ClVARNELEDMgr::Inst();
    ASSERT_EQ(m->Init(nullptr), 1);
  }
  // Borrowed from the manager, which deletes the fake when the base TearDown releases it.
  FakeDistribution* fake = nullptr;
  ClVARNELEDMgr* m = nullptr;
};

TEST_F(VarneledMailTest, TheReservationKeyIsMadeOnceAndRegisteredWithItsKind) {
  struct Case {
    COleDateTime reserved, registered;
    long kind;
    const char* key;
  } cases[] = {
      {COleDateTime(2025, 1, 31, 23, 0, 0), COleDateTime(2025, 1, 20, 10, 11, 12), 0, "2025013123202501201011120"},
      {COleDateTime(2024, 2, 29, 0, 0, 0), COleDateTime(2024, 2, 28, 23, 59, 59), 2, "2024022900202402282359592"},
      {COleDateTime(2025, 12, 1, 9, 0, 0), COleDateTime(2025, 11, 30, 0, 0, 5), 1, "2025120109202511300000051"},
  };
  for (const Case& c : cases) {
    // Ten digits for the reserved hour, fourteen for the registration and one for the kind:
    // 2025013123, 20250120101112 and 0 join to 25 characters.
    const CString key = VarneledReservationKey(c.reserved, c.registered, c.kind);
    EXPECT_EQ(std::string(key.GetString()), +c.key);
    // The records keep a key in char[26], so 25 characters fill the field exactly; a longer key
    // would lose its last character, which is the kind.
    EXPECT_EQ(key.GetLength(), 25);
    ASSERT_EQ(m->AddReservationList(key, c.kind, c.reserved), 1);
    EXPECT_EQ(fake->Get(Prop::ReservationKey), +c.key);
    EXPECT_EQ(fake->Get(Prop::DistributionKind), std::to_string(c.kind));
    // A new reservation is registered as not sent, which is state 0.
    EXPECT_EQ(fake->Get(Prop::ReservationState), "0");
    EXPECT_EQ(fake->calls.back(), "AddReservation");
  }
  EXPECT_EQ(m->AddReservationList("", 0, COleDateTime(2025, 1, 1, 0, 0, 0)), 0) << "no key, nothing registered";
  fake->script["AddReservation"].push_back(FakeDistribution::Throw("rejected"));
  EXPECT_EQ(m->AddReservationList("2025013123202501201011120", 0, COleDateTime(2025, 1, 31, 23, 0, 0)), 0);
  EXPECT_NE(LastBox().find("rejected"), std::string::npos) << U8(LastBox());
}

TEST_F(VarneledMailTest, ReservationListsCarryKindAndHourFromTheirKeys) {
  long count = 0;
  StRESERVATIONLIST* list = nullptr;
  // No array: outputs as the caller set them.
  ASSERT_EQ(m->GetReservationList(&count, &list, 7, -2), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  // The third key has 26 characters. It is cut to 25 before the kind is read, so the kind comes
  // from the 1 and not from the x behind it.
  fake->reservations = std::vector<DistReservationRow>{{11, "2025013123202501201011120", "", 0},
                                                       {12, "2024022900202402282359592", "", 1},
                                                       {13, "2025030110202502011000001x", "", -1}};
  // A null list pointer asks for the number of reservations only; nothing is allocated that would
  // have to be freed.
  ASSERT_EQ(m->GetReservationList(&count, nullptr, 7, -2), 1);
  EXPECT_EQ(count, 3) << "the count alone";
  EXPECT_EQ(fake->Get(Prop::CompanyId), "7");
  EXPECT_EQ(fake->args["GetReservations"], "-2");
  ASSERT_EQ(m->GetReservationList(&count, &list, 7, 0), 1);
  ASSERT_EQ(count, 3);
  std::unique_ptr<StRESERVATIONLIST[]> own(list);
  EXPECT_EQ(+list[0].number, 11);
  EXPECT_EQ(+list[0].kind, 0);
  // The date and hour come from the first ten digits of the key: 2025013123 gives 31 January 2025,
  // 23:00, with the minutes at zero.
  EXPECT_EQ(std::string(list[0].reserved.Format("%Y%m%d%H%M").GetString()), "202501312300");
  EXPECT_EQ(+list[1].kind, 2);
  EXPECT_EQ(+list[1].state, 1);
  EXPECT_EQ(std::string(list[1].reserved.Format("%Y%m%d%H").GetString()), "2024022900");
  EXPECT_EQ(std::string(list[2].key), "2025030110202502011000001") << "25 characters kept";
  EXPECT_EQ(+list[2].kind, 1);

  // First a refusal with a text, then an exception. Both must return 0, set the count to -1 and
  // show their own reason.
  fake->script["GetReservations"] = {{"100|期間が不正です"}, FakeDistribution::Throw("lost")};
  const size_t before = Boxes();
  EXPECT_EQ(m->GetReservationList(&count, &list, 7, -2), 0);
  EXPECT_EQ(count, -1);
  // The count is already -1 from the refusal; it is reset so that the next check proves the
  // exception path sets it too.
  count = 0;
  EXPECT_EQ(m->GetReservationList(&count, &list, 7, -2), 0);
  EXPECT_EQ(count, -1);
  ASSERT_EQ(Boxes(), before + 2);
  EXPECT_NE(drv_.MessageBoxes()[before].text.find("期間が不正です"), std::string::npos);
  EXPECT_NE(LastBox().find("lost"), std::string::npos);
}

TEST_F(VarneledMailTest, MailsOfAReservationAndTheirNames) {
  fake->mails = std::vector<DistMailRow>{{1, "t1", 101, 5}, {2, "t2", 102, 6}};
  fake->employees[101] = {"山田太郎", true, true};
  long count = 0;
  stRESERVATIONMAIL* list = nullptr;
  // This member leaves the name field empty; only GetReservationMailResult further down asks the
  // service for each employee's name.
  ASSERT_EQ(m->GetReservationMail(&count, &list, "KEY", 4), 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(fake->args["GetReservationMails"], "KEY,4");
  EXPECT_STREQ(list[0].name, "");
  EXPECT_EQ(list[1].employeeCode, 102);
  // Each call allocates a new array and overwrites the pointer, so the old one must be freed
  // before the variable is used again.
  delete[] list;
  ASSERT_EQ(m->GetReservationMailResult(&count, &list, 0, "KEY", 7), 1);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(list[0].name, "山田太郎");
  // An employee the service does not know leaves an empty name in that record and does not fail
  // the list.
  EXPECT_STREQ(list[1].name, "") << "no answer for 102";
  EXPECT_EQ(list[0].value, 5);
  delete[] list;

  CString name;
  int reserved = 0;
  const size_t calls = fake->calls.size();
  // The missing output is noticed before the service is asked, which the unchanged number of calls
  // shows.
  EXPECT_EQ(m->CheckReservationShain(7, 101, nullptr, &reserved), 0);
  EXPECT_EQ(fake->calls.size(), calls) << "no name, no call";
  EXPECT_EQ(m->CheckReservationShain(7, 101, &name, &reserved), 1);
  EXPECT_EQ(reserved, 1);
  fake->hasMails = true;
  EXPECT_EQ(m->CheckReservationMailByListNo("KEY"), 1);
  fake->hasMails = false;
  EXPECT_EQ(m->CheckReservationMailByListNo("KEY"), 0);
}

// The deletions say when the service refused them, like every other member.
TEST_F(VarneledMailTest, DeletionsReportTheServiceAnswer) {
  for (const char* answer : {"1|", "100|予約が見つかりません"}) {
    // The first character is not enough to tell the answers apart, because "100|" also begins with
    // 1; the bar right after it makes it the success code.
    const int want = answer[0] == '1' && answer[1] == '|' ? 1 : 0;
    for (const std::string member : {"RemoveReservation", "RemoveReservationMail", "RemoveReservationList"})
      fake->script[member].push_back({answer});
    const size_t before = Boxes();
    EXPECT_EQ(m->DeleteReservationData("KEY"), want) << answer;
    EXPECT_EQ(m->DeleteReservationMail(101, "KEY"), want) << answer;
    EXPECT_EQ(m->DeleteReservationList("KEY"), want) << answer;
    // The three deletions each show one message when refused and none on success.
    EXPECT_EQ(Boxes(), before + (want ? 0 : 3)) << answer;
  }
  EXPECT_EQ(fake->args["RemoveReservationMail"], "101,KEY");
  EXPECT_EQ(fake->Get(Prop::ReservationKey), "KEY");
}

TEST_F(VarneledMailTest, TheLockReadsFreeWithoutAnArrayAndReleases) {
  StHAISHINEXCLUSIONSTATE* states = nullptr;
  EXPECT_EQ(m->GetHaishinExclusionState(7, 1, nullptr), 0);
  // With no lock rows at the service the manager still returns one record, number 1 with the free
  // flag set, so the caller can read states[0] without a check for an empty list.
  ASSERT_EQ(m->GetHaishinExclusionState(7, 1, &states), 1);
  EXPECT_EQ(+states[0].number, 1);
  EXPECT_EQ(states[0].freeFlag, 1);
  delete[] states;
  fake->locks = std::vector<DistLockRow>{{3, "更新中", "x", 0}};
  ASSERT_EQ(m->GetHaishinExclusionState(7, 1, &states), 1);
  EXPECT_EQ(states[0].freeFlag, 0);
  EXPECT_STREQ(states[0].text1, "更新中");
  delete[] states;
  EXPECT_EQ(fake->args["GetLockState"], "7,1");
  fake->script["GetLockState"].push_back({"100|ロック情報なし"});
  // The pointer still holds the freed array's address; it is set to null so that the check after
  // the refusal can tell that nothing was written to it.
  states = nullptr;
  EXPECT_EQ(m->GetHaishinExclusionState(7, 1, &states), 0);
  EXPECT_EQ(states, nullptr);
  EXPECT_EQ(m->ForcedInterruptionHaishinExclusionState(7, 1), 1);
  EXPECT_EQ(fake->args["ReleaseLock"], "7,1");
}

TEST_F(VarneledMailTest, TheServiceClockMustParse) {
  COleDateTime now;
  // The hour has one digit here, and it must still parse to 09:03:07.
  fake->serverTime = "2025/01/05 9:03:07";
  ASSERT_EQ(m->GetServerDateTime(&now), 1);
  EXPECT_EQ(std::string(now.Format("%Y%m%d%H%M%S").GetString()), "20250105090307");
  fake->serverTime = "not a time";
  // A clock text that does not parse must leave the caller's time as it was, so the value is kept
  // for comparison.
  const COleDateTime kept = now;
  EXPECT_EQ(m->GetServerDateTime(&now), 0);
  EXPECT_EQ(static_cast<DATE>(now), static_cast<DATE>(kept));
  EXPECT_NE(LastBox().find("not a time"), std::string::npos) << U8(LastBox());
  fake->script["GetServerTime"].push_back(FakeDistribution::Throw("clock down"));
  EXPECT_EQ(m->GetServerDateTime(&now), 0);
  EXPECT_NE(LastBox().find("clock down"), std::string::npos) << U8(LastBox());
}

// A mail that fails is the caller's to report: nothing shown here.
TEST_F(VarneledMailTest, NoticeMailsPassTheirContextAndFailSilently) {
  // The notice carries the company's name, which the caller does not pass; the manager has to get
  // it from the service by the company id and set it as a property.
  fake->companyName = "株式会社見本商事";
  ASSERT_EQ(m->SendHaishinMail(101, 7, "202501", 0, 1, "202501"), 1);
  EXPECT_EQ(fake->Get(Prop::CompanyName), "株式会社見本商事");
  EXPECT_EQ(fake->Get(Prop::EmployeeId), "101");
  EXPECT_EQ(fake->Get(Prop::DistributionKind), "0");
  // The first argument is the base address, which is empty here, followed by the period, the flag
  // and the last argument in the order they were passed.
  EXPECT_EQ(fake->args["SendNoticeMail"], ",202501,1,202501") << "no secure base address shipped";
  fake->script["SendNoticeMail"].push_back({"100|送信できません"});
  const size_t before = Boxes();
  EXPECT_EQ(m->SendHaishinMail(101, 7, "202501", 0, 1, "202501"), 0);
  EXPECT_EQ(Boxes(), before);
}

TEST_F(VarneledTest, TheShippedServiceRefusesEveryDistributionStep) {
  // The shipped service itself: each member answers the service's text or
  // fails as a call with it.
  {
    std::unique_ptr<IDistributionService> s(NewLocalDistribution());
    const std::string said = "100|電子配信サービスはこの環境では利用できません。";
    EXPECT_EQ(s->Login(), said);
    EXPECT_EQ(s->UploadFile(), said);
    EXPECT_EQ(s->SendNoticeMail("1", "202501", 0, "202501"), said);
    EXPECT_EQ(s->GetReservations(nullptr, 1), said);
    EXPECT_FALSE(s->IsConnected());
    // These members have no result text to carry a refusal, so the service must throw; a normal
    // return would look like success to the manager.
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { s->SetRefreshIniPath("x"); }, [&] { s->AddReservation(); },
             [&] { std::string t; s->GetServerTime(&t); }}) {
      try {
        call();
        ADD_FAILURE() << "a call the service cannot take answered";
      } catch (const _com_error& e) {
        EXPECT_STREQ(e.Description(), "電子配信サービスはこの環境では利用できません。");
      }
    }
  }
  // Through the manager: no Init binds it, and every step then fails.
  ClVARNELEDMgr* m = ClVARNELEDMgr::Inst();
  EXPECT_EQ(m->Init(nullptr), 0);
  // The second Init must fail as well; a success here would mean that the first one left its
  // service bound.
  EXPECT_EQ(m->Init(nullptr), 0);
  COleDateTime now;
  long count = 0;
  StRESERVATIONLIST* list = nullptr;
  StHAISHINEXCLUSIONSTATE* states = nullptr;
  char* name = nullptr;
  char* other = nullptr;
  EXPECT_EQ(m->GetServerDateTime(&now), 0);
  EXPECT_EQ(m->GetReservationList(&count, &list, 1, -2), 0);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(m->GetHaishinExclusionState(1, 1, &states), 0);
  EXPECT_EQ(m->GetCompanyDataByID(1, &name, &other), 0);
  // Even on failure the name is set to an empty string and not left null, so a caller can print it
  // without a check.
  EXPECT_STREQ(name, "");
  EXPECT_EQ(m->SendHaishinMail(1, 1, "202501", 0, 1, "202501"), 0);
  EXPECT_EQ(m->AddReservationList("2025013123202501201011120", 0, COleDateTime(2025, 1, 31, 23, 0, 0)), 0);
  EXPECT_EQ(m->CheckReservationMailByListNo("2025013123202501201011120"), 0);
  ASSERT_GE(Boxes(), 2u);
  // Whatever a step shows has to contain the service's own reason, so no step may fail with a
  // general message alone. At least the two Inits have spoken.
  for (const auto& b : drv_.MessageBoxes())
    EXPECT_NE(b.text.find("電子配信サービスはこの環境では利用できません。"), std::string::npos) << U8(b.text);
}
}  // namespace

namespace {
// An upload: the header's name, keywords and time reach the service with
// the cabinet chosen before; a file that cannot be opened goes with time 0.
TEST_F(VarneledMailTest, AnUploadCarriesItsHeaderIntoTheChosenCabinet) {
  // The manager is given the path C:\data, which lies at drives/c/data under the data root on the
  // host.
  const std::filesystem::path host = std::filesystem::path(std::getenv("WAGEMONT_HOME")) / "drives/c/data";
  std::ofstream(host / "slip (2025) a b.pdf") << "%PDF-1.4\n";
  // Chooses the cabinet for the uploads that follow: kind 1, company 7 and the period 20250710, a
  // bonus date in yyyymmdd. SendTFile takes these from the manager, so this call has to come
  // first.
  m->SetFileCabinetInfo(0, 1, 7, 20250710);
  m->SetProgress(1, 0, 50);
  EXPECT_EQ(fake->Get(Prop::ProgressTo), "50");
  ASSERT_EQ(m->SendTFile("C:\\data\\slip (2025) a b.pdf", ClVARNELEDMgr::FILE_DOCUMENT, "000101", "KEY25"), 1);
  EXPECT_EQ(fake->Get(Prop::FileName), "slip (2025) a b.pdf");
  // The keywords are the file name split at spaces and parentheses and joined with bars; the
  // extension stays with the last piece.
  EXPECT_EQ(fake->Get(Prop::FileKeywords), "slip|2025|a|b.pdf");
  EXPECT_EQ(fake->Get(Prop::DistributionKind), "1");
  EXPECT_EQ(fake->Get(Prop::CompanyId), "7");
  EXPECT_EQ(fake->Get(Prop::PeriodValue), "20250710");
  // The employee code arrives as text with leading zeros and is passed on as a number: 000101
  // becomes 101.
  EXPECT_EQ(fake->args["UploadFile"], "C:\\data\\slip (2025) a b.pdf,101,KEY25");
  EXPECT_NE(fake->Get(Prop::UploadDate), "0");
  EXPECT_EQ(fake->Get(Prop::UploadDate).size(), 8u);

  // A missing file does not stop the upload call: it returns 1, with date and time set to 0. The
  // type is not FILE_DOCUMENT, so the keywords of the upload before must be cleared too.
  ASSERT_EQ(m->SendTFile("C:\\data\\missing.pdf", static_cast<ClVARNELEDMgr::_FileTyp>(2), "102", ""), 1);
  EXPECT_EQ(fake->Get(Prop::UploadDate), "0");
  EXPECT_EQ(fake->Get(Prop::UploadTime), "0");
  EXPECT_EQ(fake->Get(Prop::FileKeywords), "") << "keywords only for documents";

  // The refusal and the exception are reported with their own texts, and both make SendTFile
  // return 0.
  fake->script["UploadFile"] = {{"100|容量が不足しています"}, FakeDistribution::Throw("upload broke")};
  EXPECT_EQ(m->SendTFile("C:\\data\\slip (2025) a b.pdf", ClVARNELEDMgr::FILE_DOCUMENT, "101", ""), 0);
  EXPECT_NE(LastBox().find("容量が不足しています"), std::string::npos) << U8(LastBox());
  EXPECT_EQ(m->SendTFile("C:\\data\\slip (2025) a b.pdf", ClVARNELEDMgr::FILE_DOCUMENT, "101", ""), 0);
  EXPECT_NE(LastBox().find("upload broke"), std::string::npos) << U8(LastBox());
  m->EndProgress();
  EXPECT_EQ(fake->calls.back(), "EndProgress");
}

TEST_F(VarneledMailTest, CabinetListsAreCutToTheirFieldsAndFailWithMinusOne) {
  long count = 0;
  StVARNELEDFILECABINET* list = nullptr;
  ASSERT_EQ(m->GetFileCabinetList(&count, &list, 0, 7, "202501"), 1);
  EXPECT_EQ(count, 0) << "no files: the caller's count stays";
  EXPECT_EQ(list, nullptr);
  // The first row is too long on purpose: 300 characters for a char[260] name and 40 for a
  // char[26] key, cut to 259 and 25 so that the terminator fits.
  fake->files = std::vector<DistFileRow>{{std::string(300, 'n'), 101, 5, 202501, true, false, std::string(40, '9')},
                                         {"b.pdf", 102, 6, 202501, false, true, ""}};
  ASSERT_EQ(m->GetFileCabinetList(&count, &list, 0, 7, "202501"), 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(fake->args["GetFileList"], "202501");
  EXPECT_EQ(std::strlen(list[0].fileName), 259u);
  EXPECT_EQ(std::strlen(list[0].reservationKey), 25u);
  EXPECT_EQ(list[0].noMail, 1);
  EXPECT_EQ(list[1].read, 1);
  EXPECT_EQ(list[1].employeeCode, 102);
  delete[] list;
  // Set to null after the delete, so the check below shows that a refused list hands out no array.
  list = nullptr;
  fake->script["GetFileList"].push_back({"100|会社がありません"});
  EXPECT_EQ(m->GetFileCabinetList(&count, &list, 0, 7, ""), 0);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(m->DeleteFileCabinet(0, "b.pdf", 102, 7), 1);
  EXPECT_EQ(fake->args["DeleteFile"], "0,b.pdf,102,7");
}

TEST_F(VarneledMailTest, LastDistributionDatesInEitherEraSetting) {
  ReiwaEras eras;
  // The date arrives as one number in yyyymmdd form, so 20250105 is 5 January 2025; 0 means that
  // nothing was distributed yet and must give an empty text, not a date.
  fake->dates = std::vector<DistDateRow>{{7, 20250105}, {8, 0}};
  for (long g : {1L, 0L}) {
    ClGyomuMgr::Inst()->SetGengou(g);
    StDSHSDATETIMEINFO* list = nullptr;
    long count = 0;
    ASSERT_EQ(m->GetCabinetInfoDateTime(&list, &count), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0].companyId, 7);
    EXPECT_STREQ(list[0].date, g ? "2025/01/05" : "R.07/01/05");
    EXPECT_STREQ(list[1].date, "") << "no date";
    delete[] list;
  }
}
}  // namespace

namespace {
// The settings pages open in the browser (a stand-in xdg-open that writes
// what it was given) only at secure addresses, with the service's page
// arguments encoded into them.
TEST_F(VarneledMailTest, SettingsPagesOpenOnlySecureAddressesWithEncodedArguments) {
  const std::filesystem::path root = std::getenv("WAGEMONT_HOME");
  const std::filesystem::path bin = root / "fakebin", seen = root / "opened.txt";
  std::filesystem::create_directories(bin);
  // The script appends each argument on a line of its own, so the file shows how many pages were
  // opened and whether an address was split.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << seen.string() << "'\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The directory goes to the front of PATH, so this script is found before an installed xdg-open;
  // the old PATH is kept to be restored at the end.
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  CString exe;
  ClFileMgr::Inst()->GetExePath(exe);
  const std::string hostExe = wp::ToHostPath(exe.GetString());
  std::filesystem::create_directories(hostExe);
  // The addresses are read from this ini file beside the program. One is https, one is plain http,
  // and the address for the file page is left out.
  std::ofstream(std::filesystem::path(hostExe) / "VMDBdeDS.ini")
      << "[URL]\r\nUSERDENSHIHAISHIN=https://svc.example.jp/users?a=%s&b=%s\r\n"
      << "EMAILDENSHIHAISHIN=http://svc.example.jp/mail?a=%s&b=%s\r\n";
  // The arguments hold characters with a meaning in an address: a bare & would start a new
  // parameter and a # would cut off the rest, so they must be encoded.
  fake->effects["PreparePageArgument1"] = {{Prop::PageArgument1, "tok en&x=1"}};
  fake->effects["PreparePageArgument2"] = {{Prop::PageArgument2, "42/#"}};

  EXPECT_EQ(m->CallUserHaishinSet(42), 1);
  EXPECT_EQ(fake->Get(Prop::CompanyId), "42");
  EXPECT_EQ(Boxes(), 0u) << U8(LastBox());
  // The return value is 1 although no page opens; only the message tells the clerk, so the two
  // refused pages are counted by their boxes.
  EXPECT_EQ(m->CallEmailHaishinSet(42), 1);  // not secure: not opened, said so
  EXPECT_EQ(m->CallFileMgrHaishinSet(42), 1);  // no address: about:blank, not opened
  EXPECT_EQ(Boxes(), 2u);
  m->ShowVMDBHaishinPage();
  // The browser command runs apart from the test, so the file is awaited for up to 2 seconds, 100
  // times 20 milliseconds. The further pause gives a page opened by mistake time to show up in it.
  for (int i = 0; i < 100 && !std::filesystem::exists(seen); ++i) usleep(20000);
  usleep(100000);
  std::ifstream in(seen);
  const std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One line means one opened page. The space became %20, & %26, = %3D, / %2F and # %23, while the
  // address around the two values stayed as it was.
  EXPECT_EQ(opened, "https://svc.example.jp/users?a=tok%20en%26x%3D1&b=42%2F%23\n");
  // PATH belongs to the whole process, so it is restored for the tests that follow. The checks
  // above are EXPECTs, which let a failing test still reach this line.
  setenv("PATH", path.c_str(), 1);
}
}  // namespace
