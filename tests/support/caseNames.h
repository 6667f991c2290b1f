// How the cases of parameterised suites print and name themselves, so that test
// lists and failures read as words instead of raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zdtest {

// A case with a `what` or `name` field prints as that text. A test file brings
// these in with `using zdtest::operator<<;` in the namespace of its cases, where
// GoogleTest looks. (A PrintTo template would tie with GoogleTest's own.)
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(out << c.what) {
  return out << c.what;
}
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(out << c.name) {
  return out << c.name;
}

// "wrap-around after 30 ms" -> "WrapAroundAfter30Ms", "camera -19, 0" ->
// "CameraMinus19_0": words capitalised and joined, '_' only between two numbers.
std::string identifierFrom(const std::string& text);

// The name generator: each case is named after how it prints, after `word` if
// given (CaseName{"Bones"} names the cases of Values(0, 2) Bones0 and Bones2).
struct CaseName {
  const char* word = "";

  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return identifierFrom(std::string(word) + " " + ::testing::PrintToString(info.param));
  }
};

}  // namespace zdtest
