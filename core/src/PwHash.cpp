// SHA-256 (FIPS 180-4), HMAC and PBKDF2 for the stored user passwords.
#include "PwHash.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace corepw {
namespace {

constexpr uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Block(uint32_t h[8], const unsigned char* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(p[4 * i]) << 24 | uint32_t(p[4 * i + 1]) << 16 | uint32_t(p[4 * i + 2]) << 8 | p[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
    uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
  }
  h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

std::string Hmac(const std::string& key, const std::string& msg) {
  std::string k = key.size() > 64 ? Sha256(key) : key;
  k.resize(64, '\0');
  std::string in(64, '\0'), out(64, '\0');
  for (int i = 0; i < 64; ++i) in[i] = char(k[i] ^ 0x36), out[i] = char(k[i] ^ 0x5c);
  return Sha256(out + Sha256(in + msg));
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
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

std::string Sha256(const std::string& data) {
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::string m = data;
  uint64_t bits = uint64_t(data.size()) * 8;
  m += '\x80';
  while (m.size() % 64 != 56) m += '\0';
  for (int i = 7; i >= 0; --i) m += char(bits >> (8 * i));
  for (size_t i = 0; i < m.size(); i += 64) Block(h, reinterpret_cast<const unsigned char*>(m.data() + i));
  std::string out;
  for (uint32_t v : h)
    for (int i = 3; i >= 0; --i) out += char(v >> (8 * i));
  return out;
}

namespace {

constexpr uint32_t kInit[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// HMAC of a 32-byte message from the key's two pad states, which are the
// same for every round: two compressions per HMAC and no allocation.
struct HmacPads {
  explicit HmacPads(const std::string& key) {
    std::string k = key.size() > 64 ? Sha256(key) : key;
    k.resize(64, '\0');
    unsigned char in[64], out[64];
    for (int i = 0; i < 64; ++i) in[i] = static_cast<unsigned char>(k[i] ^ 0x36), out[i] = static_cast<unsigned char>(k[i] ^ 0x5c);
    std::memcpy(inner, kInit, sizeof inner);
    std::memcpy(outer, kInit, sizeof outer);
    Block(inner, in);
    Block(outer, out);
  }
  // One more block after a pad: 32 bytes, then the padding of a 96-byte message.
  static void Finish(uint32_t h[8], const unsigned char msg[32], unsigned char digest[32]) {
    unsigned char b[64] = {};
    std::memcpy(b, msg, 32);
    b[32] = 0x80;
    b[62] = 0x03;  // 768 bits
    Block(h, b);
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<unsigned char>(h[i] >> (24 - 8 * j));
  }
  void Mac(const unsigned char msg[32], unsigned char digest[32]) const {
    uint32_t h[8];
    unsigned char mid[32];
    std::memcpy(h, inner, sizeof h);
    Finish(h, msg, mid);
    std::memcpy(h, outer, sizeof h);
    Finish(h, mid, digest);
  }
  uint32_t inner[8], outer[8];
};

}  // namespace

std::string Pbkdf2Sha256(const std::string& password, const std::string& salt, int rounds, size_t bytes) {
  std::string out;
  const HmacPads pads(password);
  for (uint32_t block = 1; out.size() < bytes; ++block) {
    std::string s = salt;
    for (int i = 3; i >= 0; --i) s += char(block >> (8 * i));
    const std::string first = Hmac(password, s);
    unsigned char u[32], t[32];
    std::memcpy(u, first.data(), 32);
    std::memcpy(t, u, 32);
    for (int r = 1; r < rounds; ++r) {
      pads.Mac(u, u);
      for (int i = 0; i < 32; ++i) t[i] ^= u[i];
    }
    out.append(reinterpret_cast<const char*>(t), 32);
  }
  out.resize(bytes);
  return out;
}

std::string HashWithSalt(const std::string& clear, const std::string& salt) {
  return std::string(1, kMark) + salt + Base64(Pbkdf2Sha256(clear, salt, kRounds, 8), kWidth - 1 - salt.size());
}

std::string Hash(const std::string& clear) {
  std::random_device rd;
  std::string salt;
  for (int i = 0; i < 4; ++i) salt += kAlphabet[rd() & 63];
  return HashWithSalt(clear, salt);
}

bool IsHashed(const char* field, size_t width) {
  if (!field || width < kWidth || field[0] != kMark) return false;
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
