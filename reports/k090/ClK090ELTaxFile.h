// What the salary-payment report's forms of one file take from its writer:
// the company, its municipality and the values the writer works out once.
// Private to the filing writers.
#pragma once

#include <string>

#include "ClK090Access.h"
#include "TblRecords.h"

struct K090EltaxFile {
  StCOMPINFO comp{};
  StNCNTINFO ncnt{};
  long year = 0;
  StK090SOUKATU municipality{};
  StAREAINFO area{};
  bool filerSaved = false;  // saved filer data of the report exist
  std::string corporateNumber;
  std::string representative;
  std::string agencyName;
  double fileTime = 0;  // when the file was begun
  long recipients = 0;  // the summary's recipients, the same in every file of the company
  long leftHere = 0;    // this municipality's employees who left in their pay period
  ~K090EltaxFile() { std::fill(corporateNumber.begin(), corporateNumber.end(), '\0'); }
};
