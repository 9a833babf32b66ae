// A graphics folder's animation file from arbitrary bytes, loaded through the real loader for the
// clip its first element names. A bad file fails with the kind of its fault (invalid data, XML
// syntax, a missing type, a number fault) naming the file and reports nothing; a clip absent from
// a good file is "Cannot find resource"; nothing else may escape.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/OneFileResourcesLoader.h"
#include "engine/util/Exceptions.h"
#include "fuzz/ContentFuzzSupport.h"

using Velvane::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string name = "f/Intro";
    pugi::xml_document peek;
    if (peek.load_buffer(text.data(), text.size())) {
        for (pugi::xml_node child = peek.document_element().first_child(); child;
             child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                name = std::string("f/") + child.name();
                break;
            }
        }
    }

    Velvane::Fuzzing::ContentBench bench;
    bench.Files.Files["Graphics/f/animations.xml"] = text;
    Pelmora2D::Content::OneFileResourcesLoader loader;
    loader.SetServices(bench.Services());
    loader.SetGraphicsRootDirectory("Graphics");
    int reported = 0;
    loader.ResourceLoaded().AddListener(Pelmora2D::ActionOf<Pelmora2D::Content::ResourceLoadedEventArgs>(
        [&reported](Pelmora2D::Content::ResourceLoadedEventArgs loaded) {
            Check(loaded.Name.rfind("f/", 0) == 0);
            ++reported;
        }));
    try {
        auto clip = loader.Load<Pelmora2D::Visual::AnimationData>(name);
        Check(clip != nullptr && reported > 0);
    } catch (const Pelmora2D::Exception& failure) {
        // A file read whole without the name, or a fault of the file (its own kind, its path first,
        // nothing of it reported).
        const std::string text = failure.what();
        const std::string_view kind = failure.TypeName();
        if (text == "Cannot find resource " + name) {
            Check(kind == "KeyNotFoundException");
        } else {
            Check(kind == "InvalidDataException" || kind == "XmlException" ||
                  kind == "KeyNotFoundException" || kind == "FormatException" ||
                  kind == "OverflowException" || kind == "IndexOutOfRangeException");
            Check(text.rfind("Graphics/f/animations.xml: ", 0) == 0);
            Check(reported == 0);
        }
    }
    return 0;
}
