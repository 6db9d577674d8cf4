// The Linux launch-at-login entry and URL-scheme handler, written into a temporary
// XDG tree.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/linux/autostart_xdg.hpp"
#include "platform/linux/url_scheme_xdg.hpp"
#include "platform/linux/xdg_desktop_entry.hpp"

namespace quillo::linux_platform {
namespace {

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class XdgTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("quillo-xdg-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
};

TEST_F(XdgTree, AutostartEntryIsWrittenRemovedAndHiddenOrSwitchedOffMeansOff) {
  XdgAutostart autostart(root / "autostart", "Quillo", "/opt/Quillo App/quillo-desktop");
  const auto entry = root / "autostart" / "Quillo.desktop";
  EXPECT_FALSE(autostart.is_enabled().value());

  ASSERT_TRUE(autostart.enable());
  const std::string text = read_text(entry);
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=\"/opt/Quillo App/quillo-desktop\"\n"), std::string::npos);
  EXPECT_TRUE(autostart.is_enabled().value());

  for (const std::string off : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
    write_text(entry, "[Desktop Entry]\nType=Application\nExec=quillo\n" + off);
    EXPECT_FALSE(autostart.is_enabled().value()) << off;
    ASSERT_TRUE(autostart.enable());  // turning it on again clears the desktop's switch
    EXPECT_TRUE(autostart.is_enabled().value()) << off;
  }
  write_text(entry, "[Desktop Entry]\nType=Application\nExec=quillo\nHidden=false\n");
  EXPECT_TRUE(autostart.is_enabled().value());

  ASSERT_TRUE(autostart.disable());
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_FALSE(autostart.is_enabled().value());
}

TEST_F(XdgTree, DisablingAMissingEntryIsANotFoundError) {
  XdgAutostart autostart(root / "autostart", "Quillo", "/usr/bin/quillo-desktop");
  const auto disabled = autostart.disable();
  ASSERT_FALSE(disabled);
  EXPECT_NE(disabled.error().find("(os error 2)"), std::string::npos) << disabled.error();
}

TEST_F(XdgTree, SchemeHandlerEntryAndDefaultAreWrittenKeepingOtherAssociations) {
  const auto mimeapps = root / "config" / "mimeapps.list";
  write_text(mimeapps,
             "[Default Applications]\n"
             "text/html=firefox.desktop\n"
             "x-scheme-handler/quillo=old-quillo.desktop\n"
             "\n"
             "[Added Associations]\n"
             "image/png=eog.desktop;\n");
  XdgUrlSchemeRegistrar registrar(root / "data" / "applications", mimeapps, "Quillo");
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/opt/quillo/quillo-desktop"));

  const std::string entry = read_text(root / "data" / "applications" / "org.quillo.quillo.desktop.desktop");
  EXPECT_NE(entry.find("\nExec=/opt/quillo/quillo-desktop %u\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=x-scheme-handler/quillo;\n"), std::string::npos) << entry;
  EXPECT_EQ(read_text(mimeapps),
            "[Default Applications]\n"
            "text/html=firefox.desktop\n"
            "x-scheme-handler/quillo=org.quillo.quillo.desktop.desktop\n"
            "\n"
            "[Added Associations]\n"
            "image/png=eog.desktop;\n");
}

TEST_F(XdgTree, SchemeDefaultIsAddedToAMissingGroupOrFile) {
  const auto mimeapps = root / "config" / "mimeapps.list";
  XdgUrlSchemeRegistrar registrar(root / "data" / "applications", mimeapps, "Quillo");
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/q"));
  EXPECT_EQ(read_text(mimeapps), "[Default Applications]\nx-scheme-handler/quillo=org.quillo.quillo.desktop.desktop\n");

  write_text(mimeapps, "[Added Associations]\nimage/png=eog.desktop;\n");
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/q"));
  EXPECT_EQ(read_text(mimeapps),
            "[Added Associations]\nimage/png=eog.desktop;\n\n"
            "[Default Applications]\nx-scheme-handler/quillo=org.quillo.quillo.desktop.desktop\n");
}

TEST_F(XdgTree, ALinkedMimeappsListIsWrittenThroughItsLink) {
  const auto target = root / "dotfiles" / "mimeapps.list";
  write_text(target, "[Default Applications]\ntext/html=firefox.desktop\n");
  std::filesystem::create_directories(root / "config");
  std::filesystem::create_symlink(target, root / "config" / "mimeapps.list");
  XdgUrlSchemeRegistrar registrar(root / "applications", root / "config" / "mimeapps.list", "Quillo");
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/q"));
  EXPECT_TRUE(std::filesystem::is_symlink(root / "config" / "mimeapps.list"));
  EXPECT_EQ(read_text(target),
            "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/quillo=org.quillo.quillo.desktop.desktop\n");
}

TEST_F(XdgTree, AnUnreadableMimeappsListIsLeftAloneAndReported) {
  const auto mimeapps = root / "config" / "mimeapps.list";
  std::filesystem::create_directories(mimeapps);  // a folder where the file should be
  XdgUrlSchemeRegistrar registrar(root / "applications", mimeapps, "Quillo");
  EXPECT_FALSE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/q"));
  EXPECT_TRUE(std::filesystem::is_directory(mimeapps));
}

TEST_F(XdgTree, CurrentUserFacilitiesUseTheXdgFoldersAndTheRunningProgram) {
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  auto autostart = XdgAutostart::for_current_user("Quillo");
  auto registrar = XdgUrlSchemeRegistrar::for_current_user("Quillo");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");

  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  ASSERT_TRUE(autostart.enable());
  EXPECT_NE(read_text(root / "config" / "autostart" / "Quillo.desktop").find("Exec=" + program + "\n"),
            std::string::npos);
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", program));
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "applications" / "org.quillo.quillo.desktop.desktop"));
  EXPECT_TRUE(std::filesystem::exists(root / "config" / "mimeapps.list"));
}

TEST_F(XdgTree, UnknownFoldersOrProgramAreErrorsNotFilesInTheWorkingFolder) {
  XdgAutostart no_folder(std::nullopt, "Quillo", "/usr/bin/quillo-desktop");
  EXPECT_FALSE(no_folder.enable());
  EXPECT_FALSE(no_folder.disable());
  EXPECT_FALSE(no_folder.is_enabled());
  EXPECT_FALSE(XdgAutostart(root, "Quillo", "").enable());
  EXPECT_FALSE(XdgUrlSchemeRegistrar(std::nullopt, root, "Quillo").register_schemes({"quillo"}, "id", "/q"));
  EXPECT_FALSE(XdgUrlSchemeRegistrar(root / "applications", root / "mimeapps.list", "Quillo").register_schemes({"quillo"}, "id", ""));
  EXPECT_FALSE(std::filesystem::exists(root));
}

// The program a launcher reads from an Exec value (GLib's reading: the key file's string
// escapes, then the quoting, then the "%%" field code).
std::string program_as_launched(const std::string& exec) {
  GKeyFile* file = g_key_file_new();
  const std::string text = "[Desktop Entry]\nExec=" + exec + "\n";
  std::string program;
  if (g_key_file_load_from_data(file, text.c_str(), text.size(), G_KEY_FILE_NONE, nullptr) != 0) {
    gchar* value = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gchar** argv = nullptr;
    if (value != nullptr && g_shell_parse_argv(value, nullptr, &argv, nullptr) != 0) {
      program = argv[0];
      for (auto at = program.find("%%"); at != std::string::npos; at = program.find("%%", at + 1)) {
        program.erase(at, 1);
      }
    }
    g_strfreev(argv);
    g_free(value);
  }
  g_key_file_free(file);
  return program;
}

TEST(DesktopEntryText, ExecQuotesAPathOnlyWhenItHoldsAReservedCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/usr/bin/quillo", "/usr/bin/quillo"},
      {"/opt/quillo-1.0_beta+x=y,z@h:9/quillo", "/opt/quillo-1.0_beta+x=y,z@h:9/quillo"},
      {"/opt/100%/quillo", "/opt/100%%/quillo"},
      {"/opt/My Apps/quillo", R"("/opt/My Apps/quillo")"},
      {"/opt/tab\there", R"("/opt/tab\there")"},
      {R"(/opt/a"b/quillo)", R"("/opt/a\\"b/quillo")"},
      {"/opt/$HOME/`x`/quillo", R"("/opt/\\$HOME/\\`x\\`/quillo")"},
      {R"(/opt/back\slash)", R"("/opt/back\\\\slash")"},
      {"/opt/line\nbreak", R"("/opt/line\nbreak")"},
      {"/opt/50% off/quillo", R"("/opt/50%% off/quillo")"},
  };
  for (const auto& [path, exec] : cases) {
    EXPECT_EQ(exec_program(path), exec) << path;
    EXPECT_EQ(program_as_launched(exec + " %u"), path);
  }
  // Each of the other reserved characters alone is enough for quotes.
  for (const char reserved : std::string_view("'><~|&;*?#()")) {
    const std::string path = std::string("/opt/a") + reserved + "b/quillo";
    EXPECT_EQ(exec_program(path), '"' + path + '"') << path;
  }
}

TEST(DesktopEntryText, KeyFileValueReadsOnlyItsGroup) {
  const std::string text =
      "# comment\n[Other]\nHidden=true\n[Desktop Entry]\nName=Quillo\n Hidden = true \n";
  EXPECT_EQ(key_file_value(text, "Desktop Entry", "Hidden"), "true");
  EXPECT_EQ(key_file_value(text, "Desktop Entry", "Exec"), std::nullopt);
  EXPECT_EQ(key_file_value("[Other]\nHidden=true\n", "Desktop Entry", "Hidden"), std::nullopt);
}

}  // namespace
}  // namespace quillo::linux_platform
