// Which start arguments carry a URL of the app's scheme, and what the facility does with it.
#include <gtest/gtest.h>

#include "framework/deep_link_facility.hpp"
#include "framework/deep_link_rule.hpp"

namespace quillo::fw {
namespace {

const std::vector<std::string> kSchemes = {"quillo"};

TEST(DeepLinkRule, OnlyOneArgumentOfTheAppSchemeCounts) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {{"/bin/q", "quillo://callback?code=x&state=y"}, "quillo://callback?code=x&state=y"},
      {{"/bin/q", "QUILLO://callback"}, "quillo://callback"},  // the scheme is written back in lower case
      {{"/bin/q", "quillo:pair/abc"}, "quillo:pair/abc"},
      {{"/bin/q"}, std::nullopt},                                  // no argument
      {{}, std::nullopt},                                          // not even the program
      {{"/bin/q", "quillo://callback", "--extra"}, std::nullopt},  // two arguments
      {{"/bin/q", "https://example.com/callback"}, std::nullopt},  // another scheme
      {{"/bin/q", "quillox://callback"}, std::nullopt},            // a longer scheme
      {{"/bin/q", "quillo"}, std::nullopt},                        // no scheme separator
      {{"/bin/q", "Quillo:"}, "quillo:"},                          // an empty rest is a URL too
      {{"/bin/q", "://callback"}, std::nullopt},                   // empty scheme
      {{"/bin/q", "quillo://call back"}, std::nullopt},            // malformed: a space
      {{"/bin/q", "1quillo://x"}, std::nullopt},                   // scheme must start with a letter
      {{"/bin/q", "--automation"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(deep_link_from_args(c.args, kSchemes), c.url) << (c.args.size() > 1 ? c.args[1] : "(none)");
  }
}

class RecordingRegistrar final : public UrlSchemeRegistrar {
 public:
  Status register_schemes(const std::vector<std::string>& schemes, std::string_view app_identifier,
                          std::string_view program_path) override {
    calls.push_back(schemes.front() + "|" + std::string(app_identifier) + "|" + std::string(program_path));
    if (fail) return fw::fail("denied");
    return {};
  }
  std::vector<std::string> calls;
  bool fail = false;
};

TEST(DeepLinkFacility, TakesTheUrlAndAnnouncesIt) {
  RecordingRegistrar registrar;
  std::vector<std::pair<std::string, nlohmann::json>> emitted;
  DeepLinkFacility facility(kSchemes, "org.quillo.quillo.desktop", "/opt/quillo", registrar,
                            [&](std::string_view event, const nlohmann::json& payload) {
                              emitted.emplace_back(std::string(event), payload);
                              return Status{};
                            });
  EXPECT_FALSE(facility.current().has_value());
  EXPECT_FALSE(facility.handle_args({"/opt/quillo", "https://x.org"}));
  EXPECT_TRUE(emitted.empty());

  EXPECT_TRUE(facility.handle_args({"/opt/quillo", "quillo://callback?code=1"}));
  EXPECT_EQ(facility.current(), "quillo://callback?code=1");
  ASSERT_EQ(emitted.size(), 1U);
  EXPECT_EQ(emitted[0].first, "deep-link://new-url");
  EXPECT_EQ(emitted[0].second, nlohmann::json::array({"quillo://callback?code=1"}));

  // A later list without a URL keeps the current one.
  EXPECT_FALSE(facility.handle_args({"/opt/quillo"}));
  EXPECT_EQ(facility.current(), "quillo://callback?code=1");

  EXPECT_TRUE(facility.register_all().ok());
  EXPECT_EQ(registrar.calls, (std::vector<std::string>{"quillo|org.quillo.quillo.desktop|/opt/quillo"}));
  registrar.fail = true;
  EXPECT_EQ(facility.register_all().error(), "denied");
}

TEST(DeepLinkFacility, AFailedEmitStillSetsTheUrl) {
  RecordingRegistrar registrar;
  DeepLinkFacility facility(kSchemes, "id", "/p", registrar,
                            [](std::string_view, const nlohmann::json&) { return Status(fail("no loop")); });
  EXPECT_TRUE(facility.handle_args({"/p", "quillo://x"}));
  EXPECT_EQ(facility.current(), "quillo://x");
}

}  // namespace
}  // namespace quillo::fw
