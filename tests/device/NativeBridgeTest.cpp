#include <gtest/gtest.h>

#include "platform/device/NativeBridge.h"
#include "platform/device/Toasts.h"

namespace rq {
namespace {

// Holds what the callbacks received, along with the settings the bridge may ask for. The installed
// list has a space after its comma, and "com.b.two" must still be found in it.
struct Desk {
    std::vector<std::string> toasts, links, mails, log;
    std::map<std::string, std::string> settings{{"native.installed", "com.a.one, com.b.two"},
                                                {"share.shareWhatsapp", "https://share.example/?text="},
                                                {"share.shareTwitter", "https://tweet.example/intent?text="},
                                                {"share.shareFBMessenger", "https://chat.example/send?quote="},
                                                {"links.feedbackMail", "support@roadquesta.example"}};
    // The callbacks keep a pointer to this Desk, so it has to outlive the bridge and stay where it
    // is.
    NativeBridge Bridge() {
        NativeBridge::Desktop d;
        d.log = [this](const std::string& l) { log.push_back(l); };
        d.toast = [this](const std::string& t) { toasts.push_back(t); };
        // The comma operator records the link first and then returns true, which tells the bridge
        // that opening it worked.
        d.openLink = [this](const std::string& l) { return links.push_back(l), true; };
        d.openMail = [this](const std::string& l) { return mails.push_back(l), true; };
        // The count check comes first because operator[] would add an empty entry for an unknown
        // key.
        d.setting = [this](const std::string& k) { return settings.count(k) ? settings[k] : std::string(); };
        return NativeBridge(std::move(d));
    }
};

TEST(NativeBridge, TheDesktopAnswersAndActsAsThePhoneWouldAndRecordsEveryCall) {
    Desk desk;
    NativeBridge bridge = desk.Bridge();
    const std::string main = native::kMainActivity;
    struct Case {
        std::string cls, method;
        std::vector<std::string> args;
        std::string answer;
    } cases[] = {
        {main, "isInstalled", {"com.b.two"}, "true"},
        {main, "isInstalled", {"com.c.three"}, "false"},
        {main, "getEmailNow", {}, "no"},
        {main, "getReferrernow", {}, ""},
        {main, "getVersionName", {}, "1.0"},
        {main, "showOrrinMsg", {"Check: Xml ID not Mentioned."}, ""},
        {main, "shareWhatsapp", {"Road Questa & co"}, ""},
        {main, "shareTwitter", {"Zoë: 100% off-road #1 https://store.example/?id=a&b=c"}, ""},
        {main, "shareFBMessenger", {"a+b=c/d?e"}, ""},
        {main, "sendGmail", {"Feedback", "Great game!"}, ""},
        {native::kWebViewClass, "nativeshare", {"https://store.example/?id=x", "Road Questa"}, ""},
        {main, "noSuchMethod", {"x"}, ""},
        {"com.nobody.Class", "isInstalled", {"com.a.one"}, ""},
    };
    // An unknown method or class must also return normally, with an empty answer.
    for (const Case& c : cases) EXPECT_EQ(bridge.CallStatic(c.cls, c.method, c.args), c.answer) << c.method;
    // Calls that nothing handled are recorded as well, so the sizes must match exactly.
    ASSERT_EQ(bridge.calls().size(), std::size(cases));
    // Index 9 is the sendGmail row; its arguments are kept as given, before any encoding.
    EXPECT_EQ(bridge.calls()[9].args, (std::vector<std::string>{"Feedback", "Great game!"}));
    EXPECT_EQ(desk.toasts, (std::vector<std::string>{"Check: Xml ID not Mentioned."}));
    // Each target's web share page, the message one query value however it is made up.
    EXPECT_EQ(desk.links,
              (std::vector<std::string>{
                  "https://share.example/?text=Road%20Questa%20%26%20co",
                  "https://tweet.example/intent?text=Zo%C3%AB%3A%20100%25%20off-road%20%231%20https%3A%2F%2Fstore."
                  "example%2F%3Fid%3Da%26b%3Dc",
                  "https://chat.example/send?quote=a%2Bb%3Dc%2Fd%3Fe"}));
    // One mail comes from sendGmail and the other from nativeshare, which adds no entry to the
    // links above.
    ASSERT_EQ(desk.mails.size(), 2u);
    // Address, subject and body are each encoded on their own: "@" becomes %40, and a space
    // becomes %20, not a plus sign.
    EXPECT_EQ(desk.mails[0], "mailto:support%40roadquesta.example?subject=Feedback&body=Great%20game%21");
    // The last row caused this line. isInstalled does exist on the main activity, so class and
    // method have to be looked up together.
    EXPECT_EQ(desk.log.back(), "native: no method 'isInstalled' on 'com.nobody.Class'; answering \"\"");

    // Replaces the built-in answer "no" for later calls. The argument list may be left out.
    bridge.SetAnswer("getEmailNow", "player@example.com");
    EXPECT_EQ(bridge.CallStatic(main, "getEmailNow"), "player@example.com");
}

// The second toast is asked for at 0.5 but waits for the first. "one" is still up at 1.9, "two"
// has taken over by 2.1, and nothing is left at 4.2, so a toast's time counts from when it appears
// and not from when it was requested.
TEST(Toasts, EachShowsForItsMomentInTurn) {
    Toasts toasts;
    toasts.Show("one", 0.0);
    toasts.Show("two", 0.5);
    // Fatal, because the lines below dereference the result.
    ASSERT_NE(toasts.Current(1.0), nullptr);
    EXPECT_EQ(*toasts.Current(1.9), "one");
    EXPECT_EQ(*toasts.Current(2.1), "two");
    EXPECT_EQ(toasts.Current(4.2), nullptr);
    // The record keeps toasts that have already gone from the screen.
    EXPECT_EQ(toasts.shown().size(), 2u);
}

}  // namespace
}  // namespace rq
