// The two import dialogs driven headless on the real engine: what stops
// the opening, the checks of "次へ(F12)", the error-file question, the saved
// inputs, pairing and un-pairing, the range checks, the operation log of a
// run, and their reviewed look.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ClD060Dlg.h"
#include "d060/ClD060Proc.h"
#include "ClD060_2_Dlg.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "d060/res/D060_res.h"
#include "d060_fixture.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using namespace d060test;

namespace {

class D060Dialogs : public D060Db {
 protected:
  void SetUp() override {
    D060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("D060Dialogs");
    (void)app;
    ::GetDesktopWindow();
    bin_ = root_ / "fakebin";
    std::filesystem::create_directories(bin_);
    std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (root_ / "opened").string()
                                      << "\"\n";
    chmod((bin_ / "xdg-open").c_str(), 0755);
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin_.string() + ":" + path_).c_str(), 1);
    ClLogMgr::Instance()->Init();
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    setenv("PATH", path_.c_str(), 1);
    // The openers started run on their own: let them finish before their
    // folder goes.
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    D060Db::TearDown();
  }
  INT_PTR RunFirst(std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClD060Dlg dlg(nullptr);
    return dlg.DoModal();
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> v;
    for (const auto& b : drv_.MessageBoxes()) v.push_back(b.text);
    return v;
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static std::vector<std::string> Lines(HWND d, int id) {
    std::vector<std::string> v;
    HWND c = GetDlgItem(d, id);
    const int n = static_cast<int>(SendMessage(c, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buf[256] = {};
      SendMessage(c, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
      v.push_back(buf);
    }
    return v;
  }
  void SetSource(HWND d, const std::string& path) { SetDlgItemText(d, IDC_D060_SOURCE, path.c_str()); }
  // The opener runs on its own: wait a little for what it notes.
  std::string Opened(int ms = 3000) {
    std::string s;
    for (int t = 0; t < ms && (s = Slurp((root_ / "opened").string())).empty(); t += 50) usleep(50000);
    return s;
  }
  WmTestDriver drv_;
  std::filesystem::path bin_;
  std::string path_;
};

TEST_F(D060Dialogs, OpeningStopsWithoutEmployeesOrWithAStandardPastTheDayChange) {
  conn_[1]->Execute("DELETE FROM SHEDT");
  EXPECT_EQ(RunFirst({}), -31406);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "社員が一人も登録されていません。");
  Employee(1, "山田太郎");
  // Standard 4 of the group: work 22:00 to 7:00 with the day changing at 5:00.
  conn_[1]->Execute("UPDATE STDTT SET STDTT_StartTime = 132000, STDTT_EndTime = 42000 WHERE STDTT_GroupID = 1 AND "
                    "STDTT_StdID = 4 AND STDTT_StdTimeCode = 2");
  EXPECT_EQ(RunFirst({}), -31413);
  EXPECT_EQ(Boxes().back(), "日付変更時刻の値が有効ではありません。\r\n就業グループ設定を見直してください。");
}

TEST_F(D060Dialogs, NextChecksThePathAndTheFormat) {
  std::ofstream(Host(CPath("a.txt")), std::ios::binary) << "x";
  const std::string fixed = Fixture("fixed.csv");
  EXPECT_EQ(RunFirst({[&](HWND d) {
                        EXPECT_EQ(Text(d, IDC_D060_FORMAT), "アマノ TimeP@CK 形式");
                        SetSource(d, "");
                        drv_.Key(VK_F12);
                      },
                      [&](HWND d) {
                        EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_D060_SOURCE));
                        SetSource(d, CPath("missing.csv"));
                        drv_.Key(VK_F12);
                      },
                      [&](HWND d) {
                        SetSource(d, CPath("a.Txt"));
                        drv_.Key(VK_F12);
                      },
                      [&](HWND d) {
                        SetSource(d, fixed);  // a fixed-format file with an Amano format chosen
                        drv_.Key(VK_F12);
                      },
                      [&](HWND d) {
                        EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_D060_FORMAT));
                        drv_.Key(VK_ESCAPE);
                      }}),
            IDCANCEL);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"取り込み元が指定されていません。", "取り込み元ファイルが存在しません。",
                                               "取り込み元の拡張子が有効ではありません。",
                                               "取り込み元ファイルの形式が違います。"}));
}

TEST_F(D060Dialogs, RefusedLinesShowTheErrorFileAndNoKeepsTheDialog) {
  const std::string fixed = Fixture("fixed.csv");
  drv_.AnswerMessageBox(IDOK);
  drv_.AnswerMessageBox(IDNO);
  EXPECT_EQ(RunFirst({[&](HWND d) {
                        SendDlgItemMessage(d, IDC_D060_FORMAT, CB_SETCURSEL, 7, 0);
                        SetSource(d, fixed);
                        drv_.Key(VK_F12);
                      },
                      [&](HWND d) {
                        EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_D060_SOURCE));
                        drv_.Key(VK_ESCAPE);
                      }}),
            IDCANCEL);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0], "タイムカードデータに不正な項目がありますので確認してください。\r\nＯＫ押下後、エラー情報を表示します。");
  EXPECT_EQ(Boxes()[1], "エラーの行を無視して正しい行のみ取り込むことができます。\r\n処理を行いますか？");
  EXPECT_NE(Opened().find("TCard_ERR.txt"), std::string::npos);
}

TEST_F(D060Dialogs, AnImportSavesTheFileAndTheFormatForNextTime) {
  std::ofstream(Host(CPath("tc.csv")), std::ios::binary) << "100,山田,2024/04/01,8:30,17:30\r\n";
  Pair(3, 1, "100", "");
  std::string work;
  EXPECT_EQ(RunFirst({[&](HWND d) {
                        SendDlgItemMessage(d, IDC_D060_FORMAT, CB_SETCURSEL, 7, 0);
                        SetSource(d, CPath("tc.csv"));
                        drv_.Key(VK_F12);
                      },
                      [&](HWND d) {
                        // The confirmation: the code paired by its earlier pairing.
                        EXPECT_EQ(Lines(d, IDC_D060_2_PAIRS), (std::vector<std::string>{"100        山田         000001 山田太郎            "}));
                        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_D060_2_ADD)));
                        drv_.Key(VK_F12);
                      }}),
            IDOK);
  StSKININFO day{};
  day.ShainID = 1, day.KinYMD = Ole(20240401);
  ASSERT_EQ(acr_->SearchSkinInfo(&day), 1);
  EXPECT_EQ(+day.GotoTime, Hm(8, 30));
  // The next opening brings back the file and "固定形式" (saved as code 4).
  StDLGIINFO saved{};
  long n = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(14060, 2, &saved, &n), 0);
  EXPECT_STREQ(saved.SaveData, "4");
  EXPECT_EQ(RunFirst({[&](HWND d) {
              EXPECT_EQ(SendDlgItemMessage(d, IDC_D060_FORMAT, CB_GETCURSEL, 0, 0), 7);
              EXPECT_EQ(Text(d, IDC_D060_SOURCE), CPath("tc.csv"));
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  // The operation log: pairs, first and last day.
  const std::string log = Slurp((root_ / "logs" / "operation.log").string());
  EXPECT_NE(log.find("\t14060\t36300\t3\t"), std::string::npos) << log;
  EXPECT_NE(log.find("\t1\t2024\t4\t1\t2024\t4\t1"), std::string::npos) << log;
}

class D060Confirm : public D060Dialogs {
 protected:
  INT_PTR RunSecond(long format, std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClD060_2_Dlg dlg(&proc_, &codes_, &shain_, &pairs_, CPath("timedata.dat").c_str(), "C:\\in\\tc.csv",
                     d060::kFormatName[format], format, nullptr);
    return dlg.DoModal();
  }
  void Code(const char* code, const char* name = "") {
    StD060NOTSHOUGOUINFO c{};
    std::snprintf(c.Code, sizeof c.Code, "%s", code);
    std::snprintf(c.Name, sizeof c.Name, "%s", name);
    codes_.push_back(c);
  }
  void Shain(long id, const char* name) {
    StD060SHEDTINFO s{};
    s.ShainID = static_cast<int32_t>(id), s.WorkGroupID = 1;
    std::snprintf(s.Name, sizeof s.Name, "%s", name);
    shain_.push_back(s);
  }
  ClD060Proc proc_;
  d060::CodeList codes_;
  d060::ShainList shain_;
  d060::PairList pairs_;
};

TEST_F(D060Confirm, PairingAndTakingApartKeepTheirOrders) {
  ASSERT_EQ(proc_.Init(), 0);
  Code("1-30"), Code("2-3"), Code("10-1");
  Shain(1, "山田太郎"), Shain(2, "佐藤花子"), Shain(3, "鈴木一郎");
  EXPECT_EQ(RunSecond(4, {[&](HWND d) {
                            EXPECT_EQ(Lines(d, IDC_D060_2_CODES)[0], "1-30                   ");
                            // 10-1 with employee 3, then 1-30 with employee 1.
                            SendDlgItemMessage(d, IDC_D060_2_CODES, LB_SETCURSEL, 2, 0);
                            SendDlgItemMessage(d, IDC_D060_2_SHAIN, LB_SETCURSEL, 2, 0);
                            drv_.Click(GetDlgItem(d, IDC_D060_2_ADD));
                          },
                          [&](HWND d) {
                            SendDlgItemMessage(d, IDC_D060_2_CODES, LB_SETCURSEL, 0, 0);
                            SendDlgItemMessage(d, IDC_D060_2_SHAIN, LB_SETCURSEL, 0, 0);
                            drv_.Click(GetDlgItem(d, IDC_D060_2_ADD));
                          },
                          [&](HWND d) {
                            EXPECT_EQ(Lines(d, IDC_D060_2_PAIRS),
                                      (std::vector<std::string>{"1-30                    000001 山田太郎            ",
                                                                "10-1                    000003 鈴木一郎            "}));
                            EXPECT_EQ(Lines(d, IDC_D060_2_CODES), (std::vector<std::string>{"2-3                    "}));
                            EXPECT_EQ(Lines(d, IDC_D060_2_SHAIN), (std::vector<std::string>{"000002 佐藤花子            "}));
                            // 10-1 taken apart: its code after 2-3, its employee after 2.
                            SendDlgItemMessage(d, IDC_D060_2_PAIRS, LB_SETCURSEL, 1, 0);
                            drv_.Click(GetDlgItem(d, IDC_D060_2_REMOVE));
                          },
                          [&](HWND d) {
                            EXPECT_EQ(Lines(d, IDC_D060_2_CODES)[1], "10-1                   ");
                            EXPECT_EQ(Lines(d, IDC_D060_2_SHAIN)[1], "000003 鈴木一郎            ");
                            EXPECT_EQ(SendDlgItemMessage(d, IDC_D060_2_PAIRS, LB_GETCURSEL, 0, 0), 0);
                            drv_.Key(VK_ESCAPE);
                          }}),
            IDCANCEL);
  EXPECT_EQ(pairs_.size(), 1u);  // the dialog changed the lists in place
}

TEST_F(D060Confirm, RangeAndPairChecksBeforeTheRun) {
  ASSERT_EQ(proc_.Init(), 0);
  ClGyomuMgr::Instance()->SetGengou(1);  // western dates: the test company has no era table
  Code("100");
  Shain(1, "山田太郎");
  EXPECT_EQ(RunSecond(7, {[&](HWND d) {
                            drv_.Key(VK_F12);  // no pair
                          },
                          [&](HWND d) {
                            EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_D060_2_PAIRS));
                            drv_.Click(GetDlgItem(d, IDC_D060_2_ADD));
                          },
                          [&](HWND d) {
                            drv_.Click(GetDlgItem(d, IDC_D060_2_PERIOD));
                          },
                          [&](HWND d) {
                            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_D060_2_FROM)));
                            SetFocus(GetDlgItem(d, IDC_D060_2_FROM));
                            SetDlgItemText(d, IDC_D060_2_FROM, "2024/4/10");
                            SetFocus(GetDlgItem(d, IDC_D060_2_TO));
                          },
                          [&](HWND d) {
                            EXPECT_EQ(Text(d, IDC_D060_2_FROM), "2024/04/10");  // shown in the user's form
                            drv_.Key(VK_F12);  // no end date
                          },
                          [&](HWND d) {
                            EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_D060_2_TO));
                            SetDlgItemText(d, IDC_D060_2_TO, "2024/04/01");
                            SetFocus(GetDlgItem(d, IDC_D060_2_FROM));
                          },
                          [&](HWND d) {
                            drv_.Key(VK_F12);  // start after end
                          },
                          [&](HWND d) {
                            EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_D060_2_FROM));
                            SetFocus(GetDlgItem(d, IDC_D060_2_TO));
                            SetDlgItemText(d, IDC_D060_2_TO, "no date");
                            SetFocus(GetDlgItem(d, IDC_D060_2_FROM));
                          },
                          [&](HWND d) {
                            EXPECT_EQ(Text(d, IDC_D060_2_TO), "");
                            drv_.Key(VK_ESCAPE);
                          }}),
            IDCANCEL);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"対象となる社員が見つかりません。", "取り込み範囲の期間が未入力です。",
                                               "取り込み範囲の期間の指定に誤りがあります。"}));
}

TEST_F(D060Confirm, LooksAsReviewed) {
  ASSERT_EQ(proc_.Init(), 0);
  Code("0000001234"), Code("123456");
  Shain(2, "佐藤花子");
  StD060SHOUGOUINFO p{};
  std::snprintf(p.Code, sizeof p.Code, "0000000077");
  p.ShainID = 1, p.WorkGroupID = 1;
  std::snprintf(p.ShainName, sizeof p.ShainName, "山田太郎");
  pairs_.push_back(p);
  EXPECT_EQ(RunSecond(0, {[&](HWND d) {
              wmtest::ExpectSnapshot(d, "work", "d060_confirm", 0.01);
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  EXPECT_EQ(RunFirst({[&](HWND d) {
              SetSource(d, "C:\\in\\tc.csv");
              wmtest::ExpectSnapshot(d, "work", "d060_import", 0.01);
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
}

}  // namespace

// Whatever the clerk clicked in the confirmation, F12 reaches it (here: it
// says no employee is paired).
TEST_F(D060Confirm, F12WorksAfterAClickOnAnyControl) {
  ASSERT_EQ(proc_.Init(), 0);
  Code("100");
  Shain(1, "山田太郎");
  const int ids[] = {IDC_D060_2_CODES, IDC_D060_2_SHAIN,    IDC_D060_2_PAIRS,  IDC_D060_2_PERIOD, IDC_D060_2_FROM,
                     IDC_D060_2_TO,    IDC_D060_2_OVERWRITE, IDC_D060_2_RECALC, IDC_D060_2_ALL};
  std::vector<std::function<void(HWND)>> steps;
  std::vector<std::string> missed;
  size_t clicked = 0;
  for (int id : ids) {
    steps.push_back([&, id](HWND d) {
      clicked = Boxes().size();
      drv_.Click(GetDlgItem(d, id));
    });
    steps.push_back([&](HWND) { drv_.Key(VK_F12); });
    steps.push_back([&, id](HWND) {
      char cls[64] = "";
      GetClassName(WmTestDriver::Focus(), cls, sizeof cls);
      if (Boxes().size() != clicked + 1) missed.push_back(std::to_string(id) + " (focus " + cls + ")");
    });
  }
  // 追加→ pairs the last code and is disabled under the click: the pair
  // list has the focus; ←取消 takes the pair apart and is disabled: the
  // code list has it, and F12 still reaches the dialog.
  HWND afterAdd = nullptr, afterRemove = nullptr;
  steps.push_back([&](HWND d) { drv_.Click(GetDlgItem(d, IDC_D060_2_ADD)); });
  steps.push_back([&](HWND d) {
    afterAdd = WmTestDriver::Focus();
    EXPECT_EQ(afterAdd, GetDlgItem(d, IDC_D060_2_PAIRS));
    drv_.Click(GetDlgItem(d, IDC_D060_2_REMOVE));
  });
  steps.push_back([&](HWND d) {
    afterRemove = WmTestDriver::Focus();
    EXPECT_EQ(afterRemove, GetDlgItem(d, IDC_D060_2_CODES));
    clicked = Boxes().size();
    drv_.Key(VK_F12);
  });
  steps.push_back([&](HWND) {
    if (Boxes().size() != clicked + 1) missed.push_back("after 追加→ and ←取消");
  });
  steps.push_back([&](HWND) { drv_.Key(VK_ESCAPE); });
  EXPECT_EQ(RunSecond(7, steps), IDCANCEL);
  EXPECT_EQ(missed, std::vector<std::string>{});
  EXPECT_NE(afterAdd, nullptr);
  EXPECT_NE(afterRemove, nullptr);
}
