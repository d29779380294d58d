# Warnings are applied per target and PRIVATE, so nothing leaks into consumers.
set(FOOTING_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers)

function(footing_warnings target)
  target_compile_options(${target} PRIVATE ${FOOTING_WARNING_FLAGS})
  if(FOOTING_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
