/*
 * Checks percent encoding, the building of addresses with queries, and the test for what counts as
 * a web address, each against literal expected texts.
 */
#include <gtest/gtest.h>

#include "platform/net/Url.h"

namespace rq {
namespace {

TEST(Url, PercentEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"com.qorvagames.roadquesta", "com.qorvagames.roadquesta"},
        {"a b&c=d?e#f/g", "a%20b%26c%3Dd%3Fe%23f%2Fg"},
        {"50%+1", "50%25%2B1"},
        {"ü", "%C3%BC"},
        {"A-Z_a~z.0", "A-Z_a~z.0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentEncode(c.in), c.out) << c.in;
        // Decoding must undo encoding exactly: "50%+1" travels as "50%25%2B1" and comes back
        // unchanged, and "ü" is encoded as its two UTF-8 bytes.
        EXPECT_EQ(PercentDecode(PercentEncode(c.in)), c.in);
    }
}

TEST(Url, QueriesKeepTheirOrderAndEncodeKeysToo) {
    // The base ends with a slash and the path starts with one, yet only one may remain between
    // them.
    EXPECT_EQ(BuildUrl("https://h.example/", "/p.php", {{"b", "1"}, {"a b", "x=y"}}),
              "https://h.example/p.php?b=1&a%20b=x%3Dy");
    // Without query pairs no question mark is added.
    EXPECT_EQ(BuildUrl("https://h.example", "/p", {}), "https://h.example/p");
}

TEST(Url, OnlyHttpAndHttpsWithAHostAreWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    } cases[] = {
        {"https://h.example/x", true},
        {"HTTP://h.example", true},
        {"http://127.0.0.1:80/", true},
        {"file:///etc/passwd", false},
        {"ftp://h.example/", false},
        {"https:///x", false},
        {"http://", false},
        {"s3bucketpath/a.xml", false},
        {"http://a b/", false},
        {"javascript:alert(1)", false},
    };
    // The scheme is matched in either case, and a missing host or a space in it is enough for a
    // no.
    for (const Case& c : cases) EXPECT_EQ(IsWebUrl(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace rq
