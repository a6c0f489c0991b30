// The choice of one file kept in the storage service (template 10415):
// kind 0 lists the backup data, kind 1 the export data of the user's
// companies; the caller fetches the chosen file. It signs in first; where
// the service cannot be reached it ends with IDCANCEL after the client's
// reason, the results untouched.
#pragma once

#include "ClVmdbPickDlg.h"

class ClVARNELFILEDlg : public ClVmdbPickDlg {
 public:
  // `chosenKind` becomes -1 with all files shown, else 4 (kind 0) or 2.
  ClVARNELFILEDlg(int kind, int* signedIn, StVARNELFILEINFO* chosen, long* chosenKind, CWnd* parent);

 protected:
  afx_msg void OnAllFile();
  DECLARE_MESSAGE_MAP()
  void FetchList() override;
  void AfterRead() override;
  void SortList() override;
  void CellText(const StVARNELFILEINFO& f, long col, char* out, size_t size) override;
  void Chose() override;

 private:
  long OrderCode() const;
  int m_kind;
  long* m_chosenKind;
  int m_all = 0;
  bool m_saidNone = false;
};
