#include "app/core/mount_read.h"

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

  // Whether the reader has ended is asked once: a reader still running at this moment gets the
  // whole wait, as the camera enumerator does.
  DelayWhile(!child->HasExited(), reader.waitMilliseconds, processPendingEvents);

  if (!child->HasExited() || child->ExitCode() != 0) return MountReadOutcome::Failed;
  ReadSiteParameters(state, context.settings);
  ComputePoleTargets(state, context.log);
  return MountReadOutcome::Succeeded;
}

}  // namespace corvane
