#pragma once

#include "tools/dataset/CommandLine.hpp"
#include "tools/dataset/DrawingReader.hpp"
#include "tools/dataset/StrokeDrawing.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the two quality commands share: finding the game's resources, reading the drawings
// named on the command line, and the plain-text figures they print.
namespace QualityCommand {

// A fault in the command line or the input, printed with the usage and exit status 2.
using Failure = CommandLine::Error;

// The whole program: runs the command on the arguments after the program's name; a Failure
// is printed, named after the program and followed by the usage, with exit status 2.
int main(const char* name, const char* usage, int argc, char** argv,
    const std::function<int(const std::vector<std::string>&)>& run);

// The value of the option at arguments[i], the argument after it; moves i onto it. Throws
// Failure when the option is the last argument.
const std::string& optionValue(const std::vector<std::string>& arguments, std::size_t& i);

// Points RIDDLES_RESOURCES at this checkout's Resources folder unless it is set, so that the
// commands measure the models of the tree they were built from; then ends the program with
// a message when that folder is unusable.
void useResources();

// The drawings of every file or folder, in the order given; the reader's messages about
// skipped lines go to standard error. Throws Failure for a path that cannot be read, or when
// no drawing at all was found.
std::vector<StrokeDrawing> readDrawings(const std::vector<std::string>& paths, const DrawingReader::LabelFilter& isLabel);

// "87.5%": a share of 0..1 with one decimal.
std::string percent(double share);

} // namespace QualityCommand
