#include "tests/mountreader/indi_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/program_run.h"

namespace corvane::testing {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartLimit = std::chrono::seconds(5);
constexpr auto kPropertyLimit = std::chrono::seconds(5);
constexpr auto kToolLimit = std::chrono::seconds(5);

sockaddr_in LoopbackAddress(unsigned port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

bool AcceptsConnections(unsigned port) {
  const int socketDescriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketDescriptor < 0) return false;
  const sockaddr_in address = LoopbackAddress(port);
  const bool accepted = connect(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socketDescriptor);
  return accepted;
}

std::string TrimmedLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

unsigned FreeLoopbackPort() {
  const int socketDescriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketDescriptor < 0) throw std::runtime_error("cannot open a socket");
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof address;
  if (bind(socketDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(socketDescriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(socketDescriptor);
    throw std::runtime_error("cannot bind a loopback port");
  }
  close(socketDescriptor);
  return ntohs(address.sin_port);
}

IndiTestServer::IndiTestServer(const std::filesystem::path& folder, const std::vector<std::string>& drivers)
    : folder_(folder) {
  // Drivers orphaned when the server ends are handed to this process, which reaps them in Stop().
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Another test may take the chosen port between the probe and the server's bind; pick again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (TryStart(drivers)) return;
  }
  throw std::runtime_error("indiserver did not start; see " + (folder_ / "indiserver.log").string());
}

IndiTestServer::~IndiTestServer() { Stop(); }

bool IndiTestServer::TryStart(const std::vector<std::string>& drivers) {
  port_ = FreeLoopbackPort();
  const std::filesystem::path log = folder_ / "indiserver.log";
  std::vector<std::string> command = {"indiserver", "-p", std::to_string(port_), "-r", "0",
                                      // The default local socket has one name for the whole machine.
                                      "-u", (folder_ / ("indiserver-" + std::to_string(port_))).string()};
  command.insert(command.end(), drivers.begin(), drivers.end());
  pid_ = StartProgram(command, {{"HOME", folder_.string()}}, log, log, true);

  const auto deadline = Clock::now() + kStartLimit;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    if (AcceptsConnections(port_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Stop();
  return false;
}

void IndiTestServer::Stop() {
  if (pid_ < 0) return;
  // The group holds the server and the drivers it started.
  kill(-pid_, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  bool signalledToKill = false;
  // A process that outlives even SIGKILL this long is left to the system rather than hang the test.
  while (Clock::now() < deadline + std::chrono::seconds(2)) {
    int status = 0;
    const pid_t reaped = waitpid(-pid_, &status, WNOHANG);
    if (reaped < 0 && errno == ECHILD) break;
    if (reaped > 0) continue;
    if (!signalledToKill && Clock::now() >= deadline) {
      kill(-pid_, SIGKILL);
      signalledToKill = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

std::string IndiTestServer::ReadElement(const std::string& name) {
  const ProgramOutcome outcome = RunProgram(
      {"indi_getprop", "-1", "-h", "127.0.0.1", "-p", std::to_string(port_), "-t", "1", name}, {}, kToolLimit);
  return outcome.finished && outcome.exitCode == 0 ? TrimmedLine(outcome.standardOutput) : std::string();
}

void IndiTestServer::SetAndAwait(const std::string& device, const std::string& property,
                                 const std::vector<std::pair<std::string, std::string>>& elementTexts) {
  std::string names;
  std::string values;
  for (const auto& [element, text] : elementTexts) {
    names += (names.empty() ? "" : ";") + element;
    values += (values.empty() ? "" : ";") + text;
  }
  const std::string assignment = device + "." + property + "." + names + "=" + values;
  const ProgramOutcome set =
      RunProgram({"indi_setprop", "-h", "127.0.0.1", "-p", std::to_string(port_), assignment}, {}, kToolLimit);
  if (!set.finished || set.exitCode != 0) throw std::runtime_error("indi_setprop failed: " + assignment);

  const auto deadline = Clock::now() + kPropertyLimit;
  for (const auto& [element, text] : elementTexts) {
    const std::string name = device + "." + property + "." + element;
    while (ReadElement(name) != text) {
      if (Clock::now() >= deadline) throw std::runtime_error(name + " did not become " + text);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
}

}  // namespace corvane::testing
