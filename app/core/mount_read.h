#pragma once
// Reading the site from the mount: the companion mount reader asks the mount and writes
// "Latitude" and "Longitude" into the application key; this side checks that the reader can run,
// starts it, waits for it and reads the site back.

#include <filesystem>
#include <string>

#include "app/core/message_wait.h"
#include "app/core/program_context.h"
#include "app/core/shared_state.h"

namespace corvane {

// What the mount read starts and how long it waits.
struct MountReader {
  std::filesystem::path program;  // the reader, "CorvaneModule03" in the program folder
  std::string clientLibrarySoname;  // the INDI client library the reader is linked against
  int waitMilliseconds = 30000;  // the wait for the reader, cut short only when it ended at once
};

// The reader of this machine: the program's mount-reader path and the INDI client library this
// build found.
MountReader MountReaderOf(const ProgramContext& context);

enum class MountReadOutcome {
  ClientLibraryMissing,  // the dynamic loader cannot load the INDI client library; nothing started
  Succeeded,  // the reader ended with 0; the site was read back and the targets computed
  Failed,  // the reader could not start, ended otherwise, or still runs after the wait
};

// Checks the client library, starts the reader without arguments, and waits the whole wait,
// processing events, unless the reader has already ended when the wait begins; a reader still
// running then is left running. On exit code 0
// reads the four site values again (ReadSiteParameters) and computes the pole targets.
MountReadOutcome ReadSiteFromMount(SharedState& state, const ProgramContext& context, const MountReader& reader,
                                   const ProcessPendingEvents& processPendingEvents);

}  // namespace corvane
