/*
 * Keeps launch at login as a single .desktop file. The object holds only paths and names and
 * caches no on/off state, so is_enabled reads the file on each call and sees changes made by the
 * desktop. An unknown folder is reported by each operation, not at construction. Only enable needs
 * the program path; the other two work from the file alone.
 */
#include "platform/linux/autostart_xdg.hpp"

#include <system_error>

#include "platform/linux/launcher_link.hpp"
#include "platform/linux/xdg_desktop_entry.hpp"

namespace quillo::linux_platform {
namespace {

constexpr const char* kNoConfigFolder = "the user's configuration folder is unknown (HOME is not set)";

}  // namespace

XdgAutostart::XdgAutostart(std::optional<std::filesystem::path> autostart_dir, std::string product_name,
                           std::string program_path, std::optional<std::filesystem::path> launcher_link)
    : product_name_(std::move(product_name)),
      program_path_(std::move(program_path)),
      launcher_link_(std::move(launcher_link)) {
  // The product name is the file name, so a later run finds the entry only under the same name;
  // changing it would leave the old entry behind.
  if (autostart_dir) entry_file_ = *autostart_dir / (product_name_ + ".desktop");
}

XdgAutostart XdgAutostart::for_current_user(std::string product_name) {
  const auto config = xdg_config_home();
  // An unknown program path is kept as an empty string, which enable answers with an error.
  return {config ? std::optional(*config / "autostart") : std::nullopt, std::move(product_name),
          running_program_path().value_or("")};
}

fw::Status XdgAutostart::enable() {
  if (!entry_file_) return fw::fail(kNoConfigFolder);
  if (program_path_.empty()) return fw::fail(kNoProgramPath);
  // Started at login without arguments, like the Windows Run entry.
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" + product_name_ +
                            "\nExec=" + exec_program(entry_program_path(program_path_, launcher_link_)) +
                            "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
  return replace_file_contents(*entry_file_, entry);
}

fw::Status XdgAutostart::disable() {
  if (!entry_file_) return fw::fail(kNoConfigFolder);
  std::error_code error;
  // remove returns false without setting an error when the file was not there, so the not-found
  // code is filled in below to give that case a message too.
  if (!std::filesystem::remove(*entry_file_, error)) {
    if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    return fw::fail("could not remove " + entry_file_->string() + ": " + os_error_text(error));
  }
  return {};
}

fw::Result<bool> XdgAutostart::is_enabled() {
  if (!entry_file_) return fw::fail(kNoConfigFolder);
  auto text = read_optional_file(*entry_file_);
  if (!text) return fw::fail(text.error());
  // The outer result carries a read failure, the inner optional an absent file, which means off
  // and is no error.
  if (!text.value()) return false;
  // GNOME's startup settings switch an entry off with their own key instead of
  // removing it, like the system's approval value on Windows.
  return key_file_value(*text.value(), "Desktop Entry", "Hidden") != "true" &&
         key_file_value(*text.value(), "Desktop Entry", "X-GNOME-Autostart-enabled") != "false";
}

}  // namespace quillo::linux_platform
