// The transfer dialogs driven headless: the transfer file dialog (10111)
// with its settings per paying bank, the comma variant's masks, the folder
// it offers to create and the storage box that sends nothing; the print
// settings dialog (10121) and its date window; both as reviewed.
#include <filesystem>

#include "../res/ZAMBKYO_res.h"
#include "ClBankPayDlg.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClTblAcr.h"
#include "ClVARNELMgr.h"
#include "bank_fixture.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace {

using banktest::BankDb;
using banktest::Transfer;

// Reads a combo box's entries in list order, so tests can index them as CB_SETCURSEL does.
// CB_GETLBTEXT is given no buffer size, so each text must fit in 127 bytes plus its terminator.
std::vector<std::string> BpdItems(HWND d, int id) {
  std::vector<std::string> v;
  HWND c = GetDlgItem(d, id);
  const int n = static_cast<int>(SendMessage(c, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buf[128] = {};
    SendMessage(c, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
    v.push_back(buf);
  }
  return v;
}

// Fixture with three transfers from three paying accounts: bank 1 branch 100, bank 1 branch 200
// and bank 13 branch 1. The tests pick them as combo entries 0, 1 and 2, so changing the transfers
// in SetUp shifts those indexes.
class BankDlg : public BankDb {
 protected:
  void SetUp() override {
    BankDb::SetUp();
    // A fatal assertion or a skip in the base SetUp only returns from that call, so it is checked
    // here before anything uses the database.
    if (HasFatalFailure() || IsSkipped()) return;
    // Created on the first test and never deleted, so all tests of this fixture share one
    // application object.
    static CWinApp* app = new CWinApp("BankDlg");
    (void)app;
    ::GetDesktopWindow();
    Bank(13, "Aあいうえおかきく", "ｴｰ");  // 17 bytes: the 16th begins a double-byte character
    Branch(13, 1, "本店", "ﾎﾝﾃﾝ");
    Transfer a, b, c;
    b.shain = 2, b.motoShiten = 200;
    c.shain = 3, c.motoBank = 13, c.motoShiten = 1;
    Add(a), Add(b), Add(c);
    Load(proc_);
  }
  // Gives the text saved for a setting number and a bank. A failed read comes back as "(none)", so
  // a missing row cannot pass for an empty text.
  std::string Dlgit(long code, long bank) {
    StDLGIINFO d{};
    if (ClGyomuMgr::Instance()->GetDlgitInfo(code, bank, &d) != 0) return "(none)";
    return d.SaveData;
  }
  // Runs the file dialog to its end. The steps are queued first because DoModal blocks; each then
  // runs at an idle moment on the window active at that time. The last step has to close the
  // dialog, or DoModal does not return. With keep set, the caller owns the dialog object and must
  // delete it; fd must outlive it in either case.
  INT_PTR RunFD(StBPAYFDDATA& fd, std::vector<std::function<void(HWND)>> steps, ClBankPayFBD** keep = nullptr) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    auto* dlg = new ClBankPayFBD(nullptr, fd, 0, &proc_, 1, 20240425, 20240425);
    dlg->SetSaveID("R0400005");
    dlg->SetParentID(4040);
    INT_PTR r = dlg->DoModal();
    if (keep) *keep = dlg;
    else delete dlg;
    return r;
  }
  // Picks an account as a user would. CB_SETCURSEL changes the selection without notifying the
  // parent, so the CBN_CLOSEUP the dialog reacts to is sent by hand.
  void CloseUp(HWND d, int index) {
    SendMessage(GetDlgItem(d, IDC_BPF_BANK), CB_SETCURSEL, index, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_BPF_BANK, CBN_CLOSEUP),
                reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_BPF_BANK)));
  }
  // Loaded in SetUp and lent to the dialogs by pointer, so a dialog kept by a test must be deleted
  // before the test ends.
  ClBankPayProc proc_;
  WmTestDriver drv_;
};

TEST_F(BankDlg, FileDialogKeepsItsSettingsPerPayingBank) {
  StBPAYFDDATA fd{};
  fd.FurikomiYMD = 20240425;
  const std::string docs = wp::DocumentsFolderWin() + "DATA";
  EXPECT_EQ(RunFD(fd, {[&](HWND d) {
              // First-seen paying banks get their rows; two accounts of bank 1 share them.
              for (long bank : {1L, 13L}) {
                // The three digits are the line-end, end-of-file and comma boxes in that order:
                // "110" has the first two on and the comma variant off.
                EXPECT_EQ(Dlgit(101, bank), "110");
                for (long f : {102L, 103L, 104L}) EXPECT_EQ(Dlgit(f, bank), docs);
              }
              std::vector<std::string> lines = BpdItems(d, IDC_BPF_BANK);
              ASSERT_EQ(lines.size(), 3u);
              // The name is 1 + 8 * 2 = 17 bytes. Keeping 16 would split the last character, so 15
              // remain, and two spaces bring the compared part to 17 bytes.
              EXPECT_EQ(lines[2].substr(0, 17), std::string("Aあいうえおかき") + "  ");  // cut at 15
              // In CP932 the tail is 6 bytes for the bracketed account type and 7 digits, hence
              // 13.
              EXPECT_EQ(lines[0].substr(lines[0].size() - 13), "[普通]1234567");
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPF_DATE)), "R.06/04/25");
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPF_FILE)), docs);
              wmtest::ExpectSnapshot(d, "kyo", "bankpayfd", 0.01);
              // The comma variant masks the line-end and end-of-file boxes.
              CheckDlgButton(d, IDC_BPF_EOF, 1);
              drv_.Click(GetDlgItem(d, IDC_BPF_COMMA));
            },
            [&](HWND d) {
              // Turning the comma variant on forces the line-end box on and clears the end-of-file
              // box, besides disabling both and the record length.
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_CRLF), 1u);
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_EOF), 0u);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BPF_CRLF)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BPF_EOF)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BPF_RECLEN)));
              drv_.Click(GetDlgItem(d, IDC_BPF_COMMA));
            },
            [&](HWND d) {
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_BPF_EOF)));
              // Turning the comma variant off frees the boxes but does not bring back the earlier
              // end-of-file tick, which is why "100" and not "110" is stored for bank 1 below.
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_CRLF), 1u);
              // Switching the account stores the one before.
              SetDlgItemText(d, IDC_BPF_FILE, "C:\\out\\bank1.txt");
              CloseUp(d, 2);
              EXPECT_EQ(Dlgit(103, 1), "C:\\out\\bank1.txt");
              EXPECT_EQ(Dlgit(101, 1), "100");
              // Bank 13 still shows its own default path: the edit made under bank 1 went to bank
              // 1's row only.
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPF_FILE)), docs);
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_CRLF), 1u);
              // Going back to the first account must reload the path from the stored row, since
              // the field held bank 13's path in between.
              CloseUp(d, 0);
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPF_FILE)), "C:\\out\\bank1.txt");
              // A date past the window is refused with the focus on it.
              SetDlgItemText(d, IDC_BPF_DATE, "2024/10/25");
              // 2024/10/25 is the first day refused for a reference date of 2024/04/25; the folder
              // test below enters 2024/10/24 and is accepted.
              drv_.Key(VK_F12);
            },
            [&](HWND d) {
              ASSERT_FALSE(drv_.MessageBoxes().empty());
              EXPECT_NE(drv_.MessageBoxes().back().text.find("日付の入力に誤りがあります。"), std::string::npos);
              EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_BPF_DATE));
              CheckDlgButton(d, IDC_BPF_STORAGE, 1);
              SetDlgItemText(d, IDC_BPF_FILE, "C:\\out\\cancelled.txt");
              drv_.Key(VK_ESCAPE);
            }}),
            IDCANCEL);
  // Cancel stores the settings of the shown account, never the storage choice.
  EXPECT_EQ(Dlgit(103, 1), "C:\\out\\cancelled.txt");
  int32_t stored = 7;
  // A nonzero result means nothing is saved under the ID RunFD sets, although the storage box was
  // ticked before Escape.
  EXPECT_NE(ClSaveMgr::Instance()->GetSaveData(2, "R0400005", &stored, 4), 0);
}

TEST_F(BankDlg, FileDialogLoadsABankWithoutSettingsWithTheDefaults) {
  // Bank 1 keeps the comma variant and a path of its own; bank 13 loses its
  // rows once the dialog is open, as a bank whose rows were never written.
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  // Written before the dialog opens, so that its first account loads them: "001" is the comma box
  // alone.
  ASSERT_EQ(g->UpdateDlgit(101, 1, 1, "001", 1), 0);
  ASSERT_EQ(g->UpdateDlgit(103, 1, 1, "C:\\out\\one.txt", 1), 0);
  StBPAYFDDATA fd{};
  fd.FurikomiYMD = 20240425;
  const std::string docs = wp::DocumentsFolderWin() + "DATA";
  RunFD(fd, {[&](HWND d) {
          EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_COMMA), 1u);
          // The rows are deleted only now because opening the dialog writes default rows for banks
          // that have none; deleted earlier, they would be there again.
          for (long f = 101; f <= 104; ++f) {
            StDLGIINFO row{};
            row.KinoNo = static_cast<int32_t>(f), row.Eda = 13;
            ASSERT_EQ(ClTblAcr::Instance()->DeleteDlgiInfo(&row, 1), 0);
          }
          // Emptied just before the switch, so the check below sees only what loading bank 13
          // leaves behind.
          ClMsgMgr::Instance()->SetDtlMsg("");
          CloseUp(d, 2);
          EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_CRLF), 1u);
          EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_EOF), 1u);
          EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPF_COMMA), 0u);
          EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPF_FILE)), docs);
          // No row is an answer: nothing left for the next error box.
          EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), "");
          drv_.Key(VK_ESCAPE);
        }});
}

// A storage client that takes the file and reads 95 % full.
class BankCloud : public ClVARNELMgr {
 public:
  // The path and kind of the last send, kept for the test to compare.
  std::string sent;
  long kind = 0;
  long Init(CWnd*) override { return 1; }
  long Authenticate(long) override { return 1; }
  long SendTFile(const char* path, long k) override {
    sent = path, kind = k;
    return 1;
  }
  // 1000 * 1048576 bytes in all, against 950 * 1048576 in use below: 996147200 / 1048576000 =
  // 0.95.
  long GetStorageMaxVol(char* out, int size) override { return std::snprintf(out, static_cast<size_t>(size), "1048576000") > 0; }
  long GetStorageUseVol(char* out, int size) override { return std::snprintf(out, static_cast<size_t>(size), "996147200") > 0; }
};

// With a client that takes the copy, the file goes as kind 3 and, at 95 %,
// 10821 offers the stored backups' list (No here).
TEST_F(BankDlg, AStorageCopyAtNinetyFivePercentOffersTheBackupList) {
  auto* cloud = new BankCloud;
  ClVARNELMgr::Install(cloud);
  StBPAYFDDATA fd{};
  fd.FurikomiYMD = 20240425;
  const std::string file = wp::DocumentsFolderWin() + "FURI.txt";
  ClBankPayFBD* dlg = nullptr;
  EXPECT_EQ(RunFD(fd,
                  {[&](HWND d) {
                    SetDlgItemText(d, IDC_BPF_FILE, file.c_str());
                    CheckDlgButton(d, IDC_BPF_STORAGE, 1);
                    drv_.Click(GetDlgItem(d, IDC_BPF_OK));
                  }},
                  &dlg),
            IDOK);
  // Counted after the dialog has closed, so that only boxes raised by the send are compared.
  const size_t boxes = drv_.MessageBoxes().size();
  // The answer is queued ahead because the box opens inside the next call.
  drv_.AnswerMessageBox(IDNO);  // 10821
  // The window is gone by now, but the kept object still holds the path and the storage choice
  // made in it.
  dlg->SendFileAndSaveData(nullptr);
  EXPECT_EQ(cloud->sent, file);
  EXPECT_EQ(+cloud->kind, 3);
  ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(drv_.MessageBoxes().back().text, ClMsgMgr::FindText(10821));
  delete dlg;
  // Takes the fake client out again, since the next test expects the answer given when no storage
  // is available.
  ClVARNELMgr::Install(nullptr);
}

TEST_F(BankDlg, FileDialogCreatesTheFolderAndSendsNothing) {
  StBPAYFDDATA fd{};
  fd.FurikomiYMD = 20240425;
  // Two folder levels are missing, so creating only the last one would not be enough.
  const std::string file = wp::DocumentsFolderWin() + "new\\sub\\FURI.txt";
  ClBankPayFBD* dlg = nullptr;
  drv_.AnswerMessageBox(IDOK);  // 11807: create the folder
  EXPECT_EQ(RunFD(fd,
                  {[&](HWND d) {
                    SetDlgItemText(d, IDC_BPF_DATE, "2024/10/24");
                    SetDlgItemText(d, IDC_BPF_FILE, file.c_str());
                    CheckDlgButton(d, IDC_BPF_STORAGE, 1);
                    drv_.Click(GetDlgItem(d, IDC_BPF_OK));
                  }},
                  &dlg),
            IDOK);
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("出力先フォルダーが存在しません。"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(wp::ToHostPath(wp::DocumentsFolderWin() + "new\\sub")));
  EXPECT_EQ(+fd.FurikomiYMD, 20241024);
  EXPECT_STREQ(fd.FileName, file.c_str());
  EXPECT_EQ(+fd.Moto.BankCode, 1);
  EXPECT_EQ(+fd.CrLf, 1);
  // OK has created the folder and filled fd; the file itself is written by this call.
  EXPECT_EQ(proc_.WriteFBData(&fd, nullptr, nullptr, 1), 0) << kyotest::Dtl();
  EXPECT_TRUE(std::filesystem::exists(wp::ToHostPath(file)));
  // The storage copy cannot be made here: said plainly, the choice kept.
  dlg->SendFileAndSaveData(nullptr);
  // The folder question was the first box and the storage notice is the second, so writing the
  // file raised none.
  ASSERT_EQ(drv_.MessageBoxes().size(), 2u);
  EXPECT_NE(drv_.MessageBoxes()[1].text.find(ClVARNELMgr::NotAvailableText()), std::string::npos);
  int32_t stored = 0;
  // Unlike Cancel in the first test, this path saves the storage choice, even though the copy
  // itself failed.
  EXPECT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "R0400005", &stored, 4), 0);
  EXPECT_EQ(stored, 1);
  delete dlg;
}

TEST_F(BankDlg, PrintSettingsDialog) {
  StBPAYPRNDATA o{};
  o.FurikomiYMD = 20240425;
  // Runs the print dialog for a form number, with its steps queued as in RunFD. The settings in o
  // carry over from one run to the next.
  auto run = [&](long form, std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClBankPayPrnD dlg(nullptr, o, 1, &proc_, 1, form, 20240315, 20240315);
    return dlg.DoModal();
  };
  EXPECT_EQ(run(0, {[&](HWND d) {
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPP_FORM)), "賞与振込依頼書");
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPP_DATE)), "2024/04/25");
              EXPECT_EQ(BpdItems(d, IDC_BPP_IRAISAKI)[0], "指定なし");
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BPP_ALLNAMES)));
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_BPP_ALLNAMES), 1u);
              wmtest::ExpectSnapshot(d, "kyo", "bankpayprn", 0.01);
              // The lower bound itself is refused, a day inside accepted.
              SetDlgItemText(d, IDC_BPP_DATE, "2023/09/16");
              // With 2024/03/15 as reference date the window opens on 2023/09/17, so this entry
              // raises one box and the dialog stays open for the next step.
              drv_.Key(VK_F12);
            },
            [&](HWND d) {
              EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
              SetDlgItemText(d, IDC_BPP_DATE, "2023/09/17");
              SendMessage(GetDlgItem(d, IDC_BPP_IRAIMOTO), CB_SETCURSEL, 2, 0);
              drv_.Click(GetDlgItem(d, IDC_BPP_SAKITOTAL));
            },
            [&](HWND d) {
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_BPP_IRAISAKI)));
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_BPP_IRAIMOTO)));
              // Entry 0 is the "none" choice, so entry 1 is the first real request bank, bank 1
              // branch 100.
              SendMessage(GetDlgItem(d, IDC_BPP_IRAISAKI), CB_SETCURSEL, 1, 0);
              drv_.Click(GetDlgItem(d, IDC_BPP_SET));
            }}),
            IDOK);
  EXPECT_EQ(+o.FurikomiYMD, 20230917);
  // The paying account picked before the switch to totals by receiving bank is still returned,
  // though its combo is hidden by then.
  EXPECT_EQ(+o.Moto.BankCode, 13);
  EXPECT_EQ(+o.SakiTotal, 1);
  EXPECT_EQ(+o.IraiBank.BankCode, 1);
  EXPECT_EQ(+o.IraiBank.ShitenCode, 100);
  // The list form: names on every line may be chosen; no request bank.
  EXPECT_EQ(run(1, {[&](HWND d) {
              EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_BPP_FORM)), "賞与銀行振込一覧表");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_BPP_ALLNAMES)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BPP_IRAIMOTO)));
              CheckDlgButton(d, IDC_BPP_ALLNAMES, 1);
              drv_.Key(VK_F12);
            }}),
            IDOK);
  EXPECT_EQ(+o.AllNames, 1);
  // The first run left bank 1 in o, so zero here shows that the list form clears the request bank
  // rather than leaving it alone.
  EXPECT_EQ(+o.IraiBank.BankCode, 0);
}

}  // namespace
