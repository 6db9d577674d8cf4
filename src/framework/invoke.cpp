/*
 * Builds the not-found text, so "foo" gives "command foo not found".
 */
#include "framework/invoke.hpp"

namespace quillo::fw {

std::string command_not_found_error(std::string_view command) {
  return "command " + std::string(command) + " not found";
}

}  // namespace quillo::fw
