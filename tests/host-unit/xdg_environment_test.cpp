// Relative XDG base-directory values are ignored, as the base-directory rules say.
#include <gtest/gtest.h>

#include <cstdlib>

#include "xdg_environment.hpp"

namespace quillo::linux_platform {
namespace {

// Checks the filter for XDG values twice: first value by value through valid_xdg_value, then on
// the real process environment, which drop_relative_xdg_dirs edits in place.
TEST(XdgEnvironment, RelativeValuesAreIgnored) {
  struct Case {
    const char* variable;
    const char* value;
    std::optional<std::string> kept;
  };
  // Lists are filtered entry by entry: "share:/usr/share::rel" loses two relative entries and the
  // empty one, leaving "/usr/share". When nothing remains, the result is nullopt, not an empty
  // string.
  const Case cases[] = {
      {"XDG_CONFIG_HOME", "/home/ana/.config", "/home/ana/.config"},
      {"XDG_CONFIG_HOME", "config", std::nullopt},
      {"XDG_DATA_HOME", "./data", std::nullopt},
      {"XDG_CACHE_HOME", "", std::nullopt},
      {"XDG_RUNTIME_DIR", "run/user", std::nullopt},
      {"XDG_DATA_DIRS", "/usr/local/share:/usr/share", "/usr/local/share:/usr/share"},
      {"XDG_DATA_DIRS", "share:/usr/share::rel", "/usr/share"},
      {"XDG_CONFIG_DIRS", "etc/xdg", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(valid_xdg_value(c.variable, c.value), c.kept) << c.variable << "=" << c.value;
}

TEST(XdgEnvironment, TheProcessEnvironmentIsRewritten) {
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  ::setenv("XDG_DATA_HOME", "/abs/data", 1);
  ::setenv("XDG_DATA_DIRS", "rel:/usr/share", 1);
  drop_relative_xdg_dirs();
  // A null pointer means the variable was unset, not emptied, which is why the cleanup below
  // leaves it out.
  EXPECT_EQ(std::getenv("XDG_CONFIG_HOME"), nullptr);
  EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "/abs/data");
  EXPECT_STREQ(std::getenv("XDG_DATA_DIRS"), "/usr/share");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_DATA_DIRS");
}

}  // namespace
}  // namespace quillo::linux_platform
