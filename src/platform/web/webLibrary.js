// The page's side of the platform calls (see webBackend.h). The objects they
// use (zdDisplay, zdAudio, zdStorage, zdPage) come from the --pre-js files.
mergeInto(LibraryManager.library, {
  // The page's time origin makes the start-up seed differ from visit to visit.
  // It is read once: reading it costs more than the clock, and it never moves.
  zd_ticks__postset: 'var zdTimeOrigin = performance.timeOrigin;',
  zd_ticks: function () {
    return Math.floor(zdTimeOrigin + performance.now()) % 4294967296 >>> 0;
  },

  zd_display_open: function () {
    return zdDisplay.open() ? 1 : 0;
  },

  zd_display_present: function () {
    zdDisplay.present();
  },

  zd_sound_register: function (wav, size) {
    return zdAudio.register(HEAPU8.slice(wav, wav + size));
  },

  zd_sound_play: function (id) {
    zdAudio.play(id);
  },

  zd_sound_stop: function () {
    zdAudio.stop();
  },

  zd_sound_release: function () {
    zdAudio.release();
  },

  zd_files_flush: function () {
    zdStorage.flush();
  },

  zd_files_report_unsaved: function () {
    zdStorage.reportUnsaved();
  },

  zd_files_script_folder: function () {
    return zdStorage.folder === zdStorage.scriptFolder ? 1 : 0;
  },

  zd_files_report_in_the_way: function (path) {
    zdStorage.reportInTheWay(UTF8ToString(path));
  },

  zd_text_entry: function (on) {
    zdInput.setTextEntry(!!on);
  },

  zd_frames_schedule: function (ms) {
    zdFrames.schedule(ms);
  },

  zd_frames_stop: function () {
    zdFrames.stop();
  },

  zd_publish: function (framesRun, ready, finished, frameMs) {
    zdPage.publish(framesRun, !!ready, !!finished, frameMs);
  },

  zd_board_record: function (lines) {
    zdBoard.record(UTF8ToString(lines));
  },

  zd_board_game_ended: function (score, level, firstFrame, lastFrame) {
    zdBoard.gameEnded(score, level, firstFrame, lastFrame);
  },

  zd_page_screen_shown: function (screen) {
    zdPage.screenShown(screen);
  },

  zd_board_name_filed: function (name) {
    zdBoard.nameFiled(UTF8ToString(name));
  },

  zd_report_problem: function (message) {
    zdPage.showProblem(UTF8ToString(message));
  },
});
