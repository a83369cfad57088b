#include "services/SharePanel.h"

#include "platform/localisation/Localisation.h"
#include "services/GameConfigs.h"
#include "services/GameConfigs2015.h"

namespace rq {

std::string SharePanel::Message() {
    gameConfigs* configs = gameConfigs::mee(world());
    GameConfigs2015* promo = GameConfigs2015::mee(world());
    if (!configs || !promo) return "";
    std::string invitation = Localise(world()).TextOr("share.message", "Come and drive off-road with me!");
    return configs->gameName + ": " + invitation + " " +
           promo->getLinkToUrl(gameConfigs::Shared(world()).gamePackageID);
}

void SharePanel::WhatsApp() {
    if (gameConfigs* configs = gameConfigs::mee(world())) configs->shareWhatsapp(Message());
}

void SharePanel::Twitter() {
    if (gameConfigs* configs = gameConfigs::mee(world())) configs->shareTwitter(Message());
}

void SharePanel::Messenger() {
    if (gameConfigs* configs = gameConfigs::mee(world())) configs->shareFBMessenger(Message());
}

void SharePanel::Other() {
    if (GameConfigs2015* promo = GameConfigs2015::mee(world())) promo->share();
}

void SharePanel::Reflect(TypeInfo<SharePanel>& t) {
    t.Base<Behaviour>()
        .Operation("WhatsApp", &SharePanel::WhatsApp)
        .Operation("Twitter", &SharePanel::Twitter)
        .Operation("Messenger", &SharePanel::Messenger)
        .Operation("Other", &SharePanel::Other);
}

}  // namespace rq
