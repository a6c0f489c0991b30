// The bonus export formats (see BonusTextFormats.h), made once from the
// widths and offsets of their columns.
#include "BonusTextFormats.h"

#include <cstdio>

namespace bonustext {
namespace {

StTAFormat FormatEntry(const char* name, int32_t width, int32_t offset, int32_t size, int32_t kind) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = width, f.offset = offset, f.size = size, f.kind = kind, f.selected = 1;
  return f;
}

struct Formats {
  StTAFormat head[kHeadCount], title[kEntries], line[kEntries];
  Formats() {
    head[0] = FormatEntry("賞与年回", 26, 0, 27, 0);
    head[1] = FormatEntry("賞与名称", 50, 27, 51, 0);
    head[2] = FormatEntry("支給日", 24, 78, 25, 0);
    head[3] = FormatEntry("所属", 35, 103, 36, 0);
    static const struct {
      const char* name;
      int32_t titleWidth, titleAt, lineWidth, lineAt;
    } kFixedColumns[kFixed] = {{"社員コード", 11, 0, 11, 0},   {"氏名", 31, 12, 31, 12},
                               {"所属", 31, 44, 31, 44},         {"就業区分", 26, 76, 38, 76},
                               {"従業員区分", 26, 103, 26, 115}, {"賞与ロック", 14, 130, 14, 142}};
    for (int k = 0; k < kFixed; ++k) {
      const auto& c = kFixedColumns[k];
      title[k] = FormatEntry(c.name, c.titleWidth, c.titleAt, c.titleWidth + 1, 0);
      line[k] = FormatEntry(c.name, c.lineWidth, c.lineAt, c.lineWidth + 1, 0);
    }
    static const char* const kTotals[] = {"課税対象額", "労保対象額", "課税支給累計", "社保控除累計", "所得税累計"};
    static const char* const kInsurance[] = {"基本保険料", "特定保険料", "調整保険料"};
    for (int k = kFixed; k < kMessage1; ++k) {
      char name[32];
      const int i = k - kFixed;
      if (i < 40) std::snprintf(name, sizeof name, "勤怠項目名%d", i + 1);
      else if (i < 63) std::snprintf(name, sizeof name, "支給項目名%d", i - 39);
      else if (i < 66) std::snprintf(name, sizeof name, "%s", kInsurance[i - 63]);
      else std::snprintf(name, sizeof name, "%s", kTotals[i - 66]);
      title[k] = FormatEntry(name, 14, 145 + 15 * i, 15, 0);
      line[k] = FormatEntry(i == 67 ? "雇用対象額" : name, 14, 157 + 8 * i, 8, 1);
    }
    title[kMessage1] = FormatEntry("個人ﾒｯｾｰｼﾞ1", 41, 1210, 42, 0);
    title[kMessage2] = FormatEntry("個人ﾒｯｾｰｼﾞ2", 41, 1252, 42, 0);
    line[kMessage1] = FormatEntry("個人ﾒｯｾｰｼﾞ1", 41, 725, 42, 0);
    line[kMessage2] = FormatEntry("個人ﾒｯｾｰｼﾞ2", 41, 767, 42, 0);
  }
};

const Formats& All() {
  static const Formats f;
  return f;
}

}  // namespace

const StTAFormat* HeadFormat() { return All().head; }
const StTAFormat* TitleFormat() { return All().title; }
const StTAFormat* LineFormat() { return All().line; }

}  // namespace bonustext
