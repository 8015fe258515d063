/*
 * Gives the commands a common frame: main runs the command and turns a Failure into a message, the
 * usage and status 2. The helpers report bad input by throwing Failure, so they belong inside the
 * function passed to main; its other exceptions pass through.
 */
#include "bench/quality/QualityCommand.hpp"

#include "Sources/Catalogue/Assets/ResourceCheck.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace QualityCommand {

int main(const char* name, const char* usage, int argc, char** argv,
    const std::function<int(const std::vector<std::string>&)>& run)
{
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Failure& failure) {
        std::cerr << name << ": " << failure.what() << "\n" << usage;
        return 2;
    }
}

const std::string& optionValue(const std::vector<std::string>& arguments, std::size_t& i)
{
    if (i + 1 >= arguments.size())
        throw Failure(arguments[i] + " needs a value");
    return arguments[++i];
}

// The final 0 keeps a value already in the environment. The variable must be set before the check.
void useResources()
{
    ::setenv("RIDDLES_RESOURCES", RIDDLES_SOURCE_RESOURCES, 0);
    ResourceCheck::requireResourceRoot();
}

std::vector<StrokeDrawing> readDrawings(const std::vector<std::string>& paths, const DrawingReader::LabelFilter& isLabel)
{
    std::vector<StrokeDrawing> drawings;
    for (const std::string& path : paths) {
        try {
            std::vector<StrokeDrawing> read = DrawingReader::read(path, std::cerr, isLabel);
            drawings.insert(drawings.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        } catch (const std::runtime_error& error) {
            throw Failure(error.what());
        }
    }
    // Tested after all paths, so one empty file among several is accepted.
    if (drawings.empty())
        throw Failure("no drawings found");
    return drawings;
}

std::string percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

} // namespace QualityCommand
