/*
 * Lets several requests share one read of the clipboard. ask() plans under the mutex from the
 * latest read's stamp, then answers at once, queues the answer, or hands back a read for which the
 * caller must ask the owner. The caller reports back through answered() and, once per request it
 * made, transfer_ended(), which counts down what ask() counted up. Answers run only after the lock
 * is released.
 */
#include "framework/clipboard_reads.hpp"

#include <utility>

namespace quillo::fw {

ReadPlan plan_clipboard_read(const ReadStamp* latest, std::optional<std::uint64_t> owner_changes, std::size_t max_bytes,
                             ReadClock::time_point now, ClipboardReuse reuse) {
  // The test for an unknown count is needed because two empty optionals compare equal. A different
  // bound also rules out sharing, as the kept text may be cut at the old one.
  if (latest == nullptr || !owner_changes || latest->owner_changes != owner_changes || latest->max_bytes != max_bytes) {
    return ReadPlan::ReadAfresh;
  }
  switch (latest->phase) {
    case ReadPhase::Asking:
      if (now < latest->deadline) return ReadPlan::Join;
      // A whole time limit without an answer: the owner may have dropped the request.
      return latest->transfers < kMaxTransfersPerRead ? ReadPlan::JoinAndAskAgain : ReadPlan::Join;
    case ReadPhase::RunningOut:
      return ReadPlan::TakeKept;
    case ReadPhase::Ended:
      return reuse == ClipboardReuse::SameOwner && latest->text_kept ? ReadPlan::TakeKept : ReadPlan::ReadAfresh;
  }
  return ReadPlan::ReadAfresh;
}

std::shared_ptr<ClipboardRead> ClipboardReads::ask(const OwnerChangeCount& count, std::size_t max_bytes,
                                                   ReadClock::time_point now, ClipboardReuse reuse, Answer answer) {
  std::unique_lock lock(mutex_);
  const std::optional<std::uint64_t> owner_changes = count();
  switch (plan_clipboard_read(latest_ ? &latest_->stamp_ : nullptr, owner_changes, max_bytes, now, reuse)) {
    case ReadPlan::TakeKept: {
      // Copied under the lock, since another thread may replace latest_ once it is released.
      const ClipboardText text = *latest_->kept_;
      lock.unlock();
      answer(text);
      return nullptr;
    }
    case ReadPlan::Join:
      latest_->waiting_.push_back(std::move(answer));
      return nullptr;
    case ReadPlan::JoinAndAskAgain:
      // The fresh deadline makes requests of the next time limit simply join.
      latest_->stamp_.deadline = now + time_limit_;
      ++latest_->stamp_.transfers;
      latest_->waiting_.push_back(std::move(answer));
      return latest_;
    case ReadPlan::ReadAfresh:
      break;
  }
  // A replaced read lives on through the pointers its callers hold, so its queued answers can
  // still be delivered.
  latest_ = std::make_shared<ClipboardRead>(max_bytes, owner_changes, now + time_limit_);
  latest_->waiting_.push_back(std::move(answer));
  return latest_;
}

void ClipboardReads::answered(const std::shared_ptr<ClipboardRead>& read, const Result<ClipboardText>& result) {
  std::vector<Answer> waiting;
  {
    const std::lock_guard lock(mutex_);
    if (read->stamp_.phase != ReadPhase::Asking) return;  // another request answered it first
    // A failure is never kept: the next request asks the owner again.
    read->stamp_.phase = result ? ReadPhase::RunningOut : ReadPhase::Ended;
    if (result) {
      read->kept_ = result.value();
      read->stamp_.text_kept = true;
    }
    // Emptying the queue under the lock ensures that each answer is called once.
    waiting = std::exchange(read->waiting_, {});
  }
  for (const Answer& answer : waiting) answer(result);
}

void ClipboardReads::transfer_ended(const std::shared_ptr<ClipboardRead>& read) {
  std::vector<Answer> waiting;
  {
    const std::lock_guard lock(mutex_);
    // After a second asking the count is 2: the first end leaves 1 and returns, the second reaches
    // 0 and closes the read.
    if (--read->stamp_.transfers > 0) return;
    if (read->stamp_.phase == ReadPhase::Asking) waiting = std::exchange(read->waiting_, {});
    read->stamp_.phase = ReadPhase::Ended;
  }
  const Result<ClipboardText> silent = fail("the clipboard did not answer in time");
  for (const Answer& answer : waiting) answer(silent);
}

}  // namespace quillo::fw
