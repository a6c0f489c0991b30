// Settings of the login chain: the passwords are never built in. The
// product login's password is a value under
// HKEY_LOCAL_MACHINE\SOFTWARE\Tevarin\KVR25\Database (an owner-only hive)
// with an empty default. The administrator's passwords are read from the
// environment only, never kept in the clear: the own one and the first
// fall-back are $WAGEMONT_SA_PASSWORD (the password a new instance gives
// sa at first start), the others $WAGEMONT_SA_PASSWORD2 and 3, all empty
// by default.
#pragma once

#include <string>

namespace coreset {
inline constexpr const char kProductLogin[] = "TEVARIN_ID";
std::string ProductPassword();
std::string AdminFallbackPassword(int index);  // 0..2
std::string AdminOwnPassword();
}  // namespace coreset

// Seams for tests: waits that the login chain and the service waits make;
// the named points of the first start's work where a kill test stops the
// process ("model attached", "model filled", "model detached", "model
// placed", "models versioned"; "company file copied": a company's data
// file made, its log and its database not yet; "import committed": an
// older import's company committed, its journal not yet gone), null in the
// program.
namespace corehook {
extern void (*Sleep)(unsigned int ms);
extern void (*Point)(const char* name);
inline void At(const char* name) {
  if (Point) Point(name);
}
}  // namespace corehook
