#include "single_instance.hpp"

#include <gio/gio.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/json_reader.hpp"
#include "framework/utf8_text.hpp"

namespace quillo::linux_platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long a later start keeps trying to reach the running instance, and how long it waits for
// a connection to be taken or for the answer. The running instance answers from its main loop,
// which a start on a busy machine may reach only after many seconds of setting up its windows:
// the limits catch an instance that hangs, not one that is slow.
constexpr auto kHandOverDeadline = std::chrono::seconds(60);
constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kAnswerTimeout{60, 0};

sockaddr_un abstract_address(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t size = std::min(name.size(), sizeof(address.sun_path) - 1);
  std::memcpy(address.sun_path + 1, name.data(), size);  // leading NUL: abstract namespace
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
  return address;
}

bool write_all(int fd, const std::string& data) {
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::send(fd, data.data() + written, data.size() - written, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

enum class HandOverOutcome { Answered, PeerGone, NoAnswer };

// Sends the hand-over line and waits for the running instance's answer.
HandOverOutcome hand_over(int fd, const std::string& line) {
  if (!write_all(fd, line)) return HandOverOutcome::PeerGone;
  char answer[8];
  ssize_t n = 0;
  do {
    n = ::recv(fd, answer, sizeof(answer), 0);
  } while (n < 0 && errno == EINTR);
  if (n > 0) return HandOverOutcome::Answered;
  // Only the answer timeout means no answer; a close (with our line unread: a reset) means gone.
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? HandOverOutcome::NoAnswer : HandOverOutcome::PeerGone;
}

class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

std::string encode_hand_over(const HandOver& hand_over) {
  // An argument that is not UTF-8 text cannot be a URL of ours: it travels empty, so the running
  // instance never takes bytes the first start would have refused for a deep link.
  nlohmann::json args = nlohmann::json::array();
  for (const std::string& arg : hand_over.args) args.push_back(fw::is_valid_utf8(arg) ? arg : std::string());
  return nlohmann::json{{"cwd", hand_over.working_dir}, {"args", std::move(args)}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

fw::Result<HandOver> decode_hand_over(std::string_view line) {
  fw::Result<nlohmann::json> read = fw::read_json(line);
  if (!read.ok() || !read.value().is_object()) return fw::fail("malformed hand-over");
  const nlohmann::json& message = read.value();
  auto cwd = message.find("cwd");
  auto args = message.find("args");
  if (cwd == message.end() || !cwd->is_string() || args == message.end() || !args->is_array()) {
    return fw::fail("malformed hand-over");
  }
  HandOver out{cwd->get<std::string>(), {}};
  for (const auto& arg : *args) {
    if (!arg.is_string()) return fw::fail("malformed hand-over");
    out.args.push_back(arg.get<std::string>());
  }
  return out;
}

std::string instance_socket_name(std::string_view identifier) {
  return std::string(identifier) + ".instance-" + std::to_string(::getuid());
}

namespace {

fw::Status check_listener_user(int fd, std::string_view name) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
    return fw::fail(std::string("could not check who holds the instance socket: ") + std::strerror(errno));
  }
  if (peer.uid == ::getuid()) return {};
  return fw::fail("the instance socket \"" + std::string(name) + "\" is held by a program of another user (user id " +
                  std::to_string(peer.uid) + ", process " + std::to_string(peer.pid) +
                  "); this start's arguments were not handed to it. End that program, then start again");
}

}  // namespace

fw::Result<std::unique_ptr<SingleInstance>> SingleInstance::acquire(std::string_view identifier, const HandOver& mine) {
  const std::string name = instance_socket_name(identifier);
  socklen_t length = 0;
  const sockaddr_un address = abstract_address(name, length);
  const std::string line = encode_hand_over(mine) + "\n";
  // A start racing another one may find the name bound but not yet listening, and a running
  // instance that serves its limit of connections closes further ones: try again until the
  // deadline.
  const auto deadline = Clock::now() + kHandOverDeadline;
  while (true) {
    Socket socket;
    if (socket.get() < 0) return fw::fail(std::string("could not create the instance socket: ") + std::strerror(errno));
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      if (::listen(socket.get(), 16) != 0) {
        return fw::fail(std::string("could not listen on the instance socket: ") + std::strerror(errno));
      }
      return std::unique_ptr<SingleInstance>(new SingleInstance(socket.release()));
    }
    if (errno != EADDRINUSE) return fw::fail(std::string("could not bind the instance socket: ") + std::strerror(errno));
    // With a send timeout, connect waits at most that long for room in a full backlog.
    setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &kConnectTimeout, sizeof(kConnectTimeout));
    setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &kAnswerTimeout, sizeof(kAnswerTimeout));
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      // Abstract names carry no file permissions: whoever bound the name first gets the
      // arguments (a sign-in return among them), so only a listener of this user may.
      if (fw::Status same_user = check_listener_user(socket.get(), name); !same_user) return fw::fail(same_user.error());
      if (line.size() > kMaxHandOverBytes) {
        return fw::fail("this start's arguments and working folder take " + std::to_string(line.size()) +
                        " bytes, more than the " + std::to_string(kMaxHandOverBytes) +
                        " a running instance takes; nothing was handed over");
      }
      const HandOverOutcome outcome = hand_over(socket.get(), line);
      if (outcome == HandOverOutcome::Answered) return std::unique_ptr<SingleInstance>();
      if (outcome == HandOverOutcome::NoAnswer) return fw::fail("the running instance did not answer the hand-over");
      // Closed without an answer: the running instance ended before it answered (a start that
      // failed right after taking the name), or it was serving its limit of connections.
    }
    if (Clock::now() >= deadline) return fw::fail("could not reach the running instance");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

struct SingleInstance::Service {
  GSocketService* service = nullptr;
  Receiver receive;
  unsigned connections = 0;
};

namespace {

// Later starts connect, send one line and wait for the answer: a handful at a time is plenty.
// More, or one that dawdles, is not a start of this program; they must not pile up file
// descriptors or hold the main loop.
constexpr unsigned kMaxConnections = 8;
constexpr guint kReadDeadlineMs = 1000;
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

struct Connection {
  std::shared_ptr<SingleInstance::Service> service;
  GSocketConnection* connection = nullptr;
  GCancellable* cancellable = g_cancellable_new();
  guint deadline = 0;
  std::string received;
  std::vector<char> chunk = std::vector<char>(kReadChunk);
};

void finish(Connection* conn) {
  if (conn->deadline != 0) g_source_remove(conn->deadline);
  --conn->service->connections;
  g_io_stream_close(G_IO_STREAM(conn->connection), nullptr, nullptr);
  g_object_unref(conn->connection);
  g_object_unref(conn->cancellable);
  delete conn;
}

gboolean on_deadline(gpointer data) {
  auto* conn = static_cast<Connection*>(data);
  conn->deadline = 0;
  g_cancellable_cancel(conn->cancellable);  // the pending read ends with an error and finishes
  return G_SOURCE_REMOVE;
}

void read_more(Connection* conn);

void on_read(GObject* source, GAsyncResult* result, gpointer data) {
  auto* conn = static_cast<Connection*>(data);
  const gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
  if (n <= 0) {
    finish(conn);
    return;
  }
  const std::size_t searched = conn->received.size();
  conn->received.append(conn->chunk.data(), static_cast<std::size_t>(n));
  const std::size_t newline = conn->received.find('\n', searched);
  if (newline == std::string::npos) {
    // Checked as the bytes arrive: an endless line is dropped at the limit, not read whole.
    if (conn->received.size() >= kMaxHandOverBytes) {
      finish(conn);
    } else {
      read_more(conn);
    }
    return;
  }
  if (newline + 1 <= kMaxHandOverBytes) {
    fw::Result<HandOver> hand_over = decode_hand_over(std::string_view(conn->received).substr(0, newline));
    if (hand_over.ok()) conn->service->receive(std::move(hand_over).value());
    GOutputStream* output = g_io_stream_get_output_stream(G_IO_STREAM(conn->connection));
    g_output_stream_write_all(output, "ok\n", 3, nullptr, nullptr, nullptr);
  }
  finish(conn);
}

void read_more(Connection* conn) {
  GInputStream* input = g_io_stream_get_input_stream(G_IO_STREAM(conn->connection));
  g_input_stream_read_async(input, conn->chunk.data(), conn->chunk.size(), G_PRIORITY_DEFAULT, conn->cancellable,
                            on_read, conn);
}

gboolean on_incoming(GSocketService* /*service*/, GSocketConnection* connection, GObject* /*source*/, gpointer data) {
  auto& service = *static_cast<std::shared_ptr<SingleInstance::Service>*>(data);
  // Only starts of the same user may hand over: abstract sockets carry no file permissions.
  GCredentials* credentials = g_socket_get_credentials(g_socket_connection_get_socket(connection), nullptr);
  const bool same_user = credentials != nullptr && g_credentials_get_unix_user(credentials, nullptr) == ::getuid();
  if (credentials != nullptr) g_object_unref(credentials);
  if (!same_user || service->connections >= kMaxConnections) {
    // Closed at once, not when the last reference goes: a later start sees the end and retries.
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    return TRUE;
  }
  auto* conn = new Connection{};
  conn->service = service;
  conn->connection = G_SOCKET_CONNECTION(g_object_ref(connection));
  ++service->connections;
  conn->deadline = g_timeout_add(kReadDeadlineMs, on_deadline, conn);
  read_more(conn);
  return TRUE;
}

}  // namespace

void SingleInstance::serve(Receiver receive) {
  service_ = std::make_shared<Service>();
  service_->receive = std::move(receive);
  service_->service = g_socket_service_new();
  GSocket* socket = g_socket_new_from_fd(fd_, nullptr);
  if (socket == nullptr) return;
  fd_ = -1;  // the GSocket owns it now
  g_socket_listener_add_socket(G_SOCKET_LISTENER(service_->service), socket, nullptr, nullptr);
  g_object_unref(socket);
  g_signal_connect(service_->service, "incoming", G_CALLBACK(on_incoming), &service_);
  g_socket_service_start(service_->service);
}

SingleInstance::~SingleInstance() {
  if (service_ && service_->service != nullptr) {
    g_socket_service_stop(service_->service);
    g_socket_listener_close(G_SOCKET_LISTENER(service_->service));
    g_object_unref(service_->service);
  }
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace quillo::linux_platform
