// Fuzzing the configuration document reader: any text either parses into a document whose
// elements and attributes can be walked, or gives an error; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rq::XmlDocument doc;
    std::string error;
    if (!rq::XmlDocument::Parse(text, doc, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // The paths the game reads.
    for (const char* path : {"gameconfigs/mpad", "gameconfigs/g1", "gameconfigs/skip", "gameconfigs/menu",
                             "gameconfigs/exitpopupimg", "gameconfigs/moregamepngs"}) {
        rq::XmlElement e = doc.Select(path);
        (void)e.Attribute("need");
        (void)e.Attribute("st", "x");
        (void)e.HasAttribute("img1");
    }
    size_t n = 0;
    for (const rq::XmlElement& e : doc.SelectAll("gameconfigs/moregame")) n += e.Attribute("packageID").size();
    (void)n;
    (void)doc.Root().name();
    return 0;
}
