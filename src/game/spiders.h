// Spiders walking the corridors at random.
#pragma once

// Play step 8, every frame: each active spider chooses a direction at a cell, or
// walks 2 px on along its step.
void wanderSpiders();
