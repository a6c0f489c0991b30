// The employee row of a merged company. The older rows hold the current
// columns in the current order, less some: the payroll row every column
// from the employee ID to the dependant counts but the personnel-only
// ones, the validity dates and the leaving code; the personnel row its
// own set, with the leaving code and reason before the birth date. Both
// are copied column by column through the current table's definition.
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>
#include <vector>

#include "ClConvRecord.h"
#include "TblDef.h"

namespace {

// Not in the payroll row: the personnel product's columns, the validity
// dates and the leaving code.
constexpr const char* kConvShedPersonnelOnly[] = {
    "WorkGroupID", "Fusen",      "Blood",        "SaiyouYMD",    "SaiyouType",   "NyushaKeiiType", "NyushaKeii",
    "KinmuType",   "KanriType",  "MarryType",    "MarryYMD",     "MaidenName",   "MaidenNameKana", "KumiaiType",
    "SetaiNushi",  "KokusekiType", "TenkinYN",   "Syushin",      "SyushinName",  "TempManage",     "Biko",
    "InTel",       "OutTel",     "PortableTel",  "MailAddress1", "MailAddress2", "MailAddress3"};
constexpr const char* kConvShedNotInPayroll[] = {"AppliedStartYMD", "AppliedEndYMD", "TaishokuCode"};
constexpr const char* kConvShedLastPayroll = "ShogaiTokubetsuCount";

// The personnel row's columns in its order, with their widths there.
struct ConvShedColumn {
  const char* name;
  uint32_t width;
};
constexpr ConvShedColumn kConvShedPersonnel[] = {
    {"ShainID", 4},        {"CreateYMD", 8},      {"UpdateYMD", 8},      {"AppliedStartYMD", 8},
    {"AppliedEndYMD", 8},  {"BumonID", 4},        {"WorkGroupID", 4},    {"Fusen", 4},
    {"Name", 31},          {"NameKana", 31},      {"Sex", 4},            {"Status", 4},
    {"Blood", 4},          {"BasepayType", 4},    {"NyushaYMD", 8},      {"SaiyouYMD", 8},
    {"SaiyouType", 4},     {"NyushaKeiiType", 4}, {"NyushaKeii", 41},    {"TaishokuYMD", 8},
    {"TaishokuCode", 4},   {"TaishokuReson", 41}, {"BirthYMD", 8},       {"ShugyoType", 4},
    {"ZeihyoType", 4},     {"KinmuType", 4},      {"KanriType", 4},      {"MarryType", 4},
    {"MarryYMD", 8},       {"MaidenName", 21},    {"MaidenNameKana", 21}, {"KumiaiType", 4},
    {"SetaiNushi", 4},     {"KokusekiType", 4},   {"TenkinYN", 4},       {"Syushin", 4},
    {"SyushinName", 41},   {"TempManage", 41},    {"Biko", 61},          {"InTel", 14},
    {"OutTel", 14},        {"PortableTel", 14},   {"MailAddress1", 129}, {"MailAddress2", 129},
    {"MailAddress3", 129},
};
constexpr uint32_t ConvShedPersonnelWidth() {
  uint32_t n = 0;
  for (const ConvShedColumn& c : kConvShedPersonnel) n += c.width;
  return n;
}
static_assert(ConvShedPersonnelWidth() == 914 && std::size(kConvShedPersonnel) == 45, "the personnel row's layout");

// What a personnel-only employee takes from the personnel row besides the
// personnel-only columns (department and status only without a payroll
// source).
constexpr const char* kConvShedPersonnelBase[] = {"ShainID",      "CreateYMD",   "Name",       "NameKana",
                                                  "Sex",          "BasepayType", "NyushaYMD",  "TaishokuYMD",
                                                  "BirthYMD",     "ShugyoType",  "ZeihyoType", "TaishokuCode",
                                                  "TaishokuReson"};

bool ConvShedIn(std::string_view name, const char* const* list, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (name == list[i]) return true;
  return false;
}
template <size_t N>
bool ConvShedIn(std::string_view name, const char* const (&list)[N]) {
  return ConvShedIn(name, list, N);
}

const dacr::ColumnDef* ConvShedColumnOf(const dacr::TableDef* t, std::string_view name) {
  for (uint32_t i = 0; i < t->columnCount; ++i)
    if (name == t->columns[i].name) return &t->columns[i];
  return nullptr;
}

// The copies of one older row onto the record, worked out from the
// table's definition once: every row of a merge is copied by the same
// plan, without looking up a column by its name.
struct ConvShedCopy {
  uint32_t to, from, width, field;
  bool text;
};

// The payroll row's columns onto the record, in the table's order.
std::vector<ConvShedCopy> ConvShedPayrollPlan(const dacr::TableDef* t) {
  std::vector<ConvShedCopy> plan;
  uint32_t at = 0;
  for (uint32_t i = 0; i < t->columnCount; ++i) {
    const dacr::ColumnDef& c = t->columns[i];
    if (!ConvShedIn(c.name, kConvShedPersonnelOnly) && !ConvShedIn(c.name, kConvShedNotInPayroll)) {
      plan.push_back({c.offset, at, c.width, c.width, false});
      at += c.width;
    }
    if (std::string_view(c.name) == kConvShedLastPayroll) break;
  }
  return plan;
}

// The personnel row's columns that `take` accepts; texts end inside their
// field (the older reason is the shorter).
template <class Take>
std::vector<ConvShedCopy> ConvShedPersonnelPlan(const dacr::TableDef* t, Take take) {
  std::vector<ConvShedCopy> plan;
  uint32_t at = 0;
  for (const ConvShedColumn& p : kConvShedPersonnel) {
    const dacr::ColumnDef* c = ConvShedColumnOf(t, p.name);
    if (c && take(std::string_view(p.name)))
      plan.push_back({c->offset, at, p.width < c->width ? p.width : c->width, c->width, c->kind == dacr::ColKind::Str});
    at += p.width;
  }
  return plan;
}

void ConvShedApply(const std::vector<ConvShedCopy>& plan, const char* src, char* out) {
  for (const ConvShedCopy& k : plan) {
    if (k.width < k.field) std::memset(out + k.to + k.width, 0, k.field - k.width);
    std::memcpy(out + k.to, src + k.from, k.width);
    if (k.text) out[k.to + k.field - 1] = '\0';
  }
}

// The three plans of the one SHEDT definition.
struct ConvShedPlans {
  std::vector<ConvShedCopy> payroll, personnelOfBoth, personnelOnly;
};
const ConvShedPlans& ConvShedPlansOf(const dacr::TableDef* t) {
  static const ConvShedPlans plans{
      ConvShedPayrollPlan(t),
      ConvShedPersonnelPlan(t, [](std::string_view n) { return ConvShedIn(n, kConvShedPersonnelOnly); }),
      ConvShedPersonnelPlan(t, [](std::string_view n) {
        return ConvShedIn(n, kConvShedPersonnelOnly) || ConvShedIn(n, kConvShedPersonnelBase);
      })};
  return plans;
}

int32_t ConvShedInt(const char* src, std::string_view name) {
  size_t at = 0;
  for (const ConvShedColumn& p : kConvShedPersonnel) {
    if (name == p.name) {
      int32_t v = 0;
      std::memcpy(&v, src + at, 4);
      return v;
    }
    at += p.width;
  }
  return 0;
}
double ConvShedDate(const char* src, std::string_view name) {
  size_t at = 0;
  for (const ConvShedColumn& p : kConvShedPersonnel) {
    if (name == p.name) {
      double v = 0;
      std::memcpy(&v, src + at, 8);
      return v;
    }
    at += p.width;
  }
  return 0;
}

void ConvShedPersonnelDefaults(StSHEDINFO* out) {
  out->WorkGroupID = 1;
  out->KinmuType = 2;
  out->SetaiNushi = 1;
}

}  // namespace

int ClConvRecord::MakeShedInfo(int withPayroll, const void* shedp, const void* she2p, const void* shed1,
                               StSHEDINFO* out, int mode, int she2Present, int matched,
                               std::vector<StMergeShain*>* list) const {
  if (!out) return -10007;
  const dacr::TableDef* t = dacr::FindTable("SHEDT");
  if (!t || t->recordSize != sizeof(StSHEDINFO)) return -10007;
  char* rec = reinterpret_cast<char*>(out);
  const char* personnel = static_cast<const char*>(shed1);
  const double now = convhook::RecordNow();
  StMergeShain entry{};
  if (mode == 1) {
    if (!shedp) return -10007;
    const ConvShedPlans& plans = ConvShedPlansOf(t);
    ConvShedApply(plans.payroll, static_cast<const char*>(shedp), rec);
    out->UpdateYMD = now;
    out->AppliedStartYMD = out->AppliedEndYMD = 0;
    out->TaishokuCode = 0;
    std::memset(&out->SanteiDummyMoney1, 0, sizeof out->SanteiDummyMoney1);
    std::memset(&out->SanteiDummyMoney2, 0, sizeof out->SanteiDummyMoney2);
    out->NenchoType = out->NenchoPayType = 0;
    ConvShedPersonnelDefaults(out);
    const bool both = matched == 1 && personnel;
    if (both) ConvShedApply(plans.personnelOfBoth, personnel, rec);
    const double personnelHire = both ? ConvShedDate(personnel, "NyushaYMD") : 0;
    if (out->NyushaYMD == 0 && personnelHire != 0 &&
        (out->TaishokuYMD == 0 || out->TaishokuYMD > personnelHire))
      out->NyushaYMD = personnelHire;
    const double personnelBirth = both ? ConvShedDate(personnel, "BirthYMD") : 0;
    if (out->BirthYMD == 0 && personnelBirth != 0) out->BirthYMD = personnelBirth;
    // The extension holds IncomeTaxTenyuryoku to KoyoTenyuryoku as they are.
    const size_t ext = offsetof(StSHEDINFO, KoyoTenyuryoku) + 4 - offsetof(StSHEDINFO, IncomeTaxTenyuryoku);
    static_assert(offsetof(StSHEDINFO, KoyoTenyuryoku) + 4 - offsetof(StSHEDINFO, IncomeTaxTenyuryoku) == 72 - 20);
    if (she2Present == 1 && she2p) {
      std::memcpy(rec + offsetof(StSHEDINFO, IncomeTaxTenyuryoku), static_cast<const char*>(she2p) + 20, ext);
    } else {
      std::memset(rec + offsetof(StSHEDINFO, IncomeTaxTenyuryoku), 0, ext);
      out->NightDutyShikyuTani = 3;
      out->MealShikyuTani = 3;
    }
    entry = {out->ShainID, both ? 2 : 0};
  } else {
    if (!personnel) return -10007;
    ConvShedApply(ConvShedPlansOf(t).personnelOnly, personnel, rec);
    out->BumonID = withPayroll ? 0 : ConvShedInt(personnel, "BumonID");
    out->Status = withPayroll ? 0 : ConvShedInt(personnel, "Status");
    out->UpdateYMD = now;
    out->AppliedStartYMD = out->AppliedEndYMD = 0;
    out->GroupID = 1;
    out->IncomeTaxType = 0;
    out->ShainType = 4;
    out->BonusShikyuYN = out->TaishokuYMD == 0 ? 1 : 0;
    out->MailAddress[0] = '\0';
    out->OverworkKeisanType = 1;
    out->SikyugengakuKeisanType = 1;
    out->PayGenkinKinRate = out->BonusGenkinKinRate = 100;
    out->PayGenkinShikyuHoho = out->PayGenkinJyuni = 1;
    out->BonusGenkinShikyuHoho = out->BonusGenkinJyuni = 1;
    out->NightDutyShikyuTani = out->MealShikyuTani = 3;
    entry = {out->ShainID, 1};
  }
  if (!list) return -10007;
  StMergeShain* e = new (std::nothrow) StMergeShain(entry);
  if (!e) return -10000;
  try {
    list->push_back(e);
  } catch (const std::bad_alloc&) {
    delete e;
    return -10000;
  }
  return 0;
}
