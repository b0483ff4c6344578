// CorvaneModule03 against a real indiserver running Debian's simulator drivers on loopback.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "platform/registry_store.h"
#include "tests/mountreader/indi_test_server.h"
#include "tests/mountreader/stored_value_text.h"
#include "tests/support/file_text.h"
#include "tests/support/program_run.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_folder.h"

namespace corvane::testing {
namespace {

using platform::RegistryStore;

constexpr const char* kTelescope = "Telescope Simulator";
// The reader promises to end within 10 s in every case; past that it is killed and the test fails.
constexpr auto kReaderLimit = std::chrono::seconds(10);

// A name server on a loopback address of its own that takes every query and never answers, as an
// unreachable one behaves; nothing when the address cannot be had.
class SilentNameServer {
 public:
  static constexpr const char* kAddress = "127.77.0.53";

  SilentNameServer() {
    descriptor_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    inet_pton(AF_INET, kAddress, &address.sin_addr);
    if (descriptor_ >= 0 && bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(descriptor_);
      descriptor_ = -1;
    }
  }
  ~SilentNameServer() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  SilentNameServer(const SilentNameServer&) = delete;
  SilentNameServer& operator=(const SilentNameServer&) = delete;

  bool listening() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

class MountReaderProgram : public ::testing::Test {
 protected:
  void SetUp() override { store_.emplace(RegistryStore::ForThisUser()); }

  ProgramOutcome RunReader(unsigned port) {
    return RunProgram({CORVANE_MODULE03_PATH},
                      {{"CORVANE_INDI_HOST", "127.0.0.1"}, {"CORVANE_INDI_PORT", std::to_string(port)}}, kReaderLimit);
  }

  // Runs the reader in a mount namespace of its own whose resolver asks only the given name server,
  // so the machine's own configuration is untouched. Nothing when namespaces are not permitted here.
  std::optional<ProgramOutcome> RunReaderWithNameServer(const char* nameServer, const char* host) {
    const std::filesystem::path resolverConfiguration = scratch_.path() / "resolv.conf";
    std::ofstream(resolverConfiguration) << "nameserver " << nameServer << "\n";
    const std::vector<std::string> inNamespace = {"unshare",
                                                  "--mount",
                                                  "sh",
                                                  "-c",
                                                  "mount --bind \"$0\" /etc/resolv.conf && exec \"$@\"",
                                                  resolverConfiguration.string()};
    const ProgramOutcome probe = RunProgram(
        [&] {
          auto command = inNamespace;
          command.push_back("true");
          return command;
        }(),
        {}, kReaderLimit);
    if (!probe.finished || probe.exitCode != 0) return std::nullopt;
    std::vector<std::string> command = inNamespace;
    command.push_back(CORVANE_MODULE03_PATH);
    return RunProgram(command, {{"CORVANE_INDI_HOST", host}}, kReaderLimit);
  }

  TemporaryFolder scratch_;
  // The reader inherits these, so it writes into this test's folder and nowhere else; the next test
  // finds the environment as it was.
  const ScopedEnvironment configHome_{"XDG_CONFIG_HOME", (scratch_.path() / "config").string()};
  const ScopedEnvironment dataHome_{"XDG_DATA_HOME", (scratch_.path() / "data").string()};
  const ScopedEnvironment machineRegistry_{"CORVANE_MACHINE_REGISTRY", (scratch_.path() / "machine.reg").string()};
  std::optional<RegistryStore> store_;
};

TEST_F(MountReaderProgram, StoresTheConnectedTelescopesSite) {
  struct Case {
    std::string latitude, eastLongitude, expectedLatitude, expectedLongitude;
  };
  const Case cases[] = {
      {"52.25", "13.5", "52.25", "13.5"},
      {"-33.875", "350", "-33.875", "-10"},
      {"10", "180.5", "10", "-179.5"},
  };
  IndiTestServer server(scratch_.path(), {"indi_simulator_telescope"});
  server.SetAndAwait(kTelescope, "CONNECTION", {{"CONNECT", "On"}});
  for (const Case& c : cases) {
    SCOPED_TRACE("LAT " + c.latitude + " LONG " + c.eastLongitude);
    server.SetAndAwait(kTelescope, "GEOGRAPHIC_COORD", {{"LAT", c.latitude}, {"LONG", c.eastLongitude}});
    store_->WriteString(kProgramKey, "Latitude", "stale");
    store_->WriteString(kProgramKey, "Longitude", "stale");

    const ProgramOutcome outcome = RunReader(server.port());
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError;
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(StoredText(*store_, "Latitude"), c.expectedLatitude);
    EXPECT_EQ(StoredText(*store_, "Longitude"), c.expectedLongitude);
  }
}

TEST_F(MountReaderProgram, FailsWithOneLineAndLeavesTheStoreAloneWhenNoConnectedTelescopeTellsASite) {
  enum class Setup { TelescopeNotConnected, OnlyAConnectedGps, NoServer };
  struct Case {
    const char* name;
    Setup setup;
    const char* reason;  // part of the line on standard error
  };
  const Case cases[] = {
      {"telescope not connected", Setup::TelescopeNotConnected, "\"Telescope Simulator\" is not connected"},
      // A GPS tells GEOGRAPHIC_COORD too, but it is not the mount.
      {"only a connected GPS", Setup::OnlyAConnectedGps, "no telescope"},
      {"no server", Setup::NoServer, "cannot reach the INDI server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<IndiTestServer> server;
    unsigned port = 0;
    switch (c.setup) {
      case Setup::TelescopeNotConnected:
        port = server.emplace(scratch_.path(), std::vector<std::string>{"indi_simulator_telescope"}).port();
        break;
      case Setup::OnlyAConnectedGps:
        port = server.emplace(scratch_.path(), std::vector<std::string>{"indi_simulator_gps"}).port();
        server->SetAndAwait("GPS Simulator", "CONNECTION", {{"CONNECT", "On"}});
        break;
      case Setup::NoServer:
        port = FreeLoopbackPort();
        break;
    }
    store_->WriteString(kProgramKey, "Latitude", "1.5");
    store_->WriteString(kProgramKey, "Longitude", "2.5");
    const std::string storeBefore = FileText(store_->currentUserFile());

    const ProgramOutcome outcome = RunReader(port);
    ASSERT_TRUE(outcome.finished);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.standardError.find(c.reason), std::string::npos) << outcome.standardError;
    EXPECT_EQ(outcome.standardError.find('\n'), outcome.standardError.size() - 1) << outcome.standardError;
    EXPECT_EQ(FileText(store_->currentUserFile()), storeBefore);
  }
}

TEST_F(MountReaderProgram, FailsWithOneLineWhenTheHostDoesNotResolveInTime) {
  const SilentNameServer nameServer;
  if (!nameServer.listening()) GTEST_SKIP() << "cannot listen on " << SilentNameServer::kAddress << ":53";
  store_->WriteString(kProgramKey, "Latitude", "1.5");
  const std::string storeBefore = FileText(store_->currentUserFile());

  const std::optional<ProgramOutcome> outcome =
      RunReaderWithNameServer(SilentNameServer::kAddress, "mount.corvane.invalid");
  if (!outcome) GTEST_SKIP() << "no mount namespace for the reader here";
  ASSERT_TRUE(outcome->finished);
  EXPECT_EQ(outcome->exitCode, 1) << "not an ordinary failure, perhaps a crash";
  EXPECT_NE(outcome->standardError.find("mount.corvane.invalid"), std::string::npos) << outcome->standardError;
  EXPECT_EQ(outcome->standardError.find('\n'), outcome->standardError.size() - 1) << outcome->standardError;
  EXPECT_EQ(FileText(store_->currentUserFile()), storeBefore);
}

}  // namespace
}  // namespace corvane::testing
