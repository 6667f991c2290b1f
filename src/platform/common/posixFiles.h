// File services shared by the desktop and headless backends.
#pragma once

#include <cstddef>

// The folder of the running executable, with a trailing '/'. False if it does
// not fit or cannot be found.
bool posixExecutableFolder(char* out, size_t capacity);

// The file a write that replaces `path` must replace: path itself, or the
// file a link there leads to (a link is written through, never replaced).
// False with the reason when the link leads nowhere or the file there is
// one this user could not write.
bool posixReplacementTarget(const char* path, char* out, size_t capacity, const char** why);

// From now on every save fails with `why` and counts as lost: the table is
// another copy's to write (something stands where its lock belongs).
void posixWithholdSaves(const char* why);
