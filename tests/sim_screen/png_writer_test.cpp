// The screenshot writer: a palette PNG of as few bits as the colours allow, or 8-bit RGB beyond
// 256 colours, that libpng and ImageMagick read back pixel for pixel; and a clear failure where
// no file can be written.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/screen/framebuffer.h"
#include "tests/support/caller.h"
#include "tests/support/scratch_folder.h"

namespace {

std::vector<unsigned char> file_bytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return bytes;
  }
  int c = 0;
  while ((c = std::fgetc(file)) != EOF) {
    bytes.push_back(static_cast<unsigned char>(c));
  }
  (void)std::fclose(file);  // read only
  return bytes;
}

// A picture of `colours` different colours, in rows that repeat and rows that change, so that
// both a row packed afresh and a row taken over from the one above are read back.
sim::Framebuffer picture(int width, int height, int colours) {
  sim::Framebuffer framebuffer;
  framebuffer.resize(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int n = (y % 3 == 1 ? (y - 1) * width + x : y * width + x) % colours;
      framebuffer.row(y)[x] =
          static_cast<sim::Pixel>((n * 37 % 256) << 16 | (n / 7) << 8 | n % 256);
    }
  }
  return framebuffer;
}

// The picture as libpng reads it back, as 8-bit RGB whatever the file holds.
std::vector<png_byte> read_back(const std::string& path, int width, int height,
                                tests::Caller caller = {}) {
  const tests::CallerTrace trace(caller);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  EXPECT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(width));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(height));
  return rgb;
}

std::vector<png_byte> rgb_of(const sim::Framebuffer& framebuffer) {
  std::vector<png_byte> rgb;
  for (const sim::Pixel p : framebuffer.packed()) {
    rgb.push_back(static_cast<png_byte>(p >> 16));
    rgb.push_back(static_cast<png_byte>(p >> 8));
    rgb.push_back(static_cast<png_byte>(p));
  }
  return rgb;
}

struct Format {
  int colours;
  int bit_depth;
  int colour_type;  // 3: palette, 2: RGB
};

void PrintTo(const Format& f, std::ostream* os) {
  *os << f.colours << " colours";
}

class PngFormat : public tests::ScratchFolderTest, public ::testing::WithParamInterface<Format> {
 protected:
  PngFormat() : ScratchFolderTest("png_format") {}
};

class PngWriter : public tests::ScratchFolderTest {
 protected:
  PngWriter() : ScratchFolderTest("png_writer") {}
};

TEST_P(PngFormat, TakesTheFewestBitsThatHoldTheColoursAndReadsBackExactly) {
  const Format f = GetParam();
  // 23 pixels wide, so a packed row ends in a part-filled byte at every depth.
  const sim::Framebuffer framebuffer = picture(23, 40, f.colours);
  const std::string path = this->path("screen.png");
  std::string error = "untouched";
  ASSERT_TRUE(sim::write_png(framebuffer, path, &error)) << error;

  // IHDR: width, height, bit depth, colour type, not interlaced.
  const std::vector<unsigned char> bytes = file_bytes(path);
  ASSERT_GE(bytes.size(), 33u);
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(bytes[19], 23);
  EXPECT_EQ(bytes[23], 40);
  EXPECT_EQ(bytes[24], f.bit_depth);
  EXPECT_EQ(bytes[25], f.colour_type);
  EXPECT_EQ(bytes[28], 0);
  EXPECT_EQ(read_back(path, 23, 40), rgb_of(framebuffer));
}

INSTANTIATE_TEST_SUITE_P(ByColourCount, PngFormat,
                         ::testing::Values(Format{1, 1, 3}, Format{2, 1, 3}, Format{3, 2, 3},
                                           Format{4, 2, 3}, Format{5, 4, 3}, Format{16, 4, 3},
                                           Format{17, 8, 3}, Format{256, 8, 3}, Format{257, 8, 2},
                                           Format{322, 8, 2}),
                         [](const ::testing::TestParamInfo<Format>& p) {
                           return "Colours" + std::to_string(p.param.colours);
                         });

TEST_F(PngWriter, ImageMagickReadsTheScreenshotBackPixelForPixel) {
  ASSERT_EQ(std::system("command -v convert >/dev/null 2>&1"), 0)
      << "ImageMagick's convert is not installed (tools/install-deps native)";
  for (const int colours : {4, 300}) {
    SCOPED_TRACE(colours);
    const sim::Framebuffer framebuffer = picture(101, 37, colours);
    const std::string png = path("screen.png");
    const std::string raw = path("screen.rgb");
    ASSERT_TRUE(sim::write_png(framebuffer, png, nullptr));
    // ImageMagick's own temporary files go to the folder too, and are gone with it.
    ASSERT_EQ(std::system(("MAGICK_TEMPORARY_PATH='" + folder() + "' convert '" + png +
                           "' -depth 8 'rgb:" + raw + "'")
                              .c_str()),
              0);
    const std::vector<unsigned char> read = file_bytes(raw);
    EXPECT_EQ(std::vector<png_byte>(read.begin(), read.end()), rgb_of(framebuffer));
  }
}

TEST_F(PngWriter, FailsWithAMessageNamingTheFile) {
  sim::Framebuffer framebuffer;
  framebuffer.resize(4, 4);
  const std::string missing = path("no-such-directory/screen.png");
  std::string error;
  EXPECT_FALSE(sim::write_png(framebuffer, missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_FALSE(sim::write_png(framebuffer, missing, nullptr));

  sim::Framebuffer empty;
  empty.resize(0, 0);
  const std::string empty_path = path("empty.png");
  error.clear();
  EXPECT_FALSE(sim::write_png(empty, empty_path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(file_bytes(empty_path).empty()) << "no file for a screen without pixels";
}

}  // namespace
