// The wage ledger's printing as a window drives it: the dialog lists of
// the detail settings, the print selection, and the print job that
// answers the print manager's page-count and page requests for the three
// kinds (the item-list ledger, the simple form, the tax-reduction record).
// A window keeps one ClK050PrintJob, forwards messages 1125 and 1126 to it
// and calls Run on F8; the detail dialogs edit the lists and the settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "K050PrnItems.h"
#include "K050Records.h"

class CWnd;
class ClK050Proc;

// Who is printed: rows of the tally's employee list in print order.
// Kind 0 every listed employee, 1 the chosen ones, 2 a range of codes.
struct StK050PRNSELECT {
  int32_t Kind = 0;
  std::vector<long> Rows;
};

// What a print request takes from its window.
struct StK050PRINTJOB {
  ClK050Proc* proc = nullptr;           // the tally of the window
  const StK050SYUKEIINFO* cond = nullptr;
  StK050PRNINFO* settings = nullptr;    // edited by the detail dialogs
  StK050PRNSELECT* select = nullptr;    // the employees to print
  long gengou = 0;                      // the company's year display (0 era)
};

class ClK050PrintJob {
 public:
  explicit ClK050PrintJob(const StK050PRINTJOB& job) : m_job(job) {}

  // The steps before the print dialog: the layouts read, the lists filled,
  // the ledger's rows built and the bookmarks set. 0 or the id to show.
  long Prepare();
  // 1125: the count of kind `kind` to the print manager (with the pages of
  // one employee as its bookmark unit); the count.
  long OnMaxPage(long kind);
  // 1126: page `page` of kind `kind` to the print manager.
  void OnFormData(long page, long kind);
  // One bookmark per employee printed, at his first page: 0 or the error.
  long SetPDFBookmarks();
  // F8 without the detail dialogs' own answers: the print dialog under
  // "K050", the simple form's layout check, the question of message 10407
  // for the record outside 2024, then the output chosen. 0, or the id to
  // show (the window shows it and reloads its employee).
  long Run(CWnd* owner);

  ClK050PrnItemList& Lists() { return m_lists; }
  long Kind() const { return m_kind; }
  long PageCount() const { return m_pages; }

 private:
  StK050PRINTJOB m_job;
  ClK050PrnItemList m_lists;
  long m_kind = 0, m_pages = 0;
};
