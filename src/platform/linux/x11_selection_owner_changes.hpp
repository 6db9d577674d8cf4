// Counts the changes of the CLIPBOARD selection's owner over a display connection of its own,
// subscribed to the XFixes owner notices (a new owner, an owner's window destroyed, an owner's
// client gone). Each count first makes a round trip to the display, so every change the server
// processed before the call (every copy made before a key press that asked) is in it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace quillo::linux_platform {

class SelectionOwnerChanges {
 public:
  SelectionOwnerChanges();
  SelectionOwnerChanges(const SelectionOwnerChanges&) = delete;
  SelectionOwnerChanges& operator=(const SelectionOwnerChanges&) = delete;
  ~SelectionOwnerChanges();

  // The changes told since the connection opened (on the first call); nothing when the display
  // cannot be reached or does not tell them. Any thread; it waits for the display.
  std::optional<std::uint64_t> count();

 private:
  class Subscription;  // the display connection (Xlib's names stay out of this header)

  std::mutex mutex_;
  std::unique_ptr<Subscription> subscription_;  // under mutex_
};

}  // namespace quillo::linux_platform
