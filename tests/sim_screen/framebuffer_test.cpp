// The framebuffer's layout: rows spaced so that no two rows of a block share level-1 cache sets,
// cache-line aligned, black until drawn on, and copied whole.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sim/screen/framebuffer.h"

namespace {

TEST(RowStride, KeepsRowsOffFourKibibyteMultiplesWithLittlePadding) {
  for (const int width : {1, 7, 16, 17, 64, 800, 1000, 1024, 1280, 1366, 1920, 2048, 4096}) {
    SCOPED_TRACE(width);
    const std::int64_t stride_bytes = std::int64_t{sim::row_stride(width)} * 4;
    EXPECT_GE(stride_bytes, 4 * width);
    EXPECT_LT(stride_bytes - 4 * width, 128) << "at most one line and a part";
    EXPECT_EQ(stride_bytes % 64, 0) << "whole cache lines";
    // Rows up to 63 apart (any block of the screen the program moves) never lie a multiple of
    // 4 KiB apart, so they map to different cache sets.
    for (int rows = 1; rows < 64; ++rows) {
      EXPECT_NE(rows * stride_bytes % 4096, 0) << rows << " rows apart";
    }
  }
  EXPECT_EQ(sim::row_stride(0), 0);
}

TEST(Framebuffer, StartsBlackWithAlignedRowsAndCopiesWhole) {
  sim::Framebuffer framebuffer;
  framebuffer.resize(1024, 6);
  EXPECT_EQ(framebuffer.stride(), sim::row_stride(1024));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(framebuffer.row(0)) % 64, 0u);
  for (const sim::Pixel p : framebuffer.packed()) {
    ASSERT_EQ(p, 0u);
  }
  framebuffer.fill(0, 0, 1024, 6, sim::kWhite);
  framebuffer.fill(3, 2, 9, 5, 0x123456u);
  const sim::Framebuffer copy = framebuffer;
  EXPECT_EQ(copy.packed(), framebuffer.packed());
  EXPECT_EQ(copy.pixel(1023, 5), sim::kWhite);
  EXPECT_EQ(copy.pixel(3, 2), 0x123456u);
  EXPECT_EQ(copy.pixel(9, 2), sim::kWhite);

  framebuffer.resize(0, 10);
  EXPECT_EQ(framebuffer.stride(), 0);
  EXPECT_TRUE(framebuffer.packed().empty());
}

}  // namespace
