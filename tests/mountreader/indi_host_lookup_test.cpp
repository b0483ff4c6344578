// The INDI server's host looked up before the client library sees it, within a limit.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/mountreader/indi_host_lookup.h"
#include "platform/mountreader/mount_read_error.h"

namespace corvane::platform {
namespace {

using std::chrono::milliseconds;

TEST(LookUpIndiHost, GivesTheAddressTheSystemResolverFinds) {
  struct Case {
    const char* host;
    const char* expected;
  };
  const Case cases[] = {{"127.0.0.1", "127.0.0.1"}, {"192.168.17.4", "192.168.17.4"}, {"localhost", "127.0.0.1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(LookUpIndiHost(c.host, milliseconds(3000)), c.expected);
  }
}

TEST(LookUpIndiHost, RaisesAReadErrorNamingTheHostWhenItGivesNoAddress) {
  struct Case {
    const char* label;
    HostLookup lookup;
  };
  const Case cases[] = {
      {"no address", [](const std::string&) { return std::optional<std::string>(); }},
      {"the lookup itself fails",
       [](const std::string&) -> std::optional<std::string> { throw std::runtime_error("out of memory"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      LookUpIndiHost("mount.corvane.invalid", milliseconds(3000), c.lookup);
      ADD_FAILURE() << "no error raised";
    } catch (const MountReadError& error) {
      EXPECT_NE(std::string(error.what()).find("mount.corvane.invalid"), std::string::npos) << error.what();
    }
  }
}

TEST(LookUpIndiHost, GivesUpOnALookupThatDoesNotAnswer) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  const HostLookup neverAnswers = [released](const std::string&) {
    released.wait_for(std::chrono::seconds(10));
    return std::optional<std::string>("192.168.17.4");
  };
  EXPECT_THROW(LookUpIndiHost("mount.corvane.invalid", milliseconds(50), neverAnswers), MountReadError);
  release.set_value();
}

}  // namespace
}  // namespace corvane::platform
