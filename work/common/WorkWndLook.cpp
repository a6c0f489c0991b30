// The look the attendance windows share.
#include "common/WorkWndLook.h"

#include <cstdio>
#include <cstring>

#include "ClFunctionBar.h"
#include "ClLookMgr.h"
#include "ClTitleBarEx.h"
#include "gdi/gdi.h"

namespace worklook {

// Each caption must be a valid pointer, as its first character is read. Keys are only hidden here;
// one hidden earlier is not shown again.
void StyleBar(ClFunctionBar* bar, const char* const (&keys)[12], const _SLOOKPARAMS& look) {
  for (short i = 0; i < 12; ++i) {
    bar->SetCaption(i, keys[i]);
    if (!*keys[i]) bar->SetKeyVisible(i, 0);
  }
  bar->ApplyLook(look);
}

void FollowTitle(ClTitleBarEx* title, char* text, std::size_t size, LPARAM newText, bool shown) {
  const char* s = reinterpret_cast<const char*>(newText);
  // Comparing size - 1 characters matches what the buffer can keep, so a longer text whose kept
  // part is unchanged causes no repaint.
  if (!title || !title->GetSafeHwnd() || !s || size == 0 || std::strncmp(text, s, size - 1) == 0) return;
  std::snprintf(text, size, "%s", s);
  title->SetText(text);
  if (shown) title->Invalidate();
}

}  // namespace worklook
