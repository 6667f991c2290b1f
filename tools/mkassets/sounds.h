// The four clips of the game, synthesized from fixed recipes.
#pragma once

#include "synth.h"

Sound makeBark();    // Bark.wav: a voiced "arf" with a formant sweep
Sound makeClick();   // Click.wav: a menu tick with a sharp edge
Sound makeYelp();    // Dogdie.wav: a short hurt yip: a rasp, a leap up, a whine down
Sound makeJingle();  // stole.wav: four quick ascending bell notes
