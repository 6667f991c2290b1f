// The version of the game's rules: what a frame does to the state, as the
// replays' hash logs pin it. It moves only when a change makes some recorded
// game play differently; new art, or a field added to the state, keeps it.
// Recordings and hash logs carry it, and the world board ranks each version's
// games on a board of their own.
#pragma once

constexpr int kRulesVersion = 1;
