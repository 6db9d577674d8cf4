/*
 * Tracks the one ping that is out and two flags, where awaited_ is set only while silent_ is.
 * Pings are numbered upwards from 1, so a late answer or timer can be told from the current one.
 */
#include "framework/page_silence.hpp"

#include <utility>

namespace quillo::fw {

std::optional<std::uint64_t> PageSilence::ask() {
  if (out_) return std::nullopt;
  out_ = ++last_;
  return out_;
}

bool PageSilence::answered(std::uint64_t ping) {
  // An older ping's answer also ends the silence, but the newer ping stays out.
  if (out_ == ping) out_.reset();
  awaited_ = false;
  return std::exchange(silent_, false);
}

bool PageSilence::limit_passed(std::uint64_t ping) {
  // The ping stays out: its answer, however late, tells that the pages answer again.
  if (out_ != ping || (silent_ && !awaited_)) return false;
  silent_ = true;
  awaited_ = false;
  return true;
}

bool PageSilence::wait() {
  if (!silent_ || awaited_) return false;
  awaited_ = true;
  // Lets ask() hand out a new ping, whose limit can turn the awaited state back into silence.
  out_.reset();
  return true;
}

bool PageSilence::responsive(bool answering) {
  const bool was_silent = std::exchange(silent_, !answering);
  if (answering) awaited_ = false;
  return was_silent != silent_;
}

bool PageSilence::process_ended() {
  out_.reset();
  awaited_ = false;
  return std::exchange(silent_, false);
}

PagesState PageSilence::state() const {
  if (!silent_) return PagesState::Answering;
  return awaited_ ? PagesState::Awaited : PagesState::Silent;
}

}  // namespace quillo::fw
