#pragma once

#include <ostream>
#include <string>
#include <vector>

// The dataset tool: turns stroke drawings into an image set of what the game would see of
// them.
//   riddles-dataset --kind doodle|digit --copies K --seed S --labels FILE [--threads N] IN OUT
//   riddles-dataset --riddle-answers
// IN is an .ndjson file or a folder of them; FILE lists the classes, one a line, in the
// model's output order. K = 0 renders every drawing once, unaugmented, at the middle screen
// size; K > 0 renders K augmented versions of each. The images are in class order, each
// class's drawings in file order; they depend on the seed only, not on the thread count.
// --riddle-answers prints, for every riddle answered by a drawing, the labels the game accepts
// for it (the answer, then its similar doodles), tab-separated, one riddle a line: the classes
// the trainer favours and calibrates for.
struct DatasetCommand {
    // Runs the tool with the arguments after the program name. Gives 0 on success, 2 with a
    // message on `errors` for bad arguments or input; a summary goes to `output`.
    static int run(const std::vector<std::string>& arguments, std::ostream& output, std::ostream& errors);
};
