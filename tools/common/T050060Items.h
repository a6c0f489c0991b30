// The item master rows of a past ledger's fixed rows: one read a year
// load (a statement a code cost more than the rows).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/ClT050Access.h"

namespace t050060 {

// The read of the codes (digits), in code order: a call of the ledgers'
// list procedure (kwen_sp_T050_GetKoumokuList), so that the engine keeps the
// one statement of a count of codes; empty when a code is not digits.
inline std::string ItemListSql(const char* const* codes, size_t count) {
  std::string sql = "{call kwen_sp_T050_GetKoumokuList(";
  for (size_t i = 0; i < count; ++i) {
    if (!codes[i] || !codes[i][0] || std::strspn(codes[i], "0123456789") != std::strlen(codes[i])) return "";
    sql += (i ? ", '" : "'") + std::string(codes[i]) + "'";
  }
  return sql + ")}";
}

// The item list read's text into an access's buffer; -10007 (nothing
// written) for a code that is not digits or a text too long.
inline long ItemListText(char* buf, size_t size, int* rows, const char* const* codes, size_t count) {
  if (!rows || (count && !codes)) return -10007;
  *rows = 0;
  const std::string sql = ItemListSql(codes, count);
  if (sql.empty() || sql.size() >= size) return -10007;
  std::memcpy(buf, sql.c_str(), sql.size() + 1);
  return 0;
}

// The master rows of the fixed codes of `fixed` (the six-digit breakdown
// rows take their parent's row) through the access's list read.
template <class Access, class Fixed, size_t N>
long ReadItemRows(Access* a, const Fixed (&fixed)[N], std::vector<StT050KOUMOKUROW>* out) {
  std::vector<const char*> codes;
  for (const Fixed& f : fixed)
    if (f.code && std::strlen(f.text) != 6) codes.push_back(f.text);
  int rows = 0;
  if (long r = a->GetKoumokuList(&rows, codes.data(), codes.size()); r < 0) return r;
  out->assign(static_cast<size_t>(rows), StT050KOUMOKUROW{});
  for (int i = 0; i < rows; ++i)
    if (a->GetKoumokuListRow(&(*out)[static_cast<size_t>(i)], i) != 0) (*out)[static_cast<size_t>(i)] = {};
  return 0;
}

// A code's master row; all zero (One 0) when the master has none.
inline StT050KOUMOKUROW FindItem(const std::vector<StT050KOUMOKUROW>& rows, const char* code) {
  for (const StT050KOUMOKUROW& m : rows)
    if (m.One && std::strncmp(m.ItemID, code, sizeof m.ItemID) == 0) return m;
  return {};
}

}  // namespace t050060
