// The Windows layer's registry rules against the in-memory registry (the same cases
// run against the real registry under wine), plus what only the twin can stage:
// refused writes and a missing Run key.
#include <gtest/gtest.h>

#include "../windows/registry_rule_cases.hpp"
#include "platform/windows/memory_registry.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/windows_facilities.hpp"
#include "platform/windows/windows_paths.hpp"

namespace quillo::windows::testing {
namespace {

// Lets the shared rule cases run on a registry held in memory. The registry is a member, so a new
// harness starts with an empty one, and remove_tree passes its path on to remove_key.
class MemoryHarness final : public RegistryHarness {
 public:
  Registry& registry() override { return registry_; }
  void remove_tree(std::string_view path) override { registry_.remove_key(path); }

 private:
  MemoryRegistry registry_;
};

INSTANTIATE_TEST_SUITE_P(InMemory, RegistryRules, ::testing::Values(harness_factory<MemoryHarness>("InMemory")),
                         harness_name);

class MemoryOnlyRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both keys exist before each test, so a failure there comes from the refused writes and not
    // from a missing key.
    ASSERT_TRUE(registry.create_key(kRunKey));
    ASSERT_TRUE(registry.create_key(kStartupApprovedKey));
  }
  MemoryRegistry registry;
  StartupEntry entry{kEntryName, kProgramPath, {}};
};

TEST_F(MemoryOnlyRules, RefusedRunKeyFailsEnableAndDisableAndWritesNothing) {
  // The key stays in place and only writing to it is refused, which gives access denied rather
  // than not found.
  registry.deny_writes(kRunKey);
  auto enabled = enable_startup_entry(registry, entry);
  ASSERT_FALSE(enabled);
  EXPECT_EQ(enabled.error().code, kErrorAccessDenied);
  // The refusal at the Run key ends the operation before the approval value is written, so no
  // half-made entry is left.
  EXPECT_FALSE(registry.value(kStartupApprovedKey, kEntryName));
  auto disabled = disable_startup_entry(registry, kEntryName);
  ASSERT_FALSE(disabled);
  EXPECT_EQ(disabled.error().code, kErrorAccessDenied);
}

TEST_F(MemoryOnlyRules, ApprovalKeyThatCannotBeOpenedForWritingCountsAsAbsent) {
  registry.deny_writes(kStartupApprovedKey);
  ASSERT_TRUE(enable_startup_entry(registry, entry));
  // The Run value is the program path, a blank and then the arguments; with no arguments the blank
  // at the end remains.
  EXPECT_EQ(registry.value(kRunKey, kEntryName), RegistryValue::text(kProgramPath + " "));
  EXPECT_FALSE(registry.value(kStartupApprovedKey, kEntryName));
}

TEST(MemoryRegistryRules, MissingRunKeyIsAnErrorForEveryOperation) {
  MemoryRegistry registry;
  auto enabled = is_startup_entry_enabled(registry, kEntryName);
  // A missing Run key is an error of its own and is not reported as a successful answer of "off".
  ASSERT_FALSE(enabled);
  EXPECT_EQ(enabled.error().code, kErrorFileNotFound);
  EXPECT_EQ(enable_startup_entry(registry, {kEntryName, kProgramPath, {}}).error().code, kErrorFileNotFound);
  EXPECT_EQ(disable_startup_entry(registry, kEntryName).error().code, kErrorFileNotFound);
}

TEST(MemoryRegistryRules, SchemeRegistrationStopsAtARefusedKey) {
  MemoryRegistry registry;
  ASSERT_TRUE(registry.create_key(R"(Software\Classes)"));
  // The refusal is set on the parent, so creating the scheme's key below it fails and nothing of
  // the scheme is left behind.
  registry.deny_writes(R"(Software\Classes)");
  auto registered = register_url_scheme(registry, "quillo", "org.quillo.quillo.desktop", kProgramPath);
  ASSERT_FALSE(registered);
  EXPECT_EQ(registered.error().code, kErrorAccessDenied);
  EXPECT_FALSE(registry.has_key(R"(Software\Classes\quillo)"));
}

TEST(WindowsFacilities, AutostartHandsOverTheSystemErrorText) {
  MemoryRegistry registry;
  ASSERT_TRUE(registry.create_key(kRunKey));
  RegistryAutostart autostart(registry, {kEntryName, kProgramPath, {}});
  // The Run key exists but holds no value for this entry yet, so removing it reports error 2 with
  // the system's wording.
  auto disabled = autostart.disable();
  ASSERT_FALSE(disabled);
  EXPECT_EQ(disabled.error(), "The system cannot find the file specified. (os error 2)");
  ASSERT_TRUE(autostart.enable());
  // The call gives a result that wraps a boolean, so success alone does not mean that the entry is
  // on.
  EXPECT_TRUE(autostart.is_enabled().value());
  ASSERT_TRUE(autostart.disable());
  EXPECT_FALSE(autostart.is_enabled().value());
}

TEST(WindowsFacilities, SchemeRegistrarRegistersEveryScheme) {
  MemoryRegistry registry;
  RegistryUrlSchemeRegistrar registrar(registry);
  // Two schemes go in with one call, and each must get its own open command; stopping after the
  // first would fail the second check.
  ASSERT_TRUE(registrar.register_schemes({"quillo", "quillo-beta"}, "org.quillo.quillo.desktop", kProgramPath));
  EXPECT_TRUE(registry.value(R"(Software\Classes\quillo\shell\open\command)", ""));
  EXPECT_TRUE(registry.value(R"(Software\Classes\quillo-beta\shell\open\command)", ""));
}

TEST(WindowsPaths, PlainPathDropsTheExtendedLengthPrefix) {
  // For a network path the whole UNC prefix is replaced by two backslashes, since dropping only
  // the first four characters would leave "UNC\server". Paths without the prefix come back
  // unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(\\?\C:\Program Files\Quillo\quillo.exe)", R"(C:\Program Files\Quillo\quillo.exe)"},
      {R"(\\?\UNC\server\share\quillo.exe)", R"(\\server\share\quillo.exe)"},
      {R"(C:\Quillo\quillo.exe)", R"(C:\Quillo\quillo.exe)"},
      {R"(\\server\share\quillo.exe)", R"(\\server\share\quillo.exe)"},
  };
  for (const auto& [raw, plain] : cases) EXPECT_EQ(plain_path(raw), plain) << raw;
}

TEST(WindowsPaths, JoinPutsOneSeparatorBetween) {
  EXPECT_EQ(join_windows_path(R"(C:\Users\ann\AppData\Roaming)", "org.quillo.quillo.desktop"),
            R"(C:\Users\ann\AppData\Roaming\org.quillo.quillo.desktop)");
  // A drive root already ends in a backslash, so no second one is added.
  EXPECT_EQ(join_windows_path(R"(C:\)", "x"), R"(C:\x)");
}

TEST(Utf16, RoundTripsAndReplacesWhatCannotBeEncoded) {
  const std::string text = "Zoë ✓ 𝄞";
  EXPECT_EQ(utf16_to_utf8(utf8_to_utf16(text)), text);
  // U+1D11E lies beyond 16 bits: less 0x10000 it is 0xD11E, whose upper ten bits give D834 and
  // lower ten bits DD1E.
  EXPECT_EQ(utf8_to_utf16("𝄞"), std::u16string(u"\xD834\xDD1E"));
  // A sequence cut short gives one replacement character, while an overlong form or an encoded
  // surrogate gives one for each byte.
  const std::vector<std::pair<std::string, std::u16string>> broken = {
      {"\xFF", u"\xFFFD"},
      {"a\xC3", u"a\xFFFD"},                 // cut short
      {"\xC0\xAF", u"\xFFFD\xFFFD"},         // overlong
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},  // encoded surrogate
  };
  for (const auto& [bytes, wide] : broken) EXPECT_EQ(utf8_to_utf16(bytes), wide);
  // In the other direction a lone surrogate becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(utf16_to_utf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillo::windows::testing
