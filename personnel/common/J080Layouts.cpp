// The body field table of the employee list's export, and the three layouts
// made from it.
#include "J080Layouts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Short makers for the table.
J080BodyField L(const char* n, int len, int text, J080Kind k = kJ080KindText) {
  return {n, static_cast<int16_t>(len), k, kJ080List, static_cast<int16_t>(text)};
}
// The kind follows from the source: amounts and codes are stored as numbers, while the other
// sources, the dates among them, stay text with the length given here.
J080BodyField V(const char* n, int len, int row, J080Source s = kJ080Text) {
  J080Kind k = s == kJ080Amount ? kJ080KindAmount : s == kJ080Code ? kJ080KindInt : kJ080KindText;
  return {n, static_cast<int16_t>(len), k, s, static_cast<int16_t>(row)};
}
J080BodyField S(const char* n, int len, int which) {
  return {n, static_cast<int16_t>(len), kJ080KindText, kJ080Special, static_cast<int16_t>(which)};
}

std::vector<J080BodyField> Make() {
  // The fields keep only c_str pointers, so the strings have to outlive Make. It must also run
  // just once, as it does from J080BodyFields: a second run would append to names, move the
  // strings and leave the first run's pointers dangling.
  static std::vector<std::string> names;  // the repeated groups' names live here
  const char* const d[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // 60 * 3 + 12 * 2 + 5 * 2 = 214 names, in that order: pay items from 0, months from 180, bonuses
  // from 204.
  names.reserve(220);
  for (int k = 1; k <= 60; ++k)
    for (const char* f : {"種別", "名称", "金額"}) names.push_back(std::string("給与-") + f + std::to_string(k));
  for (int m = 1; m <= 12; ++m)
    for (const char* f : {"支給日", "支給額"})
      names.push_back("年収-" + (m <= 9 ? std::string(d[m - 1]) : std::to_string(m)) + "月度給与" + f);
  for (int r = 1; r <= 5; ++r)
    for (const char* f : {"支給日", "支給額"}) names.push_back(std::string("年収-第") + d[r - 1] + "回賞与" + f);

  // The list row's texts by index (ClJ080Proc::ListText).
  std::vector<J080BodyField> v = {
      L("社員基本情報-社員コード", 6, -1, kJ080KindInt), L("社員基本情報-氏名", 31, 0),
      L("社員基本情報-フリガナ", 31, 1), L("社員基本情報-性別", 5, 2), L("社員基本情報-生年月日", 11, 3),
      L("社員基本情報-年齢", 5, 4), L("社員基本情報-所属", 31, 5), L("社員基本情報-就業グループ", 31, 6),
      L("社員基本情報-社員区分", 11, 7), L("社員基本情報-入社日", 11, 8), L("社員基本情報-本採用日", 11, 9),
      L("社員基本情報-勤続年数", 12, 10), L("社員基本情報-退職日", 11, 11), L("社員基本情報-除外期間", 16, 12),
      L("社員基本情報-退職理由", 21, 13), V("社員基本情報-職種", 21, 15), L("社員基本情報-採用区分", 11, 14),
      S("社員基本情報-最終学歴", 61, 0), L("社員基本情報-会社携帯番号", 14, 15),
      L("社員基本情報-社内メールアドレス", 129, 16), L("社員基本情報-携帯メールアドレス", 129, 17),
      L("社員基本情報-婚姻区分", 5, 18), L("社員基本情報-世帯主区分", 7, 19), L("社員基本情報-国籍区分", 21, 20),
      L("社員基本情報-出身地", 41, 21), L("社員基本情報-派遣管理者", 41, 23),
      S("社員基本情報-顔社員ファイルパス", 257, 1), S("社員基本情報-付箋", 25, 2),
      V("住所-処理日", 11, 30, kJ080Date), V("住所-郵便番号", 9, 31), V("住所-住所１", 41, 32),
      V("住所-住所２", 41, 33), V("住所-住所１(カナ)", 41, 34), V("住所-住所２(カナ)", 41, 35),
      V("住所-電話番号", 14, 36), V("住所-携帯番号", 14, 37), V("住所-FAX番号", 14, 38),
      V("住所-通勤交通手段", 21, 39), S("住所-地図（画像名）", 261, 3), S("住所-地図（備考）", 61, 4),
      S("住所-地図（URL）", 261, 5), V("住所-備考", 61, 43),
      V("学歴-入卒年月", 8, 44, kJ080Ym), V("学歴-入卒区分", 5, 45), V("学歴-学歴区分", 13, 46),
      V("学歴-最終学歴", 5, 47), V("学歴-学校名等", 61, 48), V("学歴-備考", 61, 49),
      V("職歴-処理日", 11, 50, kJ080Date), V("職歴-入社日", 11, 51, kJ080Date), V("職歴-退職日", 11, 52, kJ080Date),
      V("職歴-退職理由", 21, 53), V("職歴-業種", 31, 54), V("職歴-会社名", 41, 55), V("職歴-住所１", 41, 56),
      V("職歴-住所２", 41, 57), V("職歴-職種", 31, 58), V("職歴-役職", 21, 59), V("職歴-備考", 61, 60),
      V("賞罰-処理日", 11, 61, kJ080Date), V("賞罰-日付", 11, 62, kJ080Date), V("賞罰-賞罰内容", 21, 63),
      V("賞罰-備考", 61, 64),
      V("家族-処理日", 11, 65, kJ080Date), V("家族-配偶者", 3, 66), V("家族-氏名", 31, 67),
      V("家族-フリガナ", 31, 68), V("家族-性別", 5, 69), V("家族-生年月日", 11, 70, kJ080Date),
      S("家族-年齢", 5, 6), V("家族-続柄", 21, 72), V("家族-職業", 21, 73), V("家族-同居区分", 5, 74),
      V("家族-非居住者", 9, 75), V("家族-非居住者である親族", 29, 76), V("家族-配偶者区分", 11, 77),
      V("家族-配偶者控除区分", 33, 78), V("家族-扶養区分", 23, 79), V("家族-障害者区分", 11, 80),
      V("家族-死亡年月日", 11, 81, kJ080Date), V("家族-備考", 61, 82),
      V("趣味・特技-処理日", 11, 83, kJ080Date), V("趣味・特技-内容", 61, 84),
      V("緊急連絡先-処理日", 11, 85, kJ080Date), V("緊急連絡先-氏名", 31, 86), V("緊急連絡先-続柄", 21, 87),
      V("緊急連絡先-郵便番号", 9, 88), V("緊急連絡先-住所１", 41, 89), V("緊急連絡先-住所２", 41, 90),
      V("緊急連絡先-住所１(カナ)", 41, 91), V("緊急連絡先-住所２(カナ)", 41, 92),
      V("緊急連絡先-電話番号１", 14, 93), V("緊急連絡先-電話番号２", 14, 94), V("緊急連絡先-FAX番号", 14, 95),
      V("緊急連絡先-備考", 61, 96),
      V("異動・配属-処理日", 11, 97, kJ080Date), V("異動・配属-発令区分", 21, 98),
      V("異動・配属-発令日", 11, 99, kJ080Date), V("異動・配属-異動事由", 21, 100), V("異動・配属-部門", 21, 101),
      V("異動・配属-役職", 21, 102), V("異動・配属-職種", 21, 103), V("異動・配属-備考", 61, 104),
      V("プロジェクト-処理日", 11, 105, kJ080Date), V("プロジェクト-プロジェクト名", 41, 106),
      V("プロジェクト-プロジェクト役割", 21, 107), V("プロジェクト-開始日", 11, 108, kJ080Date),
      V("プロジェクト-終了日", 11, 109, kJ080Date), V("プロジェクト-備考", 61, 110),
      V("休職-処理日", 11, 111, kJ080Date), V("休職-休職区分", 9, 112), V("休職-休職事由", 21, 113),
      V("休職-開始日", 11, 114, kJ080Date), V("休職-復職予定日", 11, 115, kJ080Date),
      V("休職-復職日", 11, 116, kJ080Date), S("休職-休職期間", 16, 7), V("休職-勤続加算", 11, 118),
      V("休職-支給区分", 11, 119), V("休職-対象者", 31, 120), V("休職-続柄", 21, 121), V("休職-備考", 61, 122),
      V("教育・研修-処理日", 11, 123, kJ080Date), V("教育・研修-教育・研修名称", 41, 124),
      V("教育・研修-終了日", 11, 125, kJ080Date), V("教育・研修-備考", 61, 126),
      V("資格・免許-処理日", 11, 127, kJ080Date), V("資格・免許-資格区分", 41, 128),
      V("資格・免許-取得日", 11, 129, kJ080Date), V("資格・免許-備考", 61, 130),
      V("給与-処理日", 11, 131, kJ080Date), V("給与-開始日", 11, 132, kJ080Date), V("給与-改定事由", 21, 133)};
  // Three fields per group, with the row numbers running on: k = 0 gives 134 to 136 and k = 59
  // gives 311 to 313, so the next block starts at 314.
  for (int k = 0; k < 60; ++k) {
    v.push_back(V(names[3 * k].c_str(), 11, 134 + 3 * k));
    v.push_back(V(names[3 * k + 1].c_str(), 41, 135 + 3 * k));
    v.push_back(V(names[3 * k + 2].c_str(), 12, 136 + 3 * k, kJ080Amount));
  }
  // 社会保険-取得日 and 社会保険-喪失日 each occur four times here, so a name does not identify a field; only
  // its position does.
  const J080BodyField social[] = {
      V("給与-備考", 61, 314),
      V("社会保険-健康保険加入の有無", 3, 315), V("社会保険-健康保険等級", 3, 316, kJ080Code),
      V("社会保険-健康保険整理番号", 9, 317), V("社会保険-取得日", 11, 318, kJ080Date),
      V("社会保険-喪失日", 11, 319, kJ080Date), V("社会保険-備考（健康保険）", 61, 320),
      V("社会保険-介護保険", 7, 321), V("社会保険-介護保険等級", 3, 322, kJ080Code),
      V("社会保険-厚生年金保険加入の有無", 3, 323), V("社会保険-厚生年金等級", 3, 324, kJ080Code),
      V("社会保険-厚生年金整理番号", 9, 325), V("社会保険-基礎年金番号", 12, 326),
      V("社会保険-取得日", 11, 327, kJ080Date), V("社会保険-喪失日", 11, 328, kJ080Date),
      V("社会保険-備考（厚生年金）", 61, 329), V("社会保険-雇用保険被保険者番号", 14, 330),
      V("社会保険-取得日", 11, 331, kJ080Date), V("社会保険-喪失日", 11, 332, kJ080Date),
      V("社会保険-備考（雇用保険）", 61, 333), V("社会保険-厚生年金基金加入の有無", 3, 334),
      V("社会保険-厚生基金等級", 3, 335, kJ080Code), V("社会保険-厚生年金加入番号", 12, 336),
      V("社会保険-取得日", 11, 337, kJ080Date), V("社会保険-喪失日", 11, 338, kJ080Date),
      V("社会保険-備考（厚生基金）", 61, 339),
      V("年収-処理日", 11, 340, kJ080Date), V("年収-年度", 5, 341, kJ080Year), V("年収-年収", 12, 342, kJ080Amount)};
  v.insert(v.end(), std::begin(social), std::end(social));
  // Twelve months and five bonuses, two names each from index 180: i = 12 is the first bonus with
  // names[204] and row 367, and i = 16 ends at row 376.
  for (int i = 0; i < 17; ++i) {
    v.push_back(V(names[180 + 2 * i].c_str(), 11, 343 + 2 * i, kJ080Date));
    v.push_back(V(names[181 + 2 * i].c_str(), 12, 344 + 2 * i, kJ080Amount));
  }
  const J080BodyField tail[] = {V("年収-備考", 61, 377), V("健康診断-処理日", 11, 378, kJ080Date),
                                V("健康診断-年度", 5, 379, kJ080Year), V("健康診断-診断状態", 7, 380),
                                V("健康診断-受診日", 11, 381, kJ080Date), V("健康診断-備考", 61, 382)};
  v.insert(v.end(), std::begin(tail), std::end(tail));
  return v;
}

long Width(const StTAFormat& f) { return f.kind == 0 ? f.length + 1 : f.size; }

std::vector<StTAFormat> Table(const char* (*name)(int), int (*length)(int), int (*kind)(int)) {
  std::vector<StTAFormat> t(kJ080Fields);
  for (int i = 0; i < kJ080Fields; ++i) {
    StTAFormat& f = t[i];
    std::snprintf(f.name, sizeof f.name, "%s", name(i));
    f.length = length(i);
    const int k = kind(i);
    // This kind only parts text from numbers; int and amount both become 1 and differ by size, 4
    // against 8. Text of length 11 gets size 12, one byte more for the terminator.
    f.kind = k ? 1 : 0;
    f.size = k == kJ080KindInt ? 4 : k == kJ080KindAmount ? 8 : f.length + 1;
    f.selected = 1;
  }
  return t;
}

const std::vector<StTAFormat>& BodyTable() {
  static const std::vector<StTAFormat> t = Table(
      [](int i) { return J080BodyFields()[i].name; }, [](int i) { return static_cast<int>(J080BodyFields()[i].length); },
      [](int i) { return static_cast<int>(J080BodyFields()[i].kind); });
  return t;
}
const std::vector<StTAFormat>& HeadTable() {
  static const std::vector<StTAFormat> t = Table(
      J080HeadName,
      [](int i) {
        // Positions in the field table, counted from 0: 8 is 社員基本情報-社員区分, 32 and 33 are the two
        // kana address lines of 住所, 89 and 90 those of 緊急連絡先. A field inserted before them shifts
        // them. Elsewhere the length is the heading's bytes plus one.
        switch (i) {
          case 8: return 24;
          case 32: case 33: return 20;
          case 89: case 90: return 26;
          default: return static_cast<int>(std::strlen(J080HeadName(i))) + 1;
        }
      },
      [](int) { return 0; });
  return t;
}
// Size 21 is the length 20 plus one, written by hand because the constructor does not lay out a
// table of one entry.
const StTAFormat kTotal[] = {{"総社員数", 20, 0, 0, 21, 0, 1}};

}  // namespace

const J080BodyField* J080BodyFields() {
  static const std::vector<J080BodyField> v = Make();
  return v.data();
}

void J080Put(char* dst, size_t size, const char* src) {
  // All size bytes of dst are written: the text as far as it fits, then zeros, so the result is
  // terminated and no old bytes remain.
  if (!dst || !size) return;
  size_t n = 0, limit = size - 1;
  // Cut on a character: a CP932 lead byte never stands last.
  while (src && src[n] && n < limit) {
    unsigned char c = static_cast<unsigned char>(src[n]);
    // Bytes 0xA1 to 0xDF lie between the two ranges and count as single: they are half-width
    // katakana.
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    // With size 5, limit is 4: after three single bytes a two-byte character would not fit, so the
    // copy stops at 3; after two it just fits. A lead byte at the end of src is dropped as well.
    if (lead && (n + 1 >= limit || !src[n + 1])) break;
    n += lead ? 2 : 1;
  }
  std::memcpy(dst, src, n);
  std::memset(dst + n, 0, size - n);
}

const char* J080HeadName(int i) {
  // The headings are the field names apart from these five. The numbers are table positions, which
  // from 住所-処理日 on are the V row minus 2: 118 is the field of row 120. A position out of range
  // gives an empty string, never null.
  switch (i) {
    case 9: return "社員基本情報-入社年月日";
    case 12: return "社員基本情報-退職年月日";
    case 118: return "休職-育児・介護の対象者";
    case 119: return "休職-対象者の続柄";
    case 378: return "健康診断-診断状況";
    default: return i >= 0 && i < kJ080Fields ? J080BodyFields()[i].name : "";
  }
}

TJ080Layout::TJ080Layout(const char* id, const StTAFormat* table, long count, char* record, long size)
    : ClTextAccessor(id, table, count, record, size), m_rec(record), m_table(table) {
  if (count == 1) return;  // the total line's offsets are fixed
  // The fields are packed without padding, so a number can lie at an unaligned address. In the
  // body the int code takes bytes 0 to 3, the name of length 31 starts at 4 and the next field at
  // 36. The sum must stay within the record size handed in.
  long at = 0;
  for (long i = 0; i < count; ++i) {
    StTAFormat& f = GetFormat()[i];
    if (f.kind == 0) f.size = f.length + 1;
    f.offset = static_cast<int32_t>(at);
    at += Width(f);
  }
}

// Reads the table handed to the constructor, whose pointer is kept; that table has to outlive the
// layout, as the static ones here do.
const char* TJ080Layout::Name(long i) const { return i >= 0 && i < GetFormatCount() ? m_table[i].name : ""; }
long TJ080Layout::GetLength(long i) { return i >= 0 && i < GetFormatCount() ? GetFormat()[i].length : 0; }
// Changes the length alone: size and offsets stay as the constructor set them, so the field gets
// no wider in the record. An index out of range is ignored.
void TJ080Layout::SetLength(long i, long length) {
  if (i >= 0 && i < GetFormatCount()) GetFormat()[i].length = static_cast<int32_t>(length);
}

TJ080OH::TJ080OH() : TJ080Layout("TJ080OH", HeadTable().data(), kJ080Fields, m_record, kJ080HeadSize) {}
TJ080OB::TJ080OB() : TJ080Layout("TJ080OB", BodyTable().data(), kJ080Fields, m_record, kJ080BodySize) {}
TJ080OF::TJ080OF() : TJ080Layout("TJ080OF", kTotal, 1, m_record, kJ080TotalSize) {}
