/*
 * Passes the arguments after the program name to DatasetCommand::run and returns its result.
 */
#include "tools/dataset/DatasetCommand.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    return DatasetCommand::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
