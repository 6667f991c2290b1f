// The board's schema as numbered migrations, each applied once per database:
// the schema_version table lists those applied. A new column or table is a
// new migration at the end of the list, never a change to an old one.
#pragma once

#include <string>

#include "board/database.h"

// The newest schema this board knows.
int knownSchemaVersion();

// Brings the database to knownSchemaVersion() under a lock (an advisory lock
// on PostgreSQL, a write transaction on SQLite), so boards started at once on
// an empty database make it once. False with a message, also when the
// database is newer than this board knows.
bool migrateSchema(Database& db, std::string* error);
