// The global-memory array and its lock guard: sizes, bounds, growth, the
// hand-over of a block, and that locks and blocks are given back.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "ClGlobalArray.h"
#include "win/globalmem.h"

namespace {

// GlobalFlags carries the lock count in its low bits. An array without a block counts as unlocked,
// as there is no handle to ask about.
UINT Locks(const ClGlobalArray& a) { return a.GetHandle() ? GlobalFlags(a.GetHandle()) & GMEM_LOCKCOUNT : 0; }

TEST(GlobalArray, SizesAndZeroedGrowth) {
  // The arrays live in an inner scope, so their destructors have run by the time the blocks are
  // counted again.
  const size_t blocks = wp::GlobalBlockCount();
  {
    ClGlobalArray a;
    EXPECT_EQ(a.GetHandle(), nullptr);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_THROW(a.SetSize(3), std::bad_alloc);  // no element size yet
    EXPECT_THROW(a.Lock(), std::bad_alloc);      // no block

    ClGlobalArray b(4, 3);
    ASSERT_NE(b.GetHandle(), nullptr);
    EXPECT_EQ(GlobalSize(b.GetHandle()), 12u);
    auto* p = static_cast<unsigned char*>(b.Lock());
    std::memset(p, 0xAB, 12);
    // Growing may move the block, so p is dead from here until the next Lock. Five elements of 4
    // bytes make 20, of which bytes 12 to 19 are new.
    b.SetSize(5);  // unlocks, keeps the bytes, zeroes the new ones
    EXPECT_EQ(Locks(b), 0u);
    p = static_cast<unsigned char*>(b.Lock());
    EXPECT_EQ(p[11], 0xAB);
    for (int i = 12; i < 20; ++i) EXPECT_EQ(p[i], 0) << i;
    b.Lock();  // a second Lock is still one lock
    EXPECT_EQ(Locks(b), 1u);
    b.UnlockAll();
    EXPECT_EQ(Locks(b), 0u);
    EXPECT_THROW(b.SetSize(-1), std::bad_alloc);
    // The refused size left the old one in place.
    EXPECT_EQ(b.GetSize(), 5);
    EXPECT_THROW(b.SetElementSize(2), std::bad_alloc);  // holds elements
    // Free drops the block and the count together; only then is another element size accepted.
    b.Free();
    EXPECT_EQ(b.GetHandle(), nullptr);
    EXPECT_EQ(b.GetSize(), 0);
    b.SetElementSize(2);
    EXPECT_EQ(b.GetElementSize(), 2);

    ClGlobalArray none(8, 0);
    EXPECT_EQ(none.GetHandle(), nullptr);
  }
  EXPECT_EQ(wp::GlobalBlockCount(), blocks);
}

// Valid indexes run from 0 to count - 1. With three elements index 2 lies 8 bytes past the first,
// and index 3 is refused.
TEST(GlobalArray, GetAtBounds) {
  struct Case {
    long count, index;
    bool ok;
  } cases[] = {{0, 0, false}, {0, -1, false}, {3, -1, false}, {3, 0, true}, {3, 2, true}, {3, 3, false}};
  for (const Case& c : cases) {
    ClGlobalArray a(4, c.count);
    // Guarding an empty array does not throw, though Lock on one does; the refusal comes from
    // GetAt.
    ClGlobalArrayLock lock(a);
    if (c.ok) {
      EXPECT_EQ(lock.GetAt(c.index), static_cast<char*>(lock.GetAt(0)) + 4 * c.index) << c.count << "/" << c.index;
    } else {
      EXPECT_THROW(lock.GetAt(c.index), std::bad_alloc) << c.count << "/" << c.index;
    }
  }
}

TEST(GlobalArray, GrowAndSetAt) {
  ClGlobalArray a(4, 0);
  {
    ClGlobalArrayLock lock(a);
    EXPECT_EQ(Locks(a), 0u);  // an empty array is not locked
    // Grow takes the highest index needed, not a count: 9 makes ten elements.
    lock.Grow(9, 0);
    EXPECT_EQ(a.GetSize(), 10);
    for (long i = 0; i < 10; ++i) EXPECT_EQ(*static_cast<int32_t*>(lock.GetAt(i)), 0);
    lock.Grow(4, 0x11);  // already held: nothing changes
    EXPECT_EQ(a.GetSize(), 10);
    // Index 11 makes twelve elements. The fill is a byte value, so each new 32-bit element reads
    // 0x7F7F7F7F.
    lock.Grow(11, 0x7F);  // only the added elements take the fill
    EXPECT_EQ(a.GetSize(), 12);
    EXPECT_EQ(*static_cast<int32_t*>(lock.GetAt(9)), 0);
    EXPECT_EQ(*static_cast<uint32_t*>(lock.GetAt(10)), 0x7F7F7F7Fu);
    const int32_t v = 123456;
    // SetAt past the end grows the array first, here from 12 to 21 elements.
    lock.SetAt(20, &v);
    EXPECT_EQ(a.GetSize(), 21);
    EXPECT_EQ(*static_cast<int32_t*>(lock.GetAt(20)), v);
    const int32_t w = -5;
    lock.SetAt(3, &w);
    EXPECT_EQ(a.GetSize(), 21);
    EXPECT_EQ(*static_cast<int32_t*>(lock.GetAt(3)), w);
    EXPECT_THROW(lock.SetAt(-1, &v), std::bad_alloc);
    EXPECT_THROW(lock.Grow(-1, 0), std::bad_alloc);
    // The guard locked the array once it held elements, and several growths and two refused calls
    // later there is still exactly one lock.
    EXPECT_EQ(Locks(a), 1u);
  }
  EXPECT_EQ(Locks(a), 0u);  // the guard gives its lock back
}

TEST(GlobalArray, GuardSeesElementsAddedAfterIt) {
  ClGlobalArray a(2, 0);
  ClGlobalArrayLock lock(a);
  // Resized behind the guard's back: GetAt has to go by the array's present block and size, not by
  // what the guard saw when it was made.
  a.SetSize(2);
  *static_cast<int16_t*>(lock.GetAt(1)) = 7;
  EXPECT_EQ(static_cast<int16_t*>(a.Lock())[1], 7);
}

// A block is accepted if it holds at least elementSize * count bytes: 4 * 3 needs 12, so 20 will
// do and 11 will not.
TEST(GlobalArray, Attach) {
  const size_t blocks = wp::GlobalBlockCount();
  struct Case {
    const char* name;
    long elementSize;
    bool holdsBlock;
    SIZE_T blockBytes;
    long count;
    bool ok;
  } cases[] = {
      {"exact", 4, false, 12, 3, true},
      {"larger block", 4, false, 20, 3, true},
      {"no elements", 4, false, 4, 0, true},
      {"block too small", 4, false, 11, 3, false},
      {"element size 0", 0, false, 12, 3, false},
      {"array holds a block", 4, true, 12, 3, false},
      {"negative count", 4, false, 12, -1, false},
  };
  for (const Case& c : cases) {
    HGLOBAL h = GlobalAlloc(GHND, c.blockBytes);
    ASSERT_NE(h, nullptr);
    {
      ClGlobalArray a;
      a.SetElementSize(c.elementSize);
      // Gives the array a block of its own, which Attach must not replace.
      if (c.holdsBlock) a.SetSize(1);
      if (c.ok) {
        a.Attach(h, c.count);
        EXPECT_EQ(a.GetHandle(), h) << c.name;
        EXPECT_EQ(a.GetSize(), +c.count) << c.name;
      } else {
        EXPECT_THROW(a.Attach(h, c.count), std::bad_alloc) << c.name;
        // After a refusal the block still belongs to the caller.
        GlobalFree(h);
      }
    }  // an attached block goes with its array
  }
  ClGlobalArray a(4, 0);
  HGLOBAL freed = GlobalAlloc(GHND, 8);
  GlobalFree(freed);
  EXPECT_THROW(a.Attach(freed, 1), std::bad_alloc);
  // Null is refused even for no elements, whereas a real block with count 0 is taken.
  EXPECT_THROW(a.Attach(nullptr, 0), std::bad_alloc);
  EXPECT_EQ(wp::GlobalBlockCount(), blocks);
}

}  // namespace
