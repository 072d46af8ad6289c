/*
 * Builds a small nested dump and compares the whole text, so field order, commas and escaping are
 * all pinned at once.
 */
#include "shell/state_dump.h"

#include <gtest/gtest.h>

TEST(StateDump, WritesNestedRecordsAndBoundedNames) {
    StateDump dump;
    const uint8_t name[4] = {'A', '"', 'B', 'C'};  // no zero byte: stops at the capacity
    const int16_t xs[3] = {1, -2, 3};
    dump.begin_object();
    dump.field("frame_count", 7);
    dump.text("name", name, sizeof name);
    dump.numbers("xs", xs, 3);
    dump.begin_array("table");
    // Only the second object gets a comma before it, and the field after the nested array closes
    // correctly.
    dump.begin_object();
    dump.field("life", 0);
    dump.end_object();
    dump.begin_object();
    dump.field("life", 255);
    dump.end_object();
    dump.end_array();
    dump.end_object();
    EXPECT_EQ(dump.json(),
              R"({"frame_count":7,"name":"A\"BC","xs":[1,-2,3],"table":[{"life":0},{"life":255}]})");
}
