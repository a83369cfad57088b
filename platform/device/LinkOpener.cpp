#include "platform/device/LinkOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace rq {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The launcher's file, looked up on PATH before fork: the child may then only exec.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}
}  // namespace

bool IsOpenableLink(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme: "https:///x" and "https://" name nothing.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool LinkOpener::OpenMail(const std::string& mailto) {
    bool ok = StartsWithNoCase(mailto, "mailto:");
    for (unsigned char c : mailto)
        if (c <= 0x20 || c == 0x7f) ok = false;
    if (!ok) {
        LogLine("mail link refused: '" + mailto + "'");
        return false;
    }
    opened_.push_back(mailto);
    return Launch(mailto);
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsOpenableLink(url)) {
        LogLine("link refused (only http and https links are opened): '" + url + "'");
        return false;
    }
    opened_.push_back(url);
    if (!Launch(url)) {
        LogLine("could not open the link '" + url + "' in the browser");
        return false;
    }
    return true;
}

bool RecordingLinkOpener::Launch(const std::string& url) {
    LogLine("link: " + url);
    return true;
}

bool SystemLinkOpener::Launch(const std::string& url) {
    // Everything the child needs is made before fork: after it only fork, exec and _exit are safe
    // in a process with threads (the saved-progress writer runs beside us).
    std::string program = FindProgram(launcher_);
    if (program.empty()) {
        LogLine("cannot open links: '" + launcher_ + "' is not installed");
        return false;
    }
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    pid_t child = fork();
    if (child < 0) {
        LogLine(std::string("fork failed: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // A second fork detaches the browser launcher, so no zombie waits for the game to reap it.
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execv(argv[0], argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace rq
