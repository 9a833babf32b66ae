// sample_levels CONTENT_ROOT: writes the sample level files under CONTENT_ROOT/Levels/, the part of
// the sample content that the tests and the fuzzers' seeds need on their own.
#include <exception>
#include <iostream>

#include "engine/util/Exceptions.h"
#include "tools/content/levels/SampleLevels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sample_levels CONTENT_ROOT\n";
        return 2;
    }
    try {
        Velvane::SampleContent::WriteSampleLevels(argv[1]);
    } catch (const std::exception& failure) {
        std::cerr << Pelmora2D::FailureText(failure) << "\n";
        return 1;
    }
    return 0;
}
