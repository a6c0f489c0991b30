// The row selection rule of both past ledgers (see T050060RowSel.h).
#include "common/T050060RowSel.h"

#include <cstring>

#include "common/ClT050Access.h"
#include "common/ClT050Proc.h"

namespace t050060 {

long RowSelection::ReadLayout(ClT050Access* access, long group) {
  int rows = 0;
  if (long r = access->ReadGroupItemInfo(group, &rows); r < 0) return r;
  m_layout.assign(static_cast<size_t>(rows), StT050GROUPITEMROW{});
  for (int i = 0; i < rows; ++i)
    if (long g = access->GetGroupItemRow(i, reinterpret_cast<char*>(&m_layout[i]), 13); g != 0) return g < 0 ? g : -10017;
  return 0;
}

void RowSelection::TakeLayoutOf(StLEDGERROWSEL* s, const char* code) const {
  s->Listed = 0, s->Shown = code[0] ? 0 : 1;
  for (const StT050GROUPITEMROW& g : m_layout)
    if (std::strcmp(g.ItemID, code) == 0) s->Listed = 1, s->Shown = g.GroupItemFlag == 1;
}

// Listed and not shown is hidden by the layout.
void RowSelection::Decide(StLEDGERROWSEL* s) const {
  const bool visible = !(s->Listed && !s->Shown);
  s->Selected = m_all == 0 && m_data == 0   ? visible
                : m_all == 0 && m_data == 1 ? visible && s->HasData
                : m_all == 1 && m_data == 0 ? 1
                : m_all == 1 && m_data == 1 ? s->HasData != 0
                                            : 0;
}

void RowSelection::ApplySaved(std::vector<StLEDGERROWSEL>* sel, const std::vector<StLEDGERROWSEL>& saved) const {
  for (StLEDGERROWSEL& s : *sel)
    for (const StLEDGERROWSEL& k : saved)
      if (std::strcmp(s.Code, k.Code) == 0 && std::strcmp(s.Label, k.Label) == 0 && s.DispKind == k.DispKind &&
          s.Group == k.Group) {
        s.HasData = k.HasData;
        Decide(&s);
        break;
      }
}

}  // namespace t050060
