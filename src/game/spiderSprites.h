// Play step 5 of a play frame: the visible spiders, drawn in index order, each
// tested for contact with the dog right after it is drawn.
#pragma once

void drawSpiders();
