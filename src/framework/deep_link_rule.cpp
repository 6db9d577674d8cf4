#include "framework/deep_link_rule.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "framework/utf8_text.hpp"

namespace quillo::fw {
namespace {

bool is_scheme_char(unsigned char c) { return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.'; }

// An absolute URL: a scheme (letter first) then ":" and a rest, possibly empty, with no spaces or
// control characters. Answers the URL with its scheme in lower case, as a URL parser writes it.
std::optional<std::string> normalise_absolute_url(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  if (std::isalpha(static_cast<unsigned char>(text.front())) == 0) return std::nullopt;
  const std::string_view scheme = text.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(),
                   [](char c) { return is_scheme_char(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  if (std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
      })) {
    return std::nullopt;
  }
  std::string url(text);
  std::transform(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), url.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return url;
}

}  // namespace

std::optional<std::string> deep_link_from_args(const std::vector<std::string>& args,
                                               const std::vector<std::string>& schemes) {
  if (args.size() != 2 || !is_valid_utf8(args[1])) return std::nullopt;  // a URL is text
  auto url = normalise_absolute_url(args[1]);
  if (!url) return std::nullopt;
  const std::string_view scheme = std::string_view(*url).substr(0, url->find(':'));
  const bool configured = std::any_of(schemes.begin(), schemes.end(), [&](const std::string& s) {
    return s.size() == scheme.size() && std::equal(s.begin(), s.end(), scheme.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
           });
  });
  return configured ? url : std::nullopt;
}

}  // namespace quillo::fw
