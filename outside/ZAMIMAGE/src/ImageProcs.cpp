// The picture procedures. The bytes live in the component's own table ZIMGT,
// beside the picture rows of SPICT (whose record layout is fixed): one row
// per piece, keyed by the picture row's key, a stage (0 the stored picture,
// otherwise the token of a write still open) and the piece's byte offset.
// Triggers on SPICT carry a picture along when its row's key changes and
// drop it with its row. Every value arrives as a bound parameter.
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/procs.h"

namespace zamimage {
namespace {

using wpdb::ProcContext;
using wpdb::Value;

const char kKey[] = "ZIMGT_ShainID = ?1 AND ZIMGT_HistoryID = ?2 AND ZIMGT_SubID = ?3 AND ZIMGT_Order = ?4";

// Whether the database holds the pieces' table. The reads ask this in
// place of Ensure: on a database opened read only they send nothing that
// writes.
bool Present(ProcContext& ctx) {
  const std::vector<wpdb::Row> r = ctx.Query("SELECT COUNT(*) FROM sysobjects WHERE name = 'ZIMGT' AND type = 'U'");
  return !r.empty() && !r[0].empty() && r[0][0].i > 0;
}

void Ensure(ProcContext& ctx) {
  ctx.Exec(
      "CREATE TABLE IF NOT EXISTS ZIMGT (ZIMGT_ShainID INTEGER NOT NULL, ZIMGT_HistoryID INTEGER NOT NULL, "
      "ZIMGT_SubID INTEGER NOT NULL, ZIMGT_Order INTEGER NOT NULL, ZIMGT_Stage INTEGER NOT NULL, "
      "ZIMGT_Offset INTEGER NOT NULL, ZIMGT_Bytes BLOB NOT NULL, PRIMARY KEY (ZIMGT_ShainID, ZIMGT_HistoryID, "
      "ZIMGT_SubID, ZIMGT_Order, ZIMGT_Stage, ZIMGT_Offset))");
  ctx.Exec(
      "CREATE TRIGGER IF NOT EXISTS ZIMGT_SpictDelete AFTER DELETE ON SPICT BEGIN DELETE FROM ZIMGT WHERE "
      "ZIMGT_ShainID = OLD.SPICT_ShainID AND ZIMGT_HistoryID = OLD.SPICT_HistoryID AND ZIMGT_SubID = "
      "OLD.SPICT_SubID AND ZIMGT_Order = OLD.SPICT_Order; END");
  ctx.Exec(
      "CREATE TRIGGER IF NOT EXISTS ZIMGT_SpictKey AFTER UPDATE OF SPICT_ShainID, SPICT_HistoryID, SPICT_SubID, "
      "SPICT_Order ON SPICT BEGIN UPDATE ZIMGT SET ZIMGT_ShainID = NEW.SPICT_ShainID, ZIMGT_HistoryID = "
      "NEW.SPICT_HistoryID, ZIMGT_SubID = NEW.SPICT_SubID, ZIMGT_Order = NEW.SPICT_Order WHERE ZIMGT_ShainID = "
      "OLD.SPICT_ShainID AND ZIMGT_HistoryID = OLD.SPICT_HistoryID AND ZIMGT_SubID = OLD.SPICT_SubID AND "
      "ZIMGT_Order = OLD.SPICT_Order; END");
}

std::vector<Value> Key(const std::vector<Value>& a) { return {a[0], a[1], a[2], a[3]}; }

int64_t Int(const Value& v, const char* what) {
  if (v.kind != Value::Int) throw std::runtime_error(std::string(what) + " must be a whole number");
  return v.i;
}

// Its writes stand or fall together.
template <class F>
void AllOrNothing(ProcContext& ctx, F body) {
  ctx.Exec("SAVEPOINT zimg_proc");
  try {
    body();
  } catch (...) {
    ctx.Exec("ROLLBACK TO zimg_proc");
    ctx.Exec("RELEASE zimg_proc");
    throw;
  }
  ctx.Exec("RELEASE zimg_proc");
}

void Register(const char* name, std::vector<std::string> params, wpdb::NativeProc body) {
  wpdb::Procedure p;
  p.name = name;
  p.params = std::move(params);
  p.native = std::move(body);
  wpdb::RegisterProcedure(std::move(p));
}

// Built on call: registration runs during static initialisation.
std::vector<std::string> KeyAnd(std::vector<std::string> more) {
  std::vector<std::string> v = {"ShainID", "HistoryID", "SubID", "Order"};
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

void RegisterAll() {
  // The picture row and the size of its stored picture; no row when the key
  // names no picture row.
  Register("kqel_sp_J010_SELECT_IMAGE", KeyAnd({}), [](ProcContext& ctx, const std::vector<Value>& a) {
    // Without the pieces' table no picture has been stored.
    const std::string size = Present(ctx) ? std::string("(SELECT COALESCE(SUM(length(ZIMGT_Bytes)), 0) FROM ZIMGT WHERE ") +
                                                kKey + " AND ZIMGT_Stage = 0)"
                                          : std::string("0");
    ctx.Return({"SPICT_ShainID", "SPICT_HistoryID", "SPICT_SubID", "SPICT_Order", "ImageSize"},
               ctx.Query(std::string("SELECT SPICT_ShainID, SPICT_HistoryID, SPICT_SubID, SPICT_Order, ") + size +
                             " FROM SPICT WHERE SPICT_ShainID = ?1 AND SPICT_HistoryID = ?2 AND "
                             "SPICT_SubID = ?3 AND SPICT_Order = ?4",
                         Key(a)));
  });
  // Empties the stored picture of a row; the row itself stays.
  Register("kqel_sp_J010_CLEAR_IMAGE", KeyAnd({}), [](ProcContext& ctx, const std::vector<Value>& a) {
    Ensure(ctx);
    ctx.Exec(std::string("DELETE FROM ZIMGT WHERE ") + kKey + " AND ZIMGT_Stage = 0", Key(a));
  });
  // Count bytes of the stored picture from Position: one row, the number of
  // bytes there and the bytes.
  Register("kqel_sp_ZIMG_READ", KeyAnd({"Position", "Count"}), [](ProcContext& ctx, const std::vector<Value>& a) {
    if (!Present(ctx)) {
      ctx.Return({"Length", "Bytes"}, {{Value::Of(0), Value::OfBlob({})}});
      return;
    }
    const int64_t pos = Int(a[4], "the position"), n = Int(a[5], "the count");
    if (pos < 0 || n < 0 || n > INT32_MAX) throw std::runtime_error("the position or count is out of range");
    std::vector<Value> p = Key(a);
    p.push_back(Value::Of(pos));
    p.push_back(Value::Of(pos + n));
    std::vector<wpdb::Row> pieces =
        ctx.Query(std::string("SELECT ZIMGT_Offset, ZIMGT_Bytes FROM ZIMGT WHERE ") + kKey +
                      " AND ZIMGT_Stage = 0 AND ZIMGT_Offset < ?6 AND ZIMGT_Offset + length(ZIMGT_Bytes) > ?5 "
                      "ORDER BY ZIMGT_Offset",
                  p);
    std::string out(static_cast<size_t>(n), '\0');
    int64_t filled = 0;
    for (const wpdb::Row& r : pieces) {
      const int64_t off = r[0].i;
      const std::string& b = r[1].s;
      const int64_t from = off > pos ? off : pos;
      const int64_t to = off + int64_t(b.size()) < pos + n ? off + int64_t(b.size()) : pos + n;
      if (from != pos + filled) throw std::runtime_error("the stored picture has a gap");
      out.replace(size_t(from - pos), size_t(to - from), b, size_t(from - off), size_t(to - from));
      filled = to - pos;
    }
    out.resize(size_t(filled));
    ctx.Return({"Length", "Bytes"}, {{Value::Of(filled), Value::OfBlob(std::move(out))}});
  });
  // One piece of a new picture, kept under the write's token until it is
  // stored whole.
  Register("kqel_sp_ZIMG_WRITE", KeyAnd({"Stage", "Offset", "Bytes"}),
           [](ProcContext& ctx, const std::vector<Value>& a) {
             Ensure(ctx);
             if (Int(a[4], "the stage") == 0 || Int(a[5], "the offset") < 0)
               throw std::runtime_error("the stage or offset is out of range");
             if (a[6].kind != Value::Blob) throw std::runtime_error("the bytes must be a byte value");
             ctx.Exec(
                 "INSERT INTO ZIMGT (ZIMGT_ShainID, ZIMGT_HistoryID, ZIMGT_SubID, ZIMGT_Order, ZIMGT_Stage, "
                 "ZIMGT_Offset, ZIMGT_Bytes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                 a);
           });
  // The pieces of a write become the stored picture, when they hold exactly
  // Size bytes and the picture row still exists; pieces of writes that were
  // never finished go too.
  Register("kqel_sp_ZIMG_STORE", KeyAnd({"Stage", "Size"}), [](ProcContext& ctx, const std::vector<Value>& a) {
    Ensure(ctx);
    const int64_t stage = Int(a[4], "the stage"), size = Int(a[5], "the size");
    if (stage == 0) throw std::runtime_error("the stage is out of range");
    std::vector<Value> k = Key(a), ks = Key(a);
    ks.push_back(Value::Of(stage));
    AllOrNothing(ctx, [&] {
      if (ctx.Query("SELECT 1 FROM SPICT WHERE SPICT_ShainID = ?1 AND SPICT_HistoryID = ?2 AND SPICT_SubID = ?3 AND "
                    "SPICT_Order = ?4",
                    k)
              .empty())
        throw std::runtime_error("the picture row no longer exists");
      std::vector<wpdb::Row> got = ctx.Query(
          std::string("SELECT COALESCE(SUM(length(ZIMGT_Bytes)), 0) FROM ZIMGT WHERE ") + kKey + " AND ZIMGT_Stage = ?5",
          ks);
      if (got.empty() || got[0][0].i != size) throw std::runtime_error("the new picture is incomplete");
      ctx.Exec(std::string("DELETE FROM ZIMGT WHERE ") + kKey + " AND ZIMGT_Stage = 0", k);
      ctx.Exec(std::string("UPDATE ZIMGT SET ZIMGT_Stage = 0 WHERE ") + kKey + " AND ZIMGT_Stage = ?5", ks);
      ctx.Exec(std::string("DELETE FROM ZIMGT WHERE ") + kKey + " AND ZIMGT_Stage <> 0", k);
    });
  });
  // Drops the pieces of a write that is given up.
  Register("kqel_sp_ZIMG_DISCARD", KeyAnd({"Stage"}), [](ProcContext& ctx, const std::vector<Value>& a) {
    Ensure(ctx);
    std::vector<Value> ks = Key(a);
    ks.push_back(a[4]);
    ctx.Exec(std::string("DELETE FROM ZIMGT WHERE ") + kKey + " AND ZIMGT_Stage = ?5 AND ZIMGT_Stage <> 0", ks);
  });
}

}  // namespace

void RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, RegisterAll);
}

}  // namespace zamimage
