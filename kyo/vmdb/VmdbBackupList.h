// The list of the stored backup files behind dialog 10446: read from the
// storage client by kind, filtered by the search, ordered by company name
// (case and width ignored) or newest first, the marks kept by file name
// across reads and orders, and the deletion of the marked files, each
// checked. No window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ClVARNELMgr.h"

// The report of an exception from the storage client, naming the source
// line and the dialog.
void VmdbReportException(int line, const char* module);

// Signs in as the storage dialogs do: Init, the sign-in page only when the
// caller's flag is 0, Authenticate; the flag becomes 1. On failure the
// client's reason is shown over `dlg` and false returned.
bool VmdbSignIn(CWnd* dlg, int* signedIn);

struct StVmdbDispEntry {
  StVARNELFILEINFO file;
  int32_t mark;
};

// The rows of a read list with their marks; a mark follows its file (the
// same company, pay month and file name) across reads and orders, and a
// file unmarked stays unmarked.
class VmdbMarkedRows {
 public:
  void Toggle(size_t row);
  void MarkAll(bool on);
  long Marked() const;
  const std::vector<StVmdbDispEntry>& Rows() const { return m_rows; }
  std::vector<StVARNELFILEINFO> Selection() const;

 protected:
  void Rebuild();
  static bool SameFile(const StVARNELFILEINFO& a, const StVARNELFILEINFO& b);
  std::vector<StVARNELFILEINFO> m_read;
  std::vector<StVmdbDispEntry> m_rows;
};

class VmdbBackupList : public VmdbMarkedRows {
 public:
  // The search: dates yyyymmdd (0 open), texts (empty: no filter), kind
  // (7 backup data, 8 automatic backups, -1 all); order 0 company name, 1
  // date and time.
  long from = 0, to = 0;
  std::string office, name;
  long kind = 7;
  int order = 1;

  // 0, -1 when no file is left, -2 when the client failed (an exception:
  // reported; the caller says -10833).
  int Read();
  // Orders the read list and rebuilds the rows, keeping the marks.
  void Sort();

  // The marked files, read again: 0 all still there, -1 the first gone one
  // was dropped from `selection`, -2 the read failed.
  int CheckDeleteList(std::vector<StVARNELFILEINFO>* selection);
  // Deletes each file with its own kind; a false result or an exception is
  // a failure. 10819 when all went (`deleted` counts them), else 10820 with
  // the failed ones left in `selection`.
  int Delete(std::vector<StVARNELFILEINFO>* selection, int* deleted,
             const std::function<void(long)>& progress = {});

  // The company-name order of two entries: no name first, then by name.
  static bool CompanyAfter(const StVARNELFILEINFO& a, const StVARNELFILEINFO& b);

};
