#pragma once
// A real indiserver with Debian's simulator drivers on a free loopback port, for one test. It runs
// in its own process group, with HOME in the test's folder so the drivers' configuration files
// stay there, and is stopped with its drivers when the object goes.

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

// A TCP port on 127.0.0.1 that nothing listened on a moment ago.
unsigned FreeLoopbackPort();

class IndiTestServer {
 public:
  // Starts indiserver with the drivers (such as "indi_simulator_telescope") and waits, bounded,
  // until it accepts connections; raises std::runtime_error when it does not.
  IndiTestServer(const std::filesystem::path& folder, const std::vector<std::string>& drivers);
  ~IndiTestServer();
  IndiTestServer(const IndiTestServer&) = delete;
  IndiTestServer& operator=(const IndiTestServer&) = delete;

  unsigned port() const { return port_; }

  // Sets a property with indi_setprop ("Device.PROPERTY.E1;E2=v1;v2") and waits, bounded, until
  // indi_getprop reads each element back as the text given; raises std::runtime_error when not.
  void SetAndAwait(const std::string& device, const std::string& property,
                   const std::vector<std::pair<std::string, std::string>>& elementTexts);

 private:
  bool TryStart(const std::vector<std::string>& drivers);
  void Stop();
  std::string ReadElement(const std::string& name);

  std::filesystem::path folder_;
  unsigned port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace corvane::testing
