// Data access of the work-group screen: the call texts of the
// kqel_sp_J100_* procedures, their bound rows, and which writes share one
// transaction (connection 16). 0, a count or a negative message id.
#pragma once

#include "J100Records.h"
#include "win/types.h"

class ClDataAcr;
struct StSGRPINFO;

class ClJ100Access {
 public:
  ClJ100Access();
  ~ClJ100Access();

  long GetGroup(HGLOBAL* block, long* count);
  long GetSgrptInfo(StSGRPINFO* rec, long* rows);
  long AddGroup(StJ100GRPDATA data, long year, long value, long lastYM);
  // `read`: the group row as the screen read it; the group is written only
  // while it is still stored so (null: not checked).
  long UpdateGroup(StJ100GRPDATA data, const StSGRPINFO* read = nullptr);
  long UpdateSSTDT2(const StJ100GRPDATA* data, long std, const char* name, const char* shortName,
                    const char* comment, unsigned long color);
  long SearchSHEDTGroupId(long group, long* inUse);
  long DeleteGroup(long group);
  long UpdateStandard(HGLOBAL stds, HGLOBAL times, HGLOBAL fracs, HGLOBAL sums, long pos);
  long GetSHEDTShainID(long group, long* rows);
  long GetShainID(long* shain, long row);
  long SearchSkntt(long shain, long ym, long* rows);

 private:
  long Write(const char* text);
  long CountRows(const char* text, long* rows);
  void Release();
  char m_sql[1024];
  ClDataAcr* m_shain = nullptr;
};
