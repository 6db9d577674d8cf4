#include "framework/page_silence.hpp"

#include <utility>

namespace quillo::fw {

std::optional<std::uint64_t> PageSilence::ask() {
  if (out_) return std::nullopt;
  out_ = ++last_;
  return out_;
}

bool PageSilence::answered(std::uint64_t ping) {
  if (out_ == ping) out_.reset();
  return std::exchange(silent_, false);
}

bool PageSilence::limit_passed(std::uint64_t ping) {
  // The ping stays out: its answer, however late, tells that the pages answer again.
  if (out_ != ping || silent_) return false;
  silent_ = true;
  return true;
}

bool PageSilence::responsive(bool answering) {
  const bool was_silent = std::exchange(silent_, !answering);
  return was_silent != silent_;
}

bool PageSilence::process_ended() {
  out_.reset();
  return std::exchange(silent_, false);
}

}  // namespace quillo::fw
