// Which clipboard read answers a request. The clipboard's owner is another program, and many
// owners serve one requestor at a time: a request that starts a conversion of its own while our
// earlier read still waits for its answer, or still lets a large transfer run out, waits behind
// that read and may pass its time limit although the clipboard is readable. So a request of the
// same owner joins a read on its way, and takes the text of a read whose transfer still runs out.
//
// "The same owner" is told by counting the display's owner-change notices, counted afresh for
// every request: a read is stamped with the count taken before it asked the owner, so any copy
// made after that (every copy takes the clipboard anew) makes a later request read afresh. A
// platform that cannot count never shares a read.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/clipboard_text.hpp"
#include "framework/result.hpp"

namespace quillo::fw {

using ReadClock = std::chrono::steady_clock;

enum class ReadPhase {
  Asking,      // waiting for the owner's answer, until its deadline
  RunningOut,  // answered with text; the rest of the owner's transfer is still being taken
  Ended,       // answered a failure, or its transfer is over
};

// What a request is told about the latest read.
struct ReadStamp {
  std::optional<std::uint64_t> owner_changes;  // counted before it asked the owner; unknown: none
  std::size_t max_bytes = 0;
  ReadClock::time_point deadline;
  ReadPhase phase = ReadPhase::Asking;
};

enum class ReadPlan { TakeKept, Join, ReadAfresh };

// What a request that counted `owner_changes` does, given the latest read (null: none yet).
ReadPlan plan_clipboard_read(const ReadStamp* latest, std::optional<std::uint64_t> owner_changes, std::size_t max_bytes,
                             ReadClock::time_point now);

class ClipboardReads;

// One conversion asked of the owner. Its deadline moves later when a request joins it, so each
// request waits its whole time limit.
class ClipboardRead {
 public:
  ClipboardRead(std::size_t max_bytes, std::optional<std::uint64_t> owner_changes, ReadClock::time_point deadline)
      : max_bytes(max_bytes), deadline(deadline), stamp_{owner_changes, max_bytes, deadline, ReadPhase::Asking} {}
  const std::size_t max_bytes;
  std::atomic<ReadClock::time_point> deadline;

 private:
  friend class ClipboardReads;
  ReadStamp stamp_;                    // under the ClipboardReads' lock, as are the two below
  std::optional<ClipboardText> kept_;  // while RunningOut
  std::vector<std::function<void(const Result<ClipboardText>&)>> waiting_;
};

// Thread-safe. Answers run on the thread that answers the read (or that asked, for a kept text).
class ClipboardReads {
 public:
  using Answer = std::function<void(const Result<ClipboardText>&)>;
  // Counts the owner changes the display has told so far; nothing when it cannot tell. Called
  // under the lock, so two requests never plan from counts taken in the other order.
  using OwnerChangeCount = std::function<std::optional<std::uint64_t>()>;

  explicit ClipboardReads(std::chrono::milliseconds time_limit) : time_limit_(time_limit) {}

  // Answers `answer` from a read whose transfer runs out, or joins it to a read on its way, and
  // then returns null; otherwise returns a new read, which the caller makes and reports with
  // answered() and transfer_ended().
  std::shared_ptr<ClipboardRead> ask(const OwnerChangeCount& count, std::size_t max_bytes, ReadClock::time_point now,
                                     Answer answer);
  void answered(const std::shared_ptr<ClipboardRead>& read, const Result<ClipboardText>& result);
  void transfer_ended(const std::shared_ptr<ClipboardRead>& read);

 private:
  std::chrono::milliseconds time_limit_;
  std::mutex mutex_;
  std::shared_ptr<ClipboardRead> latest_;  // under mutex_
};

}  // namespace quillo::fw
