/*
 * Each canvas row is cut into runs of one colour, and each run becomes a control byte holding the
 * cell followed by its first and last column. The top bit of the control byte marks the first span
 * of a row, so the order of spans within a row matters and is settled before anything is written.
 * Both encoders share this route and close with the end mark; they differ in how columns are
 * stored and in whether the first row carries the row bit.
 */
#include "art/span_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "art/error.h"

namespace art {
namespace {

struct Run {
    int first = 0;
    int last = 0;
    Cell cell = kEmpty;
};

// Neighbouring cells of one colour share a run, while a gap or a colour change starts another.
// Cells 4, 4, empty, 4 from column 0 give the runs 0..1 and 3..3.
std::vector<Run> runs_of_row(const Canvas& canvas, int y) {
    std::vector<Run> runs;
    for (int x = canvas.left(); x <= canvas.right(); ++x) {
        const Cell c = canvas.get(x, y);
        if (c == kEmpty) continue;
        if (!runs.empty() && runs.back().cell == c && runs.back().last == x - 1)
            runs.back().last = x;
        else
            runs.push_back({x, x, c});
    }
    return runs;
}

// Puts a run whose row-starting control byte is not the end mark at the front of the row.
void order_row_start(std::vector<Run>& runs, const std::string& name, int y) {
    // Cell 0x2A with the top bit set is 0xAA, which would read as the end of the data.
    const auto starts_well = [](const Run& r) { return static_cast<uint8_t>(0x80 | r.cell) != kEndMark; };
    const auto it = std::find_if(runs.begin(), runs.end(), starts_well);
    if (it == runs.end())
        fail(name, "row " + std::to_string(y) + " holds only CGA 2 / EGA 10 spans, which cannot start a row");
    // Only the chosen run moves to the front; those before it shift back one place and keep their
    // order.
    std::rotate(runs.begin(), it, it + 1);
}

bool is_signed_byte(int v) {
    return v >= -128 && v <= 127;
}

}  // namespace

std::vector<uint8_t> encode_span_image(const Canvas& canvas, int anchor_x, int anchor_y,
                                       const std::string& name) {
    // Bounds start crossed, so a canvas without cells leaves top above bottom and is caught below.
    int top = canvas.bottom() + 1, bottom = canvas.top() - 1;
    for (int y = canvas.top(); y <= canvas.bottom(); ++y)
        if (!runs_of_row(canvas, y).empty()) top = std::min(top, y), bottom = std::max(bottom, y);
    if (top > bottom) fail(name, "the picture is empty");
    const int rows_above = anchor_y - top + 1;
    if (!is_signed_byte(top - anchor_y) || !is_signed_byte(bottom - anchor_y))
        fail(name, "rows reach more than 127 from the anchor row");

    std::vector<uint8_t> out{static_cast<uint8_t>(static_cast<int8_t>(rows_above)), 0};
    int half_width = 0;
    for (int y = top; y <= bottom; ++y) {
        std::vector<Run> runs = runs_of_row(canvas, y);
        if (runs.empty()) fail(name, "row " + std::to_string(y) + " is empty inside the picture");
        order_row_start(runs, name, y);
        for (size_t i = 0; i < runs.size(); ++i) {
            const int a = runs[i].first - anchor_x, b = runs[i].last - anchor_x;
            if (!is_signed_byte(a) || !is_signed_byte(b))
                fail(name, "row " + std::to_string(y) + " reaches more than 127 columns from the anchor");
            half_width = std::max({half_width, std::abs(a), std::abs(b)});
            out.push_back(static_cast<uint8_t>((i == 0 ? 0x80 : 0) | runs[i].cell));
            out.push_back(static_cast<uint8_t>(static_cast<int8_t>(a)));
            out.push_back(static_cast<uint8_t>(static_cast<int8_t>(b)));
        }
    }
    // Known only after the last row; an offset of -128 gives 128, hence the cap.
    out[1] = static_cast<uint8_t>(std::min(half_width, 127));
    out.push_back(kEndMark);
    return out;
}

std::vector<uint8_t> encode_picture_file(const Canvas& canvas, int start_row, const std::string& name) {
    std::vector<uint8_t> out;
    // Low byte first: column 319 (0x013F) is written as 3F 01.
    const auto word = [&out](int v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    for (int y = start_row; y <= canvas.bottom(); ++y) {
        std::vector<Run> runs = runs_of_row(canvas, y);
        if (runs.empty()) fail(name, "row " + std::to_string(y) + " is empty; every row needs a span");
        order_row_start(runs, name, y);
        for (size_t i = 0; i < runs.size(); ++i) {
            const bool row_step = i == 0 && y != start_row;
            out.push_back(static_cast<uint8_t>((row_step ? 0x80 : 0) | runs[i].cell));
            word(runs[i].first);
            word(runs[i].last);
        }
    }
    out.push_back(kEndMark);
    return out;
}

}  // namespace art
