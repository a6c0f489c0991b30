// What the salary-payment report's forms of one file take from its writer:
// the company, its municipality and the values the writer works out once.
// Private to the filing writers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ClK090Access.h"
#include "TblRecords.h"

struct K090EltaxFile {
  StCOMPINFO comp{};
  StNCNTINFO ncnt{};
  long year = 0;
  StK090SOUKATU municipality{};
  StAREAINFO area{};
  bool filerSaved = false;  // saved filer data of the report exist
  std::string filer[8];     // with them, the saved settings 2 to 7 (read once for the company's files)
  std::string corporateNumber;
  std::string representative;
  std::string agencyName;
  double fileTime = 0;  // when the file was begun
  long recipients = 0;  // the summary's recipients, the same in every file of the company
  long leftHere = 0;    // this municipality's employees who left in their pay period
  std::optional<StNSUMINFO> sum;  // this municipality's summary row of the year, if any
  const std::vector<int32_t>* ids = nullptr;  // this municipality's employees reported, by id
  ~K090EltaxFile() { std::fill(corporateNumber.begin(), corporateNumber.end(), '\0'); }
};

// What every file of a company's report takes of its own municipality row
// (the rows of GetNormalSoukatuData, in order), read once for all of them.
struct K090EltaxRows {
  std::vector<long> leftHere;
  std::vector<std::vector<int32_t>> ids;
  std::vector<std::optional<StNSUMINFO>> sums;
};
