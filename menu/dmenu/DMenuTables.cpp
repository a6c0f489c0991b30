// The direct menu's catalogue, fixed blocks and table builders.
#include "dmenu/DMenuTables.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace dmenu {
namespace {

struct DMenuRow {
  int group, place;
  int32_t command;
  const char* caption;
  int32_t picture1, picture2, kind;
};
const DMenuRow kDMenuRows[] = {
    {1, 0, 32779, "新規作成", 12515, 0, 0},
    {1, 1, 32780, "データ選択", 12516, 0, 0},
    {1, 2, 33038, "クラウドデータ選択", 12910, 0, 0},
    {1, 3, 32982, "データインポート", 12522, 0, 0},
    {1, 4, 32983, "データエクスポート", 12523, 0, 0},
    {1, 5, 32781, "利用者設定", 12845, 12846, 1},
    {1, 6, 32778, "環境設定", 12847, 12848, 1},
    {1, 7, 32789, "データバックアップ", 12849, 12850, 1},
    {1, 8, 32797, "データ復元", 12851, 12852, 1},
    {1, 9, 32802, "データメンテナンス", 12853, 12854, 1},
    {1, 10, 33029, "Vaultmere勤怠連携", 12855, 12856, 1},
    {2, 0, 32805, "会社情報設定", 12532, 0, 0},
    {2, 1, 32806, "給与規定", 12533, 0, 0},
    {2, 2, 32811, "グループ支給日設定", 12534, 0, 0},
    {2, 3, 32812, "項目設定", 12535, 0, 0},
    {2, 4, 32813, "グループ別項目設定", 12901, 12902, 1},
    {2, 5, 32825, "部門設定", 12903, 12904, 1},
    {2, 6, 32820, "役職設定", 12857, 12858, 1},
    {2, 7, 32818, "金融機関設定", 12539, 0, 0},
    {2, 8, 32817, "市町村設定", 12540, 0, 0},
    {2, 9, 32816, "社員情報設定(個別入力)", 12541, 0, 0},
    {2, 10, 32988, "社員情報設定(一覧入力)", 12544, 0, 0},
    {2, 11, 32815, "有休日数管理", 12542, 0, 0},
    {2, 12, 32814, "明細書レイアウト", 12543, 0, 0},
    {2, 13, 32989, "他社製品データ取り込み", 12859, 12860, 1},
    {2, 14, 33030, "マイナンバー設定", 12820, 0, 0},
    {3, 0, 32832, "給与データ入力(台帳形式)", 12586, 0, 0},
    {3, 1, 32833, "給与データ入力(一覧形式)", 12587, 0, 0},
    {3, 2, 32834, "給与銀行振込", 12588, 0, 0},
    {3, 3, 32835, "給与金種表", 12589, 0, 0},
    {3, 4, 32836, "地方税集計表", 12590, 0, 0},
    {3, 5, 32837, "昇給遡り計算", 12861, 12862, 1},
    {3, 6, 32838, "昇給シミュレーション", 12863, 12864, 1},
    {3, 7, 32839, "昇給通知書", 12865, 12866, 1},
    {3, 8, 32984, "勤怠データ取り込み", 12594, 0, 0},
    {3, 9, 32990, "住民税設定", 12905, 0, 0},
    {3, 10, 33035, "電子配信", 12909, 0, 0},
    {4, 0, 32840, "賞与設定", 12580, 0, 0},
    {4, 1, 32867, "賞与データ入力(台帳形式)", 12581, 0, 0},
    {4, 2, 32868, "賞与データ入力(一覧形式)", 12582, 0, 0},
    {4, 3, 32843, "賞与銀行振込", 12583, 0, 0},
    {4, 4, 32846, "賞与金種表", 12584, 0, 0},
    {4, 5, 32847, "賞与シミュレーション", 12867, 12868, 1},
    {4, 6, 33036, "電子配信", 12909, 0, 0},
    {5, 0, 32848, "年調年度指定", 12500, 0, 0},
    {5, 1, 33021, "扶養控除申告書入力", 12807, 0, 0},
    {5, 2, 33022, "保険料控除申告書入力", 12809, 0, 0},
    {5, 3, 33034, "配偶者控除等申告書入力", 12908, 0, 0},
    {5, 4, 32850, "年調データ入力", 12501, 0, 0},
    {5, 5, 32854, "還付金明細書", 12869, 12870, 1},
    {5, 6, 32852, "還付金銀行振込", 12871, 12872, 1},
    {5, 7, 32853, "還付金金種表", 12873, 12874, 1},
    {5, 8, 32858, "源泉徴収簿", 12505, 0, 0},
    {5, 9, 32857, "源泉徴収票", 12506, 0, 0},
    {5, 10, 32856, "合計表", 12507, 0, 0},
    {5, 11, 32855, "総括表", 12508, 0, 0},
    {5, 12, 32894, "所得税過不足一覧表", 12875, 12876, 1},
    {5, 13, 33028, "年末調整Taskpilot", 12816, 0, 0},
    {5, 14, 33037, "電子配信", 12909, 0, 0},
    {6, 0, 32859, "算定基礎届", 12563, 0, 0},
    {6, 1, 32860, "月額変更届", 12564, 0, 0},
    {6, 2, 32862, "健康保険資格取得届", 12566, 0, 0},
    {6, 3, 32863, "健康保険資格喪失届", 12567, 0, 0},
    {6, 4, 32864, "健康保険被扶養者届", 12568, 0, 0},
    {6, 5, 32861, "社会保険料合計表", 12877, 12878, 1},
    {6, 6, 32865, "社保標準報酬比較表", 12879, 12880, 1},
    {6, 7, 32985, "賞与支払届", 12570, 0, 0},
    {6, 8, 32958, "労働保険料算定基礎賃金", 12560, 0, 0},
    {6, 9, 32890, "労働保険料合計表", 12561, 0, 0},
    {6, 10, 32891, "雇用保険離職証明書", 12881, 12882, 1},
    {7, 0, 32869, "所得税領収済通知書", 12553, 0, 0},
    {7, 1, 32870, "給与集計表", 12554, 0, 0},
    {7, 2, 32871, "賞与集計表", 12555, 0, 0},
    {7, 3, 32873, "年間賃金台帳", 12556, 0, 0},
    {7, 4, 32874, "年俸一覧表", 12883, 12884, 1},
    {7, 5, 32875, "社員名簿一覧表", 12885, 12886, 1},
    {7, 6, 33020, "電子申告", 12559, 0, 0},
    {8, 0, 32995, "社員履歴設定", 12546, 0, 0},
    {8, 1, 33002, "履歴項目設定", 12552, 0, 0},
    {8, 2, 32994, "就業グループ設定", 12551, 0, 0},
    {8, 3, 32996, "辞令・証明書発行", 12893, 12894, 1},
    {8, 4, 32997, "ビジネスフォーム集", 12895, 12896, 1},
    {8, 5, 32998, "社員一覧表", 12897, 12898, 1},
    {8, 6, 32999, "社員分析表", 12899, 12900, 1},
    {8, 7, 33001, "カレンダー設定", 12510, 0, 0},
    {8, 8, 33003, "予定実績管理表", 12511, 0, 0},
    {8, 9, 33004, "勤務予定管理", 12512, 0, 0},
    {8, 10, 33005, "タイムカードデータ取り込み", 12513, 0, 0},
    {8, 11, 33006, "タイムカード入力", 12514, 0, 0},
    {9, 0, 32878, "Accorva仕訳データ作成", 12596, 0, 0},
    {9, 1, 32886, "計算条件テーブルメンテナンス", 12887, 12888, 1},
    {9, 2, 32880, "過去帳票表示", 12889, 12890, 1},
    {9, 3, 32881, "給与台帳入力(過去分)", 12599, 0, 0},
    {9, 4, 32882, "賞与台帳入力(過去分)", 12600, 0, 0},
    {9, 5, 32879, "操作ログ表示", 12906, 12907, 1},
    {9, 6, 32960, "登録料額表示", 12891, 12892, 1},
};

DM_ITEMINFO DMenuItem(int32_t command, const char* caption, int32_t p1, int32_t p2) {
  DM_ITEMINFO it{};
  it.command = command;
  if (caption) std::snprintf(it.caption, sizeof it.caption, "%s", caption);
  it.picture1 = p1;
  it.picture2 = p2;
  it.state = 1;
  return it;
}

const DM_CATALOGUEINFO* DMenuBuildCatalogue() {
  static DM_CATALOGUEINFO all[kCatalogueRecords] = {};
  for (const DMenuRow& r : kDMenuRows) {
    DM_CATALOGUEINFO& c = all[(r.group - 1) * 16 + r.place];
    c.item = DMenuItem(r.command, r.caption, r.picture1, r.picture2);
    c.kind = r.kind;
  }
  return all;
}

// Copies the records of `kind` into blocks of `per` items per group.
void DMenuFill(DM_ITEMINFO* items, int kind, int per, const char* folder) {
  const DM_CATALOGUEINFO* cat = Catalogue();
  const bool kvr = folder && std::strcmp(folder, "KVR") == 0;
  for (int g = 0; g < 9; ++g) {
    int next = g * per;
    for (int p = 0; p < 16; ++p) {
      const DM_CATALOGUEINFO& c = cat[g * 16 + p];
      if (c.item.state == 0 || c.kind != kind) continue;
      // The cloud data choice belongs to this product's folder only.
      if (c.item.command == 33038 && !kvr) continue;
      if (next < (g + 1) * per) items[next++] = c.item;
    }
  }
}

}  // namespace

const DM_CATALOGUEINFO* Catalogue() {
  static const DM_CATALOGUEINFO* all = DMenuBuildCatalogue();
  return all;
}

void CreateBtnInfo(DM_ITEMINFO* buttons, const char* folder) { DMenuFill(buttons, 0, 16, folder); }
void CreateTxtInfo(DM_ITEMINFO* texts, const char* folder) { DMenuFill(texts, 1, 12, folder); }

long MenuIDStatus(long command, const MaskQuery& mask) {
  if (command == 0) return -1;
  long r = mask(command);
  return r == 1 ? 1 : r == 0 ? 2 : -1;
}

void MarkForbidden(DM_ITEMINFO* items, int count, const MaskQuery& mask) {
  for (int i = 0; i < count; ++i)
    if (items[i].command != 0 && mask(items[i].command) == 0) items[i].state = 2;
}

void CreateDxMenuInfo(DM_DX_ITEMINFO* dx, bool dataFile, const MaskQuery& mask) {
  std::memset(dx, 0, sizeof(DM_DX_ITEMINFO) * kDxItems);
  struct Candidate {
    int32_t kind, command;
    const char* caption;
  } const candidates[] = {
      {102, 0, nullptr}, {301, 33029, "Vaultmere勤怠連携"}, {201, 0, nullptr}, {103, 0, nullptr}, {101, 32789, "データバックアップ"}};
  int next = 0;
  for (const Candidate& c : candidates) {
    if (dataFile && (c.kind == 101 || c.kind == 201)) continue;
    DM_DX_ITEMINFO& e = dx[next++];
    e.kind = c.kind;
    if (c.command) {
      e.command = c.command;
      std::snprintf(e.caption, sizeof e.caption, "%s", c.caption);
      e.permission = static_cast<int32_t>(MenuIDStatus(c.command, mask));
    }
    e.usage = c.kind == 101 || c.kind == 103 || c.kind == 301 ? 0 : -1;
  }
}

void ProductBlock(DM_ITEMINFO* items) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 3);
  items[0] = DMenuItem(0, "給与", 12828, 12645);
}

void GroupBlock(DM_ITEMINFO* items) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 27);
  struct {
    const char* name;
    int32_t p1, p2;
  } const groups[9] = {{"ファイル", 12830, 12647}, {"設定", 12831, 12649},       {"給与", 12832, 12650},
                       {"賞与", 12833, 12651},     {"年調", 12834, 12652},       {"社保・労保", 12835, 12653},
                       {"管理資料", 12836, 12654}, {"労務管理", 12837, 12655}, {"ツール", 12838, 12656}};
  for (int i = 0; i < 9; ++i) items[i] = DMenuItem(0, groups[i].name, groups[i].p1, groups[i].p2);
}

void SupportBlock(DM_ITEMINFO* items) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 5);
  items[0] = DMenuItem(32973, "サポート問い合わせ", 12527, 12710);
  items[1] = DMenuItem(32991, "オンラインアップデート", 12531, 12712);
  items[2] = DMenuItem(32987, "バージョン情報", 12530, 12711);
}

void EditionBlock(DM_ITEMINFO* items, const char* folder) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 3);
  if (folder && std::strcmp(folder, "RVN") == 0) items[0] = DMenuItem(33039, "ポータル", 12911, 12912);
}

void HelpBlock(DM_ITEMINFO* items, const char* folder) {
  std::memset(items, 0, sizeof(DM_ITEMINFO) * 20);
  const bool rvn = folder && std::strcmp(folder, "RVN") == 0;
  struct {
    int32_t command;
    const char* caption;
  } const help[] = {{32965, rvn ? "Wagemontのヘルプ(&H)" : "クラウドWagemontのヘルプ(&H)"},
                    {32993, "Findwell(&E)"},
                    {32966, "説明ファイル(&D)"},
                    {-1, nullptr},
                    {32973, "サポート問い合わせ(&Q)"},
                    {33033, "サポートアシスト(&W)"},
                    {-1, nullptr},
                    {32967, "Tevarinホームページ(&S)"},
                    {33031, "製品Ｑ＆Ａ(&P)"},
                    {32968, "サプライ注文(&O)"},
                    {32991, "オンラインアップデート(&U)"},
                    {-1, nullptr},
                    {32987, "バージョン情報(&A)..."},
                    {33032, "TevarinVaultmere(&B)"}};
  for (size_t i = 0; i < std::size(help); ++i) items[i] = DMenuItem(help[i].command, help[i].caption, 0, 0);
}

DM_ITEMINFO LogoItem() { return DMenuItem(32987, nullptr, 12640, 0); }
DM_ITEMINFO BannerItem() { return DMenuItem(0, nullptr, 12638, 0); }
DM_ITEMINFO CloseItem() { return DMenuItem(32972, nullptr, 0, 0); }

std::string ProductIdentifier(const char* version) {
  std::string digits;
  for (const char* c = version ? version : ""; *c; ++c)
    if (*c != '.') digits += *c;
  return "KVR" + digits.substr(0, 2);
}

std::string DxUsageText(const DM_DX_ITEMINFO* dx) {
  struct {
    int32_t kind;
    const char* name;
  } const tools[3] = {{301, "クラウド勤怠管理"}, {103, "請求書発行・受領"}, {101, "クラウドバックアップ"}};
  std::string text = "[DXツール利用状況] ";
  for (int i = 0; i < 3; ++i) {
    const int32_t state = dx[i].usage;
    text += std::string(tools[i].name) + "=" + (state == 0 ? "未利用" : state == 1 ? "利用中" : "利用不可") + " ";
  }
  return text;
}

StLOGDATAINFO DxUsageRecord(const DM_DX_ITEMINFO* dx) {
  StLOGDATAINFO r{};
  std::snprintf(r.text, sizeof r.text, "%s", DxUsageText(dx).c_str());
  return r;
}

bool FindOlderSettings(const std::function<long(const char* symbol)>& probe, std::string* symbol, std::string* name) {
  static const char* const kOlder[][2] = {
      {"Kvr24", "Wagemont２４"}, {"Kvr23", "Wagemont２３"}, {"Kvr22", "Wagemont２２"}, {"Kvr21", "Wagemont２１"},
      {"Kvr20", "Wagemont２０"}, {"Kvr19", "Wagemont１９"}, {"Kvr18", "Wagemont１８"}, {"Kvr17", "Wagemont１７"},
      {"Kvr16", "Wagemont１６"}, {"Kvr15", "Wagemont１５"}, {"Kvr14", "Wagemont１４"}, {"Kvr13", "Wagemont１３"},
      {"Kvr12", "Wagemont１２"}, {"Kvr11", "Wagemont１１"}, {"Kvr10", "Wagemont１０"}, {"Kvr09", "Wagemont９"},
      {"zam8Pro", "Wagemont８"}, {"zam7Pro", "Wagemont７"}};
  for (const auto& o : kOlder) {
    long r = probe(o[0]);
    if (r != 0 && r != -1) {
      *symbol = o[0];
      *name = o[1];
      return true;
    }
  }
  return false;
}

}  // namespace dmenu
