// SHA-256 and PBKDF2-HMAC-SHA256 for the login store.
#pragma once
#include <string>
namespace wpdb {
std::string Sha256(const std::string& data);
std::string Pbkdf2(const std::string& password, const std::string& salt, int rounds);
}  // namespace wpdb
