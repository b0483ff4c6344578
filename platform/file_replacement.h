#pragma once
// Replacing a file's contents so that a reader, or the file after a crash or a full disk, shows
// the old contents or the new ones, never a mix or a truncated file.

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace corvane::platform {

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();
  int get() const { return descriptor_; }
  // Closes now, so that an error of close can be seen.
  bool Close();

 private:
  int descriptor_;
};

// Raised when the file cannot be replaced; unless the last step (flushing the folder) failed,
// the file on disk is then unchanged.
class FileReplaceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the bytes to a new file beside path (with path's mode, 0600 when it is new), flushes
// it to disk, renames it over path and flushes the folder. The new file is removed on failure.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace corvane::platform
