// End to end: the walks over many screens: every menu opened by mouse and keys,
// every command chosen (a fresh root, the generated company, a converted
// company), the print details of every screen that offers them, and the boxes
// of commands a new company cannot run yet.
#include "E2eFixture.h"

namespace {

TEST_F(EndToEndWm, EveryMenuOpensByMouseAndKeyboardAndTheAboutBoxIsCentred) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  std::vector<Place> bar;
  ASSERT_TRUE(WaitFor([&] { return !(bar = Kind("bar")).empty(); }, 30000)) << "no menu bar reported";
  // Every top-level menu by a click, closed by Escape twice.
  std::vector<std::string> firstByMouse;
  for (auto& b : bar) {
    std::vector<Place> items = OpenByClick(b);
    ASSERT_FALSE(items.empty()) << "menu " << b.text << " did not open";
    firstByMouse.push_back(items[0].text);
    ASSERT_EQ(Xdotool({"key", "Escape", "Escape"}), 0);
    ASSERT_TRUE(Closed()) << b.text;
  }
  // And from the keyboard: F10, Right to the menu, Down opens it.
  for (size_t i = 0; i < bar.size(); ++i) {
    std::vector<std::string> keys{"key", "F10"};
    for (size_t k = 0; k < i; ++k) keys.push_back("Right");
    keys.push_back("Down");
    ASSERT_EQ(Xdotool(keys), 0);
    std::vector<Place> items;
    ASSERT_TRUE(WaitFor([&] { return !(items = Kind("popup")).empty(); }, 15000)) << bar[i].text;
    EXPECT_EQ(items[0].text, firstByMouse[i]) << bar[i].text;
    ASSERT_EQ(Xdotool({"key", "Escape", "Escape"}), 0);
    ASSERT_TRUE(Closed()) << bar[i].text;
  }
  // The about box from the help menu, centred on the frame.
  const Place* help = nullptr;
  for (auto& b : bar)
    if (b.text.find(wp::Cp932ToUtf8("ヘルプ")) == 0) help = &b;
  ASSERT_NE(help, nullptr);
  std::vector<Place> items = OpenByClick(*help);
  const Place* about = nullptr;
  for (auto& it : items)
    if (it.text.find(wp::Cp932ToUtf8("バージョン情報")) == 0) about = &it;
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(ClickAt(about->r));
  Window box = 0;
  ASSERT_TRUE(WaitFor([&] {
    for (auto& [w, name] : Clients())
      if (w != frame) box = w;
    return box != 0;
  }, 10000)) << "the about box did not open";
  const RECT fr = RootRect(frame), br = RootRect(box);
  EXPECT_NEAR((br.left + br.right) / 2, (fr.left + fr.right) / 2, 24);
  EXPECT_NEAR((br.top + br.bottom) / 2, (fr.top + fr.bottom) / 2, 40);
  Xdotool({"windowactivate", "--sync", std::to_string(box)});
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 10000)) << "the about box stayed open";
}

// The walk's check of details, on trace lines as the program writes them:
// the storage service's refusal told by its own command, then again under
// 賞与金種表's "no employee", is the earlier command's leftover; the same
// refusal told again by a second storage command, or by the same command
// twice, is not.
TEST(MenuWalkDetails, ADetailOfAnotherCommandUnderAnotherMessageIsALeftover) {
  const std::string dtl = wp::Cp932ToUtf8("\\r\\n\\r\\n詳細情報：\\r\\nクラウドストレージサービスはこの環境では利用できません。");
  const std::string refused = "-10361\t" + wp::Cp932ToUtf8("クラウドストレージへの接続に失敗しました。") + dtl + "\n";
  const std::string noEmployee = "-31500\t" + wp::Cp932ToUtf8("対象となる社員が見つかりません。");
  WalkDetails d;
  EXPECT_EQ(d.Check("A > send", refused), "");
  EXPECT_EQ(d.Check("A > send", refused), "");
  EXPECT_EQ(d.Check("B > upload", refused), "");
  EXPECT_EQ(d.Check("C > list", noEmployee + "\n"), "") << "a box without a detail";
  const std::string left = d.Check("C > list", noEmployee + dtl + "\n");
  EXPECT_NE(left.find("A > send"), std::string::npos) << left;
  EXPECT_EQ(d.Check("D > other", noEmployee + wp::Cp932ToUtf8("\\r\\n\\r\\n詳細情報：\\r\\n説明")), "")
      << "a detail of its own";
  // A system error's text, told by two commands under their own messages.
  const std::string system = wp::Cp932ToUtf8("\\r\\n\\r\\n詳細情報：\\r\\nNo such file or directory");
  EXPECT_EQ(d.Check("E > web", "-27600\tno browser" + system), "");
  EXPECT_EQ(d.Check("F > support", "-28103\tno support" + system), "");
}

// On a fresh data root where the clerk cancelled the first choice, every
// command of every menu chosen by a click: each shows something (a screen,
// a dialog or a box), none a database error, a failed window or a message
// without its text; the commands that need a company say to open or make
// one. 終了 ends the walk's program, so it is not chosen.
TEST_F(EndToEndWm, EveryMenuCommandOnAFreshRootWithTheFirstChoiceCancelled) {
  app_ = Start({}, true);
  Window frame = Client(wp::Cp932ToUtf8("Wagemont２５"), 60000);
  ASSERT_NE(frame, 0u) << "the program did not start";
  bool cancelled = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        auto shown = Clients();
        if (shown.size() == 1 && cancelled) return true;
        // No to the question about older data, then the new company's
        // dialog cancelled.
        for (auto& [w, name] : shown) {
          if (w == frame || Xdotool({"windowactivate", "--sync", std::to_string(w)}) != 0) continue;
          const bool box = name == "Wagemont";
          Xdotool({"key", box ? "n" : "Escape"});
          cancelled = cancelled || !box;
        }
        usleep(300000);
        return false;
      },
      60000))
      << "the first choice could not be cancelled" << [&] {
           std::string all;
           for (auto& [w, name] : Clients()) all += name + " | ";
           for (auto& b : Boxes()) all += "box " + b;
           return all;
         }();
  ASSERT_TRUE(FindCompanyFile(root_ + "/home").empty()) << "a company was made";
  std::vector<std::string> walked, disabled;
  ASSERT_NO_FATAL_FAILURE(WalkEveryCommand(frame, {"終了"}, &walked, &disabled));
  EXPECT_GT(walked.size(), 20u);
  const std::string noCompany = wp::Cp932ToUtf8("会社データが開かれていません。");
  size_t told = 0;
  for (const std::string& line : Boxes()) told += line.find(noCompany) != std::string::npos;
  EXPECT_GT(told, 10u) << "the commands that need a company did not say so";
  std::string all;
  for (const std::string& w : disabled) all += w + " | ";
  std::fprintf(stderr, "walked %zu commands; disabled: %s\n", walked.size(), all.c_str());
}

// The same walk on the generated company: every command shows its screen,
// dialog or box and closes again, none with a database error, a failed
// window, a message without its text or an error box but those that say
// this environment lacks what the command hands over to (the delivery
// service, a viewer, help, documents, a browser, the support tools). 終了
// is not chosen; データ選択 and 新規作成 would leave the company, so their
// dialogs are closed unchosen like every other.
// The longest walks run in two programs, one for each half of what they
// walk, so that no entry nears its time limit on a slow machine.
class EndToEndWmHalves : public EndToEndWm, public ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndWmHalves, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return i.param == 1 ? "FirstHalf" : "SecondHalf";
                         });

TEST_P(EndToEndWmHalves, EveryMenuCommandOnTheGeneratedCompany) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(WalkEveryCommandOfTheCompany(frame, GetParam()));
}

// The same walk on a company converted at first start: both older
// products left one company list (the paired company first, the first
// user's); the confirmation takes F12, the personnel company's closing-day
// and pay-day dialog F12, the completion and the log-in Enter. First (in
// the first half) what the company shows of what it converted: the pay
// tally of its latest month of pay and the personnel list, by SQL. Then on
// the paired company every command opens as on the generated company; one
// that cannot fails by its menu path. But four, which answer what the
// older company holds with their box, as on any company holding the same:
// its bonuses are paid in cash, so no bonus transfer finds anybody; its
// last bonus is of 2025 and its pay month January 2026, so the bonus tally
// has no bonus of the year; nobody is a part-timer, so the part-timers'
// duty schedule and time cards find nobody.
TEST_P(EndToEndWmHalves, EveryMenuCommandOnACompanyConvertedAtFirstStart) {
  ASSERT_NO_FATAL_FAILURE(MergedFirstStartAnswered());
  const Window frame = ConvertedToTheFrame("給与規定や社員情報を確認して下さい。", "給与一株式会社");
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(FrameAlone(frame)) << "the converted company's frame did not come alone";
  if (GetParam() == 1) {
    std::string paired;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/home"))
      if (e.path().extension() == ".mdf" && e.path().filename().string().rfind("KKVR25SRVDB001", 0) == 0)
        paired = e.path().string();
    ASSERT_NO_FATAL_FAILURE(ConvertedCompanyShows(frame, paired));
  }
  const std::map<std::string, long> answers = {{"賞与(R) > 賞与銀行振込(F)", -10800},
                                               {"管理資料(K) > 賞与集計表(R)", -25204},
                                               {"パート管理(X) > パート勤務予定管理(D)", -31300},
                                               {"パート管理(X) > タイムカード入力(U)", -31500}};
  ASSERT_NO_FATAL_FAILURE(WalkEveryCommandOfTheCompany(frame, GetParam(), answers));
}

// A new company has no bonus round: 賞与銀行振込 and 賞与金種表 say to make
// the round in 賞与設定 first, and the help command says plainly that no
// help is installed (no host path, no file name); each box is the one
// written to the trace.
TEST_F(EndToEndWm, BonusTransfersBeforeAnyRoundAndHelpSayWhatToDo) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  struct Case {
    const char *menu, *item, *want;
  } cases[] = {
      {"賞与", "賞与銀行振込", "処理に必要なデータが登録されていません。\\r\\n賞与の処理は「賞与設定」で賞与を作成してから"},
      {"賞与", "賞与金種表", "処理に必要なデータが登録されていません。\\r\\n賞与の処理は「賞与設定」で賞与を作成してから"},
      {"ヘルプ", "Wagemontのヘルプ", "この環境にはヘルプがインストールされていません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const size_t from = Boxes().size();
    ASSERT_TRUE(Choose(c.menu, c.item));
    EXPECT_TRUE(ToldAndAnswered(wp::Cp932ToUtf8(c.want), from)) << "no such box";
    const std::vector<std::string> now = Boxes();
    for (size_t i = from; i < now.size(); ++i) {
      EXPECT_EQ(now[i].find(".chm"), std::string::npos) << now[i];
      EXPECT_EQ(now[i].find(":\\"), std::string::npos) << now[i];
    }
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1 && !ChildCaption(frame).shown(); }, 15000));
  }
}

// Every screen whose print dialog offers 詳細設定, in one program start on
// the generated company, X input only: opened from the menu (its conditions
// taken as offered unless the screen types its own, its questions answered
// yes), what it prints made ready by keys, F8 the print dialog, F5 the
// detail dialog over it (its picture against the reviewed one), Esc back to
// the print dialog, F12 prints; the program is still running after each,
// and the screen is closed for the next.
TEST_P(EndToEndWmHalves, PrintDetailsOpenOnEveryScreenThatOffersThem) {
  ASSERT_NO_FATAL_FAILURE(Generate({"--work-plans", "1"}));  // the plans and results of three
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  // The separation certificates of the year's leavers: the range typed
  // into the search (the offered one holds nobody who left).
  const auto leavers = [&](Window cond) {
    ASSERT_TRUE(Press(cond, {"Tab"}));
    ASSERT_EQ(Xdotool({"type", "--delay", "40", "2025/01/01"}), 0);
    ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "40", "2026/01/31"}), 0);
    ASSERT_EQ(Xdotool({"key", "Tab"}), 0);
  };
  const auto table = [&](Window) { NewTimeTable(frame, nullptr); };
  using Step = std::function<void(Window)>;
  const struct {
    const char* menu;
    const char* item;
    const char* ref;                // reviewed picture of its detail dialog
    std::vector<std::string> ready;  // keys before F8: the past ledgers print the month chosen
    const char* cond = nullptr;     // its conditions dialog, which takes `fill` before its F12
    Step fill = {};
    Step make = {};                 // X input that makes what it prints, on the open screen
  } screens[] = {
      {"賞与", "賞与データ入力（台帳形式）", "r025", {}},
      {"賞与", "賞与データ入力（一覧形式）", "r030", {}},
      {"賞与", "賞与銀行振込", "r040", {}},
      {"賞与", "賞与金種表", "r050", {}},
      {"社保・労保", "労働保険料算定基礎賃金", "l010", {}},
      {"社保・労保", "雇用保険離職証明書", "l030", {}, "雇用保険離職証明書検索", leavers},
      {"管理資料", "給与集計表", "k020", {}},
      {"管理資料", "賞与集計表", "k030", {}},
      {"管理資料", "年間賃金台帳", "k050", {}},
      {"管理資料", "社員名簿一覧表", "k070", {}},
      {"人事", "社員履歴設定", "j010", {}},
      {"人事", "辞令・証明書発行", "j040", {}},
      {"人事", "社員一覧表", "j080", {}},
      {"人事", "社員分析表", "j090", {}},
      {"ツール", "給与台帳入力(過去分)", "t050", {"Tab"}},
      {"ツール", "賞与台帳入力(過去分)", "t060", {"Tab"}},
      {"ツール", "計算条件テーブルメンテナンス", "t100", {}, nullptr, {}, table},
      {"就業", "勤務予定管理", "d040", {}},
      {"就業", "タイムカード入力", "d070", {}},
      {"就業", "予定実績管理", "d030", {}},  // last: the duty schedule opened after it did not show
  };
  const size_t count = std::size(screens), mid = count / 2;
  for (size_t i = GetParam() == 2 ? mid : 0; i < (GetParam() == 1 ? mid : count); ++i) {
    const auto& s = screens[i];
    SCOPED_TRACE(s.ref);
    ASSERT_TRUE(Choose(s.menu, s.item));
    if (s.cond) {
      Window cond = Client(wp::Cp932ToUtf8(s.cond), 30000);
      ASSERT_NE(cond, 0u) << "its conditions dialog did not come up";
      ASSERT_NO_FATAL_FAILURE(s.fill(cond));
    }
    // Conditions dialogs take their F12, boxes their yes (a box still shown
    // after it has no yes: its default button, as the question to end the
    // screen still running, OK and Cancel).
    // A window titled as the screen is its progress box, which goes by
    // itself: a key meant for it would reach the screen once it went (F12
    // closing it).
    std::set<Window> asked;
    const std::string own = wp::Cp932ToUtf8(s.item);
    const bool opened = WaitFor(
        [&] {
          const auto clients = Clients();
          if (ChildCaption(frame).shown() && clients.size() == 1) return true;
          for (auto& [w, name] : clients) {
            if (w == frame || name == own) continue;
            Xdotool({"windowactivate", "--sync", std::to_string(w)});
            const bool box = name == "Wagemont";
            Xdotool({"key", !box ? "F12" : asked.insert(w).second ? "y" : "Return"});
            usleep(300000);
          }
          return false;
        },
        40000);
    EXPECT_TRUE(opened) << "the screen did not open: " << [&] {
      std::string shown;
      for (auto& [w, name] : Clients()) shown += name + " | ";
      for (auto& b : Boxes()) shown += "box " + b;
      return shown;
    }();
    if (opened && s.make) {
      ASSERT_NO_FATAL_FAILURE(s.make(frame));
    }
    if (opened) {
      std::vector<std::string> keys = {"--delay", "200"};
      keys.insert(keys.end(), s.ready.begin(), s.ready.end());
      keys.push_back("F8");
      keys.pop_back();
      if (keys.size() > 2) ASSERT_TRUE(Press(frame, keys));
      Window print = PrintDialog(frame);
      EXPECT_NE(print, 0u) << "F8 opened no print dialog";
      if (print) {
        ASSERT_TRUE(Press(print, {"F5"}));
        Window details = 0;
        WaitFor(
            [&] {
              for (auto& [w, name] : Clients())
                if (w != frame && w != print) details = w;
              return details != 0;
            },
            30000);
        EXPECT_NE(details, 0u) << "F5 opened no detail dialog";
        if (details) {
          // 辞令・証明書発行's dialog shows today's date: kept, not compared.
          if (std::string(s.ref) == "j040") Shot(details, "e2e-f5_j040.png");
          else ASSERT_NO_FATAL_FAILURE(WindowMatches(details, (std::string("f5_") + s.ref).c_str(), "app"));
          ASSERT_TRUE(Press(details, {"Escape"}));
          EXPECT_TRUE(WaitFor([&] { return Clients().size() == 2; }, 15000)) << "Esc left the detail dialog open";
        }
        ASSERT_TRUE(Press(print, {"F12"}));
        EXPECT_TRUE(WaitFor(
            [&] {
              if (Clients().size() == 1) return true;
              AnswerProgramBox();
              return false;
            },
            30000))
            << "F12 left the print dialog open";
      }
    }
    ASSERT_EQ(waitpid(app_, nullptr, WNOHANG), 0) << "the program ended";
    CloseAllButTheFrame(frame);
  }
}

}  // namespace
