// Screen look: fixed colours and metrics, and the shared fonts made once
// on first use ("ＭＳ ゴシック" and "ＭＳ Ｐゴシック", 9 points).
#include "ClLookMgr.h"

#include <cstring>

#include "gdi/afxgdi.h"

// Supplies screens with shared fonts, colours and spacing from one singleton. Font makes a font
// the first time it is asked for and keeps it in m_fonts; the getters, GetLookParams and
// MakeSystemFont all go through it. The font pointers handed out stay owned by the manager and end
// with Release. Colours are constants, either copied as a set or picked by screen code.
ClLookMgr* ClLookMgr::pInstance = nullptr;

ClLookMgr* ClLookMgr::Instance() {
  if (!pInstance) pInstance = new ClLookMgr;
  return pInstance;
}

void ClLookMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

ClLookMgr::~ClLookMgr() {
  for (CFont* f : m_fonts) delete f;
}

namespace {
// These values index both m_fonts and kSpec, so their order must match the table in Font.
enum { kSystem, kDialogC, kDialogI, kFix, kFbKey, kFbSmall };
// A COLORREF holds blue, green and red from the higher bytes down: 0x00808080 is a middle grey and
// 0x00C0FFC0 is red 192, green 255, blue 192.
const COLORREF kMtrx[5] = {0x00FFFFFF, 0x00C0FFC0, 0x00C0C0C0, 0x00808080, 0x00000000};
}  // namespace

// When a font cannot be made its slot stays null, so the next call tries again.
CFont* ClLookMgr::Font(int which) {
  if (!m_fonts[which]) {
    auto* f = new CFont;
    static const struct {
      int size;
      const char* face;
      int weight;
    } kSpec[] = {{90, "ＭＳ ゴシック", FW_NORMAL}, {90, "ＭＳ Ｐゴシック", FW_BOLD}, {90, "ＭＳ Ｐゴシック", FW_NORMAL},
                 {90, "ＭＳ ゴシック", FW_NORMAL}, {90, "ＭＳ Ｐゴシック", FW_BOLD}, {75, "ＭＳ Ｐゴシック", FW_NORMAL}};
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    // CreatePointFontIndirect reads lfHeight in tenths of a point: 90 is 9 points and 75 is 7.5.
    lf.lfHeight = kSpec[which].size;
    lf.lfWeight = kSpec[which].weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    // The memset leaves the last byte zero, so the name is terminated even when it is cut.
    std::strncpy(lf.lfFaceName, kSpec[which].face, sizeof lf.lfFaceName - 1);
    if (!f->CreatePointFontIndirect(&lf)) {
      delete f;
      return nullptr;
    }
    m_fonts[which] = f;
  }
  return m_fonts[which];
}

// Returns 0 even when a font could not be made; that pointer is then null.
long ClLookMgr::GetLookParams(_SLOOKPARAMS* look) {
  if (!look) return -10007;
  std::memset(look, 0, sizeof *look);
  look->bkColor = RGB(255, 255, 255);
  look->textColor = RGB(0, 0, 0);
  look->fbFont[0] = Font(kFbKey);
  look->fbFont[1] = Font(kDialogI);
  look->fbFont[2] = Font(kFbSmall);
  look->fbSetting[0] = 12;
  look->fbSetting[1] = 2;
  look->fbSetting[2] = 24;
  look->fbHeight = 40;
  look->fbTop = 0;
  look->titleFont = Font(kDialogC);
  look->ctrlFont = Font(kSystem);
  look->cellWidth = 8;
  look->cellHeight = 20;
  std::memcpy(look->mtrxColor, kMtrx, sizeof kMtrx);
  look->gapBelowBars = 4;
  look->gapBetweenLines = 4;
  look->gapAboveGrid = 6;
  look->leftMargin = 8;
  look->rightMargin = 8;
  look->gridFont = Font(kSystem);
  look->gridHeadFont = Font(kDialogI);
  look->gridHeadFore = RGB(0, 0, 0);
  look->gridHeadBack = RGB(212, 208, 200);
  look->gridHeadLine = RGB(128, 128, 128);
  look->gridHeadArea = RGB(212, 208, 200);
  look->gridArea = RGB(255, 255, 255);
  look->gridBack = RGB(255, 255, 255);
  look->gridCurRow = RGB(196, 237, 255);
  look->gridFrame = RGB(0, 0, 128);
  look->gridLine = RGB(192, 192, 192);
  look->gridFore = RGB(0, 0, 0);
  look->gridFocus = RGB(255, 255, 204);
  look->gridAltRow[0] = RGB(255, 255, 255);
  look->gridAltRow[1] = RGB(236, 244, 255);
  return 0;
}

long ClLookMgr::GetMtrxColor(MTRX_COLOR* colours) const {
  if (!colours) return -10007;
  // The grid's colour set is its five COLORREFs in order.
  std::memcpy(static_cast<void*>(colours), kMtrx, sizeof kMtrx);
  return 0;
}

CFont* ClLookMgr::GetSystemFont() { return Font(kSystem); }
CFont* ClLookMgr::GetDialogCFont() { return Font(kDialogC); }
CFont* ClLookMgr::GetDialogIFont() { return Font(kDialogI); }
CFont* ClLookMgr::GetFixFont() { return Font(kFix); }

// Gives the caller a font of its own with the description of a shared one, so it does not depend
// on the manager's lifetime. Any kind other than 1 means the system font.
long ClLookMgr::MakeSystemFont(CFont* font, int kind) {
  CFont* src = Font(kind == 1 ? kDialogI : kSystem);
  if (!font || !src) return -10017;
  LOGFONT lf;
  if (!src->GetLogFont(&lf)) return -10017;
  // The old font has to go first, since CreateFontIndirect attaches a new one to the object.
  font->DeleteObject();
  return font->CreateFontIndirect(&lf) ? 0 : -10017;
}

// Integer division drops the last three digits, so code 13005 falls under 13; areas without a case
// share the default.
COLORREF ClLookMgr::GetTitleBarBkColor(long code) const {
  // One colour per business area, so the screens of an area look alike.
  switch (code / 1000) {
    case 3: return RGB(0, 102, 204);   // salary
    case 4: return RGB(0, 153, 102);   // bonus
    case 5: return RGB(153, 51, 153);  // year-end adjustment
    case 8: return RGB(204, 102, 0);   // management reports
    case 13: return RGB(0, 128, 128);  // personnel
    case 14: return RGB(102, 102, 204);  // attendance
    default: return RGB(64, 96, 160);
  }
}
