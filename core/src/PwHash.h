// Salted password hashes that fit the user table's 14-character password
// column: a mark byte, a 4-character salt and a 9-character PBKDF2-SHA256
// digest, all in a URL-safe base64 alphabet. The clear text is never kept.
#pragma once

#include <string>

namespace corepw {
inline constexpr char kMark = '\x01';
inline constexpr size_t kWidth = 14;

// The stored form of a clear password (fresh salt each call).
std::string Hash(const std::string& clear);
// The stored form with a given 4-character salt.
std::string HashWithSalt(const std::string& clear, const std::string& salt);
// A stored form made by Hash (and not a clear text).
bool IsHashed(const char* field, size_t width);
// Does the clear text match the stored field? A field that is not a hash
// (rows written before hashing) is compared as clear text.
bool Matches(const char* field, size_t width, const char* clear);
}  // namespace corepw
