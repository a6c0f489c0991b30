// The business-state manager's additional information of an employee: the
// address, telephones and alma mater that the personnel record keeps in
// its history entries (address 1010, education 1015, with the personnel
// screen's detail numbers), the master's copies of them, and the
// department and post of a department-and-post entry (1045).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClDataAcr.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {


const StSSIMINFO* GyomuAddnFind(const std::vector<StSSIMINFO>& rows, long order, long detail) {
  for (const StSSIMINFO& r : rows)
    if (r.DispOrder == order && r.DiscreteNo == detail) return &r;
  return nullptr;
}

long GyomuAddnLatest(const std::vector<StSSIMINFO>& rows) {
  long order = 0;
  for (const StSSIMINFO& r : rows)
    if (r.DispOrder > order) order = r.DispOrder;
  return order;
}

// The final-education entry the personnel screen shows as the latest
// school: the last final entry of a school kind 2, else the last final one.
long GyomuAddnFinalSchool(const std::vector<StSSIMINFO>& rows) {
  long pick = 0, anyFinal = 0;
  for (const StSSIMINFO& r : rows) {
    if (r.DiscreteNo != 1015020 || r.CodeValue1 != 2) continue;
    if (r.DispOrder > anyFinal) anyFinal = r.DispOrder;
    const StSSIMINFO* kind = GyomuAddnFind(rows, r.DispOrder, 1015010);
    if (kind && kind->CodeValue1 == 2 && r.DispOrder > pick) pick = r.DispOrder;
  }
  return pick ? pick : anyFinal;
}

template <size_t N>
void GyomuAddnCopy(char (&to)[N], const char* from, size_t size) {
  std::memset(to, 0, N);
  std::memcpy(to, from, std::min(N - 1, size));
}

struct GyomuAddnField {
  long detail;
  size_t offset, size;
};
#define GYOMU_ADDN(d, f) {d, offsetof(StADDNINFO, f), sizeof(StADDNINFO::f)}
const GyomuAddnField kGyomuAddnAddress[] = {GYOMU_ADDN(1010010, Zipcode), GYOMU_ADDN(1010015, Address1),
                                            GYOMU_ADDN(1010020, Address2), GYOMU_ADDN(1010035, Tel),
                                            GYOMU_ADDN(1010040, Tel2)};
const GyomuAddnField kGyomuAddnSchool = GYOMU_ADDN(1015025, Gakureki);
#undef GYOMU_ADDN

const char* GyomuAddnAt(const StADDNINFO& rec, const GyomuAddnField& f) {
  return reinterpret_cast<const char*>(&rec) + f.offset;
}
bool GyomuAddnDiffers(const StADDNINFO& a, const StADDNINFO& b, const GyomuAddnField& f) {
  return std::strncmp(GyomuAddnAt(a, f), GyomuAddnAt(b, f), f.size) != 0;
}

// Writes the changed fields into entry `order` of `history` (made first
// when `order` is 0); the other columns of each row stay. `known` holds the
// history's rows as read before: an entry made here is read back.
long GyomuAddnWrite(long employee, long history, long order, const GyomuAddnField* fields, size_t n,
                    const StADDNINFO& before, const StADDNINFO& after, const StSSIMINFO* extra,
                    const std::vector<StSSIMINFO>& known) {
  bool any = false;
  for (size_t i = 0; i < n; ++i) any = any || GyomuAddnDiffers(before, after, fields[i]);
  if (!any) return 0;
  ClTblAcr* acr = ClTblAcr::Instance();
  std::vector<StSSIMINFO> made;
  const std::vector<StSSIMINFO>* rows = &known;
  if (order == 0) {
    order = acr->GetHistoryMaxOrder(employee, history) + 1;
    if (order <= 0) return order - 1;
    if (long r = acr->GenerateHistory(employee, history, order, 0); r < 0) return r;
    if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, history, &made); r < 0) return r;
    rows = &made;
  }
  auto put = [&](StSSIMINFO row) { return acr->UpdateHistory(&row, 0); };
  for (size_t i = 0; i < n; ++i) {
    if (!GyomuAddnDiffers(before, after, fields[i])) continue;
    const StSSIMINFO* row = GyomuAddnFind(*rows, order, fields[i].detail);
    if (!row) continue;  // the definition has no such detail
    StSSIMINFO w = *row;
    std::memset(w.TextValue1, 0, sizeof w.TextValue1);
    std::memcpy(w.TextValue1, GyomuAddnAt(after, fields[i]), std::min(fields[i].size, sizeof w.TextValue1 - 1));
    w.TextValue1[sizeof w.TextValue1 - 1] = 0;
    if (long r = put(w); r < 0) return r;
  }
  if (extra)
    if (const StSSIMINFO* row = GyomuAddnFind(*rows, order, extra->DiscreteNo)) {
      StSSIMINFO w = *row;
      w.CodeValue1 = extra->CodeValue1;
      if (long r = put(w); r < 0) return r;
    }
  return 0;
}

// The master's copies: read the employee, set what changed, write it.
template <class Apply>
long GyomuAddnMaster(long employee, Apply apply) {
  StSHEDINFO shed{};
  shed.ShainID = static_cast<int32_t>(employee);
  ClTblAcr* acr = ClTblAcr::Instance();
  const long found = acr->SearchShedInfo(&shed);
  if (found <= 0) return found;
  if (!apply(&shed)) return 0;
  return acr->UpdateShedInfo(&shed, 0);
}

template <size_t N>
bool GyomuAddnSet(char (&to)[N], const char* before, const char* after, size_t size) {
  if (std::strncmp(before, after, size) == 0) return false;
  GyomuAddnCopy(to, after, size);
  return true;
}

long GyomuAddnHistoryRow(long employee, long order, long detail, long code, const char* text1, size_t size1,
                         const char* text2, size_t size2) {
  std::vector<StSSIMINFO> rows;
  if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, 1045, &rows); r < 0) return r;
  const StSSIMINFO* row = GyomuAddnFind(rows, order, detail);
  StSSIMINFO w{};
  if (row) {
    w = *row;
  } else {
    w.ShainID = static_cast<int32_t>(employee);
    w.HistoryID = 1045;
    w.DiscreteNo = static_cast<int32_t>(detail);
    w.DispOrder = static_cast<int32_t>(order);
  }
  w.CodeValue1 = static_cast<int32_t>(code);
  GyomuAddnCopy(w.TextValue1, text1, size1);
  GyomuAddnCopy(w.TextValue2, text2, size2);
  return ClTblAcr::Instance()->UpdateHistory(&w, 0);
}

}  // namespace

long ClGyomuMgr::GetAdditionalInfo(StADDNINFO& rec, long employee) const {
  std::memset(&rec, 0, sizeof rec);
  StSHEDINFO shed{};
  shed.ShainID = static_cast<int32_t>(employee);
  const long found = ClTblAcr::Instance()->SearchShedInfo(&shed);
  if (found <= 0) return found;
  std::vector<StSSIMINFO> address, school;
  if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, 1010, &address); r < 0) return r;
  if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, 1015, &school); r < 0) return r;
  AdditionalInfoOf(shed, address, school, rec);
  return 0;
}

void ClGyomuMgr::AdditionalInfoOf(const StSHEDINFO& shed, const std::vector<StSSIMINFO>& address,
                                  const std::vector<StSSIMINFO>& school, StADDNINFO& rec) {
  std::memset(&rec, 0, sizeof rec);
  if (const long last = GyomuAddnLatest(address)) {
    for (const GyomuAddnField& f : kGyomuAddnAddress)
      if (const StSSIMINFO* row = GyomuAddnFind(address, last, f.detail)) {
        char* to = reinterpret_cast<char*>(&rec) + f.offset;
        std::memcpy(to, row->TextValue1, std::min(f.size - 1, sizeof row->TextValue1));
        to[f.size - 1] = 0;
      }
  } else {
    GyomuAddnCopy(rec.Zipcode, shed.Zipcode, sizeof shed.Zipcode);
    GyomuAddnCopy(rec.Address1, shed.Address1, sizeof shed.Address1);
    GyomuAddnCopy(rec.Address2, shed.Address2, sizeof shed.Address2);
    GyomuAddnCopy(rec.Tel, shed.Tel1, sizeof shed.Tel1);
    GyomuAddnCopy(rec.Tel2, shed.Tel2, sizeof shed.Tel2);
  }
  const long final = GyomuAddnFinalSchool(school);
  if (const StSSIMINFO* row = final ? GyomuAddnFind(school, final, 1015025) : nullptr)
    GyomuAddnCopy(rec.Gakureki, row->TextValue1, sizeof row->TextValue1);
  else
    GyomuAddnCopy(rec.Gakureki, shed.Gakureki, sizeof shed.Gakureki);
}

long ClGyomuMgr::GetAlmamater(long* found, StSSIMINFO* rec, long employee) const {
  if (!found || !rec) return -10007;
  *found = 0;
  std::vector<StSSIMINFO> school;
  if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, 1015, &school); r < 0) return r;
  const long final = GyomuAddnFinalSchool(school);
  if (const StSSIMINFO* row = final ? GyomuAddnFind(school, final, 1015025) : nullptr) {
    *rec = *row;
    *found = 1;
  }
  return 0;
}

long ClGyomuMgr::GetShainAddress(long* found, StSSIMINFO* recs, long employee) const {
  if (!found || !recs) return -10007;
  *found = 0;
  std::vector<StSSIMINFO> address;
  if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, 1010, &address); r < 0) return r;
  const long last = GyomuAddnLatest(address);
  if (!last) return 0;
  static const long kItems[8] = {1010005, 1010010, 1010015, 1010020, 1010025, 1010030, 1010035, 1010040};
  for (int i = 0; i < 8; ++i)
    if (const StSSIMINFO* row = GyomuAddnFind(address, last, kItems[i])) recs[i] = *row;
  *found = 1;
  return 0;
}

long ClGyomuMgr::UpdateAdditionalInfo(const StADDNINFO& before, const StADDNINFO& after, long employee, int flag) {
  std::vector<StSSIMINFO> address, school;
  if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, 1010, &address); r < 0) return r;
  if (long r = ClGyomuMgr::Instance()->GetHistoryRows(employee, 1015, &school); r < 0) return r;
  return UpdateAdditionalInfo(before, after, employee, flag, address, school);
}

long ClGyomuMgr::UpdateAdditionalInfo(const StADDNINFO& before, const StADDNINFO& after, long employee, int,
                                      const std::vector<StSSIMINFO>& address, const std::vector<StSSIMINFO>& school) {
  if (long r = GyomuAddnWrite(employee, 1010, GyomuAddnLatest(address), kGyomuAddnAddress,
                              std::size(kGyomuAddnAddress), before, after, nullptr, address);
      r < 0)
    return r;
  // A new education entry is marked final, so that it is the one shown.
  StSSIMINFO final{};
  final.DiscreteNo = 1015020;
  final.CodeValue1 = 2;
  const long order = GyomuAddnFinalSchool(school);
  return GyomuAddnWrite(employee, 1015, order, &kGyomuAddnSchool, 1, before, after, order ? nullptr : &final,
                        school);
}

long ClGyomuMgr::UpdateShainAddress2(const StADDNINFO& before, const StADDNINFO& after, long employee, int) {
  return GyomuAddnMaster(employee, [&](StSHEDINFO* s) {
    bool changed = GyomuAddnSet(s->Zipcode, before.Zipcode, after.Zipcode, sizeof after.Zipcode);
    changed = GyomuAddnSet(s->Address1, before.Address1, after.Address1, sizeof after.Address1) || changed;
    changed = GyomuAddnSet(s->Address2, before.Address2, after.Address2, sizeof after.Address2) || changed;
    changed = GyomuAddnSet(s->Tel1, before.Tel, after.Tel, sizeof after.Tel) || changed;
    return GyomuAddnSet(s->Tel2, before.Tel2, after.Tel2, sizeof after.Tel2) || changed;
  });
}

long ClGyomuMgr::UpdateAlmamater(const StADDNINFO& before, const StADDNINFO& after, long employee, int) {
  return GyomuAddnMaster(employee, [&](StSHEDINFO* s) {
    return GyomuAddnSet(s->Gakureki, before.Gakureki, after.Gakureki, sizeof after.Gakureki);
  });
}

long ClGyomuMgr::UpdateHistoryBumon(long employee, long dept, long order) {
  StBUMNINFO b{};
  long n = 0;
  if (dept != 0)
    if (long r = GetBumnInfo(&b, dept, &n); r < 0) return r;
  return GyomuAddnHistoryRow(employee, order, 1045025, dept, b.DeptName, sizeof b.DeptName, b.DeptPrintName,
                             sizeof b.DeptPrintName);
}

long ClGyomuMgr::UpdateHistoryPost(long employee, long post, long order) {
  StYAKUINFO y{};
  long n = 0;
  if (post != 0)
    if (long r = GetYakuInfo(&y, post, &n); r < 0) return r;
  return GyomuAddnHistoryRow(employee, order, 1045030, post, y.YakuName, sizeof y.YakuName, "", 0);
}

long ClGyomuMgr::GetHistoryRows(long employee, long history, std::vector<StSSIMINFO>* rows) const {
  rows->clear();
  HGLOBAL block = nullptr;
  long count = 0;
  if (long r = ClTblAcr::Instance()->GetAllSsimInfo(&block, &count, employee, history); r < 0) return r;
  if (block) {
    if (const auto* p = static_cast<const StSSIMINFO*>(GlobalLock(block))) {
      rows->assign(p, p + count);
      GlobalUnlock(block);
    }
    GlobalFree(block);
  }
  return 0;
}

long ClGyomuMgr::GetHistoryRowsOfAll(long history, std::vector<StSSIMINFO>* rows) const {
  if (!rows) return -10007;
  rows->clear();
  const dacr::TableDef& t = dacr::TableOf<StSSIMINFO>();
  char text[64];
  std::snprintf(text, sizeof text, " FROM SSIMT WHERE SSIMT_HistoryID = %ld", history);
  const std::string sql = "SELECT " + dacr::ColumnList(t.table) + text +
                          " ORDER BY SSIMT_ShainID, SSIMT_DispOrder, SSIMT_SubID";
  std::vector<ZAMBINDINFO> bind(t.bind, t.bind + t.columnCount);
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, sql.c_str(), bind.data(), t.columnCount, t.BindBytes(), &n); r < 0) return r;
  if (n <= 0) return 0;
  rows->assign(static_cast<size_t>(n), StSSIMINFO{});
  const long r = acr.GetRecordData(sizeof(StSSIMINFO), reinterpret_cast<char*>(rows->data()), n);
  if (r < 0) rows->clear();
  return r < 0 ? r : 0;
}
