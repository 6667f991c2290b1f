// platformStartWriteFile's thread, for the backends that have threads.
#pragma once

// Makes the writing thread (platformPrepareWrites calls it), so that no
// frame makes it.
void startBackgroundWriter();

// Waits while a write is in flight; the result stays to be taken.
void waitForBackgroundWrite();
