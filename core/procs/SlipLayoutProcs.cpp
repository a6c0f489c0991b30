// The default slip layouts (MLAYT) of a company: for pay (each pay group,
// group 1 when there is none yet) and for bonus (group 0), one layout per
// form stock KF210, KF211, KF230, KF231 and KF232, whose attendance,
// payment and deduction cells hold the company's items of that kind in
// code order, cut at the stock's number of lines. Pay items of a type whose
// system items the item master does not list are the pay header's fixed
// items (the columns every pay row has) and then its free items. A layout
// changed since it was made (UpDateYMD after CreateYMD) is the user's and
// stays; an unchanged one is made again from the items as they are now, so
// that a call after items were added brings them in.
// kwen_sp_Core_DefaultSlipLayouts runs it (its optional arguments: the
// rows' date text, '' for now, and the stocks to make, comma-separated: of
// those only the layouts a company lacks are made, and none is made
// again); a new company's definitions call it too.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "db/procs.h"

namespace core {
namespace {

using wpdb::Row;
using wpdb::Value;

struct Stock {
  const char* name;
  int kintai, shikyu, kojo;  // lines of each item group the stock prints
};
// As the slip printers fill them: KF230 and KF232 at their longest part.
constexpr Stock kStocks[] = {
    {"KF210", 16, 15, 15}, {"KF211", 16, 15, 15}, {"KF230", 20, 22, 22}, {"KF231", 14, 20, 20}, {"KF232", 20, 22, 22}};

// The pay header's fixed items: attendance 11001-11020, payments
// 12001-12003 and 12006-12020, deductions 13001-13007.
std::vector<std::string> HeaderCodes(int type) {
  std::vector<std::string> c;
  auto range = [&](int from, int to) {
    for (int i = from; i <= to; ++i) c.push_back(std::to_string(i));
  };
  if (type == 1) range(11001, 11020);
  if (type == 2) range(12001, 12003), range(12006, 12020);
  if (type == 3) range(13001, 13007);
  return c;
}

std::string Stamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[24];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &tm);
  return b;
}

void DefaultSlipLayouts(wpdb::ProcContext& ctx, const std::vector<Value>& args) {
  std::vector<int64_t> payGroups;
  for (const Row& r : ctx.Query("SELECT PCNTT_GroupId FROM PCNTT ORDER BY PCNTT_GroupId")) payGroups.push_back(r[0].i);
  if (payGroups.empty()) payGroups.push_back(1);
  // The rows' date: the one given (a generated company's), else now.
  const Value now =
      !args.empty() && args[0].kind == Value::Text && !args[0].s.empty() ? args[0] : Value::OfText(Stamp());
  // The stocks asked for (every stock when none is named).
  std::vector<std::string> only;
  if (args.size() > 1 && args[1].kind == Value::Text)
    for (size_t at = 0; at <= args[1].s.size();) {
      const size_t comma = std::min(args[1].s.find(',', at), args[1].s.size());
      if (comma > at) only.push_back(args[1].s.substr(at, comma - at));
      at = comma + 1;
    }
  for (int kind : {1, 2}) {
    // The kind's items by item type: 1 attendance, 2 payment, 3 deduction.
    std::vector<std::string> items[4];
    bool system[4] = {};
    // A firm's slip lists what it pays: the items it has in use (group 0's
    // item settings, in their order) when it marks any, else every item of
    // the master by code.
    const std::string of = " WHERE ITEMT_PayBonusType IN (?, 3) AND ITEMT_ItemType IN (1, 2, 3)";
    std::vector<Row> rows = ctx.Query("SELECT ITEMT_ItemType, ITEMT_ItemID, ITEMT_SysFreeType FROM ITEMT JOIN GITMT ON "
                                      "GITMT_ItemId = ITEMT_ItemID AND GITMT_GroupId = 0" + of +
                                      " ORDER BY GITMT_ItemOrder, ITEMT_ItemID",
                                      {Value::Of(kind)});
    if (rows.empty())
      rows = ctx.Query("SELECT ITEMT_ItemType, ITEMT_ItemID, ITEMT_SysFreeType FROM ITEMT" + of + " ORDER BY ITEMT_ItemID",
                       {Value::Of(kind)});
    for (const Row& r : rows) {
      items[r[0].i].push_back(r[1].s);
      if (r[2].i == 1) system[r[0].i] = true;
    }
    if (kind == 1)
      for (int t = 1; t <= 3; ++t)
        if (!system[t]) {
          std::vector<std::string> all = HeaderCodes(t);
          all.insert(all.end(), items[t].begin(), items[t].end());
          items[t] = all;
        }
    const std::vector<int64_t> groups = kind == 1 ? payGroups : std::vector<int64_t>{0};
    for (int64_t g : groups)
      for (const Stock& s : kStocks) {
        if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
        const std::vector<Value> key = {Value::Of(kind), Value::Of(g), Value::OfText(s.name)};
        const std::string where = " WHERE MLAYT_PayBonusType = ? AND MLAYT_GroupId = ? AND MLAYT_MeisaiName = ?";
        const std::string kept = only.empty() ? " AND MLAYT_UpDateYMD > MLAYT_CreateYMD" : "";
        if (!ctx.Query("SELECT 1 FROM MLAYT" + where + kept, key).empty()) continue;
        ctx.Exec("DELETE FROM MLAYT" + where, key);
        std::string cols = "MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName, MLAYT_CreateYMD, MLAYT_UpDateYMD";
        std::vector<Value> vals = key;
        vals.push_back(now), vals.push_back(now);
        const struct {
          const char* column;
          int type, lines;
        } cells[] = {{"Kintai", 1, s.kintai}, {"Shikyu", 2, s.shikyu}, {"Kojo", 3, s.kojo}};
        for (const auto& c : cells)
          for (int i = 0; i < c.lines && i < static_cast<int>(items[c.type].size()); ++i) {
            cols += std::string(", MLAYT_") + c.column + std::to_string(i + 1);
            vals.push_back(Value::OfText(items[c.type][static_cast<size_t>(i)]));
          }
        std::string marks;
        for (size_t i = 0; i < vals.size(); ++i) marks += i ? ",?" : "?";
        ctx.Exec("INSERT INTO MLAYT (" + cols + ") VALUES (" + marks + ")", vals);
      }
  }
}

}  // namespace

void MakeDefaultSlipLayouts(wpdb::ProcContext& ctx) { DefaultSlipLayouts(ctx, {}); }

void RegisterSlipLayoutProcedures() {
  wpdb::RegisterNativeProcedure("kwen_sp_Core_DefaultSlipLayouts", {"Stamp", "Stocks"}, DefaultSlipLayouts, true);
}

}  // namespace core
