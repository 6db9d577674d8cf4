// Which clipboard read answers a request. The clipboard's owner is another program, and many
// owners serve one requestor at a time: a request that starts a conversion of its own while our
// earlier read still waits for its answer, or still takes the rest of a large transfer, waits
// behind that read and may pass its time limit although the clipboard is readable. So a request
// of the same owner joins a read on its way, and takes the text of a read whose transfer still
// runs out.
//
// A request that may reuse a text (ClipboardReuse::SameOwner) also takes the text of a read of
// the same owner that is over.
//
// A read is never given up while its owner may still answer it (see read_clipboard_text_x11):
// one that has had no answer for a whole time limit is asked once more beside the first request,
// since some owners drop a request that comes while they serve another requestor (xclip does),
// and whichever of the two is answered first answers every request joined to the read.
//
// "The same owner" is told by counting the display's owner-change notices, counted afresh for
// every request: a read is stamped with the count taken before it asked the owner, so any copy
// made after that (every copy takes the clipboard anew) makes a later request read afresh. A
// platform that cannot count never shares a read.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/clipboard_text.hpp"
#include "framework/facilities.hpp"
#include "framework/result.hpp"

namespace quillo::fw {

using ReadClock = std::chrono::steady_clock;

// The most requests of its own one read keeps open with its owner.
inline constexpr int kMaxTransfersPerRead = 2;

enum class ReadPhase {
  Asking,      // waiting for the owner's answer
  RunningOut,  // answered with text; the rest of the owner's transfer is still being taken
  Ended,       // answered a failure, or every transfer of it is over
};

// What a request is told about the latest read.
struct ReadStamp {
  std::optional<std::uint64_t> owner_changes;  // counted before it asked the owner; unknown: none
  std::size_t max_bytes = 0;
  ReadClock::time_point deadline;  // a whole time limit after the owner was last asked
  ReadPhase phase = ReadPhase::Asking;
  int transfers = 1;       // requests asked of the owner and not yet over
  bool text_kept = false;  // answered with a text, which it keeps
};

enum class ReadPlan { TakeKept, Join, JoinAndAskAgain, ReadAfresh };

// What a request that counted `owner_changes` does, given the latest read (null: none yet).
ReadPlan plan_clipboard_read(const ReadStamp* latest, std::optional<std::uint64_t> owner_changes, std::size_t max_bytes,
                             ReadClock::time_point now, ClipboardReuse reuse);

class ClipboardReads;

// One owner's text as read for requests, through one or more requests asked of the owner.
class ClipboardRead {
 public:
  ClipboardRead(std::size_t max_bytes, std::optional<std::uint64_t> owner_changes, ReadClock::time_point deadline)
      : max_bytes(max_bytes), stamp_{owner_changes, max_bytes, deadline, ReadPhase::Asking, 1, false} {}
  const std::size_t max_bytes;

 private:
  friend class ClipboardReads;
  ReadStamp stamp_;                    // under the ClipboardReads' lock, as are the two below
  std::optional<ClipboardText> kept_;  // when stamp_.text_kept
  std::vector<std::function<void(const Result<ClipboardText>&)>> waiting_;
};

// Thread-safe. Answers run on the thread that answers the read (or that asked, for a kept text).
// A request that waits in vain is answered by its caller's own time limit.
class ClipboardReads {
 public:
  using Answer = std::function<void(const Result<ClipboardText>&)>;
  // Counts the owner changes the display has told so far; nothing when it cannot tell. Called
  // under the lock, so two requests never plan from counts taken in the other order.
  using OwnerChangeCount = std::function<std::optional<std::uint64_t>()>;

  explicit ClipboardReads(std::chrono::milliseconds time_limit) : time_limit_(time_limit) {}

  // Answers `answer` from a read whose transfer runs out, or joins it to a read on its way, and
  // then returns null; otherwise returns the read for which the caller asks the owner, reporting
  // the owner's answer with answered() and the end of that request with transfer_ended().
  std::shared_ptr<ClipboardRead> ask(const OwnerChangeCount& count, std::size_t max_bytes, ReadClock::time_point now,
                                     ClipboardReuse reuse, Answer answer);
  // The owner's answer to one of the read's requests; the first one answers the read.
  void answered(const std::shared_ptr<ClipboardRead>& read, const Result<ClipboardText>& result);
  // One of the read's requests is over (after its whole transfer), answered or given up; when
  // the last one was given up unanswered, the read answers that the owner did not answer.
  void transfer_ended(const std::shared_ptr<ClipboardRead>& read);

 private:
  std::chrono::milliseconds time_limit_;
  std::mutex mutex_;
  std::shared_ptr<ClipboardRead> latest_;  // under mutex_
};

}  // namespace quillo::fw
