#include "single_instance.hpp"

#include <gio/gio.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <nlohmann/json.hpp>

namespace quillo::linux_platform {
namespace {

constexpr std::size_t kMaxMessage = 1 << 20;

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

// Sends the hand-over and waits for the running instance's answer.
HandOverOutcome hand_over(int fd, const HandOver& mine) {
  if (!write_all(fd, encode_hand_over(mine) + "\n")) return HandOverOutcome::PeerGone;
  timeval timeout{30, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  char answer[8];
  const ssize_t n = ::recv(fd, answer, sizeof(answer), 0);
  if (n > 0) return HandOverOutcome::Answered;
  return n == 0 ? HandOverOutcome::PeerGone : HandOverOutcome::NoAnswer;
}

}  // namespace

std::string encode_hand_over(const HandOver& hand_over) {
  return nlohmann::json{{"cwd", hand_over.working_dir}, {"args", hand_over.args}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

fw::Result<HandOver> decode_hand_over(std::string_view line) {
  const nlohmann::json message = nlohmann::json::parse(line, nullptr, false);
  if (message.is_discarded() || !message.is_object()) return fw::fail("malformed hand-over");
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

fw::Result<std::unique_ptr<SingleInstance>> SingleInstance::acquire(std::string_view identifier, const HandOver& mine) {
  const std::string name = instance_socket_name(identifier);
  socklen_t length = 0;
  const sockaddr_un address = abstract_address(name, length);
  // A start racing another one may find the name bound but not yet listening: try again.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fw::fail(std::string("could not create the instance socket: ") + std::strerror(errno));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      if (::listen(fd, 16) != 0) {
        const int error = errno;
        ::close(fd);
        return fw::fail(std::string("could not listen on the instance socket: ") + std::strerror(error));
      }
      return std::unique_ptr<SingleInstance>(new SingleInstance(fd));
    }
    if (errno != EADDRINUSE) {
      const int error = errno;
      ::close(fd);
      return fw::fail(std::string("could not bind the instance socket: ") + std::strerror(error));
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      const HandOverOutcome outcome = hand_over(fd, mine);
      ::close(fd);
      if (outcome == HandOverOutcome::Answered) return std::unique_ptr<SingleInstance>();
      if (outcome == HandOverOutcome::NoAnswer) return fw::fail("the running instance did not answer the hand-over");
      // The running instance ended before it answered (a start that failed right after taking
      // the name): try to take its place.
      continue;
    }
    ::close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return fw::fail("could not reach the running instance");
}

struct SingleInstance::Service {
  GSocketService* service = nullptr;
  Receiver receive;
};

namespace {

struct Connection {
  GSocketConnection* connection;
  GDataInputStream* input;
  SingleInstance::Receiver* receive;
};

void finish(Connection* conn) {
  g_io_stream_close(G_IO_STREAM(conn->connection), nullptr, nullptr);
  g_object_unref(conn->input);
  g_object_unref(conn->connection);
  delete conn;
}

void on_line(GObject* source, GAsyncResult* result, gpointer data) {
  auto* conn = static_cast<Connection*>(data);
  gsize size = 0;
  gchar* line = g_data_input_stream_read_line_finish(G_DATA_INPUT_STREAM(source), result, &size, nullptr);
  if (line != nullptr && size <= kMaxMessage) {
    fw::Result<HandOver> hand_over = decode_hand_over(std::string_view(line, size));
    if (hand_over.ok()) (*conn->receive)(std::move(hand_over).value());
    GOutputStream* output = g_io_stream_get_output_stream(G_IO_STREAM(conn->connection));
    g_output_stream_write_all(output, "ok\n", 3, nullptr, nullptr, nullptr);
  }
  g_free(line);
  finish(conn);
}

gboolean on_incoming(GSocketService* /*service*/, GSocketConnection* connection, GObject* /*source*/, gpointer data) {
  // Only starts of the same user may hand over: abstract sockets carry no file permissions.
  GCredentials* credentials = g_socket_get_credentials(g_socket_connection_get_socket(connection), nullptr);
  const bool same_user = credentials != nullptr && g_credentials_get_unix_user(credentials, nullptr) == ::getuid();
  if (credentials != nullptr) g_object_unref(credentials);
  if (!same_user) return TRUE;
  auto* conn = new Connection{connection, nullptr, static_cast<SingleInstance::Receiver*>(data)};
  g_object_ref(connection);
  conn->input = g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(connection)));
  g_buffered_input_stream_set_buffer_size(G_BUFFERED_INPUT_STREAM(conn->input), gsize{64} * 1024);
  g_data_input_stream_read_line_async(conn->input, G_PRIORITY_DEFAULT, nullptr, on_line, conn);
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
  g_signal_connect(service_->service, "incoming", G_CALLBACK(on_incoming), &service_->receive);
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
