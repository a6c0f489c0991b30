// The saved portal applications' data access: DLGIT rows of one function
// through the kwen_sp_K100_* procedures. Failures of the data accessor are
// returned unchanged.
#pragma once

#include <string>

class ClDataAcr;
struct StDLGIINFO;

class ClK100Access {
 public:
  ClK100Access();
  virtual ~ClK100Access();
  ClK100Access(const ClK100Access&) = delete;
  ClK100Access& operator=(const ClK100Access&) = delete;

  // The highest branch of the function, 0 when it has none.
  long GetMaxBranch(long func, long* branch);
  // The rows whose first field is the number: their count; the first of
  // them into `rec` (-10102 when none); their branches joined by ",".
  long CountByNumber(long func, const char* number, long* count);
  long ReadFirstByNumber(long func, const char* number, StDLGIINFO* rec);
  long ReadBranchesByNumber(long func, const char* number, std::string* branches);
  // The distinct first fields joined by ","; their number.
  long ReadLeadingFields(long func, std::string* fields);
  // Every row of the function in branch order, kept by this object.
  long OpenAll(long func, long* count);
  long ReadRow(long index, StDLGIINFO* rec);

 private:
  long ByNumber(ClDataAcr& acr, long func, const char* number, long* count);
  ClDataAcr* m_acr = nullptr;
};
