#pragma once
// Where the INDI server is: CORVANE_INDI_HOST (default "localhost") and CORVANE_INDI_PORT
// (default 7624).

#include <string>
#include <string_view>

namespace corvane::platform {

struct IndiServerAddress {
  std::string host;
  unsigned port = 0;
};

inline constexpr std::string_view kIndiHostVariable = "CORVANE_INDI_HOST";
inline constexpr std::string_view kIndiPortVariable = "CORVANE_INDI_PORT";
inline constexpr std::string_view kDefaultIndiHost = "localhost";
inline constexpr unsigned kDefaultIndiPort = 7624;

// The address from the two texts, each null when its variable is unset; an empty text counts as
// unset. Raises MountReadError for a port that is not a decimal number in 1..65535.
IndiServerAddress IndiServerAddressFrom(const char* hostText, const char* portText);

// The address from this process's environment.
IndiServerAddress IndiServerAddressFromEnvironment();

// "host:port", as messages name the server.
std::string DescribeAddress(const IndiServerAddress& address);

}  // namespace corvane::platform
