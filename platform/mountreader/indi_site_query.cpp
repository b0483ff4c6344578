/*
 * Connects to the server, lets the library's listener thread collect what each device reports, and
 * waits until one report is complete or a limit ends the wait. The callbacks of MountWatcher write
 * the reports under its mutex and signal its condition variable; QueryMountCoordinates wakes,
 * judges the whole state again and either copies the coordinates out or settles on a failure text.
 * The connection is closed before the result is returned or the error raised.
 */
#include "platform/mountreader/indi_site_query.h"

#include <baseclient.h>
#include <basedevice.h>
#include <indipropertynumber.h>
#include <indipropertyswitch.h>

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/mountreader/indi_host_lookup.h"
#include "platform/mountreader/mount_read_error.h"

namespace corvane::platform {

namespace {

using Clock = std::chrono::steady_clock;

// The client library prints its progress to standard error, where the reader promises one line of
// its own; the descriptor points at /dev/null while this lives.
class LibraryChatterMuted {
 public:
  // Flushing first sends text already buffered to the real standard error instead of losing it in
  // /dev/null.
  LibraryChatterMuted() {
    std::fflush(stderr);
    savedDescriptor_ = dup(STDERR_FILENO);
    const int nullDescriptor = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the original was saved, as there would otherwise be nothing to restore.
    if (savedDescriptor_ >= 0 && nullDescriptor >= 0) dup2(nullDescriptor, STDERR_FILENO);
    if (nullDescriptor >= 0) close(nullDescriptor);
  }
  ~LibraryChatterMuted() {
    if (savedDescriptor_ < 0) return;
    // Text still buffered must leave while the descriptor points at /dev/null, or it would appear
    // after the restore.
    std::fflush(stderr);
    dup2(savedDescriptor_, STDERR_FILENO);
    close(savedDescriptor_);
  }
  LibraryChatterMuted(const LibraryChatterMuted&) = delete;
  LibraryChatterMuted& operator=(const LibraryChatterMuted&) = delete;

 private:
  int savedDescriptor_ = -1;
};

// What one device has told so far, in the order the server named the devices.
struct DeviceReport {
  std::string name;
  bool telescope = false;
  bool connected = false;
  // Set only while the device is connected, and emptied whenever CONNECTION is defined, updated or
  // removed.
  std::optional<IndiGeographicCoordinates> coordinates;
};

// The library calls back on its own listener thread; the reports are kept there under the lock and
// only read, under it, by the waiting thread.
class MountWatcher : public INDI::BaseClient {
 public:
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<DeviceReport> devices;
  // Moved on by new definitions only, not by updates, so a device that keeps sending values does
  // not prolong the wait.
  Clock::time_point lastDefinition = Clock::now();
  bool serverLost = false;

  // The caller holds the mutex, and the pointer is good only until it is released, since a
  // callback may then grow or shrink the vector.
  const DeviceReport* ConnectedTelescopeWithCoordinates() const {
    for (const DeviceReport& device : devices) {
      if (device.telescope && device.connected && device.coordinates) return &device;
    }
    return nullptr;
  }

 protected:
  void newProperty(INDI::Property property) override {
    std::lock_guard lock(mutex);
    lastDefinition = Clock::now();
    Take(property);
    changed.notify_all();
  }

  void updateProperty(INDI::Property property) override {
    std::lock_guard lock(mutex);
    Take(property);
    changed.notify_all();
  }

  void removeProperty(INDI::Property property) override {
    std::lock_guard lock(mutex);
    DeviceReport& device = ReportOf(property.getDeviceName());
    if (property.isNameMatch("CONNECTION")) {
      // Without its CONNECTION property a device counts as disconnected, and its coordinates go
      // with it.
      device.connected = false;
      device.coordinates.reset();
    } else if (property.isNameMatch("GEOGRAPHIC_COORD")) {
      device.coordinates.reset();
    }
    changed.notify_all();
  }

  void removeDevice(INDI::BaseDevice baseDevice) override {
    std::lock_guard lock(mutex);
    std::erase_if(devices, [&](const DeviceReport& device) { return device.name == baseDevice.getDeviceName(); });
    changed.notify_all();
  }

  void serverDisconnected(int) override {
    std::lock_guard lock(mutex);
    serverLost = true;
    changed.notify_all();
  }

  // The server's and devices' messages are for a person at an INDI client, not for our one line.
  void newMessage(INDI::BaseDevice, int) override {}
  void newUniversalMessage(std::string) override {}

 private:
  // Finds the device's entry or appends one, which keeps the order of first mention. The reference
  // lasts until the vector next changes, so it is used under the same lock.
  DeviceReport& ReportOf(const char* deviceName) {
    for (DeviceReport& device : devices) {
      if (device.name == deviceName) return device;
    }
    devices.emplace_back().name = deviceName;
    return devices.back();
  }

  void Take(const INDI::Property& property) {
    DeviceReport& device = ReportOf(property.getDeviceName());
    // Worked out again for each property, so a device whose interface becomes known late is still
    // recognised.
    device.telescope = (property.getBaseDevice().getDriverInterface() & INDI::BaseDevice::TELESCOPE_INTERFACE) != 0;
    if (property.isNameMatch("CONNECTION")) {
      const INDI::PropertySwitch connection(property);
      const auto* connect = connection.findWidgetByName("CONNECT");
      // Even an update that leaves CONNECT on clears the coordinates below, so GEOGRAPHIC_COORD
      // has to arrive after the latest CONNECTION message.
      device.connected = connect != nullptr && connect->getState() == ISS_ON;
      // Coordinates told before or during a disconnection are not the connected mount's.
      device.coordinates.reset();
    } else if (property.isNameMatch("GEOGRAPHIC_COORD") && device.connected) {
      const INDI::PropertyNumber location(property);
      const auto* latitude = location.findWidgetByName("LAT");
      const auto* longitude = location.findWidgetByName("LONG");
      // Both values are needed; if either is missing, the earlier coordinates stay as they were.
      if (latitude != nullptr && longitude != nullptr) {
        device.coordinates = IndiGeographicCoordinates{latitude->getValue(), longitude->getValue()};
      }
    }
  }
};

// Why the devices the server told of give no site.
std::string ExplainMissingSite(const std::vector<DeviceReport>& devices, const IndiServerAddress& address) {
  // A connected telescope without coordinates explains more than a disconnected one, so it wins
  // whatever the order: with A disconnected and B connected, the message names B. Otherwise the
  // first disconnected telescope is named.
  const DeviceReport* firstTelescope = nullptr;
  for (const DeviceReport& device : devices) {
    if (!device.telescope) continue;
    if (device.connected) return "the telescope \"" + device.name + "\" has sent no geographic coordinates";
    if (firstTelescope == nullptr) firstTelescope = &device;
  }
  if (firstTelescope != nullptr) return "the telescope \"" + firstTelescope->name + "\" is not connected";
  return "no telescope on the INDI server at " + DescribeAddress(address);
}

}  // namespace

IndiGeographicCoordinates QueryMountCoordinates(const IndiServerAddress& address, const IndiSiteQueryLimits& limits) {
  // Taken before the host lookup, so lookup and connection use up the total: with the defaults, 3
  // s for each leaves 2 s of the 8 for the devices.
  const Clock::time_point deadline = Clock::now() + limits.total;
  const std::string hostAddress = LookUpIndiHost(address.host, limits.hostLookup);
  // Declared first so that the library's listener thread has ended before the descriptor returns.
  const LibraryChatterMuted muted;
  MountWatcher watcher;
  watcher.setServer(hostAddress.c_str(), address.port);
  // The library takes the timeout in two parts; 3500 ms becomes 3 s and 500000 microseconds.
  const auto connectionSeconds = std::chrono::duration_cast<std::chrono::seconds>(limits.connection);
  const auto connectionMicroseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(limits.connection - connectionSeconds);
  watcher.setConnectionTimeout(static_cast<uint32_t>(connectionSeconds.count()),
                               static_cast<uint32_t>(connectionMicroseconds.count()));
  if (!watcher.connectServer()) {
    throw MountReadError("cannot reach the INDI server at " + DescribeAddress(address));
  }

  std::optional<IndiGeographicCoordinates> coordinates;
  std::string failure;
  {
    std::unique_lock lock(watcher.mutex);
    // The quiet period starts anew here. Counted from the watcher's construction, a connection
    // that took 3 s would already have used up the default 2 s.
    watcher.lastDefinition = Clock::now();
    // Every wake-up checks everything from the top, so a spurious one does no harm. Coordinates
    // are checked first and therefore count even if the server has since closed the connection.
    while (true) {
      if (const DeviceReport* telescope = watcher.ConnectedTelescopeWithCoordinates()) {
        coordinates = telescope->coordinates;
        break;
      }
      if (watcher.serverLost) {
        failure = "the INDI server at " + DescribeAddress(address) + " closed the connection";
        break;
      }
      // Each definition pushes this end back: with the default 2 s, definitions at 1.0 s and 2.5 s
      // move it from 3.0 s to 4.5 s, but never past the deadline.
      const Clock::time_point quietEnd = watcher.lastDefinition + limits.quietAfterLastDefinition;
      const Clock::time_point now = Clock::now();
      if (now >= quietEnd || now >= deadline) {
        failure = ExplainMissingSite(watcher.devices, address);
        break;
      }
      // Releases the mutex while waiting, which is when the callbacks can record their news.
      watcher.changed.wait_until(lock, std::min(quietEnd, deadline));
    }
  }
  // Called after the lock's scope has ended, because the watcher's callbacks take the same mutex
  // and could otherwise block the shutdown.
  watcher.disconnectServer();
  if (!coordinates) throw MountReadError(failure);
  return *coordinates;
}

}  // namespace corvane::platform
