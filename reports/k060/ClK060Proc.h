// The annual pay list's processing: the employees of the conditions, one
// line each (department, code, name, salary, bonus and their sum), the
// totals summed from those lines, the condition texts and the month texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "K060Records.h"

class CConvYmd;
class ClK060Access;

class ClK060Proc {
 public:
  ClK060Proc();
  ~ClK060Proc();
  ClK060Proc(const ClK060Proc&) = delete;
  ClK060Proc& operator=(const ClK060Proc&) = delete;

  long Init();
  void SetConvYmd(CConvYmd* conv) { m_conv = conv; }
  ClK060Access* Access() { return m_pAccess; }
  long GetGengou(long* flag);
  void SetGengou(long flag) { m_gengou = flag; }
  long GetNowYM(long ym[2]) const;

  long SelectSyain(const StK060SYUKEIINFO* cond, long* count);
  long MakeSyainLine(StK060SYAINLINE* line, long index);
  // The lines of employees 0..count-1, each built once; on the first
  // failure none are kept and its id is returned.
  long MakeSyainList(long count);
  // Employee count, salary, bonus and total (ten-thousandths) of the lines.
  long MakeTotal(int64_t totals[4]) const;
  const std::vector<StK060SYAINLINE>& Lines() const { return m_lines; }

  long GetBumonName(long dept, char* name) const;  // 31 bytes
  long GetYakuName(long yaku, char* name) const;   // 31 bytes
  long GetBumonInfo(long dept, StK060BUMON* out) const;
  void GetJokenText(const StK060SYUKEIINFO& c, std::string* line1, std::string* line2, int print) const;
  std::string FormatNengetsu(long ym, int print) const;
  const char* SexLabel(long sex) const { return m_sex[sex >= 0 && sex <= 2 ? sex : 0]; }

 private:
  char m_sex[3][11] = {};
  CConvYmd* m_conv = nullptr;
  std::vector<StK060SYAINLINE> m_lines;
  std::map<long, std::string> m_bumonNames;  // the lines' departments, read once a tally
  ClK060Access* m_pAccess = nullptr;
  long m_gengou = 0;
  long m_count = 0;
};
