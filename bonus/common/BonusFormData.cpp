// One printed page of a bonus report (see BonusFormData.h).
#include "common/BonusFormData.h"

#include <memory>
#include <new>

#include "ClMsgMgr.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"

namespace bonusprint {

void HandFormData(const Fields& fields, size_t slots) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  std::unique_ptr<StFLAGINFO[]> flags(new (std::nothrow) StFLAGINFO[2]);
  std::unique_ptr<StOBJINFO[]> objs(new (std::nothrow) StOBJINFO[slots]);
  if (!flags || !objs) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    pm->SetErrCode(-10450);
    return;
  }
  flags[0].strName = "Frame", flags[0].nFlag = 1;
  flags[1].strName = "Data", flags[1].nFlag = 1;
  size_t n = 0;
  for (; n < fields.size() && n < slots; ++n) {
    objs[n].strName = fields[n].first.c_str();
    objs[n].strValue = fields[n].second.c_str();
  }
  StFORMINFO form;
  form.nFlagCount = 2;
  form.nObjCount = static_cast<int32_t>(n);
  form.pFlag = flags.get();
  form.pObj = objs.get();
  pm->SetFormData(&form);
}

}  // namespace bonusprint
