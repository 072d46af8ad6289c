// The browser front for tests: the headless front's script and virtual clock drive the program, so that the
// same script and clock give the same frames as there, and the page shows them on its canvas as it goes. A
// script's shots keep the canvas under their file names for the browser test to read back.
#pragma once

#include <memory>
#include <string>

#include "host/headless/headless_front.h"
#include "host/web/web_page.h"

class WebScriptFront : public HeadlessFront {
  public:
    // Reads the script and installs the starting files; nothing on a mistake, with the message.
    static std::unique_ptr<WebScriptFront> create(const Options& options, std::string& error);
    WebScriptFront(const Options& options, Script script);

    uint64_t time_of_day_us() override;
    void keyboard_empty(Pc& pc) override;
    void frame_presented(Pc& pc) override;
    void busy_wait(Pc& pc, uint32_t loop_iterations) override;

    void attach(Game& game) override;
    int finish(Game& game) override;

  protected:
    bool write_shot(const std::filesystem::path& file) override;

  private:
    void show();
    void give_the_page_a_turn();

    WebPage page_;
    Pc* pc_ = nullptr;
    ScreenImage image_;
};
