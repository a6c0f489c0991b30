// The record transforms of the payroll product's pay headers and bonus
// attendance values: most columns keep their order; the new columns are
// zero, and the small-employer amount of the older sources follows the
// employee's register.
#include <cstddef>
#include <cstring>
#include <vector>

#include "ClConvRecord.h"
#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "wlib/decimal.h"

long ClConvPayMarks::Find(int32_t shainId, int32_t* rosaiType) {
  if (!m_read) {
    struct Row {
      int32_t id, mark;
    };
    ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long n = 0;
    if (long r = acr.CreateRecordset(1, "SELECT SHEDT_ShainID, SHEDT_RosaiType FROM SHEDT", bind, 2, sizeof bind, &n);
        r < 0)
      return r;
    std::vector<Row> rows(static_cast<size_t>(n > 0 ? n : 0));
    if (n > 0)
      if (long r = acr.GetRecordData(sizeof(Row), reinterpret_cast<char*>(rows.data()), n); r < 0) return r;
    for (const Row& row : rows) m_marks.emplace(row.id, row.mark);
    m_read = true;
  }
  const auto it = m_marks.find(shainId);
  if (it == m_marks.end()) return 0;
  *rosaiType = it->second;
  return 1;
}

namespace {
// Older sources kept no small-employer amount: 1 for an employee not of
// kind 1 whose register marks the small employer's insurance. A failed
// read of the register is returned.
long ConvPaySmallEmployer(int32_t shainId, int32_t shainType, ClConvPayMarks& marks, int64_t* amount) {
  int32_t rosai = 0;
  const long found = marks.Find(shainId, &rosai);
  if (found < 0) return found;
  const bool small = found > 0 && shainType != 1 && rosai == 1;
  *amount = _CDecimal(small ? 1L : 0L, 0UL).GetCY().int64;
  return 0;
}
}  // namespace

int ClConvRecord::MakePhedInfo(const StConvPHEDP& in, long payrollVersion, StPHEDINFO* out,
                               ClConvPayMarks& marks) const {
  if (!out) return -10007;
  static_assert(offsetof(StPHEDINFO, BasepayTankaKin) == offsetof(StConvPHEDP, Rest));
  static_assert(offsetof(StPHEDINFO, Message) - offsetof(StPHEDINFO, BasepayKin) == sizeof in.Rest);
  std::memcpy(out, &in, offsetof(StConvPHEDP, Rest));
  out->UpdateYMD = convhook::RecordNow();
  out->BasepayTankaKin = _CDecimal(0L, 0UL).GetCY().int64;
  std::memcpy(reinterpret_cast<char*>(out) + offsetof(StPHEDINFO, BasepayKin), in.Rest, sizeof in.Rest);
  if (payrollVersion <= 20000) {
    int64_t amount = 0;
    if (long r = ConvPaySmallEmployer(in.ShainID, in.ShainType, marks, &amount)) return static_cast<int>(r);
    out->ShahoShokiboCompany = amount;
  }
  out->Message[0] = '\0';
  return 0;
}

int ClConvRecord::MakeBhedInfo(const void* bhedp, long payrollVersion, StBHEDINFO* out,
                               ClConvPayMarks& marks) const {
  if (!out || !bhedp) return -10007;
  constexpr size_t kKeys = offsetof(StBHEDINFO, BumonID);
  static_assert(offsetof(StBHEDINFO, Message) - offsetof(StBHEDINFO, GroupID) == 396 - kKeys);
  const char* in = static_cast<const char*>(bhedp);
  std::memcpy(out, in, kKeys);
  std::memcpy(reinterpret_cast<char*>(out) + offsetof(StBHEDINFO, GroupID), in + kKeys, 396 - kKeys);
  out->BumonID = 0;
  out->UpdateYMD = convhook::RecordNow();
  if (payrollVersion <= 20000) {
    int64_t amount = 0;
    if (long r = ConvPaySmallEmployer(out->ShainID, out->ShainType, marks, &amount)) return static_cast<int>(r);
    out->ShahoShokiboCompany = amount;
  }
  out->Message[0] = '\0';
  return 0;
}

int ClConvRecord::MakeBkinInfo(const StConvBKINP& in, StBKININFO* out) const {
  if (!out) return -10007;
  out->ShoriYearCount = in.ShoriYearCount;
  out->ShainId = in.ShainId;
  std::memcpy(out->KintaiId, in.KintaiId, sizeof out->KintaiId);
  out->KintaiId[sizeof out->KintaiId - 1] = '\0';
  out->GroupID = 0;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  out->ItemKind = in.ItemKind;
  out->DayKind = ItemDayKind(out->KintaiId, in.DayKind);
  std::memcpy(out->ItemName, in.ItemName, sizeof out->ItemName);
  out->ItemName[sizeof out->ItemName - 1] = '\0';
  out->TimeCount = in.TimeCount;
  return 0;
}

namespace {
// A bonus row of the older layout: the keys, then the rest one 32-bit
// column further on, the new group column between them 0.
template <class Rec>
int ConvPayWithGroup(const void* in, size_t inSize, Rec* out) {
  if (!out || !in) return -10007;
  constexpr size_t keys = offsetof(Rec, GroupID);
  static_assert(sizeof(Rec) - offsetof(Rec, CreateYMD) > 0);
  std::memcpy(out, in, keys);
  std::memcpy(reinterpret_cast<char*>(out) + offsetof(Rec, CreateYMD), static_cast<const char*>(in) + keys,
              inSize - keys);
  out->GroupID = 0;
  out->UpdateYMD = convhook::RecordNow();
  return 0;
}
}  // namespace

int ClConvRecord::MakeBskjInfo(const void* bskjp, StBSKJINFO* out) const {
  static_assert(sizeof(StBSKJINFO) == 82 + 4);
  return ConvPayWithGroup(bskjp, 82, out);
}

int ClConvRecord::MakeBbnkInfo(const void* bbnkp, StBBNKINFO* out) const {
  static_assert(sizeof(StBBNKINFO) == 195 + 4);
  return ConvPayWithGroup(bbnkp, 195, out);
}

int ClConvRecord::MakeNdatInfo(const void* ndatp, const void* nda2p, int withExtension, StNDATINFO* out) const {
  if (!out || !ndatp || (withExtension && !nda2p)) return -10007;
  // The older row: the keys, the columns up to FurikomiKin as the current
  // record has them, three 61-byte remarks, then 25 numbers (ZeihyoType,
  // and SokatsuhyoGlobalAreaCode to NenchoPayType).
  constexpr size_t kKeys = offsetof(StNDATINFO, GroupID);
  constexpr size_t kRemarks = 1419 - 25 * 4 - 3 * 61;
  static_assert(offsetof(StNDATINFO, Tekiyou1) - offsetof(StNDATINFO, CreateYMD) == kRemarks - kKeys);
  static_assert(offsetof(StNDATINFO, KokuminNenkinHoken) - offsetof(StNDATINFO, SokatsuhyoGlobalAreaCode) == 24 * 4);
  const char* in = static_cast<const char*>(ndatp);
  char* to = reinterpret_cast<char*>(out);
  std::memcpy(to, in, kKeys);
  out->GroupID = 0;
  std::memcpy(to + offsetof(StNDATINFO, CreateYMD), in + kKeys, kRemarks - kKeys);
  char* remarks[3] = {out->Tekiyou1, out->Tekiyou2, out->Tekiyou3};
  for (size_t i = 0; i < 3; ++i) {
    const char* from = in + kRemarks + i * 61;
    const size_t n = strnlen(from, 61);
    std::memcpy(remarks[i], from, n < 61 ? n : 60);
  }
  const char* numbers = in + kRemarks + 3 * 61;
  std::memcpy(to + offsetof(StNDATINFO, ZeihyoType), numbers, 4);
  std::memcpy(to + offsetof(StNDATINFO, SokatsuhyoGlobalAreaCode), numbers + 4, 24 * 4);
  out->Message[0] = '\0';
  out->UpdateYMD = convhook::RecordNow();
  int64_t premium = _CDecimal(0L, 0UL).GetCY().int64;
  if (withExtension) std::memcpy(&premium, static_cast<const char*>(nda2p) + 24, 8);
  out->KokuminNenkinHoken = premium;
  out->HouseLoanKojoKanoKin = 0;
  return 0;
}
