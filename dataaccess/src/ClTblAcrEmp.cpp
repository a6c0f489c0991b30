// The members of the employee tables that depart from the generic shape:
// the plain statements of SZANT, PZANT and TMEST, KFUYT's insert and
// update, the personnel-history entry operations and the personal-number
// history readers.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AcrOps.h"
#include "ClSqlValue.h"
#include "ClTblAcr.h"
#include "DataPort.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace dacr {
namespace {

// Fills a statement template whose placeholders are written as the texts
// give them ("%ld", "%I64d", "%s"): each takes the next value, in order.
CString FillTemplate(const char* tmpl, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (const char* p = tmpl; *p;) {
    size_t len = 0;
    if (std::strncmp(p, "%I64d", 5) == 0) len = 5;
    else if (std::strncmp(p, "%ld", 3) == 0) len = 3;
    else if (std::strncmp(p, "%s", 2) == 0) len = 2;
    if (len) {
      out += next < values.size() ? values[next] : std::string();
      ++next;
      p += len;
    } else {
      out.push_back(*p++);
    }
  }
  return CString(std::string_view(out));
}

int32_t I4At(const TableDef& t, const void* rec, uint32_t i) {
  int32_t v;
  std::memcpy(&v, static_cast<const char*>(rec) + t.columns[i].offset, 4);
  return v;
}

int64_t I8At(const TableDef& t, const void* rec, uint32_t i) {
  int64_t v;
  std::memcpy(&v, static_cast<const char*>(rec) + t.columns[i].offset, 8);
  return v;
}

std::string Dec32(int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%" PRId32, v);
  return b;
}

std::string Dec64(int64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%" PRId64, v);
  return b;
}

bool IsStamp(const ColumnDef& c) {
  return std::strcmp(c.name, "CreateYMD") == 0 || std::strcmp(c.name, "UpdateYMD") == 0 ||
         std::strcmp(c.name, "UpDateYMD") == 0;
}

// The value of one column as the plain statements write it: PZANT's
// amounts are whole yen already; SZANT's are currency.
std::string PlainValue(const TableDef& t, const void* rec, uint32_t i) {
  const ColumnDef& c = t.columns[i];
  if (c.kind == ColKind::I4) return Dec32(I4At(t, rec, i));
  if (c.kind == ColKind::Cy && &t == &TableOf<StPZANINFO>()) return Dec64(I8At(t, rec, i));
  return static_cast<const char*>(ColumnLiteral(t, rec, i));
}

// Values in statement order: the key in key order, the columns outside key
// and stamps in column order.
std::vector<std::string> KeyValues(const TableDef& t, const void* rec) {
  std::vector<std::string> v;
  for (uint32_t k = 0; k < t.keyCount; ++k) v.push_back(PlainValue(t, rec, t.keyColumns[k]));
  return v;
}

std::vector<std::string> DataValues(const TableDef& t, const void* rec, bool withKey) {
  std::vector<std::string> v;
  for (uint32_t i = 0; i < t.columnCount; ++i) {
    const ColumnDef& c = t.columns[i];
    if (IsStamp(c) || (!withKey && c.key)) continue;
    v.push_back(PlainValue(t, rec, i));
  }
  return v;
}

const char kPzanSearch[] = "SELECT * FROM PZANT WHERE PZANT_PayYM = %ld AND PZANT_ShainID = %ld";
const char kPzanDelete[] = "DELETE FROM PZANT WHERE PZANT_PayYM = %ld AND PZANT_ShainID = %ld";
const char kPzanInsert[] =
    "INSERT INTO PZANT(  PZANT_PayYM,  PZANT_ShainID,  PZANT_GroupID,  PZANT_CreateYMD,  PZANT_UpdateYMD,  "
    "PZANT_ZanKinInputMode,  PZANT_UsualOverworkTime1,  PZANT_UsualOverworkKin1,  PZANT_UsualOverworkTime2,  "
    "PZANT_UsualOverworkKin2,  PZANT_UsualOverworkTime3,  PZANT_UsualOverworkKin3,  PZANT_UsualOverworkTotalTime,  "
    "PZANT_UsualOverworkTotalKin,  PZANT_NightOverworkTime1,  PZANT_NightOverworkKin1,  PZANT_NightOverworkTime2,  "
    "PZANT_NightOverworkKin2,  PZANT_NightOverworkTime3,  PZANT_NightOverworkKin3,  PZANT_NightOverworkTotalTime,  "
    "PZANT_NightOverworkTotalKin,  PZANT_HolidayOverworkTime1,  PZANT_HolidayOverworkKin1,  "
    "PZANT_HolidayOverworkTime2,  PZANT_HolidayOverworkKin2,  PZANT_HolidayOverworkTime3,  "
    "PZANT_HolidayOverworkKin3,  PZANT_HolidayOverworkTotalTime,  PZANT_HolidayOverworkTotalKin,  "
    "PZANT_HolidayNightOverworkTime1,  PZANT_HolidayNightOverworkKin1,  PZANT_HolidayNightOverworkTime2,  "
    "PZANT_HolidayNightOverworkKin2,  PZANT_HolidayNightOverworkTime3,  PZANT_HolidayNightOverworkKin3,  "
    "PZANT_HolidayNightOverworkTotalTime,  PZANT_HolidayNightOverworkTotalKin,  PZANT_LegalOverworkTime1,  "
    "PZANT_LegalOverworkKin1,  PZANT_LegalOverworkTime2,  PZANT_LegalOverworkKin2,  PZANT_LegalOverworkTime3,  "
    "PZANT_LegalOverworkKin3,  PZANT_LegalOverworkTotalTime,  PZANT_LegalOverworkTotalKin,  PZANT_SubstitutionYN,  "
    "PZANT_SubstitutionDay,  PZANT_SubstitutionZanTime,  PZANT_AcquisitionDay1,  PZANT_AcquisitionDay2,  "
    "PZANT_SubstitutionCarryOver) VALUES(  %ld, %ld, %ld, GetDate(), NULL, %ld, %ld, %I64d, %ld, %I64d, %ld, "
    "%I64d, %ld, %I64d,  %ld, %I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d,  %ld, "
    "%I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d, %ld, %I64d,  %ld, %I64d, %ld, %I64d, %ld, "
    "%ld, %ld, %ld, %ld, %ld) ";
const char kPzanUpdate[] =
    "UPDATE PZANT SET  PZANT_GroupID = %ld,  PZANT_UpdateYMD = GetDate(),  PZANT_ZanKinInputMode = %ld,  "
    "PZANT_UsualOverworkTime1 = %ld,  PZANT_UsualOverworkKin1 = %I64d,  PZANT_UsualOverworkTime2 = %ld,  "
    "PZANT_UsualOverworkKin2 = %I64d,  PZANT_UsualOverworkTime3 = %ld,  PZANT_UsualOverworkKin3 = %I64d,  "
    "PZANT_UsualOverworkTotalTime = %ld,  PZANT_UsualOverworkTotalKin = %I64d,  PZANT_NightOverworkTime1 = %ld,  "
    "PZANT_NightOverworkKin1 = %I64d,  PZANT_NightOverworkTime2 = %ld,  PZANT_NightOverworkKin2 = %I64d,  "
    "PZANT_NightOverworkTime3 = %ld,  PZANT_NightOverworkKin3 = %I64d,  PZANT_NightOverworkTotalTime = %ld,  "
    "PZANT_NightOverworkTotalKin = %I64d,  PZANT_HolidayOverworkTime1 = %ld,  PZANT_HolidayOverworkKin1 = %I64d,  "
    "PZANT_HolidayOverworkTime2 = %ld,  PZANT_HolidayOverworkKin2 = %I64d,  PZANT_HolidayOverworkTime3 = %ld,  "
    "PZANT_HolidayOverworkKin3 = %I64d,  PZANT_HolidayOverworkTotalTime = %ld,  PZANT_HolidayOverworkTotalKin = "
    "%I64d,  PZANT_HolidayNightOverworkTime1 = %ld,  PZANT_HolidayNightOverworkKin1 = %I64d,  "
    "PZANT_HolidayNightOverworkTime2 = %ld,  PZANT_HolidayNightOverworkKin2 = %I64d,  "
    "PZANT_HolidayNightOverworkTime3 = %ld,  PZANT_HolidayNightOverworkKin3 = %I64d,  "
    "PZANT_HolidayNightOverworkTotalTime = %ld,  PZANT_HolidayNightOverworkTotalKin = %I64d,  "
    "PZANT_LegalOverworkTime1 = %ld,  PZANT_LegalOverworkKin1 = %I64d,  PZANT_LegalOverworkTime2 = %ld,  "
    "PZANT_LegalOverworkKin2 = %I64d,  PZANT_LegalOverworkTime3 = %ld,  PZANT_LegalOverworkKin3 = %I64d,  "
    "PZANT_LegalOverworkTotalTime = %ld,  PZANT_LegalOverworkTotalKin = %I64d,  PZANT_SubstitutionYN = %ld,  "
    "PZANT_SubstitutionDay = %ld,  PZANT_SubstitutionZanTime = %ld,  PZANT_AcquisitionDay1 = %ld,  "
    "PZANT_AcquisitionDay2 = %ld,  PZANT_SubstitutionCarryOver = %ld WHERE PZANT_payYM = %ld AND PZANT_ShainID = %ld";

const char kTmesSearch[] = "SELECT * FROM TMEST WHERE TMEST_ShainID = %ld AND TMEST_PayYM = %ld";
const char kTmesDelete[] = "DELETE FROM TMEST WHERE TMEST_ShainID = %ld AND TMEST_PayYM = %ld";
const char kTmesInsert[] =
    "INSERT INTO TMEST(  TMEST_ShainID,  TMEST_CreateYMD,  TMEST_UpdateYMD,  TMEST_PayYM,  TMEST_Between45and60,  "
    "TMEST_Over60,  TMEST_OverWorkTotalTimeA,  TMEST_OverWorkTotalTimeB,  TMEST_WorkTotalTime,  "
    "TMEST_SubstitutionLastMonth,  TMEST_SubstitutionMonthBeforeLast,  TMEST_Reserve1,  TMEST_Reserve2,  "
    "TMEST_Reserve3) VALUES(  %ld, GetDate(), NULL, %ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld) ";
const char kTmesUpdate[] =
    "UPDATE TMEST SET TMEST_UpdateYMD = GetDate(), TMEST_Between45and60 = %ld, TMEST_Over60 = %ld, "
    "TMEST_OverWorkTotalTimeA = %ld, TMEST_OverWorkTotalTimeB = %ld, TMEST_WorkTotalTime = %ld, "
    "TMEST_SubstitutionLastMonth = %ld, TMEST_SubstitutionMonthBeforeLast = %ld, TMEST_Reserve1 = %ld, "
    "TMEST_Reserve2 = %ld, TMEST_Reserve3 = %ld WHERE TMEST_ShainID = %ld AND TMEST_PayYM = %ld";

// SZANT's statements in the same form; the item code is a text literal.
const char kSzanSearch[] = "SELECT * FROM SZANT WHERE SZANT_ShainID = %ld AND SZANT_ItemID = %s";
const char kSzanDelete[] = "DELETE FROM SZANT WHERE SZANT_ShainID = %ld AND SZANT_ItemID = %s";
const char kSzanInsert[] =
    "INSERT INTO SZANT(  SZANT_ShainID,  SZANT_ItemID,  SZANT_GroupID,  SZANT_CreateYMD,  SZANT_UpdateYMD,  "
    "SZANT_OverworkTanka1,  SZANT_OverworkTanka2,  SZANT_OverworkTanka3) VALUES(  %ld, %s, %ld, GetDate(), NULL, "
    "%I64d, %I64d, %I64d) ";
const char kSzanUpdate[] =
    "UPDATE SZANT SET SZANT_GroupID = %ld, SZANT_UpdateYMD = GetDate(), SZANT_OverworkTanka1 = %I64d, "
    "SZANT_OverworkTanka2 = %I64d, SZANT_OverworkTanka3 = %I64d WHERE SZANT_ShainID = %ld AND SZANT_ItemID = %s";

struct PlainTexts {
  const char* search;
  const char* insert;
  const char* update;
  const char* del;
};

const PlainTexts* TextsOf(const TableDef& t) {
  static const PlainTexts pzan{kPzanSearch, kPzanInsert, kPzanUpdate, kPzanDelete};
  static const PlainTexts tmes{kTmesSearch, kTmesInsert, kTmesUpdate, kTmesDelete};
  static const PlainTexts szan{kSzanSearch, kSzanInsert, kSzanUpdate, kSzanDelete};
  if (&t == &TableOf<StPZANINFO>()) return &pzan;
  if (&t == &TableOf<StTMESINFO>()) return &tmes;
  if (&t == &TableOf<StSZANINFO>()) return &szan;
  return nullptr;
}

// KFUYT's plain statements write columns 1 to 35.
constexpr uint32_t kKfuyWritten = 35;

std::string KfuyValue(const TableDef& t, const void* rec, uint32_t i) {
  const ColumnDef& c = t.columns[i];
  if (c.kind == ColKind::Date) {
    // A zero date is day zero of the calendar here, not NULL.
    DATE v;
    std::memcpy(&v, static_cast<const char*>(rec) + c.offset, sizeof v);
    char date[wp::kSqlDateTimeSize] = {};
    wp::FormatSqlDateTime(v, date);
    return std::string("'") + date + "'";
  }
  return static_cast<const char*>(ColumnLiteral(t, rec, i));
}

}  // namespace

CString PlainStatement(const TableDef& t, Op op, const void* rec) {
  const PlainTexts* texts = TextsOf(t);
  if (!texts || !rec) return CString();
  std::vector<std::string> v;
  switch (op) {
    case Op::Search: return FillTemplate(texts->search, KeyValues(t, rec));
    case Op::Delete: return FillTemplate(texts->del, KeyValues(t, rec));
    case Op::Insert: return FillTemplate(texts->insert, DataValues(t, rec, true));
    case Op::Update:
      v = DataValues(t, rec, false);
      for (const std::string& k : KeyValues(t, rec)) v.push_back(k);
      return FillTemplate(texts->update, v);
  }
  return CString();
}

long PlainSearch(const TableDef& t, void* rec) {
  if (!rec) return kBadArg;
  long rows = SearchText(t, PlainStatement(t, Op::Search, rec), rec, 1);
  if (rows > 0 && &t == &TableOf<StPZANINFO>()) PzanWholeYen(rec);
  return rows;
}

void PzanWholeYen(void* rec) {
  const TableDef& t = TableOf<StPZANINFO>();
  for (uint32_t i = 0; rec && i < t.columnCount; ++i) {
    if (t.columns[i].kind != ColKind::Cy) continue;
    char* p = static_cast<char*>(rec) + t.columns[i].offset;
    int64_t v;
    std::memcpy(&v, p, 8);
    v /= 10000;
    std::memcpy(p, &v, 8);
  }
}

long PlainWrite(const TableDef& t, Op op, const void* rec, int flag) {
  if (!rec) return kBadArg;
  return WriteText(t.selector, PlainStatement(t, op, rec), flag);
}

CString KfuyStatement(Op op, const void* rec) {
  const TableDef& t = TableOf<StKFUYINFO>();
  if (!rec) return CString();
  std::string s;
  if (op == Op::Insert) {
    std::string names, values;
    for (uint32_t i = 0; i < kKfuyWritten; ++i) {
      const ColumnDef& c = t.columns[i];
      if (i) names += ", ", values += ", ";
      names += std::string("KFUYT_") + c.name;
      if (std::strcmp(c.name, "CreateYMD") == 0) values += "GetDate()";
      else if (std::strcmp(c.name, "UpDateYMD") == 0) values += "NULL";
      else values += KfuyValue(t, rec, i);
    }
    s = "INSERT INTO KFUYT (" + names + ") VALUES (" + values + ")";
  } else if (op == Op::Update) {
    s = "UPDATE KFUYT SET ";
    bool first = true;
    for (uint32_t i = 0; i < kKfuyWritten; ++i) {
      const ColumnDef& c = t.columns[i];
      if (std::strcmp(c.name, "CreateYMD") == 0) continue;  // keeps its stored value
      if (!first) s += ", ";
      first = false;
      s += std::string("KFUYT_") + c.name + " = ";
      s += std::strcmp(c.name, "UpDateYMD") == 0 ? std::string("GetDate()") : KfuyValue(t, rec, i);
    }
    s += " WHERE KFUYT_ShainID = " + KfuyValue(t, rec, 0) + " AND KFUYT_Oiban = " + KfuyValue(t, rec, 1);
  } else {
    return CString();
  }
  return CString(std::string_view(s));
}

long KfuyWrite(Op op, const void* rec, int flag) {
  if (!rec) return kBadArg;
  return WriteText(kCompanySel, KfuyStatement(op, rec), flag);
}

}  // namespace dacr

// ---- personnel history entries

namespace {

using dacr::kBadArg;

long SsimList(const char* proc, const CString& args, HGLOBAL* block, long* count) {
  if (!block || !count) return kBadArg;
  return dacr::ReadList(dacr::TableOf<StSSIMINFO>(), dacr::ExecText(proc, args), block, count);
}

// One int32 result of a call text: the value of the first row, 0 without
// rows or for a NULL.
long ReadInt(const char* text) {
  static const ZAMBINDINFO kOneInt[1] = {{0, DBTYPE_I4, 4}};
  auto session = dacr::Port().Open(false);
  long rows = 0;
  long r = session->CreateRecordset(dacr::kCompanySel, text, kOneInt, 1, 8, &rows);
  if (r < 0) return r;
  if (rows <= 0) return 0;
  int32_t v = 0;
  r = session->GetRecordData(4, reinterpret_cast<char*>(&v), 1);
  return r < 0 ? r : v;
}

CY Cy(int64_t v) {
  CY c;
  c.int64 = v;
  return c;
}

constexpr long kPictureItemOf1005 = 1005140;
constexpr long kPictureItemOf1010 = 1010055;

}  // namespace

long ClTblAcr::GetAllSsimInfo(HGLOBAL* block, long* count, long shainId, long historyId) {
  CString args;
  args.Format("%ld,%ld", shainId, historyId);
  return SsimList("kwen_sp_DACR_GetAllSsimInfo", args, block, count);
}

long ClTblAcr::GetOneSsimInfo(HGLOBAL* block, long* count, long shainId, long historyId, long dispOrder) {
  CString args;
  args.Format("%ld,%ld,%ld", shainId, historyId, dispOrder);
  return SsimList("kwen_sp_DACR_GetOneSsimInfo", args, block, count);
}

long ClTblAcr::GetHistoryMaxOrder(long shainId, long historyId) {
  CString text;
  if (historyId == 1005) {
    // The picture table takes both values always (a negative employee means
    // all employees), so the history item never lands in the employee's place.
    text.Format("exec kwen_sp_DACR_GetSpictMaxOrder %ld,%ld", shainId, historyId);
  } else if (shainId < 0) {
    text.Format("exec kwen_sp_DACR_GetSsimtMaxMax %ld", historyId);
  } else {
    text.Format("exec kwen_sp_DACR_GetSsimtMaxOrder %ld,%ld", shainId, historyId);
  }
  return ReadInt(text);
}

long ClTblAcr::GenerateHistory(long shainId, long historyId, long dispOrder, long picture) {
  dacr::DataPort& port = dacr::Port();
  long open = 0;
  long r = port.GetTransCount(dacr::kCompanySel, &open);
  if (r < 0) return r;
  // Inside the caller's transaction the caller rolls back on failure;
  // otherwise the rows and the picture row are written all or nothing.
  const bool own = open == 0;
  if (own && (r = port.BeginTrans(dacr::kCompanyTrans)) < 0) return r;
  CString text;
  r = 0;
  if (historyId != 1005) {
    text.Format("exec kqel_sp_DACR_GenerateSsim %ld,%ld,%ld", shainId, historyId, dispOrder);
    r = dacr::WriteText(dacr::kCompanySel, text, 0);
  }
  if (r >= 0 && (historyId == 1005 || historyId == 1010)) {
    long item = historyId == 1005 ? kPictureItemOf1005 : kPictureItemOf1010;
    text.Format("exec kqel_sp_DACR_GenerateSpic %ld,%ld,%ld,%ld,%ld", shainId, historyId, item, dispOrder, picture);
    r = dacr::WriteText(dacr::kCompanySel, text, 0);
  }
  if (r < 0) {
    if (own) port.RollbackTrans(dacr::kCompanyTrans);
    return r;
  }
  if (own && (r = port.CommitTrans(dacr::kCompanyTrans)) < 0) {
    port.RollbackTrans(dacr::kCompanyTrans);
    return r;
  }
  return 0;
}

long ClTblAcr::ReNumberSsim(long shainId, long historyId, long oldOrder, long newOrder) {
  CString text;
  text.Format("exec kwen_sp_DACR_ReNumberSsim %ld,%ld,%ld,%ld", shainId, historyId, oldOrder, newOrder);
  return dacr::WriteText(dacr::kCompanySel, text, 0);
}

long ClTblAcr::DeleteSsim(long shainId, long historyId, long dispOrder) {
  CString text;
  text.Format("exec kwen_sp_DACR_DeleteSsim %ld,%ld,%ld", shainId, historyId, dispOrder);
  return dacr::WriteText(dacr::kCompanySel, text, 0);
}

long ClTblAcr::UpdateHistory(StSSIMINFO* rec, int /*flag*/) {
  if (!rec) return kBadArg;
  CString args;
  args += ClSqlValue(rec->ShainID);
  for (const CString& v : {CString(ClSqlValue(rec->HistoryID)), CString(ClSqlValue(rec->DiscreteNo)),
                           CString(ClSqlValue(rec->DispOrder)), CString(ClSqlValue(rec->CodeValue1)),
                           CString(ClSqlValue(rec->CodeValue2)),
                           CString(ClSqlValue(rec->TextValue1, sizeof rec->TextValue1)),
                           CString(ClSqlValue(rec->TextValue2, sizeof rec->TextValue2)),
                           CString(ClSqlValue(static_cast<DATE>(rec->DateValue1))),
                           CString(ClSqlValue(static_cast<DATE>(rec->DateValue2))),
                           CString(ClSqlValue(Cy(rec->AmountValue1))), CString(ClSqlValue(Cy(rec->AmountValue2)))}) {
    args += ",";
    args += v;
  }
  return dacr::WriteText(dacr::kCompanySel, dacr::ExecText("kwen_sp_DACR_UpdateSsimt", args), 0);
}

// ---- personal-number history

long ClTblAcr::SearchMnhtInfoByGUID(StMNHTINFO* rec) {
  if (!rec) return kBadArg;
  CString text = dacr::ExecText("kwen_sp_DACR_SearchMnhtInfoByGUID", ClSqlValue(rec->GUID, sizeof rec->GUID));
  return dacr::SearchText(dacr::TableOf<StMNHTINFO>(), text, rec, 1);
}

long ClTblAcr::UpdateDispOrderMnht(long shainId, long periodEnd, long oldOrder, long newOrder, int flag) {
  CString text;
  text.Format("exec kwen_sp_DACR_UpdateDispOrderMnht %ld,%ld,%ld,%ld", shainId, periodEnd, oldOrder, newOrder);
  return dacr::WriteText(dacr::kCompanySel, text, flag);
}
