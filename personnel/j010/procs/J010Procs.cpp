// The personnel record screen's procedures on the company database: the
// employee list in four orders, the history cells (SSIMT) and picture rows
// (SPICT) of an employee, their counts, the row operations and the
// personal-number order exchange. Every argument is bound; the image bytes
// themselves are the image component's (kqel_sp_J010_SELECT_IMAGE and
// kqel_sp_J010_CLEAR_IMAGE).
#include "J010Procs.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "TblDef.h"
#include "db/procs.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

// Its writes stand or fall together.
template <class F>
void AllOrNothing(ProcContext& ctx, F body) {
  ctx.Exec("SAVEPOINT j010_proc");
  try {
    body();
  } catch (...) {
    ctx.Exec("ROLLBACK TO j010_proc");
    ctx.Exec("RELEASE j010_proc");
    throw;
  }
  ctx.Exec("RELEASE j010_proc");
}

bool Used(ProcContext& ctx, const char* table, const char* order, const std::vector<Value>& key, const Value& at) {
  std::vector<Value> p = key;
  p.push_back(at);
  std::string prefix(table, 5);
  return !ctx
              .Query("SELECT 1 FROM " + std::string(table) + " WHERE " + prefix + "_ShainID = ?1 AND " + prefix +
                         "_HistoryID = ?2 AND " + prefix + "_" + order + " = ?3 LIMIT 1",
                     p)
              .empty();
}

// Moves the rows of order From to order To; To must be free.
void Number(ProcContext& ctx, const char* table, const char* order, const std::vector<Value>& a) {
  const std::vector<Value> key = {a[0], a[1]};
  if (a[2] == a[3]) return;
  if (Used(ctx, table, order, key, a[3])) throw std::runtime_error("the new order is in use");
  std::string prefix(table, 5);
  ctx.Exec("UPDATE " + std::string(table) + " SET " + prefix + "_" + order + " = ?4 WHERE " + prefix +
               "_ShainID = ?1 AND " + prefix + "_HistoryID = ?2 AND " + prefix + "_" + order + " = ?3",
           a);
}

// Swaps the rows of orders A and B through an order no row holds (orders
// are positive).
void Exchange(ProcContext& ctx, const char* table, const char* order, const std::vector<Value>& a) {
  if (a[2] == a[3]) return;
  std::string prefix(table, 5);
  std::string set = "UPDATE " + std::string(table) + " SET " + prefix + "_" + order + " = ?4 WHERE " + prefix +
                    "_ShainID = ?1 AND " + prefix + "_HistoryID = ?2 AND " + prefix + "_" + order + " = ?3";
  const Value park = Value::Of(-1 - a[2].i);
  AllOrNothing(ctx, [&] {
    ctx.Exec(set, {a[0], a[1], a[2], park});
    ctx.Exec(set, {a[0], a[1], a[3], a[2]});
    ctx.Exec(set, {a[0], a[1], park, a[3]});
  });
}

const char* const kListParams[] = {"Dai",       "Chu",      "Sho",       "WorkGroup", "Position",  "CodeFrom",
                                   "CodeTo",    "Kana",     "Sex",       "Employ",    "HireFrom",  "HireTo",
                                   "RetireFrom", "RetireTo", "BirthFrom", "BirthTo",   "Tag",       "Part"};

// The employee list: 0 (and NULL) in an argument is no limit; the kana
// matches where it occurs in the reading, its characters taken literally;
// the tag selector 1 or 2 takes that tag alone or both (4), 4 only both;
// part-time management is the business manager's rule. A bare marker
// tested for NULL has no type on the server: the limits are tested through
// COALESCE with text.
std::string ListSql(const char* order) {
  return "SELECT S.SHEDT_ShainID, S.SHEDT_BumonID, S.SHEDT_WorkGroupID, S.SHEDT_Fusen, S.SHEDT_Status, "
         "S.SHEDT_Name, S.SHEDT_NameKana, S.SHEDT_TaishokuYMD, COALESCE(B.BUMNT_DaiIchiCode, 0) AS Dai, "
         "COALESCE(B.BUMNT_ChuIchiCode, 0) AS Chu, COALESCE(B.BUMNT_ShoIchiCode, 0) AS Sho, "
         "COALESCE(B.BUMNT_DeptName, '') AS BumonName, COALESCE(G.SGRPT_GroupName, '') AS GroupName "
         "FROM SHEDT S LEFT JOIN BUMNT B ON B.BUMNT_DeptCode = S.SHEDT_BumonID "
         "LEFT JOIN SGRPT G ON G.SGRPT_GroupID = S.SHEDT_WorkGroupID "
         "WHERE (COALESCE(@Dai, 0) = 0 OR B.BUMNT_DaiIchiCode = @Dai) "
         "AND (COALESCE(@Chu, 0) = 0 OR B.BUMNT_ChuIchiCode = @Chu) "
         "AND (COALESCE(@Sho, 0) = 0 OR B.BUMNT_ShoIchiCode = @Sho) "
         "AND (COALESCE(@WorkGroup, 0) = 0 OR S.SHEDT_WorkGroupID = @WorkGroup) "
         "AND (COALESCE(@Position, 0) = 0 OR S.SHEDT_Status = @Position) "
         "AND (COALESCE(@CodeFrom, 0) <= 0 OR S.SHEDT_ShainID >= @CodeFrom) "
         "AND (COALESCE(@CodeTo, 0) <= 0 OR S.SHEDT_ShainID <= @CodeTo) "
         "AND (COALESCE(@Kana, '') = '' OR CHARINDEX(@Kana, S.SHEDT_NameKana) > 0) "
         "AND (COALESCE(@Sex, 0) = 0 OR S.SHEDT_Sex = @Sex) "
         "AND (COALESCE(@Employ, 0) = 0 OR (@Employ = 1 AND S.SHEDT_TaishokuYMD IS NULL) "
         "OR (@Employ = 2 AND S.SHEDT_TaishokuYMD IS NOT NULL)) "
         "AND (COALESCE(@HireFrom, '') = '' OR S.SHEDT_NyushaYMD >= @HireFrom) "
         "AND (COALESCE(@HireTo, '') = '' OR S.SHEDT_NyushaYMD <= @HireTo) "
         "AND (COALESCE(@RetireFrom, '') = '' OR S.SHEDT_TaishokuYMD >= @RetireFrom) "
         "AND (COALESCE(@RetireTo, '') = '' OR S.SHEDT_TaishokuYMD <= @RetireTo) "
         "AND (COALESCE(@BirthFrom, '') = '' OR S.SHEDT_BirthYMD >= @BirthFrom) "
         "AND (COALESCE(@BirthTo, '') = '' OR S.SHEDT_BirthYMD <= @BirthTo) "
         "AND (COALESCE(@Tag, 0) = 0 OR S.SHEDT_Fusen = 4 OR (@Tag <> 4 AND S.SHEDT_Fusen = @Tag)) "
         "AND " +
         ClGyomuMgr::PartTimeFilterSql("S.SHEDT_KinmuType", "@Part") + " ORDER BY " +
         std::string(order);
}

void RegisterAll() {
  const std::vector<std::string> list(std::begin(kListParams), std::end(kListParams));
  const std::vector<std::string> listDates = {"HireFrom", "HireTo", "RetireFrom", "RetireTo", "BirthFrom", "BirthTo"};
  wpdb::RegisterSqlProcedure("kqel_sp_J010_LIST_SHED_BUMON2", list, ListSql("Dai, Chu, Sho, S.SHEDT_ShainID"),
                             listDates);
  wpdb::RegisterSqlProcedure("kqel_sp_J010_LIST_SHED_BUMON3", list, ListSql("S.SHEDT_WorkGroupID, S.SHEDT_ShainID"),
                             listDates);
  wpdb::RegisterSqlProcedure("kqel_sp_J010_LIST_SHED_BUMON4", list, ListSql("S.SHEDT_ShainID"), listDates);
  wpdb::RegisterSqlProcedure("kqel_sp_J010_LIST_SHED_BUMON5", list, ListSql("S.SHEDT_NameKana, S.SHEDT_ShainID"),
                             listDates);

  const std::string cells = "SELECT " + dacr::ColumnList("SSIMT") + " FROM SSIMT ";
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_GET_SSIM", {"Shain", "Hist"},
      cells + "WHERE SSIMT_ShainID = @Shain AND SSIMT_HistoryID = @Hist ORDER BY SSIMT_DispOrder, SSIMT_SubID");
  // Newest row first: the first cell is the current value.
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_GET_SSIM2", {"Shain", "Hist", "Disc"},
      cells +
          "WHERE SSIMT_ShainID = @Shain AND SSIMT_HistoryID = @Hist AND SSIMT_DiscreteNo = @Disc "
          "ORDER BY SSIMT_DispOrder DESC");
  const std::string print =
      "SELECT SSIMT_SubID, SSIMT_DiscreteNo, SSIMT_DispOrder, SSIMT_CodeValue1, SSIMT_CodeValue2, SSIMT_TextValue1, "
      "SSIMT_TextValue2, SSIMT_DateValue1, SSIMT_AmountValue1 FROM SSIMT WHERE SSIMT_ShainID = @Shain AND "
      "SSIMT_HistoryID = @Hist ";
  wpdb::RegisterSqlProcedure("kqel_sp_J010_GET_SSIM3", {"Shain", "Hist"},
                             print + "ORDER BY SSIMT_DispOrder, SSIMT_SubID");
  wpdb::RegisterSqlProcedure("kqel_sp_J010_GET_SSIM4", {"Shain", "Hist", "Row"},
                             print + "AND SSIMT_DispOrder = @Row ORDER BY SSIMT_SubID");
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_COUNT_SSIM", {"Shain"},
      "SELECT SSIMT_HistoryID, COUNT(DISTINCT SSIMT_DispOrder) FROM SSIMT WHERE SSIMT_ShainID = @Shain "
      "GROUP BY SSIMT_HistoryID ORDER BY SSIMT_HistoryID");
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_COUNT_SSIM2", {"Shain", "Hist"},
      "SELECT COUNT(DISTINCT SSIMT_DispOrder) FROM SSIMT WHERE SSIMT_ShainID = @Shain AND SSIMT_HistoryID = @Hist");
  // Every employee of the company, whatever the list shows.
  wpdb::RegisterSqlProcedure("kqel_sp_J010_COUNT_SHED", {}, "SELECT COUNT(*) FROM SHEDT");
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_SELECT_SPIC", {"Shain", "Hist"},
      "SELECT " + dacr::ColumnList("SPICT") +
          " FROM SPICT WHERE SPICT_ShainID = @Shain AND SPICT_HistoryID = @Hist ORDER BY SPICT_Order");
  wpdb::RegisterSqlProcedure("kqel_sp_J010_UPDATE_FUSEN", {"Shain", "Value"},
                             "UPDATE SHEDT SET SHEDT_Fusen = @Value WHERE SHEDT_ShainID = @Shain");

  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_INSERT_SPIC",
      {"Shain", "Hist", "Sub", "Disc", "Ord", "C1", "C2", "C3", "C4", "Mode", "Path", "Name", "Biko", "Url"},
      "INSERT INTO SPICT (" + dacr::ColumnList("SPICT") +
          ") VALUES (@Shain, @Hist, @Sub, @Disc, @Ord, @C1, @C2, @C3, @C4, @Mode, @Path, @Name, @Biko, @Url)",
      {"C1", "C2", "C3", "C4"});
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_UPDATE_SPIC", {"Shain", "Hist", "Sub", "Ord", "Mode", "Path", "Name", "Biko", "Url"},
      [](ProcContext& ctx, const std::vector<Value>& a) {
        if (ctx.Exec("UPDATE SPICT SET SPICT_ImageMode = ?5, SPICT_ImagePath = ?6, SPICT_ImageName = ?7, "
                     "SPICT_ImageBiko = ?8, SPICT_ImageURL = ?9, SPICT_UpDateYMD = getdate() WHERE "
                     "SPICT_ShainID = ?1 AND SPICT_HistoryID = ?2 AND SPICT_SubID = ?3 AND SPICT_Order = ?4",
                     a) == 0)
          throw std::runtime_error("no picture row to update");
      });

  // A new empty row: one cell per detail of the section's definition, the
  // three attributes from the definition's settings after the layout kind.
  // The personal-data section has no rows of its own.
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_GENERATE_SSIM", {"Shain", "Hist", "Ord"}, [](ProcContext& ctx, const std::vector<Value>& a) {
        if (a[1].i == 1005) return;
        ctx.Exec("INSERT INTO SSIMT (" + dacr::ColumnList("SSIMT") +
                     ") SELECT ?1, HTDTT_HistoryID, HTDTT_SubID, HTDTT_DiscreteNo, getdate(), NULL, NULL, NULL, ?3, "
                     "HTDTT_FieldValue2, HTDTT_FieldValue3, HTDTT_FieldValue4, 0, 0, '', '', NULL, NULL, 0, 0, 0 "
                     "FROM HTDTT WHERE HTDTT_HistoryID = ?2 ORDER BY HTDTT_SubID",
                 a);
      });
  // The picture row of a new section-1010 row; the flag is its image mode.
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_GENERATE_SPIC", {"Shain", "Hist", "Disc", "Ord", "Mode"},
      [](ProcContext& ctx, const std::vector<Value>& a) {
        ctx.Exec("INSERT INTO SPICT (" + dacr::ColumnList("SPICT") +
                     ") VALUES (?1, ?2, ?3 - ?2 * 1000, ?3, ?4, getdate(), NULL, NULL, NULL, ?5, '', '', '', '')",
                 a);
      });
  // Deletes one row; the rows after it keep their orders.
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_DELETE_SSIM", {"Shain", "Hist", "Ord"},
      "DELETE FROM SSIMT WHERE SSIMT_ShainID = @Shain AND SSIMT_HistoryID = @Hist AND SSIMT_DispOrder = @Ord");
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_DELETE_SPIC", {"Shain", "Hist", "Ord"},
      "DELETE FROM SPICT WHERE SPICT_ShainID = @Shain AND SPICT_HistoryID = @Hist AND SPICT_Order = @Ord");
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_NUMBER_SSIM", {"Shain", "Hist", "From", "To"},
      [](ProcContext& ctx, const std::vector<Value>& a) { Number(ctx, "SSIMT", "DispOrder", a); });
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_NUMBER_SPIC", {"Shain", "Hist", "From", "To"},
      [](ProcContext& ctx, const std::vector<Value>& a) { Number(ctx, "SPICT", "Order", a); });
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_EXCHANGE_SSIM", {"Shain", "Hist", "A", "B"},
      [](ProcContext& ctx, const std::vector<Value>& a) { Exchange(ctx, "SSIMT", "DispOrder", a); });
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_EXCHANGE_SPIC", {"Shain", "Hist", "A", "B"},
      [](ProcContext& ctx, const std::vector<Value>& a) { Exchange(ctx, "SPICT", "Order", a); });

  // Up to ten cells of thirteen values each: the key (employee, section,
  // sub id, row), the eight value columns and the number (a type-5 cell's
  // value). Every named cell must exist.
  std::vector<std::string> tenCells;
  for (int i = 0; i < 130; ++i) tenCells.push_back("V" + std::to_string(i));
  wpdb::RegisterNativeProcedure(
      "kqel_sp_J010_UPDATE_10_SSIM", tenCells,
      [](ProcContext& ctx, const std::vector<Value>& a) {
        if (a.empty() || a.size() % 13) throw std::runtime_error("the cells come in thirteen values each");
        AllOrNothing(ctx, [&] {
          for (size_t k = 0; k < a.size(); k += 13) {
            std::vector<Value> v(a.begin() + long(k) + 4, a.begin() + long(k) + 12);
            v.insert(v.end(), a.begin() + long(k), a.begin() + long(k) + 4);
            v.push_back(a[k + 12]);
            if (ctx.Exec("UPDATE SSIMT SET SSIMT_CodeValue1 = ?1, SSIMT_CodeValue2 = ?2, SSIMT_TextValue1 = ?3, "
                         "SSIMT_TextValue2 = ?4, SSIMT_DateValue1 = ?5, SSIMT_DateValue2 = ?6, "
                         "SSIMT_AmountValue1 = ?7, SSIMT_AmountValue2 = ?8, SSIMT_NumValue = ?13, "
                         "SSIMT_UpdateYMD = getdate() WHERE "
                         "SSIMT_ShainID = ?9 AND SSIMT_HistoryID = ?10 AND SSIMT_SubID = ?11 AND "
                         "SSIMT_DispOrder = ?12",
                         v) != 1)
              throw std::runtime_error("no history cell to update");
          }
        });
      },
      true);
  wpdb::RegisterSqlProcedure(
      "kqel_sp_J010_INSERT_SSIM", {"Shain", "Hist", "Sub", "Disc", "C1", "C2", "C3", "C4", "Ord", "A1", "A2",
                                   "A3",    "I1",   "I2",  "T1",   "T2", "D1", "D2", "I3", "M1",  "M2"},
      "INSERT INTO SSIMT (" + dacr::ColumnList("SSIMT") +
          ") VALUES (@Shain, @Hist, @Sub, @Disc, COALESCE(@C1, getdate()), @C2, @C3, @C4, @Ord, @A1, @A2, @A3, "
          "@I1, @I2, @T1, @T2, @D1, @D2, @I3, @M1, @M2)",
      {"C1", "C2", "C3", "C4", "D1", "D2"});

  // Swaps the display orders of two personal-number rows of one period.
  wpdb::RegisterNativeProcedure(
      "kwen_sp_DACR_ExchangeDispOrderMnht", {"Shain", "Period", "A", "B"},
      [](ProcContext& ctx, const std::vector<Value>& a) {
        if (a[2] == a[3]) return;
        const char* set =
            "UPDATE MNHTT SET MNHTT_DispOrder = ?3 WHERE MNHTT_ShainID = ?1 AND MNHTT_PeriodEnd = ?2 AND "
            "MNHTT_DispOrder = ?4";
        const Value park = Value::Of(-1 - a[2].i);
        AllOrNothing(ctx, [&] {
          ctx.Exec(set, {a[0], a[1], park, a[2]});
          ctx.Exec(set, {a[0], a[1], a[2], a[3]});
          ctx.Exec(set, {a[0], a[1], a[3], park});
        });
      });
}

}  // namespace

void J010RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, J010RegisterProceduresAgain);
}

void J010RegisterProceduresAgain() { RegisterAll(); }
