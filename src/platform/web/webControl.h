// What the browser host may ask of the browser backend besides platform.h:
// its frame rhythm and what it tells the page.
#pragma once

#include <cstdint>

// Frame turns: `turn` runs at once, and then whenever the time it asked for
// with webScheduleFrameTurn has passed and the page is visible and not
// paused, until webStopFrameTurns; `paused` when the page pauses the game.
// Each call returns at once.
using WebFrameCallback = void (*)();
void webRunFrameTurns(WebFrameCallback turn, WebFrameCallback paused);
void webScheduleFrameTurn(uint32_t ms);
void webStopFrameTurns();

// Published on the page as window.zelbydog, for players' tools and tests.
struct WebProgress {
  int32_t framesRun;
  bool ready;      // start-up has finished and frames run
  bool finished;   // no more frames will run (frame count reached, or the game ended)
  double frameMs;  // time spent in frame turns so far
};
void webPublishProgress(const WebProgress& progress);

// Tells the player, on the page, why the game cannot go on.
void webReportProblem(const char* message);

// The world board's side of the page (src/boardPage/): the session's recording,
// appended line by line as it is made; a game that left play for its table
// (its first frame of play in the session, as `zelbydog-headless --games`
// counts it, and its last); the name filed on the game's keyboard; and how
// many frames a pacing step runs while a run is watched (0 holds it, 1, 2 or 4).
void webRecordLines(const char* lines);
void webGameEnded(int32_t score, int32_t level, int32_t firstFrame, int32_t lastFrame);
void webNameFiled(const char* name);
int webWatchSpeed();
// The screen the game went on to (a ScreenId), which the page announces and
// by which it knows whether a game is being played.
void webScreenShown(int32_t screen);
