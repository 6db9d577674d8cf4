// System-wide shortcuts as passive key grabs on the X11 root window.
#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

class X11GlobalShortcuts final : public fw::GlobalShortcuts {
 public:
  // `deliver` runs a handler with the application handle (main thread).
  explicit X11GlobalShortcuts(
      std::function<void(const fw::ShortcutHandler&, const fw::Shortcut&, fw::ShortcutState)> deliver);
  ~X11GlobalShortcuts() override;
  X11GlobalShortcuts(const X11GlobalShortcuts&) = delete;
  X11GlobalShortcuts& operator=(const X11GlobalShortcuts&) = delete;

  fw::Status register_shortcut(const fw::Shortcut& shortcut, fw::ShortcutHandler handler) override;
  fw::Status unregister(const fw::Shortcut& shortcut) override;
  fw::Status unregister_all() override;
  [[nodiscard]] bool is_registered(const fw::Shortcut& shortcut) const override;
  [[nodiscard]] std::optional<char> latin_letter_at(std::string_view place) const override;

  // Called by the X event filter.
  void on_key(unsigned keycode, unsigned state, bool pressed);
  // Called when the keyboard map changes: each grab moves to the key that now serves its name.
  void follow_keyboard_map();

 private:
  struct Grab {
    fw::Shortcut shortcut;
    unsigned keycode;
    unsigned modifiers;
    fw::ShortcutHandler handler;
    bool down = false;
  };

  static fw::Status ungrab(const Grab& grab);

  using Deliver = std::function<void(const fw::ShortcutHandler&, const fw::Shortcut&, fw::ShortcutState)>;
  // Shared with deliveries still waiting in the main loop, which skip it once this is gone.
  std::shared_ptr<Deliver> deliver_;
  std::vector<Grab> grabs_;
  bool filter_installed_ = false;
  gulong keys_changed_handler_ = 0;
};

// A text naming the combination for error messages, e.g. "Control+Shift+KeyV".
std::string describe_shortcut(const fw::Shortcut& shortcut);

}  // namespace quillo::linux_platform
