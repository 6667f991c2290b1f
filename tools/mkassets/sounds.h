// The four clips of the game, synthesized from fixed recipes.
#pragma once

#include "synth.h"

Sound makeBark();    // Bark.wav: a snap, a held chest vowel, a falling "woof"
Sound makeClick();   // Click.wav: a menu tick: a sharp edge ringing a small key
Sound makeYelp();    // Dogdie.wav: a hurt yelp: a leap up, a fall, over in 60 ms
Sound makeJingle();  // stole.wav: four quick ascending bell notes that ring on as a chord
