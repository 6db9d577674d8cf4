// Reads the CLIPBOARD selection's text over a display connection of its own, on the calling
// thread: a transfer of any size never runs on the toolkit's main loop, and the read keeps at
// most its bound. A large text, which its owner hands over in pieces (INCR), is read piece by
// piece until the bound is reached, and the rest is deleted unread as it comes.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

#include "framework/clipboard_text.hpp"
#include "framework/result.hpp"

namespace quillo::linux_platform {

using TextAnswer = std::function<void(fw::Result<fw::ClipboardText>)>;

// Asks the owner which types it offers (TARGETS) and then for each text type among them in order
// of preference (fw::text_targets_to_ask), and calls `answer` once the owner has answered: with
// the text, or fw::kClipboardHoldsNoText when the owner gives none of them as text (it offers
// none, refuses, or answers with a type that is not text), or there is no owner. Returns once the owner's transfer is over, however late it answers:
// its requestor window stays until then, since an owner whose requestor goes away in mid-answer
// may end, taking the clipboard's text with it, or serve nobody else ever again (xclip does
// both). Only an owner silent for `silence`, or `stop`, ends the read early, without an answer.
// Never on the main thread: it waits.
void read_clipboard_text_x11(std::size_t max_bytes, std::chrono::milliseconds silence, const std::atomic<bool>& stop,
                             const TextAnswer& answer);

}  // namespace quillo::linux_platform
