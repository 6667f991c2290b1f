// platformStartWriteFile's thread, for the backends that have threads.
#pragma once

// Makes the writing thread (platformPrepareWrites calls it), so that no
// frame makes it.
void startBackgroundWriter();

// Wakes the writer for a write platformStartWriteFile handed over; the
// backends call it as they wait between frames.
void startHandedOverWrite();

// Waits while a write is in flight; the result stays to be taken.
void waitForBackgroundWrite();
