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
#include "platform/linux/launcher_link.hpp"
#include "platform/linux/url_scheme_xdg.hpp"
#include "platform/linux/xdg_desktop_entry.hpp"

namespace quillo::linux_platform {
namespace {

// A file that cannot be opened reads as empty text, so the check on its content fails instead of
// the helper.
std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is closed at the end of the statement, so the text is on file before the
  // code under test reads it.
  std::ofstream(file, std::ios::binary) << text;
}

class XdgTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side apart. The folder is
    // only named here and not created, which lets a test check that nothing was written.
    root = std::filesystem::temp_directory_path() /
           ("quillo-xdg-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run that ended early may have left under the same name.
    std::filesystem::remove_all(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
};

TEST_F(XdgTree, AutostartEntryIsWrittenRemovedAndHiddenOrSwitchedOffMeansOff) {
  XdgAutostart autostart(root / "autostart", "Quillo", "/opt/Quillo App/quillo-desktop");
  const auto entry = root / "autostart" / "Quillo.desktop";
  // A missing entry is a valid answer of "off", not an error.
  EXPECT_FALSE(autostart.is_enabled().value());

  ASSERT_TRUE(autostart.enable());
  const std::string text = read_text(entry);
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  // The folder name holds a blank, so the program has to stand in quotes.
  EXPECT_NE(text.find("\nExec=\"/opt/Quillo App/quillo-desktop\"\n"), std::string::npos);
  EXPECT_TRUE(autostart.is_enabled().value());

  // Either line alone switches off an entry that is otherwise complete.
  for (const std::string off : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
    write_text(entry, "[Desktop Entry]\nType=Application\nExec=quillo\n" + off);
    EXPECT_FALSE(autostart.is_enabled().value()) << off;
    ASSERT_TRUE(autostart.enable());  // turning it on again clears the desktop's switch
    EXPECT_TRUE(autostart.is_enabled().value()) << off;
  }
  // The value counts and not the presence of the key: Hidden=false leaves the entry on.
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
  // Error 2 is ENOENT, so the text tells a missing file from other failures to remove it.
  EXPECT_NE(disabled.error().find("(os error 2)"), std::string::npos) << disabled.error();
}

TEST_F(XdgTree, SchemeHandlerEntryAndDefaultAreWrittenKeepingOtherAssociations) {
  const auto mimeapps = root / "config" / "mimeapps.list";
  // The scheme already has a handler, and a foreign association stands on either side of it, so
  // the test shows a replacement in place.
  write_text(mimeapps,
             "[Default Applications]\n"
             "text/html=firefox.desktop\n"
             "x-scheme-handler/quillo=old-quillo.desktop\n"
             "\n"
             "[Added Associations]\n"
             "image/png=eog.desktop;\n");
  XdgUrlSchemeRegistrar registrar(root / "data" / "applications", mimeapps, "Quillo");
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/opt/quillo/quillo-desktop"));

  // The extension appears twice because the identifier itself ends in ".desktop" and the file name
  // adds its own.
  const std::string entry = read_text(root / "data" / "applications" / "org.quillo.quillo.desktop.desktop");
  // The launcher puts the address in place of the %u field code; without it the program would
  // start without the address.
  EXPECT_NE(entry.find("\nExec=/opt/quillo/quillo-desktop %u\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=x-scheme-handler/quillo;\n"), std::string::npos) << entry;
  // The whole file is compared, so the order of the lines, the blank line and the other group must
  // survive as they were.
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
  // With no file yet, both the folder and the file are made, and the group starts the file without
  // a blank line before it.
  EXPECT_EQ(read_text(mimeapps), "[Default Applications]\nx-scheme-handler/quillo=org.quillo.quillo.desktop.desktop\n");

  write_text(mimeapps, "[Added Associations]\nimage/png=eog.desktop;\n");
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/q"));
  // The new group goes to the end, set off by one blank line, and the existing group is not
  // touched.
  EXPECT_EQ(read_text(mimeapps),
            "[Added Associations]\nimage/png=eog.desktop;\n\n"
            "[Default Applications]\nx-scheme-handler/quillo=org.quillo.quillo.desktop.desktop\n");
}

TEST_F(XdgTree, ALinkedMimeappsListIsWrittenThroughItsLink) {
  const auto target = root / "dotfiles" / "mimeapps.list";
  write_text(target, "[Default Applications]\ntext/html=firefox.desktop\n");
  std::filesystem::create_directories(root / "config");
  // The list is reached through a link into another folder, as with settings kept in one place and
  // linked from there.
  std::filesystem::create_symlink(target, root / "config" / "mimeapps.list");
  XdgUrlSchemeRegistrar registrar(root / "applications", root / "config" / "mimeapps.list", "Quillo");
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/q"));
  // Replacing the file under its own name would turn the link into a regular file and leave the
  // target with the old text, so both the link and the target are checked.
  EXPECT_TRUE(std::filesystem::is_symlink(root / "config" / "mimeapps.list"));
  EXPECT_EQ(read_text(target),
            "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/quillo=org.quillo.quillo.desktop.desktop\n");
}

TEST_F(XdgTree, AnUnreadableMimeappsListIsLeftAloneAndReported) {
  const auto mimeapps = root / "config" / "mimeapps.list";
  std::filesystem::create_directories(mimeapps);  // a folder where the file should be
  XdgUrlSchemeRegistrar registrar(root / "applications", mimeapps, "Quillo");
  // A list that cannot be read must not be taken for an empty one, as writing it anew would lose
  // the user's other associations.
  EXPECT_FALSE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/q"));
  EXPECT_TRUE(std::filesystem::is_directory(mimeapps));
}

TEST_F(XdgTree, CurrentUserFacilitiesUseTheXdgFoldersAndTheRunningProgram) {
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  // The folders are taken from the environment while the objects are built. The variables are gone
  // again before anything is written, so looking them up later would lead to the real user's
  // folders.
  auto autostart = XdgAutostart::for_current_user("Quillo");
  auto registrar = XdgUrlSchemeRegistrar::for_current_user("Quillo");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");

  // On Linux this link names the running executable, here the test program, which is what the
  // autostart entry is expected to start.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  ASSERT_TRUE(autostart.enable());
  EXPECT_NE(read_text(root / "config" / "autostart" / "Quillo.desktop").find("Exec=" + program + "\n"),
            std::string::npos);
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", program));
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "applications" / "org.quillo.quillo.desktop.desktop"));
  EXPECT_TRUE(std::filesystem::exists(root / "config" / "mimeapps.list"));
}

TEST_F(XdgTree, UnknownFoldersOrProgramAreErrorsNotFilesInTheWorkingFolder) {
  // An empty optional stands for a folder that could not be determined, and then even asking for
  // the state is an error.
  XdgAutostart no_folder(std::nullopt, "Quillo", "/usr/bin/quillo-desktop");
  EXPECT_FALSE(no_folder.enable());
  EXPECT_FALSE(no_folder.disable());
  EXPECT_FALSE(no_folder.is_enabled());
  // Here the folder is known but the program is not, and an entry without a program would start
  // nothing.
  EXPECT_FALSE(XdgAutostart(root, "Quillo", "").enable());
  EXPECT_FALSE(XdgUrlSchemeRegistrar(std::nullopt, root, "Quillo").register_schemes({"quillo"}, "id", "/q"));
  EXPECT_FALSE(XdgUrlSchemeRegistrar(root / "applications", root / "mimeapps.list", "Quillo").register_schemes({"quillo"}, "id", ""));
  // The refused calls were given paths at or below root, so a folder made before the checks would
  // show up here.
  EXPECT_FALSE(std::filesystem::exists(root));
}

// The program a launcher reads from an Exec value (GLib's reading: the key file's string
// escapes, then the quoting, then the "%%" field code).
std::string program_as_launched(const std::string& exec) {
  GKeyFile* file = g_key_file_new();
  // The value is placed in a complete key file so that GLib undoes the string escapes itself, as a
  // launcher would.
  const std::string text = "[Desktop Entry]\nExec=" + exec + "\n";
  std::string program;
  if (g_key_file_load_from_data(file, text.c_str(), text.size(), G_KEY_FILE_NONE, nullptr) != 0) {
    gchar* value = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gchar** argv = nullptr;
    // The value is split only when it was read, and a failure at either step leaves the program
    // empty, which then differs from the expected path.
    if (value != nullptr && g_shell_parse_argv(value, nullptr, &argv, nullptr) != 0) {
      program = argv[0];
      // Removing one sign leaves the other at the same place, and the search goes on behind it, so
      // "100%%" becomes "100%" and four signs become two.
      for (auto at = program.find("%%"); at != std::string::npos; at = program.find("%%", at + 1)) {
        program.erase(at, 1);
      }
    }
    // Both GLib functions accept null, so a value that could not be read or split needs no
    // separate path.
    g_strfreev(argv);
    g_free(value);
  }
  g_key_file_free(file);
  return program;
}

TEST(DesktopEntryText, ExecQuotesAPathOnlyWhenItHoldsAReservedCharacter) {
  // Two layers of escaping add up. Inside the quotes a double quote, dollar sign, backtick or
  // backslash gets a backslash, and the key file doubles each backslash: one backslash in the path
  // ends as four. A tab or line break is written as a key file escape. A percent sign is doubled
  // but needs no quotes by itself.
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
    // The field code is added as in a real entry, and reading the value back must give the
    // original path, which checks the escaping independently of the expected text.
    EXPECT_EQ(program_as_launched(exec + " %u"), path);
  }
  // Each of the other reserved characters alone is enough for quotes.
  for (const char reserved : std::string_view("'><~|&;*?#()")) {
    const std::string path = std::string("/opt/a") + reserved + "b/quillo";
    // Inside double quotes these characters stand for themselves, so the path is only wrapped and
    // gets no backslashes.
    EXPECT_EQ(exec_program(path), '"' + path + '"') << path;
  }
}

TEST(LauncherLink, OnlyPathsEveryLauncherTakesAsWrittenArePlain) {
  // Letters outside ASCII do not make a path need care.
  for (const char* plain : {"/usr/bin/quillo", "/opt/quillo-1.0_beta+x=y,z@h:9/quillo", "/home/zoë/quillo"}) {
    EXPECT_TRUE(is_plain_path(plain)) << plain;
  }
  // A path with a percent sign is not plain, although exec_program writes it without quotes,
  // because it has to be doubled. The empty path is not plain either.
  for (const char* needs_care : {"", "/opt/My Apps/quillo", "/opt/$HOME/quillo", "/opt/100%/quillo", "/opt/a`b`/q",
                                 R"(/opt/a"b/q)", R"(/opt/a\b/q)", "/opt/a'b/q", "/opt/~/q", "/opt/tab\tq"}) {
    EXPECT_FALSE(is_plain_path(needs_care)) << needs_care;
  }
}

TEST_F(XdgTree, EntriesNameAProgramWithAnAwkwardPathByALinkTheyRenew) {
  // The link's path must itself be plain, since it is written into the entries in place of the
  // program's path.
  const auto link = root / "data" / "org.quillo.quillo.desktop" / "launcher" / "quillo-desktop";
  // The path holds blanks, a dollar sign and a percent sign. No such program exists here, so the
  // link dangles and is examined with read_symlink, which does not follow it.
  const std::string moved = (root / "Quillo $HOME 100%" / "quillo-desktop").string();
  XdgAutostart autostart(root / "autostart", "Quillo", moved, link);
  // Both objects share one link, so either of them may renew it for the other's entry as well.
  XdgUrlSchemeRegistrar registrar(root / "applications", root / "mimeapps.list", "Quillo", link);
  // A stale link of an earlier install is replaced.
  std::filesystem::create_directories(link.parent_path());
  std::filesystem::create_symlink("/old/place/quillo-desktop", link);

  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", moved));
  ASSERT_TRUE(autostart.enable());
  EXPECT_EQ(std::filesystem::read_symlink(link), moved);
  // The entries name the link without quotes, and only the scheme handler takes an address.
  EXPECT_NE(read_text(root / "applications" / "org.quillo.quillo.desktop.desktop").find("\nExec=" + link.string() + " %u\n"),
            std::string::npos);
  EXPECT_NE(read_text(root / "autostart" / "Quillo.desktop").find("\nExec=" + link.string() + "\n"), std::string::npos);

  // A plain program path is written as it is and leaves the link alone.
  ASSERT_TRUE(registrar.register_schemes({"quillo"}, "org.quillo.quillo.desktop", "/opt/quillo/quillo-desktop"));
  EXPECT_NE(read_text(root / "applications" / "org.quillo.quillo.desktop.desktop")
                .find("\nExec=/opt/quillo/quillo-desktop %u\n"),
            std::string::npos);
  // The autostart entry written before still starts the program through this link, so changing or
  // removing it here would break that entry.
  EXPECT_EQ(std::filesystem::read_symlink(link), moved);
}

TEST_F(XdgTree, WithoutAPlainLinkTheEntryKeepsTheQuotedProgramPath) {
  const std::string program = "/opt/My Apps/quillo-desktop";
  // The link's own folder needs quoting as well, or the link cannot be made (a file is in the way).
  EXPECT_EQ(entry_program_path(program, root / "data home" / "quillo-desktop"), program);
  std::filesystem::create_directories(root);
  // A file stands where the link's folder would have to be, so the folder cannot be made.
  write_text(root / "blocked", "a file, not a folder");
  EXPECT_EQ(entry_program_path(program, root / "blocked" / "quillo-desktop"), program);
  // Without a link to use, the program's own path is the answer.
  EXPECT_EQ(entry_program_path(program, std::nullopt), program);

  XdgAutostart autostart(root / "autostart", "Quillo", program, root / "blocked" / "quillo-desktop");
  // A link that cannot be made does not fail the whole operation: the entry is still written, with
  // the quoted path.
  ASSERT_TRUE(autostart.enable());
  EXPECT_NE(read_text(root / "autostart" / "Quillo.desktop").find("\nExec=\"/opt/My Apps/quillo-desktop\"\n"),
            std::string::npos);
}

TEST(DesktopEntryText, KeyFileValueReadsOnlyItsGroup) {
  // The first Hidden line belongs to another group, and the wanted one has blanks around both key
  // and value, which are dropped.
  const std::string text =
      "# comment\n[Other]\nHidden=true\n[Desktop Entry]\nName=Quillo\n Hidden = true \n";
  EXPECT_EQ(key_file_value(text, "Desktop Entry", "Hidden"), "true");
  EXPECT_EQ(key_file_value(text, "Desktop Entry", "Exec"), std::nullopt);
  // Both groups in the text above hold the same value, so this case is the one that proves that a
  // key in another group is not used.
  EXPECT_EQ(key_file_value("[Other]\nHidden=true\n", "Desktop Entry", "Hidden"), std::nullopt);
}

}  // namespace
}  // namespace quillo::linux_platform
