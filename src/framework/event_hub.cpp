/*
 * Keeps, under one mutex, a list of event and id pairs for each window label; a dispatch takes its
 * ids from listeners, as a copy in registration order that later changes don't touch.
 */
#include "framework/event_hub.hpp"

#include <algorithm>

namespace quillo::fw {

void EventHub::listen(std::string_view label, std::string_view event, std::int64_t id) {
  std::lock_guard lock(mutex_);
  auto& list = by_label_[std::string(label)];
  // An id registered again moves to the new event: id 5 on "a", then on "b", stays only under "b".
  std::erase_if(list, [id](const Listener& l) { return l.id == id; });
  list.push_back({std::string(event), id});
}

void EventHub::unlisten(std::string_view label, std::int64_t id) {
  std::lock_guard lock(mutex_);
  auto it = by_label_.find(label);
  if (it != by_label_.end()) std::erase_if(it->second, [id](const Listener& l) { return l.id == id; });
}

void EventHub::forget_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto it = by_label_.find(label);
  if (it != by_label_.end()) by_label_.erase(it);
}

std::vector<std::int64_t> EventHub::listeners(std::string_view label, std::string_view event) const {
  std::lock_guard lock(mutex_);
  std::vector<std::int64_t> ids;
  auto it = by_label_.find(label);
  if (it == by_label_.end()) return ids;
  for (const Listener& l : it->second) {
    if (l.event == event) ids.push_back(l.id);
  }
  return ids;
}

}  // namespace quillo::fw
