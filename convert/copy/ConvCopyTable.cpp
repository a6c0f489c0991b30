// The version-to-version table copy: every row of one older table, read in
// the record layout of the version that wrote it, brought into the current
// layout and written through the table accessor (the users through the
// core's user object, the dependants and the log rows by statements of
// their own). It runs inside the caller's transaction and keeps nothing
// between calls.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClConvTblReader.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGlobalArray.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClShainImage.h"
#include "ClSqlValue.h"
#include "ClTblAcr.h"
#include "ExpCatalogue.h"
#include "TblDef.h"
#include "_CDataMgr.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "reader/Holders.h"
#include "procs/ConvProcs.h"
#include "reader/KindCatalogue.h"

long ConvCopyPicture(IZAMDatabase* src, long shain, long history, long sub, long order);

namespace {

using convreader::HolderOps;

// The schema versions of the product line's older databases, from the
// version map: a source of another version has no layouts to read.
const std::set<int32_t>& CopyKnownVersions() {
  static const std::set<int32_t> versions = [] {
    std::set<int32_t> v;
    size_t n = 0;
    const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
    for (size_t i = 0; i < n; ++i) v.insert(+map[i].SchemaVersion);  // a copy: the field is packed
    return v;
  }();
  return versions;
}

// The progress labels of the per-row text.
const char* CopyProgressLabel(const char* table) {
  static const std::map<std::string, const char*> labels = {
      {"SHEDT", "社員情報"},           {"SSKJT", "社員-支給/控除情報"}, {"SPICT", "社員-画像情報"},
      {"SSIMT", "社員-履歴項目情報"},  {"PHEDT", "給与情報"},           {"PSKJT", "給与-支給/控除情報"},
      {"PKINT", "給与-勤怠情報"},      {"PBNKT", "給与-銀行情報"},      {"BHEDT", "賞与情報"},
      {"BSKJT", "賞与-支給/控除情報"}, {"BKINT", "賞与-勤怠情報"},      {"BBNKT", "賞与-銀行情報"},
      {"NDATT", "年調情報"},           {"NBNKT", "年調-銀行情報"},      {"SKINT", "社員-勤怠情報"},
      {"SKNTT", "社員-勤怠合計情報"},  {"SREGT", "社員-作業台帳情報"},  {"SWCLT", "社員-予定実績情報"},
      {"SWODT", "社員-作業表示順情報"}, {"SDUTT", "社員勤務時間情報"},  {"TRANT", "転送結果保存情報"},
      {"CMPRT", "照合マスター情報"},   {"LGDT", "ログデータ情報"},
  };
  auto it = labels.find(table);
  return it == labels.end() ? nullptr : it->second;
}

// The accessor's insert of a table by its name.
using CopyInsertFn = long (*)(void* rec);
CopyInsertFn CopyInsertOf(const char* table) {
  static const std::map<std::string, CopyInsertFn> inserts = [] {
    std::map<std::string, CopyInsertFn> m;
#define WM_COPY_INSERT(Tt, CODE, Record, sel) \
  m[#CODE "T"] = [](void* rec) { return ClTblAcr::Instance()->Insert##Tt##Info(static_cast<Record*>(rec), 0); };
    WM_TABLES(WM_COPY_INSERT)
#undef WM_COPY_INSERT
    m["MNLGT"] = [](void* rec) { return ClTblAcr::Instance()->InsertMnlgInfo(static_cast<StMNLGINFO*>(rec), 0); };
    return m;
  }();
  auto it = inserts.find(table);
  return it == inserts.end() ? nullptr : it->second;
}

bool CopyPlainName(const char* s) {
  if (!s || !*s || std::strlen(s) > 5) return false;
  for (const char* p = s; *p; ++p)
    if (!std::isalnum(static_cast<unsigned char>(*p))) return false;
  return true;
}

// A text field carried as text: up to its NUL, at most the target's width
// less one; the rest of the target stays zero.
void CopyText(char* to, size_t toWidth, const char* from, size_t fromWidth) {
  if (!toWidth) return;
  const size_t n = std::min(strnlen(from, fromWidth), toWidth - 1);
  std::memcpy(to, from, n);
}

void CopyBytes(std::vector<char>& to, size_t at, const std::vector<char>& from, size_t first, size_t last) {
  if (last < first || last >= from.size() || at + (last - first) >= to.size()) return;
  std::memcpy(to.data() + at, from.data() + first, last - first + 1);
}

// The year-end rows of the layouts before 170000, field by field.
void CopyRelayNdat(const char* kind, const std::vector<char>& old, std::vector<char>& row) {
  if (std::strcmp(kind, "NDATA") == 0) {
    CopyBytes(row, 0, old, 0, 1139);
    CopyText(row.data() + 1140, 81, old.data() + 1140, 61);
    CopyText(row.data() + 1221, 81, old.data() + 1201, 61);
    CopyText(row.data() + 1302, 81, old.data() + 1262, 61);
    // 1383: a text the layout does not have stays empty.
    CopyBytes(row, 1464, old, 1323, 1326);
    CopyText(row.data() + 1468, 61, old.data() + 1327, 61);
    CopyBytes(row, 1529, old, 1388, 1499);
    return;
  }
  if (std::strcmp(kind, "NDATB") == 0 || std::strcmp(kind, "NDATC") == 0 || std::strcmp(kind, "NDATD") == 0) {
    CopyBytes(row, 0, old, 0, 1656);
    CopyBytes(row, 1665, old, 1657, 1672);
    CopyBytes(row, 1705, old, 1673, 1696);
    CopyBytes(row, 1737, old, 1697, 1728);
    CopyBytes(row, 1817, old, 1729, 1752);
    CopyBytes(row, 1849, old, 1753, 1784);
    CopyBytes(row, 1929, old, 1785, old.size() - 1);
    return;
  }
  std::vector<char> ext(old);
  if (ext.size() < 4453) ext.resize(4453, 0);
  CopyBytes(row, 0, ext, 0, 1684);
  CopyBytes(row, 1705, ext, 1685, 1756);
  CopyBytes(row, 1817, ext, 1757, 1828);
  CopyBytes(row, 1929, ext, 1829, 4452);
}

bool CopyIsRelaidNdat(const char* kind) {
  static const std::set<std::string> relaid = {"NDATA", "NDATB", "NDATC", "NDATD", "NDATE",
                                               "NDATF", "NDATG", "NDATJ", "NDATK", "NDATL", "NDATM"};
  return relaid.count(kind) != 0;
}

// KFUYT: the old layout's columns into the current ones by position, then
// one call of all the table's columns (the accessor writes 35 of them),
// whose insert has markers: a text of the values was prepared anew a row.
// A zero date is NULL, as everywhere else the accessor writes one.
long CopyWriteKfuy(const HolderOps& ops, const std::vector<char>& old) {
  const dacr::TableDef& t = dacr::TableOf<StKFUYINFO>();
  std::vector<char> row(t.recordSize, 0);
  const uint32_t columns = std::min<uint32_t>(static_cast<uint32_t>(ops.columns), t.columnCount);
  for (uint32_t k = 0; k < columns; ++k) {
    const dacr::ColumnDef& c = t.columns[k];
    const ZAMBINDINFO& b = ops.bind[k];
    if (c.kind == dacr::ColKind::Str)
      CopyText(row.data() + c.offset, c.width, old.data() + b.offset, b.size);
    else
      std::memcpy(row.data() + c.offset, old.data() + b.offset, std::min<size_t>(c.width, b.size));
  }
  std::string values = "exec kwen_sp_CNV_WriteRecordDataKFUYT ";
  for (uint32_t k = 0; k < t.columnCount; ++k) {
    const dacr::ColumnDef& c = t.columns[k];
    const char* at = row.data() + c.offset;
    if (k) values += ", ";
    switch (c.kind) {
      case dacr::ColKind::I4: {
        int32_t v;
        std::memcpy(&v, at, 4);
        values += static_cast<const char*>(ClSqlValue(v));
        break;
      }
      case dacr::ColKind::Date: {
        DATE v;
        std::memcpy(&v, at, 8);
        values += static_cast<const char*>(ClSqlValue(v));
        break;
      }
      case dacr::ColKind::Cy: {
        CY v;
        std::memcpy(&v, at, 8);
        // Whole yen rounded half up (away from zero, as the decimal's text
        // rounds), but for the one rate below a yen the table keeps.
        values += v.int64 == 9999 ? std::string("0.9999")
                                  : std::to_string((v.int64 >= 0 ? v.int64 + 5000 : v.int64 - 5000) / 10000);
        break;
      }
      case dacr::ColKind::Str: values += static_cast<const char*>(ClSqlValue(at, c.width)); break;
      case dacr::ColKind::Bytes:
        values += static_cast<const char*>(ClSqlValue(reinterpret_cast<const unsigned char*>(at), int(c.width)));
        break;
    }
  }
  ClDataAcr acr;
  return acr.CallSQLWrite(1, values.c_str(), 0);
}

// SPICT: the row, then its picture from the source to the new database.
long CopyWriteSpic(IZAMDatabase* src, std::vector<char>& row) {
  if (long r = ClTblAcr::Instance()->InsertSpicInfo(reinterpret_cast<StSPICINFO*>(row.data()), 0); r < 0) return r;
  int32_t key[5];
  std::memcpy(key, row.data(), sizeof key);
  return ConvCopyPicture(src, key[0], key[1], key[2], key[4]);
}

// The log table is optional in a company database: made as an import makes it.
long CopyEnsureLogTable() {
  _CSysSrvDB* srv = _CDataMgr::Instance()->GetSysSrvDBObject();
  IZAMDatabase* db = srv ? srv->GetDB() : nullptr;
  if (!db) return -10007;
  const expcat::Layout* l = expcat::Find(expcat::MakeTag("LGDT"));
  IZAMRecordset* rs = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                              reinterpret_cast<void**>(&rs))) || !rs)
    return -10000;
  ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  const HRESULT hr = rs->raw_Open(db, _bstr_t("SELECT COUNT(*) FROM LGDT").GetBSTR(), ZAM_OPEN_LIST, 0, one, 1, 8, nullptr);
  rs->raw_Close();
  rs->Release();
  if (SUCCEEDED(hr)) return 0;
  wpcom::TakeErrorText();
  try {
    db->Execute(_bstr_t(expcat::TableDDL(*l).c_str()));
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    return -10100;
  }
  return 0;
}

}  // namespace

long ConvCopyPicture(IZAMDatabase* src, long shain, long history, long sub, long order) {
  ClShainImage from;
  long size = 0;
  if (long r = from.Open(src, shain, history, sub, order, &size); r < 0) return r;
  ClGlobalArray block(1, 0);
  if (size > 0) {
    block.SetSize(size);
    if (long r = from.Read(&block, 0, size); r < 0) {
      from.Close();
      return r;
    }
  }
  from.Close();
  IZAMDatabase* dst = nullptr;
  if (_CSysSrvDB* srv = _CDataMgr::Instance()->GetSysSrvDBObject()) srv->GetDataObject(&dst);
  if (!dst) return -10007;
  ClShainImage to;
  long ignored = 0;
  if (long r = to.Open(dst, shain, history, sub, order, &ignored); r < 0) return r;
  if (size > 0)
    if (long r = to.Write(&block, size); r < 0) {
      to.Close();
      return r;
    }
  return to.Close();
}

long ConvCopyKfuy(const char* kind, const void* row) {
  const convreader::KindDesc* desc = convreader::FindKindDesc(kind);
  const HolderOps* ops = desc ? convreader::HolderOpsOfSlot(desc->Slot) : nullptr;
  if (!ops || !row) return -10007;
  ConvRegisterProcedures();
  const char* p = static_cast<const char*>(row);
  return CopyWriteKfuy(*ops, std::vector<char>(p, p + ops->rowSize));
}

namespace convhook {
void (*CopyRow)() = nullptr;
}  // namespace convhook

CString ClDataConvertProc::MakeLgdtParam(const void* row) {
  const char* p = static_cast<const char*>(row);
  std::string s;
  for (int i = 0; i < 4; ++i) {
    int32_t v;
    std::memcpy(&v, p + 4 * i, 4);
    s += std::string(i ? "," : "") + static_cast<const char*>(ClSqlValue(v));
  }
  static const struct {
    int offset, width;
  } texts[] = {{16, 21}, {37, 6}, {43, 41}, {84, 33}, {117, 256}, {373, 256}};
  for (const auto& t : texts) s += "," + std::string(static_cast<const char*>(ClSqlValue(p + t.offset, t.width)));
  return CString(std::string_view(s));
}

long ClDataConvertProc::CopyTable(long dbKind, const char* table, long version, long company, long companies,
                                  ClScaleDlg* dlg) {
  // Only the two databases: another kind would empty a table it never fills.
  if (!CopyPlainName(table) || !m_reader || (dbKind != 0 && dbKind != 1)) return -10007;
  // The layouts are known only for the product line's versions.
  if (!CopyKnownVersions().count(static_cast<int32_t>(version))) {
    char text[128];
    std::snprintf(text, sizeof text, "コンバート元のスキーマバージョン：%ld", version);
    ClMsgMgr::Instance()->SetDtlMsg(text);
    return -32004;
  }
  const bool lgdt = std::strcmp(table, "LGDT") == 0;
  ConvRegisterProcedures();
  if (lgdt)
    if (long r = CopyEnsureLogTable(); r < 0) return r;
  {
    ClDataAcr empty;
    m_copyWriteFailed = true;
    if (long r = empty.CallSQLWrite(dbKind, (std::string("DELETE FROM ") + table).c_str(), 0); r < 0) return r;
    m_copyWriteFailed = false;
  }
  const char* kind = convreader::KindForVersion(table, static_cast<int32_t>(version));
  if (long r = m_reader->CreateDatabases(1); r < 0) return r;
  IZAMDatabase* src = dbKind == 0 ? m_zamMngDB : m_zamSrvDB;
  int32_t count = 0;
  if (src && *kind) {
    if (int r = m_reader->OpenKind(src, 1, &count, kind); r < 0) {
      m_reader->ReleaseDatabases();
      return r;
    }
    // A table the version has and the source lacks is no empty table.
    if (!m_reader->Dispatcher()->IsOpen(kind)) {
      char text[128];
      std::snprintf(text, sizeof text, "%s:コンバート元のデータベースに %s がありません。", kind, table);
      m_reader->ReleaseDatabases();
      ClMsgMgr::Instance()->SetDtlMsg(text);
      return -10100;
    }
  }
  const convreader::KindDesc* desc = *kind ? convreader::FindKindDesc(kind) : nullptr;
  const HolderOps* ops = desc ? convreader::HolderOpsOfSlot(desc->Slot) : nullptr;
  const dacr::TableDef* def = dacr::FindTable(lgdt ? "MNLGT" : table);
  const CopyInsertFn insert = CopyInsertOf(table);
  const char* label = CopyProgressLabel(table);
  auto fail = [&](long r) {
    m_reader->CloseKind(kind);
    m_reader->ReleaseDatabases();
    return r;
  };
  if (count > 0 && (!ops || !def || (!insert && !lgdt))) return fail(-10007);
  // What a row of the table takes is the table's: decided once, and the
  // row's two buffers kept for all its rows.
  const bool kfuy = std::strcmp(table, "KFUYT") == 0;
  const bool relaidNdat = std::strcmp(table, "NDATT") == 0 && CopyIsRelaidNdat(kind);
  const bool nt51b = std::strcmp(kind, "NT51B") == 0;
  const bool pzan = std::strcmp(table, "PZANT") == 0;
  const bool krys = std::strcmp(table, "KRYST") == 0;
  const bool spic = std::strcmp(table, "SPICT") == 0;
  std::vector<char> old;
  std::vector<char> row;
  for (int32_t i = 1; i <= count; ++i) {
    if (int r = m_reader->MoveNextKind(kind); r < 0) return fail(r);
    const char* rec = static_cast<const char*>(m_reader->GetKindRecord(kind));
    if (!rec) return fail(-10007);
    if (label && dlg) {
      char text[512];
      std::snprintf(text, sizeof text, "コンバート元の %ld 社中 %ld 社目のデータをコンバート中です。\n%s %d/%d をコンバートしています。",
                    companies, company, label, i, count);
      dlg->DispScaleMsg(text);
    }
    old.assign(rec, rec + ops->rowSize);
    row.assign(def->recordSize, 0);
    long r = 0;
    if (kfuy) {
      r = CopyWriteKfuy(*ops, old);
    } else {
      if (relaidNdat)
        CopyRelayNdat(kind, old, row);
      else if (nt51b)
        CopyBytes(row, 0, old, 0, std::min<size_t>(1924, old.size() - 1));
      else
        std::memcpy(row.data(), old.data(), std::min(old.size(), row.size()));
      if (pzan) {
        // Old rows hold the amounts as currency, the record whole yen.
        for (uint32_t c = 0; c < def->columnCount; ++c) {
          if (def->columns[c].kind != dacr::ColKind::Cy) continue;
          int64_t v;
          std::memcpy(&v, row.data() + def->columns[c].offset, 8);
          v /= 10000;
          std::memcpy(row.data() + def->columns[c].offset, &v, 8);
        }
      }
      if (krys) {
        _CSysUser users;
        users.AttachMngDB(_CDataMgr::Instance()->GetSysMngDBObject());
        r = users.Insert(reinterpret_cast<StKRYSINFO*>(row.data()));
      } else if (spic) {
        r = CopyWriteSpic(src, row);
      } else if (lgdt) {
        const std::string sql =
            std::string("exec kwen_sp_CMN_WriteRecordDataLGDT ") + static_cast<const char*>(MakeLgdtParam(row.data())) + " ";
        ClDataAcr acr;
        r = acr.CallSQLWrite(1, sql.c_str(), 0);
      } else {
        r = insert(row.data());
      }
    }
    m_copyWriteFailed = r < 0;
    if (r < 0) return fail(r);
    if (convhook::CopyRow) convhook::CopyRow();
  }
  const int closed = m_reader->CloseKind(kind);
  m_reader->ReleaseDatabases();
  return closed < 0 ? closed : 0;
}
