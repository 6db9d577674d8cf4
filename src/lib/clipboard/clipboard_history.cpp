/*
 * Keeps the recent clipboard texts, newest first and without duplicates, changing the shared
 * record under its lock.
 */
#include "clipboard/clipboard_history.hpp"

#include <algorithm>

#include "state/app_state.hpp"

namespace quillo {

bool remember_text(std::vector<std::string>& entries, std::string_view text) {
  if (!entries.empty() && entries.front() == text) return false;
  // Erasing before inserting keeps each text once: "b" on [a, b, c] gives [b, a, c].
  std::erase(entries, text);
  entries.emplace(entries.begin(), text);
  if (entries.size() > kClipboardHistoryLimit) entries.resize(kClipboardHistoryLimit);
  return true;
}

bool remember_clipboard_text(const fw::AppHandle& app, std::string_view text) {
  return app.state<ClipboardHistory>().with(
      [&](ClipboardHistory& history) { return remember_text(history.entries, text); });
}

}  // namespace quillo
