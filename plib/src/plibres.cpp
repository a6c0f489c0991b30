// The resources of this library: the button-row templates of the sheets.
// They are compiled once, on first use, into the module "ZAMPLIB", so that
// the library carries them without a build step of its own.
#include <plib/sheet.h>

#include <win/wndrc.h>

namespace {
// Push buttons only: the templates give the button row its ids and its
// keyboard order; they are never shown.
const char kRc[] = R"(
16050 DIALOGEX 0, 0, 200, 20
STYLE WS_POPUP
BEGIN
  PUSHBUTTON "", 16073, 0, 0, 40, 14
  PUSHBUTTON "", 16074, 40, 0, 40, 14
  PUSHBUTTON "", 16075, 80, 0, 40, 14
END
16051 DIALOGEX 0, 0, 200, 20
STYLE WS_POPUP
BEGIN
  PUSHBUTTON "", 16076, 0, 0, 40, 14
  PUSHBUTTON "", 16073, 40, 0, 40, 14
  PUSHBUTTON "", 16074, 80, 0, 40, 14
  PUSHBUTTON "", 16075, 120, 0, 40, 14
END
16052 DIALOGEX 0, 0, 200, 20
STYLE WS_POPUP
BEGIN
  PUSHBUTTON "", 16073, 0, 0, 40, 14
  PUSHBUTTON "", 16076, 40, 0, 40, 14
  PUSHBUTTON "", 16074, 80, 0, 40, 14
  PUSHBUTTON "", 16075, 120, 0, 40, 14
END
16053 DIALOGEX 0, 0, 240, 20
STYLE WS_POPUP
BEGIN
  PUSHBUTTON "", 16073, 0, 0, 40, 14
  PUSHBUTTON "", 16076, 40, 0, 40, 14
  PUSHBUTTON "", 16072, 80, 0, 40, 14
  PUSHBUTTON "", 16074, 120, 0, 40, 14
  PUSHBUTTON "", 16075, 160, 0, 40, 14
END
16054 DIALOGEX 0, 0, 240, 20
STYLE WS_POPUP
BEGIN
  PUSHBUTTON "", 16077, 0, 0, 40, 14
  PUSHBUTTON "", 16080, 40, 0, 40, 14
  PUSHBUTTON "", 16081, 80, 0, 40, 14
  PUSHBUTTON "", 16078, 120, 0, 40, 14
  PUSHBUTTON "", 16079, 160, 0, 40, 14
END
16082 DIALOGEX 0, 0, 240, 20
STYLE WS_POPUP
BEGIN
  PUSHBUTTON "", 16076, 0, 0, 40, 14
  PUSHBUTTON "", 16072, 40, 0, 40, 14
  PUSHBUTTON "", 16073, 80, 0, 40, 14
  PUSHBUTTON "", 16074, 120, 0, 40, 14
  PUSHBUTTON "", 16075, 160, 0, 40, 14
END
)";
}  // namespace

HINSTANCE PlibModule() {
  static HINSTANCE module = [] {
    if (HINSTANCE m = WmFindModule("ZAMPLIB")) return m;
    WmRcResult r;
    WmRcOptions o;
    o.fileName = "plib.rc";
    if (!WmCompileRc(kRc, o, r)) return static_cast<HINSTANCE>(nullptr);
    return WmRegisterModuleCopy("ZAMPLIB", r.resources);
  }();
  return module;
}
