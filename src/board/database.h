// One connection to the board's database: SQLite (a file) or PostgreSQL (a
// postgresql:// address), with the same SQL for both. Parameters are written
// $1, $2, ... (SQLite reads those as named parameters); values come back as
// text, or none for NULL. Nothing waits on the database for ever: a
// PostgreSQL server that stops answering is a failure within the timeout.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

struct SqlValue {
  enum class Kind : uint8_t { Null, Integer, Text } kind = Kind::Null;
  int64_t integer = 0;
  std::string text;

  SqlValue() = default;
  SqlValue(int64_t value) : kind(Kind::Integer), integer(value) {}
  SqlValue(int value) : kind(Kind::Integer), integer(value) {}
  SqlValue(std::string value) : kind(Kind::Text), text(std::move(value)) {}
  SqlValue(const char* value) : kind(Kind::Text), text(value) {}
};

using SqlRow = std::vector<std::optional<std::string>>;

struct DatabaseOptions {
  bool create = true;       // SQLite: make the file when it is missing
  int timeoutSeconds = 10;  // PostgreSQL: connecting, a statement, a silent network
  // SQLite: asked once the file is opened, before it is used; false
  // refuses it. A second connection to a file put in the place of the one in
  // use would share its -shm and truncate it under the others (SIGBUS).
  std::function<bool()> stillTheFile;
};

class Database {
 public:
  // Opens `where`: a postgresql:// or postgres:// address, or "postgresql:"
  // alone for libpq's own variables (PGHOST, ...); anything else is a SQLite
  // file, made when missing unless options say not. Null with a message on
  // failure.
  static std::unique_ptr<Database> open(const std::string& where, std::string* error,
                                        const DatabaseOptions& options = {});
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool postgres() const { return pg_ != nullptr; }
  // False once the connection is known lost (PostgreSQL): open another.
  bool usable() const { return !broken_; }
  // Whether the last failure may pass by itself (a lost connection, a busy or
  // full database, a timeout) rather than a statement the database refuses.
  bool lastFailureTransient() const { return transient_; }

  // One statement; its rows (if any) into *rows. False with a message.
  bool query(const std::string& sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows,
             std::string* error);
  // Statements without parameters or rows, one after another (the schema).
  bool script(const std::string& sql, std::string* error);

  // PostgreSQL: after script("LISTEN channel"), waits at most `milliseconds`
  // for notifications: how many came, or -1 (with a message) when the
  // connection was lost.
  int awaitNotifications(int milliseconds, std::string* error);

 private:
  Database() = default;
  bool querySqlite(const std::string& sql, const std::vector<SqlValue>& params,
                   std::vector<SqlRow>* rows, std::string* error);
  bool queryPostgres(const std::string& sql, const std::vector<SqlValue>& params,
                     std::vector<SqlRow>* rows, std::string* error);

  bool busyAgain(int code, std::chrono::steady_clock::time_point deadline);
  bool failSqlite(const std::string& what, int code, std::string* error);
  bool failPostgres(const std::string& message, const char* sqlState, std::string* error);
  pg_result* awaitPostgres(std::string* error);
  bool awaitReadable(std::chrono::steady_clock::time_point deadline, std::string* error);

  sqlite3* lite_ = nullptr;
  pg_conn* pg_ = nullptr;
  std::map<std::string, sqlite3_stmt*> liteStatements_;
  std::map<std::string, std::string> pgStatements_;  // SQL -> prepared name
  int timeoutSeconds_ = 10;
  bool broken_ = false;
  bool transient_ = false;
};

// True for the addresses Database::open hands to PostgreSQL.
bool isPostgresAddress(const std::string& where);
