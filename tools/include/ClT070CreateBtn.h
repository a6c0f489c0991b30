// The picture buttons of the distribution's processing choice: an
// owner-drawn button that paints the picture of its control id (the
// pressed one while a press is drawn) and, with the focus, a focus
// rectangle inside it.
#pragma once

#include "win/afxctl.h"

class ClT070CreateBtn : public CButton {
 public:
  ClT070CreateBtn();
  ~ClT070CreateBtn() override;
  ClT070CreateBtn(const ClT070CreateBtn&) = delete;
  ClT070CreateBtn& operator=(const ClT070CreateBtn&) = delete;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // The picture slot (0-7) a paint of control `id` shows.
  static int PictureSlot(UINT id, UINT action, UINT state);

 private:
  HBITMAP m_bmp[8] = {};
};
