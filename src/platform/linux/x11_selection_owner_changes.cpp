#include "x11_selection_owner_changes.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace quillo::linux_platform {

class SelectionOwnerChanges::Subscription {
 public:
  // Null when the display cannot be reached or lacks XFixes.
  static std::unique_ptr<Subscription> open() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (XFixesQueryExtension(display, &event_base, &error_base) == 0 ||
        XFixesQueryVersion(display, &major, &minor) == 0 || major < 1) {
      XCloseDisplay(display);
      return nullptr;
    }
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), XInternAtom(display, "CLIPBOARD", False),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    return std::unique_ptr<Subscription>(new Subscription(display, event_base));
  }

  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { XCloseDisplay(display_); }

  std::uint64_t count() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == event_base_ + XFixesSelectionNotify) ++changes_;
    }
    return changes_;
  }

 private:
  Subscription(Display* display, int event_base) : display_(display), event_base_(event_base) {}

  Display* display_;
  int event_base_;
  std::uint64_t changes_ = 0;
};

SelectionOwnerChanges::SelectionOwnerChanges() = default;
SelectionOwnerChanges::~SelectionOwnerChanges() = default;

std::optional<std::uint64_t> SelectionOwnerChanges::count() {
  const std::lock_guard lock(mutex_);
  // Opened on first use, and tried again while the display cannot be reached. Changes before
  // the subscription cannot matter: every read is stamped with a count taken after it.
  if (!subscription_) subscription_ = Subscription::open();
  if (!subscription_) return std::nullopt;
  return subscription_->count();
}

}  // namespace quillo::linux_platform
