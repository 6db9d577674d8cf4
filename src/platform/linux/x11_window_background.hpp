// The X server's own background of a top-level window: what it paints into the window by itself
// wherever the window shows and the toolkit has not drawn (yet), from the very first frame of a map.
#pragma once

#include <functional>

#include <gtk/gtk.h>

namespace quillo::linux_platform {

// Realises `window` and gives it a background of `width` × `height` device pixels drawn by
// `paint` (over transparency). Answers false where the window is not an X window.
bool x11_paint_background(GtkWidget* window, int width, int height, const std::function<void(cairo_t*)>& paint);
// Back to no background: the server leaves what the toolkit last drew.
void x11_clear_background(GtkWidget* window);

}  // namespace quillo::linux_platform
