#include "services/ImageLoader.h"

#include "platform/device/ExternalStorage.h"
#include "platform/engine/Assets.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldMessages.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Renderers.h"
#include "platform/net/NetService.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/Url.h"
#include "platform/template/GameServices.h"
#include "services/ConfigDocument.h"
#include "services/GameConfigs.h"

namespace rq {

namespace {
void Toast(World& world, const std::string& text) {
    if (gameConfigs* configs = gameConfigs::mee(world)) {
        configs->jarToast(text);
    } else {
        Native(world).CallStatic(native::kMainActivity, "showOrrinMsg", {text});
    }
}
}  // namespace

// ---- the menu advertisement

ImageLoader* ImageLoader::mee(World& world) { return InstanceAccessor<ImageLoader>::Get(world); }

void ImageLoader::Awake() { gameConfigs::Shared(world()).gamePackageID = gamePackageName; }

void ImageLoader::Start() {
    InstanceAccessor<ImageLoader>::Set(world(), this);
    gameConfigs::Shared(world()).gamePackageID = gamePackageName;
    if (!closeBtn.normal.background) {
        LogOf(world()).Warning("ImageLoader: the close button has no background picture");
        Toast(world(), "Check: Close Button In ImageLoader.");
    }
}

void ImageLoader::loadmenusomedelay() { gameConfigs::Shared(world()).LoadedNextScene = true; }

void ImageLoader::SetFlagAfterDelay() {
    if (menuLevelLoadTime > 0) {
        Invoke("loadmenusomedelay", static_cast<float>(menuLevelLoadTime));
    } else {
        loadmenusomedelay();
    }
}

void ImageLoader::loadImageForMenuAd(std::string switchText, std::string address) {
    long long value = 0;
    if (!ParseWholeNumber(switchText, value)) value = 0;
    if (value == 1) {
        if (address.size() >= 3) StartRoutine(LoadPicture(address));
        return;
    }
    LogOf(world()).Info("kelvotm nomenu ad require..");
    SetFlagAfterDelay();
}

Routine ImageLoader::LoadPicture(std::string address) {
    isShowingMenuAd = true;
    menuAdFetching = true;
    std::shared_ptr<WebRequest> r = Net(world()).GetPicture(address);
    co_await *r;
    menuAdFetching = false;
    if (!r->ok()) {
        loadmenusomedelay();
        LogOf(world()).Info("kelvotm pic png NOT loaded IO=" + address + " (" + r->error() + ")");
        co_return;
    }
    Object* panel = FgAds.get();
    RawImage* raw = panel ? panel->GetComponent<RawImage>() : nullptr;
    if (!raw) {
        // Nothing to show it in: go on as if it had failed.
        loadmenusomedelay();
        LogOf(world()).Warning("ImageLoader: FgAds has no raw image to show the advertisement in");
        co_return;
    }
    menuImg = Ref<Object>(panel);
    panel->SetActive(true);
    raw->texture = r->picture();
}

void ImageLoader::exi() {
    if (menuImg) Destroy(world(), menuImg.get());
    SetEnabled(false);
    loadmenusomedelay();
}

void ImageLoader::UrLFgGames() {
    Object* panel = menuImg.get();
    if (!panel || panel->destroyPending() || !panel->GetComponent<RawImage>()) return;
    const std::string link = gameConfigs::Shared(world()).menuAdClickLink;
    if (link.size() < 3) {
        LogOf(world()).Info("no link with menu page add.");
        Destroy(world(), panel);
        SetEnabled(false);
        SetFlagAfterDelay();
        return;
    }
    SetEnabled(false);
    Destroy(world(), panel);
    // The target is what lies between the first and the second "=" (a store link's package id).
    std::string target;
    size_t first = link.find('=');
    if (first == std::string::npos) {
        LogOf(world()).Info("Kelvotm menu advertisement link has no \"=\"; the click names the whole link");
        target = link;
    } else {
        size_t second = link.find('=', first + 1);
        target = link.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    if (gameConfigs* configs = gameConfigs::mee(world())) configs->clickstorePHP(target, "menuad");
    std::string open = link.find("referrer") != std::string::npos
                           ? link
                           : link + "&referrer=" + PercentEncode(gamePackageName + "_menuad");
    Links(world()).Open(open);
    loadmenusomedelay();
}

void ImageLoader::Reflect(TypeInfo<ImageLoader>& t) {
    t.Base<Behaviour>()
        .Field("menuLevelName", &ImageLoader::menuLevelName)
        .Field("gamePackageName", &ImageLoader::gamePackageName)
        .Field("isPortraitGame", &ImageLoader::isPortraitGame)
        .Field("closeBtn", &ImageLoader::closeBtn)
        .Field("menuLevelLoadTime", &ImageLoader::menuLevelLoadTime)
        .Field("FgAds", &ImageLoader::FgAds)
        .Field("isShowingMenuAd", &ImageLoader::isShowingMenuAd)
        .Operation("exi", &ImageLoader::exi)
        .Operation("UrLFgGames", &ImageLoader::UrLFgGames)
        .Operation("loadmenusomedelay", &ImageLoader::loadmenusomedelay)
        .Operation("loadImageForMenuAd", &ImageLoader::loadImageForMenuAd);
}

// ---- the exit page

ExitPageImage::SharedState& ExitPageImage::Shared(World& world) { return SharedOf<SharedState>(world); }

void ExitPageImage::Awake() { Shared(world()).obj = Ref<ExitPageImage>(this); }

void ExitPageImage::init() {
    gameConfigs* configs = gameConfigs::mee(world());
    if (!configs || configs->xmlDoc.empty()) return;
    XmlElement e = configs->xmlDoc.Select("gameconfigs/exitpopupimg");
    SharedState& s = Shared(world());
    s.linkToTryMe = e.Attribute("linkto");
    s.linkToTryMeImageLink = e.Attribute("img");
    StartRoutine(LoadPicture(s.linkToTryMeImageLink));
    LogOf(world()).Info("Exit image loading in start....");
}

Routine ExitPageImage::LoadPicture(std::string address) {
    LogOf(world()).Info("Exit image loading....");
    std::shared_ptr<WebRequest> r = Net(world()).GetPicture(address);
    co_await *r;
    if (!r->ok() || !r->picture()) co_return;
    LogOf(world()).Info("Exit image loaded....");
    // The object's own copy of its material: others sharing the material keep their picture.
    if (Renderer* renderer = object().GetComponent<Renderer>()) {
        if (std::shared_ptr<Material> own = renderer->material()) {
            own->SetTexture("_MainTex", r->picture());
            own->SetColorMain(Color::White());  // the stand-in shade gives way to the picture's own colours
        }
    }
}

void ExitPageImage::OnMouseDown() { Invoke("AfterClick", 0.f); }

void ExitPageImage::AfterClick() {
    gameConfigs* configs = gameConfigs::mee(world());
    if (!configs || configs->xmlDoc.empty()) return;
    XmlElement e = configs->xmlDoc.Select("gameconfigs/exitpopupimg");
    const std::string& link = Shared(world()).linkToTryMe;
    if (!e.HasAttribute("linkto") || link.size() < 3) return;
    LogOf(world()).Info(link);
    if (Object* scroller = FindByName(world(), "H_Scroller"))
        SendMessage(world(), *scroller, "pluginAnalytics", std::string("exitpromo"), false);
    Links(world()).Open(link);
}

void ExitPageImage::Reflect(TypeInfo<ExitPageImage>& t) {
    t.Base<Behaviour>().Operation("init", &ExitPageImage::init).Operation("AfterClick", &ExitPageImage::AfterClick);
}

// ---- the plate picture

void ImageLoader1::Start() {
    ExternalStorage& storage = Storage(world());
    std::string error;
    if (!storage.EnsureFolder(path, error)) {
        LogOf(world()).Warning("ImageLoader1: " + error);
        return;
    }
    std::vector<std::string> files = storage.ListFiles(path, error);
    if (files.empty()) {
        LogOf(world()).Info("ImageLoader1: no plate picture in " + path + (error.empty() ? "" : " (" + error + ")"));
        return;
    }
    std::string folder = path;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string bytes;
    DecodedPicture picture;
    if (!storage.ReadFile(folder + files.front(), bytes, kMaxPlateBytes, error) ||
        !DecodePicture(bytes, 4096, picture, error)) {
        LogOf(world()).Warning("ImageLoader1: plate picture " + files.front() + " not used: " + error);
        return;
    }
    if (!Plate) return;
    auto texture = std::make_shared<Texture>();
    texture->width = picture.width;
    texture->height = picture.height;
    texture->pixels = std::move(picture.rgba);
    texture->Changed();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = Rect(0.f, 0.f, static_cast<float>(texture->width), static_cast<float>(texture->height));
    sprite->pivot = Vector2(0.f, 0.f);
    sprite->pixelsPerUnit = 100.f;
    Plate->sprite = sprite;
}

void ImageLoader1::Reflect(TypeInfo<ImageLoader1>& t) {
    t.Base<Behaviour>().Field("Plate", &ImageLoader1::Plate).Field("path", &ImageLoader1::path);
}

}  // namespace rq
