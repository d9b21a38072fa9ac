// The real kelvan in tearline mode.
#include <gtest/gtest.h>
