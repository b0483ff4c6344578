#include <cstdio>
#include <exception>

#include "app/program.h"

int main(int argc, char** argv) {
  try {
    return corvane::Main(argc, argv);
  } catch (const std::exception& error) {
    // Only a failure of the settings store at start-up, or of the main window's display bitmaps,
    // gets here; say why instead of aborting.
    std::fprintf(stderr, "Corvane Vexoro: %s\n", error.what());
    return 1;
  }
}
