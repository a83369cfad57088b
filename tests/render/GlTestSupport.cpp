/*
 * Gives tests one shared GL context and a way to compare pictures. The display comes first: an
 * existing one is used, otherwise a virtual X server is started and the environment pointed at it.
 * The window and then the renderer are created on top of that. Results are kept in statics, so a
 * failure is remembered too and each later caller gets the same reason.
 */
#include "tests/render/GlTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace rq::gfx::test {

namespace {

// Stays at -1 until a server has reported its display. StopXvfb() must not signal for other
// values, since kill() with 0 or -1 addresses whole sets of processes.
pid_t g_xvfb = -1;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = -1;
    }
}

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The last entry has no colon, so its end is the text's size and the next start lies beyond
    // it. For "/usr/bin:/bin" the starts are 0 and 9, and 14 ends the loop.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string candidate = all.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

std::string StartXvfb() {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) return "Xvfb is not installed and DISPLAY is unset; GL tests need a display";
    // Xvfb picks a free display number itself and writes it to the pipe once it listens, so tests
    // started side by side never share (and then lose) one server.
    int fds[2];
    if (pipe(fds) != 0) return "cannot start Xvfb";
    pid_t pid = fork();
    if (pid < 0) return "cannot start Xvfb";
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        // The pipe's write end stays open across execl, so the server can be given its number.
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would never see the end of the
    // pipe if the server dies.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        int status = 0;
        waitpid(pid, &status, 0);
        return "Xvfb did not start";
    }
    g_xvfb = pid;
    std::atexit(StopXvfb);
    // Overwrites, because a DISPLAY that is set but empty also leads here. A reported 99 becomes
    // ":99".
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return {};
}

}  // namespace

std::string EnsureDisplay() {
    static std::string result = [] {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return std::string();
        return StartXvfb();
    }();
    return result;
}

GlContext* SharedGl(std::string* why) {
    // Must come before the context, whose initialiser writes the reason into it.
    static std::string failure;
    static GlContext* context = []() -> GlContext* {
        failure = EnsureDisplay();
        if (!failure.empty()) return nullptr;
        auto ctx = new GlContext();
        WindowDesc desc;
        desc.width = 64;
        desc.height = 64;
        desc.hidden = true;
        desc.vsync = false;
        ctx->window = GlWindow::Create(desc, &failure);
        if (!ctx->window) {
            delete ctx;
            return nullptr;
        }
        ctx->renderer = Renderer::Create(false, &failure);
        if (!ctx->renderer) {
            delete ctx;
            return nullptr;
        }
        return ctx;
    }();
    if (!context && why) *why = "no GL context: " + failure;
    return context;
}

// Compares red, green and blue and ignores alpha. Pictures of different size count as wholly
// different. With tolerance 2, a pixel off by 5 in one channel counts; one such pixel in four
// gives 0.25.
double DifferingFraction(const Image& a, const Image& b, int tolerance) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        if (worst > tolerance) ++differing;
    }
    return static_cast<double>(differing) / (a.pixels.size() / 4);
}

}  // namespace rq::gfx::test
