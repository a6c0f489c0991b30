// End to end: portal applications (管理資料 › 電子申告) on a scripted portal component.
// The e-application API component is a library registered in the registry of
// the program's data root as the class's in-process server, as an installation
// registers it; here the library is the scripted fake of testdata/portal/fake,
// which keeps what it was handed under portal-fake/.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "win/errors.h"
#include "win/paths.h"
#include "win/registry.h"
#include "wm_zipread.h"

#include "E2eFixture.h"

namespace {

class EndToEndPortal : public EndToEndWm {
 protected:
  void TearDown() override {
    if (listener_ >= 0) ::close(listener_);
    EndToEndWm::TearDown();
  }
  // Runs `f` with this process's data root at the program's.
  template <class F>
  void AtHome(F f) {
    const char* was = std::getenv("WAGEMONT_HOME");
    const std::string before = was ? was : "";
    setenv("WAGEMONT_HOME", (root_ + "/home").c_str(), 1);
    f();
    if (was)
      setenv("WAGEMONT_HOME", before.c_str(), 1);
    else
      unsetenv("WAGEMONT_HOME");
  }
  static std::string WinOf(const std::string& host) {
    std::string w = "Z:" + host;
    for (char& c : w)
      if (c == '/') c = '\\';
    return w;
  }
  // A file of the program's drives by its Windows path (CP932), bytes as given.
  void Put(const std::string& win, const std::string& bytes) {
    AtHome([&] {
      const std::filesystem::path p = wp::ToHostPath(win);
      ASSERT_FALSE(p.empty()) << wp::Cp932ToUtf8(win) << " " << GetLastError();
      std::filesystem::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << bytes;
    });
  }
  std::string Host(const std::string& win) {
    std::string h;
    AtHome([&] { h = wp::ToHostPath(win); });
    return h;
  }
  // The scripted component, registered as an installation registers one.
  void RegisterFakePortal() {
    AtHome([&] {
      HKEY k = nullptr;
      ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{F3F4228B-7F20-3DF8-BDC8-AA28B93653D0}\\InprocServer32", 0,
                               nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
                ERROR_SUCCESS);
      const std::string path = WinOf(WM_FAKE_EAPPAPI);
      ASSERT_EQ(RegSetValueEx(k, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                              static_cast<DWORD>(path.size() + 1)),
                ERROR_SUCCESS);
      RegCloseKey(k);
    });
  }
  // The portal's endpoint answers: a listener on the loopback.
  int Listen() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 64) != 0) return 0;
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
  }
  std::string Fake(const std::string& name) const { return root_ + "/home/portal-fake/" + name; }
  std::vector<std::string> FakeCalls() const {
    std::vector<std::string> v;
    std::ifstream in(Fake("calls.txt"));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  // The top window of the program whose title starts with `title` (CP932).
  Window Titled(const char* title, long ms = 30000) { return Client(wp::Cp932ToUtf8(title), ms); }
  // The program's windows and the boxes it showed, for a failure message.
  std::string Seen() {
    std::string all;
    for (auto& [w, name] : Clients()) all += name + " | ";
    for (auto& b : Boxes()) all += "box " + b;
    return all;
  }
  // Types CP932 text into the focused control of `w`.
  bool TypeInto(Window w, const char* cp932) {
    const std::string u = wp::Cp932ToUtf8(cp932);
    BindKeys(u);
    return Xdotool({"windowactivate", "--sync", std::to_string(w)}) == 0 &&
           Xdotool({"type", "--delay", "60", u}) == 0;
  }
  // The text of the last box the program showed since `from` (UTF-8).
  std::string LastBox(size_t from) const {
    const std::vector<std::string> b = Boxes();
    return b.size() > from ? b.back() : std::string();
  }
  // Presses `key` on `page` until a window titled `next` shows; each box
  // naming an empty field is answered and the field's value typed (or its
  // list moved on) where the focus went; any other box is answered with its
  // default and the run waits on. 0 when nothing more comes.
  Window FillUntil(Window page, const char* next, const char* key, std::vector<std::string>* told = nullptr) {
    static const struct {
      const char* label;
      const char* value;  // "key:" a key pressed instead
    } kValues[] = {{"フリガナ-氏", "ヤマダ"},
                   {"フリガナ-名", "タロウ"},
                   {"市区町村", "千代田区"},
                   {"番地以下", "千代田１－１"},
                   {"メールアドレス", "yamada@example.jp"},
                   {"郵便番号", "100-0001"},
                   {"市外局番", "03"},
                   {"市内局番", "1234"},
                   {"加入者番号", "5678"},
                   {"氏名-氏", "山田"},
                   {"氏名-名", "太郎"},
                   {"法人番号", "1234567890123"},
                   {"法人格", "key:space Down Down Escape"},  // the list opened, the first form, closed
                   {"生年月日", "S.55/01/01"},
                   {"性別", "key:space Down Escape"}};
    bool press = true;
    for (int round = 0; round < 60; ++round) {
      const size_t from = Boxes().size();
      if (press && !Press(page, {key})) return 0;
      Window shown = 0;
      std::string box;
      WaitFor(
          [&] {
            shown = Titled(next, 0);
            box = LastBox(from);
            return shown != 0 || !box.empty();
          },
          60000);
      if (shown) return shown;
      if (box.empty()) return 0;
      if (told) told->push_back(box);
      const char* value = nullptr;
      if (box.find("\t") != std::string::npos && box[0] == '-')
        for (const auto& v : kValues)
          if (box.find(wp::Cp932ToUtf8(v.label)) != std::string::npos) {
            value = v.value;
            break;
          }
      AnswerABox();
      const bool answered = WaitFor(
          [&] {
            for (auto& [w, name] : Clients())
              if (name == "Wagemont") return false;
            return true;
          },
          10000);
      if (!answered) return 0;
      press = value != nullptr;
      if (!value) continue;  // a question or a note: the run goes on
      const std::string v = value;
      std::vector<std::string> keys{"--delay", "200"};
      for (size_t at = 4, sp; v.rfind("key:", 0) == 0 && at < v.size(); at = sp + 1) {
        sp = v.find(' ', at);
        if (sp == std::string::npos) sp = v.size();
        keys.push_back(v.substr(at, sp - at));
      }
      if (keys.size() > 2 ? !Press(page, keys) : !TypeInto(page, value)) return 0;
    }
    return 0;
  }
  int listener_ = -1;
};

// A pension-office application from the menu by keys and clicks: the
// filing selection's portal button opens 電子申告・申請, F8 the content
// check of the output the social-insurance CSV output left, 次へ the two
// applicant pages (an attachment through the file dialog), 申請する the
// authentication choice and the submission; the archive the component
// was handed is read back, the saved rows counted; 最新表示 lists the
// application, 詳細 shows its detail and notice, 一括取得 saves the
// portal's documents byte for byte, and 取下 sends the withdrawal.
TEST_F(EndToEndPortal, ApplicationSentListedDetailedAndWithdrawnByKeys) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  const std::string dbFile = FindCompanyFile(root_ + "/home");
  ASSERT_FALSE(dbFile.empty());
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec("UPDATE COMPT SET COMPT_CompanyName = 'ポータル商事', COMPT_CompanyZipCode = '100-0001', "
                        "COMPT_CompanyAddress1 = '東京都千代田区', COMPT_CompanyAddress2 = '千代田１－１', "
                        "COMPT_CompanyTel = '0312345678', COMPT_JigyonushiName = '山田　太郎'"));
  }
  ASSERT_NO_FATAL_FAILURE(RegisterFakePortal());
  const int port = Listen();
  ASSERT_GT(port, 0);
  const std::string exe = "C:\\Program Files\\Wagemont\\";
  Put(exe + "DenshiShinseiInfo.ini", "[API]\r\nADDRESS=http://127.0.0.1:" + std::to_string(port) + "/\r\n");
  for (const char* form : {"UnityInputForm.xml", "UnityAttachmentInputForm.xml"})
    Put(exe + "RTF\\" + form, Slurp(std::string(WM_TESTDATA) + "/portal/" + form));
  // The destination tables are the government's UTF-8 files.
  Put(exe + "RTF\\SC003_年金事務所に関わる手続の提出先_提出先判定住所.csv",
      wp::Cp932ToUtf8("h\r\n7,2000/01/01,2099/12/31,東京都,千代田区\r\n8,2000/01/01,2099/12/31,東京都,港区\r\n"));
  Put(exe + "RTF\\SC003_年金事務所に関わる手続の提出先_提出先情報.csv",
      wp::Cp932ToUtf8("h\r\n7,2000/01/01,2099/12/31,千代田年金事務所,d,,,7\r\n"
                      "8,2000/01/01,2099/12/31,港年金事務所,d,,,8\r\n"));
  // What the social-insurance CSV output leaves for the acquisition.
  const std::string app = "C:\\ProgramData\\Wagemont\\ポータル商事\\被保険者資格取得届／７０歳以上被用者該当届\\";
  const std::string csv = "a,b,c,005,20250401\r\nh2\r\nh3\r\n01,ab,1234,67890\r\nh5\r\n000001,x\r\n";
  Put(app + "20250401_1\\NENKIN\\SHFD0006.csv", csv);
  Put(app + "20250401_1\\SHAINJOUHOU\\ShainID.csv", "000001,山田太郎,19800101,1,1,300000,0,300000,20250401,1\r\n");
  const std::string attachment = "%PDF-1.4 資格確認書";
  Put("C:\\添付\\資格確認書.pdf", attachment);
  // The pension service's self-check program, which leaves a mark when it runs.
  const std::string checker = Host("C:\\Program Files\\ShakaiHoken\\ShSlfChk\\KSlfChk.exe");
  Put("C:\\Program Files\\ShakaiHoken\\ShSlfChk\\KSlfChk.exe",
      "#!/bin/sh\ntouch '" + checker + ".ran'\n");
  ASSERT_EQ(::chmod(checker.c_str(), 0700), 0);

  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("管理資料", "電子申告"));
  Window sub = Titled("電子申告方法の選択");
  ASSERT_NE(sub, 0u) << "the method choice did not open";
  ASSERT_TRUE(Press(sub, {"--delay", "200", "Tab", "Return"}));
  Window main = Titled("電子申告・申請");
  ASSERT_NE(main, 0u) << "the portal dialog did not open: " << Seen();
  Shot(main, "e2e-k100-main.png");
  ASSERT_TRUE(Press(main, {"F8"}));
  Window content = Titled("申請-申請内容設定・確認");
  ASSERT_NE(content, 0u) << "the content check did not open: " << Seen();
  Shot(content, "e2e-k100-naiyou.png");
  // The note on the check, then the explanation, which is not installed here.
  size_t boxes = Boxes().size();
  ASSERT_TRUE(Press(content, {"F2"}));
  ASSERT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        return std::filesystem::exists(checker + ".ran");
      },
      30000))
      << "the check did not run: " << Seen();
  {
    const std::vector<std::string> b = Boxes();
    ASSERT_GE(b.size(), boxes + 1);
    EXPECT_NE(b[boxes].find(wp::Cp932ToUtf8("年金事務所")), std::string::npos) << b[boxes];
  }
  ASSERT_TRUE(Press(content, {"F6"}));
  Window page1 = Titled("申請-情報入力(１／２)");
  ASSERT_NE(page1, 0u) << "page 1 did not open: " << Seen();
  Shot(page1, "e2e-k100-jouhou.png");
  // An attachment through the file dialog, named in 9336.
  ASSERT_TRUE(Press(page1, {"alt+a"}));
  Window files = Titled("開く");
  ASSERT_NE(files, 0u) << "the file dialog did not open: " << Seen();
  Shot(files, "e2e-k100-files.png");
  ASSERT_TRUE(TypeInto(files, "C:\\添付\\資格確認書.pdf"));
  ASSERT_TRUE(Press(files, {"Return"}));
  Window named = Titled("申請-添付書類名入力");
  ASSERT_NE(named, 0u) << "the attachment's name did not open: " << Seen();
  Shot(named, "e2e-k100-inputpdf.png");
  ASSERT_TRUE(Press(named, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return Titled("申請-添付書類名入力", 0) == 0; }, 10000));
  Shot(page1, "e2e-k100-jouhou-attached.png");
  // Each field the page's check names gets its value typed where the check
  // put the focus, until the next page opens.
  Window page2 = FillUntil(page1, "申請-情報入力(２／２)", "F6");
  ASSERT_NE(page2, 0u) << "page 2 did not open: " << Seen();
  Shot(page2, "e2e-k100-jouhou2.png");
  // 申請する: the page's check, then the question, then the authentication.
  std::vector<std::string> told;
  Window auth = FillUntil(page2, "認証方法選択", "F6", &told);
  Shot(page2, "e2e-k100-jouhou2-filled.png");
  ASSERT_NE(auth, 0u) << "the authentication did not open: " << Seen();
  Shot(auth, "e2e-k100-authmthdd.png");
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.back().find(wp::Cp932ToUtf8("千代田年金事務所")), std::string::npos) << told.back();
  // gBizID, the method offered first; the package goes to the portal and
  // its reference number comes at the first inquiry.
  size_t from = Boxes().size();
  ASSERT_TRUE(Press(auth, {"F12"}));
  std::string result;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<std::string> b = Boxes();
        for (size_t i = from; i < b.size(); ++i)
          if (b[i].find(wp::Cp932ToUtf8("受付番号")) != std::string::npos) result = b[i];
        if (result.empty()) AnswerABox();
        return !result.empty();
      },
      60000))
      << Seen();
  EXPECT_NE(result.find("2025000000000001"), std::string::npos) << result;
  AnswerABox();
  ASSERT_TRUE(WaitFor([&] { return Titled("申請-情報入力", 0) == 0; }, 20000)) << "page 2 stayed: " << Seen();
  const std::vector<std::string> calls = FakeCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("submit", 0) == 0; }),
            1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "gbiz"), calls.end());
  // The archive the portal received, read by the tests' own reader.
  const auto zip = wmtest::ReadZip(Slurp(Fake("received-1.zip")));
  std::vector<std::string> names;
  for (const auto& [n, e] : zip) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"Attachments/SHFD0006.csv", "Attachments/shutoku_attach_001.pdf",
                                             "UnityAttachmentInputForm.xml", "UnityInputForm.xml"}));
  if (zip.count("Attachments/shutoku_attach_001.pdf"))
    EXPECT_EQ(zip.at("Attachments/shutoku_attach_001.pdf").data, attachment);
  if (zip.count("Attachments/SHFD0006.csv")) EXPECT_EQ(zip.at("Attachments/SHFD0006.csv").data, csv);
  if (zip.count("UnityInputForm.xml")) {
    const std::string form = wp::Utf8ToCp932(zip.at("UnityInputForm.xml").data);
    EXPECT_NE(form.find("<Value><![CDATA[千代田年金事務所]]></Value>"), std::string::npos) << form;
    EXPECT_NE(form.find("<Value><![CDATA[ポータル商事]]></Value>"), std::string::npos);
  }
  // The saved application: one row per employee under its arrival number.
  {
    CompanyFile db(dbFile);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 6700 AND DLGIT_SaveData LIKE "
                      "'2025000000000001,%'"),
              1);
    EXPECT_EQ(db.Long("SELECT count(*) FROM DLGIT WHERE DLGIT_KinoNo = 6703"), 0) << "nothing left provisional";
  }

  // 最新表示: the portal lists the set, the saved rows name the employee.
  {
    std::ofstream(Fake("status.txt"), std::ios::binary) << wp::Cp932ToUtf8("002\t審査中") << "\n";
    std::ofstream(Fake("notice.txt"), std::ios::binary) << wp::Cp932ToUtf8("決定通知書を送付します。") << "\n";
    std::ofstream(Fake("subject.txt"), std::ios::binary) << wp::Cp932ToUtf8("決定通知書の送付について") << "\n";
    std::filesystem::create_directories(Fake("docs"));
  }
  const std::string pdf("%PDF-1.4\n\x00\x01\xff binary\r\n", 21), xml = wp::Cp932ToUtf8("<?xml version=\"1.0\"?><通知/>");
  std::ofstream(Fake("docs/kettei.pdf"), std::ios::binary) << pdf;
  std::ofstream(Fake("docs/") + wp::Cp932ToUtf8("通知書.xml"), std::ios::binary) << xml;
  from = Boxes().size();
  ASSERT_TRUE(Press(main, {"F5"}));
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Window again = Titled("認証方法選択", 0)) Press(again, {"F12"});
        const std::vector<std::string> c = FakeCalls();
        return std::find(c.begin(), c.end(), "list") != c.end();
      },
      30000))
      << Seen();
  usleep(1000000);
  Shot(main, "e2e-k100-main-listed.png");
  EXPECT_EQ(Boxes().size(), from) << LastBox(from);
  // 詳細 on the listed application, yes to the question.
  ASSERT_TRUE(Press(main, {"F6"}));
  Window detail = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        return (detail = Titled("申請-申請状況詳細", 0)) != 0;
      },
      30000))
      << Seen();
  Shot(detail, "e2e-k100-lstapp.png");
  ASSERT_TRUE(Press(detail, {"F8"}));
  Window notice = Titled("申請-メッセージ確認");
  ASSERT_NE(notice, 0u) << Seen();
  Shot(notice, "e2e-k100-msgapp.png");
  // 一括取得 into a folder of the clerk's choosing.
  const std::string saved = root_ + "/home/drives/c/saved-docs";
  std::filesystem::create_directories(saved);
  ASSERT_TRUE(Press(notice, {"alt+d"}));
  Window save = Titled("名前をつけて保存");
  ASSERT_NE(save, 0u) << Seen();
  ASSERT_TRUE(Retype(save, "C:\\saved-docs\\typed.pdf"));
  from = Boxes().size();
  ASSERT_TRUE(Press(save, {"Return"}));
  ASSERT_TRUE(WaitFor([&] { return LastBox(from).find(wp::Cp932ToUtf8("公文書を保存しました")) != std::string::npos; },
                      30000))
      << Seen();
  AnswerABox();
  EXPECT_EQ(Slurp(saved + "/kettei.pdf"), pdf);
  EXPECT_EQ(Slurp(saved + "/" + wp::Cp932ToUtf8("通知書.xml")), xml);
  EXPECT_FALSE(std::filesystem::exists(saved + "/typed.pdf")) << "each document keeps its own name";
  ASSERT_TRUE(WaitFor([&] { return Titled("Wagemont", 0) == 0 || Clients().size() == 4; }, 10000));
  ASSERT_TRUE(Press(notice, {"Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Titled("申請-メッセージ確認", 0) == 0; }, 10000)) << Seen();
  // 取下: the withdrawal goes to the portal with the procedure and number.
  ASSERT_TRUE(Press(detail, {"F4"}));
  Window cancel = Titled("申請-取下申請");
  ASSERT_NE(cancel, 0u) << Seen();
  Shot(cancel, "e2e-k100-cnclapp.png");
  ASSERT_TRUE(Press(cancel, {"F12"}));
  std::string withdrawal;
  ASSERT_TRUE(WaitFor(
      [&] {
        AnswerABox();
        for (const std::string& c : FakeCalls())
          if (c.rfind("cancel ", 0) == 0) withdrawal = c;
        return !withdrawal.empty();
      },
      30000))
      << Seen();
  EXPECT_EQ(withdrawal.rfind("cancel 2025000000000001 ", 0), 0u) << withdrawal;
}

}  // namespace
