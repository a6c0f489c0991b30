// A reader of zip archives written from the format's published
// description (end of central directory, central directory entries, local
// headers), with each entry's data inflated by zlib: what a test checks an
// archive against, independent of the library that wrote it.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>

namespace wmtest {

struct ZipEntry {
  uint16_t flags = 0, method = 0;
  uint32_t crc = 0, externalAttr = 0;
  std::string data;
};

inline uint32_t ZipLe(const std::string& z, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(z.at(at + i));
  return v;
}

// Reads every entry through the central directory.
inline std::map<std::string, ZipEntry> ReadZip(const std::string& z) {
  std::map<std::string, ZipEntry> out;
  size_t eocd = z.rfind(std::string("PK\x05\x06", 4));
  EXPECT_NE(eocd, std::string::npos);
  if (eocd == std::string::npos) return out;
  const uint32_t count = ZipLe(z, eocd + 10, 2), cdOffset = ZipLe(z, eocd + 16, 4);
  size_t at = cdOffset;
  for (uint32_t i = 0; i < count; ++i) {
    EXPECT_EQ(ZipLe(z, at, 4), 0x02014b50u);
    ZipEntry e;
    e.flags = ZipLe(z, at + 8, 2), e.method = ZipLe(z, at + 10, 2), e.crc = ZipLe(z, at + 16, 4);
    const uint32_t csize = ZipLe(z, at + 20, 4), usize = ZipLe(z, at + 24, 4);
    const uint32_t n = ZipLe(z, at + 28, 2), x = ZipLe(z, at + 30, 2), c = ZipLe(z, at + 32, 2);
    e.externalAttr = ZipLe(z, at + 38, 4);
    const uint32_t local = ZipLe(z, at + 42, 4);
    const std::string name = z.substr(at + 46, n);
    at += 46 + n + x + c;
    EXPECT_EQ(ZipLe(z, local, 4), 0x04034b50u) << name;
    const size_t data = local + 30 + ZipLe(z, local + 26, 2) + ZipLe(z, local + 28, 2);
    e.data.resize(usize);
    z_stream s{};
    inflateInit2(&s, -MAX_WBITS);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + data));
    s.avail_in = csize;
    s.next_out = reinterpret_cast<Bytef*>(e.data.data());
    s.avail_out = usize;
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END) << name;
    inflateEnd(&s);
    out[name] = e;
  }
  return out;
}

}  // namespace wmtest
