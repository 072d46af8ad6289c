/*
 * Runs each hook of the headless front first and then, if one is due, gives the browser a turn.
 * Turns are timed by the host's steady clock, not the script's virtual one. Drawing needs the PC
 * that attach stores, so no turn is given before it.
 */
#include "host/web/web_script_front.h"

#include "game/game.h"
#include "host/common/steady_time.h"

std::unique_ptr<WebScriptFront> WebScriptFront::create(const Options& options, std::string& error) {
    Script script;
    // Without a script option the front runs on an empty script.
    if (options.script && !load_script(*options.script, script, error)) return nullptr;
    auto front = std::make_unique<WebScriptFront>(options, std::move(script));
    if (!front->page_.install_starting_files(error)) return nullptr;
    return front;
}

WebScriptFront::WebScriptFront(const Options& options, Script script)
    : HeadlessFront(options, std::move(script)),
      page_(options.dir.value_or(std::filesystem::current_path())) {}

void WebScriptFront::attach(Game& game) {
    HeadlessFront::attach(game);
    // Borrowed from the game, which must outlive the calls that draw.
    pc_ = &game.pc;
    show();
}

uint64_t WebScriptFront::time_of_day_us() {
    // Read before the turn, so the caller gets the time from before the browser ran.
    const uint64_t now = HeadlessFront::time_of_day_us();
    give_the_page_a_turn();
    return now;
}

void WebScriptFront::keyboard_empty(Pc& pc) {
    HeadlessFront::keyboard_empty(pc);
    give_the_page_a_turn();
}

void WebScriptFront::frame_presented(Pc& pc) {
    HeadlessFront::frame_presented(pc);
    give_the_page_a_turn();
}

void WebScriptFront::busy_wait(Pc& pc, uint32_t loop_iterations) {
    HeadlessFront::busy_wait(pc, loop_iterations);
    give_the_page_a_turn();
}

// The virtual clock runs as fast as the program does; now and then the canvas shows where it has got to
// and the browser has a turn.
void WebScriptFront::give_the_page_a_turn() {
    if (!pc_) return;
    const uint64_t now = steady_ns();
    if (!page_.turn_due(now)) return;
    show();
    page_.save_changed_files(now);
    // Comes last because it restarts the count to the next turn.
    page_.sleep_ms(0);
}

void WebScriptFront::show() {
    render_screen(*pc_, image_);
    page_.show(image_);
}

bool WebScriptFront::write_shot(const std::filesystem::path& file) {
    // The canvas may lag behind by up to a turn, so it is drawn afresh before it is kept.
    show();
    page_.keep_shot(file.filename().string());
    return true;
}

int WebScriptFront::finish(Game& game) {
    const int status = HeadlessFront::finish(game);
    // Leaves the final screen on the canvas, even if no turn was due.
    show();
    return status;
}
