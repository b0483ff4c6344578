#include "app/core/mount_read.h"

#include <chrono>
#include <optional>

#include "app/astronomy/pole_targets.h"
#include "app/astronomy/stored_site.h"
#include "platform/process.h"
#include "platform/required_libraries.h"

namespace corvane {

MountReader MountReaderOf(const ProgramContext& context) {
  return MountReader{context.mountReaderPath, platform::IndiClientLibrary()};
}

MountReadOutcome ReadSiteFromMount(SharedState& state, const ProgramContext& context, const MountReader& reader,
                                   const ProcessPendingEvents& processPendingEvents) {
  if (!platform::FirstMissingLibrary({reader.clientLibrarySoname}).empty()) {
    return MountReadOutcome::ClientLibraryMissing;
  }
  std::optional<platform::ChildProcess> child;
  try {
    child.emplace(platform::ChildProcess::Start(reader.program, {}));
  } catch (const platform::ProcessStartError&) {
    return MountReadOutcome::Failed;
  }

  // The wait ends as soon as the reader does: it usually answers within seconds, and a frame loop
  // beneath this handler stands still until it returns.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(reader.waitMilliseconds);
  while (!child->HasExited() && std::chrono::steady_clock::now() < deadline) DelayWhile(true, 1, processPendingEvents);

  if (!child->HasExited() || child->ExitCode() != 0) return MountReadOutcome::Failed;
  ReadSiteParameters(state, context.settings);
  ComputePoleTargets(state, context.log);
  return MountReadOutcome::Succeeded;
}

}  // namespace corvane
