#pragma once
// The shared libraries the program needs at start-up, in place of the library files that the other
// platform looks for in the working folder.

#include <string>
#include <vector>

namespace corvane::platform {

// The sonames of the libraries this build links, in the order they are checked: the OpenCV video
// input library, then the C++ runtime.
std::vector<std::string> DefaultRequiredLibraries();

// The soname of the INDI client library that the mount reader is linked against; checked before
// the reader is started, in place of the other platform's check for its astronomy platform.
std::string IndiClientLibrary();

// The first soname that the dynamic loader cannot load, or "" when every one loads. A library
// already in the process counts as present without being loaded again.
std::string FirstMissingLibrary(const std::vector<std::string>& sonames);

}  // namespace corvane::platform
