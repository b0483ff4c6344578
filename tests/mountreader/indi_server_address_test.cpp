// Where the reader looks for the INDI server.

#include <gtest/gtest.h>

#include <string>

#include "platform/mountreader/indi_server_address.h"
#include "platform/mountreader/mount_read_error.h"

namespace corvane::platform {
namespace {

TEST(IndiServerAddressFrom, TakesHostAndPortOrTheirDefaults) {
  struct Case {
    const char* host;
    const char* port;
    std::string expectedHost;
    unsigned expectedPort;
  };
  const Case cases[] = {
      {nullptr, nullptr, "localhost", 7624},
      {"", "", "localhost", 7624},
      {"observatory.local", nullptr, "observatory.local", 7624},
      {nullptr, "7625", "localhost", 7625},
      {"127.0.0.1", "65535", "127.0.0.1", 65535},
      {"127.0.0.1", "1", "127.0.0.1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "host " << (c.host ? c.host : "unset") << " port "
                                      << (c.port ? c.port : "unset"));
    const IndiServerAddress address = IndiServerAddressFrom(c.host, c.port);
    EXPECT_EQ(address.host, c.expectedHost);
    EXPECT_EQ(address.port, c.expectedPort);
  }
}

TEST(IndiServerAddressFrom, RejectsAPortThatIsNoPortNumber) {
  for (const char* port : {"0", "65536", "-1", "+7624", "76x", " 7624", "7624 ", "99999999999999999999"}) {
    SCOPED_TRACE(port);
    EXPECT_THROW(IndiServerAddressFrom(nullptr, port), MountReadError);
  }
}

}  // namespace
}  // namespace corvane::platform
