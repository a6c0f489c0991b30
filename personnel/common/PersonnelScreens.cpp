// The personnel module's window makers.
#include "ClJ010Wnd.h"
#include "ClJ040Wnd.h"
#include "ClJ080Wnd.h"
#include "ClJ090Wnd.h"
#include "ClJ100Wnd.h"
#include "ClJ110Wnd.h"
#include "PersonnelScreens.h"

CMDIChildWnd* PersonnelMakeScreen(long code, CMDIFrameWnd* frame, const char* title, long style, int partTimer) {
  if (code == 13010) {
    auto* w = new ClJ010Wnd();
    w->m_nOpenMode = partTimer ? 1 : 0;
    return w->Create(title, style, frame) ? w : nullptr;
  }
  if (code == 13040) {
    // A failed Create has deleted the window.
    auto* w = new ClJ040Wnd();
    return w->Create(title, style) ? w : nullptr;
  }
  if (code == 13080) {
    // A failed Create has deleted the window.
    auto* w = new ClJ080Wnd(partTimer);
    return w->Create(title, style) ? w : nullptr;
  }
  if (code == 13090) {
    auto* w = new ClJ090Wnd();
    return w->Create(title, style) ? w : nullptr;
  }
  if (code == 13100) {
    auto* w = new ClJ100Wnd();
    return w->Create(title, style, frame) ? w : nullptr;
  }
  if (code == 13110) {
    auto* w = new ClJ110Wnd();
    return w->Create(title, style, frame) ? w : nullptr;
  }
  return nullptr;
}
