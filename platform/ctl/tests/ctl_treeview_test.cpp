// The tree view: inserting (sorted, first, after), expanding with its
// notifications and the lazy-folder pattern (a placeholder child replaced
// on expansion), selection by keys and mouse, deleting, hit tests, ensure
// visible, stale handles, and the look.
#include <cstring>
#include <functional>

#include "ctl_fixture.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"
#include "win/commctrl.h"

using namespace ctltest;

namespace {

// A parent that fills a folder when it is expanded and empties it again
// when it collapses, as the folder tree does, and logs what it is told.
struct FolderParent {
  static std::function<LRESULT(NMHDR*)>& Answer() {
    static std::function<LRESULT(NMHDR*)> f;
    return f;
  }
  static std::vector<NMTREEVIEW>& Log() {
    static std::vector<NMTREEVIEW> v;
    return v;
  }
  static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
      auto* nm = reinterpret_cast<NMHDR*>(lp);
      Host::Notes().push_back({msg, static_cast<int>(nm->idFrom), static_cast<int>(nm->code), nm->hwndFrom, 0});
      if (nm->code != NM_CUSTOMDRAW && nm->code != NM_SETFOCUS && nm->code != NM_KILLFOCUS && nm->code != TVN_KEYDOWN &&
          nm->code != NM_CLICK)
        Log().push_back(*reinterpret_cast<NMTREEVIEW*>(lp));
      return Answer() ? Answer()(nm) : 0;
    }
    return Host::Proc(h, msg, wp, lp);
  }
  static HWND Create(HWND top) {
    static bool reg = false;
    if (!reg) {
      WNDCLASS wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "TvTestParent";
      RegisterClass(&wc);
      reg = true;
    }
    Answer() = nullptr;
    Log().clear();
    RECT r;
    GetClientRect(top, &r);
    return CreateWindowEx(0, "TvTestParent", "", WS_CHILD | WS_VISIBLE, 0, 0, r.right, r.bottom, top, nullptr, nullptr, nullptr);
  }
};

std::vector<UINT> CodesOf(const std::vector<NMTREEVIEW>& log) {
  std::vector<UINT> v;
  for (auto& n : log) v.push_back(n.hdr.code);
  return v;
}

class TreeView : public ::testing::Test {
 protected:
  void SetUp() override {
    top = Host::Create(360, 240);
    parent = FolderParent::Create(top);
    h = Child(parent, WC_TREEVIEW, "", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP, 10,
              10, 220, 150, 90, WS_EX_CLIENTEDGE);
    tree.Attach(h);
  }
  void TearDown() override {
    FolderParent::Answer() = nullptr;
    tree.Detach();
    DestroyWindow(top);
    drv.Pump();
  }
  static POINT At(HWND w, int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
  }
  HTREEITEM Folder(const char* name, HTREEITEM under, HTREEITEM after = TVI_LAST) {
    HTREEITEM i = tree.InsertItem(name, under, after);
    tree.InsertItem("", i);  // placeholder: shows the button before the folder is read
    return i;
  }
  std::vector<std::string> Texts(HTREEITEM under) {
    std::vector<std::string> v;
    for (HTREEITEM c = tree.GetChildItem(under); c; c = tree.GetNextSiblingItem(c)) v.push_back(tree.GetItemText(c).GetString());
    return v;
  }
  WmTestDriver drv;
  HWND top = nullptr, parent = nullptr, h = nullptr;
  CTreeCtrl tree;
};

TEST_F(TreeView, InsertOrderSortAndNavigation) {
  HTREEITEM a = tree.InsertItem("b-folder");
  tree.InsertItem("D", TVI_ROOT, TVI_SORT);
  tree.InsertItem("a", TVI_ROOT, TVI_SORT);
  tree.InsertItem("first", TVI_ROOT, TVI_FIRST);
  tree.InsertItem("after-b", TVI_ROOT, a);
  EXPECT_EQ(Texts(TVI_ROOT), (std::vector<std::string>{"first", "a", "b-folder", "after-b", "D"}));
  tree.SortChildren(TVI_ROOT);
  EXPECT_EQ(Texts(TVI_ROOT), (std::vector<std::string>{"a", "after-b", "b-folder", "D", "first"}));
  HTREEITEM k1 = tree.InsertItem("給与", a);
  tree.InsertItem("賞与", a);
  EXPECT_EQ(tree.GetParentItem(k1), a);
  EXPECT_EQ(tree.GetParentItem(a), nullptr);
  EXPECT_EQ(tree.GetCount(), 7u);
  EXPECT_TRUE(tree.ItemHasChildren(a));
  // A collapsed item's children have no rectangle; expanded they lie one indent further in.
  RECT ra, rk;
  EXPECT_FALSE(tree.GetItemRect(k1, &rk, TRUE));
  tree.Expand(a, TVE_EXPAND);
  ASSERT_TRUE(tree.GetItemRect(a, &ra, TRUE));
  ASSERT_TRUE(tree.GetItemRect(k1, &rk, TRUE));
  EXPECT_EQ(rk.top, ra.bottom);
  EXPECT_EQ(rk.left - ra.left, static_cast<int>(tree.GetIndent()));
  EXPECT_EQ(tree.GetNextVisibleItem(a), k1);
  TVHITTESTINFO hi{{(rk.left + rk.right) / 2, (rk.top + rk.bottom) / 2}, 0, nullptr};
  EXPECT_EQ(tree.HitTest(&hi), k1);
  EXPECT_EQ(hi.flags, static_cast<UINT>(TVHT_ONITEMLABEL));
  hi.pt.x = ra.left - static_cast<int>(tree.GetIndent()) / 2;
  hi.pt.y = (ra.top + ra.bottom) / 2;
  EXPECT_EQ(tree.HitTest(&hi), a);
  EXPECT_EQ(hi.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
  // A handle that is gone is refused, not followed.
  tree.DeleteItem(k1);
  EXPECT_FALSE(tree.DeleteItem(k1));
  TVITEM it{TVIF_TEXT, k1, 0, 0, nullptr, 0, 0, 0, 0, 0};
  EXPECT_FALSE(tree.GetItem(&it));
  EXPECT_EQ(tree.GetNextItem(k1, TVGN_NEXT), nullptr);
}

TEST_F(TreeView, LazyFoldersExpandCollapseAndTheirNotifications) {
  HTREEITEM c = Folder("C:", TVI_ROOT);
  // The parent reads the folder on TVN_ITEMEXPANDED and empties it on collapse.
  FolderParent::Answer() = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != TVN_ITEMEXPANDED) return 0;
    auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    HTREEITEM item = tv->itemNew.hItem;
    while (HTREEITEM k = tree.GetChildItem(item)) tree.DeleteItem(k);
    if (tv->itemNew.state & TVIS_EXPANDED) {
      Folder("Windows", item);
      Folder("Data", item);
      tree.SortChildren(item);
    } else {
      tree.InsertItem("", item);
    }
    return 0;
  };
  ASSERT_TRUE(tree.Expand(c, TVE_EXPAND));
  EXPECT_EQ(Texts(c), (std::vector<std::string>{"Data", "Windows"}));
  auto codes = CodesOf(FolderParent::Log());
  // Logged as they arrive: the placeholder's deletion comes from the parent's own handler.
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes[0], TVN_ITEMEXPANDING);
  EXPECT_EQ(codes[1], TVN_ITEMEXPANDED);
  EXPECT_EQ(codes[2], TVN_DELETEITEM);
  EXPECT_EQ(FolderParent::Log()[0].action, static_cast<UINT>(TVE_EXPAND));

  // Select a folder inside, then collapse by the button: the selection moves up to C:.
  HTREEITEM data = tree.GetChildItem(c);
  tree.SelectItem(data);
  RECT rc;
  tree.GetItemRect(c, &rc, TRUE);
  drv.Click(At(h, rc.left - static_cast<int>(tree.GetIndent()) / 2, (rc.top + rc.bottom) / 2));
  EXPECT_EQ(tree.GetSelectedItem(), c);
  EXPECT_FALSE(tree.GetItemState(c, TVIS_EXPANDED));
  EXPECT_EQ(Texts(c), std::vector<std::string>{""});
  // Expanding again by program reads the folder again (it lost its children in between).
  FolderParent::Log().clear();
  ASSERT_TRUE(tree.Expand(c, TVE_EXPAND));
  EXPECT_EQ(Texts(c), (std::vector<std::string>{"Data", "Windows"}));
  EXPECT_EQ(CodesOf(FolderParent::Log())[1], TVN_ITEMEXPANDED);

  // The parent can refuse an expansion.
  HTREEITEM win = tree.GetNextSiblingItem(tree.GetChildItem(c));
  FolderParent::Answer() = [](NMHDR* nm) -> LRESULT { return nm->code == TVN_ITEMEXPANDING; };
  EXPECT_FALSE(tree.Expand(win, TVE_EXPAND));
  EXPECT_FALSE(tree.GetItemState(win, TVIS_EXPANDED));
}

TEST_F(TreeView, KeysAndMouseSelectWithTheirNotificationOrder) {
  HTREEITEM a = tree.InsertItem("社員");
  HTREEITEM a1 = tree.InsertItem("正社員", a);
  tree.InsertItem("パート", a);
  HTREEITEM b = tree.InsertItem("部門");
  SetFocus(h);
  tree.SelectItem(a);
  FolderParent::Log().clear();
  drv.Key(VK_DOWN);  // a is collapsed: to b
  EXPECT_EQ(tree.GetSelectedItem(), b);
  auto& log = FolderParent::Log();
  ASSERT_EQ(CodesOf(log), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
  EXPECT_EQ(log[1].action, static_cast<UINT>(TVC_BYKEYBOARD));
  EXPECT_EQ(log[1].itemOld.hItem, a);
  EXPECT_EQ(log[1].itemNew.hItem, b);

  struct Step {
    UINT vk;
    HTREEITEM sel;
    bool aOpen;
  };
  for (Step s : {Step{VK_UP, a, false}, Step{VK_RIGHT, a, true}, Step{VK_RIGHT, a1, true}, Step{VK_LEFT, a, true},
                 Step{VK_LEFT, a, false}, Step{VK_END, b, false}, Step{VK_HOME, a, false}}) {
    drv.Key(s.vk);
    EXPECT_EQ(tree.GetSelectedItem(), s.sel) << s.vk;
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED) != 0, s.aOpen) << s.vk;
  }
  // The parent may keep the selection where it is.
  FolderParent::Answer() = [](NMHDR* nm) -> LRESULT { return nm->code == TVN_SELCHANGING; };
  drv.Key(VK_DOWN);
  EXPECT_EQ(tree.GetSelectedItem(), a);
  FolderParent::Answer() = nullptr;

  // A click on a label selects by mouse; a double click toggles the item.
  RECT rb;
  tree.GetItemRect(b, &rb, TRUE);
  log.clear();
  drv.Click(At(h, rb.left + 4, (rb.top + rb.bottom) / 2));
  EXPECT_EQ(tree.GetSelectedItem(), b);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().action, static_cast<UINT>(TVC_BYMOUSE));
  RECT ra;
  tree.GetItemRect(a, &ra, TRUE);
  SendMessage(h, WM_LBUTTONDBLCLK, 0, MAKELPARAM(ra.left + 4, (ra.top + ra.bottom) / 2));
  EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED));

  // Deleting the selected item selects its neighbour.
  tree.SelectItem(a1);
  tree.DeleteItem(a1);
  EXPECT_EQ(tree.GetSelectedItem(), tree.GetChildItem(a));
  tree.DeleteAllItems();
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(TreeView, EnsureVisibleOpensParentsAndScrolls) {
  HTREEITEM deep = nullptr;
  for (int i = 0; i < 12; ++i) {
    char name[16];
    snprintf(name, sizeof name, "部署%02d", i);
    HTREEITEM f = tree.InsertItem(name);
    if (i == 10) deep = tree.InsertItem("課", tree.InsertItem("係", f));
  }
  ASSERT_TRUE(tree.EnsureVisible(deep));
  HTREEITEM p = tree.GetParentItem(deep);
  EXPECT_TRUE(tree.GetItemState(p, TVIS_EXPANDED));
  EXPECT_TRUE(tree.GetItemState(tree.GetParentItem(p), TVIS_EXPANDED));
  RECT r, cr;
  ASSERT_TRUE(tree.GetItemRect(deep, &r, FALSE));
  GetClientRect(h, &cr);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, cr.bottom);
  EXPECT_NE(tree.GetFirstVisibleItem(), tree.GetRootItem());
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(TreeView, Look) {
  CImageList il;
  il.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2);
  HBITMAP bm = CreateBitmap(16, 16, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  RECT all{0, 0, 16, 16}, body{1, 4, 15, 14}, tab{1, 2, 7, 4};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  HBRUSH yellow = CreateSolidBrush(RGB(230, 190, 60));
  FillRect(dc, &body, yellow);
  FillRect(dc, &tab, yellow);
  DeleteObject(yellow);
  SelectObject(dc, old);
  DeleteDC(dc);
  ImageList_Add(il.GetSafeHandle(), bm, nullptr);
  DeleteObject(bm);
  tree.SetImageList(&il, TVSIL_NORMAL);
  HTREEITEM pc = tree.InsertItem("マイ コンピューター", 0, 0);
  HTREEITEM c = tree.InsertItem("ローカル ディスク (C:)", 0, 0, pc);
  HTREEITEM d = tree.InsertItem("Data", 0, 0, c);
  tree.InsertItem("Reports", 0, 0, d);
  tree.InsertItem("Windows", 0, 0, c);
  HTREEITEM docs = tree.InsertItem("マイ ドキュメント", 0, 0);
  tree.InsertItem("", docs);
  tree.Expand(pc, TVE_EXPAND);
  tree.Expand(c, TVE_EXPAND);
  tree.SelectItem(d);
  SetFocus(h);
  ExpectSnapshot(top, "treeview");
  tree.SetImageList(nullptr, TVSIL_NORMAL);
}

}  // namespace
