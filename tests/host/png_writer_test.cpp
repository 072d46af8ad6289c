#include "host/common/png_writer.h"

#include <gtest/gtest.h>

#include "png_decoder.h"

TEST(PngWriter, KnownChecksums) {
    const std::string text = "123456789";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_EQ(crc32(bytes), 0xCBF43926u);
    EXPECT_EQ(adler32(bytes), 0x091E01DEu);
}

TEST(PngWriter, TinyImageRoundTrips) {
    RgbImage image(3, 2);
    image.set(0, 0, 0xFF0000);
    image.set(1, 0, 0x00FF00);
    image.set(2, 1, 0x55FFFF);
    std::string error;
    const RgbImage back = decode_stored_png(encode_png(image), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgb, image.rgb);
}

TEST(PngWriter, ImagesLargerThanOneStoredBlockRoundTrip) {
    RgbImage image(640, 200);  // 384,200 bytes of rows: six stored blocks
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x)
            image.set(x, y, static_cast<uint32_t>(x * 7 + y * 13) * 2654435761u & 0xFFFFFF);
    }
    std::string error;
    const RgbImage back = decode_stored_png(encode_png(image), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.rgb, image.rgb);
}
