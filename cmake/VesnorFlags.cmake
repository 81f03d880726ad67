# One set of compile flags for every library, program and test.
add_library(vesnor_common_flags INTERFACE)
target_compile_features(vesnor_common_flags INTERFACE cxx_std_20)
target_compile_options(vesnor_common_flags INTERFACE -Wall -Wextra -Wpedantic)
if(VESNOR_WERROR)
  target_compile_options(vesnor_common_flags INTERFACE -Werror)
endif()
# Many Intel cores decode a jump that crosses or ends at a 32-byte boundary slowly (the JCC
# erratum): where a hot loop such as the cipher's lands by chance decided its speed by up to half.
# The assembler pads such jumps, so the speed no longer depends on the layout of the code.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vesnor_common_flags INTERFACE -Wa,-mbranches-within-32B-boundaries)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Clang's built-in assembler takes the option from the compiler itself (the fuzz build).
    target_compile_options(vesnor_common_flags INTERFACE -mbranches-within-32B-boundaries)
  endif()
endif()
target_compile_definitions(vesnor_common_flags INTERFACE
  QT_USE_QSTRINGBUILDER
  QT_NO_KEYWORDS
  QT_DISABLE_DEPRECATED_UP_TO=0x060400)

# Program code: every text conversion is spelled out.
add_library(vesnor_flags INTERFACE)
target_link_libraries(vesnor_flags INTERFACE vesnor_common_flags)
target_compile_definitions(vesnor_flags INTERFACE QT_NO_CAST_FROM_ASCII)

# Tests may write string literals where a QString is expected, which keeps data tables readable.
add_library(vesnor_test_flags INTERFACE)
target_link_libraries(vesnor_test_flags INTERFACE vesnor_common_flags)
target_compile_definitions(vesnor_test_flags INTERFACE QT_RESTRICTED_CAST_FROM_ASCII)
