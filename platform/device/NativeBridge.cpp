/*
 * Stands in for native static methods by matching class and method names and carrying out a
 * desktop equivalent. CallStatic records the call, lets DesktopAnswer act through the callbacks in
 * `desktop_`, and then prefers a scripted answer over the one computed. Settings supply share
 * links, the mail recipient and several answers. Every callback may be unset, in which case its
 * effect is skipped.
 */
#include "platform/device/NativeBridge.h"

#include "platform/device/DisplayMode.h"

namespace rq {

namespace {
constexpr size_t kKeptCalls = 1000;

// Query values for share and mail links (kept here: the device layer sits below the web layer).
std::string Encode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 0x7f give a valid index into kHex. UTF-8 text is escaped byte by
    // byte: "é" (C3 A9) becomes "%C3%A9", and a space becomes "%20".
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

const std::string& Arg(const std::vector<std::string>& a, size_t i) {
    // Static, because the function returns a reference that must outlive the call. A missing
    // argument thus reads as an empty text.
    static const std::string kEmpty;
    return i < a.size() ? a[i] : kEmpty;
}

// "com.a.b, com.c.d" holds "com.c.d".
bool ListHolds(const std::string& list, const std::string& item) {
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        std::string entry = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // Only spaces are trimmed. In "com.a.b, com.c.d" the second entry is " com.c.d", so b is
        // 1, e is 7 and seven characters are compared. Blank entries are skipped, so an empty item
        // never matches, even in an empty list.
        size_t b = entry.find_first_not_of(' '), e = entry.find_last_not_of(' ');
        if (b != std::string::npos && entry.substr(b, e - b + 1) == item) return true;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return false;
}
}  // namespace

std::string NativeBridge::Setting(const std::string& key, const std::string& fallback) const {
    if (!desktop_.setting) return fallback;
    std::string v = desktop_.setting(key);
    // An empty setting counts as not set and gives the fallback.
    return v.empty() ? fallback : v;
}

std::string NativeBridge::CallStatic(const std::string& className, const std::string& method,
                                     const std::vector<std::string>& args) {
    calls_.push_back(NativeCall{className, method, args});
    if (calls_.size() > kKeptCalls) calls_.erase(calls_.begin());
    // Runs even when an answer is scripted, so toasts, links and log lines still happen; the
    // script replaces only the returned text. Scripts are looked up by method name alone,
    // whichever class was called.
    std::string answer = DesktopAnswer(className, method, args);
    auto scripted = answers_.find(method);
    return scripted != answers_.end() ? scripted->second : answer;
}

std::string NativeBridge::DesktopAnswer(const std::string& className, const std::string& method,
                                        const std::vector<std::string>& a) {
    auto open = [this](const std::string& link) {
        if (desktop_.openLink) desktop_.openLink(link);
    };
    if (className == native::kWebViewClass) {
        if (method == "nativeshare") {
            // The desktop's share sheet is a mail with the text as subject and the link as body.
            if (desktop_.openMail)
                desktop_.openMail("mailto:?subject=" + Encode(Arg(a, 1)) + "&body=" + Encode(Arg(a, 0)));
            return "";
        }
    } else if (className == native::kMainActivity) {
        if (method == "LOADADMOB") {
            Log("native: an interstitial advert is requested (the desktop shows none)");
            return "";
        }
        if (method == "showOrrinMsg") {
            Log("toast: " + Arg(a, 0));
            if (desktop_.toast) desktop_.toast(Arg(a, 0));
            return "";
        }
        if (method == "shareWhatsapp" || method == "shareTwitter" || method == "shareFBMessenger") {
            // The key includes the whole method name, such as "share.shareTwitter". The encoded
            // text is appended to the end of the setting, so its value must stop where the text
            // belongs, for example after "text=".
            std::string base = Setting("share." + method, "");
            if (base.empty()) {
                Log("native: no share link is set for '" + method + "'");
            } else {
                open(base + Encode(Arg(a, 0)));
            }
            return "";
        }
        if (method == "sendGmail") {
            std::string to = Setting("links.feedbackMail", "");
            if (desktop_.openMail)
                desktop_.openMail("mailto:" + Encode(to) + "?subject=" + Encode(Arg(a, 0)) +
                                  "&body=" + Encode(Arg(a, 1)));
            return "";
        }
        if (method == "showPromoCode") {
            // The desktop checks the typed code against the setting's list (a phone asks its store).
            Log("native: promo code prompt '" + Arg(a, 0) + "' for code '" + Arg(a, 1) + "'");
            // With a scripted answer the list is not consulted, so a scripted "yes" is not
            // accompanied by a "not valid" toast. The "" returned here is then replaced in
            // CallStatic.
            const bool scripted = answers_.count(method) > 0;
            if (Arg(a, 1).empty() || scripted) {
                // An empty code only shows the prompt text as a toast; it is neither accepted nor
                // rejected.
                if (Arg(a, 1).empty() && desktop_.toast) desktop_.toast(Arg(a, 0));
                return "";
            }
            if (ListHolds(Setting("native.promoCodes", ""), Arg(a, 1))) return "yes";
            if (desktop_.toast) desktop_.toast("Promo code not valid");
            return "no";
        }
        // Answers are texts, so the boolean is spelled out as "true" or "false"; with no list set,
        // everything is reported as not installed.
        if (method == "isInstalled") return ListHolds(Setting("native.installed", ""), Arg(a, 0)) ? "true" : "false";
        if (method == "getEmailNow") return Setting("native.email", "no");
        if (method == "getReferrernow") return Setting("native.referrer", "");
        if (method == "getVersionName") return AppVersionName();
    }
    // Reached for an unknown class and also for a known class whose method matched none of the
    // names above.
    Log("native: no method '" + method + "' on '" + className + "'; answering \"\"");
    return "";
}

}  // namespace rq
