#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "framework/app_handle.hpp"
#include "framework/facilities.hpp"

namespace quillo {

// The most bytes of the clipboard's text a read keeps: a capture shows at most
// kCaptureTextLimit characters (four bytes each at most), with room for the white space around
// them that is trimmed; the history keeps the same beginning. A larger clipboard is read only
// this far.
inline constexpr std::size_t kClipboardReadLimit = std::size_t{16} * 1024;

// The watcher reads at most once in this interval, and this often while it cannot trust the
// display to tell it of new clipboard text.
inline constexpr std::chrono::seconds kClipboardWatchInterval{1};
// With the display's owner-change notices, a read this long after the last one still catches
// a program that replaced its clipboard text without taking the clipboard anew.
inline constexpr std::chrono::seconds kClipboardFallbackInterval{30};
// After another program takes the clipboard, the watcher lets this pass before it reads: a
// program that reads the new text at once (a paste just after the copy) has it first. An owner
// that serves one requestor at a time makes the others wait meanwhile, or drops their requests
// (xclip does).
inline constexpr std::chrono::seconds kClipboardSettle{1};
// The same for a text larger than a read keeps: reading it again makes its owner hand all of it
// over, and an owner that serves one requestor at a time keeps every other program waiting
// meanwhile (xclip drops their requests).
inline constexpr std::chrono::hours kLargeClipboardFallbackInterval{1};

// Asks for the clipboard's text and, when it comes, records it in the history (rebuilding the
// tray menu when it changed) and shows it in the capture panel, marked shortened when the
// clipboard held more than was read. A clipboard that gives no text
// (an image, an owner that does not answer) shows the panel saying so; a blank text does
// nothing. Returns at once; a call made while an earlier capture still waits for the clipboard
// joins that capture. Main thread.
void capture_from_clipboard(const fw::AppHandle& app);

// The capture shortcut's handler: a press captures, a release does nothing.
void on_capture_shortcut(const fw::AppHandle& app, const fw::Shortcut& shortcut, fw::ShortcutState state);

// What one cycle of the watcher found.
enum class ClipboardCheck {
  Unanswered,   // an owner that is slow or silent
  Answered,     // a text, or no text (an image, an empty clipboard)
  AnsweredCut,  // a text larger than the read keeps
};

// One cycle of the watcher: reads the clipboard and, when the history changed, has the
// main thread rebuild the tray menu. Never touches a window. After an owner change, a text the
// program already read from the new owner (a capture's) will do.
ClipboardCheck check_clipboard_once(const fw::AppHandle& app, fw::ClipboardReuse reuse);

// How long the watcher waits for an owner change before it reads anyway. Without notices it
// reads every interval; with them, once the last read answered, only a change (or the
// fallback) calls for the next; a read that got no answer is tried again every interval.
std::chrono::milliseconds clipboard_watch_wait(bool owner_notices, ClipboardCheck last_read);

// Thread body: checks for the life of the process, waiting between checks as above. The first
// check comes one interval after the start.
[[noreturn]] void watch_clipboard(const fw::AppHandle& app);

}  // namespace quillo
