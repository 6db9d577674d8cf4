// The hand-over message of a later start.
#include <gtest/gtest.h>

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

TEST(HandOver, RefusesMalformedMessages) {
  for (const char* bad : {"", "{}", R"({"cwd":"/"})", R"({"cwd":1,"args":[]})", R"({"cwd":"/","args":[1]})", "nope"}) {
    EXPECT_FALSE(decode_hand_over(bad).ok()) << bad;
  }
}

TEST(HandOver, SocketNameCarriesIdentifierAndUser) {
  const std::string name = instance_socket_name("org.quillo.quillo.desktop");
  EXPECT_TRUE(name.starts_with("org.quillo.quillo.desktop.instance-"));
}

}  // namespace
}  // namespace quillo::linux_platform
