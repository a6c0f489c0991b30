// Records of the distribution manager's reservation, mail and lock lists,
// and the one rule that makes a reservation key. Lists are allocated with
// new[] by the manager and freed with delete[] by the caller.
#pragma once

#include "win/cstring.h"
#include "win/oledate.h"

// One company registered at the service.
struct StVARNELEDCOMPINFO {
  int32_t lCompanyId;
  char szCompanyName[41];
  char szRemarks[81];
  int32_t lCompanyValue;
  char szDate[31];  // display date, empty when none
};

// One distribution user of a company.
struct StVARNELEDUSERINFO {
  int32_t lRecordNo;
  int32_t lShainId;
  char szPdfPassword[21];
  char szName[31];
  int32_t lState;   // 2: can receive electronic documents
  int32_t lMailNo;  // 0 SHEDT_MailAddress1, 1 SHEDT_MailAddress2, 2 SHEDT_MailAddress
  int32_t nHaishinFlg;
  char szMailAddress1[129];
  char szMailAddress2[129];
  char szMailAddress[129];
  int32_t lUserValue1;
  int32_t lUserValue2;
  char szUserText[31];
};

// Header of one upload.
struct StVARNELEDFILEINFO {
  char companyId[26];  // first four characters of the decimal id
  char companyName[65];
  int32_t uploadDate;  // yyyymmdd, local
  int32_t uploadTime;  // hhmmss, local
  int32_t nowYm;
  int32_t payYm;
  char remarks[81];
  char fileName[260];
};

// One file in an employee's cabinet.
struct StVARNELEDFILECABINET {
  int32_t number;
  int32_t employeeCode;
  char fileName[260];
  int32_t noMail;  // 1: no notification mail for this entry
  int32_t read;    // 1: read by the employee
  char reservationKey[26];
  int32_t periodValue;  // pay yyyymm, bonus yyyymmdd, year-end yyyy
};

// The last distribution date of one linked company, as display text.
struct StDSHSDATETIMEINFO {
  int32_t companyId;
  char date[31];
};

// One reserved distribution.
struct StRESERVATIONLIST {
  int32_t number;
  int32_t state;  // 1 sent, -1 sent with errors, 0 not sent
  int32_t kind;   // the key's last character
  char key[26];
  COleDateTime reserved;  // the key's date and hour
};

// One notification mail of a reservation.
struct stRESERVATIONMAIL {
  int32_t number;
  int32_t employeeCode;
  char text[26];
  char name[31];  // filled by GetReservationMailResult only
  int32_t value;
};

// The service's update lock; only the free flag of the first is read.
struct StHAISHINEXCLUSIONSTATE {
  int32_t number;
  char text1[31];
  char text2[31];
  int32_t freeFlag;  // non-zero: no update running
};

// "%Y%m%d%H" of the reserved hour, "%Y%m%d%H%M%S" of the registration and
// the kind: 25 characters for the kinds 0 to 2.
CString VarneledReservationKey(const COleDateTime& reserved, const COleDateTime& registered, long kind);
