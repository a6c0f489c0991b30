// The portal dialogs' shared parts (see the header).
#include "K100DlgParts.h"

#include "ClLookMgr.h"
#include "ClStr.h"
#include "win/afxctl.h"
#include "win/commctrl.h"
#include "wlib/listctrlsub.h"
#include "wlib/mtrxlst.h"

// Passes the limit to Split as its single length and keeps only the first part; a null text is
// treated as an empty one.
std::string K100CutText(const char* text, long bytes) {
  std::vector<std::string> part;
  ClStr::Split(text ? text : "", &bytes, 1, &part);
  return part.empty() ? "" : part[0];
}

// The loop is bounded by count alone, so zero or a negative count gives an empty text.
std::string K100ErrorLines(const StPSList<StPSErrorInfo>& errors, long count) {
  std::string d;
  for (long i = 0; i < count; ++i) {
    if (i) d += "\r\n";
    d += std::string(errors[i].Code) + "\r\n" + errors[i].Message;
  }
  return d;
}

void K100SetUpList(CDialog* dialog, ClListCtrlSub& list, int id, const std::vector<std::pair<const char*, int>>& columns) {
  ClLookMgr* look = ClLookMgr::Instance();
  std::string align(columns.size(), '0');
  MTRX_COLOR grid{};
  look->GetMtrxColor(&grid);
  StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
  list.SetParam(look->GetSystemFont(), &colours, 1, align.data());
  list.SubclassDlgItem(id, dialog);
  // Four horizontal dialog units are one average character width, so mapping them gives that width
  // in pixels for this dialog's font.
  RECT unit{0, 0, 4, 8};
  ::MapDialogRect(dialog->GetSafeHwnd(), &unit);
  // Doubled for double-width characters: 7 mapped pixels make w 14, and a column of 10 characters
  // 140 pixels wide.
  const int w = (unit.right > 0 ? unit.right : 6) * 2;
  for (size_t c = 0; c < columns.size(); ++c) {
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_CENTER;
    col.cx = columns[c].second * w;
    // The cast only satisfies the non-const field; inserting a column reads the text.
    col.pszText = const_cast<char*>(columns[c].first);
    list.InsertColumn(static_cast<int>(c), &col);
  }
}
