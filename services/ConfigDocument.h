#pragma once
// The configuration document, checked whole before any of it is applied: a document that fails
// here is treated like a download error, so the next source is tried and nothing half-applied
// stays behind.

#include <string>
#include <vector>

#include "platform/net/XmlDocument.h"

namespace rq {

struct ConfigDocument {
    XmlDocument xml;
    bool needMenuAd = false;
    std::string menuAdImg;  // "img1" or "img2" as the presenter's orientation asks
    std::string menuAdLink;
    std::vector<std::string> st;  // the "_" fields of the game's "g" element, three at least
    std::string gameVersion;
    bool fullScreen = false;
    float lcAdDelay = 0.f;
    float lfAdDelay = 0.f;
    bool hasRateText = false;
    std::string rateText;
};

// Reads and checks `text`: the root "gameconfigs", "mpad" with "need" (and, when the menu
// advertisement is asked for, the picture and link), "g" + `gameXmlId` with an "st" of three or
// more fields, "skip" with its version, switch and two decimal delays ("." as the separator in
// every culture). False with the reason.
bool ReadConfigDocument(const std::string& text, int gameXmlId, bool testingBuild, bool portrait, ConfigDocument& out,
                        std::string& error);

// The packed copy of the document (content/resources/<name>.xml) is complete: usable as above
// for game 1, and it holds every element the promotion services read ("exitpopupimg", "menu",
// "DownLoadFreegame", "moregamepngs" with its "moregame" entries, "gamepngs" with its "newgame"
// entries). Adds one line per problem to `errors`; a content folder without the file has none.
void CheckPackedConfiguration(const std::string& contentDir, const std::string& name, std::vector<std::string>& errors);

// A decimal number written with "."; the whole text must be the number.
bool ParseDecimal(const std::string& text, double& out);
// A whole number; the whole text must be it (surrounding spaces allowed).
bool ParseWholeNumber(const std::string& text, long long& out);

}  // namespace rq
