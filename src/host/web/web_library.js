// What the program calls in its page (web_page.cpp, web_speaker.cpp, web_front.cpp): each call goes to
// the page's own object, which page/aerodrome.js hands the program as Module.aeroPage.
mergeInto(LibraryManager.library, {
  aero_web_show: function (rgba, width, height) {
    Module.aeroPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  aero_web_keep_shot: function (name) {
    Module.aeroPage.keepShot(UTF8ToString(name));
  },
  aero_web_save_files__deps: ['$FS', '$IDBFS'],
  aero_web_save_files: function () {
    Module.aeroPage.saveFiles();
  },
  aero_web_ended: function (status) {
    Module.aeroPage.ended(status);
  },
  aero_web_toggle_fullscreen: function () {
    Module.aeroPage.toggleFullscreen();
  },
  aero_web_audio_rate: function () {
    return Module.aeroPage.audioRate();
  },
  aero_web_audio_play: function (samples, count) {
    Module.aeroPage.playAudio(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
  },
});
