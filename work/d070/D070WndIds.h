// Ids and texts the time-card window's files share.
#pragma once

namespace d070wnd {

inline constexpr long kD070Code = 14070;
inline constexpr unsigned kD070FuncBar = 1100, kD070TitleBar = 1127;
inline constexpr unsigned kD070Prev = 600, kD070Next = 601, kD070Check = 10, kD070Sort = 5, kD070Reason = 6;
inline constexpr unsigned kD070EdTime = 700, kD070EdText = 701, kD070EdHour = 702, kD070EdNum = 703;
inline constexpr const char* kD070CheckText = "出勤から法内残業まで自動計算する(&C)";
inline constexpr const char* kD070Keys[12] = {"ヘルプ", "", "", "取込", "検索", "転送",
                                              "",       "印刷", "テキスト", "", "機能", "終了"};
// Keys whose dialogs this build does not have yet: locked.
inline constexpr short kD070Unbuilt[] = {};

}  // namespace d070wnd
