// Content generator: builds data/ for the game. Usage: content_generator CONTENT_DIR DATA_DIR
#include <clocale>
#include <cstdio>

#include "generator.h"

// Runs the generation steps one after another over the same two folders and stops at the first
// failure; exit code 2 means wrong arguments, 1 a failed folder or step.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR DATA_DIR\n", argv[0]);
        return 2;
    }
    // Number formatting follows the locale: a decimal comma would turn 12.5 into 12,5, and the
    // scenery file also separates values with commas.
    std::setlocale(LC_ALL, "C");
    const GeneratorPaths paths{argv[1], argv[2]};
    if (!makeFolders(paths.dataDir)) {
        std::fprintf(stderr, "cannot create %s\n", paths.dataDir.c_str());
        return 1;
    }
    struct Step {
        const char* name;
        bool (*run)(const GeneratorPaths&);
    };
    const Step steps[] = {
        {"world", generateWorld},   {"pictures", generatePictures}, {"font", generateFont},
        {"sounds", generateSounds}, {"music", generateMusic},       {"missions", generateMissions},
    };
    // Array order is run order; output from earlier steps is not removed when a later one fails.
    for (const Step& step : steps) {
        if (!step.run(paths)) {
            std::fprintf(stderr, "content generator: step %s failed\n", step.name);
            return 1;
        }
    }
    return 0;
}
