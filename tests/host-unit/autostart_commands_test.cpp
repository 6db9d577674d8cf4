// The launch-at-login commands and first-run step on a running (in-memory)
// application: the answers the client gets and the settings file they reach.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "autostart/autostart_commands.hpp"
#include "host_app_fixture.hpp"

namespace quillo {
namespace {

class AutostartCommands : public testing_support::HostAppTest {
 protected:
  fw::memory::MemoryAutostart& autostart() { return runtime_->memory_autostart(); }
  // Reads the file as raw bytes, so the comparison covers the exact JSON text. A file that can't
  // be opened gives an empty string.
  std::string settings_text() {
    std::ifstream in(settings_file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// The order matters: the first configure call enables autostart and records that it did. The
// client then switches it off, and the second configure call must find the record and leave that
// choice alone.
TEST_F(AutostartCommands, FirstStartEnablesAndTheCommandsSeeIt) {
  configure_autostart_once(app_);
  EXPECT_TRUE(is_autostart_enabled(app_));
  EXPECT_EQ(settings_text(), R"({"autostartConfigured":true})");

  const auto answer = set_autostart_enabled(app_, false);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer.value().is_null());
  configure_autostart_once(app_);
  EXPECT_FALSE(is_autostart_enabled(app_));
}

// The facility's text must reach the client unchanged, and a failed switch must not create the
// settings file.
TEST_F(AutostartCommands, AFacilityErrorIsTheAnswerAndTheFileStaysUntouched) {
  autostart().fail_with = "Access is denied. (os error 5)";
  const auto answer = set_autostart_enabled(app_, true);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Access is denied. (os error 5)");
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
  EXPECT_FALSE(is_autostart_enabled(app_));
}

}  // namespace
}  // namespace quillo
