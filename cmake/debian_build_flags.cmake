# The compiler and linker flags Debian builds its packages with (dpkg-buildflags, every
# hardening feature on): stack protector, fortified functions, format checks, full RELRO with
# immediate binding. CMake reads CXXFLAGS and LDFLAGS only on the first configure and never
# CPPFLAGS, so they are asked for here and added to the flags of this build.
option(QUORVEL_DEBIAN_BUILD_FLAGS "Build with Debian's hardened compiler and linker flags (dpkg-buildflags)" OFF)
if(QUORVEL_DEBIAN_BUILD_FLAGS)
    find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    function(quorvel_debian_flags name out)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${name}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(${out} "${flags}" PARENT_SCOPE)
    endfunction()
    quorvel_debian_flags(CPPFLAGS debian_cppflags)
    quorvel_debian_flags(CXXFLAGS debian_cxxflags)
    quorvel_debian_flags(LDFLAGS debian_ldflags)
    # The build type's own optimisation and debug flags follow these and win where they differ.
    string(APPEND CMAKE_CXX_FLAGS " ${debian_cppflags} ${debian_cxxflags}")
    foreach(kind EXE SHARED MODULE)
        string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${debian_ldflags}")
    endforeach()
endif()
