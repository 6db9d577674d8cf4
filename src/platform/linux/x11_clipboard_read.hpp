// Reads the CLIPBOARD selection's text over a display connection of its own, on the calling
// thread: a transfer of any size never runs on the toolkit's main loop, and the read keeps at
// most its bound. A large text, which its owner hands over in pieces (INCR), is read piece by
// piece until the bound is reached; an owner that answers late or never is given up at the
// deadline.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

#include "framework/clipboard_text.hpp"
#include "framework/result.hpp"

namespace quillo::linux_platform {

using TextAnswer = std::function<void(fw::Result<fw::ClipboardText>)>;

// Asks for UTF8_STRING, then STRING (Latin-1), then TEXT, and calls `answer` once, as soon as
// the text is known: fw::kClipboardHoldsNoText when the owner gives none of them (or there is no
// owner), or a failure at `deadline`, which another thread may move on while the read waits. A
// transfer in pieces cut short by the bound is then let run to its end unread, until
// `drain_deadline` or `stop`, before this returns. Never on the main thread: it waits.
void read_clipboard_text_x11(std::size_t max_bytes, const std::atomic<std::chrono::steady_clock::time_point>& deadline,
                             std::chrono::steady_clock::time_point drain_deadline, const std::atomic<bool>& stop,
                             const TextAnswer& answer);

}  // namespace quillo::linux_platform
