// What the salary-payment report's forms of one file take from its writer:
// the company, its municipality and the values the writer works out once.
// Private to the filing writers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClK090Access.h"
#include "TblRecords.h"

class K090BatchRows;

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
  std::string formNamespace;  // the forms' default namespace, as the setting gives it for the run
  double fileTime = 0;  // when the file was begun
  long recipients = 0;  // the summary's recipients, the same in every file of the company
  long leftHere = 0;    // this municipality's employees who left in their pay period
  std::optional<StNSUMINFO> sum;  // this municipality's summary row of the year, if any
  // The company's employees reported (by municipality row and id), this
  // municipality's at first..first + count - 1, and the reader of their
  // rows, whose batches run on over the company's files.
  const std::vector<int32_t>* listed = nullptr;
  size_t first = 0, count = 0;
  K090BatchRows* rows = nullptr;
  ~K090EltaxFile() { std::fill(corporateNumber.begin(), corporateNumber.end(), '\0'); }
};

// What every file of a company's report takes of its own municipality row
// (the rows of GetNormalSoukatuData, in order), read once for all of them.
struct K090EltaxRows {
  std::vector<long> leftHere;
  // The employees reported, by municipality row and id: row m's from
  // first[m] to first[m + 1] - 1, its municipality pair pairs[m].
  std::vector<int32_t> listed;
  std::vector<size_t> first;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  std::vector<std::optional<StNSUMINFO>> sums;
};
