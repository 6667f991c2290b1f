// The dog's walking animation and its picture in the play area: the dog, the
// fight cloud over it, or the small dog of the map view.
#pragma once

// Flips animFrame within its heading's pair every fourth frame of a walk.
void tickDogAnimation();
// Draws the dog as the current view and fight show it.
void drawDogSprite();
