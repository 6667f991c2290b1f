// Keys shared by the front-end screens: the confirming press and the list cursor.
#pragma once

#include <cstdint>

// ButtonA, else ButtonB, else Start: takes only the first latched press.
bool takeConfirmPress();

// Takes the Up and Down releases and moves a list cursor between 0 and last,
// clicking on every step that moves it.
void takeListReleases(int32_t& selection, int32_t last);
