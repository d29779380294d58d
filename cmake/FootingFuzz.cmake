# libFuzzer builds (clang): the libraries a target exercises get coverage feedback and the
# sanitizers, so that the fuzzer sees into them; the targets link libFuzzer's own main.
set(FOOTING_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)

function(footing_fuzz_instrument library)
  target_compile_options(${library} PRIVATE
    -fsanitize=fuzzer-no-link ${FOOTING_FUZZ_SANITIZERS} -fno-omit-frame-pointer)
  # Everything else that links the library in this build needs the sanitizer runtimes too.
  target_link_options(${library} INTERFACE ${FOOTING_FUZZ_SANITIZERS})
endfunction()

function(footing_fuzz_target target)
  target_compile_options(${target} PRIVATE
    -fsanitize=fuzzer ${FOOTING_FUZZ_SANITIZERS} -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer ${FOOTING_FUZZ_SANITIZERS})
endfunction()
