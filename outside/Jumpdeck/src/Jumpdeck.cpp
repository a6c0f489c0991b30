// Stand-in for the maker's direct-menu component, a module the program
// loads from its folder. It draws page 1 of the tables it is handed as a
// plain panel in a child of the view: the group headings, the chosen
// group's picture buttons and text links, the support, help and close
// entries. A press posts 3032 with the item's command to the view. Its
// settings (AI menu, last recommendation, the versions whose settings
// exist, the DX tools' states) are a small INI file. It cannot recommend
// functions: that needs the maker's AI service, so RecommendAiMenu answers
// -1 and changes nothing. Window calls resolve from the program, which
// exports them. Built with JUMPDECK_BARE it has only Initiate and Terminate
// (for the program's paths without an entry).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Jumpdeck.h"
#include "gdi/gdi.h"
#include "win/files.h"
#include "win/profile.h"
#include "win/wnd.h"
#include "win/wndres.h"

#define JUMPDECK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
constexpr const char* kPanelClass = "JumpdeckPanel";
constexpr const char* kSettings = "C:\\ProgramData\\Wagemont\\Jumpdeck.ini";
constexpr int kGroupFirst = 900, kItemFirst = 1000, kHelpButton = 890, kHelpFirst = 2000;

struct Deck {
  HWND view = nullptr, panel = nullptr;
  std::vector<DM_ITEMINFO> groups, buttons, texts, support, edition, help;
  DM_ITEMINFO close{};
  std::vector<DM_DX_ITEMINFO> dx;
  std::vector<HWND> shown;     // the chosen group's controls
  std::vector<int32_t> items;  // commands of the controls, by id - kItemFirst
  std::vector<HBITMAP> bitmaps, headingBitmaps;
  int group = 0;
  int32_t lastCommand = 0;
  bool registered = false;
};
Deck& TheDeck() {
  static Deck d;
  return d;
}

HINSTANCE PictureModule() { return WmFindModule("ZAMDCMNU"); }

HWND Control(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
  return ::CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, TheDeck().panel,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// A control that posts `command` when pressed; disabled when not permitted.
HWND ItemControl(const DM_ITEMINFO& it, const char* text, DWORD style, int x, int y, int w, int h) {
  Deck& d = TheDeck();
  const int id = kItemFirst + static_cast<int>(d.items.size());
  d.items.push_back(+it.command);  // a copy: the packed field is not aligned
  HWND c = Control("BUTTON", text, style, x, y, w, h, id);
  if (it.state == 2) ::EnableWindow(c, FALSE);
  return c;
}

// Shows picture `id` of the program's menu pictures on button `b`, when it has one.
void SetPicture(HWND b, int32_t id, std::vector<HBITMAP>* keep) {
  HBITMAP bmp = id ? ::LoadBitmapA(PictureModule(), MAKEINTRESOURCE(id)) : nullptr;
  if (!bmp) return;
  ::SetWindowLongPtr(b, GWL_STYLE, ::GetWindowLongPtr(b, GWL_STYLE) | BS_BITMAP);
  ::SendMessage(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
  keep->push_back(bmp);
}

void ClearGroup() {
  Deck& d = TheDeck();
  for (HWND h : d.shown) ::DestroyWindow(h);
  d.shown.clear();
  for (HBITMAP b : d.bitmaps) ::DeleteObject(b);
  d.bitmaps.clear();
}

// The chosen group: its picture buttons (4 by 4, a caption under each)
// and its text links in a column beside them.
void ShowGroup(int g) {
  Deck& d = TheDeck();
  ClearGroup();
  d.group = g;
  int n = 0;
  for (int i = g * 16; i < (g + 1) * 16 && i < static_cast<int>(d.buttons.size()); ++i) {
    const DM_ITEMINFO& it = d.buttons[i];
    if (it.state == 0) continue;
    const int x = 170 + (n % 4) * 104, y = 12 + (n / 4) * 118;
    HWND b = ItemControl(it, it.caption, BS_PUSHBUTTON, x, y, 88, 88);
    SetPicture(b, it.picture1, &d.bitmaps);
    d.shown.push_back(b);
    d.shown.push_back(Control("STATIC", it.caption, SS_CENTER, x - 6, y + 90, 100, 26, -1));
    ++n;
  }
  n = 0;
  for (int i = g * 12; i < (g + 1) * 12 && i < static_cast<int>(d.texts.size()); ++i) {
    const DM_ITEMINFO& it = d.texts[i];
    if (it.state == 0) continue;
    d.shown.push_back(ItemControl(it, it.caption, BS_PUSHBUTTON | BS_FLAT | BS_LEFT, 600, 12 + n * 28, 240, 24));
    ++n;
  }
}

void BuildPanel() {
  Deck& d = TheDeck();
  d.items.clear();
  for (int g = 0; g < static_cast<int>(d.groups.size()) && g < 9; ++g)
    if (d.groups[g].caption[0])
      SetPicture(Control("BUTTON", d.groups[g].caption, BS_PUSHBUTTON, 8, 12 + g * 40, 150, 34, kGroupFirst + g),
                 d.groups[g].picture1, &d.headingBitmaps);
  int x = 90;
  auto bottom = [&](const DM_ITEMINFO& it, const char* caption) {
    if (it.state == 0 || !caption || !*caption) return;
    ItemControl(it, caption, BS_PUSHBUTTON, x, 500, 140, 28);
    x += 146;
  };
  for (const DM_ITEMINFO& it : d.support) bottom(it, it.caption);
  for (const DM_ITEMINFO& it : d.edition) bottom(it, it.caption);
  for (const DM_DX_ITEMINFO& e : d.dx)
    if (e.command) {
      DM_ITEMINFO it{};
      it.command = e.command;
      it.state = e.permission == 2 ? 2 : 1;
      std::snprintf(it.caption, sizeof it.caption, "%s", e.caption);
      bottom(it, it.caption);
    }
  Control("BUTTON", "ヘルプ", BS_PUSHBUTTON, 8, 500, 72, 28, kHelpButton);
  bottom(d.close, "終了");
  // Items are numbered before the group's own, which come and go.
  ShowGroup(0);
}

void HelpMenu() {
  Deck& d = TheDeck();
  HMENU m = ::CreatePopupMenu();
  for (size_t i = 0; i < d.help.size(); ++i) {
    const DM_ITEMINFO& it = d.help[i];
    if (it.command == -1) ::AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    else if (it.command != 0) ::AppendMenu(m, MF_STRING, kHelpFirst + i, it.caption);
  }
  RECT r{};
  ::GetWindowRect(::GetDlgItem(d.panel, kHelpButton), &r);
  ::TrackPopupMenu(m, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_LEFTBUTTON, r.left, r.top, 0, d.panel, nullptr);
  ::DestroyMenu(m);
}

void Press(int32_t command) {
  Deck& d = TheDeck();
  if (command == 0) return;
  d.lastCommand = command;
  // The high word says the command comes from the direct menu.
  ::PostMessage(d.view, jumpdeck::kButtonPressed, MAKEWPARAM(command, 3), 0);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Deck& d = TheDeck();
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id >= kGroupFirst && id < kGroupFirst + 9) ShowGroup(id - kGroupFirst);
    else if (id == kHelpButton) HelpMenu();
    else if (id >= kHelpFirst && id < kHelpFirst + static_cast<int>(d.help.size())) Press(d.help[id - kHelpFirst].command);
    else if (id >= kItemFirst && id < kItemFirst + static_cast<int>(d.items.size())) Press(d.items[id - kItemFirst]);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == 0 && LOWORD(wParam) >= kHelpFirst) {
    const size_t i = LOWORD(wParam) - kHelpFirst;
    if (i < d.help.size()) Press(d.help[i].command);
    return 0;
  }
  if (message == jumpdeck::kStarted) return 0;
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

template <class T>
std::vector<T> Copy(const T* p, int n) {
  return p ? std::vector<T>(p, p + n) : std::vector<T>(n, T{});
}
}  // namespace

JUMPDECK_EXPORT int32_t Initiate(HWND view, const RECT* client, const DM_ITEMINFO*, const DM_ITEMINFO* groups,
                                 const DM_ITEMINFO* buttons, const DM_ITEMINFO* texts, const DM_ITEMINFO* support,
                                 int32_t, const char*, const DM_ITEMINFO*, const DM_ITEMINFO*,
                                 const DM_ITEMINFO* edition, const DM_ITEMINFO* help, const DM_ITEMINFO* close,
                                 DM_DX_ITEMINFO* dx, const char*, void*, const int16_t*, int32_t) {
  Deck& d = TheDeck();
  if (d.panel || !view) return -1;
  if (!d.registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PanelProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPanelClass;
    if (!::RegisterClass(&wc)) return -1;
    d.registered = true;
  }
  d.view = view;
  d.groups = Copy(groups, 27);
  d.buttons = Copy(buttons, jumpdeck::kButtons);
  d.texts = Copy(texts, jumpdeck::kTexts);
  d.support = Copy(support, 5);
  d.edition = Copy(edition, 3);
  d.help = Copy(help, 20);
  d.close = close ? *close : DM_ITEMINFO{};
  d.dx = Copy(dx, jumpdeck::kDx);
  const int w = client ? client->right - client->left : 0, h = client ? client->bottom - client->top : 0;
  d.panel = ::CreateWindowEx(0, kPanelClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, w, h, view, nullptr,
                             nullptr, nullptr);
  if (!d.panel) return -1;
  BuildPanel();
  // What the panel needs, as the frame's outer size.
  ::PostMessage(view, jumpdeck::kMinimumSize, 880, 600);
  return 0;
}

JUMPDECK_EXPORT int32_t Terminate() {
  Deck& d = TheDeck();
  ClearGroup();
  // The panel's procedure goes with the module: nothing of it may stay.
  if (d.panel && ::IsWindow(d.panel)) ::DestroyWindow(d.panel);
  for (HBITMAP b : d.headingBitmaps) ::DeleteObject(b);
  d.headingBitmaps.clear();
  d.panel = d.view = nullptr;
  if (d.registered) ::UnregisterClass(kPanelClass, nullptr);
  d.registered = false;
  return 0;
}

#ifndef JUMPDECK_BARE
namespace {
// The settings' folder is made on the first write.
BOOL Store(const char* section, const char* key, const char* value) {
  ::CreateDirectory("C:\\ProgramData", nullptr);
  ::CreateDirectory("C:\\ProgramData\\Wagemont", nullptr);
  return ::WritePrivateProfileString(section, key, value, kSettings);
}
int Setting(const char* section, const char* key, int fallback) {
  return static_cast<int>(::GetPrivateProfileInt(section, key, fallback, kSettings));
}
}  // namespace

JUMPDECK_EXPORT int32_t SetDataInfo(uintptr_t, int32_t) { return 0; }

JUMPDECK_EXPORT int32_t GetDxToolStates(const char*, DM_DX_ITEMINFO* dx) {
  if (!dx) return -1;
  char key[16];
  for (int i = 0; i < jumpdeck::kDx; ++i) {
    if (!dx[i].kind) continue;
    std::snprintf(key, sizeof key, "%d", dx[i].kind);
    // No DX service answers here: a tool is not available unless set.
    dx[i].usage = Setting("DxTools", key, 2);
  }
  return 0;
}

JUMPDECK_EXPORT int32_t SetDxToolState(const char*, int32_t kind, int32_t state) {
  char key[16], value[16];
  std::snprintf(key, sizeof key, "%d", kind);
  std::snprintf(value, sizeof value, "%d", state);
  return Store("DxTools", key, value) ? 0 : -1;
}

JUMPDECK_EXPORT int32_t GetNaviMsgId() { return TheDeck().lastCommand; }

// What it was asked with is noted (the number of log records and the first
// of them); no recommendation follows.
JUMPDECK_EXPORT int32_t RecommendAiMenu(const DM_ITEMINFO*, const DM_ITEMINFO*, const DM_LOGRECORD* records,
                                        int32_t count, const char*) {
  char n[16], first[64] = "";
  std::snprintf(n, sizeof n, "%d", count);
  if (records && count > 0)
    std::snprintf(first, sizeof first, "%d %.*s", records[0].day,
                  static_cast<int>(strnlen(records[0].function, sizeof records[0].function)), records[0].function);
  Store("Recommend", "Asked", n);
  Store("Recommend", "First", first);
  return -1;
}

JUMPDECK_EXPORT int32_t GetRecommendDate(const char* identifier) {
  return Setting("Recommend", identifier ? identifier : "", 0);
}

JUMPDECK_EXPORT int32_t UpdateMenuInfo(const DM_ITEMINFO* buttons, const DM_ITEMINFO* texts, const DM_ITEMINFO* edition,
                                       DM_DX_ITEMINFO* dx, int32_t, int32_t, int32_t, int32_t) {
  Deck& d = TheDeck();
  if (!d.panel) return 0;
  d.buttons = Copy(buttons, jumpdeck::kButtons);
  d.texts = Copy(texts, jumpdeck::kTexts);
  d.edition = Copy(edition, 3);
  d.dx = Copy(dx, jumpdeck::kDx);
  ShowGroup(d.group);
  return 0;
}

JUMPDECK_EXPORT int16_t GetUseAiMenu() { return static_cast<int16_t>(Setting("Menu", "UseAiMenu", 0)); }

// The settings of `older` become the current version's.
JUMPDECK_EXPORT int32_t ConvertEnv(const char* older, const char* current) {
  if (!older || !current || Setting("Settings", older, 0) != 1) return -1;
  bool ok = Store("Settings", current, "1") && Store("Settings", "TakenOverFrom", older);
  return ok ? 0 : -1;
}

JUMPDECK_EXPORT int32_t CheckEnvMake(const char* symbol) {
  return symbol && Setting("Settings", symbol, 0) == 1 ? 1 : 0;
}

// The credentials would open the storage service, which is not here: they
// are not kept; only their length is noted.
JUMPDECK_EXPORT int32_t SetSerialDataBank(const char* credential) {
  char n[16];
  std::snprintf(n, sizeof n, "%zu", credential ? std::strlen(credential) : 0);
  return Store("Bank", "Length", n) ? 0 : -1;
}
#endif
