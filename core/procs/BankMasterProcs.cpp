// The bank master of a new company: every bank and branch of the data file
// core/data/bankmaster.tsv (compiled in, UTF-8) written into BANKT and
// SITNT with bound values, many rows a statement, inside the caller's
// transaction. Called once by the company model's build.
#include <string>
#include <string_view>
#include <vector>

#include "db/procs.h"

namespace core {
extern const char* const kBankMasterText;

namespace {

// Rows a statement: few statements, well inside the engine's bound-value limit.
constexpr size_t kBatch = 200;

void Flush(wpdb::ProcContext& ctx, const char* head, const char* marks, std::vector<wpdb::Value>* v, size_t* rows) {
  if (*rows == 0) return;
  std::string sql = head;
  for (size_t i = 0; i < *rows; ++i) sql += (i ? ", " : " ") + std::string(marks);
  ctx.Exec(sql, *v);
  v->clear();
  *rows = 0;
}

void Load(wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) {
  static const char* bankHead = "INSERT INTO BANKT (BANKT_BankCode, BANKT_BankName, BANKT_BankNameKana) VALUES";
  static const char* branchHead =
      "INSERT INTO SITNT (SITNT_BankCode, SITNT_ShitenCode, SITNT_BranchName, SITNT_BranchNameKana) VALUES";
  std::vector<wpdb::Value> banks, branches;
  size_t nb = 0, ns = 0;
  std::string_view text(kBankMasterText);
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (line.empty() || line[0] == '#') continue;
    std::string_view f[4];
    for (int i = 0; i < 4; ++i) {
      size_t tab = i < 3 ? line.find('\t') : std::string_view::npos;
      f[i] = line.substr(0, tab);
      line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    const int64_t bank = std::stoll(std::string(f[0]));
    if (f[1].empty()) {
      banks.insert(banks.end(), {wpdb::Value::Of(bank), wpdb::Value::OfText(std::string(f[2])),
                                 wpdb::Value::OfText(std::string(f[3]))});
      if (++nb == kBatch) Flush(ctx, bankHead, "(?, ?, ?)", &banks, &nb);
    } else {
      branches.insert(branches.end(), {wpdb::Value::Of(bank), wpdb::Value::Of(std::stoll(std::string(f[1]))),
                                       wpdb::Value::OfText(std::string(f[2])),
                                       wpdb::Value::OfText(std::string(f[3]))});
      if (++ns == kBatch) Flush(ctx, branchHead, "(?, ?, ?, ?)", &branches, &ns);
    }
  }
  Flush(ctx, bankHead, "(?, ?, ?)", &banks, &nb);
  Flush(ctx, branchHead, "(?, ?, ?, ?)", &branches, &ns);
}

}  // namespace

void RegisterBankMasterProcedures() {
  wpdb::Procedure p;
  p.name = "kwen_sp_Core_LoadBankMaster";
  p.native = &Load;
  wpdb::RegisterProcedure(p);
}

}  // namespace core
