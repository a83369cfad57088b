/*
 * Builds and checks web addresses. BuildUrl joins base and path and lets BuildQuery add the pairs,
 * which sends each key and value through PercentEncode. IsWebUrl relies on UrlScheme and is the
 * gate NetService uses before a request reaches a backend.
 */
#include "platform/net/Url.h"

namespace rq {

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string PercentEncode(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Reading the bytes as unsigned keeps c >> 4 between 0 and 15 for UTF-8 bytes too: C3 A9
    // becomes "%C3%A9", and a space becomes "%20".
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "100%" and "%4" are copied as they stand. The
        // output is not scanned again: "%2541" gives "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string BuildQuery(const QueryPairs& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        // Each pair adds at least its "=", so `out` is empty only before the first pair, even if
        // that pair has an empty key.
        if (!out.empty()) out.push_back('&');
        out += PercentEncode(key);
        out.push_back('=');
        out += PercentEncode(value);
    }
    return out;
}

// Base and path are taken as written; only the pairs are encoded. If neither side has a slash at
// the seam, none is added.
std::string BuildUrl(std::string_view base, std::string_view path, const QueryPairs& pairs) {
    std::string out(base);
    if (!out.empty() && out.back() == '/' && !path.empty() && path.front() == '/') out.pop_back();
    out += path;
    if (!pairs.empty()) {
        out.push_back('?');
        out += BuildQuery(pairs);
    }
    return out;
}

std::string UrlScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        // Digits, "+", "-" and "." count only after a first letter. A colon further along, as in
        // "a/b:c", gives no scheme because of the slash before it.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
        scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return scheme;
}

bool IsWebUrl(std::string_view url) {
    std::string scheme = UrlScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    // Lowering the case keeps the length, so the scheme's size plus 1 also skips the colon in the
    // original text.
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    // One of these characters right after "//" would mean an empty host.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    // Spaces and control characters, line breaks among them, are refused anywhere in the address;
    // bytes from 0x80 up pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace rq
