// Errors of Win32 calls as values, keeping the system's error code: callers and
// tests compare codes, since the message wording differs between systems.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace quillo::windows {

// Win32 error codes the rules and their tests care about.
inline constexpr long kErrorFileNotFound = 2;  // missing key or value
inline constexpr long kErrorAccessDenied = 5;

// A failed Win32 call: the Win32 code and a display text made of the system's
// message and the code.
struct Win32Error {
  long code = 0;
  std::string message;
};

// Builds the display text for a Win32 error code from the system's own message,
// e.g. "The system cannot find the file specified. (os error 2)".
Win32Error win32_error(long code, std::string_view system_message);

#ifdef _WIN32
// The error for a Win32 code with the system's message for it (FormatMessageW).
Win32Error system_error(long code);
#endif

template <class T>
class Win32Result {
 public:
  Win32Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Win32Result(Win32Error error) : data_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(data_); }
  const T& value() const& { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  [[nodiscard]] const Win32Error& error() const { return std::get<1>(data_); }

 private:
  std::variant<T, Win32Error> data_;
};

template <>
class Win32Result<void> {
 public:
  Win32Result() = default;
  Win32Result(Win32Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  [[nodiscard]] const Win32Error& error() const { return *error_; }

 private:
  std::optional<Win32Error> error_;
};

}  // namespace quillo::windows
