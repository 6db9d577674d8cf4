// The system facilities the host reaches through the application handle. Each has a real
// backend per platform and an in-memory one for unit tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/clipboard_text.hpp"
#include "framework/geometry.hpp"
#include "framework/menu.hpp"
#include "framework/result.hpp"

namespace quillo::fw {

class AppHandle;

// Clipboard text. The clipboard's owner is another program, which may answer late or never,
// so the main thread never waits for it: request_text returns at once and `done` runs later on
// the main thread with the text, or with an error once the read's time limit has passed.
// read_text is the blocking form for threads other than the main thread (it refuses to run on
// the main thread). Both answer the error kClipboardHoldsNoText when the clipboard holds no text
// (it is empty, or holds only an image or files): an answer, unlike a read that timed out.
// Both read at most `max_bytes` of the text (its beginning, cut on a character boundary and
// marked cut), so a huge clipboard costs no more than what the caller can use.
inline constexpr const char* kClipboardHoldsNoText = "the clipboard holds no text";

// Whether a read may answer with the text an earlier read got from the same owner (no owner
// change since that read asked), rather than asking the owner again: enough for the watcher,
// which records each new owner's text once. Each read makes an owner hand its whole text over,
// and one that serves one requestor at a time makes other programs wait meanwhile.
enum class ClipboardReuse { Never, SameOwner };

class Clipboard {
 public:
  using TextDone = std::function<void(Result<ClipboardText>)>;
  virtual ~Clipboard() = default;
  virtual void request_text(std::size_t max_bytes, TextDone done) = 0;
  virtual Result<ClipboardText> read_text(std::size_t max_bytes, ClipboardReuse reuse) = 0;
  // From now on wait_for_owner_change ends early when another program takes the clipboard
  // over (every copy does). Answers false when the platform tells no such changes.
  virtual bool watch_owner_changes() = 0;
  // Blocks the calling thread (never the main thread) until the clipboard's owner changed since
  // the last wait, or `limit` has passed. Answers whether the owner changed.
  virtual bool wait_for_owner_change(std::chrono::milliseconds limit) = 0;
};

// A parsed system-wide shortcut: modifiers as a bitmask and the canonical key name.
enum Modifier : std::uint32_t {
  kModShift = 1U << 0U,
  kModControl = 1U << 1U,
  kModAlt = 1U << 2U,
  kModSuper = 1U << 3U,
};

struct Shortcut {
  std::uint32_t modifiers = 0;
  std::string key;  // canonical key name of the accelerator parser, e.g. "KeyV", "F8", "Space"
  bool operator==(const Shortcut&) const = default;
};

enum class ShortcutState { Pressed, Released };
using ShortcutHandler = std::function<void(const AppHandle&, const Shortcut&, ShortcutState)>;

// Handlers run on the main thread. Calls are synchronous for the caller (made on the main
// thread, they run at once).
class GlobalShortcuts {
 public:
  virtual ~GlobalShortcuts() = default;
  virtual Status register_shortcut(const Shortcut& shortcut, ShortcutHandler handler) = 0;
  virtual Status unregister(const Shortcut& shortcut) = 0;
  virtual Status unregister_all() = 0;
  [[nodiscard]] virtual bool is_registered(const Shortcut& shortcut) const = 0;
  // The letter A to Z on the key at `place` (the key's place on a US keyboard, "KeyY") in the
  // first group (layout) of the keyboard map that has one there, or nothing. Under "ru,de" the
  // key at "KeyY" answers "Z": the German group's letter, the one a grab by letter finds.
  [[nodiscard]] virtual std::optional<char> latin_letter_at(std::string_view place) const = 0;
};

using MenuHandler = std::function<void(const AppHandle&, const MenuEvent&)>;

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  [[nodiscard]] virtual const std::string& id() const = 0;
  virtual Status set_menu(Menu menu) = 0;  // replaces the whole menu (main thread)
  virtual Status set_icon(IconImage icon) = 0;
};

struct TrayIconSpec {
  std::string id;
  std::optional<IconImage> icon;
  std::optional<Menu> menu;
  // Joins the application-wide list of menu handlers behind those already there.
  MenuHandler menu_handler;
};

// Notification-area icons. Must succeed where no tray host runs. Main thread only.
class Tray {
 public:
  virtual ~Tray() = default;
  virtual Result<std::shared_ptr<TrayIcon>> create_icon(TrayIconSpec spec) = 0;
  [[nodiscard]] virtual std::shared_ptr<TrayIcon> get_by_id(std::string_view id) const = 0;
};

struct SaveDialogOptions {
  std::string suggested_name;
  std::string parent_window;  // label of the window that asked: the dialog stays over it
};

enum class MessageKind { Info, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo };

struct MessageDialogOptions {
  std::string message;
  std::string title;
  MessageKind kind = MessageKind::Info;
  MessageButtons buttons = MessageButtons::Ok;
  // The page's own words for the buttons; empty, the toolkit's ("OK", "Yes", "No"...).
  std::string ok_label;
  std::string cancel_label;
  std::string parent_window;  // label of the window that asked: the dialog stays over it
};

// What became of a message dialog: its OK/Yes button, its Cancel/No button, or closed without
// either (Escape, the window's close button, a dialog that could not be shown). A caller
// whose two buttons both act must not take a closed dialog for either of them.
enum class MessageAnswer { Accepted, Declined, Closed };

// Native dialogs. Calls return at once from any thread; `done` runs once, on the main thread,
// with the learner's choice. Once the event loop has ended a save request is dropped and its
// `done` released without being called.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen path, std::nullopt when cancelled, or an error.
  virtual void save_file(SaveDialogOptions options,
                         std::function<void(Result<std::optional<std::filesystem::path>>)> done) = 0;
  virtual void message(MessageDialogOptions options, std::function<void(MessageAnswer)> done) = 0;
};

// Launch at login for the current user.
class Autostart {
 public:
  virtual ~Autostart() = default;
  virtual Status enable() = 0;
  virtual Status disable() = 0;
  virtual Result<bool> is_enabled() = 0;
};

// Makes the system start `program_path` with a URL of these schemes as its only argument.
class UrlSchemeRegistrar {
 public:
  virtual ~UrlSchemeRegistrar() = default;
  virtual Status register_schemes(const std::vector<std::string>& schemes, std::string_view app_identifier,
                                  std::string_view program_path) = 0;
};

// Folders of the application.
class Paths {
 public:
  virtual ~Paths() = default;
  // The user's configuration folder followed by the application identifier.
  virtual Result<std::filesystem::path> app_config_dir() const = 0;
};

// Opens mailto:, tel: and http(s) addresses with the system's handler, after the open scope.
class ShellOpen {
 public:
  using Done = std::function<void(Status)>;
  virtual ~ShellOpen() = default;
  // `done` learns whether something took the address: at once, or later on the main thread.
  virtual void open(std::string_view address, Done done) = 0;
};

// URLs of the application's own schemes handed to this or a later start.
class DeepLink {
 public:
  virtual ~DeepLink() = default;
  [[nodiscard]] virtual std::optional<std::string> current() const = 0;
  // The argument rule: exactly two entries, the second an absolute URL of a configured scheme;
  // such a URL becomes current and "deep-link://new-url" is emitted to every window.
  // Any other list changes nothing. Answers whether the list carried a URL.
  virtual bool handle_args(const std::vector<std::string>& args) = 0;
  virtual Status register_all() = 0;  // registers every configured scheme for the user
};

}  // namespace quillo::fw
