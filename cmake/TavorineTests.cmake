# One GoogleTest executable per test file. The file's prefix gives its suite:
#   unit_*.cpp         no display
#   widget_*.cpp       Qt offscreen platform, real pixels through QWidget::grab()
#   integration_*.cpp  real peers (private D-Bus, SDL disk audio, xdg-open) that the test starts itself
# Every test gets a system bus address that leads nowhere, so nothing can reach a real system bus
# unless the test brings its own mock bus.
set(TAVORINE_NOWHERE_BUS "unix:path=${CMAKE_BINARY_DIR}/no-system-bus/socket")

# The test executables link with lld where it is there (a quarter of the time the default linker
# takes for each); the program and its module keep the toolchain's own linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TAVORINE_TESTS_LINK_WITH_LLD)

function(tavorine_tests)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/unit_*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/widget_*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/integration_*.cpp)
  foreach(file ${files})
    get_filename_component(name ${file} NAME_WE)
    string(REGEX MATCH "^[a-z]+" label ${name})
    get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(target test_${dir}_${name})
    add_executable(${target} ${file})
    if(label STREQUAL "widget")
      set(entry test_main_widget toolkit)
    else()
      set(entry test_main)
    endif()
    target_link_libraries(${target} PRIVATE ${entry} ${T_LIBS} test_support GTest::gtest GTest::gmock)
    target_precompile_headers(${target} REUSE_FROM test_support)
    if(TAVORINE_TESTS_LINK_WITH_LLD)
      target_link_options(${target} PRIVATE -fuse-ld=lld)
    endif()
    # The moc file holds little or nothing; loading the header would cost it more than it saves.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_compile_definitions(${target} PRIVATE
      TAVORINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAVORINE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    add_test(NAME ${dir}.${name} COMMAND ${target})
    set(env "DBUS_SYSTEM_BUS_ADDRESS=${TAVORINE_NOWHERE_BUS}" "QT_ENABLE_HIGHDPI_SCALING=0")
    if(label STREQUAL "widget")
      list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(NOT label STREQUAL "integration")
      list(APPEND env "DBUS_SESSION_BUS_ADDRESS=disabled:" "SDL_AUDIODRIVER=dummy")
    endif()
    set_tests_properties(${dir}.${name} PROPERTIES LABELS ${label} ENVIRONMENT "${env}" TIMEOUT 300)
  endforeach()
endfunction()
