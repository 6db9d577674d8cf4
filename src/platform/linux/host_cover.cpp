/*
 * Builds the whole panel once, in the constructor, and afterwards only shows, hides or relabels
 * its parts. The root is an event box that stacks a strip of window buttons over a centred column
 * of spinner, notice and choices. show() sets which parts are visible for a cover kind, and
 * focus_choice() relies on what it set, so show() comes first. Button clicks arrive in
 * on_clicked(), which finds the action by comparing widget pointers. The signal handlers hold a
 * raw pointer to the cover, so it must live as long as its widgets can emit.
 */
#include "host_cover.hpp"

#include <utility>

namespace quillo::linux_platform {
namespace {

constexpr const char* kNotResponding = "Quillo is not responding";
constexpr const char* kEnded = "Quillo stopped working";
constexpr const char* kStyle =
    ".quillo-page-notice { background-color: #f4f1ea; color: #26231f; border-radius: 15px; }"
    ".quillo-page-notice label { font-size: 16px; font-weight: bold; }"
    ".quillo-page-notice .quillo-window-close { background-image: none; background-color: #c8443a;"
    "  color: #ffffff; }";

// A provider added to a style context reaches that one widget and not its children, so each widget
// the rules should apply to needs its own call.
void style(GtkWidget* widget, GtkCssProvider* css) {
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

GtkWidget* text_button(const char* text, GtkCssProvider* css) {
  GtkWidget* button = gtk_button_new_with_label(text);
  style(button, css);
  // The text is drawn by the button's child label, which the font rule matches, so the child needs
  // the provider as well.
  style(gtk_bin_get_child(GTK_BIN(button)), css);
  return button;
}

// A window button: an icon, named for assistive technology and the tooltip.
GtkWidget* window_button(const char* icon, const char* name, GtkCssProvider* css) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon, GTK_ICON_SIZE_BUTTON);
  gtk_widget_set_tooltip_text(button, name);
  atk_object_set_name(gtk_widget_get_accessible(button), name);
  // A mouse click on a window button leaves the keyboard focus where it was.
  gtk_widget_set_focus_on_click(button, FALSE);
  style(button, css);
  return button;
}

}  // namespace

HostCover::HostCover(Actions actions, bool window_buttons, bool resizable)
    : actions_(std::move(actions)), window_buttons_(window_buttons) {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kStyle, -1, nullptr);

  box_ = gtk_event_box_new();
  gtk_style_context_add_class(gtk_widget_get_style_context(box_), "quillo-page-notice");
  style(box_, css);
  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(box_), layout);

  // The strip: as high as the page's own, its buttons where the page draws them.
  strip_ = gtk_event_box_new();
  // Without a window of its own to draw, the strip lets the panel's background show through, yet
  // it still receives presses.
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(strip_), FALSE);
  gtk_widget_add_events(strip_, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(strip_, "button-press-event", G_CALLBACK(&HostCover::on_strip_press), this);
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_widget_set_halign(buttons, GTK_ALIGN_END);
  gtk_widget_set_margin_top(buttons, 8);
  gtk_widget_set_margin_end(buttons, 12);
  gtk_widget_set_margin_bottom(buttons, 8);
  // When not resizable, both pointers stay null; the connecting loop below and show() test for
  // that.
  if (resizable) {
    minimise_ = window_button("window-minimize-symbolic", "Minimize", css);
    full_screen_ = window_button("view-fullscreen-symbolic", "Full screen", css);
    gtk_container_add(GTK_CONTAINER(buttons), minimise_);
    gtk_container_add(GTK_CONTAINER(buttons), full_screen_);
  }
  close_ = window_button("window-close-symbolic", "Close", css);
  gtk_style_context_add_class(gtk_widget_get_style_context(close_), "quillo-window-close");
  gtk_container_add(GTK_CONTAINER(buttons), close_);
  gtk_container_add(GTK_CONTAINER(strip_), buttons);
  // Only the buttons are shown here: whether the strip itself appears is for show() to decide.
  gtk_widget_show_all(buttons);
  gtk_container_add(GTK_CONTAINER(layout), strip_);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
  gtk_widget_set_halign(column, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(column, GTK_ALIGN_CENTER);
  // The column takes all the height left under the strip, so its content is centred in that space.
  gtk_widget_set_vexpand(column, TRUE);
  spinner_ = gtk_spinner_new();
  gtk_widget_set_size_request(spinner_, 32, 32);
  notice_ = gtk_label_new(kNotResponding);
  style(notice_, css);
  GtkWidget* choices = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_widget_set_halign(choices, GTK_ALIGN_CENTER);
  wait_ = text_button("Wait", css);
  reload_ = text_button("Reload", css);
  try_again_ = text_button("Try again", css);
  for (GtkWidget* choice : {wait_, reload_, try_again_}) gtk_container_add(GTK_CONTAINER(choices), choice);
  gtk_container_add(GTK_CONTAINER(column), spinner_);
  gtk_container_add(GTK_CONTAINER(column), notice_);
  gtk_container_add(GTK_CONTAINER(column), choices);
  // Shows the row but not the buttons in it, which stay hidden until show() picks among them.
  gtk_widget_show(choices);
  gtk_container_add(GTK_CONTAINER(layout), column);
  gtk_widget_show(column);
  gtk_widget_show(layout);
  // Each styled widget's context holds its own reference to the provider; this drops the
  // constructor's.
  g_object_unref(css);

  for (GtkWidget* button : {wait_, reload_, try_again_, minimise_, full_screen_, close_}) {
    if (button != nullptr) g_signal_connect(button, "clicked", G_CALLBACK(&HostCover::on_clicked), this);
  }
  // Keeps a gtk_widget_show_all on the window from revealing the panel and all of its parts at
  // once.
  gtk_widget_set_no_show_all(box_, TRUE);
}

// For None, hiding the box is enough: the parts keep their last state, and the next other kind
// sets them again. With window buttons, Awaited shows strip and spinner, NotResponding shows
// strip, notice, Wait and Reload, and Ended shows strip, notice and Try again.
void HostCover::show(fw::PageCoverKind kind, bool full_screen) {
  using Kind = fw::PageCoverKind;
  if (kind == Kind::None) {
    gtk_spinner_stop(GTK_SPINNER(spinner_));
    gtk_widget_hide(box_);
    return;
  }
  const bool spinning = kind == Kind::Waiting || kind == Kind::Awaited;
  const bool notice = kind == Kind::NotResponding || kind == Kind::Ended;
  gtk_widget_set_visible(strip_, window_buttons_ && kind != Kind::Waiting);
  gtk_widget_set_visible(spinner_, spinning);
  if (spinning) {
    gtk_spinner_start(GTK_SPINNER(spinner_));
  } else {
    gtk_spinner_stop(GTK_SPINNER(spinner_));
  }
  gtk_widget_set_visible(notice_, notice);
  gtk_label_set_text(GTK_LABEL(notice_), kind == Kind::Ended ? kEnded : kNotResponding);
  gtk_widget_set_visible(wait_, kind == Kind::NotResponding);
  gtk_widget_set_visible(reload_, kind == Kind::NotResponding);
  gtk_widget_set_visible(try_again_, kind == Kind::Ended);
  if (full_screen_ != nullptr) {
    const char* name = full_screen ? "Exit full screen" : "Full screen";
    // The button takes over the new image and lets go of the previous one.
    gtk_button_set_image(GTK_BUTTON(full_screen_),
                         gtk_image_new_from_icon_name(
                             full_screen ? "view-restore-symbolic" : "view-fullscreen-symbolic", GTK_ICON_SIZE_BUTTON));
    gtk_widget_set_tooltip_text(full_screen_, name);
    atk_object_set_name(gtk_widget_get_accessible(full_screen_), name);
  }
  // Comes last, so the panel never appears with the parts of the previous kind.
  gtk_widget_show(box_);
}

bool HostCover::holds_focus(GtkWindow* window) const {
  GtkWidget* focus = gtk_window_get_focus(window);
  return focus != nullptr && gtk_widget_get_visible(box_) != 0 && gtk_widget_is_ancestor(focus, box_) != 0;
}

// Reload is not tried because it is visible only together with Wait. The test reads each button's
// own flag, not that of the hidden box, so call this only while the notice shows.
void HostCover::focus_choice() {
  for (GtkWidget* choice : {wait_, try_again_}) {
    if (gtk_widget_get_visible(choice) != 0) {
      gtk_widget_grab_focus(choice);
      return;
    }
  }
}

void HostCover::paint_background(cairo_t* cr, int width, int height, int scale) const {
  cairo_save(cr);
  // SOURCE overwrites the alpha too; the default operator would blend a clear colour over the old
  // pixels and change nothing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_save(cr);
  // The style works in logical units: 800 × 600 pixels at scale 2 are drawn as 400 × 300, and the
  // 15px corner radius covers 30 pixels. The casts keep a half unit when a size is odd.
  cairo_scale(cr, scale, scale);
  gtk_render_background(gtk_widget_get_style_context(box_), cr, 0, 0, static_cast<double>(width) / scale,
                        static_cast<double>(height) / scale);
  cairo_restore(cr);
}

void HostCover::on_clicked(GtkButton* button, gpointer self) {
  auto* cover = static_cast<HostCover*>(self);
  auto* widget = GTK_WIDGET(button);
  const std::function<void()>* action = nullptr;
  if (widget == cover->wait_) action = &cover->actions_.wait;
  if (widget == cover->reload_) action = &cover->actions_.reload;
  if (widget == cover->try_again_) action = &cover->actions_.try_again;
  if (widget == cover->minimise_) action = &cover->actions_.minimise;
  if (widget == cover->full_screen_) action = &cover->actions_.toggle_full_screen;
  if (widget == cover->close_) action = &cover->actions_.close;
  // An action left empty makes its button do nothing, where calling it would throw.
  if (action != nullptr && *action) (*action)();
}

gboolean HostCover::on_strip_press(GtkWidget* strip, GdkEventButton* event, gpointer /*self*/) {
  // Other buttons and the extra event of a double click are passed on; only a plain primary press
  // starts a move.
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  // The window manager carries out the move, so it needs root coordinates and the time of the
  // press.
  gtk_window_begin_move_drag(GTK_WINDOW(gtk_widget_get_toplevel(strip)), static_cast<int>(event->button),
                             static_cast<int>(event->x_root), static_cast<int>(event->y_root), event->time);
  return TRUE;
}

}  // namespace quillo::linux_platform
