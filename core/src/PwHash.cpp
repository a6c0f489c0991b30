// The stored form of user passwords: a PBKDF2-SHA256 digest.
#include "PwHash.h"

#include "db/sha256.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace corepw {
namespace {

// Turns a clear password into a 14-byte field and checks a clear text against such a field. Hash
// draws a random salt and HashWithSalt builds the field from it; Matches takes the salt back out
// of the stored field, builds the field again and compares the two.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The count is not stored in the field, so changing it makes existing hashes stop matching.
constexpr int kRounds = 20000;

std::string Base64(const std::string& bytes, size_t chars) {
  std::string r;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = acc << 8 | c;
    bits += 8;
    while (bits >= 6 && r.size() < chars) r += kAlphabet[(acc >> (bits -= 6)) & 63];
  }
  return r;
}

}  // namespace

std::string HashWithSalt(const std::string& clear, const std::string& salt) {
  // 14 - 1 - 4 leaves 9 characters, which carry 54 of the digest's 64 bits.
  return std::string(1, kMark) + salt + Base64(wpdb::Pbkdf2(clear, salt, kRounds, 8), kWidth - 1 - salt.size());
}

std::string Hash(const std::string& clear) {
  std::random_device rd;
  std::string salt;
  for (int i = 0; i < 4; ++i) salt += kAlphabet[rd() & 63];
  return HashWithSalt(clear, salt);
}

bool IsHashed(const char* field, size_t width) {
  if (!field || width < kWidth || field[0] != kMark) return false;
  // strchr also finds the alphabet's terminating NUL, so a zero byte needs its own test.
  for (size_t i = 1; i < kWidth; ++i)
    if (!std::strchr(kAlphabet, field[i]) || field[i] == '\0') return false;
  return true;
}

bool Matches(const char* field, size_t width, const char* clear) {
  std::string c = clear ? clear : "";
  if (!IsHashed(field, width)) return std::string(field, strnlen(field, width)) == c;
  std::string stored(field, kWidth);
  std::string again = HashWithSalt(c, stored.substr(1, 4));
  unsigned diff = 0;  // compare every byte: no early exit on the first difference
  for (size_t i = 0; i < kWidth; ++i) diff |= unsigned(stored[i] ^ again[i]);
  return diff == 0;
}

}  // namespace corepw
