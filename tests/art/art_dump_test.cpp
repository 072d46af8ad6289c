// The art dump writes its contact sheets, and says so when it cannot.
#include "host/headless/art_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs of other checkouts share the temporary folder: each run writes into its own.
fs::path own_temp(const std::string& name) {
    return fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
}

bool is_png(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    return in && std::string(signature + 1, 3) == "PNG";
}

// Run from the build's game directory, as a player's directory holds the picture files.
TEST(ArtDump, WritesEverySheetInBothPalettes) {
    const fs::path dir = own_temp("aerodrome_art_dump");
    fs::remove_all(dir);
    const fs::path here = fs::current_path();
    fs::current_path(AERO_BUILT_GAME_DIR);
    const int result = dump_art(dir);
    fs::current_path(here);
    ASSERT_EQ(result, 0);
    for (const char* palette : {"cga_", "ega_"})
        for (const char* sheet :
             {"data_area", "cockpit_pieces", "cockpit_british", "cockpit_german", "effects", "awards",
              "bank_0", "bank_1", "bank_2", "bank_3", "range", "TITLE", "SIDE", "BUNIF", "GUNIF", "CRASH"})
            EXPECT_TRUE(is_png(dir / (std::string(palette) + sheet + ".png"))) << palette << sheet;
    fs::remove_all(dir);
}

TEST(ArtDump, ReportsADirectoryItCannotMake) {
    const fs::path file = own_temp("aerodrome_art_dump_file");
    std::ofstream(file) << "x";
    EXPECT_EQ(dump_art(file / "sheets"), 1);
    fs::remove(file);
}

}  // namespace
