// Scenario commands of the drive's services: the advert ready switch, network reachability and
// the links the game opened (headless runs record them instead of starting a browser).
#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/ads/RewardedAds.h"
#include "platform/engine/World.h"
#include "platform/template/GameServices.h"

namespace rq {

// The runner checks the argument count before a handler runs and strips the command's own words,
// so a[0] is the first argument and the handlers index it without a check.
void RegisterDriveCommands(ScenarioCommands& c) {
    c.Register(Command("ads ready", "true|false", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        bool on = false;
        // Broken stops the whole scenario with exit 2, so it is kept for misused arguments; an
        // unmet expectation returns Fail and lets the next lines run.
        if (!ParseSwitch(a[0], on)) return StepResult::Broken("ads ready needs true or false");
        Ads(ctx.world()).SetAvailable(on);
        return StepResult::Ok();
    }));
    c.Register(Command("network reachable", "true|false", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        bool on = false;
        if (!ParseSwitch(a[0], on)) return StepResult::Broken("network reachable needs true or false");
        Network(ctx.world()).reachable = on;
        return StepResult::Ok();
    }));
    c.Register(Command("expect link", "\"URL\"", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        const std::vector<std::string>& opened = Links(ctx.world()).opened();
        // Passes when this URL was opened at any earlier point, in whatever order, but the text
        // must be equal to the last character.
        for (const std::string& url : opened)
            if (url == a[0].text) return StepResult::Ok();
        // With two links opened and neither matching, the message shows the second one followed by
        // "(last of 2)".
        std::string actual =
            opened.empty() ? "none" : "\"" + opened.back() + "\" (last of " + std::to_string(opened.size()) + ")";
        return StepResult::Fail("link: expected \"" + a[0].text + "\" opened, actual " + actual);
    }));
    c.Register(Command("expect adverts", "OP N", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        CompareOp op;
        long long n = 0;
        if (!ParseCompareOp(a[0].text, op) || !ParseInteger(a[1], n))
            return StepResult::Broken("expect adverts needs OP N");
        bool holds = false;
        std::string error;
        int shown = Ads(ctx.world()).shownCount();
        // An error from the comparison itself breaks the line, while a count that merely does not
        // satisfy OP N fails it below with both numbers.
        if (!CompareJson(Json(shown), op, Json(n), holds, error)) return StepResult::Broken(error);
        if (holds) return StepResult::Ok();
        return StepResult::Fail("adverts shown: expected " + std::string(CompareOpText(op)) + " " + std::to_string(n) +
                                ", actual " + std::to_string(shown));
    }));
}

}  // namespace rq
