// Hands a built page to the print manager.
#include "PsnlPrint.h"

#include <new>

#include "ClMsgMgr.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"

long PsnlSendPage(const std::vector<PsnlPrintObj>& objs, long room,
                  const std::vector<std::pair<std::string, int>>& frames) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  try {
    // Entries after the last one written keep an empty name: the end.
    std::vector<StOBJINFO> o(std::max<size_t>(objs.size() + 1, room > 0 ? static_cast<size_t>(room) : 0));
    for (size_t i = 0; i < objs.size(); ++i) {
      o[i].strName = objs[i].name.c_str();
      o[i].strValue = objs[i].value.c_str();
      o[i].nIndex1 = objs[i].row;
      o[i].nIndex2 = objs[i].col;
      if (objs[i].shaded) o[i].strProperty = "FillPattern", o[i].nPropValue = 12;
    }
    std::vector<StFLAGINFO> flags(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) flags[i].strName = frames[i].first.c_str(), flags[i].nFlag = frames[i].second;
    StFORMINFO f{};
    f.nFlagCount = static_cast<int32_t>(flags.size());
    f.nObjCount = static_cast<int32_t>(o.size());
    f.pFlag = flags.data();
    f.pObj = o.data();
    pm->SetFormData(&f);
  } catch (const std::bad_alloc&) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    pm->SetErrCode(-10450);
    return -10450;
  }
  return 0;
}
