/*
 * Gives a database test its store and a board to run on it. SetUp settles the address in
 * `database`, a scratch file for SQLite or a newly created PostgreSQL database; startBoard and sql
 * both use that address, so they need SetUp to have run. TearDown drops the PostgreSQL database
 * again.
 */
#include "board/boardFixture.h"

#include <chrono>

#include <cstdlib>

#include "board/database.h"
#include "board/randomSource.h"

void BoardTest::SetUp() {
  scratch.copyGameData();
  if (!GetParam().postgres) {
    database = scratch.file("board.sqlite");
    return;
  }
  if (std::getenv("PGHOST") == nullptr) {
    GTEST_SKIP() << "PostgreSQL cases run on a server of their own: ctest -R BoardOnPostgreSQL";
  }
  pgName_ = "board_" + randomHex(6);
  std::string error;
  std::unique_ptr<Database> server = Database::open("postgresql:", &error);
  ASSERT_NE(nullptr, server) << error;
  ASSERT_TRUE(server->script("CREATE DATABASE " + pgName_, &error)) << error;
  database = "postgresql:///" + pgName_;  // the server of PGHOST and PGPORT
}

void BoardTest::TearDown() {
  // TearDown also runs after a skip; the name is empty then and for SQLite, so there is nothing to
  // drop.
  if (pgName_.empty()) return;
  std::string error;
  std::unique_ptr<Database> server = Database::open("postgresql:", &error);
  if (server != nullptr)
    server->script("DROP DATABASE IF EXISTS " + pgName_ + " WITH (FORCE)", &error);
}

std::unique_ptr<BoardProcess> BoardTest::startBoard(const std::vector<std::string>& options) {
  auto board = std::make_unique<BoardProcess>(scratch.path(), database, options);
  EXPECT_TRUE(board->running()) << board->log();
  return board;
}

void BoardTest::sql(const std::string& statements) {
  std::string error;
  std::unique_ptr<Database> db = Database::open(database, &error);
  ASSERT_NE(nullptr, db) << error;
  ASSERT_TRUE(db->script(statements, &error)) << error;
}

int64_t microsecondsNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t thisMonday() {
  // Day 0 was a Thursday, so adding 3 makes Mondays divisible by 7: day 4 gives 7 % 7 = 0 and
  // stays, day 6 gives 2 and goes back to 4.
  const int64_t day = microsecondsNow() / kDay;
  return (day - (day + 3) % 7) * kDay;
}
