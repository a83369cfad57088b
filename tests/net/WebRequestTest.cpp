// Web requests against the loopback server: every fault ends in a clear error within its limit,
// good answers arrive whole, and query texts reach the server exactly.
#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "platform/net/Url.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/NetTestWorld.h"

namespace rq {
namespace {

using test::LoopbackServer;

// One way for a request to fail, with the kind of request to send and the text its error must
// contain.
struct FaultCase {
    const char* name;
    const char* path;  // on the loopback server; "refused" for a port nothing listens on
    WebRequestKind kind;
    const char* error;  // expected part of the error text
};

// "onnect" matches the word with a small or a capital first letter. The kind decides the size
// limit: the same 50 MiB stream must stop at 256 KiB as a text and at 4 MiB as a picture. /slow
// answers after 5 s, twice the 2.5 s limit, and /drip sends a byte about every 100 ms, so only a
// limit on the whole request ends it.
const FaultCase kFaults[] = {
    {"refused", "refused", WebRequestKind::Text, "onnect"},
    {"not found with an HTML body", "/404", WebRequestKind::Text, "HTTP status 404"},
    {"server error", "/500", WebRequestKind::Text, "HTTP status 500"},
    {"slower than the limit", "/slow?ms=5000", WebRequestKind::Text, "within the time limit"},
    {"answer never comes", "/never", WebRequestKind::Text, "within the time limit"},
    {"answer trickles forever", "/drip", WebRequestKind::Text, "within the time limit"},
    {"huge streamed body", "/huge", WebRequestKind::Text, "larger than 256 KiB"},
    {"huge declared body", "/huge-declared", WebRequestKind::Text, "larger than 256 KiB"},
    {"huge picture", "/huge", WebRequestKind::Picture, "larger than 4 MiB"},
    {"redirect loop", "/loop", WebRequestKind::Text, "too many redirects"},
    {"six redirects", "/redirect/6", WebRequestKind::Text, "too many redirects"},
    {"redirect to a file", "/to-file", WebRequestKind::Text, "only http and https are followed"},
    {"redirect to gopher", "/to-gopher", WebRequestKind::Text, "only http and https are followed"},
    {"garbage as a picture", "/garbage", WebRequestKind::Picture, "neither a PNG nor a JPEG"},
    {"truncated picture", "/truncated.png", WebRequestKind::Picture, "cut off"},
    {"PNG claiming 60000 x 60000", "/bomb.png", WebRequestKind::Picture, "60000 x 60000 pixels"},
    {"JPEG claiming 60000 x 60000", "/bomb.jpg", WebRequestKind::Picture, "60000 x 60000 pixels"},
    {"document as a picture", "/doc", WebRequestKind::Picture, "neither a PNG nor a JPEG"},
};

TEST(WebRequest, EveryFaultRouteEndsInAClearErrorAndNoAnswer) {
    // Declared before the world, so it is destroyed after it and outlives the requests that the
    // world's net service holds.
    LoopbackServer server;
    World world;
    NetService& net = test::InstallCurl(world);
    // Taken while the server already holds its own port; taken earlier, the freed port could have
    // been given to the server.
    std::string refused = "http://127.0.0.1:" + std::to_string(test::RefusingPort()) + "/doc";
    // All at once: they run side by side, as the game's requests do.
    std::vector<WebRequestPtr> requests;
    // Requests are added in table order, so requests[i] belongs to kFaults[i] in the checks below.
    for (const FaultCase& c : kFaults) {
        std::string url = std::string(c.path) == "refused" ? refused : server.Url(c.path);
        requests.push_back(c.kind == WebRequestKind::Text ? net.GetText(url) : net.GetPicture(url));
    }
    // The wait is bounded at 20 s, so a request that never ends fails the test here instead of
    // hanging it.
    ASSERT_TRUE(test::StepUntil(world, [&] { return net.InFlight() == 0; }));
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(kFaults[i].name);
        const WebRequest& r = *requests[i];
        ASSERT_TRUE(r.IsDone());
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error().find(kFaults[i].error), std::string::npos) << r.error();
        // A failed request shows neither text nor picture, even where the server did send a body,
        // as /404 and /500 do.
        EXPECT_TRUE(r.text().empty());
        EXPECT_EQ(r.picture(), nullptr);
    }
}

TEST(WebRequest, AddressesOffTheWebFailAtOnceWithoutReachingABackend) {
    World world;
    NetService& net = test::InstallCurl(world);
    // Besides other schemes, the list holds a path without a scheme, an empty text, addresses
    // without a host and a host with a space.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "s3bucketpath/a.xml", "",
                            "http://", "https:///x", "http://exa mple.com/"}) {
        SCOPED_TRACE(url);
        WebRequestPtr r = net.GetText(url);
        // The world has not been stepped, so the refusal must come from GetText itself.
        ASSERT_TRUE(r->IsDone());
        EXPECT_NE(r->error().find("only http and https addresses"), std::string::npos) << r->error();
    }
    EXPECT_EQ(net.InFlight(), 0);
}

TEST(WebRequest, GoodAnswersArriveWhole) {
    LoopbackServer server;
    World world;
    NetService& net = test::InstallCurl(world);
    WebRequestPtr doc = net.GetText(server.Url("/doc"));
    // Five redirects, from /redirect/5 down to /redirect/1 and on to /doc, are still followed; the
    // fault table shows that a sixth is too many.
    WebRequestPtr redirected = net.GetText(server.Url("/redirect/5"));
    // 100 ms is well inside the 2.5 s limit, so a late answer is still a good one.
    WebRequestPtr slow = net.GetText(server.Url("/slow?ms=100"));
    WebRequestPtr png = net.GetPicture(server.Url("/picture.png"));
    WebRequestPtr jpg = net.GetPicture(server.Url("/picture.jpg"));
    ASSERT_TRUE(test::StepUntil(world, [&] { return net.InFlight() == 0; }));
    for (const WebRequestPtr& r : {doc, redirected, slow}) {
        SCOPED_TRACE(r->url());
        ASSERT_TRUE(r->ok()) << r->error();
        // For the redirected request this is the status of the last answer, not of the redirects
        // before it.
        EXPECT_EQ(r->status(), 200);
        EXPECT_EQ(r->text(), LoopbackServer::kDocument);
    }
    ASSERT_TRUE(png->ok()) << png->error();
    EXPECT_EQ(png->picture()->width, 64);
    EXPECT_EQ(png->picture()->height, 32);
    // Four bytes for each of the 64 x 32 pixels, 8192 in all.
    EXPECT_EQ(png->picture()->pixels.size(), 64u * 32u * 4u);
    ASSERT_TRUE(jpg->ok()) << jpg->error();
    EXPECT_EQ(jpg->picture()->width, 48);
    EXPECT_EQ(jpg->picture()->height, 40);
}

TEST(WebRequest, ReservedAndNonAsciiQueryTextsReachTheServerExactly) {
    LoopbackServer server;
    World world;
    NetService& net = test::InstallCurl(world);
    // The second value already contains "%20" and a plus. Both must arrive as written, so the
    // percent sign has to be encoded again, and the server decodes without turning a plus into a
    // space. Keys hold spaces and Cyrillic letters because they are encoded as well.
    QueryPairs sent = {{"gamesid", "com.qorvagames.roadquesta"},
                       {"click to", "a&b=c?d#e/f%20g+h"},
                       {"ключ", "значение ü 😀"},
                       {"empty", ""},
                       {"quote", "\"'<>\\"}};
    WebRequestPtr r = net.GetText(BuildUrl(server.Url(""), "/echo", sent));
    ASSERT_TRUE(test::StepUntil(world, [&] { return r->IsDone(); }));
    ASSERT_TRUE(r->ok()) << r->error();
    // Matches on the path alone, without the query, so the request is found whatever its query
    // became.
    std::vector<test::RecordedRequest> got = server.RequestsTo("/echo");
    ASSERT_EQ(got.size(), 1u);
    // Compares keys, values and their order in one go, including the pair with the empty value.
    EXPECT_EQ(got[0].query, sent);
}

TEST(WebRequest, AGivenUpRequestEndsAtTheNextFrame) {
    LoopbackServer server;
    World world;
    NetService& net = test::InstallCurl(world);
    // This route holds its answer for up to 60 s, so the request cannot finish by itself during
    // the two frames below. The server's destructor wakes the held handler, so the test does not
    // wait for it.
    WebRequestPtr r = net.GetText(server.Url("/never"));
    world.Step();
    r->Abort();
    // One step after Abort has to be enough, so there is no StepUntil here.
    world.Step();
    ASSERT_TRUE(r->IsDone());
    EXPECT_NE(r->error().find("given up"), std::string::npos);
    EXPECT_EQ(net.InFlight(), 0);
}

}  // namespace
}  // namespace rq
