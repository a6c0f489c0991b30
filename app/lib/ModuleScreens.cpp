// The screens of this system's module libraries, handed to the openers:
// one line per screen as its library lands.
#include "ClD010Wnd.h"
#include "ClD030Wnd.h"
#include "ClD040Wnd.h"
#include "ClD060Dlg.h"
#include "ClD070Wnd.h"
#include "ClJ050Dlg.h"
#include "ClK020Wnd.h"
#include "ClK030Wnd.h"
#include "ClL010Wnd.h"
#include "ClL020Wnd.h"
#include "ClR010Dlg.h"
#include "ClR025Wnd.h"
#include "ClR030Wnd.h"
#include "ClR040Wnd.h"
#include "ClR050Wnd.h"
#include "ClR060Wnd.h"
#include "ClPayZanTimeDlg.h"
#include "Openers.h"
#include "OutsideModules.h"
#include "PersonnelScreens.h"

namespace openers {

void RegisterModuleScreens() {
  // The salary entry's overtime entry: pay group 1 in the latest pay month.
  SetOvertimeRunner([](CWnd* parent) -> long { return ClPayZanTimeDlg::RunForGroup(parent, 1); });
  SetDialogRunner(14060, [](CWnd* parent, const OpenContext&) -> long {
    ClD060Dlg dlg(parent);
    return static_cast<long>(dlg.DoModal());
  });
  SetDialogRunner(4010, [](CWnd* parent, const OpenContext&) -> long {
    ClR010Dlg dlg(parent);
    return static_cast<long>(dlg.DoModal());
  });
  // From the part-time menu (33010) パート関係の手続書類 comes first.
  SetDialogRunner(13050, [](CWnd* parent, const OpenContext& ctx) -> long {
    ClJ050Dlg dlg(parent);
    dlg.SetPartMode(ctx.partTimer);
    return static_cast<long>(dlg.DoModal());
  });
  SetWindowMaker(4020, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClR025Wnd();
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  SetWindowMaker(4030, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClR030Wnd();
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  // A failed Create has deleted the window.
  SetWindowMaker(4040, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClR040Wnd();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
  SetWindowMaker(4050, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClR050Wnd();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
  SetWindowMaker(4060, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClR060Wnd();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
  SetWindowMaker(7010, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClL010Wnd();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
  SetWindowMaker(7020, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClL020Wnd();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
  SetWindowMaker(8020, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClK020Wnd();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
  SetWindowMaker(8030, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClK030Wnd();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
  for (long code : {13010L, 13080L})
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) {
      return PersonnelMakeScreen(ctx.code, frame, ctx.title, ctx.style, ctx.partTimer);
    });
  SetWindowMaker(14010, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClD010Wnd();
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  SetWindowMaker(14030, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClD030Wnd();
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  // The part-timer menu sets the start flag: the first search lists
  // part-time employees only.
  SetWindowMaker(14070, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClD070Wnd();
    w->SetStartFlag(ctx.partTimer);
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  // The part-timers' entry (33013) starts with the start flag set.
  SetWindowMaker(14040, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClD040Wnd();
    w->m_startFlag = ctx.partTimer ? 1 : 0;
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  for (long code : {13040L, 13090L, 13100L, 13110L})
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) {
      return PersonnelMakeScreen(ctx.code, frame, ctx.title, ctx.style);
    });
}

}  // namespace openers
