#include "services/PromoPanel.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"
#include "platform/localisation/Localisation.h"
#include "platform/net/Url.h"
#include "platform/template/GameServices.h"
#include "services/GameConfigs.h"
#include "services/GameConfigs2015.h"

namespace rq {

namespace {
// The package id a store link carries as the value of its "id" key.
std::string PackageOfLink(const std::string& link) {
    size_t q = link.find('?');
    if (q == std::string::npos) return "";
    size_t at = q + 1;
    while (at < link.size()) {
        size_t end = link.find('&', at);
        std::string pair = link.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (pair.rfind("id=", 0) == 0) return PercentDecode(pair.substr(3));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

template <class T>
T* At(const std::vector<Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

std::string PromoPanel::GameTitle(const std::string& packageId) {
    size_t dot = packageId.rfind('.');
    std::string last = dot == std::string::npos ? packageId : packageId.substr(dot + 1);
    std::string title;
    bool wordStart = true;
    for (char c : last) {
        if (c == '_' || c == '-') {
            title += ' ';
            wordStart = true;
            continue;
        }
        title += (wordStart && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return title;
}

bool PromoPanel::BuildOnce() {
    // The lists are built once a run, from the applied document (which may come while the menu is
    // up); later menu visits only show them.
    return GameConfigs2015::BuildMoreGamesOnce(world());
}

void PromoPanel::Start() {
    BuildOnce();
    if (gameConfigs* configs = gameConfigs::mee(world()); configs && emailField && emailField->text.empty()) {
        if (configs->subscribeCheck()) emailField->SetTextWithoutNotify(gameConfigs::Shared(world()).myEmailJava);
    }
    Refresh();
}

void PromoPanel::Update() {
    const GameConfigs2015Shared& s = GameConfigs2015::Shared(world());
    // Built now, or by another screen of the menu since the last look.
    bool built = BuildOnce() || s.moreGamesBuilds != shownBuild_;
    GameConfigs2015* promo = GameConfigs2015::mee(world());
    bool iconReady = promo && promo->IconSprite && promo->IsNeedMenuTryGame;
    // Pictures arrive over several frames; the slots are filled again only when one came.
    if (built || s.MoreGameImages.size() + s.FreeGameImages.size() != shownPictures_ || iconReady != iconShown_)
        Refresh();
}

void PromoPanel::Refresh() {
    const GameConfigs2015Shared& s = GameConfigs2015::Shared(world());
    shownPictures_ = s.MoreGameImages.size() + s.FreeGameImages.size();
    shownBuild_ = s.moreGamesBuilds;
    auto fill = [](const std::vector<Ref<Object>>& slots, const std::vector<Ref<RawImage>>& pictures,
                   const std::vector<Ref<Text>>& names, const std::vector<std::string>& packages,
                   const std::vector<std::string>& pictureKeys,
                   const std::map<std::string, std::shared_ptr<Texture>>& images) {
        for (size_t i = 0; i < slots.size(); ++i) {
            bool used = i < packages.size();
            if (Object* slot = slots[i].get()) slot->SetActive(used);
            if (!used) continue;
            if (Text* name = At(names, i)) name->text = GameTitle(packages[i]);
            if (RawImage* picture = At(pictures, i)) {
                auto found = i < pictureKeys.size() ? images.find(pictureKeys[i]) : images.end();
                picture->texture = found != images.end() ? found->second : nullptr;
                picture->color = found != images.end() ? Color::White() : Color(0.2f, 0.23f, 0.3f, 1.f);
            }
        }
    };
    std::vector<std::string> morePackages;
    for (const std::string& link : s.allMoregamesLinkData) morePackages.push_back(PackageOfLink(link));
    fill(gameSlots, gamePictures, gameNames, morePackages, s.allMoregamesImgData, s.MoreGameImages);
    fill(newGameSlots, newGamePictures, newGameNames, s.allFreegamesLinkData, s.allFreegamesLinkData, s.FreeGameImages);
    if (Object* note = emptyNote.get()) note->SetActive(morePackages.empty() && s.allFreegamesLinkData.empty());

    GameConfigs2015* promo = GameConfigs2015::mee(world());
    iconShown_ = promo && promo->IconSprite && promo->IsNeedMenuTryGame;
    if (iconShown_ && tryGameIcon) tryGameIcon->sprite = promo->IconSprite;
    if (Object* button = tryGameButton.get()) button->SetActive(iconShown_);
}

void PromoPanel::OpenGame(int index) {
    const auto& links = GameConfigs2015::Shared(world()).allMoregamesLinkData;
    if (index < 0 || static_cast<size_t>(index) >= links.size()) return;
    Links(world()).Open(links[static_cast<size_t>(index)]);
}

void PromoPanel::InstallNewGame(int index) {
    GameConfigs2015Shared& s = GameConfigs2015::Shared(world());
    GameConfigs2015* promo = GameConfigs2015::mee(world());
    if (!promo || index < 0 || static_cast<size_t>(index) >= s.allFreegamesLinkData.size()) return;
    s.currenGame = s.allFreegamesLinkData[static_cast<size_t>(index)];
    promo->downLoadNewGame();
}

void PromoPanel::TryGame() {
    GameConfigs2015* promo = GameConfigs2015::mee(world());
    if (!promo) return;
    GameConfigs2015::Shared(world()).currenGame = promo->IconBundleID;
    promo->downLoadNewGame();
}

void PromoPanel::Claim() {
    if (GameConfigs2015* promo = GameConfigs2015::mee(world())) promo->cliamNow();
}

void PromoPanel::PromoCode() {
    gameConfigs* configs = gameConfigs::mee(world());
    if (!configs) return;
    std::string code = promoCodeField ? promoCodeField->text : "";
    // Spaces around a typed or pasted code are not part of it.
    size_t first = code.find_first_not_of(' '), last = code.find_last_not_of(' ');
    code = first == std::string::npos ? "" : code.substr(first, last - first + 1);
    configs->usePromoCode(Localise(world()).Text("promo.codeprompt"), code);
}

void PromoPanel::Share() {
    if (GameConfigs2015* promo = GameConfigs2015::mee(world())) promo->share();
}

void PromoPanel::Feedback() {
    if (gameConfigs* configs = gameConfigs::mee(world()))
        configs->sendGmailFeebBack(Localise(world()).Text("promo.feedbacksubject"), "");
}

void PromoPanel::Subscribe() {
    gameConfigs* configs = gameConfigs::mee(world());
    GameConfigs2015* promo = GameConfigs2015::mee(world());
    if (!configs || !promo) return;
    std::string address = emailField ? emailField->text : "";
    bool looksLikeAddress = address.size() >= 5 && address.find('@') != std::string::npos;
    configs->subscribeMeNow(address, looksLikeAddress);
    if (looksLikeAddress) promo->OnEmail(address);
}

void PromoPanel::AllGames() {
    if (GameConfigs2015* promo = GameConfigs2015::mee(world())) promo->moreGames();
}

void PromoPanel::Reflect(TypeInfo<PromoPanel>& t) {
    t.Base<Behaviour>()
        .Field("gameSlots", &PromoPanel::gameSlots)
        .Field("gamePictures", &PromoPanel::gamePictures)
        .Field("gameNames", &PromoPanel::gameNames)
        .Field("newGameSlots", &PromoPanel::newGameSlots)
        .Field("newGamePictures", &PromoPanel::newGamePictures)
        .Field("newGameNames", &PromoPanel::newGameNames)
        .Field("emptyNote", &PromoPanel::emptyNote)
        .Field("tryGameIcon", &PromoPanel::tryGameIcon)
        .Field("tryGameButton", &PromoPanel::tryGameButton)
        .Field("emailField", &PromoPanel::emailField)
        .Field("promoCodeField", &PromoPanel::promoCodeField)
        .Operation("OpenGame", &PromoPanel::OpenGame)
        .Operation("InstallNewGame", &PromoPanel::InstallNewGame)
        .Operation("TryGame", &PromoPanel::TryGame)
        .Operation("Claim", &PromoPanel::Claim)
        .Operation("PromoCode", &PromoPanel::PromoCode)
        .Operation("Share", &PromoPanel::Share)
        .Operation("Feedback", &PromoPanel::Feedback)
        .Operation("Subscribe", &PromoPanel::Subscribe)
        .Operation("AllGames", &PromoPanel::AllGames)
        .Operation("Refresh", &PromoPanel::Refresh);
}

}  // namespace rq
