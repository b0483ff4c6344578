/*
 * Finds the first library that cannot be opened by trying each soname with dlopen in turn.
 */
#include "platform/required_libraries.h"

#include <dlfcn.h>

namespace corvane::platform {

std::vector<std::string> DefaultRequiredLibraries() {
  return {CORVANE_OPENCV_VIDEOIO_SONAME, CORVANE_CXX_RUNTIME_SONAME};
}

std::string IndiClientLibrary() { return CORVANE_INDI_CLIENT_SONAME; }

std::string FirstMissingLibrary(const std::vector<std::string>& sonames) {
  for (const auto& soname : sonames) {
    // RTLD_NOLOAD also takes a reference when it succeeds, so one dlclose balances either path.
    void* library = ::dlopen(soname.c_str(), RTLD_NOLOAD | RTLD_LAZY);
    if (library == nullptr) library = ::dlopen(soname.c_str(), RTLD_LAZY);
    if (library == nullptr) return soname;
    ::dlclose(library);
  }
  return "";
}

}  // namespace corvane::platform
