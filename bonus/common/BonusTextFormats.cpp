// The bonus export formats (see BonusTextFormats.h), made once from the
// widths and offsets of their columns, and the record filling that every
// bonus export shares.
#include "BonusTextFormats.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "win/cstring.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace bonustext {
namespace {

// Builds the static column tables once, gives each export its own records and accessors, and
// writes values into those records by column number. A column's offset and size decide where its
// bytes go, and the size of a text field includes the terminator. A caller runs MakeSet first, may
// then turn line columns into time texts with UseTimeSlot, and only after that fills the records
// through Put, PutValue and PutHead. Clear wipes a record for reuse.
StTAFormat FormatEntry(const char* name, int32_t width, int32_t offset, int32_t size, int32_t kind) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = width, f.offset = offset, f.size = size, f.kind = kind, f.selected = 1;
  return f;
}

// Each field starts where the previous one ends. The last numeric title (i = 70) is at 145 + 15 *
// 70 = 1195 and ends at 1210, where the first message starts; in the line it is at 157 + 8 * 70 =
// 717 and ends at 725. Widening a field means moving the later offsets and the record sizes in the
// header.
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
      // i counts from 0 after the fixed columns: 0-39 become 勤怠項目名1-40, 40-62 become 支給項目名1-23,
      // 63-65 take the insurance names and 66-70 the totals.
      if (i < 40) std::snprintf(name, sizeof name, "勤怠項目名%d", i + 1);
      else if (i < 63) std::snprintf(name, sizeof name, "支給項目名%d", i - 39);
      else if (i < 66) std::snprintf(name, sizeof name, "%s", kInsurance[i - 63]);
      else std::snprintf(name, sizeof name, "%s", kTotals[i - 66]);
      title[k] = FormatEntry(name, 14, 145 + 15 * i, 15, 0);
      // In the line these are kind 1 with 8 bytes, the raw int64 that PutValue copies, while the
      // title above stays a 15-byte text.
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

long TooMany() {
  ClMsgMgr::Instance()->SetDtlMsg(kTooMany);
  return -10031;
}

}  // namespace

const StTAFormat* HeadFormat() { return All().head; }
const StTAFormat* TitleFormat() { return All().title; }
const StTAFormat* LineFormat() { return All().line; }

long MakeSet(TextSet* set, long n, bool messages) {
  if (!set) return -10007;
  if (n < kFixed + (messages ? 2 : 0)) return -10007;
  if (n >= 80) return TooMany();
  auto table = [&](const StTAFormat* all) {
    // With messages and n = 10 this takes entries 0-7 and then the two message entries, so the
    // messages end up in the last two columns; without messages it takes entries 0-9.
    std::vector<StTAFormat> t(all, all + (messages ? n - 2 : n));
    if (messages) {
      t.push_back(all[kMessage1]);
      t.push_back(all[kMessage2]);
    }
    return t;
  };
  const std::vector<StTAFormat> titles = table(TitleFormat()), lines = table(LineFormat());
  set->fields = n;
  set->headAcr.reset(new (std::nothrow) ClTextAccessor("TR0230OH", HeadFormat(), kHeadCount, set->head, sizeof set->head));
  set->titleAcr.reset(new (std::nothrow) ClTextAccessor("TR021031OH", titles.data(), n, set->title, sizeof set->title));
  set->lineAcr.reset(new (std::nothrow) ClTextAccessor("TR020030OB", lines.data(), n, set->line, sizeof set->line));
  if (!set->headAcr || !set->titleAcr || !set->lineAcr) return -10000;
  return 0;
}

void Put(ClTextAccessor* a, long column, const char* text) {
  if (!a || column < 0 || column >= a->GetFormatCount()) return;
  const StTAFormat& f = a->GetFormat()[column];
  if (f.size <= 0) return;
  char* at = reinterpret_cast<char*>(a->GetRecord()) + f.offset;
  // Zeroing the whole field and copying at most size - 1 bytes keeps the text terminated and
  // removes the tail of a longer earlier value.
  std::memset(at, 0, static_cast<size_t>(f.size));
  // Never half a double-byte character at the cut.
  size_t n = 0;
  for (const char* p = text ? text : ""; *p;) {
    const auto c = static_cast<unsigned char>(*p);
    // A Shift-JIS lead byte takes its successor along unless the string ends there. With size 5,
    // "abc" plus a two-byte character stops after abc, since 3 + 2 exceeds 4.
    const size_t w = ((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) && p[1] ? 2 : 1;
    if (n + w > static_cast<size_t>(f.size) - 1) break;
    std::memcpy(at + n, p, w);
    n += w, p += w;
  }
}

void PutValue(ClTextAccessor* a, long column, int64_t value, bool time, int digits) {
  if (!a || column < 0 || column >= a->GetFormatCount()) return;
  const StTAFormat& f = a->GetFormat()[column];
  // Amount fields take the scaled integer as it is; time and digits matter only for text fields.
  if (f.kind == 1 && f.size == 8) {
    std::memcpy(a->GetRecord() + f.offset, &value, 8);
    return;
  }
  CString t;
  if (time) {
    CY cy{};
    cy.int64 = value;
    CConvertTime::ConvertTime(t, cy, 11, false, 0);
  } else {
    // Whole units and the decimals the column shows, truncated.
    const bool minus = value < 0;
    // Negating in unsigned arithmetic avoids overflow for the smallest int64 value.
    const uint64_t u = minus ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char buf[48];
    if (digits <= 0) {
      std::snprintf(buf, sizeof buf, "%s%" PRIu64, minus ? "-" : "", u / 10000);
    } else {
      static const uint64_t kScale[5] = {1, 1000, 100, 10, 1};
      const int d = digits > 4 ? 4 : digits;
      // value carries four implied decimals: 1234567 with digits 2 gives 123 and 4567 / 100 = 45,
      // so 123.45. The sign is printed separately because -0.5 has a whole part of 0.
      std::snprintf(buf, sizeof buf, "%s%" PRIu64 ".%0*" PRIu64, minus ? "-" : "", u / 10000, d, u % 10000 / kScale[d]);
    }
    t = buf;
  }
  Put(a, column, t.GetString());
}

// Wipes from the record's start to the furthest field end, gaps included, so the old place of a
// column moved by UseTimeSlot is cleared too.
void Clear(ClTextAccessor* a) {
  if (!a) return;
  long end = 0;
  for (long i = 0; i < a->GetFormatCount(); ++i) {
    const StTAFormat& f = a->GetFormat()[i];
    if (f.offset + f.size > end) end = f.offset + f.size;
  }
  std::memset(a->GetRecord(), 0, static_cast<size_t>(end));
}

// Slot 0 lies at 809 and slot 9 at 944, ending at 959, the line record's size. Kind 0 makes
// PutValue write text instead of the 8-byte amount. *slot advances only on success.
long UseTimeSlot(ClTextAccessor* line, long column, long* slot) {
  if (!line || !slot || column < 0 || column >= line->GetFormatCount()) return -10007;
  if (*slot >= kTimeSlots) return TooMany();
  StTAFormat& f = line->GetFormat()[column];
  f.kind = 0;
  f.offset = static_cast<int32_t>(kTimeAt + kTimeSize * (*slot)++);
  f.size = kTimeSize;
  return 0;
}

void PutHead(ClTextAccessor* head, long yearCount, bool western, long payYmd, const char* bonusName, long bumonID) {
  CConvYmd conv;
  char text[128];
  if (western) {
    // yearCount is year * 100 + round, so 202401 prints as 2024年1回.
    std::snprintf(text, sizeof text, "賞与年回 %ld年%ld回", yearCount / 100, yearCount % 100);
  } else {
    // The era year is derived from the pay date, not from yearCount.
    std::snprintf(text, sizeof text, "賞与年回 %s年%ld回", conv.EraYear(payYmd).c_str(), yearCount % 100);
  }
  Put(head, 0, text);
  std::snprintf(text, sizeof text, "賞与名称 %s", bonusName ? bonusName : "");
  Put(head, 1, text);
  CString date;
  if (western) conv.ConvSeireki(date, payYmd, 3);
  else conv.ConvWareki(date, payYmd, 3);
  std::snprintf(text, sizeof text, "支給日 %s", date.GetString());
  Put(head, 2, text);
  char bumon[64] = {};
  if (bumonID) ClGyomuMgr::Instance()->GetBumonShortName(bumonID, bumon);
  std::snprintf(text, sizeof text, "所属 %s", bumonID ? bumon : "全社");
  Put(head, 3, text);
}

const char* ShugyoText(int32_t code) {
  static const struct {
    int32_t code;
    const char* text;
  } kStatus[] = {{1, "在職"},
                 {2, "休職（支給あり）"},
                 {4, "休職（支給なし）"},
                 {8, "退職"},
                 {16, "退職（死亡）"},
                 {32, "育児休業（支給あり）"},
                 {34, "育児休業（支給なし）"},
                 {48, "産前産後休業（支給あり）"},
                 {50, "産前産後休業（支給なし）"},
                 {64, "退職（育児休業（支給あり））"},
                 {66, "退職（育児休業（支給なし））"},
                 {96, "退職（産前産後休業（支給あり））"},
                 {98, "退職（産前産後休業（支給なし））"},
                 {128, "退職（死亡‐育児休業（支給あり））"},
                 {130, "退職（死亡‐育児休業（支給なし））"},
                 {144, "退職（死亡‐産前産後休業（支給あり））"},
                 {146, "退職（死亡‐産前産後休業（支給なし））"}};
  // The codes have gaps, so they are searched by value instead of serving as an index.
  for (const auto& s : kStatus)
    if (s.code == code) return s.text;
  return "不明";
}

const char* ShainTypeText(int32_t type) {
  static const char* const kTypes[] = {"役員",
                                       "役員兼従業員（販管部門）",
                                       "役員兼従業員（製造部門）",
                                       "従業員（販管部門常用）",
                                       "従業員（販管部門臨時）",
                                       "従業員（製造部門常用）",
                                       "従業員（製造部門臨時）",
                                       "専従者給与対象者"};
  return type >= 1 && type <= 8 ? kTypes[type - 1] : "";
}

const char* LockText(int32_t lock) { return lock ? "賞与ロックON" : "賞与ロックOFF"; }

}  // namespace bonustext
