// Data accessor on the data manager's connections. COM errors of the
// database component become -10100 with the error as detail.
#include "ClDataAcr.h"

#include <atomic>
#include <cstring>

#include "ClMsgMgr.h"
#include "db/zamdb.h"

namespace {
constexpr long kMemory = -10000;
constexpr long kBadArg = -10007;
constexpr long kDbError = -10100;

long Detail(const char* text, long code) {
  ClMsgMgr::Instance()->SetDtlMsg(text);
  return code;
}

// The data manager's, once made; the accessors of other threads read it.
std::atomic<ClDataAcrConnections> s_source{nullptr};

IZAMDatabase* Conn(long db) {
  const ClDataAcrConnections source = s_source.load(std::memory_order_acquire);
  return source ? source(db) : nullptr;
}

// The connections a mask names, each once.
int Connections(unsigned short mask, IZAMDatabase* out[2]) {
  int n = 0;
  if (mask & 0x01) out[n++] = Conn(0);
  if (mask & 0x10) {
    IZAMDatabase* c = Conn(1);
    if (n == 0 || c != out[0]) out[n++] = c;
  }
  return n;
}
}  // namespace

void ClDataAcr::SetConnectionSource(ClDataAcrConnections source) {
  s_source.store(source, std::memory_order_release);
}

ClDataAcr::ClDataAcr() = default;
ClDataAcr::ClDataAcr(long, long rows_hint) {
  if (rows_hint > 0 && rows_hint < 100000) m_rows.reserve(size_t(rows_hint) * 64);
}
ClDataAcr::~ClDataAcr() = default;

long ClDataAcr::CreateRecordset(long db, const char* text, ZAMBINDINFO* bind, unsigned long count, long bind_bytes,
                                long* rows) {
  m_rows.clear();
  m_bind.clear();
  m_spanSize = -1;
  m_rowCount = 0;
  m_rowSize = 0;
  m_next = 0;
  if (rows) *rows = 0;
  if (!text || (count && !bind)) return Detail("不正なパラメーターが渡されました。", kBadArg);
  IZAMDatabase* c = Conn(db);
  if (!c) return Detail("データベースが開かれていません。", kDbError);
  for (unsigned long k = 0; k < count; ++k)
    m_rowSize = std::max<long>(m_rowSize, long(bind[k].offset) + long(bind[k].size));
  try {
    IZAMRecordsetPtr rs;
    long n = 0;
    c->OpenRecordset(text, 4, 0, &rs, bind, long(count), bind_bytes, &n);
    m_rows.assign(size_t(n) * size_t(m_rowSize), 0);
    for (long i = 0; i < n; ++i)
      if (rs->MoveNext(m_rows.data() + size_t(i) * size_t(m_rowSize)) != S_OK)
        return Detail("行の読み込み中に行が失われました。", kDbError);
    rs->Close();
    m_bind.assign(bind, bind + count);
    m_rowCount = n;
  } catch (const _com_error& e) {
    m_rows.clear();
    ClMsgMgr::Instance()->SetDtlMsg(e);
    return kDbError;
  } catch (const std::bad_alloc&) {
    m_rows.clear();
    return Detail("メモリを確保できません。", kMemory);
  }
  if (rows) *rows = m_rowCount;
  return 0;
}

long ClDataAcr::Copy(long size, char* record, long first, long count) {
  if (!record || size <= 0 || count <= 0 || first < 0) return Detail("不正なパラメーターが渡されました。", kBadArg);
  if (first + count > m_rowCount) return Detail("指定された行がありません。", kDbError);
  if (size != m_spanSize) {
    m_spans = wpdb::BoundSpans(m_bind.data(), m_bind.size(), size_t(size));
    m_spanSize = size;
  }
  for (long i = 0; i < count; ++i) {
    const char* src = m_rows.data() + size_t(first + i) * size_t(m_rowSize);
    char* dst = record + size_t(i) * size_t(size);
    for (const auto& [from, to] : m_spans) std::memcpy(dst + from, src + from, to - from);
  }
  return 0;
}

long ClDataAcr::GetRecordData(long size, char* record, long count) { return Copy(size, record, 0, count); }
long ClDataAcr::GetCacheData(long size, char* record, long index) { return Copy(size, record, index, 1); }
long ClDataAcr::GetNextRecordData(long size, char* record, long count) {
  long r = Copy(size, record, m_next, count);
  if (r >= 0) m_next += count;
  return r;
}

namespace {
// One write on the database of the selector; flag 1: in a transaction of its own.
template <class Write>
long DataAcrWriteOn(long db, int flag, Write write) {
  IZAMDatabase* c = Conn(db);
  if (!c) return Detail("データベースが開かれていません。", kDbError);
  bool own = flag == 1;
  try {
    if (own) c->BeginTrans();
    write(c);
    if (own) c->CommitTrans();
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    if (own) c->raw_RollbackTrans();
    return kDbError;
  }
  return 0;
}
}  // namespace

long ClDataAcr::CallSQLWrite(long db, const char* text, int flag) {
  if (!text) return Detail("不正なパラメーターが渡されました。", kBadArg);
  return DataAcrWriteOn(db, flag, [&](IZAMDatabase* c) { c->Execute(text); });
}

long ClDataAcr::CallProcWrite(long db, const char* proc, const wpdb::Value* args, long count, int flag) {
  if (!proc || count < 0 || (count && !args)) return Detail("不正なパラメーターが渡されました。", kBadArg);
  return DataAcrWriteOn(db, flag, [&](IZAMDatabase* c) { c->CallProcedure(proc, args, count); });
}

long ClDataAcr::GetTransCount(long db, long* count) {
  if (!count) return Detail("不正なパラメーターが渡されました。", kBadArg);
  *count = 0;
  IZAMDatabase* c = Conn(db);
  if (!c) return Detail("データベースが開かれていません。", kDbError);
  HRESULT hr = c->raw_GetTransCount(count);
  if (FAILED(hr)) return ClMsgMgr::Instance()->SetDtlMsg(hr), kDbError;
  return 0;
}

void ClDataAcr::SetBindInfo(ZAMBINDINFO* bind, unsigned long count) {
  uint32_t at = 0;
  for (unsigned long k = 0; bind && k < count; ++k) {
    switch (bind[k].type) {
      case DBTYPE_I4: bind[k].size = 4; break;
      case DBTYPE_I2: bind[k].size = 2; break;
      case DBTYPE_DATE:
      case DBTYPE_CY:
      case DBTYPE_R8:
      case DBTYPE_I8: bind[k].size = 8; break;
      default: break;
    }
    bind[k].offset = uint16_t(at);
    at += bind[k].size;
  }
}

long ClDataAcr::BeginTrans(unsigned short mask) {
  IZAMDatabase* c[2];
  int n = Connections(mask, c);
  if (n == 0) return Detail("不正なパラメーターが渡されました。", kBadArg);
  for (int i = 0; i < n; ++i)
    if (!c[i]) return Detail("データベースが開かれていません。", kDbError);
  for (int i = 0; i < n; ++i) {
    try {
      c[i]->BeginTrans();
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      for (int j = 0; j < i; ++j) c[j]->raw_RollbackTrans();  // all or none
      return kDbError;
    }
  }
  return 0;
}

long ClDataAcr::CommitTrans(unsigned short mask) {
  IZAMDatabase* c[2];
  int n = Connections(mask, c);
  if (n == 0) return Detail("不正なパラメーターが渡されました。", kBadArg);
  for (int i = 0; i < n; ++i) {
    if (!c[i]) return Detail("データベースが開かれていません。", kDbError);
    try {
      c[i]->CommitTrans();
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      return kDbError;
    }
  }
  return 0;
}

long ClDataAcr::RollbackTrans(unsigned short mask) {
  IZAMDatabase* c[2];
  int n = Connections(mask, c);
  if (n == 0) return Detail("不正なパラメーターが渡されました。", kBadArg);
  long result = 0;
  for (int i = 0; i < n; ++i) {
    if (!c[i]) {
      result = Detail("データベースが開かれていません。", kDbError);
      continue;
    }
    HRESULT hr = c[i]->raw_RollbackTrans();
    if (FAILED(hr)) {
      ClMsgMgr::Instance()->SetDtlMsg(_com_error(hr, wpcom::TakeErrorText()));
      result = kDbError;
    }
  }
  return result;
}
