#include "tv/terminal_screen.h"

#include <exception>
#include <string>

#include <gtest/gtest.h>

namespace kvn::tv {
namespace {

// A program that does not catch it must still be able to end in order and say why.
TEST(TerminalGoneTest, IsAStandardExceptionWithAGermanText) {
  try {
    throw TTerminalGone();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Das Terminal ist nicht mehr da");
  }
}

}  // namespace
}  // namespace kvn::tv
