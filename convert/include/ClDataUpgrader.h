// ClDataUpgrader: brings a company or management database of an earlier
// build or product version up to this build's data version as it opens.
// First a backup under <data root>\upgrade (nothing changes without it),
// then the layout reconcile and the steps from the stored version, each
// in one transaction that re-reads the version under a write lock, skips
// what another program finished and stamps its own version. The start
// version stays in the version row's Text1 ("FROM nnnnnn") until the last
// step, so a resumed run gates as the first did. Inside a caller's
// transaction it takes no backup and nests its steps in it.
#pragma once

#include <cstdint>
#include <string>

namespace core {
struct DataOpen;
}

class ClDataUpgrader {
 public:
  // The upgrader the program registers with core::SetDataUpgrader.
  static long OnOpen(const core::DataOpen& open);

  // Upgrades the open database from max(from, stored version). 0, or a
  // negative message id: -10218/-10184 no backup, -10217/-10183 a step
  // failed (rolled back; the message names the step and the backup).
  long Run(const core::DataOpen& open, long from);
  const std::string& BackupPath() const { return m_backup; }

  // Tests: called before each transaction's work with the database's kind
  // and the version the transaction stamps (0 for the reconcile); a
  // negative answer fails that transaction.
  using Observer = long (*)(int kind, int32_t stamp);
  static Observer SetObserver(Observer observer);

 private:
  long MakeBackup(const core::DataOpen& open, long stored);
  long Failed(const core::DataOpen& open, const char* step, long code);
  std::string m_backup;
};
