// A board on each database the suite runs on: SQLite always; PostgreSQL when
// the suite runs under tests/board/withPostgres.sh (ctest's BoardOnPostgreSQL),
// each test on a database of its own, dropped afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/boardProcess.h"
#include "support/headlessRun.h"

struct Backend {
  const char* name;
  bool postgres;
};

inline void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

class BoardTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A board on this test's database, with extra options.
  std::unique_ptr<BoardProcess> startBoard(const std::vector<std::string>& options);
  // Runs SQL on this test's database (fixtures).
  void sql(const std::string& statements);

  ScratchFolder scratch;
  std::string database;

 private:
  std::string pgName_;
};

// Microseconds, as the board stores its times.
constexpr int64_t kDay = 86400LL * 1000000;
// The wall clock now, and Monday 00:00 UTC of this week.
int64_t microsecondsNow();
int64_t thisMonday();

#define ZD_BOARD_BACKENDS                                                   \
  ::testing::Values(Backend{"SQLite", false}, Backend{"PostgreSQL", true}), \
      [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); }
