// Dependant counting and the family write-back.
#include "ClBkyoKzkProc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "FamilyRead.h"
#include "StSHUYINFOEX.h"
#include "_CItemMgr.h"
#include "win/globalmem.h"
#include "win/oledate.h"

const long ClBkyoKzkProc::TabSex[5] = WM_FAMTAB_SEX;
const long ClBkyoKzkProc::TabHaiguusha[3] = WM_FAMTAB_HAIGUUSHA;
const long ClBkyoKzkProc::TabDokyo[3] = WM_FAMTAB_DOKYO;
const long ClBkyoKzkProc::TabHaiguushaType[4] = WM_FAMTAB_HAIGUUSHATYPE;
const long ClBkyoKzkProc::TabKind[8] = WM_FAMTAB_KIND;
const long ClBkyoKzkProc::TabShogaishaType[4] = WM_FAMTAB_SHOGAISHATYPE;
const long ClBkyoKzkProc::TabHikyoju[3] = WM_FAMTAB_HIKYOJU;
const long ClBkyoKzkProc::TabHaiguushaKojoType[6] = WM_FAMTAB_KOJOTYPE;
const long ClBkyoKzkProc::TabHikyojuSentaku[6] = WM_FAMTAB_HIKYOJUSENTAKU;

namespace {

// The employee's name for a log record; empty when the row cannot be read.
std::string EmployeeName(int32_t shainId) {
  StSHEDINFO shed{};
  shed.ShainID = shainId;
  if (ClTblAcr::Instance()->SearchShedInfo(&shed) <= 0) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    return {};
  }
  return std::string(shed.Name, strnlen(shed.Name, sizeof shed.Name));
}

constexpr long kFamily = 1030;
constexpr long kOpenEnd = ClNumMgr::kOpenEnd;
constexpr unsigned short kCompanyTrans = 16;

struct PosTable {
  long item;
  const long* tab;
  long len;
};

const PosTable kPosTables[] = {
    {1, ClBkyoKzkProc::TabSex, 5},           {7, ClBkyoKzkProc::TabHaiguusha, 3},
    {9, ClBkyoKzkProc::TabDokyo, 3},         {10, ClBkyoKzkProc::TabHaiguushaType, 4},
    {11, ClBkyoKzkProc::TabKind, 8},         {12, ClBkyoKzkProc::TabShogaishaType, 4},
    {35, ClBkyoKzkProc::TabHikyoju, 3},      {36, ClBkyoKzkProc::TabHaiguushaKojoType, 6},
    {37, ClBkyoKzkProc::TabHikyojuSentaku, 6},
};

const PosTable* TableOf(long item) {
  for (const PosTable& t : kPosTables)
    if (t.item == item) return &t;
  return nullptr;
}

void ZeroCounts(StSHEDINFO* s) {
  s->HaiguushaYN = s->HaiguushaType = s->HaiguushaKojoType = s->HaiguushaShogaisha = 0;
  s->FuyoIppanCount = s->FuyoTokuteiCount = s->FuyoDokyoRoshinCount = s->FuyoNotDokyoRosinCount = 0;
  s->DokyoTokushoIppanCount = s->DokyoTokushoTokuteiCount = s->DokyoTokushoDokyoRosinCount = 0;
  s->DokyoTokushoNotDokyoRosinCount = s->NenshoCount = s->DokyoTokushoNenshoCount = 0;
  s->ShogaiIppanCount = s->ShogaiTokubetsuCount = 0;
  s->FuyoTokuteiShinzokuCount1 = s->FuyoTokuteiShinzokuCount2 = 0;
}

// The block's records, or null when it holds fewer than `count`.
const StSHUYINFOEX* Records(HGLOBAL block, long count) {
  if (!block || count <= 0) return nullptr;
  if (GlobalSize(block) < static_cast<SIZE_T>(count) * sizeof(StSHUYINFOEX)) return nullptr;
  return static_cast<const StSHUYINFOEX*>(GlobalLock(block));
}

void CountSpouse(StSHEDINFO* s, const StSHUYINFOEX& m, bool h30) {
  const bool coSpecial = m.Dokyo == 0 && m.ShogaishaType == 2;
  s->HaiguushaYN = 1;
  if (h30) {
    s->HaiguushaKojoType = m.HaiguushaKojoType;
    if (m.HaiguushaType == 1 || m.HaiguushaType == 2) s->HaiguushaType = m.HaiguushaType + (coSpecial ? 2 : 0);
    // Only a spouse in the same household (classes 1, 3, 4) counts a disability.
    const long k = s->HaiguushaKojoType;
    if (k == 1 || k == 3 || k == 4) {
      if (m.ShogaishaType == 1) ++s->ShogaiIppanCount;
      if (m.ShogaishaType == 2) ++s->ShogaiTokubetsuCount;
      if (coSpecial) s->HaiguushaShogaisha = 1;
    }
    return;
  }
  if (m.HaiguushaType == 1 || m.HaiguushaType == 2) {
    s->HaiguushaType = m.HaiguushaType;
    if (m.ShogaishaType == 1) {
      ++s->ShogaiIppanCount;
    } else if (m.ShogaishaType == 2) {
      if (m.Dokyo == 0) s->HaiguushaType += 2;
      else if (m.Dokyo == 1) ++s->ShogaiTokubetsuCount;
    }
  }
  s->HaiguushaKojoType = m.HaiguushaKojoType;
}

void CountMember(StSHEDINFO* s, const StSHUYINFOEX& m, bool h30, long refDate) {
  if (m.FuyoType >= 1 && m.FuyoType <= 4) {
    if ((m.Dokyo != 0 && m.Dokyo != 1) || m.ShogaishaType < 0 || m.ShogaishaType > 2) return;
    // A specially disabled member of the household counts apart. The
    // counters are named, not pointed at: the record is packed.
    const bool atHome = m.ShogaishaType == 2 && m.Dokyo == 0;
    switch (m.FuyoType) {
      case 1:
        if (atHome) ++s->DokyoTokushoIppanCount;
        else ++s->FuyoIppanCount;
        break;
      case 2:
        if (atHome) ++s->DokyoTokushoTokuteiCount;
        else ++s->FuyoTokuteiCount;
        break;
      case 3:
        if (atHome) ++s->DokyoTokushoDokyoRosinCount;
        else if (m.Dokyo == 0) ++s->FuyoDokyoRoshinCount;
        else ++s->FuyoNotDokyoRosinCount;
        break;
      default:
        if (atHome) ++s->DokyoTokushoNotDokyoRosinCount;
        else ++s->FuyoNotDokyoRosinCount;
        break;
    }
    if (atHome) return;
    if (m.ShogaishaType == 1) ++s->ShogaiIppanCount;
    if (m.ShogaishaType == 2) ++s->ShogaiTokubetsuCount;
    return;
  }
  if (m.FuyoType == 0) {
    long birth = wp::DateToYmd(m.BirthYMD);
    if (refDate < 20110101 || birth == 0) return;
    // Under 16 at the end of the reference year: born on or after
    // 2 January fifteen years before (the law counts an age from the day
    // before the birthday).
    if (birth < (refDate / 10000 - 15) * 10000 + 102) return;
    ++s->NenshoCount;
    if (m.ShogaishaType == 2 && m.Dokyo == 0) ++s->DokyoTokushoNenshoCount;
    else if (m.ShogaishaType == 1) ++s->ShogaiIppanCount;
    else if (m.ShogaishaType == 2 && m.Dokyo == 1) ++s->ShogaiTokubetsuCount;
    return;
  }
  if (h30 && m.FuyoType == 5) ++s->FuyoTokuteiShinzokuCount1;
  if (h30 && m.FuyoType == 6) ++s->FuyoTokuteiShinzokuCount2;
}

void CountAll(StSHEDINFO* s, HGLOBAL block, long count, int excludeDead, long refDate, bool h30) {
  const StSHUYINFOEX* rec = Records(block, count);
  if (!rec) return;
  for (long i = 0; i < count; ++i) {
    const StSHUYINFOEX& m = rec[i];
    if (!m.Name[0] || (excludeDead && m.DeathYMD != 0)) continue;
    if (m.HaiguushaYN) CountSpouse(s, m, h30);
    else CountMember(s, m, h30, refDate);
  }
  GlobalUnlock(block);
}

void CopyText(char* dst, size_t size, const char* src, size_t srcSize) {
  size_t n = strnlen(src, srcSize);
  if (n >= size) n = size - 1;
  std::memcpy(dst, src, n);
  std::memset(dst + n, 0, size - n);
}

bool SameText(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size) == 0; }

// Age as the write-back stores it: -1 without a birth date.
int32_t AgeOf(const StSHUYINFOEX& m) {
  if (m.BirthYMD == 0) return -1;
  long a = ClGyomuMgr::GetAge(wp::DateToYmd(m.BirthYMD), wp::DateToYmd(m.DeathYMD), 2);
  if (a == -1) return 0;
  return a < 0 ? -1 : static_cast<int32_t>(a);
}

double Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DATE d = 0;
  wp::PartsToDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0, &d);
  return d;
}

}  // namespace

StIMDTINFO ClBkyoKzkProc::GetItem(long itemId, long code) {
  StIMDTINFO e{};
  _CItemMgr* items = _CItemMgr::Instance();
  items->SelectITEM(itemId);
  // A pick list without the entry keeps the code itself, so that the
  // stored value reads back as it was written (only its name is empty).
  if (items->GetIMDT(code, &e) != 0) {
    e = StIMDTINFO{};
    e.ItemID = itemId;
    e.SubID = code;
  }
  return e;
}

long ClBkyoKzkProc::GetKyuryoCode(long itemId, long code) {
  const PosTable* t = TableOf(itemId);
  if (!t) return -1;
  for (long p = 0; p < t->len; ++p) {
    if (t->tab[p] < 0) continue;
    if (GetItem(itemId, t->tab[p]).SubID == code) return p;
  }
  return -1;
}

long ClBkyoKzkProc::CalcFuyoInfo(StSHEDINFO* shain, HGLOBAL block, long count, int excludeDead, long refDate) {
  if (!shain) return -10007;
  ZeroCounts(shain);
  if (count <= 0 || !block) return 0;
  if (refDate >= 20180101) return CalcFuyoInfoH30(shain, block, count, excludeDead, refDate);
  CountAll(shain, block, count, excludeDead, refDate, false);
  return 0;
}

long ClBkyoKzkProc::CalcFuyoInfoH30(StSHEDINFO* shain, HGLOBAL block, long count, int excludeDead, long refDate) {
  if (!shain) return -10007;
  ZeroCounts(shain);
  if (count <= 0 || !block) return 0;
  long group = 0, ym = 0, day = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day); r < 0) return r;
  CountAll(shain, block, count, excludeDead, refDate, true);
  return 0;
}

long ClBkyoKzkProc::CheckStaffRounensha(long groupId, int* flag) {
  if (!flag) return -10007;
  *flag = 0;
  StPCNTINFO pcnt{};
  long r = ClTblAcr::Instance()->GetPcntInfo(&pcnt, groupId, nullptr);
  if (r < 0) return r;
  StCOMPINFO comp{};
  if ((r = ClGyomuMgr::Instance()->GetCompInfo(&comp)) < 0) return r;
  const long p = pcnt.CurrentPayYM;
  const long t = comp.NenchoPayType;
  if (p >= 200502 || (p == 200501 && (t == 0 || t == 1)) || (p == 200412 && t == 1)) *flag = 1;
  return 0;
}

namespace {

// One detail item of section 1030 and how a member's value goes into it.
enum class ItemKind { Text, Date, Age, CodeText, Pick };
struct FamilyItem {
  long id;
  ItemKind kind;
  long pickItem;
};
const FamilyItem kItems[] = {
    {1030010, ItemKind::Pick, 7},   {1030015, ItemKind::Text, 0},  {1030020, ItemKind::Text, 0},
    {1030025, ItemKind::Pick, 1},   {1030030, ItemKind::Date, 0},  {1030035, ItemKind::Age, 0},
    {1030040, ItemKind::CodeText, 0}, {1030045, ItemKind::CodeText, 0}, {1030050, ItemKind::Pick, 9},
    {1030052, ItemKind::Pick, 35},  {1030053, ItemKind::Pick, 37}, {1030055, ItemKind::Pick, 10},
    {1030058, ItemKind::Pick, 36},  {1030060, ItemKind::Pick, 11}, {1030065, ItemKind::Pick, 12},
    {1030070, ItemKind::Date, 0},   {1030075, ItemKind::Text, 0},
};

// The member's field behind an item, as position, text and date.
struct Field {
  long pos = 0;
  const char* text = "";
  size_t size = 1;
  double date = 0;
};

Field FieldOf(const StSHUYINFOEX& m, long id) {
  Field f;
  switch (id) {
    case 1030010: f.pos = m.HaiguushaYN; break;
    case 1030015: f.text = m.Name, f.size = sizeof m.Name; break;
    case 1030020: f.text = m.NameKana, f.size = sizeof m.NameKana; break;
    case 1030025: f.pos = m.Sex; break;
    case 1030030: f.date = m.BirthYMD; break;
    case 1030035: f.pos = m.Age; break;
    case 1030040: f.pos = m.ZokugaraCode, f.text = m.Zokugara, f.size = sizeof m.Zokugara; break;
    case 1030045: f.pos = m.ShokugyoCode, f.text = m.Shokugyo, f.size = sizeof m.Shokugyo; break;
    case 1030050: f.pos = m.Dokyo; break;
    case 1030052: f.pos = m.HikyojuYN; break;
    case 1030053: f.pos = m.HikyojuSentaku; break;
    case 1030055: f.pos = m.HaiguushaType; break;
    case 1030058: f.pos = m.HaiguushaKojoType; break;
    case 1030060: f.pos = m.FuyoType; break;
    case 1030065: f.pos = m.ShogaishaType; break;
    case 1030070: f.date = m.DeathYMD; break;
    case 1030075: f.text = m.Biko, f.size = sizeof m.Biko; break;
    default: break;
  }
  return f;
}

bool Differs(const Field& a, const Field& b) {
  return a.pos != b.pos || a.date != b.date || !SameText(a.text, b.text, std::min(a.size, b.size));
}

}  // namespace

// Fills the history buffer for one item of the member.
static void FillItem(StSSIMINFO* buf, const StSHUYINFOEX& m, const FamilyItem& it, StIMDTINFO (*get)(long, long)) {
  buf->CodeValue1 = 0;
  buf->TextValue1[0] = 0;
  buf->DateValue1 = 0;
  const Field f = FieldOf(m, it.id);
  switch (it.kind) {
    case ItemKind::Text: CopyText(buf->TextValue1, sizeof buf->TextValue1, f.text, f.size); break;
    case ItemKind::Date: buf->DateValue1 = f.date; break;
    case ItemKind::Age:
      buf->CodeValue1 = m.Age;
      if (m.Age >= 0) std::snprintf(buf->TextValue1, sizeof buf->TextValue1, "%d歳", m.Age);
      break;
    case ItemKind::CodeText:
      buf->CodeValue1 = static_cast<int32_t>(f.pos);
      CopyText(buf->TextValue1, sizeof buf->TextValue1, f.text, f.size);
      break;
    case ItemKind::Pick: {
      const PosTable* t = TableOf(it.pickItem);
      if (f.pos < 0 || f.pos >= t->len || t->tab[f.pos] < 0) break;
      StIMDTINFO e = get(it.pickItem, t->tab[f.pos]);
      buf->CodeValue1 = e.SubID;
      CopyText(buf->TextValue1, sizeof buf->TextValue1, e.DetailName, sizeof e.DetailName);
      break;
    }
  }
}

long ClBkyoKzkProc::UpdateFuyoData(HGLOBAL edited, long count, HGLOBAL read, long readCount, int ownTrans,
                                   int noMyNum) {
  std::vector<MyNumDrop> drop;
  if (long r = WriteFuyoData(edited, count, read, readCount, ownTrans, noMyNum, &drop); r < 0) return r;
  // Without a transaction of its own the numbers go at once, as before.
  for (const MyNumDrop& n : drop)
    if (long d = ClNumMgr::Instance()->DeleteMyNum(n); d < 0)
      return d;
  return 0;
}

long ClBkyoKzkProc::StoreFuyoData(HGLOBAL edited, long count, HGLOBAL read, long readCount,
                                  std::vector<MyNumDrop>* numbersToDrop) {
  numbersToDrop->clear();
  return WriteFuyoData(edited, count, read, readCount, 0, 0, numbersToDrop);
}

long ClBkyoKzkProc::WriteFuyoData(HGLOBAL edited, long count, HGLOBAL read, long readCount, int ownTrans,
                                  int noMyNum, std::vector<MyNumDrop>* numbersToDrop) {
  if (count < 0 || readCount < 0 || (count > 0 && !edited)) return -10007;
  if (count > 0 && GlobalSize(edited) < static_cast<SIZE_T>(count) * sizeof(StSHUYINFOEX)) return -10007;
  if (!read) readCount = 0;
  if (readCount > 0 && GlobalSize(read) < static_cast<SIZE_T>(readCount) * sizeof(StSHUYINFOEX)) return -10007;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto* rec = count > 0 ? static_cast<StSHUYINFOEX*>(GlobalLock(edited)) : nullptr;
  auto* old = readCount > 0 ? static_cast<const StSHUYINFOEX*>(GlobalLock(read)) : nullptr;
  auto unlock = [&] {
    if (rec) GlobalUnlock(edited);
    if (old) GlobalUnlock(read);
  };
  // A stored member named twice would have its rows merged with another's
  // by the renumbering: refused before anything is written.
  std::vector<long> stored;
  for (long i = 0; i < count; ++i)
    if (rec[i].FamilyNo > 0) stored.push_back(i);
  std::sort(stored.begin(), stored.end(), [&](long a, long b) { return rec[a].FamilyNo < rec[b].FamilyNo; });
  for (size_t k = 1; k < stored.size(); ++k)
    if (rec[stored[k]].FamilyNo == rec[stored[k - 1]].FamilyNo) {
      CString d;
      d.Format("FamilyNo %d", rec[stored[k]].FamilyNo);
      msg->SetDtlMsg(d);
      unlock();
      return -10007;
    }
  // The comparison record of a stored member is its own record as read.
  auto asRead = [&](int32_t familyNo) -> const StSHUYINFOEX* {
    for (long j = 0; j < readCount; ++j)
      if (old[j].FamilyNo == familyNo && familyNo > 0) return &old[j];
    return nullptr;
  };
  std::vector<const StSHUYINFOEX*> cmp(count, nullptr);
  for (long i = 0; i < count; ++i) cmp[i] = asRead(rec[i].FamilyNo);

  if (ownTrans) {
    if (long r = ClDataAcr::BeginTrans(kCompanyTrans); r < 0) {
      unlock();
      return r;
    }
  }
  ClTblAcr* acr = ClTblAcr::Instance();
  std::vector<StSHUYINFOEX> before(rec, rec + count);  // restored when the write fails
  long r = 0;
  // Deleted members: their rows, and their personal-number rows.
  for (long i = 0; i < count && r >= 0; ++i) {
    StSHUYINFOEX& m = rec[i];
    if (m.FamilyNo <= 0 || m.Name[0]) continue;
    if ((r = acr->DeleteSsim(m.ShainID, kFamily, m.FamilyNo)) < 0) break;
    if (!noMyNum) {
      StMNHTINFO mn{};
      mn.ShainID = m.ShainID, mn.DispOrder = m.FamilyNo, mn.PeriodEnd = kOpenEnd;
      long found = acr->SearchMnhtInfo(&mn);
      if (found < 0) {
        r = found;
        break;
      }
      if (found > 0) {
        if ((r = acr->DeleteMnhtInfo(&mn, 0)) < 0) break;
        if (mn.GUID[0]) {
          // The deleted row's name is empty: the member is named as read.
          const StSHUYINFOEX* was = asRead(m.FamilyNo);
          MyNumDrop d;
          d.guid.assign(mn.GUID, strnlen(mn.GUID, sizeof mn.GUID));
          d.shainId = m.ShainID;
          d.employee = EmployeeName(m.ShainID);
          if (was) d.member.assign(was->Name, strnlen(was->Name, sizeof was->Name));
          numbersToDrop->push_back(std::move(d));
        }
      }
    }
    m.FamilyNo = 0;
  }
  // Survivors renumbered 1.. in FamilyNo order: each moves only into a
  // number freed by a deletion or by a survivor moved before it.
  int32_t n = 1;
  for (size_t k = 0; k < stored.size() && r >= 0; ++k) {
    StSHUYINFOEX& m = rec[stored[k]];
    if (m.FamilyNo <= 0 || !m.Name[0]) continue;
    if (m.FamilyNo != n) {
      if ((r = acr->ReNumberSsim(m.ShainID, kFamily, m.FamilyNo, n)) < 0) break;
      if (!noMyNum && (r = acr->UpdateDispOrderMnht(m.ShainID, kOpenEnd, m.FamilyNo, n, 0)) < 0) break;
      m.FamilyNo = n;
    }
    ++n;
  }
  // New members, in block order after the survivors.
  const double today = noMyNum ? 0 : Today();
  for (long i = 0; i < count && r >= 0; ++i) {
    StSHUYINFOEX& m = rec[i];
    if (m.FamilyNo != 0 || !m.Name[0]) continue;
    if ((r = acr->GenerateHistory(m.ShainID, kFamily, n, 0)) < 0) break;
    m.FamilyNo = n;
    if (!noMyNum) {
      StMNHTINFO mn{};
      mn.ShainID = m.ShainID, mn.DispOrder = n, mn.PeriodEnd = kOpenEnd;
      if ((r = acr->InsertMnhtInfo(&mn, 0)) < 0) break;
      m.RegistYMD = today;
    }
    ++n;
  }
  // Changed values.
  StSSIMINFO buf{};
  for (long i = 0; i < count && r >= 0; ++i) {
    StSHUYINFOEX& m = rec[i];
    if (m.FamilyNo == 0 || !m.Name[0]) continue;
    buf.ShainID = m.ShainID, buf.HistoryID = kFamily, buf.DispOrder = m.FamilyNo;
    const StSHUYINFOEX* c = cmp[i];
    bool wrote = false;
    for (const FamilyItem& it : kItems) {
      if (it.kind == ItemKind::Age) m.Age = AgeOf(m);
      if (c && !Differs(FieldOf(m, it.id), FieldOf(*c, it.id))) continue;
      FillItem(&buf, m, it, &ClBkyoKzkProc::GetItem);
      buf.DiscreteNo = it.id;
      if ((r = acr->UpdateHistory(&buf, 0)) < 0) break;
      wrote = true;
    }
    if (r >= 0 && wrote && m.RegistYMD != 0) {
      buf.DiscreteNo = 1030005;
      buf.CodeValue1 = 0, buf.TextValue1[0] = 0, buf.DateValue1 = m.RegistYMD;
      r = acr->UpdateHistory(&buf, 0);
    }
    buf.DateValue1 = 0;
  }
  if (ownTrans) {
    if (r >= 0) {
      long c = ClDataAcr::CommitTrans(kCompanyTrans);
      if (c < 0) {
        ClDataAcr::RollbackTrans(kCompanyTrans);
        r = c;
      }
    } else {
      ClDataAcr::RollbackTrans(kCompanyTrans);
    }
  }
  // Nothing was stored: the caller's block is as it came, so that a retry
  // starts from the same rows.
  if (r < 0 && ownTrans) std::copy(before.begin(), before.end(), rec);
  unlock();
  if (r < 0) numbersToDrop->clear();
  return r < 0 ? r : 0;
}

// ---- reading the family back ------------------------------------------------

long ReadFamily(long shainId, std::vector<StSHUYINFOEX>* out) {
  out->clear();
  void* h = nullptr;
  long n = 0;
  if (long r = ClGyomuMgr::Instance()->GetFamilyInfo(h, n, shainId); r < 0) return r;
  if (!h) return 0;
  const auto* rows = static_cast<const StSHUYINFOEX*>(GlobalLock(h));
  out->assign(rows, rows + n);
  GlobalUnlock(h);
  GlobalFree(h);
  return 0;
}
