# Extra links for tests of parts outside the core library.
# The Windows layer's registry rules (against its in-memory registry).
if(TARGET quillo_windows_memory)
  target_link_libraries(quillo_host_unit_tests PRIVATE quillo_windows_memory)
endif()
# The XDG launch-at-login and URL-scheme entries of the Linux backend.
if(TARGET quillo_platform_linux)
  target_link_libraries(quillo_host_unit_tests PRIVATE quillo_platform_linux)
endif()
