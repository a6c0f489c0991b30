// The nursing-care age changes of the monthly-processing library, as the
// bonus settings hand them over: ClGetuKaiD shows the employees whose
// nursing-care insurance starts (age 40) or ends (age 65) with this pay
// date and asks to go on; ClGetsujiProc changes their class in the
// employee master inside the caller's transaction. At 40 class 0 becomes 1;
// at 65 class 1 becomes 0 and 3 becomes 2 (the levy ends, the exemption
// mark stays). Results: 0, or a negative message id.
#pragma once

#include <cstdint>

#include "win/types.h"

class CWnd;

// One employee of an age read: its id and name lead a row of `kRowSize`.
struct StGETSUJIAGEHEAD {
  int32_t ShainID;
  char Name[31];
};

struct StGETSUJIKAIGO {
  int32_t ShahoChoshuHoho;
  int32_t Reserved[3];
  HGLOBAL Kaigo40;
  long Count40;
  HGLOBAL Kaigo65;
  long Count65;
};

class ClGetsujiProc {
 public:
  static constexpr long kRowSize = 411;
  long UpdateKaigo40(long flag, HGLOBAL rows, long count, long payYM);
  long UpdateKaigo65(CWnd* owner, long flag, HGLOBAL rows, long count, long payYM);
};

class ClGetuKaiD {
 public:
  ClGetuKaiD(CWnd* owner, const StGETSUJIKAIGO* record, long gengo, long payYmd, long kind);
  // IDOK to change the classes, IDCANCEL to leave them.
  INT_PTR DoModal();

 private:
  CWnd* m_owner;
  const StGETSUJIKAIGO* m_record;
  long m_payYmd;
};
