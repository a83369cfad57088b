/*
 * Turns the "net.*" settings into the limits a NetService hands to its backend with each request,
 * falling back to the defaults of the struct.
 */
#include "platform/net/NetLimits.h"

#include <algorithm>

#include "platform/device/Settings.h"

namespace rq {

NetLimits NetLimits::FromSettings(const Settings& s) {
    NetLimits d;
    NetLimits l;
    // A zero or negative limit would mean "no limit" to libcurl: out-of-range values keep the default.
    auto positive = [&s](const char* key, double def) {
        double v = s.GetNumber(key, def);
        return v > 0.0 ? v : def;
    };
    l.connectSeconds = positive("net.connectSeconds", d.connectSeconds);
    l.documentSeconds = positive("net.documentSeconds", d.documentSeconds);
    l.pictureSeconds = positive("net.pictureSeconds", d.pictureSeconds);
    // Clamped rather than reset to the default, because 0 is a usable choice here: -3 becomes 0
    // and 50 becomes 20.
    l.maxRedirects = std::clamp(static_cast<int>(s.GetNumber("net.maxRedirects", d.maxRedirects)), 0, 20);
    l.maxDocumentBytes = static_cast<size_t>(positive("net.maxDocumentBytes", static_cast<double>(d.maxDocumentBytes)));
    l.maxPictureBytes = static_cast<size_t>(positive("net.maxPictureBytes", static_cast<double>(d.maxPictureBytes)));
    // Zero or less gives the default 4096 first, then the clamp applies: 0.5 becomes 1 and 50000
    // becomes 16384.
    l.maxPictureSide = static_cast<int>(std::clamp(positive("net.maxPictureSide", d.maxPictureSide), 1.0, 16384.0));
    return l;
}

}  // namespace rq
