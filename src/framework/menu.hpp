// Menus (the notification-area icon's only) and the events their items raise.
#pragma once

#include <string>
#include <vector>

namespace quillo::fw {

struct MenuItem {
  enum class Kind { Normal, Separator };
  Kind kind = Kind::Normal;
  std::string id;
  std::string text;
  bool enabled = true;

  static MenuItem normal(std::string id, std::string text, bool enabled = true) {
    return MenuItem{Kind::Normal, std::move(id), std::move(text), enabled};
  }
  static MenuItem separator() { return MenuItem{Kind::Separator, {}, {}, true}; }
};

using Menu = std::vector<MenuItem>;

struct MenuEvent {
  std::string id;
};

}  // namespace quillo::fw
