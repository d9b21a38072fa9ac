// The locale warning before the screen: which variable counts, and when it is given.
#include "entry/locale_check.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace kvn {
namespace {

// The order is LC_ALL, LC_CTYPE, LANG, and an empty value is passed over like an unset one, so
// {"", "", "en_US.UTF-8"} gives LANG.
TEST(LocaleCheckTest, EffectiveLocaleName) {
  struct Case {
    const char* lc_all;  // nullptr: unset
    const char* lc_ctype;
    const char* lang;
    const char* name;
  } cases[] = {
      {"de_DE.UTF-8", "C", "en_US.UTF-8", "de_DE.UTF-8"},
      {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"},
      {"", "", "en_US.UTF-8", "en_US.UTF-8"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // All three variables are set or removed for each case, as values of the case before would
    // otherwise still count.
    const auto set = [](const char* variable, const char* value) {
      if (value)
        ::setenv(variable, value, 1);
      else
        ::unsetenv(variable);
    };
    set("LC_ALL", c.lc_all);
    set("LC_CTYPE", c.lc_ctype);
    set("LANG", c.lang);
    EXPECT_EQ(EffectiveLocaleName(), c.name);
  }
  // The environment belongs to the whole process, so later tests must not inherit the last values.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) ::unsetenv(variable);
}

TEST(LocaleCheckTest, WarnsOnlyForALocaleThatIsNotInstalled) {
  EXPECT_EQ(MissingLocaleWarning("xx_YY.UTF-8"),
            "Locale xx_YY.UTF-8 nicht installiert - Umlaute als ?");
  // The empty name stands for no locale variable set and must not warn.
  for (const char* installed : {"", "C", "POSIX", "C.UTF-8"})
    EXPECT_EQ(MissingLocaleWarning(installed), std::nullopt) << installed;
}

}  // namespace
}  // namespace kvn
