// The header columns of the fixed pay and bonus items.
#include "PayItemMap.h"

#include <cstring>

#include "TblRecords.h"

namespace dacr {

#define WM_K(code, col, t) {code, #col, offsetof(StPHEDINFO, col), t}
const HeaderItem kPhedKintai[20] = {
    WM_K("11001", ShugyodayCount, false),      WM_K("11002", WorkdayCount, false),
    WM_K("11003", AbsencedayCount, false),     WM_K("11004", PaidHolidayCount, false),
    WM_K("11005", SpecialHolidayCount, false), WM_K("11006", WorkHolidayCount, false),
    WM_K("11007", WorkLegalHolidayCount, false), WM_K("11008", ExtraHolidayCount, false),
    WM_K("11009", MealCount, false),           WM_K("11010", NightDutyCount, false),
    WM_K("11011", ChisoCount, false),          WM_K("11012", WorkTime, true),
    WM_K("11013", ChisoTime, true),            WM_K("11014", OverworkTime, true),
    WM_K("11015", NightOverworkTime, true),    WM_K("11016", HolidayOverworkTime, true),
    WM_K("11017", HolidayNightOverworkTime, true), WM_K("11018", LegalHolidayOverworkTime, true),
    WM_K("11019", LegalHolidayNightOverworkTime, true), WM_K("11020", LegalOverworkTime, true),
};
#undef WM_K

#define WM_P(code, col) {code, #col, offsetof(StPHEDINFO, col), false}
const HeaderItem kPhedShikyu[18] = {
    WM_P("12001", BasepayKin),          WM_P("12002", UpdownKinTaxation),
    WM_P("12003", UpdownKinTaxFree),    WM_P("12006", UsualOverworkKin),
    WM_P("12007", NightOverworkKin),    WM_P("12008", HolidayOverworkKin),
    WM_P("12009", HolidayNightOverworkKin), WM_P("12010", LegalHolidayOverworkKin),
    WM_P("12011", LegalHolidayNightOverworkKin), WM_P("12012", LegalOverworkKin),
    WM_P("12013", KekinKoujyo),         WM_P("12014", TisouKoujyo),
    WM_P("12015", TsukinhiKinTaxation), WM_P("12016", TsukinhiKinTaxFree),
    WM_P("12017", MealKinTaxation),     WM_P("12018", MealKinTaxFree),
    WM_P("12019", NightDutyTaxation),   WM_P("12020", NightDutyTaxFree),
};
#undef WM_P

#define WM_B(code, col) {code, #col, offsetof(StBHEDINFO, col), false}
const HeaderItem kBhedItems[7] = {
    WM_B("22001", BonusKin),      WM_B("23001", KenpoKinShain), WM_B("23002", KaigoKinShain),
    WM_B("23003", KoseiKinShain), WM_B("23004", KikinKinShain), WM_B("23005", KoyoKinShain),
    WM_B("23006", IncomeTaxJisitu),
};
#undef WM_B

bool PayReduces(const char* code) {
  return code && (std::strncmp(code, "12013", 5) == 0 || std::strncmp(code, "12014", 5) == 0) &&
         (code[5] == '\0' || code[5] == ' ');
}

}  // namespace dacr
