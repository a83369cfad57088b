/*
 * Turns the text of a configuration document into a filled ConfigDocument or a reason for refusing
 * it. ReadConfigDocument fills a local result and moves it to the caller only after the last
 * check, so a refusal leaves the caller's document untouched. CheckPackedConfiguration puts the
 * packed copy through the same reader and then collects each further element or attribute that is
 * absent.
 */
#include "services/ConfigDocument.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/device/TextResources.h"

namespace rq {

namespace {
std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    // Text made only of blanks gives npos for both searches, so b is tested before a length is
    // computed from them.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        size_t next = s.find(sep, at);
        // Empty fields are kept so that positions hold: "12__3" gives "12", "" and "3", and an
        // empty text gives one empty field.
        parts.push_back(s.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return parts;
}
}  // namespace

bool ParseDecimal(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    // from_chars does not accept a leading plus sign, so one is stepped over here.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const char* end = t.data() + t.size();
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(begin, end, v, std::chars_format::fixed);
    // from_chars reports success after reading just a prefix, so the end is compared too: "1.2.3"
    // stops after "1.2" and "1,5" after "1", and both are refused. The caller's value changes only
    // on success.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseWholeNumber(const std::string& text, long long& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const char* end = t.data() + t.size();
    long long v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // A number too large for long long is reported in ec, and "12.5" stops at the dot, so both are
    // refused.
    if (ec != std::errc() || ptr != end) return false;
    out = v;
    return true;
}

bool ReadConfigDocument(const std::string& text, int gameXmlId, bool testingBuild, bool portrait, ConfigDocument& out,
                        std::string& error) {
    ConfigDocument doc;
    if (!XmlDocument::Parse(text, doc.xml, error)) return false;
    if (doc.xml.Root().name() != "gameconfigs") {
        error = "the root element is '" + doc.xml.Root().name() + "', not 'gameconfigs'";
        return false;
    }
    XmlElement mpad = doc.xml.Select("gameconfigs/mpad");
    if (!mpad || !mpad.HasAttribute("need")) {
        error = "the document has no 'mpad' element with 'need'";
        return false;
    }
    // A testing build turns the advertisement on whatever the document says, so it also refuses a
    // document without the picture or the link.
    doc.needMenuAd = mpad.Attribute("need") == "true" || testingBuild;
    if (doc.needMenuAd) {
        const char* img = portrait ? "img1" : "img2";
        if (!mpad.HasAttribute(img) || !mpad.HasAttribute("linkto")) {
            error = std::string("'mpad' asks for the menu advertisement but lacks '") + img + "' or 'linkto'";
            return false;
        }
        doc.menuAdImg = mpad.Attribute(img);
        doc.menuAdLink = mpad.Attribute("linkto");
    }
    std::string g = "g" + std::to_string(gameXmlId);
    XmlElement game = doc.xml.Select("gameconfigs/" + g);
    if (!game || !game.HasAttribute("st")) {
        error = "the document has no '" + g + "' element with 'st'";
        return false;
    }
    doc.st = Split(game.Attribute("st"), '_');
    // Callers index the first three fields without testing. For example "7_13_2r" gives "7", "13"
    // and "2r"; the fields may be empty, since only their number is checked.
    if (doc.st.size() < 3) {
        error = "'" + g + "' st=\"" + game.Attribute("st") + "\" has fewer than three fields";
        return false;
    }
    XmlElement skip = doc.xml.Select("gameconfigs/skip");
    if (!skip) {
        error = "the document has no 'skip' element";
        return false;
    }
    for (const char* a : {"gameversion", "isfullscreen", "lcaddelay", "lfaddelay"}) {
        if (!skip.HasAttribute(a)) {
            error = std::string("'skip' lacks '") + a + "'";
            return false;
        }
    }
    double lc = 0.0, lf = 0.0;
    if (!ParseDecimal(skip.Attribute("lcaddelay"), lc) || !ParseDecimal(skip.Attribute("lfaddelay"), lf)) {
        error = "'skip' delays lcaddelay=\"" + skip.Attribute("lcaddelay") + "\" lfaddelay=\"" +
                skip.Attribute("lfaddelay") + "\" are not decimal numbers";
        return false;
    }
    doc.gameVersion = skip.Attribute("gameversion");
    // Just the exact text "true" turns it on; "True" or "1" reads as false.
    doc.fullScreen = skip.Attribute("isfullscreen") == "true";
    doc.lcAdDelay = static_cast<float>(lc);
    doc.lfAdDelay = static_cast<float>(lf);
    doc.hasRateText = skip.HasAttribute("ratetext");
    doc.rateText = skip.Attribute("ratetext");
    out = std::move(doc);
    return true;
}

void CheckPackedConfiguration(const std::string& contentDir, const std::string& name,
                              std::vector<std::string>& errors) {
    std::string text, error;
    const std::string file = contentDir + "/resources/" + name + ".xml";
    if (!ReadTextResource(contentDir, name, text, error)) {
        if (std::filesystem::exists(file)) errors.push_back(file + ": " + error);
        return;
    }
    ConfigDocument doc;
    // These arguments mean game 1, no testing build and landscape, so a requested menu
    // advertisement is checked for "img2" and not for "img1".
    if (!ReadConfigDocument(text, 1, false, false, doc, error)) {
        errors.push_back(file + ": " + error);
        return;
    }
    struct Needed {
        const char* element;
        std::vector<const char*> attributes;
    } needed[] = {
        {"exitpopupimg", {"linkto", "img"}},
        {"menu", {"icon", "id", "on"}},
        {"DownLoadFreegame", {"FreegameImg", "FreegameLink"}},
        {"moregamepngs", {"FolderLocation"}},
        {"moregame", {"packageID"}},
        {"gamepngs", {}},
        {"newgame", {"packageID"}},
    };
    for (const Needed& n : needed) {
        std::vector<XmlElement> found = doc.xml.SelectAll(std::string("gameconfigs/") + n.element);
        if (found.empty()) errors.push_back(file + ": no '" + n.element + "' element");
        // An absent element adds one line above and nothing here, while an element that occurs
        // several times has each occurrence checked.
        for (const XmlElement& e : found)
            for (const char* a : n.attributes)
                if (!e.HasAttribute(a)) errors.push_back(file + ": '" + n.element + "' lacks '" + a + "'");
    }
}

}  // namespace rq
