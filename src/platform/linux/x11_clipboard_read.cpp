#include "x11_clipboard_read.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/facilities.hpp"

namespace quillo::linux_platform {

namespace {

using Clock = std::chrono::steady_clock;

// How often a read that waits for its owner looks whether it should stop.
constexpr std::chrono::milliseconds kStopCheck{100};

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

enum AtomIndex : std::size_t { kClipboard, kTargets, kIncr, kProperty, kAtomCount };

// How many types of a TARGETS answer are read: an owner offers a few dozen at most.
constexpr long kMostTargets = 1024;

// What one property held: its type and (for 8-bit data) up to the bytes asked for.
struct Property {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;  // of any format
  std::string bytes;
  unsigned long bytes_after = 0;
  // The empty piece that ends a transfer in pieces. A piece of 16- or 32-bit items holds no
  // bytes of text, but it is not the end.
  [[nodiscard]] bool ends_transfer() const { return items == 0 && bytes_after == 0; }
};

// A requestor of its own: an unmapped window that is told when its property changes.
class SelectionRequestor {
 public:
  SelectionRequestor(Display* display, std::chrono::milliseconds silence, const std::atomic<bool>& stop)
      : display_(display), silence_(silence), stop_(stop) {
    std::array<char*, kAtomCount> names{const_cast<char*>("CLIPBOARD"), const_cast<char*>("TARGETS"),
                                        const_cast<char*>("INCR"), const_cast<char*>("QUILLO_CLIPBOARD")};
    XInternAtoms(display_, names.data(), static_cast<int>(names.size()), False, atoms_.data());
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
  }

  // The owner's answer, or nothing when it fell silent.
  std::optional<fw::Result<fw::ClipboardText>> read(std::size_t max_bytes) {
    if (XGetSelectionOwner(display_, atoms_[kClipboard]) == None) return fw::fail(fw::kClipboardHoldsNoText);
    const std::optional<std::vector<std::string>> offered = ask_targets();
    if (!offered) return std::nullopt;
    for (const std::string& target : fw::text_targets_to_ask(*offered)) {
      XConvertSelection(display_, atoms_[kClipboard], XInternAtom(display_, target.c_str(), False), atoms_[kProperty],
                        window_, CurrentTime);
      heard_at_ = Clock::now();
      const std::optional<Atom> answered = wait_for_selection();
      if (!answered) return std::nullopt;
      if (*answered == None) continue;  // the owner refused this target
      Property property = take_property(max_bytes);
      if (property.type == atoms_[kIncr]) return read_in_pieces(max_bytes);
      fw::BoundedText text(max_bytes);
      if (!append(text, property)) continue;
      return std::move(text).take();
    }
    return fw::fail(fw::kClipboardHoldsNoText);
  }

  // The types the owner offers, by name; none when it refuses to list them; nothing when it fell
  // silent.
  std::optional<std::vector<std::string>> ask_targets() {
    XConvertSelection(display_, atoms_[kClipboard], atoms_[kTargets], atoms_[kProperty], window_, CurrentTime);
    heard_at_ = Clock::now();
    const std::optional<Atom> answered = wait_for_selection();
    if (!answered) return std::nullopt;
    std::vector<std::string> offered;
    if (*answered == None) return offered;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window_, atoms_[kProperty], 0, kMostTargets, False, AnyPropertyType, &type, &format,
                           &items, &bytes_after, &data) == Success &&
        data != nullptr) {
      // Xlib hands 32-bit items over as longs.
      if (format == 32 && type != atoms_[kIncr]) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items; ++i) offered.push_back(type_name(atoms[i]));
      }
      XFree(data);
    }
    XDeleteProperty(display_, window_, atoms_[kProperty]);
    XFlush(display_);
    return offered;
  }

  // Lets a transfer in pieces that the read left run to its end, deleting each piece unread
  // (its bytes stay in the display server), until the owner falls silent.
  void finish_transfer() {
    while (unfinished_) {
      if (!wait_for_piece()) return;
      const Property piece = take_property(0);
      if (piece.ends_transfer()) unfinished_ = false;
    }
  }

 private:
  // The next event, or nothing once the owner has been silent for `silence_` or stop is set.
  std::optional<XEvent> next_event() {
    while (XPending(display_) == 0) {
      if (stop_.load()) return std::nullopt;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(heard_at_ + silence_ - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      if (poll(&connection, 1, static_cast<int>(std::min(left, kStopCheck).count())) < 0 && errno != EINTR) {
        return std::nullopt;
      }
    }
    XEvent event;
    XNextEvent(display_, &event);
    return event;
  }

  // The property the owner's answer names (None for a refusal), or nothing when it fell silent.
  std::optional<Atom> wait_for_selection() {
    while (const std::optional<XEvent> event = next_event()) {
      if (event->type == SelectionNotify && event->xselection.requestor == window_ &&
          event->xselection.selection == atoms_[kClipboard]) {
        heard_at_ = Clock::now();
        return event->xselection.property;
      }
    }
    return std::nullopt;
  }

  // Waits for the owner's next piece in the property; false when it fell silent.
  bool wait_for_piece() {
    while (const std::optional<XEvent> event = next_event()) {
      if (event->type == PropertyNotify && event->xproperty.window == window_ &&
          event->xproperty.atom == atoms_[kProperty] && event->xproperty.state == PropertyNewValue) {
        heard_at_ = Clock::now();
        return true;
      }
    }
    return false;
  }

  // Reads at least one byte past `max_bytes` when there is more (so the bound tells the text was
  // cut) and no more than four, and deletes the property, which in a transfer in pieces asks the
  // owner for the next one.
  Property take_property(std::size_t max_bytes) {
    Property property;
    unsigned char* data = nullptr;
    const long length = static_cast<long>(max_bytes / 4 + 1);
    if (XGetWindowProperty(display_, window_, atoms_[kProperty], 0, length, False, AnyPropertyType, &property.type,
                           &property.format, &property.items, &property.bytes_after, &data) == Success &&
        data != nullptr) {
      if (property.format == 8) property.bytes.assign(reinterpret_cast<const char*>(data), property.items);
      XFree(data);
    }
    XDeleteProperty(display_, window_, atoms_[kProperty]);
    XFlush(display_);
    return property;
  }

  // Adds a property's text; false for an answer that is not text (see append_clipboard_answer).
  bool append(fw::BoundedText& text, const Property& property) {
    return property.format == 8 && fw::append_clipboard_answer(text, type_name(property.type), property.bytes);
  }

  // An answer's type by name, asked of the display server once per type.
  const std::string& type_name(Atom type) {
    auto known = type_names_.find(type);
    if (known == type_names_.end()) {
      char* name = type != None ? XGetAtomName(display_, type) : nullptr;
      known = type_names_.emplace(type, name != nullptr ? name : "").first;
      if (name != nullptr) XFree(name);
    }
    return known->second;
  }

  // INCR: the owner puts the text into the property piece by piece, each after the last one
  // was deleted, and ends with an empty piece. Once the bound is reached (or a piece is not
  // text) the rest is not read; finish_transfer lets the owner finish.
  std::optional<fw::Result<fw::ClipboardText>> read_in_pieces(std::size_t max_bytes) {
    fw::BoundedText text(max_bytes);
    unfinished_ = true;
    while (text.wants_more()) {
      if (!wait_for_piece()) return std::nullopt;
      const Property piece = take_property(max_bytes);
      if (piece.ends_transfer()) {
        unfinished_ = false;
        return std::move(text).take();
      }
      if (!append(text, piece)) return fw::fail(fw::kClipboardHoldsNoText);
    }
    return std::move(text).take();
  }

  Display* display_;
  std::chrono::milliseconds silence_;
  const std::atomic<bool>& stop_;
  std::array<Atom, kAtomCount> atoms_{};
  Window window_ = None;
  Clock::time_point heard_at_;  // the owner's last sign of life
  bool unfinished_ = false;     // a transfer in pieces was left before its end
  std::map<Atom, std::string> type_names_;
};

}  // namespace

void read_clipboard_text_x11(std::size_t max_bytes, std::chrono::milliseconds silence, const std::atomic<bool>& stop,
                             const TextAnswer& answer) {
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    answer(fw::fail("the display cannot be reached to read the clipboard"));
    return;
  }
  SelectionRequestor requestor(display.get(), silence, stop);
  if (std::optional<fw::Result<fw::ClipboardText>> text = requestor.read(max_bytes)) {
    answer(*text);
    requestor.finish_transfer();
  }
}

}  // namespace quillo::linux_platform
