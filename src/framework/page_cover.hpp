// What the host draws over a window's page in its place.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/page_silence.hpp"

namespace quillo::fw {

enum class PageCoverKind {
  None,           // the page shows
  Waiting,        // the host's waiting panel: the page has not drawn what the window shows it for
  NotResponding,  // the host's "not responding" notice: the pages do not answer
  Awaited,        // the host's waiting panel over pages the learner chose to wait for
  Ended,          // the host's notice that the pages stopped and are not loaded again unasked
};

// The cover of one window. A window shown anew for a frame of its page (a capture, say) shows
// the host's waiting panel until the page reports that frame painted, so it is never mapped
// empty while the page is slow to draw; pages that do not answer, or whose process ended too
// often, are covered by the host's notice, whatever the window waits for.
class PageCover {
 public:
  // The window is shown for its page's frame `frame`; `was_hidden`: it was not shown before. A
  // window that already shows its page goes on showing it until the page draws the new frame
  // in its place; one still waiting waits for the newer frame.
  void shown_for(std::uint64_t frame, bool was_hidden);
  void hidden() { awaited_.reset(); }
  // The page reports that it has painted `frame`: an older frame than the awaited one does not
  // lift the cover.
  void painted(std::uint64_t frame);

  [[nodiscard]] PageCoverKind kind(PagesState pages) const;

 private:
  std::optional<std::uint64_t> awaited_;
};

}  // namespace quillo::fw
