#include "shortcuts_x11.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
// Xlib defines Status as a macro; the framework's Status type is meant below.
#undef Status

#include <algorithm>
#include <array>
#include <map>
#include <string>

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

// The key whose map holds `keysym` in any group (layout) and level, or 0.
unsigned keycode_in_any_group(Display* display, unsigned long keysym) {
  XkbDescPtr map = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
  if (map == nullptr) return XKeysymToKeycode(display, keysym);
  // The first group and level win, so a key of the first layout is preferred.
  unsigned found = 0;
  for (int group = 0; group < XkbNumKbdGroups && found == 0; ++group) {
    for (int level = 0; level < XkbMaxShiftLevel && found == 0; ++level) {
      for (int code = map->min_key_code; code <= map->max_key_code; ++code) {
        const auto key = static_cast<KeyCode>(code);
        if (group >= XkbKeyNumGroups(map, key) || level >= XkbKeyGroupsWidth(map, key)) continue;
        if (XkbKeySymEntry(map, key, level, group) == keysym) {
          found = key;
          break;
        }
      }
    }
  }
  XkbFreeKeyboard(map, 0, True);
  return found;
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
  if (filter_installed_) gdk_window_remove_filter(gdk_get_default_root_window(), filter, this);
}

fw::Status X11GlobalShortcuts::register_shortcut(const fw::Shortcut& shortcut, fw::ShortcutHandler handler) {
  if (is_registered(shortcut)) return fw::fail(describe_shortcut(shortcut) + " is registered already");
  Display* display = x_display();
  if (display == nullptr) return fw::fail("global shortcuts need an X11 display");
  const std::optional<unsigned long> keysym = keysym_for_key(shortcut.key);
  if (!keysym) return fw::fail("no key on this keyboard for " + shortcut.key);
  // Any layout of the keyboard map will do: the grab is on the key, which serves in every layout.
  unsigned keycode = keycode_in_any_group(display, *keysym);
  if (keycode != 0) {
    known_keys_[shortcut.key] = keycode;
  } else if (auto known = known_keys_.find(shortcut.key); known != known_keys_.end()) {
    // The layouts changed since this key was found (a Cyrillic-only map has no Latin letters):
    // the same key still does, so a suspended or refused-and-restored shortcut keeps working.
    keycode = known->second;
  } else {
    return fw::fail("no key on this keyboard for " + shortcut.key);
  }
  const unsigned modifiers = x_modifiers(shortcut.modifiers);
  const Window root = DefaultRootWindow(display);

  // A grab another program holds answers BadAccess, which would end the process without the trap.
  GdkDisplay* gdk_display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(gdk_display);
  for (unsigned variant : kIgnoredVariants) {
    XGrabKey(display, static_cast<int>(keycode), modifiers | variant, root, False, GrabModeAsync, GrabModeAsync);
  }
  XSync(display, False);
  if (gdk_x11_display_error_trap_pop(gdk_display) != 0) {
    gdk_x11_display_error_trap_push(gdk_display);
    for (unsigned variant : kIgnoredVariants) XUngrabKey(display, static_cast<int>(keycode), modifiers | variant, root);
    XSync(display, False);
    gdk_x11_display_error_trap_pop_ignored(gdk_display);
    return fw::fail(describe_shortcut(shortcut) + " is registered already by another program");
  }
  if (!filter_installed_) {
    gdk_window_add_filter(gdk_get_default_root_window(), filter, this);
    // Held keys then repeat presses only, without releases in between.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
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
