// Outside JSON: the depth limit of the one reader, strict UTF-8, and replies that never abort.
#include <gtest/gtest.h>

#include <string>

#include "framework/bridge.hpp"
#include "framework/deep_link_rule.hpp"
#include "framework/invoke.hpp"
#include "framework/json_reader.hpp"
#include "framework/utf8_text.hpp"

namespace quillo::fw {
namespace {

using nlohmann::json;

// Wraps inner in depth pairs of open and close: nested(2) gives "[[1]]". An inner value that is
// itself a container adds one more level.
std::string nested(std::size_t depth, const std::string& open = "[", const std::string& close = "]",
                   const std::string& inner = "1") {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonReader, TakesNestingUpToTheLimitAndRefusesDeeper) {
  EXPECT_TRUE(read_json(nested(kMaxJsonDepth)).ok());
  // The empty array inside counts as a level, so kMaxJsonDepth - 1 objects around it reach the
  // limit exactly. The plain number in the line above adds none.
  EXPECT_TRUE(read_json(nested(kMaxJsonDepth - 1, R"({"a":)", "}", "[]")).ok());

  // Arrays and objects share one count: the second row has kMaxJsonDepth objects and is refused
  // for the array inside them. The last row has no closing bracket at all, so the limit has to be
  // noticed while reading inwards and has to win over the syntax error.
  const std::string refused[] = {
      nested(kMaxJsonDepth + 1),
      nested(kMaxJsonDepth, R"({"a":)", "}", "[]"),
      nested(100'000),                     // once a stack overflow in a recursive copy
      nested(100'000, R"({"a":)", "}"),    // objects alike
      nested(100'000, "[", "]") + "junk",  // too deep is said before malformed
      std::string(200'000, '['),           // never closed
  };
  for (const std::string& text : refused) {
    Result<json> read = read_json(text);
    // The message shows 40 characters, since some of these texts are hundreds of thousands long.
    ASSERT_FALSE(read.ok()) << text.substr(0, 40);
    EXPECT_EQ(read.error(), kJsonTooDeepError) << text.substr(0, 40);
  }
}

// The true depth here is 1. A count that did not follow string boundaries would see 10,001 open
// brackets.
TEST(JsonReader, BracketsInsideStringsAreNotNesting) {
  const std::string text = R"({"a":")" + std::string(10'000, '[') + R"("})";
  ASSERT_TRUE(read_json(text).ok());
  EXPECT_EQ(read_json(text).value()["a"].get<std::string>().size(), 10'000U);
}

TEST(JsonReader, MalformedTextIsSaidToBeMalformed) {
  // Besides broken syntax, this takes in empty input, text after a complete value, and a string
  // holding a byte that is not UTF-8.
  for (const char* bad : {"", "{", "[1,]", "{\"a\":1} x", "nul", "\"\xFF\""}) {
    Result<json> read = read_json(bad);
    ASSERT_FALSE(read.ok()) << bad;
    EXPECT_EQ(read.error(), kJsonMalformedError) << bad;
  }
}

// The envelope is well formed and only the payload is too deep, yet the whole message is refused.
// The failure must come back as a Result, so that the caller still has an error text to answer
// with.
TEST(BridgeMessage, ADeepPayloadIsRefusedWithAnAnswerableError) {
  const std::string message = R"({"cmd":"plugin:event|emit","args":{"event":"x","payload":)" + nested(100'000) + "}}";
  Result<BridgeMessage> parsed = parse_bridge_message(message);
  ASSERT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error().find("nested too deeply"), std::string::npos) << parsed.error();
}

TEST(Utf8Text, AcceptsOnlyWellFormedUtf8) {
  // Correct lead and continuation bytes are not enough: ED A0 80 would decode to U+D800, the first
  // surrogate, and F4 90 80 80 to U+110000, one past the last code point. These rows fail unless
  // the range of the second byte is checked too.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain ascii", true},
      {"Grüße, 日本語, 😀", true},
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
      {"\xFF\xFE", false},
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xC3", false},              // cut short
      {"a\x80", false},             // a lone continuation byte
      {"\xE6\x97\x41", false},      // a sequence broken by ASCII
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(is_valid_utf8(text), valid) << text;
}

// Bad bytes disqualify the argument whether they stand after the scheme or before it. Valid text
// beyond ASCII passes and is returned as it came, without percent-encoding.
TEST(DeepLinkRule, AnArgumentThatIsNotUtf8IsNotADeepLink) {
  const std::vector<std::string> schemes = {"quillo"};
  EXPECT_EQ(deep_link_from_args({"/bin/q", "quillo://callback?\xFF\xFE"}, schemes), std::nullopt);
  EXPECT_EQ(deep_link_from_args({"/bin/q", "\xFF\xFEquillo://x"}, schemes), std::nullopt);
  EXPECT_EQ(deep_link_from_args({"/bin/q", "quillo://caf\xC3\xA9"}, schemes), "quillo://caf\xC3\xA9");
}

TEST(ReplyChannel, TextThatIsNotUtf8IsReplacedNotFatal) {
  std::string delivered;
  ReplyChannel reply([&](bool, std::string text) { delivered = std::move(text); });
  EXPECT_TRUE(reply.reject("cannot create /home/\xFF\xFE/config: denied"));
  // What is delivered is JSON text, and nlohmann's dump throws on invalid UTF-8 by default. Each
  // bad byte becomes one U+FFFD, the bytes EF BF BD, so the two here give two.
  EXPECT_EQ(json::parse(delivered), "cannot create /home/\xEF\xBF\xBD\xEF\xBF\xBD/config: denied");

  ReplyChannel resolve([&](bool, std::string text) { delivered = std::move(text); });
  // Strings inside a JSON value need the same replacement as a plain error text.
  EXPECT_TRUE(resolve.resolve(json::array({"quillo://\xFF"})));
  EXPECT_EQ(json::parse(delivered), json::array({"quillo://\xEF\xBF\xBD"}));
}

}  // namespace
}  // namespace quillo::fw
