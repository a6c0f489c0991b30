// Data access of the time-recorder import: recorder codes matched to
// employees (CMPRT), the registered employees, a day's work standard from
// the duty schedule or the group calendar, the time-card day and month
// rows, closing days and work groups. Statements go as call escapes of the
// kqel_sp_D060_ procedures; results are 0 or a negative message id.
#pragma once

#include "win/types.h"

class ClDataAcr;
struct StD060SHEDTINFO;
struct StSKININFO;
struct StSKNTINFO;

class ClD060Access {
 public:
  ClD060Access();
  virtual ~ClD060Access();
  ClD060Access(const ClD060Access&) = delete;
  ClD060Access& operator=(const ClD060Access&) = delete;

  long GetCmprtInfo(const char* code, long kind, long* count, long* shainId);
  long GetCmprtInfo2(const char* part1, const char* part2, long kind, long* count, long* shainId);
  long GetGcalt(const char* date, long* count);
  long GetShedtInfo(long shainId, long* outId, char* name, long* groupId, long* count);
  long GetAllShain(long* count);
  long GetShainData(StD060SHEDTINFO* row, long index);
  long DeleteCMPRT(long kind);
  long InsertCMPRT(long kind, long shainId, const char* code, const char* part1, const char* part2);
  long SearchSkinInfo(long shainId, const char* date, long* count, StSKININFO* row);
  long GetGcaltInfo(long groupId, const char* date, long* stdId, char* stdName);
  long InsertSkinInfo(long shainId, const char* date, StSKININFO* row);
  long UpdateSkinInfo(long shainId, const char* date, const StSKININFO* row, long dateKind, long format, long recalc);
  long GetTimeSimebi(long groupId, long* closeDay);
  long GetSkinInfo(long shainId, long first, long last, HGLOBAL* block, long* count);
  long SearchSkntInfo(long shainId, long ym, long* count);
  long InsertSkntInfo(StSKNTINFO* row, long first, long last);
  long UpdateSkntInfo(StSKNTINFO* row, long first, long last);
  long GetSduttInfo(long shainId, const char* date, long* stdId, char* stdName);
  long GetGroupInfo(HGLOBAL* block, long* count);

 private:
  long ReadFirst(const char* text, const void* bind, int columns, long size, void* row, long* count);
  long Write(const char* text);
  ClDataAcr* m_shain = nullptr;  // the employee cursor of GetAllShain
};
