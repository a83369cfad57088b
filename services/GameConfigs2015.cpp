#include "services/GameConfigs2015.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Assets.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldShared.h"
#include "platform/localisation/Localisation.h"
#include "platform/net/NetService.h"
#include "platform/net/Url.h"
#include "platform/template/GameServices.h"
#include "services/GameConfigs.h"
#include "services/ServiceSettings.h"

namespace rq {

namespace {
std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        size_t dot = s.find('.', at);
        parts.push_back(s.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    return parts;
}

std::string Setting(World& world, const char* key) { return GameSettings(world).GetString(key); }
}  // namespace

GameConfigs2015Shared& GameConfigs2015::Shared(World& world) { return SharedOf<GameConfigs2015Shared>(world); }
GameConfigs2015* GameConfigs2015::mee(World& world) { return InstanceAccessor<GameConfigs2015>::Get(world); }

void GameConfigs2015::Awake() {
    // Beside a configuration service that found itself a copy, this one is a copy too.
    gameConfigs* beside = object().GetComponent<gameConfigs>();
    auto& survivor = SharedOf<GameConfigsShared>(world()).survivor;
    if ((beside && beside->duplicate()) || (survivor && &survivor->object() != &object())) {
        duplicate_ = true;
        if (!object().destroyPending()) Destroy(world(), &object());
        return;
    }
    DontDestroyOnLoad(world(), &object());
    PrefStore& prefs = PrefsOf(world());
    if (!prefs.HasKey(keys::kNewUser)) {
        prefs.SetString(keys::kNewUser, "false");
    } else {
        Shared(world()).isNewUser = false;
    }
}

void GameConfigs2015::Start() {
    if (duplicate_) return;
    PrefStore& prefs = PrefsOf(world());
    if (!prefs.HasKey(keys::kNoAdsData)) prefs.SetString(keys::kNoAdsData, "false");
    prefs.SetInt(keys::kGameOpenCount, prefs.GetInt(keys::kGameOpenCount, 0) + 1);
}

// ---- answers by message

void GameConfigs2015::OnRateClicked(std::string answer) {
    if (answer == "yes") PrefsOf(world()).SetString(keys::kRated, "true");
}

void GameConfigs2015::onPromoCode(std::string answer) {
    if (answer != "yes") return;
    gameConfigs* configs = gameConfigs::mee(world());
    PrefStore& prefs = PrefsOf(world());
    std::string toast;
    if (prefs.GetString(keys::kIsPromocodeUsed).empty()) {
        prefs.SetString(keys::kIsPromocodeUsed, "Used");
        toast = Localise(world()).TextOr("toast.promoactivated", "Successfully Promo Code activated..!");
    } else {
        toast = Localise(world()).TextOr("toast.promoused", "Promo Code already used..!");
    }
    if (configs) {
        configs->jarToast(toast);
    } else {
        Native(world()).CallStatic(native::kMainActivity, "showOrrinMsg", {toast});
    }
}

void GameConfigs2015::OnEmail(std::string address) {
    if (address == "no") {
        LogOf(world()).Info("kelvatm user email not giving..");
        return;
    }
    ReportEmail(std::move(address));
}

void GameConfigs2015::finishedSharingEvent(std::string error) {
    if (error.empty()) PrefsOf(world()).SetInt(keys::kGPlusShareDone, 1);
}

void GameConfigs2015::HandleauthenticationFailedEvent(std::string reason) {
    LogOf(world()).Info("Kelvotm Authentication failed because of : " + reason);
}
void GameConfigs2015::authenticationSucceededEvent(std::string) {
    LogOf(world()).Info("Orrin authenticationSucceededEvent1");
}
void GameConfigs2015::loadSnapshotFailedEvent(std::string error) {
    LogOf(world()).Info("Kelvotmu5 loadSnapshotFailedEvent: " + error);
}
void GameConfigs2015::saveSnapshotSucceededEvent() { LogOf(world()).Info("Kelvotmu5  saveSnapshotSucceededEvent"); }
void GameConfigs2015::saveSnapshotFailedEvent(std::string error) {
    LogOf(world()).Info("Kelvotmu5 saveSnapshotFailedEvent: " + error);
}

// ---- referrer and e-mail reports

void GameConfigs2015::myreferrer(std::string r) {
    if (processingRef) return;
    processingRef = true;
    PrefStore& prefs = PrefsOf(world());
    std::string stored = prefs.GetString(keys::kSentRef, keys::kSentRefDefault);
    if (stored != "yes" && r.size() >= 3) {
        LogOf(world()).Info("kelvatm orrin got referrer GC2015 =" + r);
        Shared(world()).myrefff = r;
        prefs.SetString(keys::kSentRef, r);
        ReportReferrer(r);
    } else if (stored != "yes" && stored.size() >= 4) {
        LogOf(world()).Info("kelvatm referrer GC2015 failed last time trying now..=" + stored);
        ReportReferrer(stored);
    }
}

void GameConfigs2015::ReportReferrer(const std::string& v) {
    gameConfigs* configs = gameConfigs::mee(world());
    if (!configs) return;
    QueryPairs query;
    size_t first = v.find('_');
    if (first != std::string::npos) {
        size_t second = v.find('_', first + 1);
        std::string kind = v.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        query = {{"download_from", v.substr(0, first)},
                 {"download_to", gameConfigs::Shared(world()).gamePackageID},
                 {"d_type", kind}};
    } else {
        query = {{"download_from", v}, {"download_to", gameConfigs::Shared(world()).gamePackageID}};
    }
    std::string url = BuildUrl(Setting(world(), services::kTrackingHost), "/gamedownload/download.php", query);
    Ref<GameConfigs2015> self(this);
    World* w = &world();
    configs->SendReport(url, [self, w](const WebRequest& r) {
        if (self) self->processingRef = false;
        if (r.ok()) {
            PrefsOf(*w).SetString(keys::kSentRef, "yes");
            LogOf(*w).Info("kelvatm stored referrer to server..");
        } else {
            LogOf(*w).Info("kelvatm Error at referrer to server.." + r.error());
        }
    });
}

void GameConfigs2015::ReportEmail(std::string a) {
    gameConfigs* configs = gameConfigs::mee(world());
    if (!configs) return;
    if (a.find(".xml") != std::string::npos) a = a.substr(0, a.find('.'));
    std::string url = BuildUrl(Setting(world(), services::kEmailHost), "/apps/vornal_emailid.php",
                               {{"emailid", a}, {"gameno", std::to_string(configs->gameXML_ID)}});
    World* w = &world();
    configs->SendReport(url, [w](const WebRequest& r) {
        if (r.ok()) LogOf(*w).Info("kelvatm stored email to server..");
    });
}

// ---- more games, sharing, the claim flow

std::string GameConfigs2015::getLinkToUrl(const std::string& packageId) {
    return BuildUrl(Setting(world(), services::kStoreDetails), "", {{"id", packageId}});
}

std::string GameConfigs2015::getPngUrl(const std::string& p) {
    std::vector<std::string> parts = SplitDots(p);
    const std::string& folder = Shared(world()).MoreGamesPngLocation;
    if (parts.size() < 3 || !IsWebUrl(folder)) return "";
    return folder + PercentEncode(parts[2]) + ".jpg";
}

void GameConfigs2015::setMoreGames() {
    gameConfigs* configs = gameConfigs::mee(world());
    if (!configs || configs->xmlDoc.empty()) return;
    const XmlDocument& doc = configs->xmlDoc;
    GameConfigs2015Shared& s = Shared(world());
    s.moreGamesBuilt = true;
    ++s.moreGamesBuilds;
    Log& log = LogOf(world());
    if (XmlElement e = doc.Select("gameconfigs/DownLoadFreegame")) {
        s.DownLoadFreegameImg = e.Attribute("FreegameImg");
        s.DownLoadFreegameData = e.Attribute("FreegameLink");
        if (IsWebUrl(s.DownLoadFreegameImg)) {
            if (s.DownLoadFreegamePictureOf != s.DownLoadFreegameImg) {
                s.DownLoadFreegamePicture = nullptr;
                s.DownLoadFreegamePictureOf = s.DownLoadFreegameImg;
            }
            // Built again, the picture already here (or on its way) is kept.
            if (!s.DownLoadFreegamePicture) {
                World* w = &world();
                const std::string address = s.DownLoadFreegameImg;
                StartRoutine(
                    LoadPicture(address, "featured game", [w, address](const std::shared_ptr<Texture>& picture) {
                        GameConfigs2015Shared& shared = Shared(*w);
                        if (shared.DownLoadFreegamePictureOf == address) shared.DownLoadFreegamePicture = picture;
                    }));
            }
        } else {
            s.DownLoadFreegamePicture = nullptr;
            s.DownLoadFreegamePictureOf.clear();
            log.Info("Kelvotm featured free game picture '" + s.DownLoadFreegameImg +
                     "' is not a web address; the game is not shown");
        }
    }
    auto usable = [&log](const std::string& p) {
        if (SplitDots(p).size() >= 3) return true;
        log.Info("Kelvotm promoted package id '" + p + "' has fewer than three parts; skipped");
        return false;
    };
    if (XmlElement folder = doc.Select("gameconfigs/moregamepngs")) {
        s.MoreGamesPngLocation = folder.Attribute("FolderLocation");
        if (!IsWebUrl(s.MoreGamesPngLocation))
            log.Info("Kelvotm promotion picture folder '" + s.MoreGamesPngLocation +
                     "' is not a web address; no pictures are loaded");
        s.allMoregamesImgData.clear();
        s.allMoregamesLinkData.clear();
        for (const XmlElement& game : doc.SelectAll("gameconfigs/moregame")) {
            std::string p = game.Attribute("packageID");
            if (!usable(p)) continue;
            s.allMoregamesImgData.push_back(getPngUrl(p));
            s.allMoregamesLinkData.push_back(getLinkToUrl(p));
            LoadPromotedPicture(s.allMoregamesImgData.back(), s.allMoregamesImgData.back(), true);
        }
        if (doc.Select("gameconfigs/gamepngs")) {
            s.allFreegamesImgData.clear();
            s.allFreegamesLinkData.clear();
            for (const XmlElement& game : doc.SelectAll("gameconfigs/newgame")) {
                std::string p = game.Attribute("packageID");
                if (!usable(p)) continue;
                s.allFreegamesImgData.push_back(getPngUrl(p));
                s.allFreegamesLinkData.push_back(p);
                LoadPromotedPicture(s.allFreegamesImgData.back(), p, false);
            }
        }
    }
    StartRoutine(SetMenuTryGame());
}

bool GameConfigs2015::BuildMoreGamesOnce(World& world) {
    if (Shared(world).moreGamesBuilt) return false;
    GameConfigs2015* promo = mee(world);
    gameConfigs* configs = gameConfigs::mee(world);
    if (!promo || !configs || configs->xmlDoc.empty()) return false;
    promo->setMoreGames();
    return true;
}

void GameConfigs2015::LoadPromotedPicture(const std::string& address, const std::string& key, bool moreGames) {
    if (address.empty()) return;
    auto& images = moreGames ? Shared(world()).MoreGameImages : Shared(world()).FreeGameImages;
    if (images.count(key)) return;  // already here from an earlier build of the data
    World* w = &world();
    StartRoutine(LoadPicture(address, (moreGames ? "more games " : "free games ") + key,
                             [w, key, moreGames](const std::shared_ptr<Texture>& picture) {
                                 auto& s = Shared(*w);
                                 auto& into = moreGames ? s.MoreGameImages : s.FreeGameImages;
                                 if (!into.count(key)) into[key] = picture;
                             }));
}

Routine GameConfigs2015::LoadPicture(std::string address, std::string slot,
                                     std::function<void(const std::shared_ptr<Texture>&)> loaded) {
    GameConfigs2015Shared& s = Shared(world());
    // A rebuild of the data must not cut a wait short.
    if (!s.picturesLoading.insert(slot).second) co_return;
    struct Done {
        std::set<std::string>& loading;
        std::string slot;
        ~Done() { loading.erase(slot); }
    } done{s.picturesLoading, slot};
    double wait = kFirstRetrySeconds;
    while (true) {
        int& attempts = s.pictureAttempts[address];
        if (attempts >= kMaxPictureAttempts) co_return;
        ++attempts;
        std::shared_ptr<WebRequest> r = Net(world()).GetPicture(address);
        co_await *r;
        if (r->ok() && r->picture()) {
            loaded(r->picture());
            co_return;
        }
        if (s.pictureAttempts[address] >= kMaxPictureAttempts) {
            LogOf(world()).Info("Kelvotm promotion picture not loaded, not asked for again in this run: " + r->error());
            co_return;
        }
        LogOf(world()).Info("Kelvotm promotion picture not loaded, trying again in " + std::to_string(int(wait)) +
                            " s: " + r->error());
        co_await Wait::RealSeconds(wait);
        wait = std::min(wait * 2.0, kLongestRetrySeconds);
    }
}

Routine GameConfigs2015::SetMenuTryGame() {
    gameConfigs* configs = gameConfigs::mee(world());
    if (!configs) co_return;
    XmlElement menu = configs->xmlDoc.Select("gameconfigs/menu");
    if (!menu) co_return;
    std::string icon = menu.Attribute("icon");
    IconBundleID = menu.Attribute("id");
    std::string on = menu.Attribute("on");
    if (!on.empty()) {
        long long value = 0;
        if (ParseWholeNumber(on, value)) {
            IsNeedMenuTryGame = value > 0;
        } else {
            LogOf(world()).Info("Kelvotm menu try-game switch on=\"" + on + "\" is not a number; kept as it was");
        }
    }
    if (IconBundleID.empty()) IconBundleID = "com.ravudezezezevev.glimtor";
    if (icon.empty() || IconSprite) co_return;
    Ref<GameConfigs2015> self(this);
    StartRoutine(LoadPicture(icon, "try-game icon", [self](const std::shared_ptr<Texture>& picture) {
        if (!self) return;
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = picture;
        sprite->rect = Rect(0.f, 0.f, static_cast<float>(picture->width), static_cast<float>(picture->height));
        sprite->pivot = Vector2(0.f, 0.f);
        self->IconSprite = sprite;
    }));
}

void GameConfigs2015::share() {
    gameConfigs* configs = gameConfigs::mee(world());
    std::string text = configs ? configs->gameName + "\n" + configs->description : "";
    Native(world()).CallStatic(native::kWebViewClass, "nativeshare",
                               {getLinkToUrl(gameConfigs::Shared(world()).gamePackageID), text});
}

void GameConfigs2015::moreGames() { Links(world()).Open(Setting(world(), services::kStoreSearch)); }

void GameConfigs2015::downLoadNewGame() {
    PrefStore& prefs = PrefsOf(world());
    const std::string& game = Shared(world()).currenGame;
    prefs.SetString(keys::kCClaiming, game);
    prefs.SetString(keys::kNewGames, prefs.GetString(keys::kNewGames) + "_" + game);
    if (gameConfigs* configs = gameConfigs::mee(world()))
        configs->jarToast(Localise(world()).TextOr("toast.comeback", "Come back and Claim after installed the game"));
    trythis();
}

bool GameConfigs2015::cliamNow() {
    PrefStore& prefs = PrefsOf(world());
    GameConfigs2015Shared& s = Shared(world());
    s.currenGame = prefs.GetString(keys::kCClaiming);
    gameConfigs* configs = gameConfigs::mee(world());
    if (!s.currenGame.empty() && configs && configs->isGameInstalled(s.currenGame)) {
        // The claimed package is what "Cdone" records.
        prefs.SetString(keys::kCdone, s.currenGame);
        prefs.SetString(keys::kCClaiming, "");
        if (s.ClaimedSuccessEvent.count() > 0) s.ClaimedSuccessEvent.Raise();
        configs->jarToast(Localise(world()).TextOr("toast.claimed", "Congrats! You have earned 2 FREE Lives!"));
        s.currenGame.clear();
        return true;
    }
    if (configs) configs->jarToast(Localise(world()).TextOr("toast.installtoclaim", "Install Game to claim Lives."));
    Invoke("trythis", 1.0f);
    return false;
}

void GameConfigs2015::trythis() {
    Links(world()).Open(getLinkToUrl(PrefsOf(world()).GetString(keys::kCClaiming)) + "&referrer=zorbwex_2lives");
}

void GameConfigs2015::Reflect(TypeInfo<GameConfigs2015>& t) {
    t.Base<Behaviour>()
        .Field("IconBundleID", &GameConfigs2015::IconBundleID)
        .Field("IsNeedMenuTryGame", &GameConfigs2015::IsNeedMenuTryGame)
        .Field("processingRef", &GameConfigs2015::processingRef)
        .Operation("OnRateClicked", &GameConfigs2015::OnRateClicked)
        .Operation("onPromoCode", &GameConfigs2015::onPromoCode)
        .Operation("OnEmail", &GameConfigs2015::OnEmail)
        .Operation("myreferrer", &GameConfigs2015::myreferrer)
        .Operation("finishedSharingEvent", &GameConfigs2015::finishedSharingEvent)
        .Operation("HandleauthenticationFailedEvent", &GameConfigs2015::HandleauthenticationFailedEvent)
        .Operation("authenticationSucceededEvent", &GameConfigs2015::authenticationSucceededEvent)
        .Operation("loadSnapshotFailedEvent", &GameConfigs2015::loadSnapshotFailedEvent)
        .Operation("saveSnapshotSucceededEvent", &GameConfigs2015::saveSnapshotSucceededEvent)
        .Operation("saveSnapshotFailedEvent", &GameConfigs2015::saveSnapshotFailedEvent)
        .Operation("onMenuPageAdEvent", &GameConfigs2015::Nothing)
        .Operation("onIngamePageEvent", &GameConfigs2015::Nothing)
        .Operation("onLevelCompletePageAdEvent", &GameConfigs2015::Nothing)
        .Operation("onLevelFailPageAdEvent", &GameConfigs2015::Nothing)
        .Operation("onOthersPageAdEvent", &GameConfigs2015::Nothing)
        .Operation("userSignedOutEvent", &GameConfigs2015::Nothing)
        .Operation("fbdone", &GameConfigs2015::Nothing)
        .Operation("setMoreGames", &GameConfigs2015::setMoreGames)
        .Operation("share", &GameConfigs2015::share)
        .Operation("moreGames", &GameConfigs2015::moreGames)
        .Operation("downLoadNewGame", &GameConfigs2015::downLoadNewGame)
        .Operation("cliamNow", &GameConfigs2015::claimNow)
        .Operation("trythis", &GameConfigs2015::trythis);
}

}  // namespace rq
