/*
 * Builds the new contents under a temporary name in the target's own folder and renames it into
 * place only after mode, data, flush and close have each succeeded. Any failure up to and
 * including the rename goes through one handler that removes the temporary file and rethrows. The
 * folder flush comes after that handler, because by then the temporary name no longer exists.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace corvane::platform {
namespace {

// The default argument reads errno at the call, before the body builds its message, so the string
// work here cannot change the error reported.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error = errno) {
  throw FileReplaceError(what + " " + path.string() + ": " + std::strerror(error));
}

// One write may take fewer bytes than offered: if 6 of 10 go out, the next round offers the
// remaining 4. Empty input writes nothing.
void WriteAll(int descriptor, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// The member becomes -1 before close reports, so the destructor never closes the same number
// again, even when close fails.
bool FileDescriptor::Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  std::string temporaryName = path.string() + ".XXXXXX";
  // mkostemp puts the chosen name into this buffer, so temporaryName is the real name only after
  // the call.
  FileDescriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
  if (temporary.get() < 0) Fail("cannot create a file beside", path);
  const std::filesystem::path temporaryPath = temporaryName;
  try {
    struct stat existing {};
    // The mask drops the file-type bits that st_mode also carries and keeps the permission and
    // set-id bits.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0600;
    if (::fchmod(temporary.get(), mode) != 0) Fail("cannot set the mode of", temporaryPath);
    WriteAll(temporary.get(), bytes, temporaryPath);
    if (::fsync(temporary.get()) != 0) Fail("cannot flush", temporaryPath);
    if (!temporary.Close()) Fail("cannot close", temporaryPath);
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) Fail("cannot replace", path);
  } catch (...) {
    ::unlink(temporaryPath.c_str());
    throw;
  }
  // The rename is durable only once the folder is flushed too.
  const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0 || ::fsync(directory.get()) != 0) Fail("cannot flush the folder of", path);
}

}  // namespace corvane::platform
