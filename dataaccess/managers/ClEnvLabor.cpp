// The labour-standards-law mode of the environment manager: the open
// company's flag, read through the business manager.
#include "ClEnvMgr.h"

#include <string>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"

long ClEnvMgr::GetLaborStdLawMode() const {
  if (m_laborMode >= 0) return m_laborMode;
  // A question, not an operation: the detail of whatever the caller is
  // doing stays as it was.
  const std::string detail = ClMsgMgr::Instance()->GetDtlMsg();
  StCOMPINFO comp{};
  const long r = ClGyomuMgr::Instance()->GetCompInfo(&comp);
  ClMsgMgr::Instance()->SetDtlMsg(detail.c_str());
  return r == 0 && comp.LaborStandardLawFlag == 1 ? 1 : 0;
}
