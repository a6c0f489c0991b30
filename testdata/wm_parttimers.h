// Every combination the part-timer rule has to tell apart, for each screen
// that lists part-timers. The rule: the 社員区分 (item 1001) entry whose code
// is the employee's SHEDT_KinmuType has パート管理する (first selection 2).
// The payroll type SHEDT_ShainType and SHEDT_KanriType are set to values
// that fool a list reading either of them. The company generator will hold
// these combinations; until then this is the shared fixture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wmtest {

struct PartTimeCase {
  int32_t id;
  const char* kinmu;  // SHEDT_KinmuType, SQL text
  const char* shain;  // SHEDT_ShainType (the payroll type)
  const char* kanri;  // SHEDT_KanriType
  bool partTimer;
};

// Item 1001: 1 正社員 (selection 1), 2 パート and 4 アルバイト (2, managed),
// 3 嘱託 (0, never set). No entry has code 9.
inline constexpr PartTimeCase kPartTimeCases[] = {
    {201, "1", "1", "NULL", false},    // regular
    {202, "2", "1", "NULL", true},     // part-time class, payroll type of a regular
    {203, "1", "2", "1", false},       // payroll type 2 (the part-time code) and KanriType 1
    {204, "2", "2", "2", true},        //
    {205, "3", "NULL", "2", false},    // class without a selection, KanriType 2
    {206, "9", "4", "0", false},       // class code without an entry
    {207, "NULL", "2", "NULL", false}, // no class at all
    {208, "4", "NULL", "0", true},     // the second managed class
};

// The statements that put the item's entries and the employees in a
// company (in service, work group 1, no department), replacing any entry
// of item 1001 already there.
inline std::vector<std::string> PartTimeRows() {
  std::vector<std::string> v = {
      "DELETE FROM IMDTT WHERE IMDTT_ItemID = 1001",
      "INSERT INTO IMDTT (IMDTT_ItemID, IMDTT_SubID, IMDTT_DispOrder, IMDTT_DetailName, IMDTT_DetailValue1) VALUES "
      "(1001, 1, 1, '正社員', 1), (1001, 2, 2, 'パート', 2), (1001, 3, 3, '嘱託', 0), (1001, 4, 4, 'アルバイト', 2)"};
  for (const PartTimeCase& c : kPartTimeCases) {
    const std::string id = std::to_string(c.id);
    v.push_back("INSERT INTO SHEDT (SHEDT_ShainID, SHEDT_Name, SHEDT_NameKana, SHEDT_WorkGroupID, SHEDT_KinmuType, "
                "SHEDT_ShainType, SHEDT_KanriType) VALUES (" +
                id + ", '社員" + id + "', 'ｼｬｲﾝ" + id + "', 1, " + c.kinmu + ", " + c.shain + ", " + c.kanri + ")");
  }
  return v;
}

// The cases' codes a list of selector 1 (part-timers) or 2 (the others)
// must show, and those of a list that are cases (the screens' fixtures
// have employees of their own).
inline std::vector<int32_t> PartTimeExpected(bool partTimers) {
  std::vector<int32_t> v;
  for (const PartTimeCase& c : kPartTimeCases)
    if (c.partTimer == partTimers) v.push_back(c.id);
  return v;
}
inline std::vector<int32_t> PartTimeCasesOf(const std::vector<int32_t>& listed) {
  std::vector<int32_t> v;
  for (int32_t id : listed)
    for (const PartTimeCase& c : kPartTimeCases)
      if (c.id == id) v.push_back(id);
  return v;
}

}  // namespace wmtest
