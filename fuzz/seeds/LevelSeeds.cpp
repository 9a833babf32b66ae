// Writes the level fuzzer's seeds into the folder given as the only argument: the sample level of
// every level file number (one aspect ratio's; the others differ only in their height), and small
// files for the corners of the grammar the sample levels do not use.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "content/LevelTable.h"
#include "content/config/AspectRatio.h"
#include "tools/content/levels/LevelXmlWriter.h"
#include "tools/content/levels/SampleLevels.h"

namespace {

bool Save(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

const char* const kCorners[] = {
    // namespaces, comments and instructions outside the root, a null member, gaps in a list
    "<?xml version=\"1.0\"?>\n<!-- c -->\n<?pi x?>\n"
    "<level xmlns:p=\"urn:p\" __type__=\"Level\"><items __type__=\"NSMutableArray\" __3=\"x\">"
    "<__1 __type__=\"null\"/></items><levelProperties __type__=\"nsmutabledictionary\" p:a=\"1\" width=\" "
    "1,5 \">"
    "<p:b __type__=\"FLASHPOINT\" X=\"-1e3\"/><__ __type__=\"Level\"/></levelProperties></level>",
    // an element member replacing an attribute, a point from child elements that fails
    "<level __type__=\"Level\" ><items __type__=\"NSMutableArray\"/><levelProperties "
    "__type__=\"NSMutableDictionary\" "
    "z=\"1\"><z __type__=\"NSMutableArray\"/><q __type__=\"FlashPoint\"><x "
    "__type__=\"null\"/></q></levelProperties>"
    "</level>",
};

// ASCII text as UTF-16LE with its byte-order mark.
std::string Utf16(const std::string& ascii) {
    std::string wide = "\xFF\xFE";
    for (char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_level_seeds FOLDER\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    bool ok = true;
    for (int number : Velvane::Content::LevelTable::LevelFileNumbers()) {
        auto level = Velvane::SampleContent::ExpandLevel(Velvane::SampleContent::DescribeLevel(number),
                                                         Velvane::Content::AspectRatio::Widest());
        ok &= Save(folder / ("level" + std::to_string(number) + ".xml"),
                   Velvane::SampleContent::LevelXmlWriter::Write(*level));
    }
    int index = 0;
    for (const char* corner : kCorners) {
        ok &= Save(folder / ("corner" + std::to_string(index++) + ".xml"), corner);
    }
    ok &= Save(folder / "utf16.xml",
               Utf16(R"(<l __type__="Level"><items __type__="NSMutableArray"/>)"
                     R"(<levelProperties __type__="NSMutableDictionary" Width="960"/></l>)"));
    return ok ? 0 : 1;
}
