// Ids and texts the plan-and-result window's files share.
#pragma once

namespace d030wnd {

inline constexpr unsigned kTitleBar = 1127;
inline constexpr unsigned kPrev = 600, kNext = 601, kShowAll = 10, kModeCombo = 6, kOrderCombo = 7;
inline constexpr unsigned kTabs = 800, kEdit = 700;
inline constexpr const char* kShowAllText = "全ての業務／作業を表示(&E)";
// Entry i belongs to function key i + 1, so the ledger and sheet texts at 5 and 6 are F6 and F7.
inline constexpr const char* kD030Keys[12] = {"ヘルプ", "", "", "", "検索", "台帳", "シート", "印刷", "", "", "", "終了"};
inline constexpr const char* kOrders[4] = {"部門順", "就業グループ順", "社員コード順", "アイウエオ順"};
// Same order as the Mode values the grid tests: 0 shows both, 1 the plan, 2 the result.
inline constexpr const char* kModes[3] = {"予定／実績", "予定のみ", "実績のみ"};
inline constexpr const char* kWeekTabs[6] = {"第１週(&1)", "第２週(&2)", "第３週(&3)",
                                             "第４週(&4)", "第５週(&5)", "第６週(&6)"};
// Starts on Monday, so FirstWeekday 0 means Monday. Reordering the list would put wrong weekdays
// over the dates.
inline constexpr const char* kWeekdays[7] = {" (月) ", " (火) ", " (水) ", " (木) ", " (金) ", " (土) ", " (日) "};
inline constexpr const char* kStaffTitle0 = "社員ｺｰﾄﾞ ";
inline constexpr const char* kStaffTitle1 = "     氏名     ";
// 28 columns wide on screen; MakeHeaders blanks the second header line to the same width, so
// change both together.
inline constexpr const char* kNameTitle = "         業務／作業         ";
// Six columns wide, like the day headers.
inline constexpr const char* kWeekTotal = " 週計 ";
inline constexpr const char* kMonthTotal = " 月計 ";

struct D030MenuItem {
  unsigned id;
  const char* text;
};
// The F6 submenu.
inline constexpr D030MenuItem kLedgerMenu[4] = {{23091, "業務台帳設定(&G)"},
                                                {23092, "作業台帳設定(&W)"},
                                                {23093, "社員別台帳設定(&S)"},
                                                {23094, "社員別台帳複写(&C)"}};
// The F7 submenu.
inline constexpr D030MenuItem kSheetMenu[2] = {{23095, "入力シート出力(&O)"}, {23096, "入力シート取り込み(&I)"}};

}  // namespace d030wnd
