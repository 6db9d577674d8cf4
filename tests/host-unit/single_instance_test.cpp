// The hand-over message of a later start, and the instance socket between two starts.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <random>

#include "single_instance.hpp"

namespace quillo::linux_platform {
namespace {

using fw::Result;

TEST(HandOver, RoundTripsFolderAndArguments) {
  const HandOver original{"/home/ana/Documents", {"/usr/bin/quillo-desktop", "quillo://callback?code=a b\n", "ü"}};
  Result<HandOver> decoded = decode_hand_over(encode_hand_over(original));
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded.value().working_dir, original.working_dir);
  EXPECT_EQ(decoded.value().args, original.args);
  EXPECT_EQ(encode_hand_over(original).find('\n'), std::string::npos);  // one line on the socket
}

TEST(HandOver, ArgumentsThatAreNotTextTravelEmpty) {
  const HandOver original{"/home/\xFF", {"/usr/bin/quillo-desktop", "quillo://callback?\xFF\xFE"}};
  Result<HandOver> decoded = decode_hand_over(encode_hand_over(original));
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded.value().args, (std::vector<std::string>{"/usr/bin/quillo-desktop", ""}));
  EXPECT_EQ(decoded.value().working_dir, "/home/\xEF\xBF\xBD");  // not used: replaced, never fatal
}

TEST(HandOver, RefusesMalformedMessages) {
  for (const char* bad : {"", "{}", R"({"cwd":"/"})", R"({"cwd":1,"args":[]})", R"({"cwd":"/","args":[1]})", "nope"}) {
    EXPECT_FALSE(decode_hand_over(bad).ok()) << bad;
  }
}

TEST(HandOver, SocketNameCarriesIdentifierAndUser) {
  const std::string name = instance_socket_name("org.quillo.quillo.desktop");
  EXPECT_TRUE(name.starts_with("org.quillo.quillo.desktop.instance-"));
}

// A running instance on this process's main context, under a name no other test uses.
class InstanceSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    identifier_ = "org.quillo.unit-test." + std::to_string(::getpid()) + "." + std::to_string(std::random_device()());
    Result<std::unique_ptr<SingleInstance>> primary = SingleInstance::acquire(identifier_, {"/", {"/bin/q"}});
    ASSERT_TRUE(primary.ok()) << primary.error();
    ASSERT_TRUE(primary.value());
    primary_ = std::move(primary).value();
    primary_->serve([this](HandOver hand_over) { received_.push_back(std::move(hand_over)); });
  }

  // What a later start ended with: handed over, became the running instance, or failed.
  struct LaterStart {
    bool handed_over = false;
    std::string error;
  };

  // Serves the main context until the later start ends.
  LaterStart later_start(HandOver mine) {
    auto later = std::async(std::launch::async, [&] {
      Result<std::unique_ptr<SingleInstance>> acquired = SingleInstance::acquire(identifier_, mine);
      if (!acquired.ok()) return LaterStart{false, acquired.error()};
      return LaterStart{!acquired.value(), acquired.value() ? "became the running instance" : ""};
    });
    while (later.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      g_main_context_iteration(nullptr, FALSE);
    }
    return later.get();
  }

  // A raw connection of this user to the running instance.
  int connect_raw() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = instance_socket_name(identifier_);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), length), 0) << std::strerror(errno);
    return fd;
  }

  std::string identifier_;
  std::unique_ptr<SingleInstance> primary_;
  std::vector<HandOver> received_;
};

TEST_F(InstanceSocketTest, ALaterStartHandsOverAndEndsOnceHandled) {
  const LaterStart later = later_start({"/tmp", {"/bin/q", "quillo://callback?code=1"}});
  ASSERT_TRUE(later.handed_over) << later.error;
  ASSERT_EQ(received_.size(), 1U);
  EXPECT_EQ(received_[0].working_dir, "/tmp");
  EXPECT_EQ(received_[0].args, (std::vector<std::string>{"/bin/q", "quillo://callback?code=1"}));
}

TEST_F(InstanceSocketTest, AHandOverOverTheLimitIsRefusedBeforeItIsSent) {
  const LaterStart later = later_start({"/tmp", {"/bin/q", std::string(kMaxHandOverBytes, 'a')}});
  ASSERT_FALSE(later.handed_over);
  EXPECT_NE(later.error.find("more than the 1048576"), std::string::npos) << later.error;
  EXPECT_TRUE(received_.empty());
}

TEST_F(InstanceSocketTest, IdleAndEndlessConnectionsDoNotKeepALaterStartOut) {
  // A line without its end: dropped once it passes the limit (or its deadline), not read whole.
  const int endless = connect_raw();
  const timeval give_up{5, 0};  // a sender the instance never reads from must not hang the test
  setsockopt(endless, SOL_SOCKET, SO_SNDTIMEO, &give_up, sizeof(give_up));
  auto sent = std::async(std::launch::async, [endless] {
    const std::string block(std::size_t{256} * 1024, 'x');
    std::size_t total = 0;
    while (total < std::size_t{64} * 1024 * 1024) {
      const ssize_t n = ::send(endless, block.data(), block.size(), MSG_NOSIGNAL);
      if (n <= 0) break;
      total += static_cast<std::size_t>(n);
    }
    return total;
  });
  // More idle connections than the running instance serves at once.
  std::vector<int> idle;
  for (int i = 0; i < 30; ++i) {
    idle.push_back(connect_raw());
    for (int k = 0; k < 5; ++k) g_main_context_iteration(nullptr, FALSE);
  }
  const auto started = std::chrono::steady_clock::now();
  const LaterStart later = later_start({"/tmp", {"/bin/q"}});
  ASSERT_TRUE(later.handed_over) << later.error;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(received_.size(), 1U);
  while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    g_main_context_iteration(nullptr, FALSE);
  }
  EXPECT_LT(sent.get(), std::size_t{8} * 1024 * 1024);
  for (const int fd : idle) ::close(fd);
  ::close(endless);
}

}  // namespace
}  // namespace quillo::linux_platform
