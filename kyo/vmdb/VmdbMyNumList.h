// The personal-number files kept in the storage service, behind the choice
// and the deletion dialogs: their date texts, and for the deletion the
// rows with marks (company names cut to 40 bytes on a whole character),
// the client's orders, and a deletion whose logs name only the files that
// are gone when the list is read again. No window.
#pragma once

#include <cstddef>
#include <vector>

#include "vmdb/VmdbBackupList.h"

class CWnd;

// Latest pay month and "<date> hh:mm:ss 作成" in era (style 0) or western
// form; a date that is no valid date gives an empty date text.
void VmdbPayMonthText(long yearMonth, long dateStyle, char* out, size_t size);
void VmdbCreatedText(long date, long time, long dateStyle, char* out, size_t size);

class VmdbMyNumList : public VmdbMarkedRows {
 public:
  // 1 company name, 2 latest pay month, 3 creation date and time.
  long order = 2;
  // 0, -1 when there is no file, -2 when the read failed (an exception or
  // the client's 0).
  int Read();
  // The client orders its own list again; no read.
  void Sort();
  // Deletes the marked files in one call and reads the list again. The
  // access log gets one record per marked file now gone, the operation log
  // one when any went. 0 all went, -10825 some are still there or the call
  // failed, -10833 the read after it failed; `gone` counts them.
  int Delete(CWnd* parent, int* gone);

 private:
  void Copy();
  long m_count = 0;
  StVARNELFILEINFO* m_list = nullptr;
};
