// The commands the host tries after the default handler to open an address in a web browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/system_browser.hpp"

namespace quillo::linux_platform {
namespace {

using Commands = std::vector<std::vector<std::string>>;

TEST(SystemBrowser, XdgOpenComesFirstThenEachBrowserCommand) {
  const std::string url = "https://id.example/auth?a=1&b=%20";
  const std::vector<std::pair<std::string, Commands>> cases = {
      {"", {{"xdg-open", url}}},
      {"firefox", {{"xdg-open", url}, {"firefox", url}}},
      {"firefox:chromium", {{"xdg-open", url}, {"firefox", url}, {"chromium", url}}},
      // Empty entries and blanks around words are passed over.
      {"::  w3m  -N :", {{"xdg-open", url}, {"w3m", "-N", url}}},
      {"/usr/bin/python3 /opt/my browser.py", {{"xdg-open", url}, {"/usr/bin/python3", "/opt/my", "browser.py", url}}},
      // "%s" places the address inside a word; "%%" is a percent sign; the address is not added again.
      {"links -g %s", {{"xdg-open", url}, {"links", "-g", url}}},
      {"open --url=%s --zoom=100%%", {{"xdg-open", url}, {"open", "--url=" + url, "--zoom=100%"}}},
  };
  for (const auto& [browser, commands] : cases) EXPECT_EQ(launcher_commands(url, browser), commands) << browser;
}

TEST(SystemBrowser, AnAddressOutsideTheOpenScopeIsRefusedBeforeAnythingRuns) {
  SystemBrowserOpen opener;
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "quillo://callback", ""}) {
    std::optional<fw::Status> answer;
    opener.open(address, [&](fw::Status status) { answer = std::move(status); });
    ASSERT_TRUE(answer.has_value()) << address;
    EXPECT_FALSE(answer->ok()) << address;
  }
}

}  // namespace
}  // namespace quillo::linux_platform
