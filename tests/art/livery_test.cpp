// The aircraft as a player sees them: every view is one whole shape with nothing stray beside it, each side's
// aircraft wears one livery in its outside views, its cockpit and its wreck, and the three types differ in
// their main colour even in four CGA colours.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "art/span_walk.h"
#include "data/art_catalogue.h"
#include "data/image_areas.h"

namespace {

constexpr size_t kBritishAircraft = 0, kBalloon = 1, kGermanAircraft = 2, kTriplane = 3;

WalkedPicture bank_view(size_t entry, uint32_t n) {
    const uint16_t bank = image_bank_table[entry];
    const ImageArea a = image_area_bytes(bank);
    const uint16_t position = static_cast<uint16_t>(a.bytes[2 * n] | a.bytes[2 * n + 1] << 8);
    return walk_picture(bank, position).picture.value_or(WalkedPicture{});
}

WalkedPicture named(const char* name) {
    for (const ArtPicture& p : art_catalogue())
        if (std::strcmp(p.name, name) == 0)
            return walk_picture(p.area, p.position).picture.value_or(WalkedPicture{});
    ADD_FAILURE() << name << " is not in the catalogue";
    return {};
}

// The number of pieces a picture falls into, pixels touching at an edge or a corner being one piece.
int pieces(const WalkedPicture& p) {
    std::set<std::pair<int, int>> left;
    for (const WalkedSpan& s : p.spans)
        for (int x = s.first; x <= s.last; ++x) left.insert({x, s.row});
    int count = 0;
    while (!left.empty()) {
        ++count;
        std::vector<std::pair<int, int>> stack{*left.begin()};
        left.erase(left.begin());
        while (!stack.empty()) {
            const auto [x, y] = stack.back();
            stack.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (const auto it = left.find({x + dx, y + dy}); it != left.end()) {
                        stack.push_back(*it);
                        left.erase(it);
                    }
        }
    }
    return count;
}

using Usage = std::map<int, size_t>;  // pixels of each colour number

void add_usage(Usage& usage, const WalkedPicture& p, bool cga) {
    for (const WalkedSpan& s : p.spans)
        usage[cga ? (s.control >> 4) & 7 : s.control & 15] += static_cast<size_t>(s.last - s.first + 1);
}

int main_colour(const Usage& usage) {
    int best = -1;
    size_t most = 0;
    for (const auto& [colour, count] : usage)
        if (count > most) best = colour, most = count;
    return best;
}

int aircraft_colour(size_t entry, bool cga) {
    Usage usage;
    for (uint32_t n = 0; n < 37; ++n) add_usage(usage, bank_view(entry, n), cga);
    return main_colour(usage);
}

int picture_colour(const char* name, bool cga) {
    Usage usage;
    add_usage(usage, named(name), cga);
    return main_colour(usage);
}

TEST(Livery, EveryViewIsOneWholeShape) {
    for (size_t entry : {kBritishAircraft, kBalloon, kGermanAircraft, kTriplane})
        for (uint32_t n = 0; n < 37; ++n)
            EXPECT_EQ(pieces(bank_view(entry, n)), 1) << "bank " << entry << " view " << n;
}

// The colour an aircraft shows most in its 37 views is the one its own cockpit pieces show most, and on
// EGA the one the forward view paints the upper wing in (brown for a British pilot, red for a German).
TEST(Livery, EachSideWearsOneLiveryInsideAndOut) {
    struct Side {
        size_t entry;
        const char* pieces[5];
        int ega_wing;
    };
    for (const Side& side : {Side{kBritishAircraft,
                                  {"side_wing_british", "side_rim_british", "rear_cockpit_rim_british",
                                   "tail_unit_british", "wrecks[0]"},
                                  6},
                             Side{kGermanAircraft,
                                  {"side_wing_german", "side_rim_german", "rear_cockpit_rim_german",
                                   "tail_unit_german", "wrecks[1]"},
                                  4}})
        for (const bool cga : {true, false}) {
            SCOPED_TRACE(cga ? "CGA" : "EGA");
            const int livery = aircraft_colour(side.entry, cga);
            if (!cga) {
                EXPECT_EQ(livery, side.ega_wing) << "bank " << side.entry;
            }
            for (const char* piece : side.pieces) EXPECT_EQ(picture_colour(piece, cga), livery) << piece;
        }
}

// Friend and foe differ in colour on both adapters, and on CGA each of the three types has its own.
TEST(Livery, TypesTellApartByColour) {
    for (const bool cga : {true, false}) {
        const int british = aircraft_colour(kBritishAircraft, cga),
                  german = aircraft_colour(kGermanAircraft, cga), triplane = aircraft_colour(kTriplane, cga);
        EXPECT_NE(british, german) << (cga ? "CGA" : "EGA");
        EXPECT_NE(british, triplane) << (cga ? "CGA" : "EGA");
        if (cga) {
            EXPECT_NE(german, triplane);
        }
    }
}

}  // namespace
