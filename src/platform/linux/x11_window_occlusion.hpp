// Whether other windows cover one of ours wholly, from the X server's stacking order: WebKit
// hides the page of a window that is unmapped or minimised, not of one that is covered.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace quillo::linux_platform {

// Calls `changed` on the main loop, once for a burst, whenever a top-level window of the screen
// is mapped, unmapped, moved, resized or restacked.
class X11StackingWatch {
 public:
  explicit X11StackingWatch(std::function<void()> changed);
  ~X11StackingWatch();
  X11StackingWatch(const X11StackingWatch&) = delete;
  X11StackingWatch& operator=(const X11StackingWatch&) = delete;

 private:
  static GdkFilterReturn filter(GdkXEvent* xevent, GdkEvent* event, gpointer self);
  static gboolean run(gpointer self);

  std::function<void()> changed_;
  GdkWindow* root_ = nullptr;
  guint pending_ = 0;
};

// Whether the windows stacked above the mapped top-level `window` leave none of it showing.
// False where that cannot be told: a compositing manager runs (its windows may be translucent,
// and it may show covered windows elsewhere), the display is not X11, or the server answered
// with an error (a window that went away meanwhile).
bool x11_wholly_occluded(GtkWidget* window);

}  // namespace quillo::linux_platform
