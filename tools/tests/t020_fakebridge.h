// A fake bridge to the accounting product for the journal export's tests:
// a window of this process, of the bridge's class, that answers each
// request through the saved-settings record as the bridge program does,
// with the answers a test scripts; an optional action per request code
// does what the product would (the master files written, say).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ClSaveMgr.h"
#include "t020/ClT020Proc.h"
#include "win/wnd.h"

namespace t020fake {

struct Answer {
  int32_t result = 0;
  std::string text2, text3;
};

// What the fake bridge saw and will answer.
struct Bridge {
  std::vector<std::pair<UINT, WPARAM>> log;
  std::map<int, Answer> answers;
  std::map<int, StT020BRIDGEREC> seen;
  std::map<int, std::function<void(const StT020BRIDGEREC&)>> act;
};
inline Bridge*& Current() {
  static Bridge* b = nullptr;
  return b;
}

inline const char* KeyOf(int code) {
  static const char* const k[] = {"", "T0200002", "T0200003", "T0200004", "T0200005", "T0200006",
                                  "T0200007", "T0200008", "",         "T0200009", ""};
  return code >= 0 && code <= 10 ? k[code] : "";
}

inline LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Bridge* b = Current();
  if (b && (m == 9025 || m == 9026)) {
    b->log.push_back({m, w});
    const int code = static_cast<int>(w);
    if (m == 9026 && *KeyOf(code)) {
      StT020BRIDGEREC r{};
      ClSaveMgr::Instance()->GetSaveData(2, KeyOf(code), &r, sizeof r);
      b->seen[code] = r;
      if (auto a = b->act.find(code); a != b->act.end() && a->second) a->second(r);
      const Answer ans = b->answers[code];
      r.Result = ans.result;
      T020Copy(r.Text2, ans.text2.c_str());
      T020Copy(r.Text3, ans.text3.c_str());
      ClSaveMgr::Instance()->SetSaveData(2, KeyOf(code), &r, sizeof r);
    }
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

inline HWND MakeWindow(const char* cls) {
  WNDCLASS wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = cls;
  RegisterClass(&wc);
  return CreateWindowEx(0, cls, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace t020fake
