// Errors as values: a small stand-in for std::expected, which g++ 12 lacks in C++20.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quillo::fw {

// A type of its own, so that in a Result<std::string> a returned string is a value and never
// mistaken for a message.
struct Error {
  std::string message;
};

// Builds the failure side of any Result: `return fail("text");`.
inline Error fail(std::string message) { return Error{std::move(message)}; }

template <class T>
class Result {
 public:
  // Implicit, like the next one, so a function can return a plain value or fail("text") directly.
  Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : data_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Throws std::bad_variant_access on a failed result, as error() does on a successful one.
  T& value() & { return std::get<0>(data_); }
  const T& value() const& { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  // Copies the value even from an expiring result, so T must be copyable to use this.
  T value_or(T fallback) const { return ok() ? std::get<0>(data_) : std::move(fallback); }

  [[nodiscard]] const std::string& error() const { return std::get<1>(data_).message; }

 private:
  std::variant<T, Error> data_;
};

// A variant cannot hold void, so success is the absence of an error here.
template <>
class Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Call only when ok() is false: dereferencing an empty optional is undefined and does not throw.
  [[nodiscard]] const std::string& error() const { return error_->message; }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace quillo::fw
