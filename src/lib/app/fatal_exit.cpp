/*
 * Reports a fatal error on standard error and ends the process.
 */
#include "lib/app/fatal_exit.hpp"

#include <cstdio>
#include <cstdlib>

namespace quillo {

void exit_fatally(std::string_view text) {
  // The precision bounds the read, since a string_view need not end in a null byte.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  std::_Exit(kFatalExitCode);
}

}  // namespace quillo
