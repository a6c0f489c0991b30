// SHA-256 (FIPS 180-4) and PBKDF2 with HMAC-SHA256 (RFC 8018), for the
// stored login and user passwords.
#pragma once
#include <cstddef>
#include <string>
namespace wpdb {
std::string Sha256(const std::string& data);
// `bytes` of key derived from the password (one 32-byte block by default).
std::string Pbkdf2(const std::string& password, const std::string& salt, int rounds, size_t bytes = 32);
// Tests: `portable` makes every later hash use the portable compression,
// false the processor's SHA extensions where it has them; true when the
// extensions are in use from now on.
bool Sha256InHardware(bool portable);
}  // namespace wpdb
