// Settings of the login chain: the passwords are never built in. Each is a
// value under HKEY_LOCAL_MACHINE\SOFTWARE\Tevarin\KVR25\Database with an
// empty default; the administrator's own password falls back to
// $WAGEMONT_SA_PASSWORD, the instance's first administrator password.
#pragma once

#include <string>

namespace coreset {
inline constexpr const char kProductLogin[] = "TEVARIN_ID";
std::string ProductPassword();
std::string AdminFallbackPassword(int index);  // 0..2
std::string AdminOwnPassword();
}  // namespace coreset

// Seams for tests: waits that the login chain and the service waits make.
namespace corehook {
extern void (*Sleep)(unsigned int ms);
}  // namespace corehook
