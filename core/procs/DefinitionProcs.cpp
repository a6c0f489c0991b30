// The standard definitions of a new company: the personnel items (SJIMT)
// with their code lists (IMDTT), the seventeen history sections (HISTT)
// and their fields (HTDTT), the bonus's system items (ITEMT), the default
// slip layouts of every form stock (MLAYT, SlipLayoutProcs.cpp), and work
// group 1 with the fifteen default work standards (a company cannot keep
// its work groups without one). One procedure, kwen_sp_Core_InitDefinitions,
// writes them all with bound multi-row inserts, inside the caller's
// transaction (the model database is built in one).
//
// A field's four settings are, in order: 1 when its value is chosen from
// the code list of its choice item, the value type (0 date, 1 year-month,
// 2 text, 4 amount, 5 number, 8 year), the input length in bytes, and 0.
// The department choice is item -1.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "CoreModel.h"
#include "db/procs.h"
#include "win/codepage.h"

namespace core {
void MakeDefaultSlipLayouts(wpdb::ProcContext& ctx);
namespace {

struct Entry {
  int code;
  const char* name;
  const char* abbr;  // 略称, or null
  int value = 0;     // first selection: for 1001, パート管理 1 no, 2 yes
};
struct List {
  int item;
  const char* name;
  int setting;
  std::vector<Entry> entries;
};

// Items 1001..1026 as the item-settings screen lists them, then the lists
// the system reads by number (never shown there). The entries of 1022 to
// 1026 up to their counts belong to the system.
const std::vector<List>& Lists() {
  static const std::vector<List> l = {
      {1001, "社員区分", 0, {{1, "正社員", nullptr, 1}, {2, "パートタイマー", nullptr, 2}, {3, "アルバイト", nullptr, 2},
                          {4, "契約社員", nullptr, 1}, {5, "嘱託", nullptr, 1}}},
      {1002, "退職理由", 0, {{1, "自己都合", nullptr}, {2, "会社都合", nullptr}, {3, "定年", nullptr},
                          {4, "契約期間満了", nullptr}, {5, "死亡", nullptr}}},
      {1003, "採用区分", 0, {{1, "新卒", nullptr}, {2, "中途", nullptr}}},
      {1004, "婚姻区分", 0, {{1, "未婚", nullptr}, {2, "既婚", nullptr}}},
      {1005, "国籍", 0, {{1, "日本", nullptr}}},
      {1006, "続柄", 0, {{1, "夫", "夫"}, {2, "妻", "妻"}, {3, "長男", "長男"}, {4, "長女", "長女"},
                       {5, "次男", "次男"}, {6, "次女", "次女"}, {7, "父", "父"}, {8, "母", "母"}}},
      {1007, "通勤手段", 0, {{1, "電車", nullptr}, {2, "バス", nullptr}, {3, "自動車", nullptr},
                          {4, "自転車", nullptr}, {5, "徒歩", nullptr}}},
      {1008, "学歴区分", 0, {{1, "中学校", nullptr}, {2, "高等学校", nullptr}, {3, "専門学校", nullptr},
                          {4, "短期大学", nullptr}, {5, "大学", nullptr}, {6, "大学院", nullptr}}},
      {1009, "業種", 0, {{1, "製造業", nullptr}, {2, "卸売業・小売業", nullptr}, {3, "サービス業", nullptr}}},
      {1010, "賞罰", 0, {{1, "表彰", nullptr}, {2, "懲戒", nullptr}}},
      {1011, "職業", 0, {{1, "会社員", nullptr}, {2, "自営業", nullptr}, {3, "学生", nullptr},
                       {4, "無職", nullptr}}},
      {1012, "入卒区分", 0, {{1, "入学", nullptr}, {2, "卒業", nullptr}, {3, "中退", nullptr}}},
      {1013, "異動事由", 0, {{1, "入社", nullptr}, {2, "昇格", nullptr}, {3, "配置転換", nullptr},
                          {4, "出向", nullptr}}},
      {1014, "役職", 0, {{1, "社長", "社長"}, {2, "部長", "部長"}, {3, "課長", "課長"}, {4, "係長", "係長"},
                       {5, "主任", "主任"}}},
      {1015, "職種", 0, {{1, "事務職", nullptr}, {2, "営業職", nullptr}, {3, "技術職", nullptr}}},
      {1016, "一般職種", 0, {{1, "管理的職業", nullptr}, {2, "専門的・技術的職業", nullptr}, {3, "事務的職業", nullptr}}},
      {1017, "休職事由", 0, {{1, "私傷病", nullptr}, {2, "産前産後", nullptr}, {3, "育児", nullptr},
                          {4, "介護", nullptr}}},
      {1018, "教育研修", 0, {{1, "新入社員研修", nullptr}, {2, "管理職研修", nullptr}}},
      {1019, "資格", 0, {{1, "普通自動車免許", nullptr}, {2, "日商簿記検定２級", nullptr}}},
      {1020, "改定事由", 0, {{1, "定期昇給", nullptr}, {2, "昇格", nullptr}, {3, "臨時改定", nullptr}}},
      {1021, "給与項目", 0, {{1, "基本給", nullptr}, {2, "役職手当", nullptr}, {3, "家族手当", nullptr},
                          {4, "住宅手当", nullptr}, {5, "通勤手当", nullptr}}},
      {1022, "給与種別", 1, {{1, "なし", nullptr}, {2, "基本給", nullptr}, {3, "役職手当", nullptr},
                          {4, "資格手当", nullptr}, {5, "家族手当", nullptr}, {6, "住宅手当", nullptr},
                          {7, "通勤手当", nullptr}, {8, "時間外手当", nullptr}, {9, "その他手当", nullptr},
                          {10, "控除", nullptr}}},
      {1023, "利用目的", 1, {{1, "源泉徴収票作成事務", nullptr}, {2, "健康保険・厚生年金保険届出事務", nullptr},
                          {3, "雇用保険届出事務", nullptr}, {4, "国民年金第三号被保険者届出事務", nullptr}}},
      {1024, "収集状況", 1, {{1, "未収集", nullptr}, {2, "収集済", nullptr}, {3, "提供拒否", nullptr},
                          {4, "収集対象外", nullptr}}},
      {1025, "身元確認書類", 1, {{1, "運転免許証", nullptr}, {2, "運転経歴証明書", nullptr}, {3, "旅券", nullptr},
                              {4, "身体障害者手帳", nullptr}, {5, "精神障害者保健福祉手帳", nullptr},
                              {6, "療育手帳", nullptr}, {7, "在留カード", nullptr}, {8, "特別永住者証明書", nullptr},
                              {9, "個人番号カード", nullptr}, {10, "健康保険被保険者証", nullptr},
                              {11, "年金手帳", nullptr}, {12, "住民票の写し", nullptr}, {13, "源泉徴収票", nullptr},
                              {14, "官公署発行の写真付書類", nullptr}, {15, "その他", nullptr}}},
      {1026, "番号確認書類", 1, {{1, "個人番号カード", nullptr}, {2, "通知カード", nullptr},
                              {3, "住民票の写し（個人番号付）", nullptr}}},
      // Lists the system reads by number.
      {1, "性別", 0, {{1, "男性", nullptr}, {2, "女性", nullptr}, {0, "不明", nullptr}}},
      {7, "配偶者", 0, {{0, "なし", nullptr}, {1, "配偶者", nullptr}}},
      {9, "同居区分", 0, {{1, "同居", nullptr}, {0, "別居", nullptr}}},
      {10, "配偶者区分", 0, {{0, "対象外", nullptr}, {1, "一般", nullptr}, {2, "老人", nullptr}}},
      // Codes as the dependants' position table stores them (老親等 5, 老人 6).
      {11, "扶養区分", 0, {{0, "対象外", nullptr}, {1, "一般", nullptr}, {2, "特定扶養", nullptr},
                         {5, "老親等", nullptr}, {6, "老人", nullptr}, {3, "特定親族1", nullptr},
                         {4, "特定親族2", nullptr}}},
      {12, "障害者区分", 0, {{0, "なし", nullptr}, {1, "一般障害者", nullptr}, {2, "特別障害者", nullptr}}},
      {27, "加入区分", 0, {{1, "有", nullptr}, {2, "無", nullptr}}},
      {28, "介護保険区分", 0, {{1, "該当", nullptr}, {2, "非該当", nullptr}}},
      {34, "パート管理", 0, {{1, "管理しない", nullptr}, {2, "管理する", nullptr}}},
      {35, "非居住者", 0, {{0, "居住者", nullptr}, {1, "非居住者", nullptr}}},
      {36, "配偶者控除区分", 0, {{0, "対象外", nullptr}, {1, "源泉控除対象配偶者", nullptr},
                               {2, "同一生計配偶者", nullptr}, {3, "同一生計配偶者（障害者）", nullptr},
                               {4, "その他", nullptr}}},
      {37, "非居住者である親族", 0, {{0, "該当なし", nullptr}, {1, "３０歳未満又は７０歳以上", nullptr},
                                     {2, "留学", nullptr}, {3, "障害者", nullptr},
                                     {4, "３８万円以上の支払", nullptr}}},
  };
  return l;
}

struct Section {
  int id;
  const char* name;
  const char* kana;
  int maxRows;
};
const Section kSections[] = {
    {1005, "社員基本情報", "シャインキホンジョウホウ", 1}, {1010, "住所", "ジュウショ", 999},
    {1015, "学歴", "ガクレキ", 999},                     {1020, "職歴", "ショクレキ", 99},
    {1025, "賞罰", "ショウバツ", 99},                    {1030, "家族", "カゾク", 99},
    {1035, "趣味・特技", "シュミ・トクギ", 99},           {1040, "緊急連絡先", "キンキュウレンラクサキ", 99},
    {1045, "異動・配属", "イドウ・ハイゾク", 999},        {1050, "プロジェクト", "プロジェクト", 999},
    {1055, "休職", "キュウショク", 99},                  {1060, "教育・研修", "キョウイク・ケンシュウ", 99},
    {1065, "資格・免許", "シカク・メンキョ", 99},         {1070, "給与", "キュウヨ", 99},
    {1075, "社会保険", "シャカイホケン", 1},             {1080, "年収", "ネンシュウ", 99},
    {1085, "健康診断", "ケンコウシンダン", 99},
};

enum Kind { kDate = 0, kYm = 1, kText = 2, kAmount = 4, kNumber = 5, kYear = 8 };

struct Field {
  int id;  // section x 1000 + sub id
  const char* name;
  int kind;
  int length;
  int choice;  // item of the code list, -1 departments, 0 none
};

const Field kFields[] = {
    {1005005, "社員コード", kNumber, 6, 0},
    {1005010, "氏名", kText, 30, 0},
    {1005015, "フリガナ", kText, 30, 0},
    {1005020, "性別", kText, 4, 1},
    {1005025, "生年月日", kDate, 10, 0},
    {1005030, "年齢", kText, 4, 0},
    {1005035, "所属", kText, 30, -1},
    {1005040, "就業グループ", kNumber, 2, 0},
    {1005045, "社員区分", kText, 20, 1001},
    {1005050, "入社日", kDate, 10, 0},
    {1005055, "本採用日", kDate, 10, 0},
    {1005060, "勤続年数", kText, 12, 0},
    {1005065, "退職日", kDate, 10, 0},
    {1005070, "除外期間", kText, 16, 0},
    {1005075, "退職理由", kText, 80, 1002},
    {1005080, "職種", kText, 20, 1015},
    {1005085, "採用区分", kText, 10, 1003},
    {1005090, "最終学歴", kText, 60, 0},
    {1005095, "会社携帯番号", kText, 13, 0},
    {1005100, "社内メールアドレス", kText, 128, 0},
    {1005105, "携帯メールアドレス", kText, 128, 0},
    {1005110, "予備", kText, 30, 0},
    {1005115, "婚姻区分", kText, 10, 1004},
    {1005120, "世帯主区分", kNumber, 1, 0},
    {1005125, "国籍区分", kText, 40, 1005},
    {1005130, "出身地", kText, 40, 0},
    {1005135, "派遣管理者", kText, 40, 0},
    {1005140, "顔写真", kText, 260, 0},
    {1005145, "備考", kText, 60, 0},
    {1005150, "付箋", kNumber, 1, 0},

    {1010005, "処理日", kDate, 10, 0},
    {1010010, "郵便番号", kText, 8, 0},
    {1010015, "住所１", kText, 40, 0},
    {1010020, "住所２", kText, 40, 0},
    {1010025, "住所１(カナ)", kText, 40, 0},
    {1010030, "住所２(カナ)", kText, 40, 0},
    {1010035, "電話番号", kText, 13, 0},
    {1010040, "携帯番号", kText, 13, 0},
    {1010045, "FAX番号", kText, 13, 0},
    {1010050, "通勤交通手段", kText, 20, 1007},
    {1010055, "地図（画像名）", kText, 260, 0},
    {1010060, "地図（備考）", kText, 60, 0},
    {1010065, "地図（URL）", kText, 260, 0},
    {1010070, "備考", kText, 60, 0},

    {1015005, "入卒年月", kYm, 7, 0},
    {1015010, "入卒区分", kText, 4, 1012},
    {1015015, "学歴区分", kText, 12, 1008},
    {1015020, "最終学歴", kNumber, 1, 0},
    {1015025, "学校名等", kText, 60, 0},
    {1015030, "備考", kText, 60, 0},

    {1020005, "処理日", kDate, 10, 0},
    {1020010, "入社日", kDate, 10, 0},
    {1020015, "退職日", kDate, 10, 0},
    {1020020, "退職理由", kText, 20, 1002},
    {1020025, "業種", kText, 30, 1009},
    {1020030, "会社名", kText, 40, 0},
    {1020035, "職種", kText, 30, 1015},
    {1020040, "役職", kText, 20, 1014},
    {1020045, "住所１", kText, 40, 0},
    {1020050, "住所２", kText, 40, 0},
    {1020055, "備考", kText, 60, 0},

    {1025005, "処理日", kDate, 10, 0},
    {1025010, "日付", kDate, 10, 0},
    {1025015, "賞罰内容", kText, 20, 1010},
    {1025020, "備考", kText, 60, 0},

    {1030005, "処理日", kDate, 10, 0},
    {1030010, "配偶者", kText, 2, 7},
    {1030015, "氏名", kText, 30, 0},
    {1030020, "フリガナ", kText, 30, 0},
    {1030025, "性別", kText, 4, 1},
    {1030030, "生年月日", kDate, 10, 0},
    {1030035, "年齢", kText, 4, 0},
    {1030040, "続柄", kText, 20, 1006},
    {1030045, "職業", kText, 20, 1011},
    {1030050, "同居区分", kText, 4, 9},
    {1030052, "非居住者", kText, 8, 35},
    {1030053, "非居住者である親族", kText, 28, 37},
    {1030055, "配偶者区分", kText, 10, 10},
    {1030058, "配偶者控除区分", kText, 40, 36},
    {1030060, "扶養区分", kText, 22, 11},
    {1030065, "障害者区分", kText, 10, 12},
    {1030070, "死亡年月日", kDate, 10, 0},
    {1030075, "備考", kText, 60, 0},

    {1035005, "処理日", kDate, 10, 0},
    {1035010, "内容", kText, 60, 0},

    {1040005, "処理日", kDate, 10, 0},
    {1040010, "氏名", kText, 30, 0},
    {1040015, "続柄", kText, 20, 1006},
    {1040020, "郵便番号", kText, 8, 0},
    {1040025, "住所１", kText, 40, 0},
    {1040030, "住所２", kText, 40, 0},
    {1040035, "住所１(カナ)", kText, 40, 0},
    {1040040, "住所２(カナ)", kText, 40, 0},
    {1040045, "電話番号１", kText, 13, 0},
    {1040050, "電話番号２", kText, 13, 0},
    {1040055, "FAX番号", kText, 13, 0},
    {1040060, "備考", kText, 60, 0},

    {1045005, "処理日", kDate, 10, 0},
    {1045010, "発令区分", kText, 20, 0},
    {1045015, "発令日", kDate, 10, 0},
    {1045020, "異動事由", kText, 20, 1013},
    {1045025, "部門", kText, 20, -1},
    {1045030, "役職", kText, 20, 1014},
    {1045035, "職種", kText, 20, 1015},
    {1045040, "備考", kText, 60, 0},

    {1050005, "処理日", kDate, 10, 0},
    {1050010, "プロジェクト名", kText, 40, 0},
    {1050015, "プロジェクト役割", kText, 20, 0},
    {1050020, "開始日", kDate, 10, 0},
    {1050025, "終了日", kDate, 10, 0},
    {1050030, "備考", kText, 60, 0},

    {1055005, "処理日", kDate, 10, 0},
    {1055010, "休職区分", kText, 8, 0},
    {1055015, "休職事由", kText, 20, 1017},
    {1055020, "開始日", kDate, 10, 0},
    {1055025, "復職予定日", kDate, 10, 0},
    {1055030, "復職日", kDate, 10, 0},
    {1055035, "休職期間", kText, 15, 0},
    {1055040, "勤続加算", kText, 10, 0},
    {1055045, "支給区分", kText, 10, 0},
    {1055050, "対象者", kText, 30, 0},
    {1055055, "続柄", kText, 20, 1006},
    {1055060, "備考", kText, 60, 0},

    {1060005, "処理日", kDate, 10, 0},
    {1060010, "教育・研修名称", kText, 40, 1018},
    {1060015, "終了日", kDate, 10, 0},
    {1060020, "備考", kText, 60, 0},

    {1065005, "処理日", kDate, 10, 0},
    {1065010, "資格区分", kText, 40, 1019},
    {1065015, "取得日", kDate, 10, 0},
    {1065020, "備考", kText, 60, 0},

    {1070005, "処理日", kDate, 10, 0},
    {1070010, "開始日", kDate, 10, 0},
    {1070015, "改定事由", kText, 20, 1020},
    // sixty salary lines follow (see Fields), then the remark
    {1070920, "備考", kText, 60, 0},

    {1075005, "健康保険加入の有無", kText, 2, 27},
    {1075010, "健康保険等級", kNumber, 2, 0},
    {1075015, "健康保険整理番号", kText, 8, 0},
    {1075020, "取得日", kDate, 10, 0},
    {1075025, "喪失日", kDate, 10, 0},
    {1075030, "備考（健康保険）", kText, 60, 0},
    {1075035, "介護保険", kText, 6, 28},
    {1075040, "介護保険等級", kNumber, 2, 0},
    {1075045, "厚生年金保険加入の有無", kText, 2, 27},
    {1075050, "厚生年金等級", kNumber, 2, 0},
    {1075055, "厚生年金整理番号", kText, 8, 0},
    {1075060, "基礎年金番号", kText, 11, 0},
    {1075065, "取得日", kDate, 10, 0},
    {1075070, "喪失日", kDate, 10, 0},
    {1075075, "備考（厚生年金）", kText, 60, 0},
    {1075080, "雇用保険被保険者番号", kText, 13, 0},
    {1075085, "取得日", kDate, 10, 0},
    {1075090, "喪失日", kDate, 10, 0},
    {1075095, "備考（雇用保険）", kText, 60, 0},
    {1075100, "厚生年金基金加入の有無", kText, 2, 27},
    {1075102, "厚生基金等級", kNumber, 2, 0},
    {1075105, "厚生年金加入番号", kText, 11, 0},
    {1075110, "取得日", kDate, 10, 0},
    {1075115, "喪失日", kDate, 10, 0},
    {1075120, "備考（厚生基金）", kText, 60, 0},

    {1080005, "処理日", kDate, 10, 0},
    {1080010, "年度", kYear, 4, 0},
    {1080015, "年収", kAmount, 11, 0},
    // seventeen pay entries follow (see Fields), then the remark
    {1080190, "備考", kText, 60, 0},

    {1085005, "処理日", kDate, 10, 0},
    {1085010, "年度", kYear, 4, 0},
    {1085015, "診断状態", kText, 6, 0},
    {1085020, "受診日", kDate, 10, 0},
    {1085025, "備考", kText, 60, 0},
};

const char kSpare[] = "通常勤務日以外の勤務日がある場合に使用します。";
const CoreWorkStandard kStandards[15] = {
    {"通常勤務日", "通常", 0x000000, "所定の労働を行う日を指します。"},
    {"法定休日", "法休", 0x0000FF, "労働基準法で定められた週一回の休日を指します。"},
    {"所定休日", "所休", 0xFF0000, "法定休日以外に会社が定めた休日を指します。"},
    {"予備日１", "予１", 0x008000, kSpare},
    {"予備日２", "予２", 0x4080FF, kSpare},
    {"予備日３", "予３", 0xA0A0A0, kSpare},
    {"予備日４", "予４", 0xA0A0A0, kSpare},
    {"予備日５", "予５", 0xA0A0A0, kSpare},
    {"予備日６", "予６", 0xA0A0A0, kSpare},
    {"予備日７", "予７", 0xA0A0A0, kSpare},
    {"予備日８", "予８", 0xA0A0A0, kSpare},
    {"予備日９", "予９", 0xA0A0A0, kSpare},
    {"予備日１０", "予10", 0xA0A0A0, kSpare},
    {"予備日１１", "予11", 0xA0A0A0, kSpare},
    {"予備日１２", "予12", 0xA0A0A0, kSpare},
};
const long kTimeRows[10][3] = {
    {-1, -1, -1},          {48000, 102000, 54000}, {-1, -1, -1}, {108000, 132000, 24000},
    {132000, 30000, 42000}, {72000, 78000, 6000},  {-1, -1, -1}, {-1, -1, -1},
    {-1, 72000, -1},       {78000, 0, -1},
};

struct FieldRow {
  int id;
  std::string name;
  int kind, length, choice;
};

std::string Digit(int n, bool wide) {
  if (!wide) return std::to_string(n);
  static const char* const d[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string s;
  for (char c : std::to_string(n)) s += d[c - '0'];
  return s;
}

// Every field in id order, the repeated groups of 1070 and 1080 made here.
std::vector<FieldRow> Fields() {
  std::vector<FieldRow> out;
  for (const Field& f : kFields) {
    if (f.id == 1070920)
      for (int n = 0; n < 60; ++n) {
        std::string k = Digit(n + 1, false);
        out.push_back({1070020 + 15 * n, "種別" + k, kText, 10, 1022});
        out.push_back({1070025 + 15 * n, "名称" + k, kText, 40, 1021});
        out.push_back({1070030 + 15 * n, "金額" + k, kAmount, 9, 0});
      }
    if (f.id == 1080190)
      for (int k = 0; k < 17; ++k) {
        std::string what = k < 12 ? Digit(k + 1, true) + "月度給与" : "第" + Digit(k - 11, true) + "回賞与";
        out.push_back({1080020 + 10 * k, what + "支給日", kDate, 10, 0});
        out.push_back({1080025 + 10 * k, what + "支給額", kAmount, 9, 0});
      }
    out.push_back({f.id, f.name, f.kind, f.length, f.choice});
  }
  return out;
}

using wpdb::Value;

Value Text(const std::string& cp932) { return Value::OfText(wp::Cp932ToUtf8(cp932)); }

// Rows of `width` values into one table, `chunk` rows per statement.
void Insert(wpdb::ProcContext& ctx, const std::string& head, size_t width, const std::vector<Value>& v) {
  const size_t chunk = 100;
  std::string one = "(";
  for (size_t i = 0; i < width; ++i) one += i ? ",?" : "?";
  one += ")";
  size_t rows = v.size() / width;
  for (size_t r = 0; r < rows; r += chunk) {
    size_t n = std::min(chunk, rows - r);
    std::string sql = head + " VALUES ";
    for (size_t i = 0; i < n; ++i) sql += (i ? "," : "") + one;
    ctx.Exec(sql, std::vector<Value>(v.begin() + r * width, v.begin() + (r + n) * width));
  }
}

// The system items: the pay header's own columns and the bonus's. The
// bonus amount is a typed fixed amount, taxable, in the standard bonus and
// the labour-insurance wages; the deductions are what the calculation
// fills. The bonus has no system attendance items.
const CoreSystemItem kSystemItems[] = {
    {"11001", "就業日数", 1, 1, 4, 3, 0, 0},     {"11002", "出勤日数", 1, 1, 4, 1, 0, 0},
    {"11003", "欠勤日数", 1, 1, 4, 2, 0, 0},     {"11004", "有休日数", 1, 1, 4, 3, 0, 0},
    {"11005", "特休日数", 1, 1, 4, 3, 0, 0},     {"11006", "休出日数", 1, 1, 4, 3, 0, 0},
    {"11007", "法内休出日数", 1, 1, 4, 3, 0, 0}, {"11008", "代休日数", 1, 1, 4, 3, 0, 0},
    {"11009", "食事回数", 1, 1, 5, 0, 0, 0},     {"11010", "宿直回数", 1, 1, 5, 0, 0, 0},
    {"11011", "遅早回数", 1, 1, 5, 0, 0, 0},     {"11012", "出勤時間", 1, 1, 6, 0, 0, 0},
    {"11013", "遅早時間", 1, 1, 6, 0, 0, 0},     {"11014", "普通残業時間", 1, 1, 6, 0, 0, 0},
    {"11015", "深夜残業時間", 1, 1, 6, 0, 0, 0}, {"11016", "休出残業時間", 1, 1, 6, 0, 0, 0},
    {"11017", "休出深夜時間", 1, 1, 6, 0, 0, 0}, {"11018", "法休残業時間", 1, 1, 6, 0, 0, 0},
    {"11019", "法休深夜時間", 1, 1, 6, 0, 0, 0}, {"11020", "法内残業時間", 1, 1, 6, 0, 0, 0},
    {"12001", "基本給", 2, 1, 1, 0, 1, 1},       {"12002", "課税増減額", 2, 1, 1, 0, 1, 1},
    {"12003", "非課税増減額", 2, 1, 1, 0, 0, 1}, {"12006", "普通残業", 2, 1, 2, 0, 1, 1},
    {"12007", "深夜残業", 2, 1, 2, 0, 1, 1},     {"12008", "休出残業", 2, 1, 2, 0, 1, 1},
    {"12009", "休出深夜", 2, 1, 2, 0, 1, 1},     {"12010", "法休残業", 2, 1, 2, 0, 1, 1},
    {"12011", "法休深夜", 2, 1, 2, 0, 1, 1},     {"12012", "法内残業", 2, 1, 2, 0, 1, 1},
    {"12013", "欠勤控除", 2, 1, 2, 0, 1, 1},     {"12014", "遅早控除", 2, 1, 2, 0, 1, 1},
    {"12015", "課税通勤費", 2, 1, 1, 0, 1, 1},   {"12016", "非課税通勤費", 2, 1, 1, 0, 0, 1},
    {"12017", "課税食事代", 2, 1, 1, 0, 1, 1},   {"12018", "非課税食事代", 2, 1, 1, 0, 0, 1},
    {"12019", "課税宿直料", 2, 1, 1, 0, 1, 1},   {"12020", "非課税宿直料", 2, 1, 1, 0, 0, 1},
    {"13001", "健康保険", 3, 1, 1, 0, 0, 0},     {"13002", "介護保険", 3, 1, 1, 0, 0, 0},
    {"13003", "厚生年金", 3, 1, 1, 0, 0, 0},     {"13004", "厚生年金基金", 3, 1, 1, 0, 0, 0},
    {"13005", "雇用保険", 3, 1, 1, 0, 0, 0},     {"13006", "所得税", 3, 1, 1, 0, 0, 0},
    {"13007", "住民税", 3, 1, 1, 0, 0, 0},       {"22001", "賞与", 2, 2, 1, 0, 1, 1},
    {"23001", "健康保険", 3, 2, 1, 0, 0, 0},     {"23002", "介護保険", 3, 2, 1, 0, 0, 0},
    {"23003", "厚生年金", 3, 2, 1, 0, 0, 0},     {"23004", "厚生年金基金", 3, 2, 1, 0, 0, 0},
    {"23005", "雇用保険", 3, 2, 1, 0, 0, 0},     {"23006", "所得税", 3, 2, 1, 0, 0, 0},
};

void InitDefinitions(wpdb::ProcContext& ctx, const std::vector<Value>&) {
  std::vector<Value> items, details, sections, fields;
  for (const List& l : Lists()) {
    items.insert(items.end(), {Value::Of(l.item), Text(l.name), Value::Of(l.setting)});
    int order = 0;
    for (const Entry& e : l.entries)
      details.insert(details.end(), {Value::Of(l.item), Value::Of(e.code), Value::Of(++order), Text(e.name),
                                     Text(e.abbr ? e.abbr : ""), Value::Of(e.value)});
  }
  int order = 0;
  for (const Section& s : kSections)
    sections.insert(sections.end(), {Value::Of(s.id), Value::Of(++order), Text(s.name), Text(s.kana), Value::Of(0),
                                     Value::Of(s.maxRows)});
  for (const FieldRow& f : Fields())
    fields.insert(fields.end(),
                  {Value::Of(f.id / 1000), Value::Of(f.id % 1000), Value::Of(f.id), Text(""), Text(f.name), Text(""),
                   Value::Of(f.choice ? 1 : 0), Value::Of(f.kind), Value::Of(f.length), Value::Of(0),
                   Value::Of(f.choice)});
  // Work group 1: closing day 20 (the add dialog's preset), day change 5:00.
  ctx.Exec("INSERT INTO SGRPT (SGRPT_GroupID, SGRPT_GroupName, SGRPT_WorkCloseDay, SGRPT_DayChangeTime, "
           "SGRPT_GroupValue) VALUES (1, ?, 20, 30000, 0)",
           {Text("就業グループ１")});
  std::vector<Value> stds, times, fracs, sums;
  const Value g = Value::Of(1), zero = Value::Of(0);
  for (int s = 1; s <= 15; ++s) {
    const CoreWorkStandard& d = kStandards[s - 1];
    stds.insert(stds.end(), {g, Value::Of(s), Text(d.name), Value::Of(static_cast<int64_t>(d.color)), zero, zero,
                             zero, zero, zero, Text(d.shortName), Text(d.comment)});
    for (int r = 1; r <= 10; ++r) {
      const long* t = s == 1 ? kTimeRows[r - 1] : kTimeRows[0];
      times.insert(times.end(), {g, Value::Of(s), Value::Of(r), Value::Of(t[0]), Value::Of(t[1]), Value::Of(t[2])});
    }
    for (int r = 1; r <= 11; ++r) fracs.insert(fracs.end(), {g, Value::Of(s), Value::Of(r), zero, zero});
    for (int r = 1; r <= 5; ++r) sums.insert(sums.end(), {g, Value::Of(s), Value::Of(r), zero, zero});
  }
  Insert(ctx,
         "INSERT INTO SSTDT (SSTDT_GroupID, SSTDT_StdID, SSTDT_StdName, SSTDT_DispColor, SSTDT_WorkManage, "
         "SSTDT_BreakManage, SSTDT_TimeUnit, SSTDT_Unit, SSTDT_FractionYN, SSTDT_StdShortName, SSTDT_StdComment)",
         11, stds);
  Insert(ctx,
         "INSERT INTO STDTT (STDTT_GroupID, STDTT_StdID, STDTT_StdTimeCode, STDTT_StartTime, STDTT_EndTime, "
         "STDTT_TimeSetting)",
         6, times);
  Insert(ctx,
         "INSERT INTO STDFT (STDFT_GroupID, STDFT_StdID, STDFT_FractionCode, STDFT_FractionValue1, "
         "STDFT_FractionValue2)",
         5, fracs);
  Insert(ctx,
         "INSERT INTO STDST (STDST_GroupID, STDST_StdID, STDST_SumConditionCode, STDST_SumValue1, STDST_SumValue2)",
         5, sums);

  Insert(ctx, "INSERT INTO SJIMT (SJIMT_ItemID, SJIMT_ItemName, SJIMT_ItemSetting)", 3, items);
  Insert(ctx,
         "INSERT INTO IMDTT (IMDTT_ItemID, IMDTT_SubID, IMDTT_DispOrder, IMDTT_DetailName, IMDTT_DetailText4, "
         "IMDTT_DetailValue1)",
         6,
         details);
  Insert(ctx,
         "INSERT INTO HISTT (HISTT_HistoryID, HISTT_DispOrder, HISTT_HistoryName, HISTT_HistoryNote, "
         "HISTT_HideFlag, HISTT_HistorySetting)",
         6, sections);
  Insert(ctx,
         "INSERT INTO HTDTT (HTDTT_HistoryID, HTDTT_SubID, HTDTT_DiscreteNo, HTDTT_FieldText1, HTDTT_Name, "
         "HTDTT_FieldText2, HTDTT_FieldValue1, HTDTT_FieldValue2, HTDTT_FieldValue3, HTDTT_FieldValue4, "
         "HTDTT_ChoiceItemID)",
         11, fields);

  // The system items of pay and bonus, so that every screen, tally and
  // export names them.
  size_t count = 0;
  const CoreSystemItem* system = CoreSystemItems(&count);
  std::vector<Value> itemRows;
  for (size_t k = 0; k < count; ++k) {
    const CoreSystemItem& i = system[k];
    itemRows.insert(itemRows.end(), {Text(i.id), Text(i.name), Value::Of(i.type), Value::Of(i.payBonus), Value::Of(1),
                                     Value::Of(i.kind), Value::Of(i.dayKind), Value::Of(i.taxed), Value::Of(i.wages),
                                     Value::Of(i.wages), Value::Of(i.wages)});
  }
  Insert(ctx,
         "INSERT INTO ITEMT (ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, ITEMT_SysFreeType, "
         "ITEMT_ItemKind, ITEMT_DayKind, ITEMT_TaxationYN, ITEMT_HyojunHoshuYN, ITEMT_TokubetsuHokenTaishouYN, "
         "ITEMT_RohoYN)",
         11, itemRows);

  // The employee list's three display forms (101 one by one, 102 by
  // department, 103 by post) and their columns; column 1 is the sticky note.
  static const struct {
    int no;
    const char* name;
    std::vector<int> items;
  } forms[] = {
      {101, "標準形式",
       {1005150, 1005005, 1005010, 1005015, 1005020, 1005025, 1005030, 1005035, 1005045, 1005050, 1005060, 1005065,
        1010010, 1010015, 1010020, 1010035, 1010040, 1005100, 1005105}},
      {102, "部門別形式",
       {1005150, 1005035, 1005005, 1005010, 1045030, 1005020, 1005050, 1005060, 1005025, 1005030, 1005065}},
      {103, "役職別形式",
       {1005150, 1045030, 1005005, 1005010, 1005035, 1005020, 1005050, 1005060, 1005025, 1005030, 1005065}},
  };
  std::vector<Value> sinf, sdet;
  for (const auto& f : forms) {
    sinf.insert(sinf.end(), {Value::Of(f.no), Text(f.name)});
    int eda = 0;
    for (int item : f.items) sdet.insert(sdet.end(), {Value::Of(f.no), Value::Of(++eda), Value::Of(0), Value::Of(item)});
  }
  Insert(ctx, "INSERT INTO SINFT (SINFT_No, SINFT_Text1)", 2, sinf);
  Insert(ctx, "INSERT INTO SDETT (SDETT_No, SDETT_Eda, SDETT_Value1, SDETT_Item)", 4, sdet);
  MakeDefaultSlipLayouts(ctx);
}

}  // namespace
}  // namespace core

const CoreWorkStandard* CoreDefaultStandards() { return core::kStandards; }

const CoreSystemItem* CoreSystemItems(size_t* count) {
  if (count) *count = std::size(core::kSystemItems);
  return core::kSystemItems;
}
const long (*CoreDefaultTimeRows())[3] { return core::kTimeRows; }

namespace core {
void RegisterDefinitionProcedures() {
  wpdb::Procedure p;
  p.name = "kwen_sp_Core_InitDefinitions";
  p.native = InitDefinitions;
  wpdb::RegisterProcedure(p);
}

}  // namespace core
