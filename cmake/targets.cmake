# A target is named after its folder (src/engine/core is engine_core, tests/engine/core is
# engine_core_tests) and is made of every source file in and below that folder.

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS src/layers.txt)
file(STRINGS src/layers.txt STOCKADE_LAYERS REGEX "^[a-z]")

# Adds the folders of `root` that mirror a layer, lowest layer first.
function(stockade_add_layers root)
    foreach(layer IN LISTS STOCKADE_LAYERS)
        file(GLOB listed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${root}/${layer}/CMakeLists.txt)
        if(listed)
            add_subdirectory(${root}/${layer})
        endif()
    endforeach()
endfunction()

# Adds every folder of `root` that has a CMakeLists.txt.
function(stockade_add_folders root)
    file(GLOB lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_stockade_folder_target root name_var sources_var)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/${root} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name ${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    set(${name_var} ${name} PARENT_SCOPE)
    set(${sources_var} ${sources} PARENT_SCOPE)
endfunction()

# stockade_library([PUBLIC <lower layers>...] [PRIVATE <libraries>...] [PACKAGES <pkg-config names>...])
function(stockade_library)
    cmake_parse_arguments(arg "" "" "PUBLIC;PRIVATE;PACKAGES" ${ARGN})
    _stockade_folder_target(src name sources)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_PACKAGES)
        pkg_check_modules(${name}_packages REQUIRED QUIET IMPORTED_TARGET ${arg_PACKAGES})
        target_link_libraries(${name} PRIVATE PkgConfig::${name}_packages)
    endif()
endfunction()

# Links what puts back, after each test, the process-wide state of the tests' own layer and of the layers
# below it.
function(_stockade_kept_state target name)
    string(REGEX REPLACE "_.*" "" layer ${name})
    list(FIND STOCKADE_LAYERS ${layer} rank)
    target_link_libraries(${target} PRIVATE test_engine_state)
    foreach(kept IN ITEMS framework assets gameplay widgets ads)
        list(FIND STOCKADE_LAYERS ${kept} kept_rank)
        if(rank GREATER_EQUAL kept_rank)
            target_link_libraries(${target} PRIVATE test_${kept}_state)
        endif()
    endforeach()
endfunction()

# stockade_tests([THREADED] LINK <libraries>... [NEEDS <targets to build first>...])
# Each test runs in a process of its own. THREADED ones also run under the thread sanitizer.
function(stockade_tests)
    cmake_parse_arguments(arg "THREADED" "" "LINK;NEEDS" ${ARGN})
    _stockade_folder_target(tests name sources)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE test_main ${arg_LINK})
    _stockade_kept_state(${name}_tests ${name})
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test)
    if(arg_NEEDS)
        add_dependencies(${name}_tests ${arg_NEEDS})
    endif()
    set(label unthreaded)
    if(arg_THREADED)
        set(label threaded)
        add_dependencies(threaded_tests ${name}_tests)
    endif()
    set(environment "")
    if(STOCKADE_SANITIZE MATCHES "address")
        # At exit the leak check scans what it recorded of dynamic TLS, also that of the GL driver, which is
        # unloaded by then: on a busy machine the check itself crashed. Only libraries loaded at run time use
        # dynamic TLS here, and it is left out.
        set(environment ENVIRONMENT ASAN_OPTIONS=intercept_tls_get_addr=0)
    endif()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${label} ${environment})
endfunction()

# stockade_benchmarks(LINK <libraries>... [NEEDS <targets to build first>...])
# Adds the folder's benchmarks to the one program `bench`.
function(stockade_benchmarks)
    cmake_parse_arguments(arg "" "" "LINK;NEEDS" ${ARGN})
    _stockade_folder_target(bench name sources)
    add_library(${name}_bench OBJECT ${sources})
    target_link_libraries(${name}_bench PUBLIC test_support benchmark::benchmark ${arg_LINK})
    target_link_libraries(bench PRIVATE ${name}_bench)
    if(arg_NEEDS)
        add_dependencies(bench ${arg_NEEDS})
    endif()
endfunction()
