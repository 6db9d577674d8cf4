// Which page listeners wait for which event, per window label. The pages' own script keeps
// the handlers; the host only needs the listener ids to address a dispatch.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::fw {

class EventHub {
 public:
  // Registers a listener of `event` in window `label` under the page's own `id`.
  void listen(std::string_view label, std::string_view event, std::int64_t id);
  void unlisten(std::string_view label, std::int64_t id);
  // A page was (re)loaded or its window is gone: its listeners went with it.
  void forget_window(std::string_view label);
  [[nodiscard]] std::vector<std::int64_t> listeners(std::string_view label, std::string_view event) const;

 private:
  struct Listener {
    std::string event;
    std::int64_t id;
  };
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Listener>, std::less<>> by_label_;
};

}  // namespace quillo::fw
