# Results must not depend on the compiler's choice of fused multiply-adds, and fast-math is never
# allowed: several computations are bit-exact by design.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math)

if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Gives a target the project's warnings as errors; third-party headers stay quiet as SYSTEM.
function(corvane_strict_warnings target)
  target_compile_options(${target} PRIVATE -Werror)
endfunction()
