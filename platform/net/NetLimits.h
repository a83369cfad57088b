#pragma once
// What a web request may cost. Every value is a setting ("net.*"); the defaults keep a stuck or
// hostile server from holding the start-up or filling memory.

#include <cstddef>

namespace rq {

class Settings;

struct NetLimits {
    double connectSeconds = 2.0;          // "net.connectSeconds"
    double documentSeconds = 4.0;         // "net.documentSeconds": a whole text request
    double pictureSeconds = 10.0;         // "net.pictureSeconds": a whole picture request
    int maxRedirects = 5;                 // "net.maxRedirects"
    size_t maxDocumentBytes = 256 << 10;  // "net.maxDocumentBytes"
    size_t maxPictureBytes = 4 << 20;     // "net.maxPictureBytes"
    int maxPictureSide = 4096;            // "net.maxPictureSide": pixels, width and height each

    static NetLimits FromSettings(const Settings& settings);
};

}  // namespace rq
