/*
 * Keeps the newest frame a window waits for: showing sets it, painting clears it, and the cover
 * follows from it only while the pages answer.
 */
#include "framework/page_cover.hpp"

namespace quillo::fw {

void PageCover::shown_for(std::uint64_t frame, bool was_hidden) {
  if (was_hidden || awaited_) awaited_ = frame;
}

void PageCover::painted(std::uint64_t frame) {
  // With frame 7 awaited, a report of 6 changes nothing, while 8 lifts the cover too.
  if (awaited_ && frame >= *awaited_) awaited_.reset();
}

PageCoverKind PageCover::kind(PagesState pages) const {
  switch (pages) {
    case PagesState::Silent:
      return PageCoverKind::NotResponding;
    case PagesState::Awaited:
      return PageCoverKind::Awaited;
    case PagesState::Ended:
      return PageCoverKind::Ended;
    case PagesState::Answering:
      break;
  }
  return awaited_ ? PageCoverKind::Waiting : PageCoverKind::None;
}

}  // namespace quillo::fw
