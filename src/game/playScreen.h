// The Play screen's frame function.
#pragma once

void playFrame();
// Between frames: after a level starts, its panel is drawn ahead; true when
// it drew. Moves nothing.
bool playIdle();
