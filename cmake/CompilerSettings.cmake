# Results must not depend on the compiler's choice of fused multiply-adds, and fast-math is never
# allowed: several computations are bit-exact by design.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math)

# Warnings stop the project's own test build; a user's or packager's build with another compiler
# release must not fail on a warning that release adds.
option(CORVANE_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" OFF)

if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Gives a target the project's warnings as errors when they are asked for; third-party headers
# stay quiet as SYSTEM.
function(corvane_strict_warnings target)
  if(CORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The fuzz targets need clang's libFuzzer; the code they reach is built with its coverage and the
# address and undefined-behaviour sanitizers.
option(CORVANE_FUZZ "Build the fuzz targets (clang only)" OFF)
if(CORVANE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
