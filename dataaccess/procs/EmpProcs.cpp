// The procedures of the personnel-history entries and the personal-number
// history that are not generic, registered with the database component
// beside the generic ones. Values arrive as typed parameters; nothing of
// them becomes SQL text. Procedures that write several rows do it all or
// nothing (a savepoint around their statements).
#include <stdexcept>
#include <string>
#include <vector>

#include "TblDef.h"
#include "db/procs.h"

namespace dacr {
namespace {

using wpdb::ProcContext;
using wpdb::Value;

std::string SelectList(const TableDef& t) {
  std::string s;
  for (uint32_t i = 0; i < t.columnCount; ++i) s += std::string(i ? ", " : "") + t.table + "_" + t.columns[i].name;
  return s;
}

std::vector<std::string> ColumnNames(const TableDef& t) {
  std::vector<std::string> v;
  for (uint32_t i = 0; i < t.columnCount; ++i) v.push_back(std::string(t.table) + "_" + t.columns[i].name);
  return v;
}

void Register(const char* name, std::vector<std::string> params, wpdb::NativeProc body,
              std::vector<std::string> dates = {}) {
  wpdb::Procedure p;
  p.name = name;
  p.params = std::move(params);
  p.native = std::move(body);
  p.dates = std::move(dates);
  wpdb::RegisterProcedure(p);
}

// Runs `body` so that its writes stand or fall together.
template <class F>
void AllOrNothing(ProcContext& ctx, F body) {
  ctx.Exec("SAVEPOINT wm_proc");
  try {
    body();
  } catch (...) {
    ctx.Exec("ROLLBACK TO wm_proc");
    ctx.Exec("RELEASE wm_proc");
    throw;
  }
  ctx.Exec("RELEASE wm_proc");
}

void ReturnRows(ProcContext& ctx, const TableDef& t, const std::string& where, const std::vector<Value>& args) {
  ctx.Return(ColumnNames(t), ctx.Query("SELECT " + SelectList(t) + " FROM " + t.table + where, args));
}

void ReturnInt(ProcContext& ctx, const std::string& sql, const std::vector<Value>& args) {
  ctx.Return({"MaxOrder"}, ctx.Query(sql, args));
}

}  // namespace

void RegisterEmployeeProcedures() {
  const TableDef& ssim = TableOf<StSSIMINFO>();
  const TableDef& mnht = TableOf<StMNHTINFO>();

  // Every entry of the employee's history item, entry by entry, each entry
  // in the order of its sub-items.
  Register("kwen_sp_DACR_GetAllSsimInfo", {"ShainID", "HistoryID"}, [&ssim](ProcContext& ctx, const std::vector<Value>& a) {
    ReturnRows(ctx, ssim, " WHERE SSIMT_ShainID = ? AND SSIMT_HistoryID = ? ORDER BY SSIMT_DispOrder, SSIMT_SubID", a);
  });
  // One entry, in the order of its sub-items.
  Register("kwen_sp_DACR_GetOneSsimInfo", {"ShainID", "HistoryID", "DispOrder"},
           [&ssim](ProcContext& ctx, const std::vector<Value>& a) {
             ReturnRows(ctx, ssim,
                        " WHERE SSIMT_ShainID = ? AND SSIMT_HistoryID = ? AND SSIMT_DispOrder = ? ORDER BY SSIMT_SubID",
                        a);
           });

  // Highest entry numbers; a MAX over no rows is 0, not NULL.
  Register("kwen_sp_DACR_GetSsimtMaxOrder", {"ShainID", "HistoryID"}, [](ProcContext& ctx, const std::vector<Value>& a) {
    ReturnInt(ctx, "SELECT COALESCE(MAX(SSIMT_DispOrder), 0) FROM SSIMT WHERE SSIMT_ShainID = ? AND SSIMT_HistoryID = ?",
              a);
  });
  Register("kwen_sp_DACR_GetSsimtMaxMax", {"HistoryID"}, [](ProcContext& ctx, const std::vector<Value>& a) {
    ReturnInt(ctx, "SELECT COALESCE(MAX(SSIMT_DispOrder), 0) FROM SSIMT WHERE SSIMT_HistoryID = ?", a);
  });
  // A negative employee asks over all employees.
  Register("kwen_sp_DACR_GetSpictMaxOrder", {"ShainID", "HistoryID"}, [](ProcContext& ctx, const std::vector<Value>& a) {
    ReturnInt(ctx,
              "SELECT COALESCE(MAX(SPICT_Order), 0) FROM SPICT WHERE (?1 < 0 OR SPICT_ShainID = ?1) AND "
              "SPICT_HistoryID = ?2",
              a);
  });

  // A new empty entry: one SSIMT row per sub-item of the history item's
  // definition (HTDTT), its value kind and two attributes copied from the
  // definition's first three settings. An entry that exists already fails
  // on the primary key and nothing is written.
  Register("kqel_sp_DACR_GenerateSsim", {"ShainID", "HistoryID", "DispOrder"},
           [](ProcContext& ctx, const std::vector<Value>& a) {
             AllOrNothing(ctx, [&] {
               ctx.Exec(
                   "INSERT INTO SSIMT (SSIMT_ShainID, SSIMT_HistoryID, SSIMT_SubID, SSIMT_DiscreteNo, SSIMT_CreateYMD, "
                   "SSIMT_UpdateYMD, SSIMT_AppliedStartYMD, SSIMT_AppliedEndYMD, SSIMT_DispOrder, SSIMT_ValueKind, "
                   "SSIMT_ItemAttr2, SSIMT_ItemAttr3, SSIMT_CodeValue1, SSIMT_CodeValue2, SSIMT_TextValue1, "
                   "SSIMT_TextValue2, SSIMT_DateValue1, SSIMT_DateValue2, SSIMT_NumValue, SSIMT_AmountValue1, "
                   "SSIMT_AmountValue2) SELECT ?1, HTDTT_HistoryID, HTDTT_SubID, HTDTT_DiscreteNo, getdate(), NULL, "
                   "NULL, NULL, ?3, HTDTT_FieldValue1, HTDTT_FieldValue2, HTDTT_FieldValue3, 0, 0, '', '', NULL, NULL, "
                   "0, 0, 0 FROM HTDTT WHERE HTDTT_HistoryID = ?2 ORDER BY HTDTT_SubID",
                   a);
             });
           });
  // The picture row of an entry; the picture argument is its mode.
  Register("kqel_sp_DACR_GenerateSpic", {"ShainID", "HistoryID", "DiscreteNo", "Order", "ImageMode"},
           [](ProcContext& ctx, const std::vector<Value>& a) {
             ctx.Exec(
                 "INSERT INTO SPICT (SPICT_ShainID, SPICT_HistoryID, SPICT_SubID, SPICT_DiscreteNo, SPICT_Order, "
                 "SPICT_CreateYMD, SPICT_UpDateYMD, SPICT_AppliedStartYMD, SPICT_AppliedEndYMD, SPICT_ImageMode, "
                 "SPICT_ImagePath, SPICT_ImageName, SPICT_ImageBiko, SPICT_ImageURL) VALUES (?1, ?2, ?3 - ?2 * 1000, ?3, "
                 "?4, getdate(), NULL, NULL, NULL, ?5, '', '', '', '')",
                 a);
           });
  // The rows of entry Old take the number New; a New that exists already
  // fails on the primary key and nothing moves. No rows to move is no error.
  Register("kwen_sp_DACR_ReNumberSsim", {"ShainID", "HistoryID", "OldOrder", "NewOrder"},
           [](ProcContext& ctx, const std::vector<Value>& a) {
             ctx.Exec("UPDATE SSIMT SET SSIMT_DispOrder = ?4 WHERE SSIMT_ShainID = ?1 AND SSIMT_HistoryID = ?2 AND "
                      "SSIMT_DispOrder = ?3",
                      a);
           });
  Register("kwen_sp_DACR_DeleteSsim", {"ShainID", "HistoryID", "DispOrder"},
           [](ProcContext& ctx, const std::vector<Value>& a) {
             ctx.Exec("DELETE FROM SSIMT WHERE SSIMT_ShainID = ? AND SSIMT_HistoryID = ? AND SSIMT_DispOrder = ?", a);
           });
  // The eight value columns of one row; a row that does not exist fails.
  Register("kwen_sp_DACR_UpdateSsimt",
           {"ShainID", "HistoryID", "DiscreteNo", "DispOrder", "CodeValue1", "CodeValue2", "TextValue1", "TextValue2",
            "DateValue1", "DateValue2", "AmountValue1", "AmountValue2"},
           [](ProcContext& ctx, const std::vector<Value>& a) {
             std::vector<Value> v(a.begin() + 4, a.end());
             v.insert(v.end(), a.begin(), a.begin() + 4);
             if (ctx.Exec("UPDATE SSIMT SET SSIMT_CodeValue1 = ?, SSIMT_CodeValue2 = ?, SSIMT_TextValue1 = ?, "
                          "SSIMT_TextValue2 = ?, SSIMT_DateValue1 = ?, SSIMT_DateValue2 = ?, SSIMT_AmountValue1 = ?, "
                          "SSIMT_AmountValue2 = ? WHERE SSIMT_ShainID = ? AND SSIMT_HistoryID = ? AND "
                          "SSIMT_DiscreteNo = ? AND SSIMT_DispOrder = ?",
                          v) == 0)
               throw std::runtime_error("no history row to update");
           },
           {"DateValue1", "DateValue2"});

  // The row that holds a number; an empty identifier names no number and so
  // no row (the rows without a number all hold an empty one).
  Register("kwen_sp_DACR_SearchMnhtInfoByGUID", {"GUID"}, [&mnht](ProcContext& ctx, const std::vector<Value>& a) {
    ReturnRows(ctx, mnht,
               " WHERE MNHTT_GUID = ?1 AND ?1 <> '' ORDER BY MNHTT_ShainID, MNHTT_DispOrder, MNHTT_PeriodEnd", a);
  });
  // Moves a person's row with his history entry; none to move is no error.
  Register("kwen_sp_DACR_UpdateDispOrderMnht", {"ShainID", "PeriodEnd", "OldOrder", "NewOrder"},
           [](ProcContext& ctx, const std::vector<Value>& a) {
             ctx.Exec("UPDATE MNHTT SET MNHTT_DispOrder = ?4 WHERE MNHTT_ShainID = ?1 AND MNHTT_PeriodEnd = ?2 AND "
                      "MNHTT_DispOrder = ?3",
                      a);
           });
}

}  // namespace dacr
