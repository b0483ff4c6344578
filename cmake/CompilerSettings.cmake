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
