#include "x11_window_occlusion.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>

#include <utility>
#include <vector>

#include "window/screen_occlusion.hpp"

namespace quillo::linux_platform {
namespace {

// The child of the root that holds `window`: the window itself, or the frame a window manager
// put it in.
Window top_level_of(Display* display, Window window) {
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

// The parts of the screen a mapped window draws on: its bounding shape, which for most windows
// is its rectangle with the border; none for a window that draws nothing.
void add_drawn_boxes(Display* display, Window window, std::vector<ScreenBox>& boxes) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return;
  if (attributes.map_state != IsViewable || attributes.c_class == InputOnly) return;
  XserverRegion region = XFixesCreateRegionFromWindow(display, window, WindowRegionBounding);
  int count = 0;
  XRectangle* rectangles = XFixesFetchRegion(display, region, &count);
  // The bounding region is in the window's own coordinates, from the inside of its border.
  const int x = attributes.x + attributes.border_width;
  const int y = attributes.y + attributes.border_width;
  for (int i = 0; i < count; ++i) {
    boxes.push_back({x + rectangles[i].x, y + rectangles[i].y, rectangles[i].width, rectangles[i].height});
  }
  if (rectangles != nullptr) XFree(rectangles);
  XFixesDestroyRegion(display, region);
}

// Window shapes are read as XFixes regions (version 2), asked for once per connection.
bool shapes_readable(Display* display) {
  static const bool readable = [display] {
    int event_base = 0;
    int error_base = 0;
    int major = 2;
    int minor = 0;
    return XFixesQueryExtension(display, &event_base, &error_base) != 0 && XFixesQueryVersion(display, &major, &minor) != 0 &&
           major >= 2;
  }();
  return readable;
}

bool occluded_in_stack(Display* display, Window ours) {
  if (!shapes_readable(display)) return false;
  const Window top = top_level_of(display, ours);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (top == 0 || XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return false;
  }
  // The root's children come bottom to top: what follows ours lies above it.
  std::vector<ScreenBox> above;
  bool found = false;
  for (unsigned i = 0; i < count; ++i) {
    if (found) add_drawn_boxes(display, children[i], above);
    found = found || children[i] == top;
  }
  if (children != nullptr) XFree(children);
  XWindowAttributes attributes;
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!found || XGetWindowAttributes(display, ours, &attributes) == 0 ||
      XTranslateCoordinates(display, ours, root, 0, 0, &x, &y, &child) == 0) {
    return false;
  }
  return wholly_occluded({x, y, attributes.width, attributes.height}, above);
}

}  // namespace

X11StackingWatch::X11StackingWatch(std::function<void()> changed) : changed_(std::move(changed)) {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr || !GDK_IS_X11_SCREEN(screen)) return;
  root_ = gdk_screen_get_root_window(screen);
  gdk_window_set_events(root_, static_cast<GdkEventMask>(gdk_window_get_events(root_) | GDK_SUBSTRUCTURE_MASK));
  gdk_window_add_filter(root_, filter, this);
}

X11StackingWatch::~X11StackingWatch() {
  if (root_ != nullptr) gdk_window_remove_filter(root_, filter, this);
  if (pending_ != 0) g_source_remove(pending_);
}

GdkFilterReturn X11StackingWatch::filter(GdkXEvent* xevent, GdkEvent* /*event*/, gpointer self) {
  auto* watch = static_cast<X11StackingWatch*>(self);
  switch (static_cast<XEvent*>(xevent)->type) {
    case MapNotify:
    case UnmapNotify:
    case ConfigureNotify:
    case CirculateNotify:
    case ReparentNotify:
    case DestroyNotify:
      if (watch->pending_ == 0) watch->pending_ = g_idle_add(run, watch);
      break;
    default:
      break;
  }
  return GDK_FILTER_CONTINUE;
}

gboolean X11StackingWatch::run(gpointer self) {
  auto* watch = static_cast<X11StackingWatch*>(self);
  watch->pending_ = 0;
  watch->changed_();
  return G_SOURCE_REMOVE;
}

bool x11_wholly_occluded(GtkWidget* window) {
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  if (gdk_window == nullptr || !GDK_IS_X11_WINDOW(gdk_window) || gdk_window_is_viewable(gdk_window) == 0) return false;
  if (gdk_screen_is_composited(gdk_window_get_screen(gdk_window)) != 0) return false;
  GdkDisplay* display = gdk_window_get_display(gdk_window);
  gdk_x11_display_error_trap_push(display);
  const bool occluded = occluded_in_stack(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gdk_window));
  return gdk_x11_display_error_trap_pop(display) == 0 && occluded;
}

}  // namespace quillo::linux_platform
