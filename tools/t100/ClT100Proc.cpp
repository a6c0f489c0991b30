// The calculation-condition tables' processing. Currency holds 1/10000
// units; a stored value n arrives as the currency n.
#include "t100/ClT100Proc.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ClDataAcr.h"
#include "t100/ClT100Access.h"

namespace {

constexpr int64_t kT100Unit = 10000;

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

void ClT100Proc::ConvertFromDB(StT100_DETAILDATA* row) {
  for (CY* v : {&row->Start, &row->End}) {
    const int64_t n = v->int64 / kT100Unit;
    if (row->Kind == 1) {
      v->int64 = n * (kT100Unit / 100);
    } else if (row->Kind == 2) {
      v->int64 = (n / 60) * kT100Unit + (n % 60) * (kT100Unit / 100);
    }
  }
}

void ClT100Proc::ConvertToDB(StT100_DETAILDATA* row) {
  for (CY* v : {&row->Start, &row->End}) {
    const int64_t c = v->int64;
    if (row->Kind == 1) {
      v->int64 = c / (kT100Unit / 100);
    } else if (row->Kind == 2) {
      v->int64 = (c / kT100Unit) * 60 + (c % kT100Unit) / (kT100Unit / 100);
    } else {
      v->int64 = c / kT100Unit;
    }
  }
  row->Amount.int64 /= kT100Unit;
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
