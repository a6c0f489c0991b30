// The print order kept to the screen's employees (see T050060Print.h).
#include "common/T050060Print.h"

#include <cstring>

#include "ClSlipDataAccess.h"
#include "common/ClT050Access.h"

namespace t050060 {

long KeepListedPrintRows(void* block, unsigned rows, const std::vector<StT050SHAINROW>& shain, HGLOBAL* out,
                         long* count) {
  *out = nullptr, *count = 0;
  std::vector<StSLIPSTAFFIDX> kept;
  if (block) {
    const char* p = static_cast<const char*>(GlobalLock(block));
    for (unsigned i = 0; i < rows; ++i) {
      StT050PRINTROW row{};
      std::memcpy(&row, p + static_cast<size_t>(i) * 55, 55);
      bool listed = false;
      for (const StT050SHAINROW& s : shain) listed = listed || s.ShainID == row.ShainID;
      if (!listed) continue;
      // The slip reader's form: the fills and the detail dialog read it.
      StSLIPSTAFFIDX o{};
      o.ShainID = row.ShainID;
      o.BumonID = row.BumonID;
      std::memcpy(o.Name, row.ShainName, sizeof o.Name);
      o.GroupID = row.GroupID;
      kept.push_back(o);
    }
    GlobalUnlock(block);
  }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (kept.empty() ? 1 : kept.size()) * sizeof(StSLIPSTAFFIDX));
  if (!h) return -10000;
  if (!kept.empty()) {
    std::memcpy(GlobalLock(h), kept.data(), kept.size() * sizeof(StSLIPSTAFFIDX));
    GlobalUnlock(h);
  }
  *out = h;
  *count = static_cast<long>(kept.size());
  return 0;
}

}  // namespace t050060
