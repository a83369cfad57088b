/*
 * Adds the "screenshot" command, which has SaveScreenshot write the world's picture to the named
 * file; when that fails, the line fails with the reason and the scenario goes on.
 */
#include "app/scenario/RenderCommands.h"

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "platform/render/scene/RenderSystem.h"

namespace rq {

void RegisterRenderCommands(ScenarioCommands& c) {
    c.Register(Command("screenshot", "FILE", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        std::string error;
        if (!SaveScreenshot(ctx.world(), a[0].text, error))
            return StepResult::Fail("screenshot " + a[0].text + ": " + error);
        return StepResult::Ok();
    }));
}

}  // namespace rq
