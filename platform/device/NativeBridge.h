#pragma once
// The phone build's native side: static methods of two Java classes, called with text arguments;
// three of them answer a text. On the desktop every call is recorded and does what a desktop can
// (toasts, share and mail links, answers from settings); an unknown class or method is logged and
// answers "", since no caller checks.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/LogSink.h"

namespace rq {

namespace native {
inline constexpr char kMainActivity[] = "com.example.devaviz.MainActivity";
inline constexpr char kWebViewClass[] = "com.vornal.moregames.webViewClass";
}  // namespace native

struct NativeCall {
    std::string className;
    std::string method;
    std::vector<std::string> args;
};

class NativeBridge {
public:
    // What the desktop side reaches.
    struct Desktop {
        LogSink log;
        std::function<void(const std::string&)> toast;
        std::function<bool(const std::string&)> openLink;  // http and https links
        std::function<bool(const std::string&)> openMail;  // mailto: links
        std::function<std::string(const std::string& key)> setting;
    };
    explicit NativeBridge(Desktop desktop) : desktop_(std::move(desktop)) {}

    std::string CallStatic(const std::string& className, const std::string& method,
                           const std::vector<std::string>& args = {});

    // A scripted answer for a method, replacing what the desktop would answer.
    void SetAnswer(const std::string& method, std::string answer) { answers_[method] = std::move(answer); }
    // Every call of the run, oldest first (the last 1000).
    const std::vector<NativeCall>& calls() const { return calls_; }

private:
    std::string DesktopAnswer(const std::string& className, const std::string& method,
                              const std::vector<std::string>& a);
    std::string Setting(const std::string& key, const std::string& fallback) const;
    void Log(const std::string& line) const {
        if (desktop_.log) desktop_.log(line);
    }
    Desktop desktop_;
    std::map<std::string, std::string> answers_;
    std::vector<NativeCall> calls_;
};

}  // namespace rq
