#include "board/database.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "board/boardLog.h"

namespace {

constexpr int kBusyMilliseconds = 10000;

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

// Failures that pass by themselves: a busy or full database, a file that
// cannot be written just now.
bool sqliteTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

// By SQLSTATE class: connection lost (08), out of resources (53), the
// server shutting down or a statement timeout (57), a serialization clash or
// deadlock (40), a system or I/O error (58).
bool postgresTransient(const char* sqlState) {
  if (sqlState == nullptr || std::strlen(sqlState) != 5) return true;  // no answer at all
  for (const char* kind : {"08", "53", "57", "40", "58"}) {
    if (std::strncmp(sqlState, kind, 2) == 0) return true;
  }
  return std::strcmp(sqlState, "55P03") == 0;  // a lock not available
}

// libpq's settings, so that a server or a network that falls silent is
// noticed within the timeout; each only where the address and the
// environment do not set it.
struct PgDefault {
  const char* keyword;
  const char* environment;  // the variable that sets it instead, or null
  std::string value;
};

std::vector<PgDefault> postgresDefaults(int timeoutSeconds) {
  const int seconds = timeoutSeconds < 2 ? 2 : timeoutSeconds;  // libpq's least
  return {
      {"connect_timeout", "PGCONNECT_TIMEOUT", std::to_string(seconds)},
      {"keepalives", nullptr, "1"},
      {"keepalives_idle", nullptr, "5"},
      {"keepalives_interval", nullptr, "2"},
      {"keepalives_count", nullptr, "3"},
      {"tcp_user_timeout", nullptr, std::to_string(seconds * 1000)},
      {"application_name", "PGAPPNAME", "zelbydog-board"},
      // The server ends a statement a little before the board gives up on it,
      // so its own error comes back; notices are not the board's business.
      {"options", "PGOPTIONS",
       "-c statement_timeout=" + std::to_string(seconds * 1000 - 500) +
           " -c client_min_messages=warning"},
  };
}

PGconn* connectPostgres(const std::string& where, int timeoutSeconds) {
  const bool bare = where == "postgresql:" || where == "postgres:";
  const std::vector<PgDefault> defaults = postgresDefaults(timeoutSeconds);
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (const PgDefault& d : defaults) {
    if (d.environment != nullptr && std::getenv(d.environment) != nullptr) continue;
    keywords.push_back(d.keyword);
    values.push_back(d.value.c_str());
  }
  // Last, so that what the address says wins over the defaults above.
  keywords.push_back("dbname");
  values.push_back(bare ? "" : where.c_str());
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  return PQconnectdbParams(keywords.data(), values.data(), 1);
}

// The server's warnings into the board's log, one line each, not libpq's
// own several lines on stderr.
void logNotice(void*, const char* message) { logWarning(std::string("database: ") + message); }

}  // namespace

bool isPostgresAddress(const std::string& where) {
  return where.rfind("postgresql:", 0) == 0 || where.rfind("postgres:", 0) == 0;
}

std::unique_ptr<Database> Database::open(const std::string& where, std::string* error,
                                         const DatabaseOptions& options) {
  std::unique_ptr<Database> db(new Database);
  db->timeoutSeconds_ = options.timeoutSeconds;
  if (isPostgresAddress(where)) {
    db->pg_ = connectPostgres(where, options.timeoutSeconds);
    if (PQstatus(db->pg_) != CONNECTION_OK) {
      *error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(db->pg_);
      db->failPostgres(*error, nullptr, error);
      return nullptr;
    }
    // Sending never blocks either: a large recording to a silent server times out too.
    PQsetnonblocking(db->pg_, 1);
    PQsetNoticeProcessor(db->pg_, logNotice, nullptr);
    return db;
  }
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(where.c_str(), &db->lite_, flags, nullptr) != SQLITE_OK) {
    *error = "cannot open the database " + where + ": " + sqlite3_errmsg(db->lite_);
    return nullptr;
  }
  if (options.stillTheFile && !options.stillTheFile()) {
    *error = "the database file was deleted or replaced";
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

// SQLite answers "busy" at once, past its busy handler, where waiting could
// deadlock (a read turning into a write after another board wrote). Outside
// a transaction the statement may simply start again.
bool Database::busyAgain(int code, std::chrono::steady_clock::time_point deadline) {
  if ((code & 0xff) != SQLITE_BUSY || sqlite3_get_autocommit(lite_) == 0 ||
      std::chrono::steady_clock::now() >= deadline) {
    return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return true;
}

bool Database::failSqlite(const std::string& what, int code, std::string* error) {
  transient_ = sqliteTransient(code);
  *error = what + ": " + sqlite3_errmsg(lite_);
  return false;
}

bool Database::failPostgres(const std::string& message, const char* sqlState, std::string* error) {
  transient_ = postgresTransient(sqlState) || PQstatus(pg_) != CONNECTION_OK;
  if (PQstatus(pg_) != CONNECTION_OK) broken_ = true;
  *error = message;
  // libpq's messages run over several lines: one line for the log.
  for (char& c : *error) {
    if (c == '\n') c = ' ';
  }
  while (!error->empty() && error->back() == ' ') error->pop_back();
  return false;
}

bool Database::script(const std::string& sql, std::string* error) {
  if (pg_ != nullptr) {
    if (broken_) return failPostgres("the PostgreSQL connection was lost", nullptr, error);
    if (PQsendQuery(pg_, sql.c_str()) == 0)
      return failPostgres(PQerrorMessage(pg_), nullptr, error);
    PGresult* result = awaitPostgres(error);
    if (result == nullptr) return false;
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok)
      failPostgres(PQresultErrorMessage(result), PQresultErrorField(result, PG_DIAG_SQLSTATE),
                   error);
    PQclear(result);
    return ok;
  }
  char* message = nullptr;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
  int code = SQLITE_OK;
  while ((code = sqlite3_exec(lite_, sql.c_str(), nullptr, nullptr, &message)) != SQLITE_OK &&
         busyAgain(code, deadline)) {
    sqlite3_free(message);
    message = nullptr;
  }
  if (code == SQLITE_OK) return true;
  transient_ = sqliteTransient(code);
  *error = message != nullptr ? message : "SQLite failed";
  sqlite3_free(message);
  return false;
}

int Database::awaitNotifications(int milliseconds, std::string* error) {
  if (pg_ == nullptr || broken_) {
    failPostgres("the PostgreSQL connection was lost", nullptr, error);
    return -1;
  }
  pollfd wait{PQsocket(pg_), POLLIN, 0};
  if (poll(&wait, 1, milliseconds) < 0 && errno != EINTR) return 0;
  if (wait.revents != 0 && PQconsumeInput(pg_) == 0) {
    failPostgres(PQerrorMessage(pg_), nullptr, error);
    return -1;
  }
  int count = 0;
  for (PGnotify* notice; (notice = PQnotifies(pg_)) != nullptr; ++count) PQfreemem(notice);
  return count;
}

bool Database::query(const std::string& sql, const std::vector<SqlValue>& params,
                     std::vector<SqlRow>* rows, std::string* error) {
  if (rows != nullptr) rows->clear();
  return pg_ != nullptr ? queryPostgres(sql, params, rows, error)
                        : querySqlite(sql, params, rows, error);
}

bool Database::querySqlite(const std::string& sql, const std::vector<SqlValue>& params,
                           std::vector<SqlRow>* rows, std::string* error) {
  sqlite3_stmt*& statement = liteStatements_[sql];
  if (statement == nullptr) {
    const int code =
        sqlite3_prepare_v3(lite_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
      liteStatements_.erase(sql);
      return failSqlite("cannot prepare", code, error);
    }
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (!bindSqlite(statement, params)) return failSqlite("cannot bind", SQLITE_MISUSE, error);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW && busyAgain(step, deadline)) {
      sqlite3_reset(statement);
      if (rows != nullptr) rows->clear();
      continue;
    }
    if (step != SQLITE_ROW) {
      failSqlite("query failed", step, error);
      sqlite3_reset(statement);
      return false;
    }
    if (rows == nullptr) continue;
    SqlRow row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
        row.emplace_back();
        continue;
      }
      const unsigned char* text = sqlite3_column_text(statement, c);
      row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                   static_cast<size_t>(sqlite3_column_bytes(statement, c))));
    }
    rows->push_back(std::move(row));
  }
  sqlite3_reset(statement);
  return true;
}

// Waits until libpq can hand over a result without blocking: false (the
// connection given up) when the server does not answer by the deadline.
bool Database::awaitReadable(std::chrono::steady_clock::time_point deadline, std::string* error) {
  for (;;) {
    const int flushed = PQflush(pg_);
    if (flushed < 0) return failPostgres(PQerrorMessage(pg_), nullptr, error);
    if (flushed == 0 && !PQisBusy(pg_)) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      broken_ = true;
      transient_ = true;
      *error = "PostgreSQL did not answer within " + std::to_string(timeoutSeconds_) + " s";
      return false;
    }
    pollfd wait{PQsocket(pg_), static_cast<short>(flushed == 1 ? POLLIN | POLLOUT : POLLIN), 0};
    if (poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR)
      return failPostgres("cannot wait for PostgreSQL", nullptr, error);
    if ((wait.revents & (POLLIN | POLLERR | POLLHUP)) != 0 && PQconsumeInput(pg_) == 0)
      return failPostgres(PQerrorMessage(pg_), nullptr, error);
  }
}

// The last result of the command just sent (null with a message when there
// is none in time).
PGresult* Database::awaitPostgres(std::string* error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds_);
  PGresult* kept = nullptr;
  for (;;) {
    if (!awaitReadable(deadline, error)) {
      if (kept != nullptr) PQclear(kept);
      return nullptr;
    }
    PGresult* next = PQgetResult(pg_);
    if (next == nullptr) break;
    if (kept != nullptr) PQclear(kept);
    kept = next;
  }
  if (kept == nullptr) failPostgres(PQerrorMessage(pg_), nullptr, error);
  return kept;
}

bool Database::queryPostgres(const std::string& sql, const std::vector<SqlValue>& params,
                             std::vector<SqlRow>* rows, std::string* error) {
  if (broken_) return failPostgres("the PostgreSQL connection was lost", nullptr, error);
  auto found = pgStatements_.find(sql);
  if (found == pgStatements_.end()) {
    const std::string name = "s" + std::to_string(pgStatements_.size());
    if (PQsendPrepare(pg_, name.c_str(), sql.c_str(), 0, nullptr) == 0)
      return failPostgres(PQerrorMessage(pg_), nullptr, error);
    PGresult* prepared = awaitPostgres(error);
    if (prepared == nullptr) return false;
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    if (!ok)
      failPostgres(PQresultErrorMessage(prepared), PQresultErrorField(prepared, PG_DIAG_SQLSTATE),
                   error);
    PQclear(prepared);
    if (!ok) return false;
    found = pgStatements_.emplace(sql, name).first;
  }
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].kind == SqlValue::Kind::Null) continue;
    texts[i] = params[i].kind == SqlValue::Kind::Integer ? std::to_string(params[i].integer)
                                                         : params[i].text;
    values[i] = texts[i].c_str();
  }
  if (PQsendQueryPrepared(pg_, found->second.c_str(), static_cast<int>(params.size()),
                          values.data(), nullptr, nullptr, 0) == 0) {
    return failPostgres(PQerrorMessage(pg_), nullptr, error);
  }
  PGresult* result = awaitPostgres(error);
  if (result == nullptr) return false;
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    failPostgres(PQresultErrorMessage(result), PQresultErrorField(result, PG_DIAG_SQLSTATE), error);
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
