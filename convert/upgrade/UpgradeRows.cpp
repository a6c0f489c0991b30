// Rows added where missing, for the upgrade steps (UpgradeRows.h).
#include "upgrade/UpgradeRows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClZeitai22.h"
#include "ClTblAcr.h"
#include "StSHUYINFOEX.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "procs/ConvProcs.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace convupg {

long Sql(const std::string& sql) {
  ClDataAcr acr;
  const long r = acr.CallSQLWrite(1, sql.c_str(), 0);
  return r < 0 ? r : 0;
}


long SetConstants(const std::string& table, const std::vector<std::pair<std::string, std::string>>& sets,
                  const std::string& where) {
  std::string set, differs;
  for (const auto& [column, value] : sets) {
    set += (set.empty() ? "" : ", ") + column + " = " + value;
    differs += (differs.empty() ? "" : " or ") +
               (value == "NULL" ? column + " is not null" : "(" + column + " <> " + value + " or " + column + " is null)");
  }
  return Sql("update " + table + " set " + set + " where " + (where.empty() ? "" : "(" + where + ") and ") + "(" +
             differs + ")");
}

long Proc(const char* name, std::initializer_list<int64_t> args) {
  ConvRegisterProcedures();
  std::vector<wpdb::Value> values;
  values.reserve(args.size());
  for (int64_t a : args) values.push_back(wpdb::Value::Of(a));
  ClDataAcr acr;
  const long r = acr.CallProcWrite(1, name, values.data(), static_cast<long>(values.size()), 0);
  return r < 0 ? r : 0;
}

long IntPairs(const char* sql, std::vector<int32_t>* out) {
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql, bind, 2, sizeof bind, &rows); r < 0) return r;
  out->assign(static_cast<size_t>(rows > 0 ? rows * 2 : 0), 0);
  if (rows > 0)
    if (long r = acr.GetRecordData(8, reinterpret_cast<char*>(out->data()), rows); r < 0) return r;
  return 0;
}

CompanyFamilies::CompanyFamilies() = default;
CompanyFamilies::~CompanyFamilies() = default;

long CompanyFamilies::Read() {
  members_.clear();
  void* block = nullptr;
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetFamilyInfo(block, rows, -1); r < 0) return r;
  if (!block) return 0;
  const auto* m = static_cast<const StSHUYINFOEX*>(GlobalLock(static_cast<HGLOBAL>(block)));
  if (!m) {
    GlobalFree(static_cast<HGLOBAL>(block));
    return -10000;
  }
  members_.assign(m, m + rows);
  GlobalUnlock(static_cast<HGLOBAL>(block));
  GlobalFree(static_cast<HGLOBAL>(block));
  return 0;
}

long CompanyFamilies::Block(int32_t shain, void*& block, long& rows) const {
  block = nullptr;
  rows = 0;
  const auto from = std::lower_bound(members_.begin(), members_.end(), shain,
                                     [](const StSHUYINFOEX& m, int32_t id) { return m.ShainID < id; });
  const auto to = std::upper_bound(from, members_.end(), shain,
                                   [](int32_t id, const StSHUYINFOEX& m) { return id < m.ShainID; });
  if (from == to) return 0;
  const size_t n = static_cast<size_t>(to - from);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n * sizeof(StSHUYINFOEX));
  if (!h) return -10000;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return -10000;
  }
  std::memcpy(p, &*from, n * sizeof(StSHUYINFOEX));
  GlobalUnlock(h);
  block = h;
  rows = static_cast<long>(n);
  return 0;
}

long GroupPayday(ClZeitai22Proc& zeitai, int32_t group, long newest, long* day) {
  long d = 0;
  const long r = zeitai.GetShainLatestPayday(group, &d);
  if (r < 0) {
    if (r != -10007 || d != 0) return r;
    ClMsgMgr::Instance()->SetDtlMsg("");
    d = (newest > 0 ? newest : COleDateTime::GetCurrentTime().GetYear()) * 10000L + 1231;
  }
  *day = d;
  return 0;
}

long AddCode(int32_t item, const char* name) {
  StSJIMINFO rec{};
  rec.ItemID = item;
  const long found = ClTblAcr::Instance()->SearchSjimInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  rec = StSJIMINFO{};
  rec.ItemID = item;
  rec.ItemSetting = 1;
  std::snprintf(rec.ItemName, sizeof rec.ItemName, "%s", name);
  const long w = ClTblAcr::Instance()->InsertSjimInfo(&rec, 0);
  return w < 0 ? w : 0;
}

long AddListEntry(int32_t item, int32_t sub, int32_t order, const char* name) {
  StIMDTINFO rec{};
  rec.ItemID = item;
  rec.SubID = sub;
  const long found = ClTblAcr::Instance()->SearchImdtInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  rec = StIMDTINFO{};
  rec.ItemID = item;
  rec.SubID = sub;
  rec.DispOrder = order;
  rec.DetailValue1 = sub;
  rec.CreateYMD = rec.UpdateYMD = COleDateTime::GetCurrentTime().m_dt;
  std::snprintf(rec.DetailName, sizeof rec.DetailName, "%s", name);
  const long w = ClTblAcr::Instance()->InsertImdtInfo(&rec, 0);
  return w < 0 ? w : 0;
}

long AddFamilyItem(int32_t sub, const char* name, int32_t length, int32_t list) {
  StHTDTINFO rec{};
  rec.HistoryID = 1030;
  rec.SubID = sub;
  rec.DiscreteNo = 1030000 + sub;
  const long found = ClTblAcr::Instance()->SearchHtdtInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  rec = StHTDTINFO{};
  rec.HistoryID = 1030;
  rec.SubID = sub;
  rec.DiscreteNo = 1030000 + sub;
  std::snprintf(rec.Name, sizeof rec.Name, "%s", name);
  rec.FieldValue1 = 1;
  rec.FieldValue2 = 2;
  rec.FieldValue3 = length;
  rec.FieldValue4 = 0;
  rec.ChoiceItemID = list;
  const long w = ClTblAcr::Instance()->InsertHtdtInfo(&rec, 0);
  return w < 0 ? w : 0;
}

long AddFamilyEntries(int32_t sub, int32_t length, int32_t list, const std::function<void(StSSIMINFO&)>& fill) {
  // Every family row of the employees, in one read by their keys: the
  // highest entry of each employee and the entries of the item there are.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}};
  std::vector<int32_t> rows;
  {
    ClDataAcr acr;
    long n = 0;
    if (long r = acr.CreateRecordset(1,
                                     "select SSIMT_ShainID, SSIMT_DispOrder, SSIMT_SubID, SSIMT_DiscreteNo from SSIMT "
                                     "where SSIMT_ShainID in (select SHEDT_ShainID from SHEDT) and SSIMT_HistoryID = 1030",
                                     bind, 4, sizeof bind, &n);
        r < 0)
      return r;
    rows.assign(static_cast<size_t>(n > 0 ? n * 4 : 0), 0);
    if (n > 0)
      if (long r = acr.GetRecordData(16, reinterpret_cast<char*>(rows.data()), n); r < 0) return r;
  }
  std::map<int32_t, int32_t> top;  // by employee, in his order
  std::set<std::pair<int32_t, int32_t>> there;
  for (size_t i = 0; i + 3 < rows.size(); i += 4) {
    int32_t& t = top.try_emplace(rows[i], 0).first->second;
    t = std::max(t, rows[i + 1]);
    if (rows[i + 2] == sub && rows[i + 3] == 1030000 + sub) there.emplace(rows[i], rows[i + 1]);
  }
  for (const auto& [id, n] : top)
    for (int32_t order = 1; order <= n; ++order) {
      if (there.count({id, order})) continue;
      StSSIMINFO rec{};
      rec.ShainID = id;
      rec.HistoryID = 1030;
      rec.SubID = sub;
      rec.DiscreteNo = 1030000 + sub;
      rec.DispOrder = order;
      rec.ValueKind = 2;
      rec.ItemAttr2 = length;
      rec.ItemAttr3 = list;
      if (fill) fill(rec);
      if (long w = ClTblAcr::Instance()->InsertSsimInfo(&rec, 0); w < 0) return w;
    }
  return 0;
}

}  // namespace convupg
