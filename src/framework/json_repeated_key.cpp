#include "framework/json_repeated_key.hpp"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillo::fw {
namespace {

using nlohmann::json;

// Keeps the keys seen in every object that is open; an array level holds no keys. Stops at
// the first repeat.
class RepeatedKeyFinder final : public nlohmann::json_sax<json> {
 public:
  std::optional<std::string> repeated;

  bool null() override { return true; }
  bool boolean(bool /*value*/) override { return true; }
  bool number_integer(number_integer_t /*value*/) override { return true; }
  bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
  bool string(string_t& /*value*/) override { return true; }
  bool binary(binary_t& /*value*/) override { return true; }
  bool start_object(std::size_t /*elements*/) override {
    levels_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    if (levels_.back().insert(name).second) return true;
    repeated = name;
    return false;
  }
  bool end_object() override {
    levels_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) override {
    levels_.emplace_back();
    return true;
  }
  bool end_array() override {
    levels_.pop_back();
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) override {
    return false;
  }

 private:
  std::vector<std::set<std::string>> levels_;
};

}  // namespace

std::optional<std::string> first_repeated_key(std::string_view json_text) {
  RepeatedKeyFinder finder;
  (void)json::sax_parse(json_text, &finder);
  return finder.repeated;
}

}  // namespace quillo::fw
