// The time-recorder file parsers: ClD060ProcSub and one class per recorder
// family. ReadFile turns the source into the work file "timedata.dat" and
// writes refused lines to "TCard_ERR.txt"; GetCodeList gathers the work
// file's distinct codes in the family's order; MakeShougouList splits them
// into codes matched to a registered employee and the rest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "D060Types.h"

class ClD060Access;
namespace d060 {
class File;
}

class ClD060ProcSub {
 public:
  ClD060ProcSub();
  virtual ~ClD060ProcSub();
  ClD060ProcSub(const ClD060ProcSub&) = delete;
  ClD060ProcSub& operator=(const ClD060ProcSub&) = delete;

  virtual long ReadFile(const char* source, const char* work, const char* errors, const char* formatName, long format,
                        int* errorFlag);
  virtual long GetCodeList(const char* work, d060::CodeList* codes);
  virtual long MakeShougouList(const d060::CodeList& codes, d060::CodeList* unmatched, d060::PairList* matched);
  // Column `index` (from 0) of a comma line into `out` (at least 261
  // bytes): 0 found, 1 no such column, -1 empty line, -2 negative index.
  static long GetCsvItem(const char* line, long index, char* out);
  // The whole column, however long.
  static long CsvColumn(const std::string& line, long index, std::string* out);

  // The factory of a format kind (0-7); null for another.
  static std::unique_ptr<ClD060ProcSub> Make(int format);
  // Line step tests reach: the columns of the current line.
  std::vector<std::string> m_columns;

 protected:
  // One line's check and placement; 0 placed or refused in its column
  // checks, 1 refused or skipped before them, -10015 work file not opened.
  virtual long WriteTimeData(const char* work, long line, long count, long format, int* errorFlag);
  // A refusal: its line in the error file and the flag.
  void Refuse(long line, const std::string& code, long shainId, const char* text, int* errorFlag);
  // A code's position key; codes sort by it in the family's order.
  virtual bool Before(const StD060NOTSHOUGOUINFO& a, const StD060NOTSHOUGOUINFO& b) const;
  virtual long Lookup(const char* code, long* shainId);
  long ReadShain(long id, StD060SHOUGOUINFO* pair, bool* found);
  virtual bool KeepsName() const { return false; }

  std::unique_ptr<ClD060Access> m_access;
  d060::File* m_err = nullptr;  // open during ReadFile
};

class ClD060ProcAmano : public ClD060ProcSub {
 protected:
  long WriteTimeData(const char* work, long line, long count, long format, int* errorFlag) override;
  bool Before(const StD060NOTSHOUGOUINFO& a, const StD060NOTSHOUGOUINFO& b) const override;
  long Lookup(const char* code, long* shainId) override;
};

class ClD060ProcMax : public ClD060ProcSub {
 protected:
  long WriteTimeData(const char* work, long line, long count, long format, int* errorFlag) override;
  bool Before(const StD060NOTSHOUGOUINFO& a, const StD060NOTSHOUGOUINFO& b) const override;
  long Lookup(const char* code, long* shainId) override;
};

class ClD060ProcFixed : public ClD060ProcSub {
 protected:
  long WriteTimeData(const char* work, long line, long count, long format, int* errorFlag) override;
  bool Before(const StD060NOTSHOUGOUINFO& a, const StD060NOTSHOUGOUINFO& b) const override;
  long Lookup(const char* code, long* shainId) override;
  bool KeepsName() const override { return true; }
};

namespace d060 {
// Amano card code split: all but the last six characters, and the last six.
void SplitAmano(const std::string& code, std::string* part1, std::string* part2);
// MAX code split at the first "-".
void SplitMax(const std::string& code, std::string* part1, std::string* part2);
// A whole number (empty reads 0): false for other text.
bool WholeNumber(const std::string& text, long* value);
// Fixed-format codes in the order of their numbers whatever their length
// (ten digits are beyond WholeNumber); a code that is no number orders as 0.
bool FixedCodeBefore(const std::string& a, const std::string& b);
}  // namespace d060
