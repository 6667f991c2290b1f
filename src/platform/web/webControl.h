// What the browser host may ask of the browser backend besides platform.h:
// its frame rhythm and what it tells the page.
#pragma once

#include <cstdint>

// Calls `callback` once per animation frame while the page is visible, from
// now until webStopAnimationFrames; returns at once.
using WebFrameCallback = void (*)();
void webRunEachAnimationFrame(WebFrameCallback callback);
void webStopAnimationFrames();

// Published on the page as window.zelbydog, for players' tools and tests.
struct WebProgress {
  int32_t framesRun;
  bool ready;        // start-up has finished and frames run
  bool finished;     // no more frames will run (frame count reached, or the game ended)
  double frameMs;    // time spent in frame turns so far
};
void webPublishProgress(const WebProgress& progress);

// Tells the player, on the page, why the game cannot go on.
void webReportProblem(const char* message);

// The game is driven by an input script: its scores go to a folder of their
// own, never to the player's (call before the game starts).
void webUseScriptSaveFolder();
