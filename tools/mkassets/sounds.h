// The four clips of the game, synthesized from fixed recipes.
#pragma once

#include "synth.h"

Sound makeBark();    // Bark.wav: a rough, breathy bark with a formant sweep
Sound makeClick();   // Click.wav: a dry menu tick
Sound makeYelp();    // Dogdie.wav: a short hurt yip that rises and falls
Sound makeJingle();  // stole.wav: four soft ascending bell notes
