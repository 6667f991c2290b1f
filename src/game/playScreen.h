// The Play screen's frame function.
#pragma once

void playFrame();
// Between frames: the map the next frame shows, drawn ahead; true when it drew.
bool playIdle();
