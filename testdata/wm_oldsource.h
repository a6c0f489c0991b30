// An older installation on the test's data root, as an older version of
// this program left it: an instance of its own ("(local)\NAME", its
// database files under C:\NAME\Data), its registration key and the
// installer's upgrade record, and tables in the record layouts of the
// version that wrote them, filled with rows that differ per row and
// column (CP932 double-byte texts at their full bound width). Each table
// the generator writes comes with its expectation: the rows, byte for
// byte, in the bound layout, in the order the reader's statement returns
// them. Embedded engine and, under WM_USE_TEST_ENGINE, the test server.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ExpCatalogue.h"
#include "TblDef.h"
#include "com/comdef.h"
#include "db/instance.h"
#include "db/sha256.h"
#include "db/zamdb.h"
#include "win/registry.h"
#include "wm_testengine.h"

namespace wmtest {

// One table in one older record layout.
struct OldLayout {
  std::string kind, table, orderBy;
  std::vector<ZAMBINDINFO> bind;
  uint32_t rowSize = 0;
};

// The instance's section beside the default one (the server runs it under
// a prefix of its own); nothing on the embedded engine.
inline void OldSourceServerSection(const std::filesystem::path& root, const std::string& instance) {
  if (!OnTestServer()) return;
  const std::filesystem::path ini = root / "settings/instances.ini";
  std::ifstream in(ini);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.find("[" + instance + "]") != std::string::npos) return;
  const size_t p = text.find("Prefix=");
  std::string prefix = p == std::string::npos ? "t_" : text.substr(p + 7, text.find('\n', p) - p - 7);
  const size_t h = text.find("Host=");
  const std::string host = text.substr(h + 5, text.find('\n', h) - h - 5);
  std::ofstream out(ini, std::ios::app);
  out << "[" << instance << "]\nEngine=postgresql\nHost=" << host << "\nUser=wagemont\nPrefix=" << prefix << "o"
      << instance << "_\n";
}

// The older instance's master, as its administrator (made on first use).
inline IZAMDatabasePtr OldSourceMaster(const std::string& instance) {
  IZAMDatabasePtr db;
  db.CreateInstance(CLSID_ZAMDatabase);
  db->Open(("Provider=SQLOLEDB;Data Source=(local)\\" + instance + ";Initial Catalog=master;uid=sa;pwd=" +
            SaPassword() + ";")
               .c_str());
  return db;
}

// A database of the older instance, its files under C:\<instance>\Data.
inline IZAMDatabasePtr OldSourceDatabase(IZAMDatabasePtr& master, const std::filesystem::path& root,
                                         const std::string& instance, const std::string& name) {
  std::filesystem::create_directories(root / "drives/c" / instance / "Data");
  std::ofstream((root / "drives/c" / instance / "Data" / (name + ".mdf")).string()).flush();
  master->Execute(("CREATE DATABASE [" + name + "] ON (FILENAME = N'C:\\" + instance + "\\Data\\" + name +
                   ".mdf') ,(FILENAME = N'C:\\" + instance + "\\Data\\" + name + ".ldf') FOR ATTACH")
                      .c_str());
  IZAMDatabasePtr c = master->CreateNewObject();
  c->Open(master->GetConnectionString());
  c->Execute(("USE " + name).c_str());
  return c;
}

// The drop of the instance's server databases when the test ends.
inline void OldSourceDrop(const std::string& instance) {
  if (!OnTestServer()) return;
  std::string err;
  EXPECT_TRUE(wpdb::DropServerDatabases(instance, &err)) << err;
}

// HKLM\<key> with the value "Server" (none when `server` is null).
inline void OldSourceRegister(const std::string& key, const char* server) {
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), 0);
  if (server)
    RegSetValueEx(h, "Server", 0, REG_SZ, reinterpret_cast<const BYTE*>(server), DWORD(std::strlen(server) + 1));
  RegCloseKey(h);
}

inline void OldSourceUpgradeIni(const std::filesystem::path& root, const std::string& version,
                                const std::string& server) {
  std::filesystem::create_directories(root / "settings");
  std::ofstream(root / "settings/upgrade.ini") << "[Upgrade]\r\nVersion=" << version << "\r\nSqlServer=" << server
                                               << "\r\n";
}

// ---- names ------------------------------------------------------------------

// A catalogued layout of the table with the kind's columns, kind for kind.
inline const expcat::Layout* OldCatalogueLayout(const OldLayout& k, bool exact) {
  auto fits = [&](const expcat::Layout* l) {
    if (!l || k.table != l->table) return false;
    if (exact ? l->columnCount != k.bind.size() : l->columnCount < k.bind.size()) return false;
    for (size_t i = 0; exact && i < k.bind.size(); ++i) {
      const expcat::Column& c = l->columns[i];
      const uint16_t t = c.kind == expcat::Kind::I ? DBTYPE_I4 : c.kind == expcat::Kind::C ? DBTYPE_CY
                         : c.kind == expcat::Kind::T ? DBTYPE_DATE : DBTYPE_STR;
      if (t != k.bind[i].type && !(t == DBTYPE_STR && k.bind[i].type == DBTYPE_BYTES)) return false;
      if (t != DBTYPE_DATE && c.rowWidth != k.bind[i].size) return false;
    }
    return true;
  };
  for (int pass = 0; pass < 2; ++pass)
    for (expcat::Format f : {expcat::Format::Current, expcat::Format::Zam, expcat::Format::Qel}) {
      size_t n = 0;
      const expcat::Layout* const* ls = f == expcat::Format::Current && pass == 1 ? expcat::Older(&n)
                                                                                  : expcat::OfFormat(f, &n);
      for (size_t i = 0; i < n; ++i)
        if (fits(ls[i])) return ls[i];
    }
  return nullptr;
}

// The column names of a kind's table: a catalogued layout's, else the
// current definition's first ones, else numbered; the ordering's columns
// always among them, and no two alike without regard to case.
inline std::vector<std::string> OldColumnNames(const OldLayout& k) {
  std::vector<std::string> names;
  const expcat::Layout* l = OldCatalogueLayout(k, true);
  if (!l) l = OldCatalogueLayout(k, false);
  const dacr::TableDef* def = dacr::FindTable(k.table);
  for (size_t i = 0; i < k.bind.size(); ++i) {
    std::string n;
    if (l) n = l->columns[i].name;
    else if (def && i < def->columnCount) n = def->columns[i].name;
    else n = "Z" + std::to_string(i + 1);
    names.push_back(k.table + "_" + n);
  }
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  std::vector<std::string> order;
  for (size_t p = 0; p < k.orderBy.size();) {
    size_t e = k.orderBy.find(", ", p);
    order.push_back(k.orderBy.substr(p, e == std::string::npos ? std::string::npos : e - p));
    p = e == std::string::npos ? k.orderBy.size() : e + 2;
  }
  for (size_t j = 0; j < order.size(); ++j) {
    bool there = false;
    for (const std::string& n : names) there = there || upper(n) == upper(order[j]);
    if (!there && j < names.size()) names[j] = order[j];
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < names.size(); ++i) {
    while (!seen.insert(upper(names[i])).second) names[i] += "_" + std::to_string(i + 1);
  }
  return names;
}

// ---- rows ---------------------------------------------------------------------

// Row r of a kind (salt: the kind's own number), every value growing with
// the row, so any ordering gives the rows in their order; texts fill their
// whole width: a letter of the row, the column's number, then double-byte
// CP932 characters, an ASCII letter where one byte is left. Past the first
// thousands of rows (a benchmark's company) numbers and dates grow by
// smaller steps, so they stay in their range.
inline std::string OldRowBytes(const OldLayout& k, int r, int salt) {
  std::string row(k.rowSize, '\0');
  const int32_t base = r < 21000 ? (r + 1) * 100000 : 2100000000 + (r - 20999) * 100;
  const double days = r < 7000 ? r * 400.0 : 2800000.0 + (r - 7000);
  static const char kFill[] = "社員台帳の漢字データ給与賞与年調ｱｲｳ";
  for (size_t c = 0; c < k.bind.size(); ++c) {
    const ZAMBINDINFO& b = k.bind[c];
    char* at = row.data() + b.offset;
    switch (b.type) {
      case DBTYPE_I4: {
        const int32_t v = base + static_cast<int32_t>(c) * 7 + salt;
        std::memcpy(at, &v, 4);
        break;
      }
      case DBTYPE_CY: {
        const int64_t v = (int64_t(r + 1) * 1000000 + int64_t(c) * 131 + salt) * 10000 + (c % 2) * 5000;
        std::memcpy(at, &v, 8);
        break;
      }
      case DBTYPE_DATE: {
        const double v = 36526.0 + days + static_cast<double>(c % 300) + salt % 50;
        std::memcpy(at, &v, 8);
        break;
      }
      case DBTYPE_BYTES:
        for (uint32_t i = 0; i < b.size; ++i) at[i] = static_cast<char>((r * 31 + int(c) * 7 + int(i) + salt) & 0xFF);
        break;
      default: {
        const uint32_t cap = b.size - 1;
        // Past 58 rows: '{' and the row in three letters, still in order.
        std::string t(1, static_cast<char>('A' + (r < 58 ? r : 58)));
        if (r >= 58)
          for (int d = 58 * 58; d >= 1; d /= 58) t += static_cast<char>('A' + r / d % 58);
        t += std::to_string(c);
        for (const char* f = kFill; t.size() < cap;) {
          const unsigned char u = static_cast<unsigned char>(*f);
          const size_t n = (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC) ? 2 : 1;
          if (t.size() + n > cap) {
            t += 'x';
            continue;
          }
          t.append(f, n);
          f += n;
          if (!*f) f = kFill;
        }
        std::memcpy(at, t.data(), std::min<size_t>(t.size(), cap));
        break;
      }
    }
  }
  return row;
}

inline std::string OldSqlType(const ZAMBINDINFO& b) {
  switch (b.type) {
    case DBTYPE_I4: return "INTEGER";
    case DBTYPE_CY: return "MONEY";
    case DBTYPE_DATE: return "DATETIME";
    case DBTYPE_BYTES: return "VARBINARY(" + std::to_string(b.size) + ")";
    default: return "VARCHAR(" + std::to_string(b.size - 1) + ")";
  }
}

// Writes the kind's table with the rows given (each the kind's bound row).
// `extra` adds a column past the kind's (a table of another shape).
inline void OldWriteRows(IZAMDatabase* db, const OldLayout& k, const std::vector<std::string>& rows,
                         bool extra = false) {
  const std::vector<std::string> names = OldColumnNames(k);
  std::string ddl = "CREATE TABLE " + k.table + " (";
  for (size_t c = 0; c < names.size(); ++c) ddl += (c ? ", " : "") + names[c] + " " + OldSqlType(k.bind[c]);
  if (extra) ddl += ", " + k.table + "_Later INTEGER";
  try {
    db->Execute((ddl + ")").c_str());
  } catch (const _com_error& e) {
    ADD_FAILURE() << k.kind << ": " << e.Description();
    return;
  }
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  std::vector<ZAMBINDINFO> bind = k.bind;
  rs->Open(db, _bstr_t(("SELECT * FROM " + k.table).c_str()), ZAM_OPEN_UPDATE, 0, bind.data(), long(bind.size()),
           long(8 * bind.size()), nullptr);
  for (size_t r = 0; r < rows.size(); ++r)
    if (HRESULT hr = rs->raw_Insert(rows[r].data()); FAILED(hr))
      ADD_FAILURE() << k.kind << " row " << r << ": " << wpcom::TakeErrorText();
  rs->Close();
}

// Writes the kind's table with `rows` generated rows; returns their
// expectation.
inline std::vector<std::string> OldWriteKind(IZAMDatabase* db, const OldLayout& k, int rows, int salt,
                                             bool extra = false) {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) out.push_back(OldRowBytes(k, r, salt));
  OldWriteRows(db, k, out, extra);
  return out;
}

// A row of a kind made by column name (the names OldColumnNames gives, the
// table's prefix left off: "BankCode" for BANKT_BankCode); every other
// column zero or empty. Texts are CP932, cut to their bound width.
class OldRow {
 public:
  explicit OldRow(const OldLayout& k) : k_(k), names_(OldColumnNames(k)), bytes_(k.rowSize, '\0') {}
  OldRow& Int(const std::string& column, int32_t v) { return Put(column, DBTYPE_I4, &v, 4); }
  OldRow& Date(const std::string& column, double v) { return Put(column, DBTYPE_DATE, &v, 8); }
  OldRow& Text(const std::string& column, const std::string& cp932) {
    const ZAMBINDINFO* b = Find(column);
    if (b && b->type == DBTYPE_STR) {
      std::memset(bytes_.data() + b->offset, 0, b->size);
      std::memcpy(bytes_.data() + b->offset, cp932.data(), std::min<size_t>(cp932.size(), b->size - 1));
    } else {
      ADD_FAILURE() << k_.kind << ": no text column " << column;
    }
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }
  operator std::string() const { return bytes_; }

 private:
  const ZAMBINDINFO* Find(const std::string& column) const {
    for (size_t c = 0; c < names_.size(); ++c)
      if (names_[c] == k_.table + "_" + column || names_[c] == column) return &k_.bind[c];
    return nullptr;
  }
  OldRow& Put(const std::string& column, uint16_t type, const void* v, size_t n) {
    const ZAMBINDINFO* b = Find(column);
    if (b && b->type == type) {
      std::memcpy(bytes_.data() + b->offset, v, n);
    } else {
      std::string all;
      for (const std::string& name : names_) all += " " + name;
      ADD_FAILURE() << k_.kind << ": no column " << column << " of that type among" << all;
    }
    return *this;
  }
  OldLayout k_;
  std::vector<std::string> names_;
  std::string bytes_;
};

// ---- an installation ------------------------------------------------------------

// What an older version of payroll `version` (09..24) left: its instance
// "KVR<version>", registered under its key, the management database
// KKVR<version>MNGDB (numbering, catalogue naming its one company, users)
// and the company database KKVR<version>SRVDB001 with one table for each
// of `companyKinds`, `rows` rows each. `layoutOf` gives a kind's layout
// (the reader's). The expectation: every kind's rows.
struct OldInstallation {
  std::string instance, server, mngdb, company;
  std::map<std::string, std::vector<std::string>> rows;
};
template <class LayoutOf>
inline OldInstallation OldSourceInstallation(const std::filesystem::path& root, int version,
                                             const std::vector<std::string>& companyKinds, int rows,
                                             LayoutOf layoutOf) {
  OldInstallation o;
  char buf[64];
  std::snprintf(buf, sizeof buf, "KVR%02d", version);
  o.instance = buf;
  o.server = "(local)\\" + o.instance;
  std::snprintf(buf, sizeof buf, "KKVR%02dMNGDB", version);
  o.mngdb = buf;
  std::snprintf(buf, sizeof buf, "KKVR%02dSRVDB001", version);
  o.company = buf;
  OldSourceServerSection(root, o.instance);
  IZAMDatabasePtr master = OldSourceMaster(o.instance);
  {
    IZAMDatabasePtr m = OldSourceDatabase(master, root, o.instance, o.mngdb);
    for (const char* k : {"KKDKA", "KDBKA", "KRYSA"}) o.rows[k] = OldWriteKind(m, layoutOf(k), k[1] == 'R' ? 2 : 1, 300);
    IZAMDatabasePtr c = OldSourceDatabase(master, root, o.instance, o.company);
    int salt = 0;
    for (const std::string& k : companyKinds) o.rows[k] = OldWriteKind(c, layoutOf(k.c_str()), rows, ++salt);
    m->raw_Close();
    c->raw_Close();
  }
  master->raw_Close();
  std::snprintf(buf, sizeof buf, "SOFTWARE\\Tevarin\\Kvr%02d\\Registration", version);
  OldSourceRegister(buf, o.server.c_str());
  return o;
}

// ---- the files ------------------------------------------------------------------

// Every file under the folders: its name, size, mode and SHA-256.
inline std::map<std::string, std::string> OldSourceFiles(const std::vector<std::filesystem::path>& folders) {
  std::map<std::string, std::string> out;
  for (const auto& folder : folders) {
    if (!std::filesystem::exists(folder)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      struct stat st {};
      ::lstat(e.path().c_str(), &st);
      std::string v = std::to_string(st.st_mode) + " " + std::to_string(st.st_size);
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const char hex[] = "0123456789abcdef";
        v += ' ';
        for (unsigned char ch : wpdb::Sha256(data)) v += hex[ch >> 4], v += hex[ch & 15];
      }
      out[e.path().string()] = v;
    }
  }
  return out;
}

}  // namespace wmtest
