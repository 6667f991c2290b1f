// The four clips of the game, synthesized from fixed recipes.
#pragma once

#include "synth.h"

Sound makeBark();    // Bark.wav: a short noisy woof with a falling pitch
Sound makeClick();   // Click.wav: a dry menu tick
Sound makeYelp();    // Dogdie.wav: a hurt whine that rises and falls
Sound makeJingle();  // stole.wav: four bright ascending notes
