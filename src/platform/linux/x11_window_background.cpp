/*
 * Renders a caller's drawing into a pixmap on the X server and installs that as a window's
 * background, or takes the background away. Both functions look up the X window behind the widget
 * first and set nothing when there is none.
 */
#include "x11_window_background.hpp"

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

namespace quillo::linux_platform {

bool x11_paint_background(GtkWidget* window, int width, int height, const std::function<void(cairo_t*)>& paint) {
  // The X server refuses a pixmap with a zero side, and a negative size would turn huge in the
  // unsigned casts.
  if (width <= 0 || height <= 0) return false;
  gtk_widget_realize(window);
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  if (gdk_window == nullptr || !GDK_IS_X11_WINDOW(gdk_window)) return false;
  Display* display = GDK_WINDOW_XDISPLAY(gdk_window);
  const Window xid = GDK_WINDOW_XID(gdk_window);
  GdkVisual* visual = gdk_window_get_visual(gdk_window);
  // A background pixmap must have the window's own depth, or the server answers BadMatch.
  const Pixmap pixmap = XCreatePixmap(display, xid, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                      static_cast<unsigned>(gdk_visual_get_depth(visual)));
  cairo_surface_t* surface = cairo_xlib_surface_create(display, pixmap, GDK_VISUAL_XVISUAL(visual), width, height);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // The server keeps the pixmap as long as the window uses it.
  XSetWindowBackgroundPixmap(display, xid, pixmap);
  XFreePixmap(display, pixmap);
  return true;
}

void x11_clear_background(GtkWidget* window) {
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  if (gdk_window == nullptr || !GDK_IS_X11_WINDOW(gdk_window)) return;
  XSetWindowBackgroundPixmap(GDK_WINDOW_XDISPLAY(gdk_window), GDK_WINDOW_XID(gdk_window), None);
}

}  // namespace quillo::linux_platform
