/*
 * Hands control to quillo::run and returns its result as the exit status.
 */
#include "lib/app/startup.hpp"

int main() { return quillo::run(); }
