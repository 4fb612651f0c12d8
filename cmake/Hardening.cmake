# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all on amd64):
# format checks, fortified libc calls, stack protector and clash protection, control-flow
# protection, position-independent executables, read-only relocations bound at start. Applied to
# every target of the tree, the benchmarks' bare Qt window included, so that its figures compare
# like with like.
option(TAVORINE_HARDEN "Build with Debian's hardening flags" ON)
if(NOT TAVORINE_HARDEN)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-Wformat -Werror=format-security -fstack-protector-strong
                    -fstack-clash-protection -fcf-protection)
add_link_options(LINKER:-z,relro LINKER:-z,now)
# Fortified calls need optimisation, and the sanitizers bring checks of their own that the
# fortified wrappers would hide.
if(NOT TAVORINE_SANITIZE AND NOT TAVORINE_FUZZ)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
