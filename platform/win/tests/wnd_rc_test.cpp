// Resource compiler: .rc text to the binary layouts, checked with a reader of
// our own here (not the kernel's), the module wmrc compiled into this test
// executable, string tables, menus, accelerators, images, errors, and dialogs
// built from compiled templates (tab order, groups, a modal CDialog).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win/afxwnd.h"
#include "win/codepage.h"
#include "win/cstring.h"
#include "win/wndrc.h"
#include "win/wndtest.h"

// Two views of one fixture run through these tests: sample.rc compiled at run time by
// CompileSample, and the same script already built into module WMRCTEST. The layout tests pick a
// resource out of the compile result with Find and decode its bytes through In or ReadDialog, so
// an error in the compiler is not hidden by a matching error in the loader. Other tests load from
// the module through the Win32 calls. The dialog tests then create real windows from template 100,
// and need EnsureTabClass to run first because that template holds a tab control.
extern "C" HINSTANCE WmModule_WMRCTEST();

namespace {

const std::string kDir = std::string(WM_TESTDATA) + "/rc";

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---- an independent reader of the binary layouts ----------------------------------------------
struct In {
  // Held by reference, so the vector must outlive the reader.
  const std::vector<unsigned char>& d;
  size_t p = 0;
  bool bad = false;
  // Reads n bytes, at most 4, low byte first: 34 12 gives 0x1234. A read past the end sets bad,
  // returns 0 and leaves p where it was; bad is never cleared, so callers can decode a whole
  // structure and test once at the end.
  uint32_t U(size_t n) {
    if (p + n > d.size()) {
      bad = true;
      return 0;
    }
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(d[p + i]) << (8 * i);
    p += n;
    return v;
  }
  uint16_t W() { return static_cast<uint16_t>(U(2)); }
  uint32_t D() { return U(4); }
  // A zero-terminated UTF-16 string, as CP932 (what the literals here are).
  std::string Sz() {
    std::u16string s;
    // An overrun also ends the loop, since W then returns 0 and sets bad.
    for (uint16_t c; (c = W()) != 0 && !bad;) s.push_back(static_cast<char16_t>(c));
    return wp::Utf16ToCp932(s);
  }
  // Ordinal as "#n", else the string.
  std::string SzOrd() {
    // The word 0xFFFF announces an ordinal in the next word. An absent menu or class is a single
    // zero word, which falls through to Sz and comes back as an empty string.
    if (p + 2 <= d.size() && d[p] == 0xFF && d[p + 1] == 0xFF) {
      p += 2;
      return "#" + std::to_string(W());
    }
    return Sz();
  }
  // Alignment counts from the start of the resource data, not from a memory address: offset 26
  // moves to 28, and 28 stays.
  void Align4() { p = (p + 3) & ~static_cast<size_t>(3); }
};

struct DlgItem {
  uint32_t help, exStyle, style;
  int x, y, cx, cy;
  uint32_t id;
  std::string cls, text;
  uint16_t extra;
};
struct Dlg {
  bool ex;
  uint32_t help, exStyle, style;
  int x, y, cx, cy;
  std::string menu, cls, caption, face;
  int point = 0, weight = 0, italic = 0, charset = 0;
  std::vector<DlgItem> items;
  // True when no read overran and decoding stopped exactly on the last byte, which catches both
  // missing and surplus bytes.
  bool consumedAll;
};

// Decodes both template forms into one struct. Fields that a form lacks, such as help in the
// classic one, stay zero from the value initialization.
Dlg ReadDialog(const std::vector<unsigned char>& bytes) {
  In in{bytes};
  Dlg g{};
  // An extended template opens with version word 1 and signature word 0xFFFF; a classic one has
  // its style there instead.
  g.ex = bytes.size() >= 4 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFF;
  if (g.ex) {
    in.p = 4;
    g.help = in.D();
    g.exStyle = in.D();
    g.style = in.D();
  } else {
    // The classic header puts style before exStyle, the reverse of the extended one. The items
    // below differ in the same way.
    g.style = in.D();
    g.exStyle = in.D();
  }
  int n = in.W();
  // Coordinates are signed words; without the cast 0xFFFF would read as 65535 instead of -1.
  g.x = static_cast<int16_t>(in.W());
  g.y = static_cast<int16_t>(in.W());
  g.cx = static_cast<int16_t>(in.W());
  g.cy = static_cast<int16_t>(in.W());
  g.menu = in.SzOrd();
  g.cls = in.SzOrd();
  g.caption = in.Sz();
  // The font block exists only when DS_SETFONT is set. Reading it without the flag would eat the
  // first item's bytes.
  if (g.style & DS_SETFONT) {
    g.point = in.W();
    if (g.ex) {
      g.weight = in.W();
      // Italic and charset are one byte each and together fill a word, so the face name stays on a
      // word boundary.
      g.italic = static_cast<int>(in.U(1));
      g.charset = static_cast<int>(in.U(1));
    }
    g.face = in.Sz();
  }
  for (int i = 0; i < n; ++i) {
    // Padding is skipped before an item, never after the last one, so a template with trailing pad
    // bytes would fail consumedAll.
    in.Align4();
    DlgItem it{};
    if (g.ex) {
      it.help = in.D();
      it.exStyle = in.D();
      it.style = in.D();
    } else {
      it.style = in.D();
      it.exStyle = in.D();
    }
    it.x = static_cast<int16_t>(in.W());
    it.y = static_cast<int16_t>(in.W());
    it.cx = static_cast<int16_t>(in.W());
    it.cy = static_cast<int16_t>(in.W());
    // The id is a DWORD in the extended form and a WORD in the classic one, so -1 arrives as
    // 0xFFFFFFFF or as 0xFFFF.
    it.id = g.ex ? in.D() : in.W();
    it.cls = in.SzOrd();
    it.text = in.SzOrd();
    it.extra = in.W();
    // Steps over the creation data. A count that runs past the end leaves p beyond the size, and
    // consumedAll turns false.
    in.p += it.extra;
    g.items.push_back(it);
  }
  g.consumedAll = !in.bad && in.p == bytes.size();
  return g;
}

// A resource has either an ordinal or a name: look up ordinals with the name left empty, and names
// with ord 0. The result points into r.resources, so it is good only while r lives unchanged; no
// match gives null.
const WmOwnedResource* Find(const WmRcResult& r, WORD type, WORD ord, const std::string& name = "") {
  for (auto& x : r.resources)
    if (x.typeOrd == type && x.nameOrd == ord && x.nameStr == name) return &x;
  return nullptr;
}

WmRcResult CompileSample() {
  WmRcResult r;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failed compile the callers still get r.
  EXPECT_TRUE(WmCompileRcFile(kDir + "/sample.rc", {}, r)) << r.error;
  return r;
}

// Takes the options by value and overwrites two fields: baseDir, so that scripts can name fixture
// files such as app.ico, and fileName, which is the "t.rc" in the expected error messages.
bool Compile(const std::string& text, WmRcResult& r, WmRcOptions o = {}) {
  o.baseDir = kDir;
  o.fileName = "t.rc";
  return WmCompileRc(text, o, r);
}

const DWORD kChild = WS_CHILD | WS_VISIBLE;

TEST(ResourceCompiler, DialogExTemplateHasEveryField) {
  WmRcResult r = CompileSample();
  // Type 5 is RT_DIALOG. The layout tests use the bare type ordinals, as they are stored.
  const WmOwnedResource* res = Find(r, 5, 100);
  ASSERT_TRUE(res);
  Dlg g = ReadDialog(res->data);
  EXPECT_TRUE(g.consumedAll);
  EXPECT_TRUE(g.ex);
  EXPECT_EQ(g.help, 77u);
  EXPECT_EQ(g.style, static_cast<uint32_t>(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ(g.exStyle, static_cast<uint32_t>(WS_EX_CONTROLPARENT));
  EXPECT_EQ(std::vector<int>({g.x, g.y, g.cx, g.cy}), std::vector<int>({10, 20, 200, 120}));
  EXPECT_EQ(g.menu, "");
  EXPECT_EQ(g.cls, "");
  EXPECT_EQ(g.caption, "社員の検索");
  EXPECT_EQ(g.point, 9);
  EXPECT_EQ(g.weight, 400);
  EXPECT_EQ(g.italic, 0);
  EXPECT_EQ(g.charset, 0x80);
  EXPECT_EQ(g.face, "ＭＳ ゴシック");

  struct Want {
    uint32_t style, exStyle, help;
    int x, y, cx, cy;
    int32_t id;
    const char* cls;
    const char* text;
  };
  // Rows are in template order, which is also the tab order the dialog test relies on. Classes
  // #128 to #133 are the predefined button, edit, static, list box, scroll bar and combo box. The
  // SysTabControl32 row has WS_CHILD without WS_VISIBLE, so that control starts hidden.
  const Want want[] = {
      {kChild | SS_LEFT | WS_GROUP, 0, 0, 5, 5, 40, 8, -1, "#130", "氏名(&N):"},
      {kChild | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 50, 4, 80, 12, 1001, "#129", ""},
      {kChild | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE, 0, 50, 20, 40, 12, 1002, "#129", ""},
      {kChild | BS_GROUPBOX, 0, 0, 5, 36, 120, 40, 1009, "#128", "区分"},
      {kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, 0, 10, 46, 30, 10, 1003, "#128", "Ａ(&A)"},
      {kChild | BS_AUTORADIOBUTTON, 0, 0, 45, 46, 30, 10, 1004, "#128", "Ｂ(&B)"},
      {kChild | BS_AUTORADIOBUTTON, 0, 0, 80, 46, 30, 10, 1005, "#128", "Ｃ(&C)"},
      {kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, 0, 10, 80, 60, 10, 1006, "#128", "退職者も(&R)"},
      {kChild | LBS_NOTIFY | WS_BORDER | LBS_SORT | WS_VSCROLL | WS_TABSTOP, 0, 0, 130, 36, 60, 40, 1007, "#131", ""},
      {kChild | CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 0, 0, 130, 80, 60, 60, 1008, "#133", ""},
      {kChild | SBS_HORZ, 0, 0, 5, 92, 100, 8, 1010, "#132", ""},
      {kChild | SS_ICON, 0, 0, 110, 92, 0, 0, 1012, "#130", "#301"},
      {WS_CHILD | WS_TABSTOP, 0, 55, 5, 102, 20, 10, 1011, "SysTabControl32", ""},
      {kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 100, 104, 40, 14, IDOK, "#128", "OK"},
      {kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 145, 104, 50, 14, IDCANCEL, "#128", "キャンセル"},
  };
  // Fatal on a mismatch, since the loop indexes want by the item count.
  ASSERT_EQ(g.items.size(), std::size(want));
  for (size_t i = 0; i < g.items.size(); ++i) {
    SCOPED_TRACE(i);
    const DlgItem& it = g.items[i];
    const Want& w = want[i];
    EXPECT_EQ(it.style, w.style);
    EXPECT_EQ(it.exStyle, w.exStyle);
    EXPECT_EQ(it.help, w.help);
    EXPECT_EQ(std::vector<int>({it.x, it.y, it.cx, it.cy}), std::vector<int>({w.x, w.y, w.cx, w.cy}));
    // Back to signed, so that the stored 0xFFFFFFFF compares equal to the -1 in the table.
    EXPECT_EQ(static_cast<int32_t>(it.id), w.id);
    EXPECT_EQ(it.cls, w.cls);
    EXPECT_EQ(it.text, w.text);
    EXPECT_EQ(it.extra, 0);
  }
}

TEST(ResourceCompiler, ClassicDialogAndNamedResources) {
  WmRcResult r = CompileSample();
  const WmOwnedResource* res = Find(r, 5, 101);
  ASSERT_TRUE(res);
  Dlg g = ReadDialog(res->data);
  EXPECT_TRUE(g.consumedAll);
  EXPECT_FALSE(g.ex);
  // No STYLE: the default, with the caption bar for CAPTION and DS_SETFONT for FONT.
  EXPECT_EQ(g.style, static_cast<uint32_t>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(g.menu, "#200");
  EXPECT_EQ(g.caption, "Classic");
  EXPECT_EQ(g.point, 8);
  EXPECT_EQ(g.face, "MS Shell Dlg");
  ASSERT_EQ(g.items.size(), 5u);
  EXPECT_EQ(g.items[0].style, kChild | BS_CHECKBOX | WS_TABSTOP);
  EXPECT_EQ(g.items[1].style, kChild | BS_RADIOBUTTON | WS_TABSTOP);
  EXPECT_EQ(g.items[2].style, kChild | SS_CENTER | WS_GROUP);
  EXPECT_EQ(g.items[3].style, kChild | SS_RIGHT | WS_GROUP);
  EXPECT_EQ(g.items[4].id, static_cast<uint32_t>(IDOK));
  EXPECT_EQ(g.items[2].id, 0xFFFFu);  // IDC_STATIC in a WORD

  // A child form with its own class; CONTROL with a predefined class name
  // gets the ordinal.
  Dlg f = ReadDialog(Find(r, 5, 102)->data);
  EXPECT_EQ(f.cls, "WmFormClass");
  EXPECT_EQ(f.style, static_cast<uint32_t>(DS_SETFONT | WS_CHILD));
  EXPECT_EQ(f.weight, 0);
  EXPECT_EQ(f.charset, 1);
  ASSERT_EQ(f.items.size(), 2u);
  EXPECT_EQ(f.items[1].cls, "#128");
  EXPECT_EQ(f.items[1].style, kChild | BS_AUTOCHECKBOX | WS_TABSTOP);

  // Names are kept upper-case; the empty dialog still has a full header.
  const WmOwnedResource* named = Find(r, 5, 0, "NAMED");
  ASSERT_TRUE(named);
  Dlg e = ReadDialog(named->data);
  EXPECT_TRUE(e.consumedAll);
  EXPECT_EQ(e.style, static_cast<uint32_t>(WS_POPUP));
  EXPECT_TRUE(e.items.empty());
  EXPECT_FALSE(Find(r, 5, 0, "IDD_EXTRA"));  // inside a false #if
}

TEST(ResourceCompiler, ToolOutputMatchesRunTimeCompilation) {
  // wmrc compiled the same file into this executable as module WMRCTEST.
  HINSTANCE m = WmModule_WMRCTEST();
  ASSERT_EQ(m, WmFindModule("WMRCTEST"));
  EXPECT_NE(m, WmMainModule());
  WmRcResult r = CompileSample();
  // Without this an empty result would skip the loop and pass.
  ASSERT_FALSE(r.resources.empty());
  for (auto& res : r.resources) {
    // Type and ordinal in one number: dialog 100 shows as 500100. Named resources show ordinal 0.
    SCOPED_TRACE(res.typeOrd * 100000 + res.nameOrd);
    LPCSTR name = res.nameOrd ? MAKEINTRESOURCE(res.nameOrd) : res.nameStr.c_str();
    HRSRC h = FindResource(m, name, MAKEINTRESOURCE(res.typeOrd));
    ASSERT_TRUE(h);
    // The sizes must agree before memcmp, which reads res.data.size() bytes from both sides.
    ASSERT_EQ(SizeofResource(m, h), res.data.size());
    const void* p = LockResource(LoadResource(m, h));
    EXPECT_EQ(memcmp(p, res.data.data(), res.data.size()), 0);
  }
  EXPECT_TRUE(FindResource(m, "named", RT_DIALOG));  // names match without regard to case
  // A name of the form "#100" stands for the ordinal 100.
  EXPECT_TRUE(FindResource(m, "#100", RT_DIALOG));
  std::vector<std::string> deps = r.dependencies;
  ASSERT_EQ(deps.size(), 3u);
  EXPECT_NE(deps[0].find("sample_res.h"), std::string::npos);
}

TEST(ResourceCompiler, StringTablesInBlocksOfSixteen) {
  WmRcResult r = CompileSample();
  // 17047 and 17048 share block 17047/16 + 1 = 1066; 17055 too.
  const WmOwnedResource* b = Find(r, 6, 1066);
  ASSERT_TRUE(b);
  In in{b->data};
  std::vector<std::string> entries;
  // A block is sixteen strings, each a length word followed by that many UTF-16 units with no
  // terminator. An unused slot is just a zero length word, so all sixteen must be read to reach
  // the right one.
  for (int i = 0; i < 16; ++i) {
    uint16_t n = in.W();
    std::u16string s;
    for (uint16_t k = 0; k < n; ++k) s.push_back(static_cast<char16_t>(in.W()));
    entries.push_back(wp::Utf16ToCp932(s));
  }
  EXPECT_EQ(in.p, b->data.size());
  // The slot is the id modulo 16: 17047 is 1065 * 16 + 7, so slot 7 of block 1066, and 17055 takes
  // the last slot, 15.
  EXPECT_EQ(entries[17047 % 16], "\n印刷プレビュー");
  EXPECT_EQ(entries[17048 % 16], "say \"hi\"\tnow");
  EXPECT_EQ(entries[17055 % 16], "末尾");
  // Slot 0 would be id 17040, which has no string.
  EXPECT_EQ(entries[0], "");
  EXPECT_TRUE(Find(r, 6, 1));  // id 5

  // Read back as CP932 through LoadString and CString.
  HINSTANCE m = WmModule_WMRCTEST();
  char buf[64];
  // The return value is the length without the terminator, so it can size the std::string
  // directly.
  int n = LoadString(m, 17047, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "\n印刷プレビュー");
  EXPECT_EQ(LoadString(m, 17049, buf, sizeof buf), 0);  // an empty slot
  EXPECT_EQ(LoadString(m, 5, buf, 3), 2);               // cut to the buffer
  EXPECT_STREQ(buf, "fi");
  CString s;
  WmRegisterModule("WMRCTEST", nullptr, 0, false);  // CString's own tests swap its loader out
  EXPECT_TRUE(s.LoadString(17055));
  EXPECT_EQ(std::string(s.GetString()), "末尾");
}

TEST(ResourceCompiler, MenusBothForms) {
  HINSTANCE m = WmModule_WMRCTEST();
  // Both menus go through the same loader and mostly the same checks; they differ in the first
  // item's id and text and in where the checked item 32773 sits.
  for (WORD id : {WORD{200}, WORD{201}}) {
    SCOPED_TRACE(id);
    HMENU menu = LoadMenu(m, MAKEINTRESOURCE(id));
    ASSERT_TRUE(menu);
    HMENU pop = GetSubMenu(menu, 0);
    ASSERT_TRUE(pop);
    ASSERT_EQ(GetMenuItemCount(pop), 3);
    char text[64];
    EXPECT_EQ(GetMenuItemID(pop, 0), id == 200 ? 32771u : 32773u);
    GetMenuString(pop, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), id == 200 ? "開く(&O)...\tCtrl+O" : "グリッド");
    // The separator is looked up by position because it has no id of its own to search for.
    EXPECT_TRUE(GetMenuState(pop, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(pop, 32772, MF_BYCOMMAND) & MF_GRAYED);
    if (id == 200) {
      ASSERT_EQ(GetMenuItemCount(menu), 2);
      // A lookup by command from the top-level menu finds 32773, which is a plain item beside the
      // popup here.
      EXPECT_TRUE(GetMenuState(menu, 32773, MF_BYCOMMAND) & MF_CHECKED);
      GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
      EXPECT_EQ(std::string(text), "ファイル(&F)");
    } else {
      EXPECT_TRUE(GetMenuState(pop, 32773, MF_BYCOMMAND) & MF_CHECKED);
    }
    // Destroys the submenu too, so pop needs no call of its own.
    DestroyMenu(menu);
  }
  // The MENU binary: header, popup flag, MF_END on each level's last item.
  WmRcResult r = CompileSample();
  const auto& d = Find(r, 4, 200)->data;
  In in{d};
  EXPECT_EQ(in.W(), 0);
  EXPECT_EQ(in.W(), 0);
  // A popup entry has no id word: its text follows the flags at once, and then come its children.
  // MF_END is absent because another top-level item follows.
  EXPECT_EQ(in.W(), MF_POPUP);
  EXPECT_EQ(in.Sz(), "ファイル(&F)");
  EXPECT_EQ(in.W(), 0);
  EXPECT_EQ(in.W(), 32771);
  // Read only to move past the text to the next item.
  in.Sz();
  EXPECT_EQ(in.W(), 0);
  EXPECT_EQ(in.W(), 0);  // separator
  EXPECT_EQ(in.Sz(), "");
  // MF_END closes the popup, so the next entry belongs to the top level again, where a second
  // MF_END closes the menu.
  EXPECT_EQ(in.W(), MF_GRAYED | MF_END);
  EXPECT_EQ(in.W(), 32772);
  in.Sz();
  EXPECT_EQ(in.W(), MF_CHECKED | MF_END);
  EXPECT_EQ(in.W(), 32773);
  in.Sz();
  EXPECT_EQ(in.p, d.size());
}

TEST(ResourceCompiler, AcceleratorTable) {
  WmRcResult r = CompileSample();
  const auto& d = Find(r, 9, 200)->data;
  // Four entries of four words, 8 bytes each.
  ASSERT_EQ(d.size(), 32u);
  In in{d};
  struct E {
    uint16_t flags, key, id, pad;
  };
  // The 0x80 on the fourth row marks the last entry of the stored table. Rows without FVIRTKEY
  // hold a character code as the key, not a virtual key.
  const E want[] = {{FVIRTKEY | FCONTROL | FNOINVERT, 'O', 32771, 0},
                    {FVIRTKEY, VK_F12, 32772, 0},
                    {0, 7, 32773, 0},
                    {FALT | 0x80, 'p', 32772, 0}};
  for (const E& w : want) {
    EXPECT_EQ(in.W(), w.flags);
    EXPECT_EQ(in.W(), w.key);
    EXPECT_EQ(in.W(), w.id);
    EXPECT_EQ(in.W(), w.pad);
  }
  HACCEL a = LoadAccelerators(WmModule_WMRCTEST(), MAKEINTRESOURCE(200));
  ASSERT_TRUE(a);
  ACCEL got[8];
  // The buffer has room for eight, so a result of 4 shows that loading stopped at the end mark.
  ASSERT_EQ(CopyAcceleratorTable(a, got, 8), 4);
  EXPECT_EQ(got[1].key, VK_F12);
  // Exactly FALT: the stored 0x80 must not leak into the loaded entry.
  EXPECT_EQ(got[3].fVirt, FALT);
  DestroyAcceleratorTable(a);
}

TEST(ResourceCompiler, BitmapAndIconFiles) {
  WmRcResult r = CompileSample();
  std::string bmp = Slurp(kDir + "/mark.bmp");
  const auto& b = Find(r, 2, 300)->data;
  // The resource is the .bmp file without its 14-byte file header.
  EXPECT_EQ(std::string(b.begin(), b.end()), bmp.substr(14));

  std::string ico = Slurp(kDir + "/app.ico");
  // Type 14 is the icon group, a directory whose entries name the type 3 image resources by
  // ordinal.
  const auto& g = Find(r, 14, 301)->data;
  In in{g};
  EXPECT_EQ(in.W(), 0);
  EXPECT_EQ(in.W(), 1);
  ASSERT_EQ(in.W(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // File directory entries are 16 bytes after a 6-byte header, so the second starts at 22. The
    // group's entries are 14 bytes, because a WORD id replaces the DWORD file offset.
    size_t e = 6 + 16 * static_cast<size_t>(i);
    // Four single bytes are copied unchanged from the file's entry.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(in.U(1), static_cast<unsigned char>(ico[e + k]));
    in.W();
    EXPECT_EQ(in.W(), i == 0 ? 4 : 8);
    uint32_t size = in.D();
    uint16_t id = in.W();
    const WmOwnedResource* img = Find(r, 3, id);
    ASSERT_TRUE(img);
    // Only the low two bytes of the offset are used, which is enough while the images in app.ico
    // start below 65536.
    uint32_t off = static_cast<unsigned char>(ico[e + 12]) | static_cast<unsigned char>(ico[e + 13]) << 8;
    EXPECT_EQ(std::string(img->data.begin(), img->data.end()), ico.substr(off, size));
  }
  // Header plus two entries: 6 + 2 * 14 = 34 bytes.
  EXPECT_EQ(in.p, g.size());
}

TEST(ResourceCompiler, PreprocessorAndExpressions) {
  WmRcResult r;
  WmRcOptions o;
  // WIDE comes in only through the options, so the first #if branch depends on it. That branch
  // sets W to 300, and the #error in the skipped #else must not fire.
  o.defines = {{"WIDE", "1"}};
  ASSERT_TRUE(Compile(R"(
#define BASE 0x10
#define NEXT (BASE + 1) /* a comment */
#define ALIAS NEXT
#if defined(WIDE) && BASE > 8
#define W 300
#elif 1
#define W 100
#else
#error not here
#endif
#ifndef W
#error W
#endif
#define GONE 1
#undef GONE
#ifdef GONE
#error GONE
#endif
ALIAS DIALOG 0, 0, W, 2 * 10 - 4
STYLE WS_CHILD | WS_VISIBLE | \
      DS_CONTROL
BEGIN
  CONTROL "x", -1, "Static", NOT WS_VISIBLE | SS_RIGHT, 1, 2, 3, 4
  PUSHBUTTON "y", 7, 1, 2, 3, 4, NOT WS_TABSTOP | BS_NOTIFY
END
)", r, o)) << r.error;
  // The dialog's id is itself a macro chain: ALIAS to NEXT to (BASE + 1), 0x10 + 1 = 17.
  Dlg g = ReadDialog(Find(r, 5, 17)->data);
  EXPECT_EQ(g.cx, 300);
  // 2 * 10 - 4, with multiplication first.
  EXPECT_EQ(g.cy, 16);
  EXPECT_EQ(g.style, static_cast<uint32_t>(WS_CHILD | WS_VISIBLE | DS_CONTROL));
  // NOT takes WS_VISIBLE out of the control's default style and leaves the rest; on the button
  // below it takes out WS_TABSTOP.
  EXPECT_EQ(g.items[0].style, static_cast<uint32_t>(WS_CHILD | SS_RIGHT));
  EXPECT_EQ(g.items[1].style, static_cast<uint32_t>(WS_CHILD | WS_VISIBLE | BS_NOTIFY));
}

TEST(ResourceCompiler, ErrorsNameFileAndLineAndAddNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages are compared whole, and lines count from 1. A duplicate is reported where the second
  // definition stands, an unclosed #if at the #if itself, and a missing END at the last line of
  // text.
  const Case cases[] = {
      {"1 DIALOG 0,0,1,1\nBEGIN\n PUSHBUTTON \"a\", IDX, 0,0,1,1\nEND\n", "t.rc:3: unknown symbol IDX"},
      {"\n#include \"missing.h\"\n", "t.rc:2: cannot open include file \"missing.h\""},
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "t.rc:4: string 1 defined twice"},
      {"1 MENU\nBEGIN\nEND\n1 MENU\nBEGIN\nEND\n", "t.rc:4: resource defined twice: 1"},
      {"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "t.rc:3: unterminated string"},
      {"#if 1\n", "t.rc:1: #if without #endif"},
      {"#error stop here\n", "t.rc:1: #error stop here"},
      {"1 DIALOG 0,0,1,1\nBEGIN\n WIDGET 1,2\nEND\n", "t.rc:3: unknown control WIDGET"},
      {"1 RCDATA\nBEGIN\nEND\n", "t.rc:1: unsupported resource type RCDATA"},
      {"1 BITMAP \"nothere.bmp\"\n", "t.rc:1: cannot open file \"nothere.bmp\""},
      {"1 BITMAP \"app.ico\"\n", "t.rc:1: not a BMP file"},
      {"1 ACCELERATORS\nBEGIN\n \"ab\", 5\nEND\n", "t.rc:3: accelerator key must be one character"},
      {"1 ACCELERATORS\nBEGIN\n \"a\", 5, SHIFT\nEND\n", "t.rc:3: SHIFT and CONTROL need VIRTKEY"},
      {"1 DIALOG 0,0,1,1\nBEGIN\n", "t.rc:2: expected END"},
      {"1 DIALOG 0,0,99999,1\nBEGIN\nEND\n", "t.rc:1: coordinate out of range"},
      {"#define F(x) x\n1 DIALOG 0,0,F(1),1\nBEGIN\nEND\n", "t.rc:2: function-like macro F is not supported here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WmRcResult r;
    EXPECT_FALSE(Compile(c.text, r));
    EXPECT_EQ(r.error, c.error);
    // Holds even when an earlier resource was good: in the duplicate menu case the first MENU is
    // valid, yet it is not left in the result.
    EXPECT_TRUE(r.resources.empty());
  }
}

TEST(ResourceCompiler, EmittedSourceRegistersTheModule) {
  WmRcResult r;
  ASSERT_TRUE(Compile("STRINGTABLE\nBEGIN\n 3 \"\\\"q\\\\\"\nEND\n\"ODD\\\"NAME\" MENU\nBEGIN\n MENUITEM \"a\", 1\nEND\n", r)) << r.error;
  std::string src = WmEmitRcSource(r, "ZAMPLIB", false);
  EXPECT_NE(src.find("extern \"C\" HINSTANCE WmModule_ZAMPLIB()"), std::string::npos);
  // Two entries: one string block, holding id 3, and the menu with the quoted name.
  EXPECT_NE(src.find("WmRegisterModule(\"ZAMPLIB\", entries, 2, false)"), std::string::npos);
  EXPECT_NE(src.find("\"ODD\\\"NAME\""), std::string::npos);  // quoted safely in C++
  EXPECT_NE(WmEmitRcSource(r, "ZAM2500", true).find("entries, 2, true"), std::string::npos);
}

// ---- dialogs from compiled templates ------------------------------------------------------------
LRESULT StandInTab(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
void EnsureTabClass() {
  WNDCLASS wc{};
  if (GetClassInfo(nullptr, "SysTabControl32", &wc)) return;
  wc.lpfnWndProc = StandInTab;
  wc.lpszClassName = "SysTabControl32";
  RegisterClass(&wc);
}
// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; 0 for the rest leaves them
// to default handling.
INT_PTR NoProc(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

LPCDLGTEMPLATE SampleTemplate() {
  HINSTANCE m = WmModule_WMRCTEST();
  return static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(m, FindResource(m, MAKEINTRESOURCE(100), RT_DIALOG))));
}

TEST(CompiledDialog, TabOrderAndGroups) {
  WmTestDriver drv;
  EnsureTabClass();
  HWND dlg = CreateDialogIndirectParam(WmModule_WMRCTEST(), SampleTemplate(), nullptr, NoProc, 0);
  ASSERT_TRUE(dlg);
  // The template has no WS_VISIBLE, so a modeless dialog made from it stays hidden until shown.
  ShowWindow(dlg, SW_SHOW);
  auto item = [&](int id) { return GetDlgItem(dlg, id); };
  char caption[64];
  GetWindowText(dlg, caption, sizeof caption);
  EXPECT_STREQ(caption, "社員の検索");
  // 1001 is the first control in the template with WS_TABSTOP.
  EXPECT_EQ(WmTestDriver::Focus(), item(1001));
  // Tab visits the tab stops in template order; the hidden tab control is skipped.
  const int order[] = {1002, 1003, 1006, 1007, 1008, IDOK, IDCANCEL, 1001};
  for (int id : order) {
    drv.Key(VK_TAB);
    EXPECT_EQ(WmTestDriver::Focus(), item(id)) << id;
  }
  // With Shift, Tab goes backwards and wraps from the first stop to the last.
  drv.Key(VK_TAB, true);
  EXPECT_EQ(WmTestDriver::Focus(), item(IDCANCEL));
  // The radio group runs from the WS_GROUP radio to the next WS_GROUP control.
  EXPECT_EQ(GetNextDlgGroupItem(dlg, item(1003), FALSE), item(1004));
  // The group ends before 1006, which carries WS_GROUP, so going on from 1005 wraps to 1003.
  EXPECT_EQ(GetNextDlgGroupItem(dlg, item(1005), FALSE), item(1003));
  EXPECT_EQ(GetNextDlgGroupItem(dlg, item(1003), TRUE), item(1005));
  SetFocus(item(1003));
  // An arrow key moves inside the group and, with auto radio buttons, also checks the button it
  // lands on.
  drv.Key(VK_DOWN);
  EXPECT_EQ(WmTestDriver::Focus(), item(1004));
  EXPECT_EQ(WmTestDriver::Check(item(1004)), 1);
  // Mnemonics from the compiled captions.
  drv.Key('C', false, false, true);
  EXPECT_EQ(WmTestDriver::Check(item(1005)), 1);
  EXPECT_EQ(WmTestDriver::Check(item(1004)), 0);
  drv.Key('N', false, false, true);  // the label's mnemonic goes to the next control
  EXPECT_EQ(WmTestDriver::Focus(), item(1001));
  // Dialog units from the template's font: 9 pt "ＭＳ ゴシック".
  RECT rc{0, 0, 4, 8};
  MapDialogRect(dlg, &rc);
  RECT er;
  GetWindowRect(item(1001), &er);
  EXPECT_EQ(er.right - er.left, 80 * rc.right / 4);
  EXPECT_EQ(er.bottom - er.top, 12 * rc.bottom / 8);
  // The dialog is modeless, so it is ended with DestroyWindow, not EndDialog.
  DestroyWindow(dlg);
}

class SampleDialog : public CDialog {
 public:
  SampleDialog() : CDialog(100) {}
  CString name;
  void OnOK() override {
    // The text is fetched before the base call ends the dialog, because the controls no longer
    // exist once DoModal has returned. Cancelling does not pass through here and leaves name
    // empty.
    GetDlgItemText(1001, name);
    CDialog::OnOK();
  }
};

TEST(CompiledDialog, DoModalFromTheModuleResources) {
  WmTestDriver drv;
  EnsureTabClass();
  // Creates an application object only if the process has none yet. It is static because the
  // framework keeps pointing to it after this test.
  if (!AfxGetApp()) {
    static CWinApp app("WmRcTest");
  }
  // Template 100 lives in WMRCTEST, not in the main module, so the resource lookup has to be
  // redirected while the dialogs run.
  AFX_MANAGE_RESOURCES use(WmModule_WMRCTEST());
  SampleDialog d;
  // DoModal does not return until the dialog closes, so the input must be set up beforehand and
  // delivered from inside its message loop. The text lands in 1001, which has the initial focus,
  // and Enter presses the default button, IDOK.
  drv.OnIdle([&] {
    drv.Type("山田太郎");
    drv.Key(VK_RETURN);
  });
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(std::string(d.name.GetString()), "山田太郎");
  // A fresh object, so that the empty name below cannot be a leftover from the first run.
  SampleDialog c;
  drv.OnIdle([&] { drv.Key(VK_ESCAPE); });
  EXPECT_EQ(c.DoModal(), IDCANCEL);
  EXPECT_EQ(c.name.GetLength(), 0);
}

}  // namespace
