// The processing choice's picture buttons (see ClT070CreateBtn.h). The
// pictures are the module's resources, loaded once per button.
#include "ClT070CreateBtn.h"

#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "t070/res/T070_res.h"
#include "win/wndres.h"

namespace {

// By slot: each button's picture, then its pressed picture.
const UINT kT070CreatePictures[8] = {IDB_T070B_DENSHI, IDB_T070B_DENSHI_ON, IDB_T070B_JUNBI,    IDB_T070B_JUNBI_ON,
                                     IDB_T070B_SAISO,  IDB_T070B_SAISO_ON,  IDB_T070B_HAJIMETE, IDB_T070B_HAJIMETE_ON};

}  // namespace

// Slot i takes picture i of the table, so m_bmp and the table must keep the same order. A picture
// that fails to load leaves a null handle, which DrawItem and the destructor both skip.
ClT070CreateBtn::ClT070CreateBtn() {
  HINSTANCE module = WmFindModule("ZAMBTOOL");
  for (int i = 0; i < 8; ++i) m_bmp[i] = LoadBitmap(module, MAKEINTRESOURCE(kT070CreatePictures[i]));
}

ClT070CreateBtn::~ClT070CreateBtn() {
  for (HBITMAP& b : m_bmp)
    if (b) {
      DeleteObject(b);
      b = nullptr;
    }
}

int ClT070CreateBtn::PictureSlot(UINT id, UINT action, UINT state) {
  // Each button has an even slot with its pressed picture right after it; an id not named here
  // falls to slot 0. IDC_T070B_SAISO gives 4, and 5 while pressed.
  int slot = id == IDC_T070B_JUNBI ? 2 : id == IDC_T070B_SAISO ? 4 : id == IDC_T070B_HAJIMETE ? 6 : 0;
  if ((action & ODA_SELECT) && (state & ODS_SELECTED)) ++slot;
  return slot;
}

void ClT070CreateBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || dis->CtlType != ODT_BUTTON) return;
  if (!(dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))) return;
  const int slot = PictureSlot(dis->CtlID, dis->itemAction, dis->itemState);
  CDC* dc = CDC::FromHandle(dis->hDC);
  if (m_bmp[slot]) {
    CDC mem;
    mem.CreateCompatibleDC(dc);
    // The old bitmap goes back in before mem is destroyed, because a bitmap still selected into a
    // device context cannot be deleted later.
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_bmp[slot]);
    dc->BitBlt(0, 0, 405, 96, &mem, 0, 0, SRCCOPY);
    ::SelectObject(mem.GetSafeHdc(), old);
  }
  if (dis->itemState & ODS_FOCUS) {
    // Slots 6 and 7 get a small frame; the others get the 405 by 96 picture less a 4 pixel margin.
    CRect f = slot > 5 ? CRect(4, 4, 135, 34) : CRect(4, 4, 401, 92);
    dc->DrawFocusRect(&f);
  }
}
