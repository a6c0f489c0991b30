// The one-time notices a new company has no older data for.
#include "NewCompanyNotices.h"

#include <cstdio>

#include "ClTblAcr.h"
#include "TblRecords.h"

namespace {
// The saved answer of the spouse-review question (function 3020, branch
// 24002) that the bonus and pay entries ask for rounds after 2018.
constexpr int32_t kSpouseReviewCode = 3020;
constexpr int32_t kSpouseReviewBranch = 24002;
}  // namespace

long MarkOlderNoticesSeen(StCOMPINFO* comp, double now) {
  comp->TotalReturnsFlag = 1;
  StDLGIINFO spouse{};
  spouse.KinoNo = kSpouseReviewCode;
  spouse.Eda = kSpouseReviewBranch;
  spouse.CreateYMD = spouse.UpdateYMD = now;
  std::snprintf(spouse.SaveData, sizeof spouse.SaveData, "%s", "1");
  return ClTblAcr::Instance()->InsertDlgiInfo(&spouse, 0);
}
