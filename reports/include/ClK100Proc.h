// The processing object of the portal applications (screen K100): the CSV
// split and join of the application files and the saved applications
// (DLGIT functions 6700 accepted, 6701 authentication, 6703 provisional).
// Texts are CP932 bytes.
#pragma once

#include <string>
#include <vector>

class ClK100Access;

// One employee of an application as the saved rows name it.
struct StK100SaveEmp {
  long code = 0;
  std::string name;
};

// What the saved rows of one application carry besides the employee.
struct StK100SaveApp {
  long targetKind = 0;  // 0 pension office, 1 health-insurance union
  long procedure = 0;   // 0 to 6
  std::string destination;
};

class ClK100Proc {
 public:
  enum : long { kAccepted = 6700, kAuth = 6701, kProvisional = 6703 };

  ClK100Proc();
  ~ClK100Proc();
  ClK100Proc(const ClK100Proc&) = delete;
  ClK100Proc& operator=(const ClK100Proc&) = delete;

  // 0, or -10000 when the access object cannot be made.
  long Init();

  // Splits at the commas outside double quotes; each field loses its
  // enclosing quotes (a doubled quote inside is one) and then its outer
  // blanks. The result ends with one extra empty field. `quoted` (when
  // given) says which fields were quoted, for JoinCsvLine. Non-zero with
  // the array untouched for an empty line.
  static long SplitCsvLine(const std::string& line, std::vector<std::string>* fields,
                           std::vector<char>* quoted = nullptr);
  // Joins all fields but the split's last empty one with ","; a field that
  // was quoted, or holds a comma, a quote or a line end, is quoted again.
  static std::string JoinCsvLine(const std::vector<std::string>& fields, const std::vector<char>* quoted = nullptr);
  // A saved application line with the employee name (field 2) and the
  // dependant names (field 9) masked, as the API log shows it.
  static long MaskSavedLine(const std::string& line, std::string* out);

  // Saved applications. A number longer than 17 characters is a temporary
  // reference number (6703), any other an arrival number (6700).
  long GetLastAppBranch(long* branch);
  long GetProvisionalNumbers(std::string* numbers);
  long GetSavedApp(const char* number, std::string* line, std::string* sent);
  long CountSavedApps(const char* number);
  long FindProvisionalBranches(const char* number, std::string* branches);
  // 6701: branch 1 the method, branch 2 the corporate number; -25758 when
  // the method was never set (method -1).
  long GetSavedAuth(long* method, std::string* corporate);
  long GetAuthKind(long* kind, std::string* corporate);
  // One 6700 row per employee on new branches, and with a temporary number
  // the 6703 row at the same branch; all or nothing. `dependants` (the
  // dependant names of each employee, field 9) may be empty.
  long SaveSubmittedApps(const StK100SaveApp& app, const std::vector<StK100SaveEmp>& emps, const char* tempNumber,
                         const std::vector<std::string>& dependants = {});
  // Mode 1 promotes the provisional rows of the temporary number (the 6700
  // rows begin with the arrival number, the 6703 rows go); mode 0 abandons
  // them (both rows go). All or nothing.
  long SettleProvisionalApps(const char* tempNumber, long mode, const char* arrival);
  // The log text of the saved rows of 6700 and 6703, names masked.
  long DumpSavedRows(std::string* text);

 private:
  long NumberFunc(const char* number) const;
  long Settle(const std::string& branches, long mode, const char* arrival);
  ClK100Access* m_access = nullptr;
};
