/*
 * Checks the global memory calls: allocating, locking, resizing and freeing blocks, and the error
 * codes they leave behind. A fixed block's handle is its address, while a moveable one has a
 * separate handle that must be locked to get an address, and much of what is tested follows from
 * that difference. Several tests compare the number of live blocks before and after to show that
 * nothing is left over. The last-error value that these calls report through is tested on its own
 * as well, per thread and from errno.
 */
#include "win/globalmem.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "win/errors.h"

namespace {

bool AllZero(const void* p, size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

// One row of allocation flags with the behaviour they must give: whether the handle differs from
// the address, and whether the memory starts as zeros.
struct AllocCase {
  UINT flags;
  bool moveable;
  bool zeroed;
};

class GlobalAllocKinds : public ::testing::TestWithParam<AllocCase> {};

// Writing all 300 bytes after the zero check shows that the block is usable over its full size.
// GlobalHandle must lead from the address back to the handle for both kinds.
TEST_P(GlobalAllocKinds, LockSizeFlagsAndFree) {
  const AllocCase c = GetParam();
  const size_t before = wp::GlobalBlockCount();
  HGLOBAL h = GlobalAlloc(c.flags, 300);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 300u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  if (c.zeroed) {
    EXPECT_TRUE(AllZero(p, 300));
  }
  std::memset(p, 0x5A, 300);
  EXPECT_EQ(GlobalHandle(p), h);
  if (c.moveable) {
    EXPECT_NE(static_cast<void*>(p), h) << "a moveable handle is not its address";
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
    // FALSE is also the answer when the last lock is released, so only the last error tells this
    // from a failure: NO_ERROR here, ERROR_NOT_LOCKED for one unlock too many.
    EXPECT_EQ(GlobalUnlock(h), FALSE);
    EXPECT_EQ(GetLastError(), NO_ERROR);
  } else {
    // Locking a fixed block returns the handle itself and is not counted.
    EXPECT_EQ(static_cast<void*>(p), h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  }
  EXPECT_EQ(wp::GlobalBlockCount(), before + 1);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(wp::GlobalBlockCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Flags, GlobalAllocKinds,
                         ::testing::Values(AllocCase{GMEM_FIXED, false, false}, AllocCase{GPTR, false, true},
                                           AllocCase{GMEM_MOVEABLE, true, false}, AllocCase{GHND, true, true},
                                           // movable, zero-filled and shareable: the pick lists' blocks
                                           AllocCase{0x2042, true, true}));

// Two locks give the same address and a count of 2. The unlocks then answer TRUE with one lock
// left, FALSE at zero, and FALSE with an error below zero, where the count stays 0.
TEST(GlobalMem, LockCountNestsAndUnlockBelowZeroIsReported) {
  HGLOBAL h = GlobalAlloc(GHND, 16);
  ASSERT_NE(h, nullptr);
  void* a = GlobalLock(h);
  void* b = GlobalLock(h);
  EXPECT_EQ(a, b);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalUnlock(h), TRUE);  // still locked once
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GetLastError(), NO_ERROR);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

// Handles already freed, an address on the stack and an arbitrary number all have to be recognised
// as foreign without being followed. GlobalFree signals failure by returning the handle it was
// given, and success by returning null.
TEST(GlobalMem, MisuseIsReportedNeverFatal) {
  HGLOBAL moveable = GlobalAlloc(GHND, 8);
  HGLOBAL fixed = GlobalAlloc(GPTR, 8);
  ASSERT_TRUE(moveable && fixed);
  ASSERT_EQ(GlobalFree(moveable), nullptr);
  ASSERT_EQ(GlobalFree(fixed), nullptr);
  int local = 0;
  // Nothing is allocated between the two frees above and this loop, because a new block could take
  // over a stale handle and make it valid again.
  HGLOBAL bad[] = {moveable, fixed, &local, reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(0x1234))};
  for (HGLOBAL h : bad) {
    SCOPED_TRACE(h);
    // Cleared on each pass so that the code checked next comes from this handle and not from the
    // one before.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GlobalFree(h), h);  // double free or foreign handle
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
    EXPECT_EQ(GlobalUnlock(h), FALSE);
    EXPECT_EQ(GlobalReAlloc(h, 32, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  EXPECT_EQ(GlobalHandle(&local), nullptr);
  EXPECT_EQ(GlobalAlloc(0x80000000u, 8), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The largest size_t value: adding any bookkeeping bytes to it would wrap round to a small size,
  // so the request has to fail cleanly.
  EXPECT_EQ(GlobalAlloc(GHND, ~size_t{0}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

// An outstanding lock does not keep a block alive: the free succeeds and the block count drops
// back.
TEST(GlobalMem, FreeingALockedBlockReleasesIt) {
  const size_t before = wp::GlobalBlockCount();
  HGLOBAL h = GlobalAlloc(GHND, 64);
  ASSERT_NE(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(wp::GlobalBlockCount(), before);
}

// One resize of a 100-byte block. lockedDuring leaves the lock in place across the call, and
// succeeds says whether the resize may go through at all.
struct ReAllocCase {
  const char* name;
  UINT allocFlags;
  UINT reallocFlags;
  size_t newSize;
  bool lockedDuring;
  bool succeeds;
};

class GlobalReAllocCases : public ::testing::TestWithParam<ReAllocCase> {};

// A resize keeps the first min(100, newSize) bytes. A moveable block keeps its handle even when
// its memory moves, so the address is fetched again with GlobalLock afterwards. A refused resize
// returns null and the caller still owns the old block.
TEST_P(GlobalReAllocCases, KeepsContentsAndZeroesGrowth) {
  const ReAllocCase c = GetParam();
  HGLOBAL h = GlobalAlloc(c.allocFlags, 100);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  // The bytes run from 1 to 100, never 0, so content that was lost cannot pass for zero fill.
  for (int i = 0; i < 100; ++i) p[i] = static_cast<unsigned char>(i + 1);
  if (!c.lockedDuring) GlobalUnlock(h);
  HGLOBAL n = GlobalReAlloc(h, c.newSize, c.reallocFlags);
  if (!c.succeeds) {
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(GlobalSize(h), 100u) << "a refused resize leaves the block as it was";
    EXPECT_EQ(GlobalFree(h), nullptr);
    return;
  }
  ASSERT_NE(n, nullptr);
  if (c.allocFlags & GMEM_MOVEABLE) {
    EXPECT_EQ(n, h) << "a moveable block keeps its handle";
  }
  EXPECT_EQ(GlobalSize(n), c.newSize);
  auto* q = static_cast<unsigned char*>(GlobalLock(n));
  ASSERT_NE(q, nullptr);
  size_t keep = c.newSize < 100 ? c.newSize : 100;
  for (size_t i = 0; i < keep; ++i) ASSERT_EQ(q[i], i + 1) << "byte " << i;
  if ((c.reallocFlags & GMEM_ZEROINIT) && c.newSize > 100) {
    EXPECT_TRUE(AllZero(q + 100, c.newSize - 100));
  }
  EXPECT_EQ(GlobalFree(n), nullptr);
  // A fixed block that moved has a new address and so a new handle. The old one must now be
  // refused, which shows as GlobalFree handing it back.
  if (n != h) {
    EXPECT_EQ(GlobalFree(h), h) << "the moved fixed block's old address is gone";
  }
}

// Without GMEM_MOVEABLE in the resize flags, a fixed or locked block must stay where it is, so
// growing from 100 to 5000 is refused in both "pinned" rows. Shrinking a fixed block to 50 works
// in place. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalReAllocCases,
    ::testing::Values(ReAllocCase{"moveable_grow_zero", GHND, GMEM_ZEROINIT, 5000, false, true},
                      ReAllocCase{"moveable_grow", GMEM_MOVEABLE, 0, 5000, false, true},
                      ReAllocCase{"moveable_shrink", GHND, 0, 10, false, true},
                      ReAllocCase{"moveable_locked_may_move", GHND, GMEM_MOVEABLE | GMEM_ZEROINIT, 5000, true, true},
                      ReAllocCase{"moveable_locked_pinned", GHND, 0, 5000, true, false},
                      ReAllocCase{"fixed_shrink_in_place", GPTR, 0, 50, false, true},
                      ReAllocCase{"fixed_grow_pinned", GPTR, 0, 5000, false, false},
                      ReAllocCase{"fixed_grow_moved", GPTR, GMEM_MOVEABLE | GMEM_ZEROINIT, 5000, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// After shrinking to 8, bytes 8 to 63 may still hold 0xFF in memory. Growing back must clear those
// 56 bytes, counting from the current size and not from the largest size the block once had, while
// byte 7 is kept.
TEST(GlobalMem, ShrinkThenGrowWithZeroInitClearsTheOldTail) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 64);
  std::memset(GlobalLock(h), 0xFF, 64);
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 8, 0), h);
  ASSERT_EQ(GlobalReAlloc(h, 64, GMEM_ZEROINIT), h);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(p[7], 0xFF);
  EXPECT_TRUE(AllZero(p + 8, 56));
  GlobalFree(h);
}

// A moveable block of size 0 has a valid handle but no memory, so locking it fails until a resize
// gives it some. The handle stays the same throughout.
TEST(GlobalMem, EmptyMoveableBlockIsDiscardedUntilResized) {
  HGLOBAL h = GlobalAlloc(GHND, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DISCARDED);
  EXPECT_TRUE(GlobalFlags(h) & GMEM_DISCARDED);
  ASSERT_EQ(GlobalReAlloc(h, 12, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  void* p = GlobalLock(h);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(AllZero(p, 12));
  EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDED, 0u);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
  HGLOBAL f = GlobalAlloc(GMEM_FIXED, 0);  // a fixed empty block still has an address
  EXPECT_NE(f, nullptr);
  EXPECT_EQ(GlobalSize(f), 0u);
  EXPECT_EQ(GlobalFree(f), nullptr);
}

TEST(GlobalMem, ModifyMakesAFixedBlockMoveable) {
  HGLOBAL f = GlobalAlloc(GPTR, 4);
  static_cast<char*>(f)[0] = 'x';
  // With GMEM_MODIFY the size is ignored, so the 0 does not empty the block. The memory stays at
  // its address and only gains a separate handle, which from then on is the one to free.
  HGLOBAL m = GlobalReAlloc(f, 0, GMEM_MODIFY | GMEM_MOVEABLE);
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m, f);
  auto* p = static_cast<char*>(GlobalLock(m));
  EXPECT_EQ(static_cast<void*>(p), f);
  EXPECT_EQ(p[0], 'x');
  EXPECT_EQ(GlobalFlags(m) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(GlobalFree(f), f);  // the address is no longer a handle
  EXPECT_EQ(GlobalFree(m), nullptr);
}

// Four threads use the calls at once, each on its own blocks. As i stays below 2000, t * 100000 +
// i is different for each thread and pass, so a block handed to two threads would show up as a
// wrong value.
TEST(GlobalMem, ThreadsAllocateLockAndFreeConcurrently) {
  const size_t before = wp::GlobalBlockCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        HGLOBAL h = GlobalAlloc(i % 2 ? GHND : GPTR, 32 + i % 7);
        auto* p = static_cast<int*>(GlobalLock(h));
        *p = t * 100000 + i;
        GlobalUnlock(h);
        // For even i the block is fixed and may move, so both the handle and the address have to
        // be taken anew.
        h = GlobalReAlloc(h, 200, GMEM_MOVEABLE);
        p = static_cast<int*>(GlobalLock(h));
        ASSERT_EQ(*p, t * 100000 + i);
        GlobalUnlock(h);
        ASSERT_EQ(GlobalFree(h), nullptr);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wp::GlobalBlockCount(), before);
}

TEST(LastError, IsPerThread) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  // Starts at 1 so that the 0 expected below must have been read in the new thread, whose last
  // error begins as ERROR_SUCCESS. The join comes before other is read.
  DWORD other = 1;
  std::thread([&] {
    other = GetLastError();
    SetLastError(ERROR_ACCESS_DENIED);
  }).join();
  EXPECT_EQ(other, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// The mapped code is both returned and stored as the last error. An errno without a mapping, such
// as 12345, becomes ERROR_GEN_FAILURE, while 0 stays success.
TEST(LastError, ErrnoMapsToWin32Codes) {
  struct {
    int err;
    DWORD code;
  } cases[] = {{0, ERROR_SUCCESS},          {ENOENT, ERROR_FILE_NOT_FOUND}, {ENOTDIR, ERROR_PATH_NOT_FOUND},
               {EACCES, ERROR_ACCESS_DENIED}, {EEXIST, ERROR_ALREADY_EXISTS}, {ENOSPC, ERROR_DISK_FULL},
               {EBADF, ERROR_INVALID_HANDLE}, {12345, ERROR_GEN_FAILURE}};
  for (auto c : cases) {
    EXPECT_EQ(wp::SetLastErrorFromErrno(c.err), c.code) << c.err;
    EXPECT_EQ(GetLastError(), c.code);
  }
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), E_ACCESSDENIED);
  // Success must stay 0 and not be wrapped in the failure bits that other codes receive.
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SUCCESS), S_OK);
}

}  // namespace

// A view holds one lock from construction to destruction, so nested views on one block count 1, 2,
// 1, 0. It does not own the block, which is still freed by hand after the views are gone. A view
// of a null handle tests false and gives a null pointer.
TEST(GlobalView, LocksWhileItLivesAndIsEmptyWithoutABlock) {
  HGLOBAL h = GlobalAlloc(GHND, 3 * sizeof(int32_t));
  ASSERT_NE(h, nullptr);
  {
    wp::GlobalView<int32_t> v(h);
    ASSERT_TRUE(v);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);  // one lock held
    v[2] = 7;
    {
      wp::GlobalView<int32_t> again(h);
      EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
      EXPECT_EQ(again.get()[2], 7);  // the same bytes
    }
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  }
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);  // unlocked when it went
  wp::GlobalView<int32_t> none(nullptr);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(GlobalFree(h), nullptr);
}
