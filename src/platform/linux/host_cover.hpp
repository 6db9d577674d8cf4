// The host's own panel over a window's page, drawn by the toolkit whatever the page does.
#pragma once

#include <functional>

#include <gtk/gtk.h>

#include "framework/page_cover.hpp"

namespace quillo::linux_platform {

// Its waiting spinner, or its notice over pages that do not answer (with the learner's choices:
// wait, or reload) or that stopped for good (try again). While the notice shows, the page's own
// title strip is out of reach, so the panel draws one of its own with the window's buttons,
// which also moves the window when dragged. Host texts are English: the interface language is
// known to the page alone.
class HostCover {
 public:
  struct Actions {
    std::function<void()> wait;
    std::function<void()> reload;
    std::function<void()> try_again;
    std::function<void()> minimise;
    std::function<void()> toggle_full_screen;
    std::function<void()> close;
  };

  // `window_buttons`: the window has no frame of the system's, so the notice draws its buttons;
  // `resizable`: among them minimise and full screen, else only close.
  HostCover(Actions actions, bool window_buttons, bool resizable);
  HostCover(const HostCover&) = delete;
  HostCover& operator=(const HostCover&) = delete;

  // The panel's widget, for the window's overlay (which owns it).
  [[nodiscard]] GtkWidget* widget() const { return box_; }
  // Shows the panel for `kind` (hidden for None); `full_screen`: the window is.
  void show(fw::PageCoverKind kind, bool full_screen);
  // Whether the keyboard's focus is on one of the panel's buttons.
  [[nodiscard]] bool holds_focus(GtkWindow* window) const;
  // Gives the keyboard's focus to the notice's first choice.
  void focus_choice();
  // Paints what the panel looks like before the toolkit first draws it (its background, over
  // transparency), width × height device pixels at `scale`.
  void paint_background(cairo_t* cr, int width, int height, int scale) const;

 private:
  static void on_clicked(GtkButton* button, gpointer self);
  static gboolean on_strip_press(GtkWidget* strip, GdkEventButton* event, gpointer self);

  Actions actions_;
  bool window_buttons_;
  GtkWidget* box_ = nullptr;
  GtkWidget* strip_ = nullptr;
  GtkWidget* spinner_ = nullptr;
  GtkWidget* notice_ = nullptr;
  GtkWidget* wait_ = nullptr;
  GtkWidget* reload_ = nullptr;
  GtkWidget* try_again_ = nullptr;
  GtkWidget* minimise_ = nullptr;
  GtkWidget* full_screen_ = nullptr;
  GtkWidget* close_ = nullptr;
};

}  // namespace quillo::linux_platform
