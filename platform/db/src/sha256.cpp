// SHA-256 (FIPS 180-4) and PBKDF2 with HMAC-SHA256 (RFC 8018). The key
// derivation spends its time in the compression function: processors with
// the SHA extensions run it in hardware.
#include "db/sha256.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace wpdb {
namespace {
constexpr uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
    0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
    0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
    0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
    0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
    0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
    0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2};
constexpr uint32_t kInit[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

inline uint32_t R(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void PortableBlock(uint32_t h[8], const uint8_t* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) w[i] = uint32_t(p[4 * i]) << 24 | uint32_t(p[4 * i + 1]) << 16 | uint32_t(p[4 * i + 2]) << 8 | p[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = R(w[i - 15], 7) ^ R(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = R(w[i - 2], 17) ^ R(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = hh + (R(e, 6) ^ R(e, 11) ^ R(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
    uint32_t t2 = (R(a, 2) ^ R(a, 13) ^ R(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    hh = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
  }
  h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
}

#if defined(__x86_64__)
// The same compression with the SHA extensions: the eight state words go
// in as the register pairs ABEF and CDGH and come back in their order.
__attribute__((target("sha,sse4.1"))) void HardwareBlock(uint32_t h[8], const uint8_t* p) {
  const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));
  __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4));
  t = _mm_shuffle_epi32(t, 0xB1);
  s1 = _mm_shuffle_epi32(s1, 0x1B);
  __m128i s0 = _mm_alignr_epi8(t, s1, 8);
  s1 = _mm_blend_epi16(s1, t, 0xF0);
  const __m128i abef = s0, cdgh = s1;
  // Four rounds a step; the schedule words of step g + 1 are finished in
  // step g (message 2) from those started two steps before (message 1).
  __m128i m[4];
  for (int i = 0; i < 4; ++i)
    m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), swap);
  for (int g = 0; g < 16; ++g) {
    const __m128i w = m[g & 3];
    __m128i k = _mm_add_epi32(w, _mm_loadu_si128(reinterpret_cast<const __m128i*>(K + 4 * g)));
    s1 = _mm_sha256rnds2_epu32(s1, s0, k);
    if (g >= 3 && g <= 14) {
      __m128i& next = m[(g + 1) & 3];
      next = _mm_add_epi32(next, _mm_alignr_epi8(w, m[(g + 3) & 3], 4));
      next = _mm_sha256msg2_epu32(next, w);
    }
    k = _mm_shuffle_epi32(k, 0x0E);
    s0 = _mm_sha256rnds2_epu32(s0, s1, k);
    if (g >= 1 && g <= 12) m[(g + 3) & 3] = _mm_sha256msg1_epu32(m[(g + 3) & 3], w);
  }
  s0 = _mm_add_epi32(s0, abef);
  s1 = _mm_add_epi32(s1, cdgh);
  t = _mm_shuffle_epi32(s0, 0x1B);
  s1 = _mm_shuffle_epi32(s1, 0xB1);
  s0 = _mm_blend_epi16(t, s1, 0xF0);
  s1 = _mm_alignr_epi8(s1, t, 8);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h), s0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), s1);
}
#endif

using BlockFn = void (*)(uint32_t*, const uint8_t*);
BlockFn Chosen() {
#if defined(__x86_64__)
  // The CPU's own feature bits: clang 14 knows no "sha" in
  // __builtin_cpu_supports (SSE4.1 is leaf 1 ECX bit 19, SHA leaf 7 EBX bit 29).
  unsigned a, b, c, d;
  const bool sse41 = __get_cpuid(1, &a, &b, &c, &d) && (c & (1u << 19));
  const bool sha = __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 29));
  if (sse41 && sha) return HardwareBlock;
#endif
  return PortableBlock;
}
std::atomic<BlockFn>& Current() {
  static std::atomic<BlockFn> f{Chosen()};
  return f;
}
inline void Block(uint32_t h[8], const uint8_t* p) { Current().load(std::memory_order_relaxed)(h, p); }

std::string Hmac(const std::string& key, const std::string& msg) {
  std::string k = key.size() > 64 ? Sha256(key) : key;
  k.resize(64, '\0');
  std::string ipad(64, 0), opad(64, 0);
  for (int i = 0; i < 64; ++i) ipad[i] = char(k[i] ^ 0x36), opad[i] = char(k[i] ^ 0x5c);
  return Sha256(opad + Sha256(ipad + msg));
}

// The state after one 64-byte block of key ^ pad.
void PadState(const std::string& key64, uint8_t pad, uint32_t h[8]) {
  uint8_t b[64];
  for (int i = 0; i < 64; ++i) b[i] = uint8_t(uint8_t(key64[size_t(i)]) ^ pad);
  std::memcpy(h, kInit, sizeof kInit);
  Block(h, b);
}
// SHA-256 of (the 64 bytes behind `state`) + a 32-byte digest: one block.
void After(const uint32_t state[8], const uint8_t in[32], uint8_t out[32]) {
  uint8_t b[64] = {};
  std::memcpy(b, in, 32);
  b[32] = 0x80;
  b[62] = 0x03;  // 96 bytes: 768 bits
  uint32_t h[8];
  std::memcpy(h, state, sizeof h);
  Block(h, b);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) out[4 * i + j] = uint8_t(h[i] >> (24 - 8 * j));
}
}  // namespace

bool Sha256InHardware(bool portable) {
  Current().store(portable ? PortableBlock : Chosen());
  return Current().load() != PortableBlock;
}

std::string Sha256(const std::string& data) {
  uint32_t h[8];
  std::memcpy(h, kInit, sizeof h);
  std::string m = data;
  uint64_t bits = uint64_t(data.size()) * 8;
  m += char(0x80);
  while (m.size() % 64 != 56) m += '\0';
  for (int i = 7; i >= 0; --i) m += char(bits >> (8 * i));
  for (size_t i = 0; i < m.size(); i += 64) Block(h, reinterpret_cast<const uint8_t*>(m.data() + i));
  std::string out(32, 0);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) out[4 * i + j] = char(h[i] >> (24 - 8 * j));
  return out;
}

std::string Pbkdf2(const std::string& password, const std::string& salt, int rounds, size_t bytes) {
  // Every round after the first hashes a 32-byte digest: the padded key's
  // two states are taken once, so a round is two blocks, not four.
  std::string k = password.size() > 64 ? Sha256(password) : password;
  k.resize(64, '\0');
  uint32_t inner[8], outer[8];
  PadState(k, 0x36, inner);
  PadState(k, 0x5c, outer);
  std::string out;
  for (uint32_t block = 1; out.size() < bytes; ++block) {
    std::string s = salt;
    for (int i = 3; i >= 0; --i) s += char(block >> (8 * i));
    std::string t = Hmac(password, s);
    uint8_t cur[32], mid[32];
    std::memcpy(cur, t.data(), 32);
    for (int i = 1; i < rounds; ++i) {
      After(inner, cur, mid);
      After(outer, mid, cur);
      for (size_t j = 0; j < 32; ++j) t[j] = char(uint8_t(t[j]) ^ cur[j]);
    }
    out += t;
  }
  out.resize(bytes);
  return out;
}

}  // namespace wpdb
