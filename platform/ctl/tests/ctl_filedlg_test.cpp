// The file dialogs and the folder browser over a fresh drive map: listing
// by filter, moving between folders, the checks of the OFN_ flags, the
// default extension, the overwrite prompt, the result's parts, the
// framework's CFileDialog, and the browser's callback and result.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ctl_fixture.h"
#include "win/afxdlgs.h"
#include "win/dataroot.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/shlobj.h"

using namespace ctltest;
namespace fs = std::filesystem;

namespace {

// Fixture for the modal dialogs. Each test gets its own data root with a small C: drive and an
// owner window. A modal call returns only after its dialog closes, so a test queues its steps
// first, and they run from the driver's idle hook while the dialog is open.
class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    // The process id keeps parallel runs apart and the counter separates tests within one process.
    // The remove_all below clears a directory left by an earlier process that had the same id.
    root_ = fs::temp_directory_path() / ("wm-filedlg-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(root_);
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    std::string err;
    wp::PrepareDataRoot(&err);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no dialog opens over a
    // half-made root.
    ASSERT_TRUE(err.empty()) << err;
    // The set gives each filter a different answer: *.txt with *.csv leaves out readme.doc, *.*
    // shows it, and inner.txt makes the folder sub exist.
    for (const char* f : {"out/siwake.txt", "out/m_kaisha.csv", "out/readme.doc", "out/sub/inner.txt"}) {
      fs::path p = root_ / "drives/c" / f;
      fs::create_directories(p.parent_path());
      std::ofstream(p) << "x";
    }
    // The current directory belongs to the process and a dialog may leave it at C:\out, so each
    // test starts again from C:\. The checks of OFN_NOCHANGEDIR depend on this.
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    top = Host::Create(500, 400);
  }
  void TearDown() override {
    DestroyWindow(top);
    drv.Pump();
    fs::remove_all(root_);
  }
  // Recognises the dialog by the standard dialog class #32770, so the host window being active
  // counts as no dialog.
  static HWND Dialog() {
    HWND a = GetActiveWindow();
    char cls[16] = {0};
    GetClassName(a, cls, sizeof cls);
    return strcmp(cls, "#32770") == 0 ? a : nullptr;
  }
  // Queues steps that act on the open dialog; a last one cancels it when
  // it is still open (and fails the test).
  void Steps(std::vector<std::function<void(HWND)>> steps) {
    for (auto& s : steps)
      drv.OnIdle([s] {
        HWND d = Dialog();
        // The assertion returns from this lambda only. The step is skipped, but the steps queued
        // after it still run.
        ASSERT_TRUE(d) << "no dialog is open";
        s(d);
      });
    // Numbers this batch so that its closing guard acts on its own dialog only. If run 1 closes
    // its dialog early, its guard may still be queued when run 2 opens one; 1 no longer equals
    // runs_, so it leaves that dialog alone.
    int run = ++runs_;
    drv.OnIdle([this, run] {
      HWND d = Dialog();
      if (d && run == runs_) {
        ADD_FAILURE() << "the dialog stayed open";
        // Without this the modal call would never return and the test would hang instead of
        // failing.
        EndDialog(d, IDCANCEL);
      }
    });
  }
  // Builds a step that types a name and presses Enter in the name field. The pointer is captured,
  // not the text, so it must live until the step runs; string literals do.
  std::function<void(HWND)> Name(const char* text) {
    return [this, text](HWND d) {
      SetDlgItemText(d, IDC_FILE_NAME, text);
      SetFocus(GetDlgItem(d, IDC_FILE_NAME));
      drv.Key(VK_RETURN);
    };
  }
  // Returns the entries in the order of the list box, so comparing with a vector also checks the
  // sorting: folders in brackets first, then files.
  static std::vector<std::string> Listed(HWND d) {
    std::vector<std::string> v;
    HWND l = GetDlgItem(d, IDC_FILE_LIST);
    int n = static_cast<int>(SendMessage(l, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buf[MAX_PATH] = {0};
      SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      v.push_back(buf);
    }
    return v;
  }
  // The structure keeps the caller's filter and buffer pointers, so both must outlive the dialog
  // call. The buffer gives the initial name and receives the result; the filter index counts from
  // 1.
  OPENFILENAME Ofn(DWORD flags, const char* filter, char* buf, DWORD size) {
    OPENFILENAME o{};
    o.lStructSize = sizeof o;
    o.hwndOwner = top;
    o.lpstrFilter = filter;
    o.nFilterIndex = 1;
    o.lpstrFile = buf;
    o.nMaxFile = size;
    o.lpstrInitialDir = "C:\\out";
    o.Flags = flags;
    return o;
  }
  const std::string Texts() {
    std::string s;
    for (auto& b : drv.MessageBoxes()) s += b.text + "\n";
    return s;
  }
  WmTestDriver drv;
  HWND top = nullptr;
  fs::path root_;
  int runs_ = 0;
};

// Pairs of label and patterns, each ended by a null. The list ends with an empty string, made by
// the last written \0 followed by the literal's own terminator.
const char kFilter[] = "All TEXT Files (*.txt, *.csv)\0*.txt; *.csv\0All Files (*.*)\0*.*\0";
const DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

TEST_F(FileDialogs, OpenListsByFilterMovesThroughFoldersAndReturnsTheParts) {
  char buf[MAX_PATH] = {0};
  OPENFILENAME o = Ofn(kOpenFlags, kFilter, buf, sizeof buf);
  o.lpstrTitle = "CSVファイルの指定";
  Steps({[](HWND d) {
           char cap[64] = {0};
           GetWindowText(d, cap, sizeof cap);
           EXPECT_STREQ(cap, "CSVファイルの指定");
           EXPECT_EQ(Listed(d), (std::vector<std::string>{"[..]", "[sub]", "m_kaisha.csv", "siwake.txt"}));
           EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_FILE_NAME));
         },
         [this](HWND d) {  // the second filter shows every file
           SetFocus(GetDlgItem(d, IDC_FILE_TYPES));
           drv.Key(VK_DOWN);
         },
         [this](HWND d) {
           EXPECT_EQ(Listed(d), (std::vector<std::string>{"[..]", "[sub]", "m_kaisha.csv", "readme.doc", "siwake.txt"}));
           // A double click on a folder opens it.
           HWND l = GetDlgItem(d, IDC_FILE_LIST);
           SetFocus(l);
           // The first Down selects [..], the second [sub], and Enter opens it; the next step sees
           // the new folder.
           drv.Key(VK_DOWN);
           drv.Key(VK_DOWN);
           drv.Key(VK_RETURN);
         },
         [this](HWND d) {
           char folder[MAX_PATH] = {0};
           GetDlgItemText(d, IDC_FILE_FOLDER, folder, sizeof folder);
           EXPECT_STREQ(folder, "C:\\out\\sub");
           EXPECT_EQ(Listed(d), (std::vector<std::string>{"[..]", "inner.txt"}));
           // Choosing a file puts its name into the edit.
           HWND l = GetDlgItem(d, IDC_FILE_LIST);
           SetFocus(l);
           drv.Key(VK_DOWN);
           drv.Key(VK_DOWN);
         },
         [this](HWND d) {
           char name[MAX_PATH] = {0};
           GetDlgItemText(d, IDC_FILE_NAME, name, sizeof name);
           EXPECT_STREQ(name, "inner.txt");
           SetFocus(GetDlgItem(d, IDC_FILE_NAME));
           drv.Key(VK_RETURN);
         }});
  ASSERT_TRUE(GetOpenFileName(&o));
  EXPECT_STREQ(buf, "C:\\out\\sub\\inner.txt");
  // Both offsets index into buf: in C:\out\sub\inner.txt the name starts at 11 and the extension,
  // after the dot, at 17.
  EXPECT_STREQ(buf + o.nFileOffset, "inner.txt");
  EXPECT_STREQ(buf + o.nFileExtension, "txt");
  EXPECT_EQ(o.nFilterIndex, 2u);
  char cur[MAX_PATH] = {0};
  GetCurrentDirectory(sizeof cur, cur);
  EXPECT_STREQ(cur, "C:\\");  // OFN_NOCHANGEDIR
  EXPECT_TRUE(drv.MessageBoxes().empty());
}

TEST_F(FileDialogs, OpenRefusesMissingFilesAndPathsAndCancelReturnsFalse) {
  char buf[MAX_PATH] = {0};
  OPENFILENAME o = Ofn(kOpenFlags, kFilter, buf, sizeof buf);
  // The first two names each raise a message box and leave the dialog open for the next step. The
  // third is a pattern, which replaces the filter and raises no box.
  Steps({Name("nothing.txt"), Name("C:\\nowhere\\a.txt"), Name("*.doc"),
         [](HWND d) { EXPECT_EQ(Listed(d), (std::vector<std::string>{"[..]", "[sub]", "readme.doc"})); },
         [this](HWND) { drv.Key(VK_ESCAPE); }});
  EXPECT_FALSE(GetOpenFileName(&o));
  // Zero tells a cancel from a failure, since both return FALSE.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ASSERT_EQ(drv.MessageBoxes().size(), 2u) << Texts();
  EXPECT_EQ(drv.MessageBoxes()[0].text, "C:\\out\\nothing.txt\r\nファイルが見つかりません。\r\nファイル名を確認して再実行してください。");
  EXPECT_EQ(drv.MessageBoxes()[1].text, "C:\\nowhere\\a.txt\r\nパスが存在しません。\r\nパスが正しいかどうかを確認してください。");
  // Without the flags, a new name is taken as it is; the default extension
  // is added only when the name as typed does not exist.
  o = Ofn(OFN_HIDEREADONLY, kFilter, buf, sizeof buf);
  o.lpstrDefExt = "csv";
  Steps({Name("new")});
  ASSERT_TRUE(GetOpenFileName(&o));
  EXPECT_STREQ(buf, "C:\\out\\new.csv");
  EXPECT_STREQ(buf + o.nFileExtension, "csv");
  char cur[MAX_PATH] = {0};
  GetCurrentDirectory(sizeof cur, cur);
  EXPECT_STREQ(cur, "C:\\out");  // without OFN_NOCHANGEDIR the folder becomes current
}

TEST_F(FileDialogs, SaveAddsTheExtensionAsksBeforeOverwritingAndChecksTheBuffer) {
  char buf[MAX_PATH] = {0};
  // The file-must-exist flag means nothing to a save dialog.
  OPENFILENAME o = Ofn(kOpenFlags | OFN_OVERWRITEPROMPT, "TEXT Files (*.txt)\0*.txt\0", buf, sizeof buf);
  o.lpstrDefExt = "txt";
  // The answer must be queued before the call, because the prompt appears inside it. No keeps the
  // dialog open, so the second name is tried; kyuyo.txt does not exist and brings no second
  // prompt.
  drv.AnswerMessageBox(IDNO);
  Steps({Name("siwake"), Name("kyuyo")});
  ASSERT_TRUE(GetSaveFileName(&o));
  EXPECT_STREQ(buf, "C:\\out\\kyuyo.txt");
  ASSERT_EQ(drv.MessageBoxes().size(), 1u) << Texts();
  EXPECT_EQ(drv.MessageBoxes()[0].text, "C:\\out\\siwake.txt は既に存在します。\r\n上書きしますか?");
  EXPECT_EQ(drv.MessageBoxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  drv.AnswerMessageBox(IDYES);
  Steps({Name("siwake")});
  ASSERT_TRUE(GetSaveFileName(&o));
  EXPECT_STREQ(buf, "C:\\out\\siwake.txt");
  // A buffer too small for the path: nothing chosen, the size needed given.
  char small[8] = {0};
  o = Ofn(OFN_HIDEREADONLY, nullptr, small, sizeof small);
  Steps({Name("longer-name.txt")});
  EXPECT_FALSE(GetSaveFileName(&o));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  WORD need = 0;
  // The first two bytes of the buffer carry the size needed, terminator included: 22 characters
  // plus 1 makes 23. It is copied out because a char array need not be aligned for a WORD.
  memcpy(&need, small, 2);
  EXPECT_EQ(need, sizeof "C:\\out\\longer-name.txt");
}

TEST_F(FileDialogs, FrameworkDialogSplitsItsFilterAndPath) {
  // FALSE asks for a save dialog. The framework form of the filter separates its parts with | and
  // ends with ||.
  CFileDialog dlg(FALSE, "pri", "C:\\out\\B.pri", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                  "イメージ管理ファイル (*.pri)|*.pri||", CWnd::FromHandle(top));
  Steps({[](HWND d) {
           char name[MAX_PATH] = {0};
           GetDlgItemText(d, IDC_FILE_NAME, name, sizeof name);
           EXPECT_STREQ(name, "B.pri");
           char folder[MAX_PATH] = {0};
           GetDlgItemText(d, IDC_FILE_FOLDER, folder, sizeof folder);
           EXPECT_STREQ(folder, "C:\\out");
           EXPECT_EQ(SendDlgItemMessage(d, IDC_FILE_TYPES, CB_GETCOUNT, 0, 0), 1);
           char types[64] = {0};
           SendDlgItemMessage(d, IDC_FILE_TYPES, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(types));
           EXPECT_STREQ(types, "イメージ管理ファイル (*.pri)");
         },
         Name("給与一覧")});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.GetPathName().GetString(), "C:\\out\\給与一覧.pri");
  EXPECT_STREQ(dlg.GetFileName().GetString(), "給与一覧.pri");
  EXPECT_STREQ(dlg.GetFileExt().GetString(), "pri");
  EXPECT_STREQ(dlg.GetFileTitle().GetString(), "給与一覧");
  EXPECT_STREQ(dlg.GetFolderPath().GetString(), "C:\\out");
  Steps({[this](HWND) { drv.Key(VK_ESCAPE); }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Selects the start folder once the browser reports that it is ready. TRUE says that data is a
// path string and not an item list.
int CALLBACK Preselect(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED) SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
  return 0;
}

TEST_F(FileDialogs, FolderBrowserPreselectsThroughItsCallbackAndReturnsThePath) {
  char display[MAX_PATH] = {0};
  BROWSEINFO bi{};
  bi.hwndOwner = top;
  bi.pszDisplayName = display;
  bi.lpszTitle = "マスター交換用データフォルダー";
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = Preselect;
  // The case differs from the folder on disk on purpose of the check below: the result must read
  // C:\out\sub.
  bi.lParam = reinterpret_cast<LPARAM>("C:\\OUT\\sub");
  Steps({[](HWND d) {
           char title[64] = {0};
           GetDlgItemText(d, IDC_BROWSE_TITLE, title, sizeof title);
           EXPECT_STREQ(title, "マスター交換用データフォルダー");
           EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
         },
         [this](HWND) { drv.Key(VK_RETURN); }});
  LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
  ASSERT_TRUE(pidl);
  char path[MAX_PATH] = {0};
  ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
  EXPECT_STREQ(path, "C:\\out\\sub");
  EXPECT_STREQ(display, "sub");
  // The returned item list belongs to the caller, so each successful call needs its own ILFree.
  ILFree(pidl);
  // Moving up in the tree changes the answer; Esc gives nothing.
  Steps({[this](HWND) { drv.Key(VK_LEFT); }, [this](HWND) { drv.Key(VK_RETURN); }});
  // The callback preselects sub again on this call, so one Left moves to its parent, out.
  pidl = SHBrowseForFolder(&bi);
  ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
  EXPECT_STREQ(path, "C:\\out");
  ILFree(pidl);
  Steps({[this](HWND) { drv.Key(VK_ESCAPE); }});
  EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
}

TEST_F(FileDialogs, Look) {
  char buf[MAX_PATH] = "siwake.txt";
  OPENFILENAME o = Ofn(kOpenFlags, kFilter, buf, sizeof buf);
  // The step closes the dialog itself after the snapshot, which is why the call below returns
  // FALSE.
  drv.OnIdle([] {
    HWND d = Dialog();
    ASSERT_TRUE(d);
    ExpectSnapshot(d, "filedlg");
    EndDialog(d, IDCANCEL);
  });
  EXPECT_FALSE(GetOpenFileName(&o));
}

TEST_F(FileDialogs, BrowserLook) {
  BROWSEINFO bi{};
  bi.hwndOwner = top;
  bi.lpszTitle = "フォルダーを指定してください。";
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = Preselect;
  bi.lParam = reinterpret_cast<LPARAM>("C:\\out");
  drv.OnIdle([] {
    HWND d = Dialog();
    ASSERT_TRUE(d);
    ExpectSnapshot(d, "browsefolder");
    EndDialog(d, IDCANCEL);
  });
  EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
}

}  // namespace
