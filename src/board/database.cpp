/*
 * Runs the same SQL text on SQLite or PostgreSQL: open picks the side once, and later calls go by
 * whether pg_ is set. script hands its text straight to the library, while query empties the
 * caller's rows and uses a prepared statement cached per SQL text, so changing values belong in
 * the parameters, not in the text. The caches have no lock and SQLite is opened without its own
 * mutex, so a Database must be used by one thread at a time. The destructor releases whatever open
 * managed to create.
 */
#include "board/database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

constexpr int kBusyMilliseconds = 10000;

std::string sqliteError(sqlite3* db, const std::string& what) {
  return what + ": " + sqlite3_errmsg(db);
}

// Matches by name, so params[0] fills $1 wherever the SQL has it, even twice.
bool bindSqlite(sqlite3_stmt* statement, const std::vector<SqlValue>& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    const std::string name = "$" + std::to_string(i + 1);
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) continue;  // a parameter the statement does not use
    const SqlValue& v = params[i];
    int status = SQLITE_OK;
    if (v.kind == SqlValue::Kind::Null) status = sqlite3_bind_null(statement, index);
    if (v.kind == SqlValue::Kind::Integer) status = sqlite3_bind_int64(statement, index, v.integer);
    if (v.kind == SqlValue::Kind::Text) {
      // SQLITE_TRANSIENT makes SQLite copy the text, so params may go away after the call.
      status = sqlite3_bind_text(statement, index, v.text.data(), static_cast<int>(v.text.size()),
                                 SQLITE_TRANSIENT);
    }
    if (status != SQLITE_OK) return false;
  }
  return true;
}

}  // namespace

bool isPostgresAddress(const std::string& where) {
  return where.rfind("postgresql:", 0) == 0 || where.rfind("postgres:", 0) == 0;
}

std::unique_ptr<Database> Database::open(const std::string& where, std::string* error) {
  std::unique_ptr<Database> db(new Database);
  if (isPostgresAddress(where)) {
    const bool bare = where == "postgresql:" || where == "postgres:";
    db->pg_ = PQconnectdb(bare ? "" : where.c_str());
    // A failed connection still leaves an object in pg_ that holds the message and needs PQfinish.
    // Returning destroys db, which does that; a failed SQLite open below leaves its handle to be
    // closed the same way.
    if (PQstatus(db->pg_) != CONNECTION_OK) {
      *error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(db->pg_);
      return nullptr;
    }
    return db;
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(where.c_str(), &db->lite_, flags, nullptr) != SQLITE_OK) {
    *error = sqliteError(db->lite_, "cannot open the database " + where);
    return nullptr;
  }
  sqlite3_busy_timeout(db->lite_, kBusyMilliseconds);
  // WAL: readers never wait for the one writer; NORMAL sync is still safe
  // against a crash of the process (a power cut may lose the last commits).
  if (!db->script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;",
                  error)) {
    return nullptr;
  }
  return db;
}

Database::~Database() {
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones.
  for (auto& [sql, statement] : liteStatements_) sqlite3_finalize(statement);
  if (lite_ != nullptr) sqlite3_close(lite_);
  if (pg_ != nullptr) PQfinish(pg_);
}

bool Database::script(const std::string& sql, std::string* error) {
  if (pg_ != nullptr) {
    PGresult* result = PQexec(pg_, sql.c_str());
    // For several statements in one string this is the last result; an error ends the run, so it
    // is then the failed statement's.
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) *error = PQresultErrorMessage(result);
    PQclear(result);
    return ok;
  }
  char* message = nullptr;
  if (sqlite3_exec(lite_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  *error = message != nullptr ? message : "SQLite failed";
  sqlite3_free(message);
  return false;
}

bool Database::query(const std::string& sql, const std::vector<SqlValue>& params,
                     std::vector<SqlRow>* rows, std::string* error) {
  if (rows != nullptr) rows->clear();
  return pg_ != nullptr ? queryPostgres(sql, params, rows, error)
                        : querySqlite(sql, params, rows, error);
}

bool Database::querySqlite(const std::string& sql, const std::vector<SqlValue>& params,
                           std::vector<SqlRow>* rows, std::string* error) {
  // A reference into the map, so preparing fills the cache entry itself. When preparing fails the
  // entry is erased again, which keeps null statements out of the cache.
  sqlite3_stmt*& statement = liteStatements_[sql];
  if (statement == nullptr && sqlite3_prepare_v3(lite_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                                                 &statement, nullptr) != SQLITE_OK) {
    *error = sqliteError(lite_, "cannot prepare");
    liteStatements_.erase(sql);
    return false;
  }
  // A reset keeps the old bindings, so both calls are needed: otherwise a parameter not passed
  // this time would keep its value from the previous call.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (!bindSqlite(statement, params)) {
    *error = sqliteError(lite_, "cannot bind");
    return false;
  }
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    // Rows read before the failure stay in *rows, so callers must go by the return value.
    if (step != SQLITE_ROW) {
      *error = sqliteError(lite_, "query failed");
      sqlite3_reset(statement);
      return false;
    }
    // A caller that wants no rows still has the statement stepped to its end.
    if (rows == nullptr) continue;
    SqlRow row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
        row.emplace_back();
        continue;
      }
      // The text is asked for before its length because this call may convert the value, such as
      // the integer 42 to two characters, and the length must be that of the converted text.
      const unsigned char* text = sqlite3_column_text(statement, c);
      row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                   static_cast<size_t>(sqlite3_column_bytes(statement, c))));
    }
    rows->push_back(std::move(row));
  }
  sqlite3_reset(statement);
  return true;
}

bool Database::queryPostgres(const std::string& sql, const std::vector<SqlValue>& params,
                             std::vector<SqlRow>* rows, std::string* error) {
  // A server that restarted closed the connection: open it again, once.
  if (PQstatus(pg_) == CONNECTION_BAD) {
    // Prepared statements belong to the server's session, so the new one knows none of the old
    // names. Emptying the map makes each SQL text prepare again, with names starting over at s0.
    PQreset(pg_);
    pgStatements_.clear();
    if (PQstatus(pg_) != CONNECTION_OK) {
      *error = std::string("lost the PostgreSQL connection: ") + PQerrorMessage(pg_);
      return false;
    }
  }
  auto found = pgStatements_.find(sql);
  if (found == pgStatements_.end()) {
    // The count so far gives a fresh name: s0, s1, s2. Names stay unique because an entry is added
    // only after a successful prepare and entries are removed only all together.
    const std::string name = "s" + std::to_string(pgStatements_.size());
    PGresult* prepared = PQprepare(pg_, name.c_str(), sql.c_str(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    if (!ok) *error = PQresultErrorMessage(prepared);
    PQclear(prepared);
    if (!ok) return false;
    found = pgStatements_.emplace(sql, name).first;
  }
  // texts owns the characters that values points to. It has its full size from the start, so no
  // string moves after its c_str() is taken. A pointer left null is sent as NULL.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].kind == SqlValue::Kind::Null) continue;
    texts[i] = params[i].kind == SqlValue::Kind::Integer ? std::to_string(params[i].integer)
                                                         : params[i].text;
    values[i] = texts[i].c_str();
  }
  PGresult* result = PQexecPrepared(pg_, found->second.c_str(), static_cast<int>(params.size()),
                                    values.data(), nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    *error = PQresultErrorMessage(result);
    PQclear(result);
    return false;
  }
  if (rows != nullptr) {
    const int count = PQntuples(result);
    const int columns = PQnfields(result);
    for (int r = 0; r < count; ++r) {
      SqlRow row;
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(result, r, c)) {
          row.emplace_back();
        } else {
          row.emplace_back(std::string(PQgetvalue(result, r, c),
                                       static_cast<size_t>(PQgetlength(result, r, c))));
        }
      }
      rows->push_back(std::move(row));
    }
  }
  PQclear(result);
  return true;
}
