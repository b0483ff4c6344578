/*
 * Takes host and port from the environment, each falling back to its default on its own, so
 * setting only the port still gives the default host.
 */
#include "platform/mountreader/indi_server_address.h"

#include <charconv>
#include <cstdlib>

#include "platform/mountreader/mount_read_error.h"

namespace corvane::platform {

namespace {

bool IsSet(const char* text) { return text != nullptr && *text != '\0'; }

// from_chars skips no white space and takes no sign, and the end check refuses leftovers: "7624x"
// stops at the x and fails, while "70000" parses but fails the range check.
unsigned ParsePort(std::string_view text) {
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535) {
    throw MountReadError(std::string(kIndiPortVariable) + " is not a port number from 1 to 65535: \"" +
                         std::string(text) + "\"");
  }
  return port;
}

}  // namespace

IndiServerAddress IndiServerAddressFrom(const char* hostText, const char* portText) {
  IndiServerAddress address;
  address.host = IsSet(hostText) ? std::string(hostText) : std::string(kDefaultIndiHost);
  address.port = IsSet(portText) ? ParsePort(portText) : kDefaultIndiPort;
  return address;
}

IndiServerAddress IndiServerAddressFromEnvironment() {
  // getenv needs terminated text, which a string_view does not promise, hence the temporary
  // strings.
  return IndiServerAddressFrom(std::getenv(std::string(kIndiHostVariable).c_str()),
                               std::getenv(std::string(kIndiPortVariable).c_str()));
}

std::string DescribeAddress(const IndiServerAddress& address) {
  return address.host + ":" + std::to_string(address.port);
}

}  // namespace corvane::platform
