// What a screen of a module library hands the program's openers: its window
// maker or its dialog runner. Each screen defines the function the screen
// catalogue names for its code in its own folder, most by one of the
// one-line macros below beside its window; the program declares and calls
// every named function (app/lib/ModuleScreens.cpp), which is also what keeps
// the screen in the static link. So a new screen is its catalogue line and
// its folder, nothing more.
#pragma once

#include <functional>

class CMDIChildWnd;
class CMDIFrameWnd;
class CWnd;

namespace screens {

// What the opener knows when it makes a screen.
struct OpenContext {
  long code;         // the function code (5014.. for the year-end kinds)
  const char* title; // the screen title, with the period suffix when the row asks
  long style;        // 0x40CF0000
  int variant;       // resident-tax mode, year-end or distribution kind
  int partTimer;     // 1 from the part-timer menu
};
// A window screen: made and created (null when it could not be); the opener
// places and registers it. A dialog or sheet: run modally, its result.
using WindowMaker = std::function<CMDIChildWnd*(CMDIFrameWnd* frame, const OpenContext& ctx)>;
using DialogRunner = std::function<long(CWnd* parent, const OpenContext& ctx)>;

// One of the two; both empty for a code without a screen of the modules.
struct Screen {
  WindowMaker window;
  DialogRunner dialog;
};

// A screen that takes its title and style only; a failed Create has
// deleted the window.
template <class W>
Screen WithTitle() {
  return {[](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
            auto* w = new W();
            return w->Create(ctx.title, ctx.style) ? w : nullptr;
          },
          {}};
}
// A screen that also takes the frame it opens in; `setup(window, ctx)`
// sets what the opening command decides before the window is created.
struct NoSetup {
  template <class W>
  void operator()(W&, const OpenContext&) const {}
};
template <class W, class Setup = NoSetup>
Screen InFrame(Setup setup = {}) {
  return {[setup](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
            auto* w = new W();
            setup(*w, ctx);
            return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
          },
          {}};
}
// A dialog that takes its parent only.
template <class D>
Screen Modal() {
  return {{}, [](CWnd* parent, const OpenContext&) -> long {
            D dlg(parent);
            return static_cast<long>(dlg.DoModal());
          }};
}

}  // namespace screens

// The function `name` the catalogue names, made the usual way of `Class`.
#define WM_SCREEN_WITH_TITLE(name, Class) \
  namespace screens {                     \
  Screen name() { return WithTitle<Class>(); } \
  }
#define WM_SCREEN_IN_FRAME(name, Class) \
  namespace screens {                   \
  Screen name() { return InFrame<Class>(); } \
  }
#define WM_SCREEN_MODAL(name, Class) \
  namespace screens {                \
  Screen name() { return Modal<Class>(); } \
  }
