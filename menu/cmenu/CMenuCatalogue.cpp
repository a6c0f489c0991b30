// The calendar menu's function catalogue and its schedule rules.
#include "cmenu/CMenuCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "TblRecords.h"
#include "res/CMenu_res.h"
#include "wlib/check.h"

namespace cmenu {
namespace {

const StCMenuNoto kCMenuNotos[] = {
    {0, "ファイル", 0, 0},
    {1010, "新規作成", 32779, 12515},
    {1020, "データ選択", 32780, 12516},
    {1030, "データインポート", 32982, 12522},
    {1040, "データエクスポート", 32983, 12523},
    {1050, "利用者設定", 32781, 12517},
    {1060, "環境設定", 32778, 12518},
    {1070, "データバックアップ", 32789, 12519},
    {1080, "データ復元", 32797, 12520},
    {1090, "データ\r\nメンテナンス", 32802, 12521},
    {1130, "Vaultmere勤怠連携", 33029, 12818},
    {0, "設定", 0, 0},
    {2010, "会社情報設定", 32805, 12532},
    {2020, "給与規定", 32806, 12533},
    {2030, "グループ\r\n支給日設定", 32811, 12534},
    {2040, "項目設定", 32812, 12535},
    {2050, "グループ別\r\n項目設定", 32813, 12536},
    {13100, "就業グループ設定", 32994, 12551},
    {13110, "履歴項目設定", 33002, 12552},
    {2060, "部門設定", 32825, 12537},
    {2070, "役職設定", 32820, 12538},
    {2080, "金融機関設定", 32818, 12539},
    {2090, "市町村設定", 32817, 12540},
    {2100, "社員情報設定\r\n(個別入力)", 32816, 12541},
    {2130, "社員情報設定\r\n(一覧入力)", 32988, 12544},
    {2110, "有休日数管理", 32815, 12542},
    {2120, "明細書レイアウト", 32814, 12543},
    {2140, "他社製品データ\r\n取り込み", 32989, 12545},
    {1140, "マイナンバー設定", 33030, 12820},
    {0, "給与", 0, 0},
    {3020, "給与データ入力\r\n(台帳形式)", 32832, 12586},
    {3030, "給与データ入力\r\n(一覧形式)", 32833, 12587},
    {3040, "給与銀行振込", 32834, 12588},
    {3050, "給与金種表", 32835, 12589},
    {3060, "地方税集計表", 32836, 12590},
    {3070, "昇給遡り計算", 32837, 12591},
    {3080, "昇給\r\nシミュレーション", 32838, 12592},
    {3090, "昇給通知書", 32839, 12593},
    {3100, "勤怠データ\r\n取り込み", 32984, 12594},
    {3110, "住民税設定", 32990, 12905},
    {0, "賞与", 0, 0},
    {4010, "賞与設定", 32840, 12580},
    {4020, "賞与データ入力\r\n(台帳形式)", 32867, 12581},
    {4030, "賞与データ入力\r\n(一覧形式)", 32868, 12582},
    {4040, "賞与銀行振込", 32843, 12583},
    {4050, "賞与金種表", 32846, 12584},
    {4060, "賞与\r\nシミュレーション", 32847, 12585},
    {0, "年調", 0, 0},
    {5010, "年調年度指定", 32848, 12500},
    {5014, "扶養控除申告書入力", 33021, 12807},
    {5016, "保険料控除申告書入力", 33022, 12809},
    {5020, "年調データ入力", 32850, 12501},
    {5030, "還付金明細書", 32854, 12504},
    {5040, "還付金銀行振込", 32852, 12502},
    {5050, "還付金金種表", 32853, 12503},
    {5070, "源泉徴収簿", 32858, 12505},
    {5080, "源泉徴収票", 32857, 12506},
    {5090, "合計表", 32856, 12507},
    {5100, "総括表", 32855, 12508},
    {5110, "所得税\r\n過不足一覧表", 32894, 12509},
    {5120, "年末調整Taskpilot", 33028, 12816},
    {0, "社保・労保", 0, 0},
    {6010, "算定基礎届", 32859, 12563},
    {6020, "月額変更届", 32860, 12564},
    {6030, "健康保険\r\n資格取得届", 32862, 12566},
    {6040, "健康保険\r\n資格喪失届", 32863, 12567},
    {6050, "健康保険\r\n被扶養者届", 32864, 12568},
    {6060, "社会保険料合計表", 32861, 12565},
    {6070, "社保標準報酬\r\n比較表", 32865, 12569},
    {6080, "賞与支払届", 32985, 12570},
    {7010, "労働保険料\r\n算定基礎賃金", 32958, 12560},
    {7020, "労働保険料\r\n合計表", 32890, 12561},
    {7030, "雇用保険\r\n離職証明書", 32891, 12562},
    {0, "管理資料", 0, 0},
    {8010, "所得税\r\n領収済通知書", 32869, 12553},
    {8020, "給与集計表", 32870, 12554},
    {8030, "賞与集計表", 32871, 12555},
    {8050, "年間賃金台帳", 32873, 12556},
    {8060, "年俸一覧表", 32874, 12557},
    {8070, "社員名簿一覧表", 32875, 12558},
    {8090, "電子申告", 33020, 12559},
    {0, "人事", 0, 0},
    {13010, "社員履歴設定", 32995, 12546},
    {13040, "辞令・証明書発行", 32996, 12547},
    {13050, "ビジネスフォーム集", 32997, 12548},
    {13080, "社員一覧表", 32998, 12549},
    {13090, "社員分析表", 32999, 12550},
    {0, "就業", 0, 0},
    {14010, "カレンダー設定", 33001, 12510},
    {14030, "予定実績管理", 33003, 12511},
    {14040, "勤務予定管理", 33004, 12512},
    {14060, "タイムカードデータ\r\n取り込み", 33005, 12513},
    {14070, "タイムカード入力", 33006, 12514},
    {0, "パート管理", 0, 0},
    {15010, "就業グループ設定", 33007, 12571},
    {15030, "履歴項目設定", 33008, 12572},
    {15050, "パート社員履歴設定", 33009, 12573},
    {15070, "ビジネスフォーム集", 33010, 12574},
    {15090, "パート社員一覧表", 33011, 12575},
    {15110, "カレンダー設定", 33012, 12576},
    {15130, "パート勤務予定管理", 33013, 12577},
    {15150, "タイムカードデータ\r\n取り込み", 33014, 12578},
    {15160, "タイムカード入力", 33015, 12579},
    {0, "ツール", 0, 0},
    {9020, "Accorva\r\n仕訳データ作成", 32878, 12596},
    {9030, "計算条件テーブル\r\nメンテナンス", 32886, 12601},
    {9040, "過去帳票表示", 32880, 12598},
    {9050, "給与台帳入力\r\n(過去分)", 32881, 12599},
    {9060, "賞与台帳入力\r\n(過去分)", 32882, 12600},
    {9070, "操作ログ表示", 32879, 12597},
    {9110, "登録料額表示", 32960, 12602},
    {0, "", 0, 0},
};
static_assert(std::size(kCMenuNotos) == 112);

const int kCMenuFixedDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

const StCMenuNoto* Catalogue(int* count) {
  if (count) *count = static_cast<int>(std::size(kCMenuNotos));
  return kCMenuNotos;
}

const StCMenuNoto* FindNoto(long number) {
  for (const auto& n : kCMenuNotos)
    if (n.number == number && number != 0) return &n;
  return nullptr;
}

std::string OneLineName(const char* name) {
  std::string s = name ? name : "";
  size_t at = s.find("\r\n");
  if (at != std::string::npos) s.erase(at, 2);
  return s;
}

std::array<int32_t, 20> FunctionSlots(const StSCDLTINFO* record) {
  std::array<int32_t, 20> slots{};
  std::memcpy(slots.data(), &record->FunctionCode1, sizeof(int32_t) * slots.size());
  return slots;
}
void SetFunctionSlot(StSCDLTINFO* record, size_t slot, int32_t function) {
  if (slot < 20) std::memcpy(reinterpret_cast<char*>(&record->FunctionCode1) + slot * sizeof function, &function, sizeof function);
}

int FixedMonthDays(int month) { return month >= 1 && month <= 12 ? kCMenuFixedDays[month - 1] : 0; }

int MonthDays(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month != 2) return kCMenuFixedDays[month - 1];
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return leap ? 29 : 28;
}

int NormaliseMonthDay(int code) {
  int m = code / 100, d = code % 100;
  if (m == 0 || d == 0) m = d = 1;
  if (m != 99 && d == 99) d = FixedMonthDays(m);
  if (d != 99) {
    if (m != 99) d = std::min(d, FixedMonthDays(m));
    else if (d > 27) d = 99;
  }
  return m * 100 + d;
}

std::vector<Choice> MonthChoices() {
  std::vector<Choice> out;
  char buf[16];
  for (int m = 1; m <= 12; ++m) {
    std::snprintf(buf, sizeof buf, "%2d月", m);
    out.push_back({buf, m});
  }
  out.push_back({"毎月", 99});
  return out;
}

std::vector<Choice> DayChoices(int month) {
  std::vector<Choice> out;
  char buf[16];
  int last = month == 99 ? 28 : FixedMonthDays(month);
  for (int d = 1; d < last; ++d) {
    std::snprintf(buf, sizeof buf, "%2d日", d);
    out.push_back({buf, d});
  }
  if (month == 99) {
    out.push_back({"月末", 99});
  } else {
    std::snprintf(buf, sizeof buf, "%2d日", last);
    out.push_back({buf, 99});
  }
  return out;
}

std::string MonthDayText(int code) {
  int m = code / 100, d = code % 100;
  char buf[32];
  std::string out = m == 99 ? "毎月" : (std::snprintf(buf, sizeof buf, "%02d月", m), buf);
  if (d == 99) {
    if (m == 99) return out + "月末";
    std::snprintf(buf, sizeof buf, "%02d日", FixedMonthDays(m));
  } else {
    std::snprintf(buf, sizeof buf, "%02d日", d);
  }
  return out + buf;
}

const StSCDLTINFO* ScheduleOfDay(const StSCDLTINFO* month, long count, int day, int lastDay) {
  for (long i = 0; month && i < count; ++i) {
    int part = month[i].MonthDay % 100;
    if (part == day || (day == lastDay && part == 99)) return &month[i];
  }
  return nullptr;
}

long StepMonth(long current, long today, int step) {
  if (step == 0) return today;
  int y = static_cast<int>(current / 10000), m = static_cast<int>(current / 100 % 100), d = static_cast<int>(current % 100);
  m += step;
  if (m == 0) m = 12, --y;
  if (m == 13) m = 1, ++y;
  d = std::min(d, MonthDays(y, m));
  long ym = y * 100L + m, todayYm = today / 100;
  // Year-months compared as yyyymm: 1000 is ten years either way.
  if (ym > todayYm + 1000 || ym < todayYm - 1000) return -10611;
  return ym * 100 + d;
}

int NextFreeNumber(const std::vector<int32_t>& used) {
  if (used.empty()) return 1;
  if (used.back() + 1 < 100) return used.back() + 1;
  for (int n = 1; n <= 99; ++n)
    if (std::find(used.begin(), used.end(), n) == used.end()) return n;
  return 0;
}

long ValidateSchedule(const ScheduleInput& in, const ScheduleChecks& checks, unsigned* control) {
  // Numbers run from 1 to 99, so 99 stored schedules leave no room for a new one.
  if (in.isNew && in.stored >= 99) return *control = IDC_SETUP_LIST, -10610;
  CCheck check;
  if (check.CheckSpace(in.numberText.c_str())) return *control = IDC_SETUP_NO, -10608;
  if (!check.DataCheck(in.numberText.c_str(), static_cast<LONG>(1), static_cast<LONG>(99))) return *control = IDC_SETUP_NO, -10607;
  const int number = std::atoi(in.numberText.c_str());
  if (in.isNew) {
    long taken = checks.numberTaken(number);
    if (taken < 0) return *control = IDC_SETUP_NO, taken;
    if (taken > 0) return *control = IDC_SETUP_NO, -10606;
  }
  if (check.CheckSpace(in.name.c_str())) return *control = IDC_SETUP_NAME, -10609;
  if (in.dated) {
    long used = checks.codeUsed(number, in.monthDay);
    if (used < 0) return *control = IDC_SETUP_DAY, used;
    if (used > 0) return *control = IDC_SETUP_DAY, -10612;
  }
  *control = 0;
  return 0;
}

}  // namespace cmenu
