// The recipes of the two tallies' item lists, in column order, with the
// header column of each fixed entry.
#include "ClSyukeiTally.h"

namespace {

// Header-sourced entries.
constexpr SyukeiSrc Day(const char* code, int col, uint8_t width = 4) { return {'F', code, "", col, -1, -1, 2, width, 0}; }
constexpr SyukeiSrc Time(const char* code, int col) { return {'F', code, "", col, -1, -1, 1, 5, 0}; }
// An intCol of -1 marks the value as coming from a currency column. The second column stays -1
// unless the entry is a sum of two, as for 13001 and 23001.
constexpr SyukeiSrc Money(const char* code, int cur, int cur2 = -1) { return {'F', code, "", -1, cur, cur2, 0, 11, 0}; }
constexpr SyukeiSrc Sum(const char* key, const char* name, int cur) { return {'C', key, name, -1, cur, -1, 0, 11, 0}; }
// Kinds 4 to 6 get their own cell kind and width: 4 gives days with 4 digits, 5 counts with 6 and
// 6 times with 5. Any other kind falls through to money with 11 digits, which kinds 1 to 3 rely
// on.
constexpr SyukeiSrc Rows(int kind) {
  return {'R', "", "", -1, -1, -1, uint8_t(kind == 4 ? 2 : kind == 5 ? 4 : kind == 6 ? 1 : 0),
          uint8_t(kind == 4 ? 4 : kind == 5 ? 6 : kind == 6 ? 5 : 11), kind};
}

// RowsSrc(kind) returns rows[kind - 1], so the order must stay 1 to 6 without gaps: kind 6 is read
// from kRows[5].
const SyukeiSrc kRows[6] = {Rows(1), Rows(2), Rows(3), Rows(4), Rows(5), Rows(6)};
const SyukeiSrc kNencho[2] = {{'N', "年調年税", "年調年税額", -1, -1, -1, 0, 11, 0},
                              {'W', "源泉徴収", "源泉徴収税額", -1, -1, -1, 0, 11, 0}};

// Works on real arrays; given a pointer it would divide the pointer's size. The group counts
// follow by themselves when an entry is added to a recipe.
#define SYUKEI_N(a) static_cast<int>(sizeof(a) / sizeof(a)[0])
#define SYUKEI_FIXED(a) {a, SYUKEI_N(a), 0, false}
#define SYUKEI_ROWS(k) {nullptr, 0, k, false}

// ---- salary tally ----
const SyukeiSrc kPayKin1[] = {Day("11001", 1), Day("11002", 2), Day("11003", 3), Day("11004", 4),
                              Day("11005", 5), Day("11006", 7), Day("11007", 8), Day("11008", 6)};
// Display order and header order differ: 11009 comes first here but reads i[11], and 11011 comes
// last and reads i[9]. The column argument ties an entry to its value, not its position.
const SyukeiSrc kPayKin2[] = {Day("11009", 11, 5), Day("11010", 10, 5), Day("11011", 9, 5)};
const SyukeiSrc kPayKin3[] = {Time("11012", 12), Time("11013", 13), Time("11014", 14), Time("11015", 15), Time("11016", 16),
                              Time("11017", 17), Time("11018", 18), Time("11019", 19), Time("11020", 20)};
// The row groups cut the fixed entries into the runs that kintaiFixed counts: 8 before kind 4, 3
// more before kind 5 and 9 more before kind 6.
const SyukeiGroup kPayKin[] = {SYUKEI_FIXED(kPayKin1), SYUKEI_ROWS(4), SYUKEI_FIXED(kPayKin2), SYUKEI_ROWS(5),
                               SYUKEI_FIXED(kPayKin3), SYUKEI_ROWS(6)};

const SyukeiSrc kPaySku1[] = {Money("12001", 0)};
const SyukeiSrc kPaySku2[] = {Money("12015", 12), Money("12016", 13), Money("12017", 14), Money("12018", 15),
                              Money("12019", 16), Money("12020", 17), Money("12002", 1),  Money("12003", 2)};
const SyukeiSrc kPaySku3[] = {Money("12006", 3), Money("12007", 4),  Money("12008", 5),  Money("12009", 6), Money("12010", 7),
                              Money("12011", 8), Money("12012", 9), Money("12013", 10), Money("12014", 11)};
const SyukeiSrc kPaySkuSum[] = {Sum("課税支給", "課税支給計", 18), Sum("非税支給", "非税支給計", 19),
                                Sum("支給合計", "支給合計", 20)};
const SyukeiGroup kPaySku[] = {SYUKEI_FIXED(kPaySku1), SYUKEI_ROWS(1), SYUKEI_FIXED(kPaySku2),  SYUKEI_ROWS(2),
                               SYUKEI_FIXED(kPaySku3), SYUKEI_ROWS(3), SYUKEI_FIXED(kPaySkuSum)};

// 13001 is c[21] plus c[40]. Column 40 lies directly behind the nine summary columns, which take
// 31 to 39.
const SyukeiSrc kPayKoj1[] = {Money("13001", 21, 40), Money("13002", 22), Money("13003", 23), Money("13004", 24),
                              Money("13005", 25)};
const SyukeiSrc kPayKojSum[] = {Sum("社保合計", "社保合計", 26), Sum("課税対象", "課税対象額", 27)};
const SyukeiSrc kPayKoj2[] = {Money("13006", 28), Money("13007", 29)};
const SyukeiSrc kPayKojTotal[] = {Sum("控除合計", "控除合計", 30)};
// The kNencho group is written out because SYUKEI_FIXED sets nencho to false. Row kinds 1 to 3
// also occur in the payment list, so a kind alone does not tell which list an entry belongs to.
const SyukeiGroup kPayKoj[] = {SYUKEI_FIXED(kPayKoj1), SYUKEI_FIXED(kPayKojSum), {kNencho, 2, 0, true},
                               SYUKEI_FIXED(kPayKoj2), SYUKEI_ROWS(1), SYUKEI_ROWS(2), SYUKEI_ROWS(3),
                               SYUKEI_FIXED(kPayKojTotal)};

// Takes nine consecutive currency columns from b on: with 31, 差引支給 reads c[35] and the last entry
// c[39].
#define SYUKEI_SONOTA(b)                                                                                       \
  {                                                                                                             \
    Sum("前回端数", "前回端数", b), Sum("今回端数", "今回端数", b + 1), Sum("年末調整", "年末調整額", b + 2),         \
        Sum("その他合", "その他合計", b + 3), Sum("差引支給", "差引支給額", b + 4), Sum("実支給額", "実支給額", b + 5), \
        Sum("振込合計", "振込合計", b + 6), Sum("現金支給", "現金支給額", b + 7), Sum("現物支給", "現物支給額", b + 8) \
  }
const SyukeiSrc kPaySonota[9] = SYUKEI_SONOTA(31);

// ---- bonus tally ----
const SyukeiGroup kBonKin[] = {SYUKEI_ROWS(4), SYUKEI_ROWS(5), SYUKEI_ROWS(6)};
const SyukeiSrc kBonSku1[] = {Money("22001", 0)};
const SyukeiSrc kBonSkuSum[] = {Sum("課税支給", "課税支給計", 1), Sum("非税支給", "非税支給計", 2),
                                Sum("支給合計", "支給合計", 3)};
const SyukeiGroup kBonSku[] = {SYUKEI_FIXED(kBonSku1), SYUKEI_ROWS(1), SYUKEI_ROWS(2), SYUKEI_ROWS(3),
                               SYUKEI_FIXED(kBonSkuSum)};
// Same pattern as the salary list: the bonus summary takes c[13] to c[21], and the second column
// of 23001 is the next one, c[22].
const SyukeiSrc kBonKoj1[] = {Money("23001", 4, 22), Money("23002", 5), Money("23003", 6), Money("23004", 7),
                              Money("23005", 8)};
const SyukeiSrc kBonKojSum[] = {Sum("社保合計", "社保合計", 9), Sum("課税対象", "課税対象額", 10)};
const SyukeiSrc kBonKoj2[] = {Money("23006", 11)};
const SyukeiSrc kBonKojTotal[] = {Sum("控除合計", "控除合計", 12)};
const SyukeiGroup kBonKoj[] = {SYUKEI_FIXED(kBonKoj1), SYUKEI_FIXED(kBonKojSum), {kNencho, 2, 0, true},
                               SYUKEI_FIXED(kBonKoj2), SYUKEI_ROWS(1), SYUKEI_ROWS(2), SYUKEI_ROWS(3),
                               SYUKEI_FIXED(kBonKojTotal)};
const SyukeiSrc kBonSonota[9] = SYUKEI_SONOTA(13);

}  // namespace

// Several numbers here depend on the recipes and must change with them. The attendance limit 40 is
// 20 fixed entries plus 20 rows, and the payment limit 111 is 21 plus 90. The 8, 3 and 9 are the
// lengths of kPayKin1 to kPayKin3, and the zero-pay columns 20 and 30 are those of 支給合計 and 控除合計.
const StSyukeiTally kK020Tally = {
    &kK020Kind, true,
    {{kPayKin, SYUKEI_N(kPayKin), 40, 20, 1}, {kPaySku, SYUKEI_N(kPaySku), 111, 90, 2},
     {kPayKoj, SYUKEI_N(kPayKoj), 100, 90, 2}},
    kPaySonota, {8, 3, 9}, -25100, -25103, 84, 20, 30, 4, 8, 16, 3, kRows, true, true};
// Attendance has no fixed entries here, hence the three zeros and an entry limit of 0 that leaves
// the 20 rows to bound it. The payment limit 48 is 4 fixed entries plus 44 rows. The zero-pay
// columns 3 and 12 are again 支給合計 and 控除合計.
const StSyukeiTally kK030Tally = {
    &kK030Kind, false,
    {{kBonKin, SYUKEI_N(kBonKin), 0, 20, 1}, {kBonSku, SYUKEI_N(kBonSku), 48, 44, 2},
     {kBonKoj, SYUKEI_N(kBonKoj), 49, 40, 2}},
    kBonSonota, {0, 0, 0}, -25200, -25203, 4, 3, 12, 0, 4, 12, 1, kRows, false, false};
