// The test driver: input through the same raw-input path a presenter uses,
// scripted idle steps, and the message log.
#include "win/wndtest.h"

#include <algorithm>

#include "win/wnd.h"

namespace wm {
bool CharKey(char c, UINT* vk, bool* shift);
}

WmTestDriver::WmTestDriver() {
  m_wasVirtual = WmIsVirtualClock();
  WmUseVirtualClock(true);
  WmSetIdleHook(&IdleThunk, this);
  WmSetMessageBoxHook(&BoxThunk, this);
  m_spy = WmAddMessageSpy(&SpyThunk, this);
  // A quit an earlier test's program left on this thread would end this
  // test's loops at once (menus, dialogs) when tests share a process.
  MSG m;
  while (PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}
WmTestDriver::~WmTestDriver() {
  WmRemoveMessageSpy(m_spy);
  WmSetIdleHook(nullptr, nullptr);
  WmSetMessageBoxHook(nullptr, nullptr);
  WmSetPopupMenuHook(nullptr, nullptr);
  WmUseVirtualClock(m_wasVirtual);
}

void WmTestDriver::KeyDown(UINT vk) { WmInputKey(vk, true); }
void WmTestDriver::KeyUp(UINT vk) { WmInputKey(vk, false); }
void WmTestDriver::Key(UINT vk, bool shift, bool ctrl, bool alt) {
  if (shift) KeyDown(VK_SHIFT);
  if (ctrl) KeyDown(VK_CONTROL);
  if (alt) KeyDown(VK_MENU);
  KeyDown(vk);
  KeyUp(vk);
  if (alt) KeyUp(VK_MENU);
  if (ctrl) KeyUp(VK_CONTROL);
  if (shift) KeyUp(VK_SHIFT);
  Pump();
}
void WmTestDriver::Type(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    UINT vk;
    bool shift;
    if (c == '\n' || c == '\r') {
      Key(VK_RETURN);
    } else if (c < 0x80 && wm::CharKey(static_cast<char>(c), &vk, &shift)) {
      Key(vk, shift);
    } else {
      // Double-byte and kana characters come as the input method gives them.
      WmInputChar(c);
      if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < text.size())
        WmInputChar(static_cast<unsigned char>(text[++i]));
      Pump();
    }
  }
}

static POINT Centre(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
void WmTestDriver::Click(POINT p) {
  WmInputMouse(WM_MOUSEMOVE, p, 0);
  WmInputMouse(WM_LBUTTONDOWN, p, 0);
  WmInputMouse(WM_LBUTTONUP, p, 0);
  Pump();
}
void WmTestDriver::Click(HWND hwnd) { Click(Centre(hwnd)); }
void WmTestDriver::DoubleClick(HWND hwnd) {
  POINT p = Centre(hwnd);
  Click(p);
  WmAdvanceClock(50);
  Click(p);
}
void WmTestDriver::RightClick(HWND hwnd) {
  POINT p = Centre(hwnd);
  WmInputMouse(WM_RBUTTONDOWN, p, 0);
  WmInputMouse(WM_RBUTTONUP, p, 0);
  Pump();
}
void WmTestDriver::Wheel(HWND hwnd, short delta) {
  WmInputMouse(WM_MOUSEWHEEL, Centre(hwnd), delta);
  Pump();
}
void WmTestDriver::Advance(DWORD ms) {
  WmAdvanceClock(ms);
  Pump();
}
// Inside an idle step the running loop handles the input once the step
// returns, as it would on Windows; pumping here would bypass its filter.
bool WmTestDriver::Pump() { return m_inStep ? true : WmPumpUntilIdle(); }

void WmTestDriver::OnIdle(std::function<void()> step) { m_steps.push_back(std::move(step)); }
bool WmTestDriver::IdleThunk(void* ctx) {
  auto* d = static_cast<WmTestDriver*>(ctx);
  if (d->m_steps.empty()) return d->m_fallback ? d->m_fallback() : false;
  auto step = std::move(d->m_steps.front());
  d->m_steps.pop_front();
  bool was = d->m_inStep;
  d->m_inStep = true;
  step();
  d->m_inStep = was;
  return true;
}

void WmTestDriver::AnswerMessageBox(int button) { m_answers.push_back(button); }
int WmTestDriver::BoxThunk(HWND, LPCSTR text, LPCSTR caption, UINT type, void* ctx) {
  auto* d = static_cast<WmTestDriver*>(ctx);
  d->m_boxes.push_back(Box{text ? text : "", caption ? caption : "", type});
  if (!d->m_answers.empty()) {
    int a = d->m_answers.front();
    d->m_answers.pop_front();
    return a;
  }
  // Unscripted boxes answer with their default button without showing.
  return WmDefaultMessageBoxButton(type);
}
// Scripted choices replace the menu loop of popups from then on; without
// them a popup menu is tracked as a person would, by the test's input.
void WmTestDriver::ChoosePopupCommand(UINT id) {
  m_popup.push_back(id);
  WmSetPopupMenuHook(&PopupThunk, this);
}
UINT WmTestDriver::PopupThunk(HMENU, HWND, void* ctx) {
  auto* d = static_cast<WmTestDriver*>(ctx);
  if (d->m_popup.empty()) return 0;
  UINT id = d->m_popup.front();
  d->m_popup.pop_front();
  return id;
}

HWND WmTestDriver::Focus() { return GetFocus(); }
std::string WmTestDriver::Text(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = GetWindowText(hwnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(got));
  return s;
}
int WmTestDriver::Check(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0)); }

void WmTestDriver::Watch(HWND hwnd, bool descendants) { m_watched.emplace_back(hwnd, descendants); }
void WmTestDriver::SpyThunk(const WmSpyRecord& r, void* ctx) {
  auto* d = static_cast<WmTestDriver*>(ctx);
  for (auto& [h, deep] : d->m_watched)
    if (r.hwnd == h || (deep && IsChild(h, r.hwnd))) {
      d->m_log.push_back(r);
      return;
    }
}
std::vector<UINT> WmTestDriver::Messages(HWND hwnd) const {
  std::vector<UINT> v;
  for (auto& r : m_log)
    if (r.hwnd == hwnd) v.push_back(r.message);
  return v;
}
