#pragma once
// One run of roadquesta, from the command line to the exit status.

#include <ostream>

#include "app/Options.h"

namespace rq {

int RunApp(int argc, const char* const* argv);
int RunApp(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace rq
