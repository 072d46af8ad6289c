// The art tools' encoder: the rules of the two span formats that the art itself cannot be trusted to keep.
#include <gtest/gtest.h>

#include "art/canvas.h"
#include "art/error.h"
#include "art/span_encoder.h"

namespace {

using art::Canvas;
using art::make_cell;

TEST(SpanEncoder, HeaderSpansAndEndMark) {
    Canvas c(0, 0, 9, 9);
    c.fill_rect(2, 3, 4, 3, make_cell(3, 15));
    c.fill_rect(6, 3, 6, 3, make_cell(1, 9));
    c.fill_rect(3, 4, 3, 4, make_cell(2, 4));
    const std::vector<uint8_t> bytes = art::encode_span_image(c, 5, 5, "test");
    // After two header bytes each span takes three: control, first and last column relative to the
    // anchor as signed bytes. Columns 2 to 4 around anchor 5 become FDh and FFh, -3 and -1. The
    // control's top bit marks the first span of a row, so BFh and A4h have it and 19h does not.
    const std::vector<uint8_t> expected{3, 3, 0xBF, 0xFD, 0xFF, 0x19, 1, 1, 0xA4, 0xFE, 0xFE, 0xAA};
    EXPECT_EQ(bytes, expected);
}

TEST(SpanEncoder, ARowNeverStartsWithTheEndMark) {
    Canvas c(0, 0, 9, 0);
    c.fill_rect(0, 0, 1, 0, make_cell(2, 10));  // would be control AAh
    c.fill_rect(5, 0, 6, 0, make_cell(3, 15));
    const std::vector<uint8_t> bytes = art::encode_span_image(c, 0, 0, "test");
    ASSERT_EQ(bytes.size(), 2u + 6 + 1);
    // The spans swap places: the white one opens the row, and the other follows as 2Ah, without
    // the top bit that would make it AAh.
    EXPECT_EQ(bytes[2], 0xBF);
    EXPECT_EQ(bytes[5], 0x2A);

    Canvas only(0, 0, 3, 0);
    only.fill_rect(0, 0, 3, 0, make_cell(2, 10));
    // A row with a single span leaves nothing to swap with, so the encoder must refuse it.
    EXPECT_THROW(art::encode_span_image(only, 0, 0, "test"), art::ArtError);
}

TEST(SpanEncoder, RefusesGapsAndFarReaches) {
    Canvas gap(0, 0, 3, 3);
    gap.set(0, 0, make_cell(3, 15));
    // Row 1 stays empty, and a row start can only step down by one row.
    gap.set(0, 2, make_cell(3, 15));
    EXPECT_THROW(art::encode_span_image(gap, 0, 0, "test"), art::ArtError);

    Canvas wide(0, 0, 300, 0);
    wide.fill_rect(0, 0, 300, 0, make_cell(3, 15));
    EXPECT_THROW(art::encode_span_image(wide, 150, 0, "test"), art::ArtError);  // -150 is out of reach
}

TEST(PictureFileEncoder, FirstRowOnTheStartRowThenRowSteps) {
    Canvas c(0, 8, 319, 9);
    c.fill_rect(0, 8, 319, 8, make_cell(1, 9));
    c.fill_rect(10, 9, 300, 9, make_cell(3, 15));
    const std::vector<uint8_t> bytes = art::encode_picture_file(c, 8, "test");
    // Columns here are absolute 16-bit words, low byte first: 3Fh, 01h is 319. The first row lies
    // on the given start row, so its control 19h lacks the top bit; BFh then steps to row 9.
    const std::vector<uint8_t> expected{0x19, 0, 0, 0x3F, 1, 0xBF, 10, 0, 0x2C, 1, 0xAA};
    EXPECT_EQ(bytes, expected);

    Canvas hole(0, 0, 319, 2);
    hole.set(0, 0, make_cell(3, 15));
    hole.set(0, 2, make_cell(3, 15));
    EXPECT_THROW(art::encode_picture_file(hole, 0, "test"), art::ArtError);
}

}  // namespace
