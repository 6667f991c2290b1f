// The four clips of the game, synthesized from fixed recipes.
#pragma once

#include "synth.h"

Sound makeBark();    // Bark.wav: a voiced "arf" with a formant sweep
Sound makeClick();   // Click.wav: a menu tick: a sharp edge ringing a small key
Sound makeYelp();    // Dogdie.wav: a hurt yelp: a leap up, a whine down, dying away
Sound makeJingle();  // stole.wav: four quick ascending bell notes
