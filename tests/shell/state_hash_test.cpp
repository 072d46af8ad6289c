// The frame's state hash walks exactly the fields of the trace, in their order, so that a single changed
// field can be traced back to its name and value.
#include "shell/state_hash.h"

#include <gtest/gtest.h>

#include <functional>

#include "career/mission_setup.h"
#include "game/game.h"
#include "shell/game_dump.h"
#include "shell/state_dump.h"
#include "support/fake_host.h"

namespace {

// The busiest mission set up, with something in every kind of table.
struct Mission {
    Mission() : pc(host), game(pc) {
        game.career.mission.mission_number = 3;  // The Hornet's Nest
        mission_setup(game);
        game.world.bullet_table[2].x = -1234;
        game.world.smoke_table[24].life = 7;
        game.platform.sound_restart = 1;
    }
    FakeHost host;
    Pc pc;
    Game game;
};

std::vector<TraceField> trace_fields(const Game& game) {
    TraceFields fields;
    dump_frame_trace(game, fields);
    return fields.fields;
}

}  // namespace

TEST(StateHash, TheHashTakesTheTracesFieldsInTheTracesOrder) {
    Mission m;
    const std::vector<TraceField> fields = trace_fields(m.game);
    StateDump json;
    dump_frame_trace(m.game, json);
    // Each field's leaf name and value appear in the JSON line one after the other.
    size_t at = 0;
    for (const TraceField& f : fields) {
        const std::string leaf = f.name.substr(f.name.find_last_of('.') + 1);
        const std::string text = "\"" + leaf + "\":" + std::to_string(f.value);
        const size_t found = json.json().find(text, at);
        ASSERT_NE(found, std::string::npos) << f.name << " after byte " << at;
        at = found + text.size();
    }
    EXPECT_GT(fields.size(), 900u);  // the table records of twelve fields each, and the rest
    EXPECT_LT(fields.size(), StateHash::kTabledPlaces);
    EXPECT_EQ(fields[0].name, "joystick_present");
    EXPECT_EQ(fields[fields.size() - 1].name, "struck_low");

    StateHash one_by_one;
    for (const TraceField& f : fields) one_by_one.field("", f.value);
    EXPECT_EQ(frame_trace_hash(m.game), one_by_one.value());
}

TEST(StateHash, AChangeOfOneFieldAloneIsTracedBackToItAndNoOther) {
    Mission m;
    const uint64_t recorded = frame_trace_hash(m.game);
    struct Case {
        const char* name;
        std::function<void(Game&)> change;
        int64_t recorded_minus_now;
    };
    const std::vector<Case> cases = {
        {"object_table[4].x", [](Game& g) { g.world.object_table[4].x += 300; }, -300},
        {"smoke_table[24].life", [](Game& g) { g.world.smoke_table[24].life = 0; }, 7},
        {"random_index", [](Game& g) { ++g.math.random_index; }, -1},
        {"tone_end_tick", [](Game& g) { g.platform.tone_end_tick = 65535; }, -65535},
    };
    for (const Case& c : cases) {
        Mission changed;
        c.change(changed.game);
        const uint64_t now = frame_trace_hash(changed.game);
        ASSERT_NE(now, recorded) << c.name;
        const std::vector<TraceField> fields = trace_fields(changed.game);
        int explained = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            const int64_t d = StateHash::one_field_difference(recorded, now, i);
            if (d == 0 || d < fields[i].low - fields[i].value || d > fields[i].high - fields[i].value)
                continue;
            ++explained;
            EXPECT_EQ(fields[i].name, c.name);
            EXPECT_EQ(d, c.recorded_minus_now) << c.name;
        }
        EXPECT_EQ(explained, 1) << c.name;
    }
}
