// The employee finishing pass of the merged conversion: once every
// employee is written, the employee master and the personnel side of each
// are made to agree (address and alma mater, dependant counts, department
// and post history, social-insurance history), in the direction of the
// employee's origin: the master leads for one the payroll product knew,
// the personnel record for a personnel-only one. Then the catalogue gets
// the company's name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "ClConvRecord.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "ClZeitai22.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "procs/MergeFinishProcs.h"
#include "win/globalmem.h"

namespace {

// Copies `from` (at most `max` bytes, NUL ends it sooner) into a fixed field.
template <size_t N>
void ShainFinishCopy(char (&to)[N], const char* from, size_t max = N - 1) {
  std::memset(to, 0, N);
  size_t n = 0;
  while (n < max && n < N - 1 && from[n]) ++n;
  std::memcpy(to, from, n);
}

// A text of the social-insurance history read as a number: the first six
// characters of a longer one.
int32_t ShainFinishNumber(const char* text) {
  char digits[7] = {};
  ShainFinishCopy(digits, text, 6);
  return static_cast<int32_t>(std::strtol(digits, nullptr, 10));
}

// A part of a text from its `from`-th byte (0-based), at most `max` bytes.
template <size_t N>
void ShainFinishPart(char (&to)[N], const char* text, size_t from, size_t max) {
  const size_t len = std::strlen(text);
  ShainFinishCopy(to, from < len ? text + from : "", max);
}

// Held / not held: codes 1 and 2 with their texts.
void ShainFinishHeldOut(int32_t type, StSSIMINFO* row) {
  if (type != 0 && type != 1) return;
  row->CodeValue1 = type == 0 ? 1 : 2;
  ShainFinishCopy(row->TextValue1, type == 0 ? "無" : "有");
}

// The revision fields of the four insurances, cleared for a
// personnel-only employee whose insurance the payroll product never saw.
void ShainFinishClearRevisions(StSHEDINFO* s) {
#define WM_CLEAR_REVISION(P, HHG)                                                                          \
  s->P##SanteikisoKaiteiYM = 0, s->P##SanteikisoNewClass = 0, s->P##Santeikiso##HHG = 0,                 \
  s->P##SanteikisoSanteiKikanStart = 0, s->P##SanteikisoSanteiKikanEnd = 0, s->P##GeppenKaiteiYM = 0,     \
  s->P##GeppenNewClass = 0, s->P##GeppenNewHHG = 0, s->P##GeppenSanteiKikanStart = 0,                     \
  s->P##GeppenSanteiKikanEnd = 0
  s->KenpoShubetsuType = 0;
  WM_CLEAR_REVISION(Kenpo, NewHHG);
  s->KaigoShikakuGetYMD = 0, s->KaigoShikakuLostYMD = 0;
  WM_CLEAR_REVISION(Kaigo, NewHHG);
  WM_CLEAR_REVISION(Kosei, HHG);
  WM_CLEAR_REVISION(Kikin, NewHHG);
#undef WM_CLEAR_REVISION
}

// The master fields and their additional-information fields.
struct ShainFinishPair {
  size_t master, masterSize, addn, addnSize;
};
#define WM_FINISH_PAIR(M, A) \
  {offsetof(StSHEDINFO, M), sizeof(StSHEDINFO::M), offsetof(StADDNINFO, A), sizeof(StADDNINFO::A)}
const ShainFinishPair kShainFinishPairs[] = {
    WM_FINISH_PAIR(Zipcode, Zipcode), WM_FINISH_PAIR(Address1, Address1), WM_FINISH_PAIR(Address2, Address2),
    WM_FINISH_PAIR(Tel1, Tel),         WM_FINISH_PAIR(Tel2, Tel2),         WM_FINISH_PAIR(Gakureki, Gakureki),
};
#undef WM_FINISH_PAIR

void ShainFinishField(char* to, size_t toSize, const char* from, size_t fromSize) {
  std::memset(to, 0, toSize);
  std::memcpy(to, from, std::min(toSize - 1, strnlen(from, fromSize)));
}

// A payroll employee's master fields into the additional information,
// where the master's field is more than blanks.
void ShainFinishMasterToAddn(const StSHEDINFO& shed, StADDNINFO* addn) {
  const char* m = reinterpret_cast<const char*>(&shed);
  char* a = reinterpret_cast<char*>(addn);
  for (const ShainFinishPair& p : kShainFinishPairs) {
    std::vector<char> blank(m + p.master, m + p.master + p.masterSize);
    blank.back() = 0;
    ClDataConvertProc::RemoveSpaces(blank.data());
    if (blank[0] != 0) ShainFinishField(a + p.addn, p.addnSize, m + p.master, p.masterSize);
  }
}

// How an employee is finished: step by step, or in the runs (department
// entry 1 made, the latest entry written, or by the step; insurance entry
// 1 made in a run, or the latest made anew on its own).
struct ShainFinishWay {
  bool inRun = false;
  int dept = 0;
  bool shahoRun = false;
};

long ShainFinishCall(const char* proc, int32_t from, int32_t to, long order) {
  MergeFinishRegisterProcedures();
  std::vector<wpdb::Value> args = {wpdb::Value::Of(from), wpdb::Value::Of(to)};
  if (order >= 0) args.push_back(wpdb::Value::Of(order));
  ClDataAcr acr;
  const long r = acr.CallProcWrite(1, proc, args.data(), static_cast<long>(args.size()), 0);
  return r < 0 ? r : 0;
}

// The master rows' address, department and post fields and the rows of the
// four histories the pass reads, each read once.
class ShainFinishBulk {
 public:
  long Load() {
    const dacr::TableDef& t = dacr::TableOf<StSHEDINFO>();
    std::vector<ZAMBINDINFO> bind;
    std::string columns;
    for (const char* name : {"ShainID", "Zipcode", "Address1", "Address2", "Tel1", "Tel2", "Gakureki", "BumonID", "Status"})
      for (uint32_t i = 0; i < t.columnCount; ++i)
        if (std::strcmp(t.columns[i].name, name) == 0) {
          bind.push_back(t.bind[i]);
          columns += std::string(columns.empty() ? "" : ", ") + "SHEDT_" + name;
        }
    const std::string sql = "SELECT " + columns + " FROM SHEDT ORDER BY SHEDT_ShainID";
    ClDataAcr acr;
    long n = 0;
    if (long r = acr.CreateRecordset(1, sql.c_str(), bind.data(), static_cast<unsigned long>(bind.size()),
                                     static_cast<long>(bind.size() * sizeof(ZAMBINDINFO)), &n);
        r < 0)
      return r;
    masters_.assign(static_cast<size_t>(n > 0 ? n : 0), StSHEDINFO{});
    if (n > 0)
      if (long r = acr.GetRecordData(sizeof(StSHEDINFO), reinterpret_cast<char*>(masters_.data()), n); r < 0) return r;
    for (size_t i = 0; i < masters_.size(); ++i) at_[+masters_[i].ShainID] = i;  // a copy: packed
    for (long history : {1010L, 1015L, 1045L, 1075L}) {
      std::vector<StSSIMINFO>& rows = rows_[history];
      if (long r = ClGyomuMgr::Instance()->GetHistoryRowsOfAll(history, &rows); r < 0) return r;
      auto& spans = spans_[history];
      for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j < rows.size() && rows[j].ShainID == rows[i].ShainID) ++j;
        spans[+rows[i].ShainID] = {i, j};
        i = j;
      }
    }
    // Entry 1 made from the definition has the department and post rows.
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    n = 0;
    if (long r = acr.CreateRecordset(1,
                                     "SELECT COUNT(DISTINCT HTDTT_DiscreteNo) FROM HTDTT WHERE HTDTT_HistoryID = 1045 "
                                     "AND HTDTT_DiscreteNo IN (1045025, 1045030)",
                                     one, 1, sizeof one, &n);
        r < 0)
      return r;
    int32_t details = 0;
    if (n > 0)
      if (long r = acr.GetRecordData(4, reinterpret_cast<char*>(&details), 1); r < 0) return r;
    definitionHasDept_ = details == 2;
    return 0;
  }
  const StSHEDINFO* Master(int32_t id) const {
    auto it = at_.find(id);
    return it == at_.end() ? nullptr : &masters_[it->second];
  }
  std::vector<StSSIMINFO> Rows(long history, int32_t id) const {
    const auto& spans = spans_.at(history);
    auto it = spans.find(id);
    if (it == spans.end()) return {};
    const std::vector<StSSIMINFO>& rows = rows_.at(history);
    return std::vector<StSSIMINFO>(rows.begin() + it->second.first, rows.begin() + it->second.second);
  }
  // The highest entry number, 0 without one (as the accessor counts it).
  long LatestOrder(long history, int32_t id) const {
    long order = 0;
    for (const StSSIMINFO& r : Rows(history, id)) order = std::max<long>(order, r.DispOrder);
    return order;
  }
  bool HasDeptRows(int32_t id, long order) const {
    bool dept = false, post = false;
    for (const StSSIMINFO& r : Rows(1045, id))
      if (r.DispOrder == order) dept = dept || r.DiscreteNo == 1045025, post = post || r.DiscreteNo == 1045030;
    return dept && post;
  }
  bool DefinitionHasDeptRows() const { return definitionHasDept_; }
  // Calls `write` with the first and last id of each run of master rows
  // next to each other whose employees' ways pass `take`.
  template <class Take, class Write>
  long ForEachRun(const std::unordered_map<int32_t, ShainFinishWay>& ways, Take take, Write write) const {
    auto taken = [&](size_t i) {
      auto it = ways.find(+masters_[i].ShainID);
      return it != ways.end() && take(it->second);
    };
    for (size_t i = 0; i < masters_.size();) {
      if (!taken(i)) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j + 1 < masters_.size() && taken(j + 1)) ++j;
      if (long r = write(masters_[i].ShainID, masters_[j].ShainID); r < 0) return r;
      i = j + 1;
    }
    return 0;
  }

 private:
  std::vector<StSHEDINFO> masters_;
  std::unordered_map<int32_t, size_t> at_;
  std::map<long, std::vector<StSSIMINFO>> rows_;
  std::map<long, std::unordered_map<int32_t, std::pair<size_t, size_t>>> spans_;
  bool definitionHasDept_ = false;
};

}  // namespace

long ClDataConvertProc::MergeShainFinish(int withPayroll, int withPersonnel, const std::vector<StMergeShain*>* list,
                                         long payYm, long collectionMethod, const char* companyName, long companyNo,
                                         int mode) {
  if (!list || !companyName) return -10007;
  // Everything the employees of the payroll product need is read once;
  // their department and insurance entries are written a run of employees
  // at a time. The others, and any employee whose rows the runs cannot
  // write as the steps would, go step by step.
  ShainFinishBulk bulk;
  if (long r = bulk.Load(); r < 0) return r;
  std::unordered_map<int32_t, ShainFinishWay> ways;
  const StADDNINFO none{};
  for (const StMergeShain* e : *list) {
    if (!e) continue;
    const StSHEDINFO* master = (e->Origin == 0 || e->Origin == 2) && !ways.count(+e->ShainID)
                                   ? bulk.Master(e->ShainID)
                                   : nullptr;
    if (!master) {
      StSHEDINFO shed;
      std::memset(&shed, 0, sizeof shed);
      shed.ShainID = e->ShainID;
      if (long r = ClTblAcr::Instance()->SearchShedInfo(&shed); r < 0) return r;
      if (long r = MergeShainAddress(e->ShainID, e->Origin, &shed); r < 0) return r;
      if (long r = MergeShainFuyo(e->ShainID, e->Origin, &shed); r < 0) return r;
      if (long r = MergeShainBumonHistory(withPayroll, withPersonnel, e->ShainID, e->Origin, &shed); r < 0) return r;
      if (long r = MergeShainShahoHistory(e->ShainID, e->Origin, &shed, payYm, collectionMethod); r < 0) return r;
      ways[e->ShainID] = ShainFinishWay{};
      continue;
    }
    const std::vector<StSSIMINFO> address = bulk.Rows(1010, e->ShainID), school = bulk.Rows(1015, e->ShainID);
    StADDNINFO addn;
    ClGyomuMgr::AdditionalInfoOf(*master, address, school, addn);
    ShainFinishMasterToAddn(*master, &addn);
    if (long r = ClGyomuMgr::Instance()->UpdateAdditionalInfo(none, addn, e->ShainID, 0, address, school); r < 0)
      return r;
    ShainFinishWay way;
    way.inRun = true;
    // The latest department entry takes the master's department and post,
    // entry 1 made when there is none; a definition or entry without their
    // rows is left to the step, which fails as it would.
    const long dept = bulk.LatestOrder(1045, e->ShainID);
    way.dept = dept > 0 ? (bulk.HasDeptRows(e->ShainID, dept) ? 2 : 0) : (bulk.DefinitionHasDeptRows() ? 1 : 0);
    if (way.dept == 0) {
      StSHEDINFO shed = *master;
      if (long r = MergeShainBumonHistory(withPayroll, withPersonnel, e->ShainID, e->Origin, &shed); r < 0) return r;
    }
    // The latest insurance entry is made anew in its place: at once where
    // there is one, entry 1 with the run for those without.
    const long shaho = bulk.LatestOrder(1075, e->ShainID);
    way.shahoRun = shaho == 0;
    if (shaho > 0) {
      if (long r = ClTblAcr::Instance()->DeleteSsim(e->ShainID, 1075, shaho); r < 0) return r;
      if (long r = ShainFinishCall("kwen_sp_CNV_FinishShahoEntry", e->ShainID, e->ShainID, shaho); r < 0) return r;
    }
    ways[e->ShainID] = way;
  }
  // Runs of employees next to each other in the master, all of one way.
  for (int dept : {1, 2}) {
    const char* proc = dept == 1 ? "kwen_sp_CNV_FinishBumonEntry" : "kwen_sp_CNV_FinishBumonLatest";
    const long r = bulk.ForEachRun(ways, [dept](const ShainFinishWay& w) { return w.inRun && w.dept == dept; },
                                   [proc](int32_t from, int32_t to) { return ShainFinishCall(proc, from, to, -1); });
    if (r < 0) return r;
  }
  if (long r = bulk.ForEachRun(ways, [](const ShainFinishWay& w) { return w.inRun && w.shahoRun; },
                               [](int32_t from, int32_t to) {
                                 return ShainFinishCall("kwen_sp_CNV_FinishShahoEntry", from, to, 1);
                               });
      r < 0)
    return r;
  // An import names its company itself.
  if (mode == 2) return 0;
  StKDBKINFO kdbk;
  std::memset(&kdbk, 0, sizeof kdbk);
  kdbk.CompanyId = static_cast<int32_t>(companyNo);
  const long found = ClTblAcr::Instance()->SearchKdbkInfo(&kdbk);
  if (found < 0) return found;
  if (found == 0) {
    char detail[160];
    std::snprintf(detail, sizeof detail, "会社データベースの一覧（KDBKT）に会社番号 %ld の会社がありません。", companyNo);
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    return -10100;
  }
  ShainFinishCopy(kdbk.Text1, companyName);
  const long r = ClTblAcr::Instance()->UpdateKdbkInfo(&kdbk, 0);
  return r < 0 ? r : 0;
}

long ClDataConvertProc::MergeShainAddress(long shainId, long origin, StSHEDINFO* shed) {
  if (!shed) return -10007;
  if (origin != 0 && origin != 1 && origin != 2) return 0;
  ClGyomuMgr* gyomu = ClGyomuMgr::Instance();
  StADDNINFO addn;
  if (long r = gyomu->GetAdditionalInfo(addn, shainId); r < 0) return r;
  const StADDNINFO none{};
  if (origin == 1) {
    char* m = reinterpret_cast<char*>(shed);
    const char* a = reinterpret_cast<const char*>(&addn);
    for (const ShainFinishPair& p : kShainFinishPairs) ShainFinishField(m + p.master, p.masterSize, a + p.addn, p.addnSize);
    if (long r = gyomu->UpdateShainAddress2(none, addn, shainId, 0); r < 0) return r;
    const long r = gyomu->UpdateAlmamater(none, addn, shainId, 0);
    return r < 0 ? r : 0;
  }
  ShainFinishMasterToAddn(*shed, &addn);
  const long r = gyomu->UpdateAdditionalInfo(none, addn, shainId, 0);
  return r < 0 ? r : 0;
}

long ClDataConvertProc::MergeShainFuyo(long shainId, long origin, StSHEDINFO* shed) {
  if (!shed) return -10007;
  if (origin != 1) return 0;
  ClTblAcr* acr = ClTblAcr::Instance();
  StNDATINFO ndat;
  std::memset(&ndat, 0, sizeof ndat);
  ndat.NenchoYY = 0;
  ndat.ShainID = static_cast<int32_t>(shainId);
  const long found = acr->SearchNdatInfo(&ndat);
  if (found < 0) return found;
  void* family = nullptr;
  long members = 0;
  if (long r = ClGyomuMgr::Instance()->GetFamilyInfo(family, members, shainId); r < 0) return r;
  long payDay = 0;
  {
    ClZeitai22Proc zeitai;
    zeitai.GetShainLatestPayday(shed->GroupID, &payDay);  // none: 0
  }
  const long counted = ClBkyoKzkProc::CalcFuyoInfo(shed, family, members, 1, payDay);
  if (family) GlobalFree(family);
  if (counted < 0) return counted;
  ndat.HaiguushaYN = shed->HaiguushaYN;
  ndat.HaiguushaType = shed->HaiguushaType;
  ndat.FuyoIppanCount = shed->FuyoIppanCount;
  ndat.FuyoTokuteiCount = shed->FuyoTokuteiCount;
  ndat.FuyoDokyoRoshinCount = shed->FuyoDokyoRoshinCount;
  ndat.FuyoNotDokyoRosinCount = shed->FuyoNotDokyoRosinCount;
  ndat.DokyoTokushoIppanCount = shed->DokyoTokushoIppanCount;
  ndat.DokyoTokushoTokuteiCount = shed->DokyoTokushoTokuteiCount;
  ndat.DokyoTokushoDokyoRosinCount = shed->DokyoTokushoDokyoRosinCount;
  ndat.DokyoTokushoNotDokyoRosinCount = shed->DokyoTokushoNotDokyoRosinCount;
  ndat.ShogaiIppanCount = shed->ShogaiIppanCount;
  ndat.ShogaiTokubetsuCount = shed->ShogaiTokubetsuCount;
  if (long r = acr->UpdateShedInfo(shed, 0); r < 0) return r;
  // Without a year-end row there is none to bring up to date.
  if (found > 0)
    if (long r = acr->UpdateNdatInfo(&ndat, 0); r < 0) return r;
  return 0;
}

long ClDataConvertProc::MergeShainBumonHistory(int withPayroll, int withPersonnel, long shainId, long origin,
                                               StSHEDINFO* shed) {
  if (!shed) return -10007;
  ClTblAcr* acr = ClTblAcr::Instance();
  ClGyomuMgr* gyomu = ClGyomuMgr::Instance();
  if (origin == 0 || origin == 2) {
    const long order = acr->GetHistoryMaxOrder(shainId, 1045);
    if (order == 0)
      if (long r = acr->GenerateHistory(shainId, 1045, 1, 0); r < 0) return r;
    if (order >= 0) {
      const long at = order > 0 ? order : 1;
      if (long r = gyomu->UpdateHistoryBumon(shainId, shed->BumonID, at); r < 0) return r;
      if (long r = gyomu->UpdateHistoryPost(shainId, shed->Status, at); r < 0) return r;
    }
  }
  // The payroll product decides departments: a personnel-only employee of
  // a company with both keeps none of its own.
  if (withPayroll && withPersonnel && origin == 1) {
    const long order = acr->GetHistoryMaxOrder(shainId, 1045);
    if (order > 0) {
      if (long r = gyomu->UpdateHistoryBumon(shainId, 0, order); r < 0) return r;
      if (long r = gyomu->UpdateHistoryPost(shainId, 0, order); r < 0) return r;
    }
  }
  return 0;
}

long ClDataConvertProc::MergeShainShahoHistory(long shainId, long origin, StSHEDINFO* shed, long payYm,
                                               long collectionMethod) {
  if (!shed) return -10007;
  ClTblAcr* acr = ClTblAcr::Instance();
  StSHEDINFO& s = *shed;
  if (origin == 0 || origin == 2) {
    const long order = acr->GetHistoryMaxOrder(shainId, 1075);
    if (order < 0) return order;
    // The latest entry is made anew in its place (entry 1 without one):
    // the earlier ones stay as the personnel record had them.
    const long at = order > 0 ? order : 1;
    if (order > 0)
      if (long r = acr->DeleteSsim(shainId, 1075, order); r < 0) return r;
    if (long r = acr->GenerateHistory(shainId, 1075, at, 0); r < 0) return r;
    std::vector<StSSIMINFO> rows;
    if (long r = ClGyomuMgr::Instance()->GetHistoryRows(shainId, 1075, &rows); r < 0) return r;
    for (StSSIMINFO& row : rows) {
      if (row.DispOrder != at) continue;
      char text[81] = {};
      switch (row.DiscreteNo) {
        case 1075005: ShainFinishHeldOut(s.KenpoType, &row); break;
        case 1075045: ShainFinishHeldOut(s.KoseiType, &row); break;
        case 1075100: ShainFinishHeldOut(s.KikinType, &row); break;
        case 1075010: row.NumValue = s.KenpoClass; break;
        case 1075040: row.NumValue = s.KaigoClass; break;
        case 1075050: row.NumValue = s.KoseiClass; break;
        case 1075102: row.NumValue = s.KikinClass; break;
        case 1075015:
        case 1075055: {
          const int32_t no = row.DiscreteNo == 1075015 ? s.KenpoNo : s.KoseiSeiriNo;
          if (no != 0) std::snprintf(row.TextValue1, sizeof row.TextValue1, "%d", no);
          break;
        }
        case 1075020: row.DateValue1 = s.KenpoShikakuGetYMD; break;
        case 1075025: row.DateValue1 = s.KenpoShikakuLostYMD; break;
        case 1075065: row.DateValue1 = s.KoseiShikakuGetYMD; break;
        case 1075070: row.DateValue1 = s.KoseiShikakuLostYMD; break;
        case 1075085: row.DateValue1 = s.KoyoShikakuGetYMD; break;
        case 1075090: row.DateValue1 = s.KoyoShikakuLostYMD; break;
        case 1075035:
          row.CodeValue1 = s.KaigoType != 0 ? 1 : 2;
          ShainFinishCopy(row.TextValue1, s.KaigoType != 0 ? "対象" : "非対象");
          break;
        case 1075060:
          if (s.KoseiKisonenkinNo1[0] && s.KoseiKisonenkinNo2[0])
            std::snprintf(text, sizeof text, "%s-%s", s.KoseiKisonenkinNo1, s.KoseiKisonenkinNo2);
          else
            std::snprintf(text, sizeof text, "%s", s.KoseiKisonenkinNo1[0] ? s.KoseiKisonenkinNo1 : s.KoseiKisonenkinNo2);
          if (text[0]) ShainFinishCopy(row.TextValue1, text);
          break;
        case 1075080:
          std::snprintf(text, sizeof text, "%s-%s-%s", s.KoyoNo1, s.KoyoNo2, s.KoyoNo3);
          ShainFinishCopy(row.TextValue1, text);
          break;
        case 1075105: ShainFinishCopy(row.TextValue1, s.KikinNo); break;
        default: break;  // the fund's dates and any other detail as they are
      }
      // The whole row: the grades stand in its number column.
      if (long r = acr->UpdateSsimInfo(&row, 0); r < 0) return r;
    }
    return 0;
  }
  if (origin != 1) return 0;
  const long order = acr->GetHistoryMaxOrder(shainId, 1075);
  if (order < 0) return order;
  if (order > 0) {
    std::vector<StSSIMINFO> rows;
    if (long r = ClGyomuMgr::Instance()->GetHistoryRows(shainId, 1075, &rows); r < 0) return r;
    // A grade with the standard amount of its table, when the insurance is held.
    auto grade = [&](int32_t type, int32_t value, long kind, int32_t* cls, int64_t* hhg) -> long {
      int32_t g = 0;
      int64_t amount = 0;
      if (type != 0) {
        g = value == 0 ? 1 : value;
        if (long r = GetClassHHG(&g, &amount, kind, payYm, collectionMethod); r < 0) return r;
      }
      *cls = g;
      *hhg = amount;
      return 0;
    };
    for (const StSSIMINFO& row : rows) {
      if (row.DispOrder != order) continue;
      const char* t = row.TextValue1;
      int32_t cls = 0;
      int64_t hhg = 0;
      long r = 0;
      switch (row.DiscreteNo) {
        case 1075005: s.KenpoType = std::strcmp(t, "有") == 0 ? 1 : 0; break;
        case 1075045: s.KoseiType = std::strcmp(t, "有") == 0 ? 1 : 0; break;
        case 1075100: s.KikinType = std::strcmp(t, "有") == 0 ? 1 : 0; break;
        case 1075035: s.KaigoType = std::strcmp(t, "対象") == 0 ? 1 : 0; break;
        case 1075010:
          r = grade(s.KenpoType, row.NumValue, 1, &cls, &hhg), s.KenpoClass = cls, s.KenpoHHG = hhg;
          break;
        case 1075040:
          r = grade(s.KaigoType, row.NumValue, 2, &cls, &hhg), s.KaigoClass = cls, s.KaigoHHG = hhg;
          break;
        case 1075050:
          r = grade(s.KoseiType, row.NumValue, 3, &cls, &hhg), s.KoseiClass = cls, s.KoseiHHG = hhg;
          break;
        case 1075102:
          r = grade(s.KikinType, row.NumValue, 4, &cls, &hhg), s.KikinClass = cls, s.KikinHHG = hhg;
          break;
        case 1075015: s.KenpoNo = ShainFinishNumber(t); break;
        case 1075055: s.KoseiSeiriNo = ShainFinishNumber(t); break;
        case 1075020: s.KenpoShikakuGetYMD = row.DateValue1; break;
        case 1075025: s.KenpoShikakuLostYMD = row.DateValue1; break;
        case 1075065: s.KoseiShikakuGetYMD = row.DateValue1; break;
        case 1075070: s.KoseiShikakuLostYMD = row.DateValue1; break;
        case 1075085: s.KoyoShikakuGetYMD = row.DateValue1; break;
        case 1075090: s.KoyoShikakuLostYMD = row.DateValue1; break;
        case 1075110: s.KikinShikakuGetYMD = row.DateValue1; break;
        case 1075115: s.KikinShikakuLostYMD = row.DateValue1; break;
        case 1075060:
          ShainFinishPart(s.KoseiKisonenkinNo1, t, 0, 4);
          ShainFinishPart(s.KoseiKisonenkinNo2, t, 5, 6);
          break;
        case 1075080:
          ShainFinishPart(s.KoyoNo1, t, 0, 4);
          ShainFinishPart(s.KoyoNo2, t, 5, 6);
          ShainFinishPart(s.KoyoNo3, t, 12, 1);
          break;
        case 1075105: ShainFinishCopy(s.KikinNo, t, 10); break;
        default: break;
      }
      if (r < 0) return r;
    }
  }
  ShainFinishClearRevisions(&s);
  s.KoyoType = 1;
  s.TanjikanType = 0;
  s.RosaiType = 1;
  const long r = acr->UpdateShedInfo(&s, 0);
  return r < 0 ? r : 0;
}

long ClDataConvertProc::GetClassHHG(int32_t* grade, int64_t* amount, long kind, long payYm, long collectionMethod) {
  if (!grade || !amount) return -10007;
  // Premiums collected in the month after: the tables of the month before.
  long ym = payYm;
  if (collectionMethod == 0) ym = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  const long date = ym * 100 + 1;
  *amount = 0;
  ClGeneric gen;
  void* block = nullptr;
  long count = 0;
  long r = 0;
  switch (kind) {
    case 1: r = gen.ReadRketInfo(&block, date, &count); break;
    case 2: r = gen.ReadRkitInfo(&block, date, &count); break;
    case 3: r = gen.ReadRkotInfo(&block, date, &count); break;
    case 4: r = gen.ReadRkktInfo(&block, date, &count); break;
    default: return 0;
  }
  if (r != 0) {
    if (block) GlobalFree(block);
    return r;
  }
  if (*grade > count) *grade = static_cast<int32_t>(count);
  if (block) {
    const auto* rows = static_cast<const StGENRKINFO*>(GlobalLock(block));
    for (long i = 0; rows && i < count; ++i)
      if (rows[i].Tokyu == *grade) {
        *amount = rows[i].HyojunKin;
        break;
      }
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return 0;
}

long ClDataConvertProc::RemoveSpaces(char* text) {
  if (!text) return 0;
  char* to = text;
  for (const char* at = text; *at;) {
    const auto b = static_cast<unsigned char>(*at);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && at[1]) {
      // The full-width space; other double-byte characters whole, so a
      // trail byte is never taken for a space.
      if (!(b == 0x81 && static_cast<unsigned char>(at[1]) == 0x40)) *to++ = at[0], *to++ = at[1];
      at += 2;
      continue;
    }
    if (b != ' ') *to++ = *at;
    ++at;
  }
  *to = '\0';
  return 0;
}
