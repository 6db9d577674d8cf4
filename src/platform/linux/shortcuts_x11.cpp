#include "shortcuts_x11.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
// Xlib defines Status as a macro; the framework's Status type is meant below.
#undef Status

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "keysyms.hpp"

namespace quillo::linux_platform {
namespace {

// Caps Lock and Num Lock must not stop a shortcut: grab every combination of the two.
constexpr std::array<unsigned, 4> kIgnoredVariants = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

unsigned x_modifiers(std::uint32_t modifiers) {
  unsigned mask = 0;
  if ((modifiers & fw::kModShift) != 0) mask |= ShiftMask;
  if ((modifiers & fw::kModControl) != 0) mask |= ControlMask;
  if ((modifiers & fw::kModAlt) != 0) mask |= Mod1Mask;
  if ((modifiers & fw::kModSuper) != 0) mask |= Mod4Mask;
  return mask;
}

Display* x_display() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return GDK_DISPLAY_XDISPLAY(display);
}

GdkFilterReturn filter(GdkXEvent* xevent, GdkEvent* /*event*/, gpointer self) {
  auto* event = static_cast<XEvent*>(xevent);
  if (event->type == KeyPress || event->type == KeyRelease) {
    static_cast<X11GlobalShortcuts*>(self)->on_key(event->xkey.keycode, event->xkey.state, event->type == KeyPress);
  }
  return GDK_FILTER_CONTINUE;
}

// The key at the standard place of `key_name` ("KeyA" -> the key named "AC01"), or 0. Reads the
// key names into `map`.
unsigned keycode_at_place(Display* display, XkbDescPtr map, std::string_view key_name) {
  const auto place = standard_place_for_key(key_name);
  if (!place || XkbGetNames(display, XkbKeyNamesMask, map) != Success || map->names == nullptr) return 0;
  for (int code = map->min_key_code; code <= map->max_key_code; ++code) {
    const std::string_view name(map->names->keys[code].name, strnlen(map->names->keys[code].name, XkbKeyNameLength));
    if (name == *place) return static_cast<unsigned>(code);
  }
  return 0;
}

// The key that serves `key_name` in the current keyboard map, or 0. First a key with the symbol
// on its first level in any group (layout), the first group first, so a key of a Latin layout
// is found beside a Cyrillic one; else the key at the name's standard place, so a letter still
// has its key under a map without Latin letters (the key the page then records by its place);
// else a key with the symbol on a higher level.
unsigned find_keycode(Display* display, std::string_view key_name, unsigned long keysym) {
  XkbDescPtr map = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
  if (map == nullptr) return XKeysymToKeycode(display, keysym);
  const auto on_level = [&](int level) -> unsigned {
    for (int group = 0; group < XkbNumKbdGroups; ++group) {
      for (int code = map->min_key_code; code <= map->max_key_code; ++code) {
        const auto key = static_cast<KeyCode>(code);
        if (group >= XkbKeyNumGroups(map, key) || level >= XkbKeyGroupsWidth(map, key)) continue;
        if (XkbKeySymEntry(map, key, level, group) == keysym) return key;
      }
    }
    return 0;
  };
  unsigned found = on_level(0);
  if (found == 0) found = keycode_at_place(display, map, key_name);
  for (int level = 1; level < XkbMaxShiftLevel && found == 0; ++level) found = on_level(level);
  XkbFreeKeyboard(map, 0, True);
  return found;
}

// Grabs the combination with every Lock/NumLock variant; false when the system refuses it (a grab
// another program holds answers BadAccess, which would end the process without the trap).
bool grab_key(Display* display, unsigned keycode, unsigned modifiers) {
  const Window root = DefaultRootWindow(display);
  GdkDisplay* gdk_display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(gdk_display);
  for (unsigned variant : kIgnoredVariants) {
    XGrabKey(display, static_cast<int>(keycode), modifiers | variant, root, False, GrabModeAsync, GrabModeAsync);
  }
  XSync(display, False);
  if (gdk_x11_display_error_trap_pop(gdk_display) == 0) return true;
  gdk_x11_display_error_trap_push(gdk_display);
  for (unsigned variant : kIgnoredVariants) XUngrabKey(display, static_cast<int>(keycode), modifiers | variant, root);
  XSync(display, False);
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
  return false;
}

}  // namespace

std::string describe_shortcut(const fw::Shortcut& shortcut) {
  std::string text;
  if ((shortcut.modifiers & fw::kModSuper) != 0) text += "Super+";
  if ((shortcut.modifiers & fw::kModControl) != 0) text += "Control+";
  if ((shortcut.modifiers & fw::kModAlt) != 0) text += "Alt+";
  if ((shortcut.modifiers & fw::kModShift) != 0) text += "Shift+";
  return text + shortcut.key;
}

X11GlobalShortcuts::X11GlobalShortcuts(
    std::function<void(const fw::ShortcutHandler&, const fw::Shortcut&, fw::ShortcutState)> deliver)
    : deliver_(std::make_shared<Deliver>(std::move(deliver))) {}

X11GlobalShortcuts::~X11GlobalShortcuts() {
  if (!filter_installed_) return;
  gdk_window_remove_filter(gdk_get_default_root_window(), filter, this);
  g_signal_handler_disconnect(gdk_keymap_get_for_display(gdk_display_get_default()), keys_changed_handler_);
}

void X11GlobalShortcuts::follow_keyboard_map() {
  Display* display = x_display();
  if (display == nullptr) return;
  for (Grab& grab : grabs_) {
    const std::optional<unsigned long> keysym = keysym_for_key(grab.shortcut.key);
    const unsigned keycode = keysym ? find_keycode(display, grab.shortcut.key, *keysym) : 0;
    // A map without the key keeps the grab where it was, to serve again when the key is back.
    if (keycode == 0 || keycode == grab.keycode) continue;
    (void)ungrab(grab);
    if (grab_key(display, keycode, grab.modifiers)) {
      grab.keycode = keycode;
      grab.down = false;
    } else {
      (void)grab_key(display, grab.keycode, grab.modifiers);  // taken by another program: stay put
    }
  }
}

fw::Status X11GlobalShortcuts::register_shortcut(const fw::Shortcut& shortcut, fw::ShortcutHandler handler) {
  if (is_registered(shortcut)) return fw::fail(describe_shortcut(shortcut) + " is registered already");
  Display* display = x_display();
  if (display == nullptr) return fw::fail("global shortcuts need an X11 display");
  const std::optional<unsigned long> keysym = keysym_for_key(shortcut.key);
  if (!keysym) return fw::fail("no key on this keyboard for " + shortcut.key);
  // The grab is on the key, which then serves under every group of the map.
  const unsigned keycode = find_keycode(display, shortcut.key, *keysym);
  if (keycode == 0) return fw::fail("no key on this keyboard for " + shortcut.key);
  const unsigned modifiers = x_modifiers(shortcut.modifiers);
  if (!grab_key(display, keycode, modifiers)) {
    return fw::fail(describe_shortcut(shortcut) + " is registered already by another program");
  }
  if (!filter_installed_) {
    gdk_window_add_filter(gdk_get_default_root_window(), filter, this);
    // Held keys then repeat presses only, without releases in between.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    // A new keyboard map (another layout, another set of groups) can move a key's symbol to
    // another key: the grabs follow it.
    keys_changed_handler_ = g_signal_connect_swapped(
        gdk_keymap_get_for_display(gdk_display_get_default()), "keys-changed",
        G_CALLBACK(+[](X11GlobalShortcuts* self) { self->follow_keyboard_map(); }), this);
    filter_installed_ = true;
  }
  grabs_.push_back({shortcut, keycode, modifiers, std::move(handler)});
  return {};
}

fw::Status X11GlobalShortcuts::ungrab(const Grab& grab) {
  Display* display = x_display();
  if (display == nullptr) return fw::fail("global shortcuts need an X11 display");
  GdkDisplay* gdk_display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(gdk_display);
  for (unsigned variant : kIgnoredVariants) {
    XUngrabKey(display, static_cast<int>(grab.keycode), grab.modifiers | variant, DefaultRootWindow(display));
  }
  XSync(display, False);
  if (gdk_x11_display_error_trap_pop(gdk_display) != 0) {
    return fw::fail("could not unregister " + describe_shortcut(grab.shortcut));
  }
  return {};
}

fw::Status X11GlobalShortcuts::unregister(const fw::Shortcut& shortcut) {
  auto it = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) { return g.shortcut == shortcut; });
  if (it == grabs_.end()) return fw::fail(describe_shortcut(shortcut) + " is not registered");
  fw::Status status = ungrab(*it);
  grabs_.erase(it);
  return status;
}

fw::Status X11GlobalShortcuts::unregister_all() {
  fw::Status first_failure;
  for (const Grab& grab : grabs_) {
    fw::Status status = ungrab(grab);
    if (!status.ok() && first_failure.ok()) first_failure = status;
  }
  grabs_.clear();
  return first_failure;
}

std::optional<char> X11GlobalShortcuts::latin_letter_at(std::string_view place) const {
  Display* display = x_display();
  if (display == nullptr) return std::nullopt;
  XkbDescPtr map = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
  if (map == nullptr) return std::nullopt;
  std::optional<char> letter;
  if (const unsigned code = keycode_at_place(display, map, place); code != 0) {
    const auto key = static_cast<KeyCode>(code);
    for (int group = 0; group < XkbKeyNumGroups(map, key) && !letter; ++group) {
      // The first level holds the small letter; a layout may list only the capital.
      for (int level = 0; level < std::min(2, static_cast<int>(XkbKeyGroupsWidth(map, key))) && !letter; ++level) {
        const KeySym symbol = XkbKeySymEntry(map, key, level, group);
        if (symbol >= XK_a && symbol <= XK_z) letter = static_cast<char>('A' + (symbol - XK_a));
        if (symbol >= XK_A && symbol <= XK_Z) letter = static_cast<char>('A' + (symbol - XK_A));
      }
    }
  }
  XkbFreeKeyboard(map, 0, True);
  return letter;
}

bool X11GlobalShortcuts::is_registered(const fw::Shortcut& shortcut) const {
  return std::any_of(grabs_.begin(), grabs_.end(), [&](const Grab& g) { return g.shortcut == shortcut; });
}

void X11GlobalShortcuts::on_key(unsigned keycode, unsigned state, bool pressed) {
  const unsigned relevant = state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
  for (Grab& grab : grabs_) {
    if (grab.keycode != keycode) continue;
    if (pressed) {
      if (grab.modifiers != relevant || grab.down) continue;  // a held key repeats: one press
      grab.down = true;
    } else {
      if (!grab.down) continue;
      grab.down = false;
    }
    // The filter sees the key while the toolkit is still reading the display's events: what
    // came before it (another program taking the clipboard over, just before a capture press)
    // is handled first when the press waits for the main loop's next idle moment. Copies: the
    // handler may unregister shortcuts, which changes grabs_.
    struct Delivery {
      std::weak_ptr<Deliver> deliver;
      fw::ShortcutHandler handler;
      fw::Shortcut shortcut;
      fw::ShortcutState state;
    };
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
          const auto& delivery = *static_cast<Delivery*>(data);
          if (const std::shared_ptr<Deliver> deliver = delivery.deliver.lock()) {
            (*deliver)(delivery.handler, delivery.shortcut, delivery.state);
          }
          return G_SOURCE_REMOVE;
        },
        new Delivery{deliver_, grab.handler, grab.shortcut, pressed ? fw::ShortcutState::Pressed : fw::ShortcutState::Released},
        [](gpointer data) { delete static_cast<Delivery*>(data); });
    return;
  }
}

}  // namespace quillo::linux_platform
