// Hands a labour-insurance page to the print manager (see LabourPage.h).
#include "LabourPage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "ClMsgMgr.h"
#include "print/PrnMgr.h"

namespace labour {

void HandPage(const LabourPage& page) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  std::unique_ptr<StFLAGINFO[]> flags(new (std::nothrow) StFLAGINFO[page.parts.size()]);
  std::unique_ptr<StOBJINFO[]> objs(new (std::nothrow) StOBJINFO[page.fields.size()]);
  // When either array is missing, the error code is set and SetFormData is not called.
  if (!flags || !objs) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    pm->SetErrCode(-10450);
    return;
  }
  // The entries point into the strings of `page`, which must stay unchanged during the call; the
  // arrays themselves are released on return.
  for (size_t i = 0; i < page.parts.size(); ++i)
    flags[i].strName = page.parts[i].first.c_str(), flags[i].nFlag = page.parts[i].second;
  for (size_t i = 0; i < page.fields.size(); ++i)
    objs[i].strName = page.fields[i].first.c_str(), objs[i].strValue = page.fields[i].second.c_str();
  StFORMINFO form;
  form.nFlagCount = static_cast<int32_t>(page.parts.size());
  form.nObjCount = static_cast<int32_t>(page.fields.size());
  form.pFlag = flags.get();
  form.pObj = objs.get();
  pm->SetFormData(&form);
}

void Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

void PrintByDialog(CWnd* owner, const char* report, int kind) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int r = pm->DispPrnDlg(owner, report, kind, nullptr);
  if (r < 0) return Show(owner, r);
  // Results 10 to 13 are passed on to StartOutput; any other non-negative result ends without
  // output or message.
  if (r < 10 || r > 13) return;
  if (long started = pm->StartOutput(r); started < 0) Show(owner, started);
}

void PrintTheDate(void* block) {
  if (!block) return;
  const int16_t mode = 1;
  // memcpy writes the two bytes without assuming a type or alignment for the block, which must be
  // at least 34 bytes long.
  std::memcpy(static_cast<unsigned char*>(block) + 32, &mode, sizeof mode);
}

}  // namespace labour
