// The certificate screen's reads: the eleven kqel_sp_J040_* procedures
// through the data accessor; the employee list stays open for row reads.
#pragma once

#include "J040Records.h"

class ClDataAcr;

class ClJ040Access {
 public:
  ClJ040Access();
  virtual ~ClJ040Access();
  ClJ040Access(const ClJ040Access&) = delete;
  ClJ040Access& operator=(const ClJ040Access&) = delete;

  // The call text of the list procedure from the conditions and the
  // department record.
  static void SyainDataCall(const StJ040COND& cond, const StJ040BUMON& dept, char* out, size_t size);

  long ReadSyainData(const StJ040COND* cond, const StJ040BUMON* dept, long* count);
  long CountSyainData(const StJ040COND* cond, const StJ040BUMON* dept, long* count);
  long GetSyainData(StJ040SYAIN* rec, long row);
  long GetKaisyaInfo(StJ040KAISYA* rec);
  long GetBumonInfo(StJ040BUMON* rec, long id);
  long GetBumonInfo2(StJ040BUMON* rec, long dai, long chu, long sho);
  long GetWorkTime(StJ040WORKTIME* rec, long code);
  long GetPrintDataSub(StJ040PRINTSUB* rec, long code);
  long GetGakureki(StJ040GAKUREKI* rows, long code, long from, long* n);
  long GetShokureki(StJ040SHOKUREKI* rows, long code, long from, long* n);
  long GetAddress(StJ040ADDRESS* rec, long code);
  long GetAssign(StJ040ASSIGN* rec, long code);
  long GetNenshu(StJ040NENSHU* rec, long code);

 private:
  ClDataAcr* m_list = nullptr;
};
