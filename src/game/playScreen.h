// The Play screen's frame function.
#pragma once

void playFrame();
