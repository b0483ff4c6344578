/*
 * Resolves a host name under a time limit by racing a detached thread against a timed wait on a
 * future. An exception, a missing address and a timeout all reach the caller as MountReadError,
 * each with its own message.
 */
#include "platform/mountreader/indi_host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <future>
#include <memory>
#include <thread>

#include "platform/mountreader/mount_read_error.h"

namespace corvane::platform {

std::optional<std::string> LookUpIpv4Address(const std::string& host) {
  addrinfo hints{};
  // Asking for AF_INET alone is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  // Frees the whole result list on each return from here on, including a failed conversion to
  // text.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> release(found, freeaddrinfo);
  char text[INET_ADDRSTRLEN];
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) == nullptr) return std::nullopt;
  return std::string(text);
}

std::string LookUpIndiHost(const std::string& host, std::chrono::milliseconds limit, const HostLookup& lookup) {
  // The promise lives with the thread, so a lookup that answers after the wait ended has somewhere
  // to put its answer.
  auto answer = std::make_shared<std::promise<std::optional<std::string>>>();
  std::future<std::optional<std::string>> future = answer->get_future();
  // Captures copies, since the thread may outlive this call and the caller's strings.
  std::thread([answer, lookup, host] {
    try {
      answer->set_value(lookup(host));
    } catch (...) {
      // An exception leaving the thread function would end the process, so it is stored in the
      // promise and rethrown by get() in the waiting thread.
      answer->set_exception(std::current_exception());
    }
  }).detach();

  if (future.wait_for(limit) != std::future_status::ready) {
    throw MountReadError("no name server answered for the INDI server's host \"" + host + "\" in time");
  }
  std::optional<std::string> address;
  try {
    address = future.get();
  } catch (const std::exception& error) {
    throw MountReadError("cannot look up the INDI server's host \"" + host + "\": " + error.what());
  }
  if (!address) throw MountReadError("the INDI server's host \"" + host + "\" has no IPv4 address");
  return *address;
}

}  // namespace corvane::platform
