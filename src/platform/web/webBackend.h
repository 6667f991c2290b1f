// What the browser backend's files share: the page's side of each service,
// written in JavaScript (webLibrary.js) and called from here. The game sees
// only platform/platform.h.
#pragma once

#include <cstdint>

#include "platform/platform.h"

extern "C" {
// Milliseconds of performance.now() on the page's time origin, wrapped at 2^32.
uint32_t zd_ticks();

// The canvas: false when the page has none to draw on.
int zd_display_open();
// A new picture is in display memory: the page shows it at its next animation
// frame, widened then by zdWidenPicture (webDisplay.cpp).
void zd_display_present();

// Sound: the page keeps its own copy of the bytes and decodes it once.
int zd_sound_register(const uint8_t* wav, uint32_t size);
void zd_sound_play(int id);
void zd_sound_stop();
void zd_sound_release();

// Files: makes the saved folder persistent (flushes merge); tells the player
// when a save could not be written or kept.
void zd_files_flush();
void zd_files_report_unsaved();
// 1 when the saved folder is the one of a game an input script drives.
int zd_files_script_folder();
// A folder stands where the high-score file goes and cannot be taken away.
void zd_files_report_in_the_way(const char* path);

// The name entry's typing: while on, keys that type send characters.
void zd_text_entry(int on);

// The next frame turn (zdFrameTurn) in `ms` milliseconds; no more turns.
void zd_frames_schedule(uint32_t ms);
void zd_frames_stop();

// The page: the progress the tests watch, a problem to show.
void zd_publish(int framesRun, int ready, int finished, double frameMs);
void zd_report_problem(const char* message);

// The world board's panel (src/boardPage/).
void zd_board_record(const char* lines);
void zd_board_game_ended(int score, int level, int firstFrame, int lastFrame);
void zd_page_screen_shown(int screen);
void zd_board_name_filed(const char* name);
}

// The folders of the virtual file system: the game's files, preloaded and
// read-only, and the saved folder that lasts (IndexedDB) for the scores.
constexpr const char* kWebDataFolder = "/zelbydog/";
constexpr const char* kWebSaveFolder = "/zelbydog-save/";
// Where a game an address's input script drives keeps its scores, so a link
// never files scores into the player's table (webStorage.js chooses).
constexpr const char* kWebScriptSaveFolder = "/zelbydog-script-save/";
