// main.cpp: entry of wordwheel-levels, the level validator, generator and statistics tool.
#include <iostream>

#include "LevelsTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return LevelTools::RunLevelsTool(args, std::cout, std::cerr);
}
