#include "services/ClaimedLives.h"
#include "services/FeaturedGame.h"
#include "services/GameConfigs.h"
#include "services/GameConfigs2015.h"
#include "services/ImageLoader.h"
#include "services/PromoPanel.h"
#include "services/RatePrompt.h"
#include "services/SharePanel.h"
#include "services/StartupLoader.h"

namespace rq {

void RegisterServicesComponents(TypeRegistry& types) {
    types.Register<gameConfigs>("gameConfigs");
    types.Register<GameConfigs2015>("GameConfigs2015");
    types.Register<ImageLoader>("ImageLoader");
    types.Register<ExitPageImage>("ExitPageImage");
    types.Register<ImageLoader1>("ImageLoader1");
    types.Register<StartupLoader>("StartupLoader");
    types.Register<PromoPanel>("PromoPanel");
    types.Register<FeaturedGame>("FeaturedGame");
    types.Register<SharePanel>("SharePanel");
    types.Register<RatePrompt>("RatePrompt");
    types.Register<ClaimedLives>("ClaimedLives");
}

}  // namespace rq
