/*
 * Checks a fixed-size block pool. Block sizes are rounded when the pool is built. Blocks are
 * handed out from chunks, and a new chunk of a fixed count is added when none are free. Returned
 * blocks are reused last-in-first-out. The counters must stay consistent while several threads
 * take and return blocks at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "CBlockPool.h"

namespace {

TEST(BlockPool, RoundsTheBlockSize) {
  // A 5-byte request rounds up to 8, a 1-byte request is only held to at least 4 bytes, and 4096
  // is kept as it is.
  EXPECT_EQ(8u, CBlockPool(5, 1, 1).BlockSize());
  EXPECT_GE(CBlockPool(1, 1, 1).BlockSize(), 4u);
  EXPECT_EQ(4096u, CBlockPool(4096, 1, 1).BlockSize());
}

TEST(BlockPool, ReusesReturnedBlocksAndGrowsByTheStep) {
  // Both counts are five here, so the first chunk and each later chunk hold five blocks.
  CBlockPool pool(4096, 5, 5);
  EXPECT_EQ(5u, pool.TotalBlocks());
  std::vector<void*> taken;
  for (int i = 0; i < 5; ++i) taken.push_back(pool.TakeBlock());
  EXPECT_EQ(1u, pool.ChunkCount());
  EXPECT_EQ(0u, pool.FreeBlocks());
  taken.push_back(pool.TakeBlock());  // the sixth needs a second chunk of five
  EXPECT_EQ(2u, pool.ChunkCount());
  EXPECT_EQ(10u, pool.TotalBlocks());
  EXPECT_EQ(4u, pool.FreeBlocks());
  // All six pointers differ, so no block was handed out twice.
  EXPECT_EQ(6u, std::set<void*>(taken.begin(), taken.end()).size());
  void* back = taken[2];
  pool.ReturnBlock(back);
  EXPECT_EQ(back, pool.TakeBlock());  // last returned, first taken
  for (void* block : taken) {
    ASSERT_NE(nullptr, block);
    std::memset(block, 0xAB, pool.BlockSize());  // every block is usable in full (ASan checks)
    pool.ReturnBlock(block);
  }
  EXPECT_EQ(10u, pool.FreeBlocks());
  EXPECT_EQ(10u, pool.TotalBlocks());
  // Returning null is ignored and leaves the free count unchanged.
  pool.ReturnBlock(nullptr);
  EXPECT_EQ(10u, pool.FreeBlocks());
}

TEST(BlockPool, ConcurrentTakeAndReturnStaysConsistent) {
  CBlockPool pool(64, 5, 5);
  constexpr int kThreads = 4, kRounds = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&pool, t] {
      std::vector<unsigned char*> mine;
      for (int round = 0; round < kRounds; ++round) {
        unsigned char* block = static_cast<unsigned char*>(pool.TakeBlock());
        ASSERT_NE(nullptr, block);
        // Each thread stamps its blocks with its own index, so a block given to two threads at
        // once would show another thread's byte at offset 63.
        std::memset(block, t, 64);
        mine.push_back(block);
        if (mine.size() > 3) {  // a block held by this thread must keep this thread's bytes
          for (unsigned char* held : mine) ASSERT_EQ(t, held[63]);
          for (unsigned char* held : mine) pool.ReturnBlock(held);
          mine.clear();
        }
      }
      for (unsigned char* held : mine) pool.ReturnBlock(held);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(pool.TotalBlocks(), pool.FreeBlocks());
  // Once every block is back, free equals total, and total is an exact multiple of the five-block
  // chunk.
  EXPECT_EQ(pool.TotalBlocks(), pool.ChunkCount() * 5);
}

}  // namespace
