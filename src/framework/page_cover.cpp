#include "framework/page_cover.hpp"

namespace quillo::fw {

void PageCover::shown_for(std::uint64_t frame, bool was_hidden) {
  if (was_hidden || awaited_) awaited_ = frame;
}

void PageCover::painted(std::uint64_t frame) {
  if (awaited_ && frame >= *awaited_) awaited_.reset();
}

PageCoverKind PageCover::kind(bool pages_silent) const {
  if (pages_silent) return PageCoverKind::NotResponding;
  return awaited_ ? PageCoverKind::Waiting : PageCoverKind::None;
}

}  // namespace quillo::fw
