/* The yardstick for the capture panel: a bare GTK window, created hidden at start, that a
   global Ctrl+Shift+V fills with the trimmed clipboard text, centres 8 % below the top of
   the screen and shows. The benchmark unmaps it between presses. */
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

static GtkWidget* panel;
static GtkWidget* label;
static KeyCode key_v;

static void show_panel(void) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gchar* text = gtk_clipboard_wait_for_text(clipboard);
  gtk_label_set_text(GTK_LABEL(label), text ? g_strstrip(text) : "");
  g_free(text);
  GdkRectangle area;
  gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &area);
  gtk_window_move(GTK_WINDOW(panel), area.x + (area.width - 680) / 2, area.y + (int)(area.height * 0.08));
  gtk_window_present(GTK_WINDOW(panel));
}

static GdkFilterReturn on_x_event(GdkXEvent* xevent, GdkEvent* event, gpointer data) {
  (void)event;
  (void)data;
  XEvent* x = (XEvent*)xevent;
  if (x->type == KeyPress && x->xkey.keycode == key_v) show_panel();
  return GDK_FILTER_CONTINUE;
}

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  gtk_init(&argc, &argv);
  panel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(panel), "bare-panel");
  gtk_window_set_default_size(GTK_WINDOW(panel), 680, 420);
  gtk_window_set_decorated(GTK_WINDOW(panel), FALSE);
  gtk_window_set_keep_above(GTK_WINDOW(panel), TRUE);
  label = gtk_label_new("");
  gtk_container_add(GTK_CONTAINER(panel), label);
  gtk_widget_realize(panel);

  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Window root = DefaultRootWindow(display);
  key_v = XKeysymToKeycode(display, XStringToKeysym("v"));
  XGrabKey(display, key_v, ControlMask | ShiftMask, root, True, GrabModeAsync, GrabModeAsync);
  gdk_window_add_filter(gdk_get_default_root_window(), on_x_event, NULL);
  gtk_main();
  return 0;
}
