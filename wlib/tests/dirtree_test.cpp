// The folder tree over a drive map made for each test: the two roots,
// opening along a path, full paths, folders read on expanding and dropped
// on collapsing without growing the image list, and the parent's messages.
#include <wlib/dirtree.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <win/wndtest.h>

#include "dlg_fixture.h"
#include "grid_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test builds a small drive map under the temporary folder, points WAGEMONT_HOME at it and
// creates the tree as a child of a logging owner window. The process id and the test name go into
// the folder's name, so tests running side by side don't share a map. Tests then open paths
// directly or send real keys through the driver, and judge the result by the item texts, the image
// count and the owner's log. The environment variable and the folders must be in place before the
// tree is created, because its roots are set up from them.
class DirTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wp::InitDrawing();
    wp::InitControls();
    dlgtest::App();
    WNDCLASS wc{};
    // A skip leaves SetUp here, but TearDown still runs; that is why it checks both window handles
    // before destroying them.
    if (!GetClassInfo(nullptr, WC_TREEVIEW, &wc)) GTEST_SKIP() << "the tree view control is not registered yet";
    root_ = fs::temp_directory_path() / ("wm-dirtree-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a map left by an aborted run could otherwise add folders to this
    // one.
    fs::remove_all(root_);
    // Names on disk are UTF-8.
    for (const char8_t* d : {u8"drives/c/Windows/System32", u8"drives/c/Windows/Fonts", u8"drives/c/Data/Reports",
                             u8"drives/c/Data/給与", u8"drives/c/Users/Documents/帳票/2024",
                             u8"drives/c/Users/Documents/Archive", u8"drives/d/A/B", u8"drives/d/Hidden/.secret",
                             u8"drives/d/Empty"})
      fs::create_directories(root_ / fs::path(d));
    fs::create_directories(root_ / "registry");
    // An empty plain file beside Reports and 給与, so that listing C:\Data has something to leave
    // out.
    std::FILE* f = std::fopen((root_ / "drives/c/Data/readme.txt").c_str(), "w");
    if (f) std::fclose(f);
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    ASSERT_TRUE(owner_.CreateTop(0, 0, 260, 320));
    ASSERT_TRUE(tree_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                 TVS_SHOWSELALWAYS,
                             CRect(0, 0, 260, 320), &owner_, 1001));
    tree_.SetFont(gridtest::GridFont());
  }
  void TearDown() override {
    // The child goes before its owner, and both windows before the folders they show.
    if (tree_.GetSafeHwnd()) tree_.DestroyWindow();
    if (owner_.GetSafeHwnd()) owner_.DestroyWindow();
    fs::remove_all(root_);
    unsetenv("WAGEMONT_HOME");
  }
  void Pump() {
    // Stops as soon as the driver has nothing more to deliver, and after 20 rounds at the latest,
    // so a message that keeps reposting itself can't hang the test.
    for (int i = 0; i < 20 && drv_.Pump(); ++i) {
    }
  }
  std::vector<std::string> Children(HTREEITEM item) {
    std::vector<std::string> v;
    // Texts come in sibling order, so comparing the result also checks the sorting. An unread
    // folder gives one empty text, its placeholder; an item without children gives an empty
    // vector.
    for (HTREEITEM c = tree_.GetChildItem(item); c; c = tree_.GetNextSiblingItem(c))
      v.push_back(tree_.GetItemText(c).GetString());
    return v;
  }
  HTREEITEM Child(HTREEITEM item, const char* text) {
    // Direct children only, matched exactly including case; null when none fits.
    for (HTREEITEM c = tree_.GetChildItem(item); c; c = tree_.GetNextSiblingItem(c))
      if (tree_.GetItemText(c) == text) return c;
    return nullptr;
  }
  HTREEITEM Computer() { return tree_.GetRootItem(); }
  // The second root; null when the tree has only the computer root.
  HTREEITEM Documents() { return tree_.GetNextSiblingItem(tree_.GetRootItem()); }
  int Images() { return ImageList_GetImageCount(tree_.GetImageList(TVSIL_NORMAL)->GetSafeHandle()); }
  // Collapse and expand as the user does, with the tree's notifications.
  void Key(HTREEITEM item, UINT vk) {
    // A key acts on the selected item of the focused control, so both are set before it is sent;
    // the pump then delivers what the key caused.
    tree_.SelectItem(item);
    tree_.SetFocus();
    drv_.Key(vk);
    Pump();
  }

  fs::path root_;
  WmTestDriver drv_;
  dlgtest::LogWnd owner_;
  ClDirTreeCtrl tree_;
};

TEST_F(DirTreeTest, TwoRootsEachWithAPlaceholder) {
  ASSERT_TRUE(Computer());
  EXPECT_EQ(tree_.GetItemText(Computer()), "マイ コンピューター");
  ASSERT_TRUE(Documents());
  EXPECT_EQ(tree_.GetItemText(Documents()), "マイ ドキュメント");
  // The single child without text gives the root an expand button before any folder has been read.
  EXPECT_EQ(Children(Computer()), std::vector<std::string>{""});
  EXPECT_EQ(Children(Documents()), std::vector<std::string>{""});
  // The computer root is no folder and has no path; a real folder's path ends in a backslash.
  EXPECT_EQ(tree_.GetFullPath(Computer()), "");
  EXPECT_EQ(tree_.GetFullPath(Documents()), "C:\\Users\\Documents\\");
  EXPECT_EQ(tree_.GetFullPath(tree_.GetChildItem(Computer())), "");  // the placeholder
}

TEST_F(DirTreeTest, NoDocumentsRootWithoutTheFolder) {
  fs::remove_all(root_ / "drives/c/Users");
  // SetUp already built the tree with the documents root, so it has to be built again to notice
  // that the folder is gone.
  tree_.Initialize(true);
  EXPECT_TRUE(Computer());
  EXPECT_FALSE(Documents());
  EXPECT_EQ(tree_.SetPath("C:\\Users\\Documents"), FALSE);
}

// Each path, in any case, opens the tree along it and selects its last folder.
TEST_F(DirTreeTest, SetPathOpensAndSelects) {
  struct Case {
    const char* path;
    const char* full;
    bool underDocuments;
  } cases[] = {
      {"C:\\Windows\\System32", "C:\\Windows\\System32\\", false},
      {"c:\\windows\\system32", "C:\\Windows\\System32\\", false},
      {"C:\\Data\\給与\\", "C:\\Data\\給与\\", false},
      {"D:\\A\\B", "D:\\A\\B\\", false},
      {"D:\\", "D:\\", false},
      {"C:\\Users\\Documents\\帳票\\2024", "C:\\Users\\Documents\\帳票\\2024\\", true},
  };
  for (const Case& c : cases) {
    // A fresh tree for each case, so that none succeeds on folders an earlier case had opened.
    tree_.Initialize(true);
    ASSERT_EQ(tree_.SetPath(c.path), TRUE) << c.path;
    HTREEITEM sel = tree_.GetSelectedItem();
    ASSERT_TRUE(sel) << c.path;
    EXPECT_EQ(tree_.GetFullPath(sel), c.full) << c.path;
    // Climbs to the item without a parent: System32, Windows, drive C, then the computer root. A
    // path inside the documents folder must end at the documents root instead, although it also
    // lies on drive C.
    HTREEITEM top = sel;
    while (tree_.GetParentItem(top)) top = tree_.GetParentItem(top);
    EXPECT_EQ(top, c.underDocuments ? Documents() : Computer()) << c.path;
  }
}

TEST_F(DirTreeTest, SetPathOfAMissingPartKeepsWhatWasOpened) {
  // C: and Windows exist and are opened before the search fails at Missing; the checks below find
  // them still filled.
  EXPECT_EQ(tree_.SetPath("C:\\Windows\\Missing\\Deeper"), FALSE);
  HTREEITEM c = Child(Computer(), "ローカル ディスク (C:)");
  ASSERT_TRUE(c);
  HTREEITEM win = Child(c, "Windows");
  ASSERT_TRUE(win);
  EXPECT_EQ(Children(win), (std::vector<std::string>{"Fonts", "System32"}));
  EXPECT_EQ(tree_.SetPath("Q:\\"), FALSE);
}

// Files are left out, hidden folders shown, children sorted by text; a
// folder without subfolders loses its expand button.
TEST_F(DirTreeTest, ExpandingListsFoldersOnly) {
  ASSERT_EQ(tree_.SetPath("C:\\Data"), TRUE);
  EXPECT_EQ(Children(tree_.GetSelectedItem()), (std::vector<std::string>{"Reports", "給与"}));
  ASSERT_EQ(tree_.SetPath("D:\\Hidden"), TRUE);
  EXPECT_EQ(Children(tree_.GetSelectedItem()), std::vector<std::string>{".secret"});
  ASSERT_EQ(tree_.SetPath("D:\\Empty"), TRUE);
  // Not even the placeholder may remain once the folder has been read and found empty.
  EXPECT_FALSE(tree_.GetChildItem(tree_.GetSelectedItem()));
  EXPECT_EQ(tree_.GetFullPath(tree_.GetSelectedItem()), "D:\\Empty\\");
}

TEST_F(DirTreeTest, CollapseAndExpandManyTimesKeepsTheImageList) {
  ASSERT_EQ(tree_.SetPath("C:\\Windows\\System32"), TRUE);
  // Two levels up from System32 is the drive item.
  HTREEITEM c = tree_.GetParentItem(tree_.GetParentItem(tree_.GetSelectedItem()));
  // Taken while Windows is open as well, so it includes the images of the folders below it.
  const int before = Images();
  for (int i = 0; i < 5; ++i) {
    Key(c, VK_LEFT);
    // Collapsing swaps the folders for a placeholder, which keeps the expand button for the next
    // reading.
    EXPECT_EQ(Children(c), std::vector<std::string>{""});
    Key(c, VK_RIGHT);
    EXPECT_EQ(Children(c), (std::vector<std::string>{"Data", "Users", "Windows"}));
  }
  Key(c, VK_LEFT);
  Key(c, VK_RIGHT);
  EXPECT_LT(Images(), before);  // System32 and Windows' other children are closed now
  const int reopened = Images();
  // The tree is in the same state before and after this round, so the counts must be equal; images
  // left behind by a collapse would show as growth.
  Key(c, VK_LEFT);
  Key(c, VK_RIGHT);
  EXPECT_EQ(Images(), reopened);
  // Every item still points at images that exist.
  std::vector<HTREEITEM> stack{Computer(), Documents()};
  // Walks both roots and everything below them with an explicit stack, placeholders included.
  // Image indices start at 0, so a valid one is below the count.
  while (!stack.empty()) {
    HTREEITEM it = stack.back();
    stack.pop_back();
    int image = -1, sel = -1;
    tree_.GetItemImage(it, image, sel);
    EXPECT_LT(image, Images());
    EXPECT_LT(sel, Images());
    for (HTREEITEM ch = tree_.GetChildItem(it); ch; ch = tree_.GetNextSiblingItem(ch)) stack.push_back(ch);
  }
}

TEST_F(DirTreeTest, SelectionAndKeysArePostedToTheParent) {
  ASSERT_EQ(tree_.SetPath("C:\\Data"), TRUE);
  // Posted messages reach the owner's log only once the queue has been drained.
  Pump();
  HTREEITEM data = tree_.GetSelectedItem();
  bool sawSel = false;
  // Opening the path may have reported other selections too, so one message carrying this item's
  // handle is enough.
  for (auto& l : owner_.log)
    if (l.msg == ClDirTreeCtrl::kMsgSelChanged && reinterpret_cast<HTREEITEM>(l.wParam) == data) sawSel = true;
  EXPECT_TRUE(sawSel);
  // Empties the log so that entries 0 and 1 below come from the Down key alone.
  owner_.log.clear();
  tree_.SetFocus();
  drv_.Key(VK_DOWN);
  Pump();
  ASSERT_GE(owner_.log.size(), 2u);
  // The key is reported before the selection change it causes.
  EXPECT_EQ(owner_.log[0].msg, ClDirTreeCtrl::kMsgKeyDown);
  EXPECT_EQ(owner_.log[0].wParam, static_cast<WPARAM>(VK_DOWN));
  EXPECT_EQ(LOWORD(owner_.log[0].lParam), 1);
  EXPECT_EQ(owner_.log[1].msg, ClDirTreeCtrl::kMsgSelChanged);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(owner_.log[1].wParam), tree_.GetSelectedItem());
  // SetPath left C:\Data expanded, so Down goes to its first child.
  EXPECT_EQ(tree_.GetFullPath(tree_.GetSelectedItem()), "C:\\Data\\Reports\\");
}

TEST_F(DirTreeTest, Snapshot) {
  ASSERT_EQ(tree_.SetPath("C:\\Data\\Reports"), TRUE);
  Pump();
  gridtest::ExpectSnapshot(owner_.m_hWnd, "dirtree");
}

}  // namespace
