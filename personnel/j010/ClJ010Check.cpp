// Detail definitions with the screen's attributes, the input checks of a
// typed value, the applicability of dependant cells, and the derived
// values (latest assignment and education, leave, service, age ranges).
// Window thread; the definition caches and the database under m_lockData.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "ClBkyoKzkProc.h"
#include "ClGyomuMgr.h"
#include "ClJ010Proc.h"
#include "ClZeitai22.h"
#include "win/oledate.h"

namespace {

long J010CheckYmd(double dt) {
  if (dt == 0) return 0;
  COleDateTime d(dt);
  if (d.GetStatus() != COleDateTime::valid) return 0;
  return wp::YmdOf(d);
}

double Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0).m_dt;
}

double Day(double dt) { return std::floor(dt); }

// The spouse entry of list 7 is the one at position 1 of the dependants'
// position table (none 0, spouse 1).
bool IsSpouseCode(long value) { return ClBkyoKzkProc::GetKyuryoCode(7, value) == 1; }

}  // namespace

StJ010HTDTDEF ClJ010PrcBase::GetHtdtDef(long idx) const {
  StJ010HTDTDEF d{};
  if (idx >= 0 && idx < m_nHtdtDefCount) std::memcpy(&d, m_memHtdtDef.At(idx), sizeof d);
  return d;
}

long ClJ010PrcBase::GetHtdtDefIndex(long detail) const {
  auto it = m_mapHtdtIndex.find(std::to_string(detail));
  if (it == m_mapHtdtIndex.end()) throw 1;
  long i = std::strtol(it->second.c_str(), nullptr, 10);
  if (i < 0 || i >= m_nHtdtDefCount) throw 2;
  return i;
}

void ClJ010PrcBase::LoadHtdtDefs(long section, long* first, long* count) {
  *first = *count = 0;
  auto it = m_mapHtdtSection.find(std::to_string(section));
  if (it != m_mapHtdtSection.end()) {
    const std::string& v = it->second;
    *first = std::strtol(v.c_str(), nullptr, 10);
    *count = std::strtol(v.c_str() + v.find('.') + 1, nullptr, 10);
    return;
  }
  try {
    if (SelectHist(section) < 0) return;
    long n = GetHtdtCount();
    if (n <= 0) return;
    const long at = m_nHtdtDefCount;
    m_memHtdtDef.SetCount(at + n);
    m_nHtdtDefCount += n;
    *first = at;
    *count = n;
    m_mapHtdtSection[std::to_string(section)] = std::to_string(at) + "." + std::to_string(n);
    for (long i = 0; i < n; ++i) {
      auto* d = m_memHtdtDef.Rec<StJ010HTDTDEF>(at + i);
      std::memset(d, 0, sizeof *d);
      d->d = GetHtdt(i);
      m_mapHtdtIndex[std::to_string(d->d.DiscreteNo)] = std::to_string(at + i);
    }
    SetHtdtAttrs(section);
  } catch (...) {
    CString t;
    t.Format("LINE: %d MODULE: %s", __LINE__, "J010PrcBaseSet");
    ReportExceptionText(t);
  }
}

void ClJ010PrcBase::SetHtdtAttrs(long section) {
  auto def = [this](long detail) -> StJ010HTDTDEF* {
    auto it = m_mapHtdtIndex.find(std::to_string(detail));
    if (it == m_mapHtdtIndex.end()) return nullptr;
    return m_memHtdtDef.Rec<StJ010HTDTDEF>(std::strtol(it->second.c_str(), nullptr, 10));
  };
  auto set = [&](long detail, size_t field, int32_t v) {
    // The definition is packed (its fields at any address): the value is
    // copied in at the field's offset, never stored through a member pointer.
    if (StJ010HTDTDEF* d = def(detail)) std::memcpy(reinterpret_cast<char*>(d) + field, &v, sizeof v);
  };
  using D = StJ010HTDTDEF;
  auto kana = [&](long detail, long reading) {
    set(detail, offsetof(D, nInputAid), 2);
    set(detail, offsetof(D, nKanaDetail), int32_t(reading));
  };
  switch (section) {
    case 1010:
      set(1010005, offsetof(D, nDefaultKind), 2);
      for (long d : {1010010, 1010035, 1010040, 1010045}) set(d, offsetof(D, nCheckKind), 1);
      set(1010055, offsetof(D, nInputAid), 4);
      kana(1010015, 1010025);
      kana(1010020, 1010030);
      break;
    case 1015:
      set(1015010, offsetof(D, nDefaultKind), 1);
      for (long d : {1015010, 1015020, 1015025}) set(d, offsetof(D, nDerivedTarget), 1005090);
      break;
    case 1020:
      set(1020005, offsetof(D, nDefaultKind), 2);
      set(1020040, offsetof(D, nCodeWidth), 4);
      break;
    case 1025:
    case 1035:
    case 1050:
    case 1060:
    case 1065:
    case 1085:
      set(section * 1000 + 5, offsetof(D, nDefaultKind), 2);
      break;
    case 1030:
      set(1030005, offsetof(D, nDefaultKind), 2);
      set(1030010, offsetof(D, nDefaultKind), 1);
      set(1030010, offsetof(D, nRelated1), 1030055);
      set(1030010, offsetof(D, nRelated2), 1030060);
      set(1030010, offsetof(D, nRelated3), 1030058);
      set(1030010, offsetof(D, nRelated4), 1030053);
      set(1030010, offsetof(D, nFollowDetail), 1030025);
      set(1030025, offsetof(D, nDefaultKind), 1);
      kana(1030015, 1030020);
      for (long d : {1030055, 1030060, 1030058, 1030053}) set(d, offsetof(D, nControlDetail), 1030010);
      set(1030030, offsetof(D, nDerivedTarget), 1030035);
      set(1030070, offsetof(D, nDerivedTarget), 1030035);
      set(1030035, offsetof(D, bComputed), 1);
      break;
    case 1040:
      set(1040005, offsetof(D, nDefaultKind), 2);
      for (long d : {1040020, 1040045, 1040050, 1040055}) set(d, offsetof(D, nCheckKind), 1);
      kana(1040025, 1040035);
      kana(1040030, 1040040);
      break;
    case 1045:
      set(1045005, offsetof(D, nDefaultKind), 2);
      for (long d : {1045015, 1045025, 1045030, 1045035}) set(d, offsetof(D, nDerivedTarget), 1005035);
      if (StJ010HTDTDEF* d = def(1045025)) d->d.FieldValue1 = 2;
      set(1045030, offsetof(D, nCodeWidth), 4);
      break;
    case 1055:
      set(1055005, offsetof(D, nDefaultKind), 2);
      set(1055010, offsetof(D, nDefaultKind), 1);
      set(1055010, offsetof(D, nRelated1), 1055050);
      set(1055010, offsetof(D, nRelated2), 1055055);
      set(1055010, offsetof(D, nDerivedTarget), 1055035);
      set(1055020, offsetof(D, nDerivedTarget), 1055035);
      set(1055030, offsetof(D, nDerivedTarget), 1055035);
      set(1055035, offsetof(D, bComputed), 1);
      set(1055040, offsetof(D, nDerivedTarget), 1005070);
      set(1055050, offsetof(D, nControlDetail), 1055010);
      set(1055055, offsetof(D, nControlDetail), 1055010);
      break;
    case 1070:
      set(1070005, offsetof(D, nDefaultKind), 2);
      for (long n = 0; n < 60; ++n) {
        const long kind = 1070020 + 15 * n, name = 1070025 + 15 * n, amount = 1070030 + 15 * n;
        set(kind, offsetof(D, nRelated1), int32_t(name));
        set(kind, offsetof(D, nRelated2), int32_t(amount));
        set(name, offsetof(D, nControlDetail), int32_t(kind));
        set(amount, offsetof(D, nControlDetail), int32_t(kind));
        set(amount, offsetof(D, nCheckKind), 4);
      }
      break;
    case 1075:
      for (long d : {1075005, 1075010, 1075015, 1075020, 1075025, 1075035, 1075040, 1075045, 1075050, 1075055,
                     1075060, 1075065, 1075070, 1075080, 1075085, 1075090, 1075100, 1075102, 1075105})
        set(d, offsetof(D, bComputed), 1);
      break;
    case 1080:
      set(1080005, offsetof(D, nDefaultKind), 2);
      set(1080015, offsetof(D, bComputed), 1);
      for (long k = 0; k < 17; ++k) {
        const long date = 1080020 + 10 * k, amount = 1080025 + 10 * k;
        set(date, offsetof(D, nRelated1), int32_t(amount));
        set(amount, offsetof(D, nCheckKind), 4);
        set(amount, offsetof(D, nDerivedTarget), 1080015);
        set(amount, offsetof(D, nControlDetail), int32_t(date));
      }
      break;
    default:
      break;
  }
}

long ClJ010PrcBase::CheckInputValue(const char* text, long kind) {
  const std::string t = text ? text : "";
  auto digits = [&](bool hyphen) {
    for (char c : t)
      if (!(c >= '0' && c <= '9') && !(hyphen && c == '-')) return false;
    return true;
  };
  switch (kind) {
    case 1:
      return digits(true) ? 1 : 0;
    case 2:
    case 4: {
      if (!digits(false)) return 0;
      if (t.size() > 1 && t[0] == '0') return 0;
      if (t.size() > 15) return 0;  // beyond what a currency value holds
      const long long v = t.empty() ? 0 : std::strtoll(t.c_str(), nullptr, 10);
      if (v < 0) return 0;
      if (kind == 4 && v > 999999999LL) return 0;
      return 1;
    }
    default:
      return 0;
  }
}

void ClJ010PrcBase::CheckFuyoItemState(StEditValue value, long r1, long* f1, long r2, long* f2, long r3, long* f3,
                                       long r4, long* f4) {
  *f1 = *f2 = *f3 = *f4 = 0;
  const long detail = value.nDetail;
  const long code = value.c.CodeValue1;
  if (detail == 1030010) {
    bool spouse;
    {
      ClLockAcr lk(m_lockData);
      spouse = IsSpouseCode(code);
    }
    if (r1 == 1030055 && !spouse) *f1 = 1;
    if (r2 == 1030060 && spouse) *f2 = 1;
    if (r3 == 1030058) {
      if (!spouse) *f3 = 1;
      ClZeitai22Proc z;
      long payDay = 0, r;
      {
        ClLockAcr lk(m_lockData);
        r = z.GetShainLatestPayday(m_stShed.GroupID, &payDay);
      }
      if (r == 0 && payDay < 20180101) *f3 = 1;
    }
    if (r4 == 1030053 && spouse) *f4 = 1;
  } else if (detail == 1055010) {
    if (r1 == 1055050 && code != 2 && code != 3) *f1 = 1;
    if (r2 == 1055055 && code != 2 && code != 3) *f2 = 1;
  } else if (detail >= 1070020 && detail <= 1070905) {
    if (code <= 1) *f1 = *f2 = 1;
  } else if (detail >= 1080020 && detail <= 1080185) {
    if (value.c.DateValue1 == 0) *f1 = *f2 = 1;
  }
}

void ClJ010PrcBase::CalcDerivedItem(long item) {
  switch (item) {
    case 1005030: m_nAge = GetAgeAt(m_stShed.BirthYMD, 0); break;
    case 1005035: CalcLatestIdou(); break;
    case 1005060:
    case 1005070:
    case 1055035:
      CalcLeave();
      CalcService();
      break;
    case 1005090: CalcLatestGakureki(); break;
    case 1030035: CalcFamilyAges(); break;
    case 1080015: CalcNenshu(); break;
    default: break;
  }
}

void ClJ010PrcBase::GetSpouseDefaultSex(long detail, long follow, long value, long* code, char* text) {
  if (detail != 1030010 || follow != 1030025) return;
  bool spouse;
  {
    ClLockAcr lk(m_lockData);
    spouse = IsSpouseCode(value);
  }
  // A relative other than the spouse starts as a man; the spouse has the
  // other sex than the employee.
  const bool male = !spouse || m_stShed.Sex != 1;
  *code = male ? 1 : 2;
  std::strcpy(text, male ? "男性" : "女性");
}

long ClJ010PrcBase::GetAgeAt(double birth, double ref) {
  long r = ClGyomuMgr::GetAge(J010CheckYmd(birth), ref == 0 ? 0 : J010CheckYmd(ref), 2);
  if (r == -1) return 0;
  return r < 0 ? -1 : r;
}

void ClJ010PrcBase::GetBirthRange(long age, double ref, double* earliest, double* latest) {
  *earliest = *latest = 0;
  if (age < 0 || age > 99) return;
  const double lo = COleDateTime(1868, 1, 1, 0, 0, 0).m_dt, hi = COleDateTime(2099, 12, 31, 0, 0, 0).m_dt;
  double e = Day(ref) - std::trunc((age + 1) * 365.25) - 10;
  while (GetAgeAt(e, ref) != age) {
    e += 1;
    if (e > hi) {
      e = 0;
      break;
    }
  }
  double l = Day(ref) - std::trunc(age * 365.25) + 10;
  while (GetAgeAt(l, ref) != age) {
    l -= 1;
    if (l < lo) {
      l = 0;
      break;
    }
  }
  *earliest = e;
  *latest = l;
}

long ClJ010PrcBase::FindCell(long row, long detail) const {
  long first = -1;
  const long section = detail / 1000;
  if (!GetRowEntry(section, row, &first, nullptr, nullptr, nullptr)) return -1;
  long f = 0, n = 0;
  auto it = m_mapHtdtSection.find(std::to_string(section));
  if (it == m_mapHtdtSection.end()) return -1;
  f = std::strtol(it->second.c_str(), nullptr, 10);
  n = std::strtol(it->second.c_str() + it->second.find('.') + 1, nullptr, 10);
  long i = GetHtdtDefIndex(detail) - f;
  if (i < 0 || i >= n) return -1;
  return first + i;
}

void ClJ010PrcBase::CalcLatestIdou() {
  const long rows = GetSectionRows(1045);
  std::memset(&m_stLatestIdou1, 0, sizeof m_stLatestIdou1);
  std::memset(&m_stLatestIdou2, 0, sizeof m_stLatestIdou2);
  std::memset(&m_stLatestIdou3, 0, sizeof m_stLatestIdou3);
  m_stShed.BumonID = 0;
  m_stShed.Status = 0;
  if (rows <= 0) return;
  try {
    const long last = rows - 1;
    long a = FindCell(last, 1045025), b = FindCell(last, 1045030), c = FindCell(last, 1045035);
    if (a < 0 || b < 0 || c < 0) return;
    std::memcpy(&m_stLatestIdou1, m_memCell.At(a), sizeof m_stLatestIdou1);
    std::memcpy(&m_stLatestIdou2, m_memCell.At(b), sizeof m_stLatestIdou2);
    std::memcpy(&m_stLatestIdou3, m_memCell.At(c), sizeof m_stLatestIdou3);
    m_stShed.BumonID = m_stLatestIdou1.c.CodeValue1;
    m_stShed.Status = m_stLatestIdou2.c.CodeValue1;
  } catch (int) {
  }
}

void ClJ010PrcBase::CalcLatestGakureki() {
  std::memset(&m_stLatestGakureki, 0, sizeof m_stLatestGakureki);
  const long rows = GetSectionRows(1015);
  long pick = -1, anyFinal = -1;
  try {
    for (long r = 0; r < rows; ++r) {
      long mark = FindCell(r, 1015020), kind = FindCell(r, 1015010);
      if (mark < 0 || m_memCell.Rec<StJ010CELL>(mark)->c.CodeValue1 != 2) continue;
      anyFinal = r;
      if (kind >= 0 && m_memCell.Rec<StJ010CELL>(kind)->c.CodeValue1 == 2) pick = r;
    }
    if (pick < 0) pick = anyFinal;
    if (pick < 0) return;
    long school = FindCell(pick, 1015025);
    if (school >= 0) std::memcpy(&m_stLatestGakureki, m_memCell.At(school), sizeof m_stLatestGakureki);
  } catch (int) {
  }
}

void ClJ010PrcBase::CalcLeave() {
  m_spanLeave = 0;
  m_dtLeave = 0;
  const long rows = GetSectionRows(1055);
  const double today = Today();
  try {
    for (long r = 0; r < rows; ++r) {
      long s = FindCell(r, 1055020), e = FindCell(r, 1055030), p = FindCell(r, 1055035), k = FindCell(r, 1055040);
      if (s < 0 || e < 0 || p < 0) continue;
      const double start = Day(m_memCell.Rec<StJ010CELL>(s)->c.DateValue1);
      const double back = Day(m_memCell.Rec<StJ010CELL>(e)->c.DateValue1);
      const double period = start == 0 ? 0 : (back != 0 ? back - start : today - start + 1);
      auto* pc = m_memCell.Rec<StJ010CELL>(p);
      if (pc->c.DateValue1 != period) {
        pc->c.DateValue1 = period;
        pc->State |= kCellChanged;
      }
      const long counting = k >= 0 ? m_memCell.Rec<StJ010CELL>(k)->c.CodeValue1 : 0;
      if (counting != 2 && m_dtLeave == 0) m_dtLeave = start;
      if (period > 0 && counting != 2) m_spanLeave += period;
    }
  } catch (int) {
  }
}

void ClJ010PrcBase::CalcNenshu() {
  const long rows = GetSectionRows(1080);
  try {
    for (long r = 0; r < rows; ++r) {
      int64_t pay = 0, bonus = 0;
      for (long k = 0; k < 17; ++k) {
        long c = FindCell(r, 1080025 + 10 * k);
        if (c >= 0) (k < 12 ? pay : bonus) += m_memCell.Rec<StJ010CELL>(c)->c.AmountValue1;
      }
      long t = FindCell(r, 1080015);
      if (t < 0) continue;
      auto* total = m_memCell.Rec<StJ010CELL>(t);
      if (total->c.AmountValue1 != pay + bonus) {
        total->c.AmountValue1 = pay + bonus;
        total->State |= kCellChanged;
      }
    }
  } catch (int) {
  }
}

void ClJ010PrcBase::SyncSocialInsurance() {
  const StSHEDINFO& s = m_stShed;
  auto str = [](const char* p, size_t n) { return std::string(p, strnlen(p, n)); };
  auto number = [](long v) { return v ? std::to_string(v) : std::string(); };
  std::string pension = str(s.KoseiKisonenkinNo1, sizeof s.KoseiKisonenkinNo1);
  if (s.KoseiKisonenkinNo2[0]) pension += "-" + str(s.KoseiKisonenkinNo2, sizeof s.KoseiKisonenkinNo2);
  std::string koyo = str(s.KoyoNo1, sizeof s.KoyoNo1);
  if (s.KoyoNo3[0])
    koyo += "-" + str(s.KoyoNo2, sizeof s.KoyoNo2) + "-" + str(s.KoyoNo3, sizeof s.KoyoNo3);
  else if (s.KoyoNo2[0])
    koyo += "-" + str(s.KoyoNo2, sizeof s.KoyoNo2);
  // What each cell takes: a value with its list-27/28 name, a value, a
  // text or a date.
  enum Kind { kListed, kValue, kText, kDate };
  struct Mirror {
    long detail;
    Kind kind;
    long value;
    std::string text;
    double date;
  };
  auto listed = [&](long detail, long list, long code) {
    return Mirror{detail, kListed, code, std::string(GetImdtName(list, code).GetString()), 0};
  };
  const Mirror cells[] = {
      listed(1075005, 27, s.KenpoType + 1),
      {1075010, kValue, s.KenpoClass, {}, 0},
      {1075015, kText, 0, number(s.KenpoNo), 0},
      {1075020, kDate, 0, {}, s.KenpoShikakuGetYMD},
      {1075025, kDate, 0, {}, s.KenpoShikakuLostYMD},
      listed(1075035, 28, s.KaigoType ? 1 : 2),
      {1075040, kValue, s.KaigoClass, {}, 0},
      listed(1075045, 27, s.KoseiType + 1),
      {1075050, kValue, s.KoseiClass, {}, 0},
      {1075055, kText, 0, number(s.KoseiSeiriNo), 0},
      {1075060, kText, 0, pension, 0},
      {1075065, kDate, 0, {}, s.KoseiShikakuGetYMD},
      {1075070, kDate, 0, {}, s.KoseiShikakuLostYMD},
      {1075080, kText, 0, koyo, 0},
      {1075085, kDate, 0, {}, s.KoyoShikakuGetYMD},
      {1075090, kDate, 0, {}, s.KoyoShikakuLostYMD},
      listed(1075100, 27, s.KikinType + 1),
      {1075102, kValue, s.KikinClass, {}, 0},
      {1075105, kText, 0, str(s.KikinNo, sizeof s.KikinNo), 0},
  };
  const long rows = GetSectionRows(1075);
  for (long r = 0; r < rows; ++r)
    for (const Mirror& m : cells) {
      long at = -1;
      try {
        at = FindCell(r, m.detail);
      } catch (int) {
      }
      if (at < 0) continue;
      auto* c = m_memCell.Rec<StJ010CELL>(at);
      // A cell the database did not hold still prints what it mirrors.
      if (!c->c.DiscreteNo) c->c.DiscreteNo = int32_t(m.detail);
      bool changed = false;
      if ((m.kind == kListed || m.kind == kValue) && c->c.CodeValue1 != m.value) {
        c->c.CodeValue1 = int32_t(m.value);
        changed = true;
      }
      if ((m.kind == kListed || m.kind == kText) &&
          std::strncmp(c->c.TextValue1, m.text.c_str(), sizeof c->c.TextValue1) != 0) {
        std::snprintf(c->c.TextValue1, sizeof c->c.TextValue1, "%s", m.text.c_str());
        changed = true;
      }
      if (m.kind == kDate && c->c.DateValue1 != m.date) {
        c->c.DateValue1 = m.date;
        changed = true;
      }
      if (changed) c->State |= kCellChanged;
    }
}

void ClJ010PrcBase::CalcService() {
  if (m_stShed.NyushaYMD == 0) {
    m_spanService = 0;
    return;
  }
  const double end = (m_stShed.TaishokuYMD != 0 ? Day(m_stShed.TaishokuYMD) : Today()) + 1;
  m_spanService = end - Day(m_stShed.NyushaYMD) - m_spanLeave;
}
