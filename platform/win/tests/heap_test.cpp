// The heap a large read frees stays for the next read.
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "win/kernel.h"

namespace {

TEST(KeepFreedHeap, ALargeReadsBlocksStayInTheHeapWhenFreed) {
  wp::KeepFreedHeap();
  std::vector<std::unique_ptr<char[]>> rows;
  for (int i = 0; i < 40000; ++i) rows.emplace_back(new char[600]());  // a read of about 24 MB in rows
  const size_t held = mallinfo2().arena;
  if (held == 0) GTEST_SKIP() << "this allocator keeps no statistics (a sanitizer's)";
  rows.clear();
  // By default all but 128 KB of the freed top went back to the system.
  EXPECT_GE(mallinfo2().arena, held - (1u << 20));
}

TEST(KeepFreedHeap, ARowBufferOfMegabytesComesFromTheHeap) {
  wp::KeepFreedHeap();
  if (mallinfo2().arena == 0) GTEST_SKIP() << "this allocator keeps no statistics (a sanitizer's)";
  const size_t mapped = mallinfo2().hblks;
  std::unique_ptr<char[]> rows(new char[3 << 20]());  // a payment's rows as records
  // Mapped, it would be faulted in on every read and given back when freed.
  EXPECT_EQ(mallinfo2().hblks, mapped);
}

}  // namespace
