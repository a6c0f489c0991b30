// The field layouts of the history-item definitions: items, history
// sections, history details and the details of each item 1001..1026.
#include "ClJ110Proc.h"

namespace {

// Field codes of the records.
enum : int32_t { kId = 1, kSub = 2, kItemName = 6, kHistName = 7, kHistKana = 8, kName = 8, kText3 = 10,
                 // Numbers are unique only within one record type: 8 is both kHistKana and kName,
                 // and 10 both kText3 and kHtdtKana. A field code therefore has to be read
                 // together with the record's kind.
                 kAbbr = 12, kFrom = 13, kTo = 14, kSel1 = 15, kAmount = 17, kHtdtName = 9, kHtdtKana = 10 };

// A key row: digits only, right-aligned, refused when zero or negative, and locked while an
// existing record is changed.
constexpr StJ110COLINFO Code(const char* title, short digits, int32_t field, const char* sample) {
  return {title, "C", 2, 1, digits, 0, 0, 1, 1, 1, field, 0, sample};
}
// Check bit 2 makes the name mandatory. Kind 4 also copies its first 10 bytes into the following
// row, so the abbreviation must come directly after such a name.
constexpr StJ110COLINFO Name(const char* title, short len, short kind = 0, int32_t field = kName) {
  return {title, "N", 0, 0, len, 0, kind, 0, 2, 1, field, 0, "ＮＮＮＮＮＮＮＮＮＮ"};
}
// Has no checks and may stay empty. Place it right after its name, because the dialog links a kana
// row to the row above.
constexpr StJ110COLINFO Kana(const char* title, int32_t field) {
  return {title, "K", 3, 0, 30, 0, 0, 0, 0, 0, field, 0, ""};
}
constexpr StJ110COLINFO kCode3 = Code("コード", 3, kSub, "000");
constexpr StJ110COLINFO kAbbrField = {"略称", "R", 0, 0, 10, 0, 0, 0, 0, 1, kAbbr, 0, "ＮＮＮＮＮ"};
constexpr StJ110COLINFO kFromField = {"設立年月日", "S", 1, 0, 10, 0, 1, 0, 0, 1, kFrom, 0, "0000/00/00"};
// Check bit 8 compares this date with the row above, so it must directly follow kFromField.
constexpr StJ110COLINFO kToField = {"廃止年月日", "E", 1, 0, 10, 0, 1, 0, 8, 1, kTo, 0, "0000/00/00"};

// In each table the order of the entries is the order of the rows on the dialog.
const StJ110COLINFO kItems[] = {Code("項目コード", 3, kId, "000"), Name("項目名称", 20, 0, kItemName)};
const StJ110COLINFO kHists[] = {Code("履歴コード", 2, kId, "00"), Name("履歴名称", 30, 0, kHistName),
                                Kana("履歴カナ名称", kHistKana)};
const StJ110COLINFO kHtdts[] = {Code("コード", 2, kSub, "00"), Name("名称", 30, 0, kHtdtName),
                                Kana("カナ名称", kHtdtKana)};

// The third row is a pull-down filled from list 34; with no check bits set, it may be left
// unchosen.
const StJ110COLINFO k1001[] = {kCode3, Name("区分名称", 20),
                               {"パート管理", "P", 1, 0, 20, 1, 0, 0, 0, 1, kSel1, 34, "パート管理する"}};
const StJ110COLINFO k1002[] = {kCode3, Name("退職理由", 20)};
const StJ110COLINFO k1003[] = {kCode3, Name("区分名称", 10)};
const StJ110COLINFO k1004[] = {kCode3, Name("区分名称", 10)};
const StJ110COLINFO k1005[] = {kCode3, Name("国名", 40)};
const StJ110COLINFO k1006[] = {kCode3, Name("続柄名称", 20, 4), kAbbrField};
const StJ110COLINFO k1007[] = {kCode3, Name("手段", 30)};
const StJ110COLINFO k1008[] = {kCode3, Name("学歴区分", 20)};
const StJ110COLINFO k1009[] = {kCode3, Name("業種名", 30)};
const StJ110COLINFO k1010[] = {kCode3, Name("賞罰名", 40)};
const StJ110COLINFO k1011[] = {kCode3, Name("職業名", 30)};
const StJ110COLINFO k1012[] = {kCode3, Name("区分名称", 10)};
const StJ110COLINFO k1013[] = {kCode3, Name("異動事由", 20)};
// Uses both row pairs that depend on order: name with abbreviation, then start with end date. Its
// code has 4 digits where the other details have 3 or fewer.
const StJ110COLINFO k1014[] = {Code("コード", 4, kSub, "0000"), Name("役職名称", 20, 4), kAbbrField, kFromField,
                               kToField};
const StJ110COLINFO k1015[] = {kCode3, Name("職種名称", 20), kFromField, kToField};
const StJ110COLINFO k1016[] = {kCode3, Name("一般職種名称", 30)};
const StJ110COLINFO k1017[] = {kCode3, Name("休職事由", 20)};
const StJ110COLINFO k1018[] = {kCode3, Name("教育研修名称", 40)};
// The amount is kind 2 with length 8, so the dialog keeps it within 0 to 99,999,999.
const StJ110COLINFO k1019[] = {kCode3, Name("資格名称", 40),
                               {"手当金額", "T", 1, 1, 8, 0, 2, 0, 0, 1, kAmount, 0, "99,999,999"},
                               {"認定機関", "A", 0, 0, 40, 0, 0, 0, 0, 1, kText3, 0, "ＮＮＮＮＮＮＮＮＮＮ"}};
const StJ110COLINFO k1020[] = {kCode3, Name("改定事由", 10)};
const StJ110COLINFO k1021[] = {kCode3, Name("給与項目名称", 20)};
const StJ110COLINFO k1022[] = {Code("種別コード", 3, kSub, "000"), Name("種別名称", 20)};
const StJ110COLINFO k1023[] = {kCode3, Name("利用目的", 40)};
const StJ110COLINFO k1024[] = {kCode3, Name("収集状況", 40)};
const StJ110COLINFO k1025[] = {kCode3, Name("身元確認書類", 40)};
const StJ110COLINFO k1026[] = {kCode3, Name("番号確認書類", 40)};

// Points into the static tables above and owns nothing.
struct Layout {
  const StJ110COLINFO* fields;
  short count;
};
// Takes the count from the array itself, so an added row is counted automatically; the dialog has
// room for 13.
template <size_t N>
constexpr Layout J110Layout(const StJ110COLINFO (&a)[N]) {
  return {a, static_cast<short>(N)};
}
// Position is the only link to the item id: entry 0 belongs to 1001 and entry 25 to 1026. A table
// inserted out of order would shift all those after it.
const Layout kDetails[26] = {
    J110Layout(k1001), J110Layout(k1002), J110Layout(k1003), J110Layout(k1004), J110Layout(k1005),
    J110Layout(k1006), J110Layout(k1007), J110Layout(k1008), J110Layout(k1009), J110Layout(k1010),
    J110Layout(k1011), J110Layout(k1012), J110Layout(k1013), J110Layout(k1014), J110Layout(k1015),
    J110Layout(k1016), J110Layout(k1017), J110Layout(k1018), J110Layout(k1019), J110Layout(k1020),
    J110Layout(k1021), J110Layout(k1022), J110Layout(k1023), J110Layout(k1024), J110Layout(k1025),
    J110Layout(k1026)};

}  // namespace

// Returns 0, or -1 for an unknown kind or item, in which case the outputs are left untouched.
// Either output pointer may be null. The returned layout is static and must not be freed.
long GetJ110ColumnInfo(short kind, long id, const StJ110COLINFO** layout, short* count) {
  Layout l{};
  switch (kind) {
    case 0: l = J110Layout(kItems); break;
    case 1: l = J110Layout(kHists); break;
    case 3: l = J110Layout(kHtdts); break;
    case 2:
      // Only kind 2 looks at the id. The range test has to precede the lookup, which turns 1014
      // into index 13.
      if (id < 1001 || id > 1026) return -1;
      l = kDetails[id - 1001];
      break;
    default: return -1;
  }
  if (layout) *layout = l.fields;
  if (count) *count = l.count;
  return 0;
}
