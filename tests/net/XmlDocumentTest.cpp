/*
 * Checks the XML reader: finding elements by path, reading attributes with fallbacks, and refusing
 * bad documents. Parse reports success through its return value and fills either the document or
 * the error text passed to it. The tests also cover what the document holds after a failure,
 * whether it was empty before or not.
 */
#include <gtest/gtest.h>

#include "platform/net/XmlDocument.h"

namespace rq {
namespace {

TEST(XmlDocument, SelectsTheFirstElementOnAPathAndReadsAttributes) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(XmlDocument::Parse(R"(<gameconfigs>
        <mpad need="true" img2="https://x/a.png"/>
        <moregame packageID="com.a.one"/><other/><moregame packageID="com.a.two"/>
        <nested><moregame packageID="deep"/></nested>
      </gameconfigs>)",
                                   doc, error))
        << error;
    EXPECT_EQ(doc.Select("gameconfigs/mpad").Attribute("need"), "true");
    EXPECT_TRUE(doc.Select("gameconfigs/mpad").HasAttribute("img2"));
    EXPECT_FALSE(doc.Select("gameconfigs/mpad").HasAttribute("img1"));
    EXPECT_EQ(doc.Select("gameconfigs/mpad").Attribute("img1", "none"), "none");
    // A path that matches nothing gives an element that tests as false but can still be asked for
    // attributes, and then answers with the fallback.
    EXPECT_FALSE(doc.Select("gameconfigs/skip"));
    EXPECT_EQ(doc.Select("gameconfigs/skip").Attribute("x", "fallback"), "fallback");
    std::vector<XmlElement> games = doc.SelectAll("gameconfigs/moregame");
    // Two, not three: the element inside nested is on another path, and the one between the two
    // matches has another name.
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[1].Attribute("packageID"), "com.a.two");
    EXPECT_EQ(doc.Select("gameconfigs/nested/moregame").Attribute("packageID"), "deep");
    EXPECT_FALSE(doc.Select("mpad"));  // paths start at the root
}

TEST(XmlDocument, BrokenAndHostileDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "No document element"},
        {"<gameconfigs><mpad need=\"true\"></gameconfigs>", "line 1"},
        {"<a>\n<b>\n</a>", "line 3"},
        {"garbage \x01\x02 not xml", "not well-formed"},
        {"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
         "document type declaration"},
        {"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><r>&b;</r>",
         "document type declaration"},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        std::string error;
        EXPECT_FALSE(XmlDocument::Parse(c.text, doc, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        EXPECT_TRUE(doc.empty());
    }
}

TEST(XmlDocument, AFailedParseLeavesTheDocumentItHadAlone) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(XmlDocument::Parse("<a x=\"1\"/>", doc, error));
    // The same document is passed again while it still holds the first result, which a failed
    // parse must not clear or replace.
    EXPECT_FALSE(XmlDocument::Parse("<a", doc, error));
    EXPECT_EQ(doc.Select("a").Attribute("x"), "1");
}

}  // namespace
}  // namespace rq
