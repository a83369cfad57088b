#include "tests/render/GlTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace rq::gfx::test {

namespace {

pid_t g_xvfb = -1;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = -1;
    }
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    size_t start = 0;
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
    for (int display = 97; display < 160; ++display) {
        const std::string number = std::to_string(display);
        if (Exists("/tmp/.X" + number + "-lock") || Exists("/tmp/.X11-unix/X" + number)) continue;
        pid_t pid = fork();
        if (pid < 0) return "cannot start Xvfb";
        if (pid == 0) {
            const std::string name = ":" + number;
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Ready when its socket appears; gone early means the number was taken after all.
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                break;
            }
            if (Exists("/tmp/.X11-unix/X" + number)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid < 0) continue;
        g_xvfb = pid;
        std::atexit(StopXvfb);
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        return {};
    }
    return "no free display number for Xvfb";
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
