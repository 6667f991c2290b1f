// zelbydog-board admin: the board's keeper's commands, on the same database
// as the running boards (list runs, hide and unhide them, prune what is kept,
// print a ranking as the API shows it). Each action is logged with its reason,
// on stderr and in the database's moderation table.
#pragma once

extern const char* const kAdminUsage;

// argv[0] is "admin". The exit status: 0 done, 1 the database failed or an
// action changed fewer runs than named, 2 a command line not understood.
int runAdmin(int argc, char** argv);
