// The employee finishing pass's statements: the department-and-post entry
// and the social-insurance entry of a run of employees written from their
// master rows in one statement each, as the accessor's entry maker and its
// row writes would leave them row by row. Arguments are bound; the texts
// are the history's own.
#include "procs/MergeFinishProcs.h"

#include <mutex>
#include <string>
#include <vector>

#include "db/procs.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

std::string FinishProcsUtf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A master column of the row's employee.
std::string FinishProcsOf(const char* column) {
  return std::string("(SELECT SHEDT_") + column + " FROM SHEDT WHERE SHEDT_ShainID = SSIMT.SSIMT_ShainID)";
}

// The latest entry of a history of the row's employee.
std::string FinishProcsLatest(const char* history) {
  return std::string("SSIMT_DispOrder = (SELECT MAX(m.SSIMT_DispOrder) FROM SSIMT m WHERE m.SSIMT_ShainID = "
                     "SSIMT.SSIMT_ShainID AND m.SSIMT_HistoryID = ") +
         history + ")";
}

// The texts of a department and a post by their ids, empty for 0 or none.
std::string FinishProcsDept(const std::string& dept, const char* column) {
  return "CASE WHEN " + dept + " = 0 THEN '' ELSE COALESCE((SELECT BUMNT_" + column +
         " FROM BUMNT WHERE BUMNT_DeptCode = " + dept + " LIMIT 1), '') END";
}
std::string FinishProcsPost(const std::string& post) {
  return "CASE WHEN " + post + " = 0 THEN '' ELSE COALESCE((SELECT IMDTT_DetailName FROM IMDTT WHERE "
         "IMDTT_ItemID = 1014 AND IMDTT_SubID = " + post + "), '') END";
}

// Entry DispOrder made from the definition (HTDTT) for each master row of
// the run (whose employees have none of that number): value columns as
// given, the rest as the entry maker writes them. The statement reads no
// SSIMT row, so its rows go in as they are selected.
std::string FinishProcsInsert(const char* history, const std::string& code, const std::string& text1,
                              const std::string& text2, const std::string& date, const std::string& num) {
  return "INSERT INTO SSIMT (SSIMT_ShainID, SSIMT_HistoryID, SSIMT_SubID, SSIMT_DiscreteNo, SSIMT_CreateYMD, "
         "SSIMT_UpdateYMD, SSIMT_AppliedStartYMD, SSIMT_AppliedEndYMD, SSIMT_DispOrder, SSIMT_ValueKind, "
         "SSIMT_ItemAttr2, SSIMT_ItemAttr3, SSIMT_CodeValue1, SSIMT_CodeValue2, SSIMT_TextValue1, "
         "SSIMT_TextValue2, SSIMT_DateValue1, SSIMT_DateValue2, SSIMT_NumValue, SSIMT_AmountValue1, "
         "SSIMT_AmountValue2) SELECT SHEDT_ShainID, HTDTT_HistoryID, HTDTT_SubID, HTDTT_DiscreteNo, (SELECT getdate()), "
         "NULL, NULL, NULL, ?3, HTDTT_FieldValue1, HTDTT_FieldValue2, HTDTT_FieldValue3, " +
         code + ", 0, " + text1 + ", " + text2 + ", " + date + ", NULL, " + num +
         ", 0, 0 FROM SHEDT, HTDTT WHERE HTDTT_HistoryID = " + history +
         " AND SHEDT_ShainID BETWEEN ?1 AND ?2 ORDER BY SHEDT_ShainID, HTDTT_SubID";
}

// The social-insurance entry from the master: a held mark as code 1/2
// with its text (other types leave the row as made), grades in the number
// column, numbers as decimal text (0 none), the dates as they are.
std::string FinishProcsShaho() {
  auto c = [](const char* column) { return std::string("SHEDT_") + column; };
  auto num = [&](const char* column) { return "COALESCE(" + c(column) + ", 0)"; };
  auto text = [&](const char* column) { return "COALESCE(" + c(column) + ", '')"; };
  auto held = [&](const char* type, bool asText) {
    return "CASE " + num(type) + (asText ? " WHEN 0 THEN ?4 WHEN 1 THEN ?5 ELSE '' END" : " WHEN 0 THEN 1 WHEN 1 THEN 2 ELSE 0 END");
  };
  auto number = [&](const char* column) {
    return "CASE WHEN " + num(column) + " <> 0 THEN CAST(" + c(column) + " AS VARCHAR(12)) ELSE '' END";
  };
  const std::string kiso1 = text("KoseiKisonenkinNo1"), kiso2 = text("KoseiKisonenkinNo2");
  const std::string code = "CASE HTDTT_DiscreteNo WHEN 1075005 THEN " + held("KenpoType", false) +
                           " WHEN 1075045 THEN " + held("KoseiType", false) + " WHEN 1075100 THEN " +
                           held("KikinType", false) + " WHEN 1075035 THEN CASE WHEN " + num("KaigoType") +
                           " <> 0 THEN 1 ELSE 2 END ELSE 0 END";
  const std::string text1 =
      "CASE HTDTT_DiscreteNo WHEN 1075005 THEN " + held("KenpoType", true) + " WHEN 1075045 THEN " +
      held("KoseiType", true) + " WHEN 1075100 THEN " + held("KikinType", true) + " WHEN 1075035 THEN CASE WHEN " +
      num("KaigoType") + " <> 0 THEN ?6 ELSE ?7 END WHEN 1075015 THEN " + number("KenpoNo") +
      " WHEN 1075055 THEN " + number("KoseiSeiriNo") + " WHEN 1075060 THEN CASE WHEN " + kiso1 + " <> '' AND " +
      kiso2 + " <> '' THEN " + kiso1 + " || '-' || " + kiso2 + " WHEN " + kiso1 + " <> '' THEN " + kiso1 +
      " ELSE " + kiso2 + " END WHEN 1075080 THEN " + text("KoyoNo1") + " || '-' || " + text("KoyoNo2") +
      " || '-' || " + text("KoyoNo3") + " WHEN 1075105 THEN " + text("KikinNo") + " ELSE '' END";
  const std::string date = "CASE HTDTT_DiscreteNo WHEN 1075020 THEN " + c("KenpoShikakuGetYMD") +
                           " WHEN 1075025 THEN " + c("KenpoShikakuLostYMD") + " WHEN 1075065 THEN " +
                           c("KoseiShikakuGetYMD") + " WHEN 1075070 THEN " + c("KoseiShikakuLostYMD") +
                           " WHEN 1075085 THEN " + c("KoyoShikakuGetYMD") + " WHEN 1075090 THEN " +
                           c("KoyoShikakuLostYMD") + " ELSE NULL END";
  const std::string grade = "CASE HTDTT_DiscreteNo WHEN 1075010 THEN " + num("KenpoClass") + " WHEN 1075040 THEN " +
                            num("KaigoClass") + " WHEN 1075050 THEN " + num("KoseiClass") + " WHEN 1075102 THEN " +
                            num("KikinClass") + " ELSE 0 END";
  return FinishProcsInsert("1075", code, text1, "''", date, grade);
}

}  // namespace

void MergeFinishRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Employees FromID to ToID: their insurance entry DispOrder.
    const std::string shaho = FinishProcsShaho();
    wpdb::RegisterNativeProcedure(
        "kwen_sp_CNV_FinishShahoEntry", {"FromID", "ToID", "DispOrder"},
        [shaho](ProcContext& ctx, const std::vector<Value>& a) {
          std::vector<Value> v(a.begin(), a.end());
          for (const char8_t* t : {u8"無", u8"有", u8"対象", u8"非対象"}) v.push_back(Value::OfText(FinishProcsUtf8(t)));
          ctx.Exec(shaho, v);
        });
    // Entry 1 of the department history of employees FromID to ToID, none
    // of whom has one, with the master's department and post.
    const std::string dept = "COALESCE(SHEDT_BumonID, 0)", post = "COALESCE(SHEDT_Status, 0)";
    const std::string entry = FinishProcsInsert(
        "1045", "CASE HTDTT_DiscreteNo WHEN 1045025 THEN " + dept + " WHEN 1045030 THEN " + post + " ELSE 0 END",
        "CASE HTDTT_DiscreteNo WHEN 1045025 THEN " + FinishProcsDept(dept, "DeptName") + " WHEN 1045030 THEN " +
            FinishProcsPost(post) + " ELSE '' END",
        "CASE HTDTT_DiscreteNo WHEN 1045025 THEN " + FinishProcsDept(dept, "DeptPrintName") + " ELSE '' END", "NULL",
        "0");
    wpdb::RegisterNativeProcedure("kwen_sp_CNV_FinishBumonEntry", {"FromID", "ToID"},
                                  [entry](ProcContext& ctx, const std::vector<Value>& a) {
                                    ctx.Exec(entry, {a.at(0), a.at(1), Value::Of(1)});
                                  });
    // The latest entry's department and post rows of employees FromID to
    // ToID from their masters.
    const std::string mDept = "COALESCE(" + FinishProcsOf("BumonID") + ", 0)",
                      mPost = "COALESCE(" + FinishProcsOf("Status") + ", 0)";
    const std::string latest =
        "UPDATE SSIMT SET SSIMT_CodeValue1 = CASE SSIMT_DiscreteNo WHEN 1045025 THEN " + mDept + " ELSE " + mPost +
        " END, SSIMT_TextValue1 = CASE SSIMT_DiscreteNo WHEN 1045025 THEN " + FinishProcsDept(mDept, "DeptName") +
        " ELSE " + FinishProcsPost(mPost) + " END, SSIMT_TextValue2 = CASE SSIMT_DiscreteNo WHEN 1045025 THEN " +
        FinishProcsDept(mDept, "DeptPrintName") +
        " ELSE '' END WHERE SSIMT_HistoryID = 1045 AND SSIMT_DiscreteNo IN (1045025, 1045030) AND SSIMT_ShainID "
        "BETWEEN ? AND ? AND " +
        FinishProcsLatest("1045");
    wpdb::RegisterNativeProcedure("kwen_sp_CNV_FinishBumonLatest", {"FromID", "ToID"},
                                  [latest](ProcContext& ctx, const std::vector<Value>& a) { ctx.Exec(latest, a); });
  });
}
