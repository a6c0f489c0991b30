// The kqel_sp_J080_* procedures of the employee list, on the company
// database; every argument is a bound parameter. Decisions they fix:
// - ShainData: the kana pattern is "contains", its % and _ taken literally;
//   every range is inclusive; an empty hire or birth "from" text means no
//   condition; the retirement range applies to retired employees only
//   (target 2); sticky-note selector 1/2/4 = note 1 / note 2 / both (SHEDT
//   _Fusen 4 holds both); part-time 1 = part-timers by the business manager's
//   rule, 2 = everyone else. Form 1 groups by department (its codes, large to
//   small, then the id) and form 2 by post before the chosen order; dates
//   missing sort last; ties by employee code.
// - CreateRirekiInfo: one row per detail of the employee's latest entry
//   (highest display order) of each section, by detail id.
// - CreateRirekiInfo2: exactly 383 rows in the export's order; row n's
//   detail is the one the body layout's field reading row n names
//   ("<section>-<detail>", the k-th detail of that name for its k-th use),
//   resolved against HISTT and HTDTT; a missing detail or value is a zero
//   row.
#include "J080Procs.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/J080Layouts.h"
#include "common/procs/ShainSearchSql.h"
#include "TblDef.h"
#include "db/procs.h"
#include "win/codepage.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

// Names compare with full-width digits as ASCII: the layout writes 10 to
// 12 in half-width digits where the definitions may use full-width ones.
std::string Plain(const std::string& utf8) {
  std::string o;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char* c = reinterpret_cast<const unsigned char*>(utf8.data()) + i;
    if (i + 2 < utf8.size() && c[0] == 0xEF && c[1] == 0xBC && c[2] >= 0x90 && c[2] <= 0x99) {
      o += static_cast<char>('0' + (c[2] - 0x90));
      i += 2;
    } else {
      o += utf8[i];
    }
  }
  return o;
}

// Row n of CreateRirekiInfo2 is the detail whose name the body field
// reading "value n" carries (UTF-8, as the engine holds names).
struct RowTable {
  std::string name[383];
  int occurrence[383] = {};
};
const RowTable& J080Rows() {
  static const RowTable t = [] {
    RowTable r;
    std::map<std::string, int> seen;
    const J080BodyField* f = J080BodyFields();
    for (int i = 0; i < kJ080Fields; ++i) {
      if (f[i].source == kJ080List || f[i].source == kJ080Special) continue;
      r.name[f[i].arg] = Plain(wp::Cp932ToUtf8(f[i].name));
      r.occurrence[f[i].arg] = seen[f[i].name]++;
    }
    return r;
  }();
  return t;
}

void CreateRirekiInfo2(ProcContext& ctx, const std::vector<Value>& a) {
  // Detail ids by "<section>-<detail>", each name's ids in id order.
  std::map<std::string, std::vector<int64_t>> ids;
  for (const wpdb::Row& r :
       ctx.Query("SELECT HISTT_HistoryName, HTDTT_Name, HTDTT_DiscreteNo FROM HTDTT JOIN HISTT ON HISTT_HistoryID = "
                 "HTDTT_HistoryID ORDER BY HTDTT_DiscreteNo"))
    if (r.size() == 3 && r[0].kind == Value::Text && r[1].kind == Value::Text)
      ids[Plain(r[0].s + "-" + r[1].s)].push_back(r[2].i);
  std::map<int64_t, wpdb::Row> values;
  for (wpdb::Row& r : ctx.Query(
           "SELECT s.SSIMT_DiscreteNo, s.SSIMT_CodeValue1, s.SSIMT_TextValue1, s.SSIMT_DateValue1, "
           "s.SSIMT_AmountValue1 FROM SSIMT s WHERE s.SSIMT_ShainID = ? AND s.SSIMT_DispOrder = (SELECT "
           "max(t.SSIMT_DispOrder) FROM SSIMT t WHERE t.SSIMT_ShainID = s.SSIMT_ShainID AND t.SSIMT_HistoryID = "
           "s.SSIMT_HistoryID)",
           {a.at(0)}))
    values[r[0].i] = std::move(r);
  const RowTable& t = J080Rows();
  std::vector<wpdb::Row> out;
  out.reserve(383);
  for (int n = 0; n < 383; ++n) {
    wpdb::Row row{Value::Of(0), Value::Of(0), Value::OfText(""), Value(), Value::Of(0)};
    if (!t.name[n].empty()) {
      auto id = ids.find(t.name[n]);
      if (id != ids.end() && t.occurrence[n] < static_cast<int>(id->second.size())) {
        auto v = values.find(id->second[t.occurrence[n]]);
        if (v != values.end()) row = v->second;
      }
    }
    out.push_back(std::move(row));
  }
  ctx.Return({"ItemID", "Code", "Text", "Date", "Amount"}, std::move(out));
}

}  // namespace

std::string J080PlainName(const std::string& utf8) { return Plain(utf8); }

const char* J080ExportRowName(int row, int* occurrence) {
  if (row < 0 || row >= 383) return "";
  if (occurrence) *occurrence = J080Rows().occurrence[row];
  return J080Rows().name[row].c_str();
}

void J080RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, J080RegisterProceduresAgain);
}

void J080RegisterProceduresAgain() {
  {
    const std::vector<std::string> cond = {"Fusen", "Dai",       "Chu",     "Sho",       "Post",    "CodeFrom",
                                           "CodeTo", "Target",   "HireFrom", "HireTo",   "BirthFrom", "BirthTo",
                                           "Sex",   "RetFrom",   "RetTo",   "Kana",      "Part"};
    for (int form = 0; form < 3; ++form)
      for (int order = 0; order < 6; ++order) {
        if ((form == 1 && order == 2) || (form == 2 && order == 3)) continue;
        std::string name = "kqel_sp_J080_ShainData" + std::to_string(form) + std::to_string(order);
        wpdb::RegisterSqlProcedure(name.c_str(), cond, ShainSearchSql(form, order));
      }
    const std::string value =
        "SELECT s.SSIMT_DiscreteNo, s.SSIMT_CodeValue1, s.SSIMT_TextValue1, s.SSIMT_DateValue1, s.SSIMT_AmountValue1 "
        "FROM SSIMT s WHERE s.SSIMT_ShainID = @S";
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J080_CreateRirekiInfo", {"S"},
        value +
            " AND s.SSIMT_DispOrder = (SELECT max(t.SSIMT_DispOrder) FROM SSIMT t WHERE t.SSIMT_ShainID = "
            "s.SSIMT_ShainID AND t.SSIMT_HistoryID = s.SSIMT_HistoryID) ORDER BY s.SSIMT_DiscreteNo");
    wpdb::RegisterNativeProcedure("kqel_sp_J080_CreateRirekiInfo2", {"S"}, CreateRirekiInfo2);
    // The value of item I of the first entry whose item J has the code N
    // (the latest education: the school of the entry marked last).
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J080_CreateRirekiInfo3", {"S", "H", "I", "J", "N"},
        value +
            " AND s.SSIMT_HistoryID = @H AND s.SSIMT_DiscreteNo = @I AND EXISTS (SELECT 1 FROM SSIMT m WHERE "
            "m.SSIMT_ShainID = s.SSIMT_ShainID AND m.SSIMT_HistoryID = s.SSIMT_HistoryID AND m.SSIMT_DispOrder = "
            "s.SSIMT_DispOrder AND m.SSIMT_DiscreteNo = @J AND m.SSIMT_CodeValue1 = @N) "
            "ORDER BY s.SSIMT_DispOrder");
    // Each entry of section H as the values of its items I, J, K side by side.
    std::string three;
    for (const char* p : {"a", "b", "c"})
      three += std::string(three.empty() ? "" : ", ") + p + ".SSIMT_DiscreteNo, " + p + ".SSIMT_CodeValue1, " + p +
               ".SSIMT_TextValue1, " + p + ".SSIMT_DateValue1, " + p + ".SSIMT_AmountValue1";
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J080_CreateRirekiInfo4", {"S", "H", "I", "J", "K"},
        "SELECT " + three +
            " FROM SSIMT a LEFT JOIN SSIMT b ON b.SSIMT_ShainID = a.SSIMT_ShainID AND b.SSIMT_HistoryID = "
            "a.SSIMT_HistoryID AND b.SSIMT_DispOrder = a.SSIMT_DispOrder AND b.SSIMT_DiscreteNo = @J "
            "LEFT JOIN SSIMT c ON c.SSIMT_ShainID = a.SSIMT_ShainID AND c.SSIMT_HistoryID = a.SSIMT_HistoryID AND "
            "c.SSIMT_DispOrder = a.SSIMT_DispOrder AND c.SSIMT_DiscreteNo = @K "
            "WHERE a.SSIMT_ShainID = @S AND a.SSIMT_HistoryID = @H AND a.SSIMT_DiscreteNo = @I "
            "ORDER BY a.SSIMT_DispOrder");
    wpdb::RegisterSqlProcedure("kqel_sp_J080_CreateKoumokuInfo", {"K"},
                               "SELECT " + dacr::ColumnList("IMDTT") +
                                   " FROM IMDTT WHERE IMDTT_ItemID = @K ORDER BY IMDTT_DispOrder, IMDTT_SubID");
    wpdb::RegisterSqlProcedure("kqel_sp_J080_CreateSgrptInfo", {},
                               "SELECT " + dacr::ColumnList("SGRPT") + " FROM SGRPT ORDER BY SGRPT_GroupID");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J080_CreateRirekiMeisaiInfo", {},
        "SELECT " + dacr::ColumnList("HTDTT") + " FROM HTDTT ORDER BY HTDTT_HistoryID, HTDTT_SubID");
    wpdb::RegisterSqlProcedure("kqel_sp_J080_BumonInfo", {"B"},
                               "SELECT " + dacr::ColumnList("BUMNT") + " FROM BUMNT WHERE BUMNT_DeptCode = @B");
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J080_GetSpictData", {"S", "I"},
        "SELECT " + dacr::ColumnList("SPICT") +
            " FROM SPICT WHERE SPICT_ShainID = @S AND SPICT_DiscreteNo = @I ORDER BY SPICT_Order DESC");
    wpdb::RegisterSqlProcedure("kqel_sp_J080_GetSinfInfo", {},
                               "SELECT " + dacr::ColumnList("SINFT") + " FROM SINFT ORDER BY SINFT_No");
    // The heading of a column is its detail's name.
    wpdb::RegisterSqlProcedure(
        "kqel_sp_J080_GetSdetInfo", {"N"},
        "SELECT SDETT_Value1, 0, SDETT_Item, COALESCE(HTDTT_Name, '') FROM SDETT LEFT JOIN HTDTT ON "
        "HTDTT_DiscreteNo = SDETT_Item WHERE SDETT_No = @N ORDER BY SDETT_Eda");
  }
}
