// The key presses a window let through to its page, to know each one when WebKit hands it back.
#pragma once

#include <gdk/gdk.h>

#include <cstddef>
#include <deque>

namespace quillo::linux_platform {

// WebKit's view sends a key press to the page and, when the page leaves it unhandled, hands a
// copy of it back to the window for the window's own handlers, with the view told to pass its
// next key press on instead of sending it to the page: that next press is to be the copy. A copy
// that never reaches the view (dropped while the host holds the keyboard) leaves the view passing
// on the learner's next real key press, which the page then never gets (the Super of a shortcut
// typed into the recorder, say). So the window remembers the presses it let through and lets
// their copies through whenever they come back.
class KeysGivenToPage {
 public:
  // `press` went on to the page.
  void given(const GdkEventKey& press);
  // Whether `press` is WebKit's copy of a press given to the page; each copy is known once.
  bool handed_back(const GdkEventKey& press);

 private:
  // A copy has the original's fields, not its address.
  struct Mark {
    guint32 time;
    guint16 keycode;
    guint keyval;
    guint state;
    bool operator==(const Mark&) const = default;
  };
  static Mark mark_of(const GdkEventKey& press) {
    return {press.time, press.hardware_keycode, press.keyval, press.state};
  }

  // A press the page handled never comes back: the oldest make way once this many are kept.
  static constexpr std::size_t kKept = 32;
  std::deque<Mark> given_;
};

}  // namespace quillo::linux_platform
