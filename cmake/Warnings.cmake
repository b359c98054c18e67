# The compiler's warnings. Those that guard the tables kept as switches over an enum (a value
# without its case, a function that ends without a return, a case that runs into the next, a
# row that leaves a field out) stop every build; KELMORA_WERROR makes all the others errors too.
add_compile_options(-Wall -Wextra)
add_compile_options(-Werror=switch -Werror=return-type -Werror=implicit-fallthrough
                    -Werror=missing-field-initializers)
option(KELMORA_WERROR "Treat compiler warnings as errors (CI and tools/test.sh)" OFF)
if(KELMORA_WERROR)
  add_compile_options(-Werror)
endif()
