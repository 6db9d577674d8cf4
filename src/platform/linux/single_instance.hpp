// One running instance per user: an abstract Unix socket named after the application
// identifier and the user id. A later start hands over its working folder and arguments.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/result.hpp"

namespace quillo::linux_platform {

struct HandOver {
  std::string working_dir;
  std::vector<std::string> args;  // program path first
};

// The most a hand-over line may take, its newline included. A running instance drops longer
// lines as they arrive; a later start with more to send refuses before it sends anything.
inline constexpr std::size_t kMaxHandOverBytes = std::size_t{1} << 20U;

// Encodes / decodes the hand-over message (one JSON line).
std::string encode_hand_over(const HandOver& hand_over);
fw::Result<HandOver> decode_hand_over(std::string_view line);

// The socket's abstract name for `identifier` and the current user.
std::string instance_socket_name(std::string_view identifier);

class SingleInstance {
 public:
  using Receiver = std::function<void(HandOver)>;

  // Becomes the running instance (answers a listener) or hands `mine` over to the running one
  // and answers nullptr once it has been handled. Refuses to hand over to a listener of
  // another user, and a hand-over larger than kMaxHandOverBytes.
  static fw::Result<std::unique_ptr<SingleInstance>> acquire(std::string_view identifier, const HandOver& mine);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Starts serving later starts on the main loop; `receive` runs on the main thread.
  void serve(Receiver receive);

  // What serving keeps: the socket service and its open connections (defined where served).
  struct Service;

 private:
  explicit SingleInstance(int fd) : fd_(fd) {}
  int fd_;
  std::shared_ptr<Service> service_;
};

}  // namespace quillo::linux_platform
