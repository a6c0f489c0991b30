// The employee finishing pass of the merged conversion: once every
// employee is written, the employee master and the personnel side of each
// are made to agree (address and alma mater, dependant counts, department
// and post history, social-insurance history), in the direction of the
// employee's origin: the master leads for one the payroll product knew,
// the personnel record for a personnel-only one. Then the catalogue gets
// the company's name.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "ClConvRecord.h"
#include "ClDataConvertProc.h"
#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "ClZeitai22.h"
#include "TblRecords.h"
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

}  // namespace

long ClDataConvertProc::MergeShainFinish(int withPayroll, int withPersonnel, const std::vector<StMergeShain*>* list,
                                         long payYm, long collectionMethod, const char* companyName, long companyNo,
                                         int mode) {
  if (!list || !companyName) return -10007;
  for (const StMergeShain* e : *list) {
    if (!e) continue;
    StSHEDINFO shed;
    std::memset(&shed, 0, sizeof shed);
    shed.ShainID = e->ShainID;
    if (long r = ClTblAcr::Instance()->SearchShedInfo(&shed); r < 0) return r;
    if (long r = MergeShainAddress(e->ShainID, e->Origin, &shed); r < 0) return r;
    if (long r = MergeShainFuyo(e->ShainID, e->Origin, &shed); r < 0) return r;
    if (long r = MergeShainBumonHistory(withPayroll, withPersonnel, e->ShainID, e->Origin, &shed); r < 0) return r;
    if (long r = MergeShainShahoHistory(e->ShainID, e->Origin, &shed, payYm, collectionMethod); r < 0) return r;
  }
  // An import names its company itself.
  if (mode == 2) return 0;
  StKDBKINFO kdbk;
  std::memset(&kdbk, 0, sizeof kdbk);
  kdbk.CompanyId = static_cast<int32_t>(companyNo);
  const long found = ClTblAcr::Instance()->SearchKdbkInfo(&kdbk);
  if (found < 0) return found;
  if (found == 0) return -10100;  // a company the catalogue does not hold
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
  struct Pair {
    char* master;
    size_t masterSize;
    char* addn;
    size_t addnSize;
  } const pairs[] = {
      {shed->Zipcode, sizeof shed->Zipcode, addn.Zipcode, sizeof addn.Zipcode},
      {shed->Address1, sizeof shed->Address1, addn.Address1, sizeof addn.Address1},
      {shed->Address2, sizeof shed->Address2, addn.Address2, sizeof addn.Address2},
      {shed->Tel1, sizeof shed->Tel1, addn.Tel, sizeof addn.Tel},
      {shed->Tel2, sizeof shed->Tel2, addn.Tel2, sizeof addn.Tel2},
      {shed->Gakureki, sizeof shed->Gakureki, addn.Gakureki, sizeof addn.Gakureki},
  };
  auto copy = [](char* to, size_t toSize, const char* from, size_t fromSize) {
    std::memset(to, 0, toSize);
    std::memcpy(to, from, std::min(toSize - 1, strnlen(from, fromSize)));
  };
  const StADDNINFO none{};
  if (origin == 1) {
    for (const Pair& p : pairs) copy(p.master, p.masterSize, p.addn, p.addnSize);
    if (long r = gyomu->UpdateShainAddress2(none, addn, shainId, 0); r < 0) return r;
    const long r = gyomu->UpdateAlmamater(none, addn, shainId, 0);
    return r < 0 ? r : 0;
  }
  // A master field of blanks only leaves the personnel side's value.
  for (const Pair& p : pairs) {
    std::vector<char> blank(p.master, p.master + p.masterSize);
    blank.back() = 0;
    RemoveSpaces(blank.data());
    if (blank[0] != 0) copy(p.addn, p.addnSize, p.master, p.masterSize);
  }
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
