// The look the attendance windows share.
#include "common/WorkWndLook.h"

#include <cstdio>
#include <cstring>

#include "ClFunctionBar.h"
#include "ClLookMgr.h"
#include "ClTitleBarEx.h"
#include "gdi/gdi.h"

namespace worklook {

void StyleBar(ClFunctionBar* bar, const char* const (&keys)[12], const _SLOOKPARAMS& look) {
  for (short i = 0; i < 12; ++i) {
    bar->SetCaption(i, keys[i]);
    if (!*keys[i]) bar->SetKeyVisible(i, 0);
  }
  bar->SetProperty(16, static_cast<long>(look.bkColor));
  bar->SetProperty(17, look.fbSetting[1]);
  bar->SetProperty(15, look.fbFont[2]);
  bar->SetProperty(23, look.fbSetting[0]);
  bar->SetProperty(18, look.fbSetting[2]);
  bar->InvokeMethod(22, look.fbFont[0], look.fbFont[1]);
}

LRESULT ControlColours(WPARAM dc) {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  HDC h = reinterpret_cast<HDC>(dc);
  ::SetBkColor(h, look.bkColor);
  ::SetTextColor(h, look.textColor);
  return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

void FollowTitle(ClTitleBarEx* title, char* text, std::size_t size, LPARAM newText, bool shown) {
  const char* s = reinterpret_cast<const char*>(newText);
  if (!title || !title->GetSafeHwnd() || !s || size == 0 || std::strncmp(text, s, size - 1) == 0) return;
  std::snprintf(text, size, "%s", s);
  title->SetText(text);
  if (shown) title->Invalidate();
}

}  // namespace worklook
