// The registry rules' cases, shared by two test programs: the host unit tests run
// them against the in-memory registry, the Windows test program under wine against
// the real Win32 registry, so the in-memory twin cannot drift from Win32's behaviour.
// Include this header in exactly one file of a test program and instantiate
// RegistryRules with the harnesses of that program.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/registry.hpp"
#include "platform/windows/registry_autostart.hpp"
#include "platform/windows/registry_url_scheme.hpp"

namespace quillo::windows::testing {

// Runs one set of registry, launch-at-login and URL-scheme cases against whichever Registry a test
// program supplies. The test parameter is a HarnessFactory; SetUp calls it for a new harness and
// brings the keys to a known state. A case then writes with put or the functions under test, and
// looks at the result mostly through stored. The early cases pin down error codes, access rights
// and name matching, which the later ones build on. Cleaning happens before a case, not after it,
// because a harness may sit on a registry that outlives the case.
class RegistryHarness {
 public:
  virtual ~RegistryHarness() = default;
  // Must give the same registry on each call during a case, since the fixture asks again for each
  // write and read.
  virtual Registry& registry() = 0;
  // Removes a key and everything below it, if present.
  virtual void remove_tree(std::string_view path) = 0;
};

// googletest copies its parameters, and a unique_ptr cannot be copied, so the parameter carries a
// function that builds the harness instead of the harness itself.
struct HarnessFactory {
  std::string name;
  std::function<std::unique_ptr<RegistryHarness>()> make;
};

// Harness must derive from RegistryHarness and be default-constructible. Nothing is built here;
// that waits until SetUp calls make.
template <class Harness>
HarnessFactory harness_factory(std::string name) {
  return {std::move(name), [] { return std::unique_ptr<RegistryHarness>(std::make_unique<Harness>()); }};
}

// googletest accepts only letters, digits and underscores in this name, and it must be unique
// within one instantiation, so the factory names have to keep to that.
inline std::string harness_name(const ::testing::TestParamInfo<HarnessFactory>& info) {
  return info.param.name;
}

inline const std::string kEntryName = "Quillo";
// Has no blanks, so the expected Run values built from it carry no quotes.
inline const std::string kProgramPath = R"(C:\Users\ann\AppData\Local\Quillo\quillo.exe)";
inline const std::string kScratchKey = R"(Software\QuilloRegistryTests)";

// Each case starts from a usual system: the Run key exists, no entry of ours, no
// StartupApproved key, no scheme keys.
class RegistryRules : public ::testing::TestWithParam<HarnessFactory> {
 protected:
  // A failed ASSERT in here keeps the test body from running, so no case starts from a
  // half-prepared registry.
  void SetUp() override {
    harness_ = GetParam().make();
    harness_->remove_tree(kStartupApprovedKey);
    harness_->remove_tree(scheme_key_path("quillo"));
    harness_->remove_tree(kScratchKey);
    ASSERT_TRUE(registry().create_key(kRunKey));
    // Run is shared with other programs' entries, so our value alone is deleted rather than the
    // whole tree.
    auto run = registry().open_key(kRunKey, KeyAccess::write);
    ASSERT_TRUE(run);
    // Deleting fails with not-found when no earlier case left an entry, which is the normal
    // situation, so the result is dropped.
    static_cast<void>(run.value()->delete_value(kEntryName));
  }

  Registry& registry() { return harness_->registry(); }

  // The value as stored, or the error code of reading it.
  std::variant<RegistryValue, long> stored(std::string_view path, std::string_view name) {
    // A missing key and a missing value both come back as kErrorFileNotFound, so a case cannot
    // tell them apart here. Callers pick the alternative they expect with std::get, which throws
    // and so fails the test if the other one is held.
    auto key = registry().open_key(path, KeyAccess::read);
    if (!key) return key.error().code;
    auto value = key.value()->get_value(name);
    if (!value) return value.error().code;
    return value.value();
  }

  // Creates the key when needed, parents included. The ASSERTs leave just this helper, so after a
  // failure the calling case still goes on, already marked as failed.
  void put(std::string_view path, std::string_view name, const RegistryValue& value) {
    auto key = registry().create_key(path);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key.value()->set_value(name, value));
  }

  // With the third field empty, the Run value becomes the path followed by a single blank.
  StartupEntry entry(std::string path = kProgramPath) { return {kEntryName, std::move(path), {}}; }

  std::unique_ptr<RegistryHarness> harness_;
};

// Pairs any type with raw bytes, so a case can store the bytes of a text under another type and
// vary nothing but the type.
inline RegistryValue value_of(RegistryType type, std::vector<std::uint8_t> bytes) {
  return RegistryValue{type, std::move(bytes)};
}

// --- The registry itself: the semantics the rules rely on. ---

TEST_P(RegistryRules, MissingKeysAndValuesFailWithNotFound) {
  // Opening for write is tried too, because it must not create the key as create_key would.
  for (const auto access : {KeyAccess::read, KeyAccess::write}) {
    auto missing = registry().open_key(kScratchKey + R"(\absent)", access);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, kErrorFileNotFound);
  }
  // The key from create_key allows reading as well as writing; otherwise the calls below would
  // fail with access denied instead of not-found.
  auto key = registry().create_key(kScratchKey);
  ASSERT_TRUE(key);
  auto value = key.value()->get_value("absent");
  ASSERT_FALSE(value);
  EXPECT_EQ(value.error().code, kErrorFileNotFound);
  auto deleted = key.value()->delete_value("absent");
  ASSERT_FALSE(deleted);
  EXPECT_EQ(deleted.error().code, kErrorFileNotFound);
  EXPECT_NE(deleted.error().message.find("(os error 2)"), std::string::npos);
}

TEST_P(RegistryRules, CreateKeyMakesEveryMissingParentAndKeepsWhatIsThere) {
  const std::string deep = kScratchKey + R"(\a\b\c)";
  put(deep, "kept", RegistryValue::text("1"));
  // Creating a key that exists must open it as it is: the value "1" written before has to survive.
  ASSERT_TRUE(registry().create_key(deep));
  EXPECT_TRUE(registry().open_key(kScratchKey + R"(\a\b)", KeyAccess::read));
  EXPECT_EQ(std::get<RegistryValue>(stored(deep, "kept")), RegistryValue::text("1"));
}

TEST_P(RegistryRules, NamesCompareWithoutRegardToCase) {
  put(kScratchKey + R"(\Mixed)", "Value", RegistryValue::text("x"));
  EXPECT_EQ(std::get<RegistryValue>(stored(kScratchKey + R"(\MIXED)", "vALUE")), RegistryValue::text("x"));
}

TEST_P(RegistryRules, ValuesKeepTheirTypeAndBytes) {
  // The empty name addresses the key's default value. The last character of the "text" row needs a
  // surrogate pair in UTF-16, so it catches conversions that handle one unit at a time.
  const std::vector<std::pair<std::string, RegistryValue>> values = {
      {"", RegistryValue::text("default value")},
      {"text", RegistryValue::text("Zoë ✓ 𝄞")},
      {"empty", RegistryValue::text("")},
      {"binary", RegistryValue::binary({0x02, 0x00, 0xFF})},
      {"expand", value_of(RegistryType::expand_sz, RegistryValue::text("%APPDATA%").data)},
      {"dword", value_of(RegistryType::dword, {1, 0, 0, 0})},
  };
  // All values are written before the first is read, so one that overwrote another would show up.
  for (const auto& [name, value] : values) put(kScratchKey, name, value);
  for (const auto& [name, value] : values) {
    EXPECT_EQ(std::get<RegistryValue>(stored(kScratchKey, name)), value) << "value " << name;
  }
  // The loop compares two results of RegistryValue::text, so a wrong encoding would be equal on
  // both sides; decoding back to UTF-8 uncovers it.
  EXPECT_EQ(std::get<RegistryValue>(stored(kScratchKey, "text")).as_text(), "Zoë ✓ 𝄞");
}

TEST_P(RegistryRules, AKeyOpenedForOneUseRefusesTheOther) {
  put(kScratchKey, "v", RegistryValue::text("x"));
  auto reader = registry().open_key(kScratchKey, KeyAccess::read);
  ASSERT_TRUE(reader);
  auto written = reader.value()->set_value("v", RegistryValue::text("y"));
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code, kErrorAccessDenied);
  // Write access does not include read access, so code that needs both cannot get by with one
  // open_key call.
  auto writer = registry().open_key(kScratchKey, KeyAccess::write);
  ASSERT_TRUE(writer);
  auto read = writer.value()->get_value("v");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().code, kErrorAccessDenied);
}

// --- Launch at login. ---

TEST_P(RegistryRules, EnableWritesTheRunValueAndTheApprovalWhenItsKeyExists) {
  ASSERT_TRUE(registry().create_key(kStartupApprovedKey));
  ASSERT_TRUE(enable_startup_entry(registry(), entry()));
  EXPECT_EQ(std::get<RegistryValue>(stored(kRunKey, kEntryName)), RegistryValue::text(kProgramPath + " "));
  EXPECT_EQ(std::get<RegistryValue>(stored(kStartupApprovedKey, kEntryName)),
            RegistryValue::binary({0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(is_startup_entry_enabled(registry(), kEntryName).value());
}

TEST_P(RegistryRules, EnableWithoutApprovalKeyWritesOnlyTheRunValue) {
  ASSERT_TRUE(enable_startup_entry(registry(), entry()));
  EXPECT_EQ(std::get<long>(stored(kStartupApprovedKey, kEntryName)), kErrorFileNotFound);
  // With no approval value present, the Run value decides alone and the entry counts as enabled.
  EXPECT_TRUE(is_startup_entry_enabled(registry(), kEntryName).value());
}

TEST_P(RegistryRules, EnableOverAnEntryTurnedOffRewritesPathAndApproval) {
  put(kRunKey, kEntryName, RegistryValue::text(R"(C:\old\quillo.exe )"));
  // Thirteen bytes, one more than the enabled marker, so the comparison below also proves that
  // enabling replaces the whole value and leaves no old tail behind.
  put(kStartupApprovedKey, kEntryName, RegistryValue::binary({0x03, 0, 0, 0, 0x10, 0x20, 0, 0, 0, 0, 0, 0x01}));
  ASSERT_FALSE(is_startup_entry_enabled(registry(), kEntryName).value());
  ASSERT_TRUE(enable_startup_entry(registry(), entry()));
  EXPECT_EQ(std::get<RegistryValue>(stored(kRunKey, kEntryName)), RegistryValue::text(kProgramPath + " "));
  EXPECT_EQ(std::get<RegistryValue>(stored(kStartupApprovedKey, kEntryName)).data, enabled_approval_bytes());
  EXPECT_TRUE(is_startup_entry_enabled(registry(), kEntryName).value());
}

TEST_P(RegistryRules, DisableDeletesTheRunValueOnlyAndAMissingOneIsNotFound) {
  ASSERT_TRUE(registry().create_key(kStartupApprovedKey));
  ASSERT_TRUE(enable_startup_entry(registry(), entry()));
  ASSERT_TRUE(disable_startup_entry(registry(), kEntryName));
  EXPECT_EQ(std::get<long>(stored(kRunKey, kEntryName)), kErrorFileNotFound);
  EXPECT_EQ(std::get<RegistryValue>(stored(kStartupApprovedKey, kEntryName)).data, enabled_approval_bytes());
  // The approval still says enabled, but without a Run value there is no entry to approve.
  EXPECT_FALSE(is_startup_entry_enabled(registry(), kEntryName).value());

  auto again = disable_startup_entry(registry(), kEntryName);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().code, kErrorFileNotFound);
}

TEST_P(RegistryRules, ApprovalValueDecidesOnlyWhenEightBytesOrMoreWithANonZeroTail) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> approval;
    bool enabled;
  };
  // In a 12-byte value a leading 0x03 changes nothing, while 0x01 at index 4 turns the entry off.
  // Seven bytes are too few to decide, even when none is zero.
  const std::vector<Case> cases = {
      {"enabled marker", enabled_approval_bytes(), true},
      {"shorter than 8 bytes, non-zero", {0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"empty", {}, true},
      {"8 zero bytes", std::vector<std::uint8_t>(8, 0), true},
      {"8 bytes, one non-zero", {0, 0, 0, 0, 0, 0, 0, 1}, false},
      {"12 bytes, non-zero head only", {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"12 bytes, disabled with a time stamp", {0x03, 0, 0, 0, 0x5C, 0x1E, 0x2B, 0x77, 0x9A, 0x3F, 0xD9, 0x01}, false},
      {"12 bytes, non-zero in byte 5", {0x02, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0}, false},
  };
  // Written once and left alone, so a false in the loop can come only from the approval value.
  ASSERT_TRUE(enable_startup_entry(registry(), entry()));
  for (const auto& c : cases) {
    put(kStartupApprovedKey, kEntryName, RegistryValue::binary(c.approval));
    auto enabled = is_startup_entry_enabled(registry(), kEntryName);
    ASSERT_TRUE(enabled) << c.what;
    EXPECT_EQ(enabled.value(), c.enabled) << c.what;
  }
}

TEST_P(RegistryRules, OnlyATextRunValueCountsAsAnEntry) {
  struct Case {
    const char* what;
    RegistryValue run;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"REG_SZ", RegistryValue::text(kProgramPath), true},
      {"REG_EXPAND_SZ", value_of(RegistryType::expand_sz, RegistryValue::text(kProgramPath).data), true},
      {"REG_MULTI_SZ", value_of(RegistryType::multi_sz, RegistryValue::text(kProgramPath).data), true},
      {"REG_BINARY", RegistryValue::binary({'C', 0, ':', 0}), false},
      {"REG_DWORD", value_of(RegistryType::dword, {1, 0, 0, 0}), false},
  };
  for (const auto& c : cases) {
    put(kRunKey, kEntryName, c.run);
    auto enabled = is_startup_entry_enabled(registry(), kEntryName);
    // A Run value of the wrong type must give a successful answer of false, not an error, hence
    // separate checks for the call and its answer.
    ASSERT_TRUE(enabled) << c.what;
    EXPECT_EQ(enabled.value(), c.enabled) << c.what;
  }
  put(kRunKey, "Other", RegistryValue::text("x"));
  // The last row left a REG_DWORD under our name, so disabling also has to delete a value that did
  // not count as an entry.
  ASSERT_TRUE(disable_startup_entry(registry(), kEntryName));
  EXPECT_FALSE(is_startup_entry_enabled(registry(), kEntryName).value());
}

TEST_P(RegistryRules, RunValueQuotesAProgramPathWithBlanks) {
  const std::string spaced = R"(C:\Users\Ann Lee\AppData\Local\Quillo\quillo.exe)";
  ASSERT_TRUE(enable_startup_entry(registry(), entry(spaced)));
  // The trailing blank stands outside the closing quote. Unquoted, the path could be cut at the
  // blank after "Ann" when Windows starts it.
  EXPECT_EQ(std::get<RegistryValue>(stored(kRunKey, kEntryName)).as_text(), '"' + spaced + "\" ");
}

// --- URL scheme. ---

TEST_P(RegistryRules, SchemeRegistrationWritesTheFourValues) {
  const std::string path = R"(C:\Program Files\Quillo\quillo.exe)";
  ASSERT_TRUE(register_url_scheme(registry(), "quillo", "org.quillo.quillo.desktop", path));
  const std::string key = R"(Software\Classes\quillo)";
  EXPECT_EQ(std::get<RegistryValue>(stored(key, "")), RegistryValue::text("URL:org.quillo.quillo.desktop protocol"));
  // Windows recognises a URL scheme by the presence of this value, so it has to exist although its
  // text is empty.
  EXPECT_EQ(std::get<RegistryValue>(stored(key, "URL Protocol")), RegistryValue::text(""));
  EXPECT_EQ(std::get<RegistryValue>(stored(key + R"(\DefaultIcon)", "")), RegistryValue::text(path + ",0"));
  EXPECT_EQ(std::get<RegistryValue>(stored(key + R"(\shell\open\command)", "")),
            RegistryValue::text(R"("C:\Program Files\Quillo\quillo.exe" "%1")"));
}

TEST_P(RegistryRules, SchemeRegistrationOverwritesAStalePathAndKeepsOtherValues) {
  const std::string key = R"(Software\Classes\quillo)";
  put(key + R"(\shell\open\command)", "", RegistryValue::text(R"("C:\old\quillo.exe" "%1")"));
  put(key, "Other", RegistryValue::text("kept"));
  ASSERT_TRUE(register_url_scheme(registry(), "quillo", "org.quillo.quillo.desktop", kProgramPath));
  // The command quotes the program even when its path has no blanks, unlike the Run value. The
  // shell puts the opened URL in place of %1.
  EXPECT_EQ(std::get<RegistryValue>(stored(key + R"(\shell\open\command)", "")).as_text(),
            '"' + kProgramPath + R"(" "%1")");
  // Registration writes over its own values without clearing the key first, so a foreign value
  // beside them stays.
  EXPECT_EQ(std::get<RegistryValue>(stored(key, "Other")).as_text(), "kept");
}

}  // namespace quillo::windows::testing
