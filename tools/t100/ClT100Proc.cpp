// The calculation-condition tables' processing. Currency holds 1/10000
// units; a stored value n arrives as the currency n.
#include "t100/ClT100Proc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "t100/ClT100Access.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"

namespace {

constexpr int64_t kT100Unit = 10000;
// A page: seven header fields and four for each of at most 99 rows.
constexpr int kT100PrintRows = 99;
constexpr size_t kT100PrintFields = 7 + 4 * kT100PrintRows;

template <class T>
std::unique_ptr<T> T100New() {
  return std::unique_ptr<T>(new (std::nothrow) T{});
}

}  // namespace

ClT100Proc::ClT100Proc() : m_access(std::make_unique<ClT100Access>()) {}

ClT100Proc::~ClT100Proc() = default;

long ClT100Proc::ReadTableList(int* count) {
  if (!count) return -10007;
  *count = 0;
  m_tables.clear();
  int n = 0;
  if (long r = m_access->GetTableData(&n); r < 0) return r;
  for (int i = 0; i < n; ++i) {
    auto t = T100New<StT100_TABLEINFO>();
    if (!t) return -10000;
    if (long r = m_access->GetTableInfo(t.get(), i); r < 0) return r;
    m_tables.push_back(std::move(t));
    *count = i + 1;
  }
  return 0;
}

long ClT100Proc::GetTableInfo(StT100_TABLEINFO* rec, int index) { return m_access->GetTableInfo(rec, index); }

StT100_TABLEINFO* ClT100Proc::GetTable(int index) const {
  return index >= 0 && index < GetTableCount() ? m_tables[index].get() : nullptr;
}

long ClT100Proc::ReadRows(int* count, int table, bool print) {
  if (!count) return -10007;
  *count = 0;
  if (print) {
    m_print.clear();
  } else {
    ClearDetail();
  }
  int n = 0;
  long r = print ? m_access->GetPrnDetailTableData(&n, table) : m_access->GetDetailTableData(&n, table);
  if (r < 0) return r;
  for (int i = 0; i < n; ++i) {
    auto row = T100New<StT100_DETAILDATA>();
    if (!row) return -10000;
    r = print ? m_access->GetPrnDetailData(row.get(), i) : m_access->GetDetailData(row.get(), i);
    if (r < 0) return r;
    ConvertFromDB(row.get());
    row->RowNo = i + 1;
    if (print) {
      m_print.push_back(std::move(row));
    } else {
      auto copy = T100New<StT100_DETAILDATA>();
      if (!copy) return -10000;
      *copy = *row;
      m_rows.push_back(std::move(row));
      m_read.push_back(std::move(copy));
    }
    *count = i + 1;
  }
  return 0;
}

long ClT100Proc::ReadDetailData(int* count, int table) { return ReadRows(count, table, false); }

long ClT100Proc::ReadPrintDetailData(int* count, int table) { return ReadRows(count, table, true); }

StT100_DETAILDATA* ClT100Proc::GetDetail(int index) const {
  return index >= 0 && index < GetDetailCount() ? m_rows[index].get() : nullptr;
}

StT100_DETAILDATA* ClT100Proc::GetPrint(int index) const {
  return index >= 0 && index < GetPrintCount() ? m_print[index].get() : nullptr;
}

long ClT100Proc::InsertDetail(int index, const StT100_DETAILDATA& row) {
  auto r = T100New<StT100_DETAILDATA>();
  if (!r) return -10000;
  *r = row;
  if (index < 0 || index > GetDetailCount()) index = GetDetailCount();
  m_rows.insert(m_rows.begin() + index, std::move(r));
  return 0;
}

void ClT100Proc::RemoveDetail(int index) {
  if (index >= 0 && index < GetDetailCount()) m_rows.erase(m_rows.begin() + index);
}

void ClT100Proc::ClearDetail() {
  m_rows.clear();
  m_read.clear();
}

// Both ends worked on copies: the packed row's fields are not aligned for
// a pointer.
void ClT100Proc::ConvertFromDB(StT100_DETAILDATA* row) {
  CY ends[2] = {row->Start, row->End};
  for (CY* v : {&ends[0], &ends[1]}) {
    const int64_t n = v->int64 / kT100Unit;
    if (row->Kind == 1) {
      v->int64 = n * (kT100Unit / 100);
    } else if (row->Kind == 2) {
      v->int64 = (n / 60) * kT100Unit + (n % 60) * (kT100Unit / 100);
    }
  }
  row->Start = ends[0], row->End = ends[1];
}

void ClT100Proc::ConvertToDB(StT100_DETAILDATA* row) {
  CY ends[2] = {row->Start, row->End};
  for (CY* v : {&ends[0], &ends[1]}) {
    const int64_t c = v->int64;
    if (row->Kind == 1) {
      v->int64 = c / (kT100Unit / 100);
    } else if (row->Kind == 2) {
      v->int64 = (c / kT100Unit) * 60 + (c % kT100Unit) / (kT100Unit / 100);
    } else {
      v->int64 = c / kT100Unit;
    }
  }
  CY amount = row->Amount;
  amount.int64 /= kT100Unit;
  row->Start = ends[0], row->End = ends[1], row->Amount = amount;
}

// Every row is rewritten in one transaction; a failure leaves the stored
// rows and the rows in memory as they were.
long ClT100Proc::SaveDetailData(const StT100_TABLEINFO& info) {
  if (m_rows.empty()) return 0;
  if (long b = ClDataAcr::BeginTrans(16); b < 0) return b;
  long r = m_access->DeleteTableData(info.TableID, 0, 0);
  for (int i = 0; r >= 0 && i < GetDetailCount(); ++i) {
    m_rows[i]->RowNo = i + 1;
    StT100_DETAILDATA db = *m_rows[i];
    db.TableID = info.TableID;
    db.Kind = info.Kind;
    ConvertToDB(&db);
    r = m_access->InsertTableData(&db, &info);
  }
  if (r >= 0) r = ClDataAcr::CommitTrans(16);
  if (r < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  return 0;
}

int ClT100Proc::IsDetailChanged() const {
  if (m_rows.size() != m_read.size()) return 1;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const StT100_DETAILDATA& a = *m_rows[i];
    const StT100_DETAILDATA& b = *m_read[i];
    if (a.Start.int64 != b.Start.int64 || a.End.int64 != b.End.int64 || a.Amount.int64 != b.Amount.int64) return 1;
  }
  return 0;
}

long ClT100Proc::CheckDetailAll(int* row, const std::function<bool(int row)>& gapAccepted) const {
  if (row) *row = 0;
  auto fail = [row](long code, int i) {
    if (row) *row = i;
    return code;
  };
  for (int i = 0; i < GetDetailCount(); ++i)
    if (m_rows[i]->Start.int64 >= m_rows[i]->End.int64) return fail(-27900, i);
  for (int i = 1; i < GetDetailCount(); ++i)
    if (m_rows[i]->Start.int64 < m_rows[i - 1]->End.int64) return fail(-27901, i);
  for (int i = 1; i < GetDetailCount(); ++i)
    if (m_rows[i]->Start.int64 > m_rows[i - 1]->End.int64) {
      if (gapAccepted && gapAccepted(i)) return 0;
      return fail(27901, i);
    }
  return 0;
}

long ClT100Proc::DeleteTable(int table) { return m_access->DeleteTableData(table, 0, 1); }

long ClT100Proc::RenameTable(int table, const char* name) { return m_access->UpdateTableName(table, name); }

long ClT100Proc::CreateTable(const StT100_TABLEINFO& info) { return m_access->InsertTable(&info); }

// Every field of every formula is looked at: a reference may stand behind
// an empty field or past the twentieth.
long ClT100Proc::CheckUseTable(int table) {
  int n = 0;
  if (long r = m_access->GetGITMTFormula(&n); r < 0) return r;
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    if (long r = m_access->GetFormula(text, i); r < 0) return r;
    char field[256];
    for (int f = 0; GetCsvField(text, f, field, sizeof field) == 0; ++f) {
      if (std::strncmp(field, "05", 2) != 0 || std::strlen(field) < 5) continue;
      bool digits = true;
      for (int k = 2; k < 5; ++k) digits = digits && field[k] >= '0' && field[k] <= '9';
      if (digits && std::atoi(std::string(field + 2, 3).c_str()) == table) return -27904;
    }
  }
  return 0;
}

int ClT100Proc::GetCsvField(const char* text, int n, char* out, int size) {
  if (!text || !*text) return -1;
  if (n < 0) return -2;
  const char* p = text;
  for (int k = 0; k < n; ++k) {
    p = std::strchr(p, ',');
    if (!p) return 1;
    ++p;
  }
  const char* e = std::strchr(p, ',');
  size_t len = e ? static_cast<size_t>(e - p) : std::strlen(p);
  if (out && size > 0) {
    if (len >= static_cast<size_t>(size)) len = size - 1;
    std::memcpy(out, p, len);
    out[len] = 0;
  }
  return 0;
}

// ---- printing

std::string ClT100Proc::ValueText(int kind, CY value) {
  char out[64] = {};
  if (kind == 2) {
    CConvertTime::ConvertTime(out, value, 10, true, 0);
  } else {
    CConv().ConvCYtoStr(out, value, 10, kind == 1 ? 2 : 0);
  }
  return out;
}

std::string ClT100Proc::AmountText(CY value) {
  char out[64] = {};
  CConv().ConvCYtoStr(out, value, 9, 0);
  return out;
}

long ClT100Proc::MakePrintFields(long page, int cursor, const StT100_PRNINFO& prn, long era,
                                 std::vector<std::pair<std::string, std::string>>* fields) {
  if (!fields) return -10007;
  fields->clear();
  int index = -1;
  for (int i = 0, seen = 0; i < prn.Count && i < GetTableCount() && prn.Flags; ++i)
    if (prn.Flags[i] && ++seen == page) {
      index = i;
      break;
    }
  const StT100_TABLEINFO* t = GetTable(index);
  if (!t) return -10007;
  char company[81] = {};
  if (long r = ClGyomuMgr::Instance()->GetCompName(company); r < 0) return r;
  static const char* const kKinds[3] = {"日・回数", "時間", "金額"};
  char text[64];
  fields->emplace_back("Title", "");
  fields->emplace_back("CompanyName", company);
  fields->emplace_back("Page", "");
  std::snprintf(text, sizeof text, "%ld", era);
  fields->emplace_back("Date", text);
  std::snprintf(text, sizeof text, "%03d", t->TableID);
  fields->emplace_back("TableNo", text);
  fields->emplace_back("TableName", std::string(t->Name, strnlen(t->Name, sizeof t->Name)));
  fields->emplace_back("TableKind", t->Kind >= 1 && t->Kind <= 3 ? kKinds[t->Kind - 1] : "");
  // The table shown prints as edited; another as stored.
  const bool shown = index == cursor;
  int n = GetDetailCount();
  if (!shown) {
    if (long r = ReadPrintDetailData(&n, t->TableID); r < 0) return r;
  }
  for (int i = 0; i < n && i < kT100PrintRows; ++i) {
    const StT100_DETAILDATA* row = shown ? GetDetail(i) : GetPrint(i);
    char name[8];
    std::snprintf(name, sizeof name, "D%02d01", i + 1);
    std::snprintf(text, sizeof text, "%2d", i + 1);
    fields->emplace_back(name, text);
    std::snprintf(name, sizeof name, "D%02d02", i + 1);
    fields->emplace_back(name, ValueText(t->Kind, row->Start));
    std::snprintf(name, sizeof name, "D%02d03", i + 1);
    fields->emplace_back(name, ValueText(t->Kind, row->End));
    std::snprintf(name, sizeof name, "D%02d04", i + 1);
    fields->emplace_back(name, AmountText(row->Amount));
  }
  return 0;
}

void ClT100Proc::SetPrintFormData(long page, int cursor, const StT100_PRNINFO& prn, long era) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  std::vector<std::pair<std::string, std::string>> fields;
  if (long r = MakePrintFields(page, cursor, prn, era, &fields); r < 0) return pm->SetErrCode(r);
  std::unique_ptr<StOBJINFO[]> objs(new (std::nothrow) StOBJINFO[kT100PrintFields]);
  if (!objs) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    return pm->SetErrCode(-10450);
  }
  for (size_t i = 0; i < fields.size() && i < kT100PrintFields; ++i) {
    objs[i].strName = fields[i].first.c_str();
    objs[i].strValue = fields[i].second.c_str();
  }
  StFORMINFO form;
  form.nFlagCount = 0;
  form.nObjCount = static_cast<int32_t>(kT100PrintFields);
  form.pFlag = nullptr;
  form.pObj = objs.get();
  pm->SetFormData(&form);
}
