// Dialog 8012 詳細設定 of the two ledger forms: for the item ledger (kind
// 0) the categories printed and, per category, the items printed; for the
// simple form (kind 1) its two halves, the year-end adjustment year and
// the items of each slot group (at most 22, 16, 16, 10 and 9); both with
// the print range of the tallies' detail dialogs. IDOK leaves the
// settings, the lists and the selection changed; a cancel none of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "K050Records.h"
#include "K050PrnItems.h"
#include "common/ClSyukeiPrnD.h"

class ClK050Proc;

class ClK050PrnD : public ClSyukeiPrnBase {
 public:
  ClK050PrnD(CWnd* parent, const StK050SYUKEIINFO* cond, ClK050PrnItemList* lists, ClK050Proc* proc, long kind,
             StK050PRNINFO* settings, StSYUKEIPRNSHAIN* shain);
  // The pair (0-11) of the current category, -1 none.
  int CurrentPair() const { return m_pair; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSettei() override;

 private:
  struct Category {
    const char* name;
    int pair;
  };
  std::string RowText(const StK050PRNITEM& item) const;
  void FillLists();
  void TakeBack();
  void Move(bool intoPrinted);
  void SetButtons();
  void SetYearState();
  CListBox* Box(UINT id) const;

  const StK050SYUKEIINFO* m_cond;
  ClK050PrnItemList* m_lists;
  ClK050PrnItemList m_work;  // edited here, given back on IDOK
  ClK050Proc* m_proc;
  StK050PRNINFO* m_set;
  std::vector<Category> m_cats;
  int m_pair = -1;
  // The entries behind the two boxes' rows, in row order.
  std::vector<StK050PRNITEM> m_rows[2];
};
