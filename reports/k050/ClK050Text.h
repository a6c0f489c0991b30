// The wage ledger's text export as a window's F9 runs it: the layouts
// "TK050OH", "TK051OH" and "TK050OB", the accessors over their records,
// and the dialog's flow (saved choices under "K0500003", the column order,
// times as text, the operation log). Make and Write are the export
// without the dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClTextAccessor.h"
#include "K050Records.h"

class CWnd;
class ClK050Proc;

namespace k050text {
constexpr long kItems = 421, kTimes = 50, kText = 14;
constexpr long kHeadBytes = 45 + 41 + 46;
constexpr long kNamesBytes = 88 + kText * kItems;
constexpr long kTimeArea = 88 + 8 * kItems;
constexpr long kBodyBytes = kTimeArea + kText * kTimes;
std::vector<StTAFormat> HeadLayout();
std::vector<StTAFormat> NamesLayout();
std::vector<StTAFormat> BodyLayout();
}  // namespace k050text

class ClK050TextJob {
 public:
  ClK050TextJob(ClK050Proc* proc, const StK050SYUKEIINFO* cond, long shainCount, long gengou);
  ~ClK050TextJob();
  ClK050TextJob(const ClK050TextJob&) = delete;
  ClK050TextJob& operator=(const ClK050TextJob&) = delete;

  // The accessors with every item's name and decimals: 0 or -10000.
  long Make();
  // Time items as "h:mm" texts after the values: 0, or -10031 past 50.
  long UseTimeTexts();
  // Writes the file (or the clipboard): 0 or the id to show.
  long Write(long clipboard, const char* path);
  // F9: the dialog, then Write; 0 when done or cancelled, else the id to show.
  long Run(CWnd* owner);

  ClTextAccessor* Body() { return m_body.get(); }
  ClTextAccessor* Names() { return m_names.get(); }
  ClTextAccessor* Head() { return m_head.get(); }

 private:
  ClK050Proc* m_proc;
  const StK050SYUKEIINFO* m_cond;
  long m_shain, m_gengou, m_items = 0;
  std::vector<unsigned char> m_headRec, m_namesRec, m_bodyRec;
  std::unique_ptr<ClTextAccessor> m_head, m_names, m_body;
  std::vector<std::string> m_itemNames;
};
