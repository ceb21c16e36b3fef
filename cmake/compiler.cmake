set(STOCKADE_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror -Wno-missing-field-initializers)
# One input stream must give one state hash, whichever instructions the processor offers.
add_compile_options(-ffp-contract=off -fno-math-errno)
add_link_options(-fuse-ld=mold LINKER:--as-needed)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports these inside std::string, std::variant and std::vector for correct code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
    # It also drops a small struct's earlier value when the call that would replace it throws.
    add_compile_options(-fno-tree-dse)
endif()

if(STOCKADE_SANITIZE)
    add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer -fno-sanitize-recover=all
                        -fsanitize=${STOCKADE_SANITIZE})
    # AngelScript aligns the values on its stack to four bytes only, which 64-bit x86 and ARM both accept. Bound
    # functions of every layer get references to them, and the linker keeps one copy of each inline member of
    # std::string, from any object file: so this cannot be limited to the script libraries.
    add_compile_options(-fno-sanitize=alignment)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${STOCKADE_SANITIZE})
endif()
