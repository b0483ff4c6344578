#include "app/core/mount_read.h"

#include <cstdint>
#include <optional>

#include "app/astronomy/pole_targets.h"
#include "app/astronomy/stored_site.h"
#include "app/core/checked_arithmetic.h"
#include "app/core/stopwatch.h"
#include "platform/process.h"
#include "platform/required_libraries.h"

namespace corvane {
namespace {

constexpr std::int64_t kTicksPerMillisecond = 10'000;

}  // namespace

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

  // The wait ends as soon as the reader does: it usually answers within seconds, and the window
  // and the frame loop beneath this handler stand still until it returns.
  Stopwatch waited;
  waited.Start();
  const std::int64_t limitTicks = CheckedMultiply<std::int64_t>(reader.waitMilliseconds, kTicksPerMillisecond);
  while (!child->HasExited() && waited.ElapsedTicks() < limitTicks) DelayWhile(true, 1, processPendingEvents);

  if (!child->HasExited() || child->ExitCode() != 0) return MountReadOutcome::Failed;
  ReadSiteParameters(state, context.settings);
  ComputePoleTargets(state, context.log);
  return MountReadOutcome::Succeeded;
}

}  // namespace corvane
