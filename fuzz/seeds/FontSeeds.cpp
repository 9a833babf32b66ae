// Writes the font fuzzer's generated seeds: tiny TrueType fonts in each of their table layouts,
// into the folder given as the only argument. (A real DejaVu font is copied beside them.)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/canvas/text/TestFontWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    bool ok = true;
    for (bool longOffsets : {false, true}) {
        for (bool segmented : {false, true}) {
            std::vector<std::uint8_t> font = Velvane::Gfx::Testing::MakeTestFont({longOffsets, segmented});
            std::string path = std::string(argv[1]) + "/tiny" + (longOffsets ? "-long-loca" : "") +
                               (segmented ? "-cmap12" : "") + ".ttf";
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
            ok = ok && static_cast<bool>(out);
        }
    }
    return ok ? 0 : 1;
}
