// The Windows layer against the real Win32 registry and known folders (run under
// wine in a fresh prefix): the same registry rule cases as the in-memory twin, plus
// the program path, the roaming settings folder and the system's error texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/windows/utf16.hpp"
#include "platform/windows/win32_registry.hpp"
#include "platform/windows/windows_facilities.hpp"
#include "platform/windows/windows_paths.hpp"
#include "registry_rule_cases.hpp"

namespace quillo::windows::testing {
namespace {

class Win32Harness final : public RegistryHarness {
 public:
  Registry& registry() override { return registry_; }
  void remove_tree(std::string_view path) override {
    const std::u16string wide = utf8_to_utf16(path);
    const std::wstring key(wide.begin(), wide.end());
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
  }

 private:
  Win32Registry registry_;
};

INSTANTIATE_TEST_SUITE_P(Win32, RegistryRules, ::testing::Values(harness_factory<Win32Harness>("Win32")),
                         harness_name);

std::string environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  if (value == nullptr) return {};
  return utf16_to_utf8(std::u16string(value, value + wcslen(value)));
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

TEST(Win32Paths, ProgramPathIsThePlainFullPathOfThisProgram) {
  auto path = current_program_path();
  ASSERT_TRUE(path) << path.error().message;
  EXPECT_TRUE(ends_with(path.value(), R"(\quillo-windows-tests.exe)")) << path.value();
  EXPECT_EQ(path.value().rfind(R"(\\?\)", 0), std::string::npos) << path.value();
  EXPECT_EQ(path.value().substr(1, 2), R"(:\)") << path.value();
}

TEST(Win32Paths, SettingsFolderIsTheRoamingFolderThenTheIdentifier) {
  auto folder = app_settings_folder("org.quillo.quillo.desktop");
  ASSERT_TRUE(folder) << folder.error().message;
  EXPECT_EQ(folder.value(), environment(L"APPDATA") + R"(\org.quillo.quillo.desktop)");
  EXPECT_TRUE(ends_with(folder.value(), R"(\AppData\Roaming\org.quillo.quillo.desktop)")) << folder.value();

  WindowsPaths paths("org.quillo.quillo.desktop");
  auto dir = paths.app_config_dir();
  ASSERT_TRUE(dir) << dir.error();
  EXPECT_EQ(dir.value().wstring().substr(dir.value().wstring().size() - 25), L"org.quillo.quillo.desktop");
}

TEST(Win32Errors, TextIsTheSystemMessageWithTheCode) {
  const Win32Error error = system_error(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(error.code, kErrorFileNotFound);
  EXPECT_TRUE(ends_with(error.message, " (os error 2)")) << error.message;
  EXPECT_GT(error.message.size(), std::string(" (os error 2)").size()) << error.message;
  EXPECT_EQ(error.message.find('\n'), std::string::npos);
}

// The facilities as the framework would use them, on the real registry: the first
// start's enable, the learner's disable, and the not-found error of a second one.
TEST(Win32Facilities, LaunchAtLoginRoundTrip) {
  Win32Registry registry;
  auto program = current_program_path();
  ASSERT_TRUE(program);
  RegistryAutostart autostart(registry, {"Quillo", program.value(), {}});
  ASSERT_TRUE(autostart.enable());
  EXPECT_TRUE(autostart.is_enabled().value());
  ASSERT_TRUE(autostart.disable());
  EXPECT_FALSE(autostart.is_enabled().value());
  const fw::Status again = autostart.disable();
  ASSERT_FALSE(again);
  EXPECT_TRUE(ends_with(again.error(), "(os error 2)")) << again.error();
}

TEST(Win32Facilities, SchemeRegistrationIsReadBackFromTheUserClassesKey) {
  Win32Registry registry;
  RegistryUrlSchemeRegistrar registrar(registry);
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", R"(C:\Quillo\quillo.exe)"));
  // Read with the plain Win32 call, independent of our registry layer.
  wchar_t data[256] = {};
  DWORD size = sizeof(data);
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, LR"(Software\Classes\quillo\shell\open\command)", nullptr,
                         RRF_RT_REG_SZ, nullptr, data, &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(data, LR"("C:\Quillo\quillo.exe" "%1")");
}

}  // namespace
}  // namespace quillo::windows::testing
