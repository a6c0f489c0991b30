#include "BonusEntryStart.h"

#include <cstdio>
#include <cstring>

#include "CalcRules.h"

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClZeitai22.h"
#include "ClZeitai24.h"
#include "TblRecords.h"
#include "win/afxwnd.h"

namespace bonusstart {

int SayOlderBonusRates(CWnd* main, long payYmd) {
  const int32_t from = calc::BonusTableBehind(static_cast<int32_t>(payYmd));
  if (!from) return 0;
  char text[160];
  std::snprintf(text, sizeof text, "%ld年%ld月%ld日支給の賞与の源泉徴収税額は、%d年分の表", payYmd / 10000,
                payYmd / 100 % 100, payYmd % 100, static_cast<int>(from / 10000));
  ClMsgMgr::Instance()->DispNmlMsg(main, kOlderBonusRatesMsg, text);
  return 1;
}

long FirstRoundChecks(CWnd* main, long payYmd, const char* screen) {
  {
    ClZeitai24Proc z24;
    if (z24.Zeitai24Message(main, 1, 20130101) == 2) return 1;
  }
  if (payYmd / 100 > 201800) {
    StDLGIINFO spouse{};
    long had = 0;
    if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(3020, 24002, &spouse, &had); r < 0) return r;
    if (!had || !std::strcmp(spouse.SaveData, "0")) {
      const bool yes = ClMsgMgr::Instance()->DispNmlMsg(main, 15134, "") == IDYES;
      ClGyomuMgr::Instance()->UpdateDlgit(3020, 24002, had, yes ? "1" : "0", 1);
      if (!yes) return 2;
    }
  }
  ClZeitai22Proc z22;
  if (z22.AutoUpdateFamilyInfo(main, 1, payYmd, screen) < 0) return 1;
  return 0;
}

}  // namespace bonusstart
