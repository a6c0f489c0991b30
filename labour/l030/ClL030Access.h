// The separation certificate's data access: the employees of a search and
// the pay rows of one employee, each kept in an accessor of its own for
// reading by index; the company row.
#pragma once

#include "L030Records.h"

class ClDataAcr;
class CConvYmd;

class ClL030Access {
 public:
  explicit ClL030Access(CConvYmd* ymd);
  ~ClL030Access();
  ClL030Access(const ClL030Access&) = delete;
  ClL030Access& operator=(const ClL030Access&) = delete;

  long GetSyainData(const StL030JOKENINFO* cond, const StL030BUMONINFO* dept, long* count);
  long GetKaisyaInfo(StL030KAISYAINFO* rec);
  long GetSyainRow(StL030SYAININFO* row, long index);
  long SelectPayData(long shainId, long from, long to, long* count);
  long GetPayRow(StL030PAYINFO* row, long index);
  const char* GetCallText() const { return m_szCall; }

 private:
  CConvYmd* m_ymd;
  ClDataAcr* m_syain = nullptr;
  ClDataAcr* m_pay = nullptr;
  StL030JOKENINFO m_cond{};
  char m_szCall[1024] = {};
};
