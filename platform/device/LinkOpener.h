#pragma once
// Opening store and social pages in the system browser. Links come from settings and remote
// documents, so they are never handed to a shell: only http and https links pass, and the
// browser launcher gets the link as one argument of its own.

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/LogSink.h"

namespace rq {

// True for an http or https link with a host and no spaces or control characters.
bool IsOpenableLink(std::string_view url);

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Refused links are logged and return false; nothing is opened for them.
    bool Open(const std::string& url);
    // A "mailto:" link (feedback mail, the desktop's share sheet), checked like web links: no
    // spaces or control characters, handed over as one argument.
    bool OpenMail(const std::string& mailto);
    // Every link that passed the check, in order (headless runs and tests read them back).
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    explicit LinkOpener(LogSink log) : log_(std::move(log)) {}
    // Hands a checked link to the browser; false when that failed.
    virtual bool Launch(const std::string& url) = 0;
    void LogLine(const std::string& line) const {
        if (log_) log_(line);
    }

private:
    LogSink log_;
    std::vector<std::string> opened_;
};

// Headless runs: remembers the links and opens nothing.
class RecordingLinkOpener : public LinkOpener {
public:
    explicit RecordingLinkOpener(LogSink log = {}) : LinkOpener(std::move(log)) {}

protected:
    bool Launch(const std::string& url) override;
};

// The desktop: xdg-open in a detached process, started with an argument vector.
class SystemLinkOpener : public LinkOpener {
public:
    explicit SystemLinkOpener(LogSink log = {}, std::string launcher = "xdg-open")
        : LinkOpener(std::move(log)), launcher_(std::move(launcher)) {}

protected:
    bool Launch(const std::string& url) override;

private:
    std::string launcher_;
};

}  // namespace rq
