// The choice of one personal-number file kept in the storage service
// (template 10429): company name, latest pay month, creation date and file
// name; the caller fetches the chosen file and takes its numbers in. No
// personal number is shown here. Without such a file it says -10823 and
// ends with IDCANCEL.
#pragma once

#include "ClVmdbPickDlg.h"

class ClMyNumInputDlg : public ClVmdbPickDlg {
 public:
  ClMyNumInputDlg(int* signedIn, StVARNELFILEINFO* chosen, CWnd* parent);

 protected:
  void BeforeRead() override;
  void FetchList() override;
  void AfterRead() override;
  void SortList() override;
  void CellText(const StVARNELFILEINFO& f, long col, char* out, size_t size) override;

 private:
  long m_dateStyle = 0;
};
