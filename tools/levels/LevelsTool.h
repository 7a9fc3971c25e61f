// LevelsTool.h: the wordwheel-levels command line (validate, generate, stats, layout), callable
// in-process so the tests run exactly what the program runs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace LevelTools {

// `args` leaves out the program name. Exit status: 0 done (validate: clean), 1 the work failed
// or found problems, 2 the arguments were wrong (one line on `err`).
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace LevelTools
