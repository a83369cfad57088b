/*
 * Keeps a menu tile in step with shared data that may arrive at any time. Start and Update both
 * ask for the more-games data, Ready tests the shared picture and link, and Show records the
 * answer in shown_, so Update touches the tile again only when readiness changes. Open tests Ready
 * once more before it opens the link.
 */
#include "services/FeaturedGame.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/components/Graphics.h"
#include "platform/net/Url.h"
#include "platform/template/GameServices.h"
#include "services/GameConfigs.h"
#include "services/GameConfigs2015.h"

namespace rq {

std::string FeaturedGame::LinkWithReferrer(const std::string& link, const std::string& packageId) {
    if (!IsWebUrl(link)) return "";
    if (link.find("referrer") != std::string::npos) return link;
    // A link that already has a query, such as one ending in "?id=x", continues with "&";
    // otherwise "?" starts one.
    const char joiner = link.find('?') == std::string::npos ? '?' : '&';
    return link + joiner + "referrer=" + PercentEncode(packageId + "_freegame");
}

bool FeaturedGame::Ready() const {
    const GameConfigs2015Shared& s = GameConfigs2015::Shared(world());
    // The package id can be empty here, because only the web address test makes the result empty.
    return s.DownLoadFreegamePicture && !LinkWithReferrer(s.DownLoadFreegameData, "").empty();
}

void FeaturedGame::Show() {
    shown_ = Ready();
    if (shown_)
        if (RawImage* image = picture.get()) image->texture = GameConfigs2015::Shared(world()).DownLoadFreegamePicture;
    if (Object* o = tile.get()) o->SetActive(shown_);
}

void FeaturedGame::Start() {
    GameConfigs2015::BuildMoreGamesOnce(world());
    Show();
}

void FeaturedGame::Update() {
    // The document and the picture may come while the menu is up.
    GameConfigs2015::BuildMoreGamesOnce(world());
    if (Ready() != shown_) Show();
}

void FeaturedGame::Open() {
    if (!Ready()) return;
    const std::string link = LinkWithReferrer(GameConfigs2015::Shared(world()).DownLoadFreegameData,
                                              gameConfigs::Shared(world()).gamePackageID);
    LogOf(world()).Info("Kelvotm featured free game opened: " + link);
    Links(world()).Open(link);
}

void FeaturedGame::Reflect(TypeInfo<FeaturedGame>& t) {
    t.Base<Behaviour>()
        .Field("tile", &FeaturedGame::tile)
        .Field("picture", &FeaturedGame::picture)
        .Operation("Open", &FeaturedGame::Open);
}

}  // namespace rq
