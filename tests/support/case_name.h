// Table-driven tests print a case by its name, so that test lists (CTest) show the
// name instead of the case's bytes. A test brings it in beside its cases with
// `using kvn::test::PrintTo;`.
#pragma once

#include <ostream>
#include <string_view>

namespace kvn::test {

template <typename Case>
requires requires(const Case& c) {
  std::string_view(c.name);
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace kvn::test
