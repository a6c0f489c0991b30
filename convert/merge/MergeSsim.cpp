// The importer of the merged company's personnel history and families.
// The personnel product keeps an employee's family as history rows (item
// 1030), the payroll product as dependant rows: a personnel-only
// employee's rows are copied as they are; a payroll one's dependants go
// in through the dependant logic; for an employee of both, a dependant
// that both describe is written once, with the payroll product's name,
// birth date and categories and the personnel record's other facts. Both
// sources are read once and grouped by employee.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "MergeFrame.h"
#include "StSHUYINFOEX.h"
#include "win/globalmem.h"

using convmerge::MergeFrame;

namespace {

constexpr int32_t kMergeSsimFamily = 1030;

StSHUYINFOEX MergeSsimDependant(const StConvSHUYP& d, double asOf) {
  StSHUYINFOEX m;
  std::memset(&m, 0, sizeof m);
  m.ShainID = d.ShainId;
  m.RegistYMD = asOf;
  m.HaiguushaType = d.HaiguushaType;
  std::memcpy(m.Name, d.Name, sizeof d.Name - 1);
  std::memcpy(m.NameKana, d.NameKana, sizeof d.NameKana - 1);
  m.BirthYMD = d.BirthYMD;
  m.Dokyo = d.Dokyo;
  m.FuyoType = d.FuyoType;
  m.ShogaishaType = d.ShogaishaType;
  m.HaiguushaYN = d.Oiban == 0 ? 1 : 0;
  m.Sex = 3;  // not given
  m.Age = -1;
  return m;
}

// One person in both products: both the spouse, or the same name, living
// arrangement, disability and spouse mark.
bool MergeSsimSamePerson(const StSHUYINFOEX& a, const StSHUYINFOEX& b) {
  if (a.HaiguushaYN == 1 && b.HaiguushaYN == 1) return true;
  return std::strcmp(a.Name, b.Name) == 0 && a.Dokyo == b.Dokyo && a.ShogaishaType == b.ShogaishaType &&
         a.HaiguushaYN == b.HaiguushaYN;
}

// What the personnel product's own rows of item 1030 say of a member by
// their texts: the name, living apart unless "同居", the disability by its
// name, the spouse by "○". Its rows are matched by these, as this system's
// reading of the same rows goes by choice codes the older rows need not
// carry.
struct MergeSsimTexts {
  char name[31];
  int32_t dokyo, shogaisha, spouse;
};

std::map<int32_t, MergeSsimTexts> MergeSsimFamilyTexts(const std::vector<StSSIMINFO>& rows) {
  std::map<int32_t, MergeSsimTexts> out;
  for (const StSSIMINFO& r : rows) {
    if (r.HistoryID != kMergeSsimFamily) continue;
    MergeSsimTexts& t = out.try_emplace(+r.DispOrder, MergeSsimTexts{}).first->second;
    const std::string text(r.TextValue1, strnlen(r.TextValue1, sizeof r.TextValue1));
    switch (r.DiscreteNo) {
      case 1030010: t.spouse = text == "○" ? 1 : 0; break;
      case 1030015: std::snprintf(t.name, sizeof t.name, "%.30s", text.c_str()); break;
      case 1030050: t.dokyo = text == "同居" ? 0 : 1; break;
      case 1030065: t.shogaisha = text == "一般障害者" ? 1 : text == "特別障害者" ? 2 : 0; break;
      default: break;
    }
  }
  return out;
}

bool MergeSsimSamePerson(const MergeSsimTexts& a, const StSHUYINFOEX& b) {
  if (a.spouse == 1 && b.HaiguushaYN == 1) return true;
  return std::strcmp(a.name, b.Name) == 0 && a.dokyo == b.Dokyo && a.shogaisha == b.ShogaishaType &&
         a.spouse == b.HaiguushaYN;
}

// The members through the dependant logic, in the caller's transaction.
long MergeSsimWriteFamily(const std::vector<StSHUYINFOEX>& members) {
  if (members.empty()) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, members.size() * sizeof(StSHUYINFOEX));
  if (!block) return -10000;
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, members.data(), members.size() * sizeof(StSHUYINFOEX));
    GlobalUnlock(block);
  }
  const long r = ClBkyoKzkProc::UpdateFuyoData(block, static_cast<long>(members.size()), nullptr, 0, 0, 1);
  GlobalFree(block);
  return r;
}

}  // namespace

long ClDataConvertProc::MergeSsim(int withPayroll, int withPersonnel, const std::vector<StMergeShain*>* list,
                                  long personnelVersion, long company, long companies, ClScaleDlg* dlg) {
  if (!list) return -10007;
  MergeFrame f(m_reader, {"SHUYP", "SSIM1"});
  if (long r = f.Create(2); r < 0) return f.Finish(r);
  int32_t rowsP = 0, rows1 = 0;
  if (withPayroll)
    if (long r = f.Open(m_zamSrvDB, 1, "SHUYP", &rowsP); r < 0) return f.Finish(r);
  if (withPersonnel)
    if (long r = f.Open(m_qelSrvDB, 2, "SSIM1", &rows1); r < 0) return f.Finish(r);
  std::map<int32_t, std::vector<StConvSHUYP>> dependants;
  std::map<int32_t, std::vector<StSSIMINFO>> history;
  for (int32_t i = 0; i < rowsP; ++i) {
    StConvSHUYP d;
    if (long r = f.Next("SHUYP", &d, sizeof d)) return f.Finish(r);
    dependants[d.ShainId].push_back(d);
  }
  for (int32_t i = 0; i < rows1; ++i) {
    StSSIMINFO s;
    if (long r = f.Next("SSIM1", &s, sizeof s)) return f.Finish(r);
    history[s.ShainID].push_back(s);
  }
  ClTblAcr* acr = ClTblAcr::Instance();
  auto insert = [&](StSSIMINFO* row) { return f.Written("SSIM1", acr->InsertSsimInfo(row, 0)); };
  // The first personnel version had no pension-fund grade in its
  // social-insurance history.
  auto fundGrade = [&](int32_t shain) -> long {
    if (personnelVersion != 10000) return 0;
    StSSIMINFO row;
    std::memset(&row, 0, sizeof row);
    row.ShainID = shain;
    row.HistoryID = 1075;
    row.SubID = 102;
    row.DiscreteNo = 1075102;
    row.DispOrder = 1, row.ValueKind = 5, row.ItemAttr2 = 2;
    return insert(&row);
  };
  const double today = std::floor(convhook::RecordNow());
  const long entries = static_cast<long>(list->size());
  for (long i = 0; i < entries; ++i) {
    convmerge::ShowProgress(dlg, "社員-履歴項目情報", companies, company, i + 1, entries);
    const StMergeShain* e = (*list)[static_cast<size_t>(i)];
    if (!e) continue;
    const std::vector<StSSIMINFO>& own = history[e->ShainID];
    const std::vector<StConvSHUYP>& deps = dependants[e->ShainID];
    if (e->Origin == 1) {
      for (StSSIMINFO row : own)
        if (long r = insert(&row); r < 0) return f.Finish(r);
      if (long r = fundGrade(e->ShainID); r < 0) return f.Finish(r);
      continue;
    }
    std::vector<StSHUYINFOEX> members;
    std::vector<MergeSsimTexts> texts;  // the personnel members' own texts, in member order
    if (e->Origin == 2) {
      // The personnel rows, family included, then the family as this
      // system reads it, for the payroll dependants to be matched with.
      for (StSSIMINFO row : own)
        if (long r = insert(&row); r < 0) return f.Finish(r);
      if (long r = fundGrade(e->ShainID); r < 0) return f.Finish(r);
      bool family = false;
      for (const StSSIMINFO& row : own) family = family || row.HistoryID == kMergeSsimFamily;
      if (family) {
        void* block = nullptr;
        long count = 0;
        if (long r = ClGyomuMgr::Instance()->GetFamilyInfo(block, count, e->ShainID); r < 0) return f.Finish(r);
        if (block) {
          if (const auto* p = static_cast<const StSHUYINFOEX*>(GlobalLock(block))) {
            members.assign(p, p + count);
            GlobalUnlock(block);
          }
          GlobalFree(block);
        }
        const std::map<int32_t, MergeSsimTexts> byOrder = MergeSsimFamilyTexts(own);
        for (const StSHUYINFOEX& m : members) {
          const auto t = byOrder.find(+m.FamilyNo);
          texts.push_back(t == byOrder.end() ? MergeSsimTexts{} : t->second);
        }
        // An older entry lacks the details added since: the family is
        // written anew, as complete entries, when the dependants join it.
        if (!deps.empty())
          for (StSHUYINFOEX& m : members) {
            if (long r = acr->DeleteSsim(e->ShainID, kMergeSsimFamily, m.FamilyNo); r < 0) return f.Finish(r);
            m.FamilyNo = 0;
          }
      }
    } else if (e->Origin != 0) {
      continue;
    }
    const size_t personnelMembers = members.size();
    std::vector<bool> matched(personnelMembers, false);
    for (const StConvSHUYP& d : deps) {
      const StSHUYINFOEX payroll = MergeSsimDependant(d, e->Origin == 2 ? today : 0);
      size_t k = 0;
      auto same = [&](size_t i) {
        return MergeSsimSamePerson(members[i], payroll) || (i < texts.size() && MergeSsimSamePerson(texts[i], payroll));
      };
      while (k < personnelMembers && (matched[k] || !same(k))) ++k;
      if (k == personnelMembers) {
        members.push_back(payroll);
        continue;
      }
      // The payroll product's person with the personnel record's facts.
      matched[k] = true;
      StSHUYINFOEX& m = members[k];
      std::memcpy(m.Name, payroll.Name, sizeof m.Name);
      std::memcpy(m.NameKana, payroll.NameKana, sizeof m.NameKana);
      m.BirthYMD = payroll.BirthYMD;
      m.HaiguushaType = payroll.HaiguushaType;
      m.Dokyo = payroll.Dokyo;
      m.FuyoType = payroll.FuyoType;
      m.ShogaishaType = payroll.ShogaishaType;
      m.HaiguushaYN = payroll.HaiguushaYN;
    }
    if (deps.empty()) continue;  // the personnel family stands as copied
    if (long r = MergeSsimWriteFamily(members); r < 0) return f.Finish(r);
  }
  return f.Finish(0);
}
