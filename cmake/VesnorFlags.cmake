# One set of compile flags for every library, program and test.
add_library(vesnor_flags INTERFACE)
target_compile_features(vesnor_flags INTERFACE cxx_std_20)
target_compile_options(vesnor_flags INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(vesnor_flags INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_USE_QSTRINGBUILDER
  QT_NO_KEYWORDS
  QT_DISABLE_DEPRECATED_UP_TO=0x060400)
