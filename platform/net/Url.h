#pragma once
// Addresses the game composes: every query key and value goes through one encoder, so text from
// a document, a store link or a player never changes what an address means.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rq {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 percent-encoding: everything but letters, digits and "-._~" becomes %XX (UTF-8 bytes).
std::string PercentEncode(std::string_view text);
// The inverse, for servers and tests; "+" stays "+". Malformed escapes are kept as written.
std::string PercentDecode(std::string_view text);
// "k1=v1&k2=v2" in the given order, every key and value encoded.
std::string BuildQuery(const QueryPairs& pairs);
// `base` + `path` + "?" + query (no "?" when there are no pairs). A base ending in "/" and a path
// starting with one meet with a single "/".
std::string BuildUrl(std::string_view base, std::string_view path, const QueryPairs& pairs);

// True for an http or https address with a host (letter case of the scheme ignored).
bool IsWebUrl(std::string_view url);
// The scheme of an address in lower case ("" when it has none).
std::string UrlScheme(std::string_view url);

}  // namespace rq
