/*
 * Encodes small, noisy and flat images with the program's writer and reads them back through
 * libpng, so the writer is judged by a decoder that shares none of its code. The decoder sets the
 * error text only when it fails, so each test starts with an empty string.
 */
#include "host/common/png_writer.h"

#include <gtest/gtest.h>

#include "png_decoder.h"

TEST(PngWriter, TinyImageRoundTrips) {
    RgbImage image(3, 2);
    image.set(0, 0, 0xFF0000);
    image.set(1, 0, 0x00FF00);
    image.set(2, 1, 0x55FFFF);
    std::string error;
    const RgbImage back = decode_png(encode_png(image), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgb, image.rgb);
}

TEST(PngWriter, NoisyImagesRoundTrip) {
    RgbImage image(640, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x)
            image.set(x, y, static_cast<uint32_t>(x * 7 + y * 13) * 2654435761u & 0xFFFFFF);
    }
    std::string error;
    const RgbImage back = decode_png(encode_png(image), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.rgb, image.rgb);
}

// A screen of a few flat colours, as the game draws them, takes a small part of its 192,000 bytes.
TEST(PngWriter, FlatScreensAreCompressed) {
    // One flat half and one half of 8-pixel squares give the compressor long repeats.
    RgbImage image(320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            image.set(x, y, y < 100 ? 0x55FFFF : (x / 8 + y / 8) % 2 ? 0xAA5500 : 0);
    const std::vector<uint8_t> png = encode_png(image);
    EXPECT_LT(png.size(), 4000u);
    std::string error;
    EXPECT_EQ(decode_png(png, error).rgb, image.rgb);
    EXPECT_EQ(error, "");
}

TEST(PngWriter, ADamagedFileIsReported) {
    std::vector<uint8_t> png = encode_png(RgbImage(4, 4));
    ASSERT_GT(png.size(), 40u);
    // The end chunk takes 12 bytes and the CRC before it 4, so 20 back from the end is still data.
    png[png.size() - 20] ^= 0xFF;  // inside the image data, before its CRC and the end chunk
    std::string error;
    decode_png(png, error);
    EXPECT_NE(error, "");
    decode_png({1, 2, 3}, error);
    EXPECT_NE(error, "");
}
