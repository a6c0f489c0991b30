// The work records of the portal applications: the application being
// prepared (header, page 1, page 2 and the application CSV's header), the
// content rows of an output folder with their dependants, the attachments
// and the rows of the destination tables. Texts are NUL-terminated CP932 of
// the widths the pages limit them to; lists are vectors, so a row never
// outgrows what was allocated for it.
#pragma once

#include <cstdint>
#include <vector>

// One attachment of page 1. The size is the file's when it was chosen, so
// the total stays the sum of what is listed.
struct StK100TENPUINFO {
  char name[129] = {};
  char fileName[91] = {};
  char path[257] = {};
  int64_t size = 0;
};

// One dependant of a content row (procedures 5 and 6).
struct StK100CSVFUYOU {
  char name[128] = {};
  int32_t birth = 0;
  int32_t relation = 0;
  int32_t spouseFlag = 0;  // 0 the spouse
  int32_t together = 0;    // 0 together, 1 apart, -99 not given
  int32_t change = 0;      // 0, 1, 2, -99 not given
  int32_t changeDate = 0;
  int32_t reason = 0;
  int32_t reserved1 = 0, reserved2 = 0;
};

// One employee of an output folder's employee list. Money is whole yen
// times 10000.
struct StK100CSVROW {
  int32_t code = 0;
  char name[128] = {};
  int32_t birth = 0;
  // procedure 0
  int32_t type = 0, acquisitionKind = 0;
  int64_t payMoney = 0, payKind = 0, payTotal = 0;
  int32_t acquisitionDate = 0, dependantsAttached = 0;
  // procedure 1
  int32_t lossDate = 0, certificatesAttached = 0, lossCause = 0;
  char remarks[128] = {};
  int32_t certificatesLost = 0;
  // procedures 2 and 3
  int32_t applyYm = 0;
  int64_t healthBefore = 0, pensionBefore = 0, healthDecided = 0, pensionDecided = 0;
  // procedure 4
  int32_t bonusDate = 0;
  int64_t bonusMoney = 0, bonusKind = 0, bonusTotal = 0;
  // procedures 5 and 6
  int32_t sex = 0, lineDate = 0;
  std::vector<StK100CSVFUYOU> dependants;
};

// A row of the submission-office address table.
struct StK100TEISHUTSUAREA {
  int32_t officeId = 0;
  char prefecture[9] = {};
  char municipality[21] = {};
};

// A pension office or a health-insurance union.
struct StK100TEISHUTSUSAKI {
  int32_t id = 0;
  char name[128] = {};
  char detail[3001] = {};
  char code[100] = {};
};

// The application being prepared, from the content check to the submission.
struct StK100SHINSEIINFO {
  int32_t mode = 0;        // 0 new, 1 re-application
  int32_t procedure = 0;   // 0 to 6
  int32_t targetKind = 0;  // 0 pension office, 1 health-insurance union
  int32_t stage = 0;       // saved-input stage

  // page 1
  char officeSymbol1[3] = {}, officeSymbol2[3] = {}, officeSymbol3[5] = {};
  char officeNumber[11] = {};
  char mediaSerial[4] = {};
  char postal[10] = {};
  int32_t prefectureIndex = 0;
  char prefecture[9] = {};
  char city[21] = {};
  char street[21] = {};
  char addressRest[81] = {};
  char officeName[41] = {};
  char ownerFamily[26] = {}, ownerGiven[26] = {};
  char tel1[6] = {}, tel2[5] = {}, tel3[6] = {};
  char submitYear[5] = {}, submitMonth[3] = {}, submitDay[3] = {};
  char attorneyNumber[12] = {};
  char attorneyFamily[41] = {}, attorneyGiven[41] = {};
  char certificatePath[257] = {};
  int32_t attorneyFlag = 0;
  int32_t mailAttachments = 0;
  int32_t paperNotice = 0;
  std::vector<StK100TENPUINFO> attachments;  // at most 9
  char csvCreated[13] = {};

  // page 2
  int32_t destPrefecture = 0, destMunicipality = 0, officeId = 0, unionId = 0;
  char unionCode[9] = {};
  int32_t partialMatch = 0;
  char unionFilter[51] = {};
  int32_t corporate = 0;  // 0 individual, 1 corporate
  char corporateNumber[14] = {};
  char tradeName[51] = {}, tradeReading[121] = {};
  int32_t legalForm = 0;
  char legalFormName[23] = {}, otherLegalForm[41] = {};
  int32_t legalFormAfter = 0;
  char compPostal[9] = {};
  int32_t compPrefIndex = 0;
  char compPrefecture[9] = {}, compCity[21] = {}, compStreet[81] = {}, compRest[81] = {};
  char compTel1[6] = {}, compTel2[5] = {}, compTel3[5] = {};
  char repFamily[26] = {}, repGiven[26] = {}, repFamilyKana[31] = {}, repGivenKana[31] = {};
  char repPostal[9] = {};
  int32_t repPrefIndex = 0;
  char repPrefecture[9] = {}, repCity[21] = {}, repStreet[81] = {}, repRest[81] = {};
  char repTel1[6] = {}, repTel2[5] = {}, repTel3[5] = {};
  char repMail[51] = {};
  char appFamily[31] = {}, appGiven[31] = {};
  int32_t appBirth = 0, appSex = 0, appPrefIndex = 0;
  char appPrefecture[9] = {}, appCity[21] = {}, appStreet[81] = {}, appRest[81] = {};
  char appMail[51] = {};
  char appTel1[6] = {}, appTel2[5] = {}, appTel3[5] = {};
  char agentName[51] = {}, agentReading[121] = {};

  // the application CSV's header
  char csvSymbol1[3] = {}, csvSymbol2[3] = {}, csvSymbol3[5] = {};
  char csvOfficeNumber[11] = {};
  char csvMediaSerial[4] = {};
  int32_t csvLines = 0;
  int32_t checkDone = 0;
};
