// The procedures of the saved portal applications (DLGIT rows of one
// function); every argument is a bound parameter. Decisions they fix:
// - A number matches the whole first field of DLGIT_SaveData (the text
//   before its first ","), never a prefix of it; an empty number matches
//   nothing. Rows come in DLGIT_Eda order.
// - The highest branch of a function without rows is 0.
// - Leading fields: the distinct first fields, in the order of their first
//   row.
// The match is done here rather than in SQL so that it reads the same on
// every engine.
#include "K100Procs.h"

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/procs.h"

namespace {

using wpdb::ProcContext;
using wpdb::Row;
using wpdb::Value;

const std::vector<std::string> kK100Cols = {"DLGIT_KinoNo", "DLGIT_Eda", "DLGIT_CreateYMD", "DLGIT_UpdateYMD",
                                            "DLGIT_SaveData"};

void K100Args(const std::vector<Value>& a, size_t n, const char* proc) {
  if (a.size() < n || a[0].kind != Value::Int) throw std::runtime_error(std::string(proc) + ": bad arguments");
}

std::vector<Row> K100Rows(ProcContext& ctx, int64_t func) {
  return ctx.Query(
      "SELECT DLGIT_KinoNo, DLGIT_Eda, DLGIT_CreateYMD, DLGIT_UpdateYMD, DLGIT_SaveData FROM DLGIT "
      "WHERE DLGIT_KinoNo = ? ORDER BY DLGIT_Eda",
      {Value::Of(func)});
}

std::string K100FirstField(const Value& v) {
  if (v.kind != Value::Text) return "";
  return v.s.substr(0, v.s.find(','));
}

void K100Register() {
  wpdb::RegisterNativeProcedure("kwen_sp_K100_GetMaxEda", {"F"}, [](ProcContext& ctx, const std::vector<Value>& a) {
    K100Args(a, 1, "kwen_sp_K100_GetMaxEda");
    std::vector<Row> r =
        ctx.Query("SELECT COALESCE(MAX(DLGIT_Eda), 0) FROM DLGIT WHERE DLGIT_KinoNo = ?", {Value::Of(a[0].i)});
    int64_t top = r.empty() || r[0].empty() || r[0][0].kind != Value::Int ? 0 : r[0][0].i;
    ctx.Return({"MaxEda"}, {Row{Value::Of(top)}});
  });
  wpdb::RegisterNativeProcedure(
      "kwen_sp_K100_ReadByNumber", {"F", "N"}, [](ProcContext& ctx, const std::vector<Value>& a) {
        K100Args(a, 2, "kwen_sp_K100_ReadByNumber");
        std::vector<Row> out;
        // Numbers arrive as text; a number given as digits alone is its decimal text.
        const std::string num = a[1].kind == Value::Int ? std::to_string(a[1].i) : a[1].s;
        if (!num.empty())
          for (Row& row : K100Rows(ctx, a[0].i))
            if (K100FirstField(row[4]) == num) out.push_back(std::move(row));
        ctx.Return(kK100Cols, std::move(out));
      });
  wpdb::RegisterNativeProcedure("kwen_sp_K100_ReadLeadFields", {"F"},
                                [](ProcContext& ctx, const std::vector<Value>& a) {
                                  K100Args(a, 1, "kwen_sp_K100_ReadLeadFields");
                                  std::set<std::string> seen;
                                  std::vector<Row> out;
                                  for (const Row& row : K100Rows(ctx, a[0].i)) {
                                    std::string f = K100FirstField(row[4]);
                                    if (seen.insert(f).second) out.push_back(Row{Value::OfText(f)});
                                  }
                                  ctx.Return({"LeadField"}, std::move(out));
                                });
  wpdb::RegisterNativeProcedure("kwen_sp_K100_ReadAll", {"F"}, [](ProcContext& ctx, const std::vector<Value>& a) {
    K100Args(a, 1, "kwen_sp_K100_ReadAll");
    ctx.Return(kK100Cols, K100Rows(ctx, a[0].i));
  });
}

}  // namespace

void K100RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, K100Register);
}
