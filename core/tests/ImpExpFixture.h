// What the export file tests share: file bytes in and out, the sections of
// an exported file, and a fixture with a company filled in every table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ClGlobalArray.h"
#include "ClShainImage.h"
#include "CoreFixture.h"
#include "ExpCatalogue.h"
#include "TblDef.h"
#include "_CSrvDBImpExp.h"
#include "wmgen.h"
#include "db/zamdb.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/oledate.h"
#include "win/paths.h"

namespace impexp_fixture {

using Bytes = std::vector<unsigned char>;

inline Bytes ReadAll(const std::string& host) {
  std::ifstream f(host, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}
inline void WriteAll(const std::string& host, const Bytes& b) {
  std::ofstream f(host, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
inline std::string Host(const char* win) { return wp::ToHostPath(win); }

inline void FixedDate(SYSTEMTIME* t) {
  *t = SYSTEMTIME{};
  t->wYear = 2025, t->wMonth = 1, t->wDay = 31;
}

// One section record of a file: tag, record bytes, picture bytes.
struct Rec {
  std::string tag;
  Bytes rec, pic;
};
// Splits the bytes after the header into records; false when they do not
// frame exactly.
inline bool Sections(const Bytes& f, std::vector<Rec>* out) {
  size_t at = 79;
  while (at < f.size()) {
    if (at + 6 > f.size()) return false;
    Rec r;
    r.tag.assign(reinterpret_cast<const char*>(&f[at]), 4);
    uint16_t n = static_cast<uint16_t>(f[at + 4] | f[at + 5] << 8);
    at += 6;
    if (at + n > f.size()) return false;
    r.rec.assign(f.begin() + long(at), f.begin() + long(at + n));
    at += n;
    if (r.tag == "SPIC") {
      if (at + 8 > f.size() || std::memcmp(&f[at], "IMAG", 4) != 0) return false;
      int32_t m;
      std::memcpy(&m, &f[at + 4], 4);
      at += 8;
      if (m < 0 || at + size_t(m) > f.size()) return false;
      r.pic.assign(f.begin() + long(at), f.begin() + long(at + size_t(m)));
      at += size_t(m);
    }
    out->push_back(std::move(r));
  }
  return true;
}

// The file as an earlier build wrote it: no end in the header.
inline Bytes WithoutEnd(Bytes f) {
  f[24] = 1;
  std::fill(f.begin() + 26, f.begin() + 34, 0);
  return f;
}

inline void Exec(IZAMDatabase* db, const std::string& sql) {
  try {
    db->Execute(sql.c_str());
  } catch (const _com_error& e) {
    ADD_FAILURE() << sql << ": " << wpcom::Cp932ToUtf8(e.Description());
  }
}

class ImpExpTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    impexphook::Today = FixedDate;
    MakeMng();
    MakeSrv(1);
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
    db_ = srv_.GetDB();
    fs::create_directories(Host("C:\\out\\"));
  }
  void TearDown() override {
    impexphook::Write = saveWrite_;
    CoreTest::TearDown();
  }
  // Every row of every catalogued table removed.
  static void Empty(IZAMDatabase* db) {
    size_t n = 0;
    const expcat::Layout* const* all = expcat::Current(&n);
    for (size_t i = 0; i < n; ++i) Exec(db, std::string("delete from ") + all[i]->table);
  }
  // `rows` rows in every table (and no others), each column a value of its kind that differs
  // by row and column: CP932 texts with a 0x5C trail byte, amounts with
  // fractions and signs, dates with times and NULL dates.
  static void Fill(IZAMDatabase* db, int rows) {
    size_t n = 0;
    const expcat::Layout* const* all = expcat::Current(&n);
    wmgen::Rows list;
    for (size_t t = 0; t < n; ++t) {
      const expcat::Layout& l = *all[t];
      const dacr::TableDef* def = dacr::FindTable(l.table);
      // Only these rows: a new company's bank master goes first.
      const dacr::TableDef& table = def ? *def : LogTable();
      list.Replace(table);
      for (int r = 0; r < rows; ++r) {
        std::vector<char> rec(l.rowSize, 0);
        for (uint32_t c = 0; c < l.columnCount; ++c) {
          const expcat::Column& col = l.columns[c];
          char* at = rec.data() + col.rowOffset;
          switch (col.kind) {
            case expcat::Kind::I: {
              const int32_t v = (r + 1) * 1000 + int(c) - (c % 7 == 3 ? 5000 : 0);
              std::memcpy(at, &v, sizeof v);
              break;
            }
            case expcat::Kind::C: {
              // (c % 2 ? -1 : 1) x (r * 77 + c).(1234 + r), in ten-thousandths.
              const int64_t v = (c % 2 ? -1 : 1) * (int64_t(r * 77 + int(c)) * 10000 + 1234 + r);
              std::memcpy(at, &v, sizeof v);
              break;
            }
            case expcat::Kind::T: {
              DATE v = 0;  // NULL
              if (!((r + c) % 3 == 2 && !(def && def->columns[c].key)))
                EXPECT_TRUE(wp::PartsToDate(1989 + r, 1 + int(c % 12), 8, int(c % 24), 30, int(c % 60), &v));
              std::memcpy(at, &v, sizeof v);
              break;
            }
            case expcat::Kind::S: {
              std::string s = "ソ" + std::to_string(r) + "x" + std::to_string(c);
              if (s.size() > col.rowWidth - 1) s = std::to_string((r * 7 + int(c)) % 10).substr(0, col.rowWidth - 1);
              std::memcpy(at, s.data(), s.size());
              break;
            }
          }
        }
        list.Add(table, rec.data());
      }
    }
    std::string error;
    EXPECT_EQ(list.Write(db, &error), 0) << error;
  }
  // The log table has no description of its own: MNLGT's layout under the
  // log table's name.
  static const dacr::TableDef& LogTable() {
    static const dacr::TableDef def = [] {
      dacr::TableDef d = *dacr::FindTable("MNLG");
      d.code = "LGDT";
      d.table = "LGDT";
      return d;
    }();
    return def;
  }
  // A picture for the SPICT row keyed (shain, history, sub, order).
  static void Picture(IZAMDatabase* db, int shain, int history, int sub, int order, const Bytes& pic) {
    ClShainImage img;
    long size = 0;
    ASSERT_EQ(img.Open(db, shain, history, sub, order, &size), 0) << Detail();
    ClGlobalArray a(1, long(pic.size()));
    std::memcpy(a.Lock(), pic.data(), pic.size());
    a.UnlockAll();
    ASSERT_EQ(img.Write(&a, long(pic.size())), 0);
    ASSERT_EQ(img.Close(), 0);
  }
  long Export(_CSysSrvDB& srv, const char* path, const char* comment = "") {
    return srv.Export(0, path, comment, nullptr);
  }
  // The company emptied, `rows` rows in every table, exported to `path`:
  // the file's bytes and its records.
  Bytes Exported(int rows, const char* path, std::vector<Rec>* recs) {
    Empty(db_);
    Fill(db_, rows);
    EXPECT_EQ(Export(srv_, path), 0) << Detail();
    Bytes f = ReadAll(Host(path));
    EXPECT_TRUE(Sections(f, recs));
    return f;
  }
  // The survey of the file `path` (a Windows path).
  static long Survey(const char* path, StEXPSURVEY* survey) {
    std::string p = path;
    return _CSrvDBImpExp(nullptr, nullptr, nullptr).Survey(p.data(), survey);
  }
  // The survey of a whole file of this build: its end held, every record counted.
  static StEXPSURVEY Whole(const char* path, size_t records) {
    StEXPSURVEY survey{};
    EXPECT_EQ(Survey(path, &survey), 0) << Detail();
    EXPECT_TRUE(survey.ended);
    EXPECT_EQ(survey.records, records);
    return survey;
  }
  static int32_t Count(IZAMDatabase* db, const std::string& table) {
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    db->OpenRecordset(("select count(*) from " + table).c_str(), 4, 0, &rs, one, 1, 8, &rows);
    IZAMRecordsetPtr hold(rs, false);
    int32_t n = -1;
    rs->MoveNext(&n);
    rs->Close();
    return n;
  }

  IZAMDatabase* db_ = nullptr;
  decltype(impexphook::Write) saveWrite_ = impexphook::Write;
};

}  // namespace impexp_fixture
