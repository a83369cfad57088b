/*
 * Runs the configuration service: it obtains a document, applies it to state shared across the
 * world, and later dispatches page events, tracking reports and native calls. StartUp tries the
 * primary address; Backup then tries the second address and last the packed copy, with
 * xmlparseNSetData deciding whether each is accepted. Awake has to settle which copy survives, and
 * which addresses apply, before Start launches this chain. The results live in GameConfigsShared,
 * where documentApplied keeps a second document from being applied.
 */
#include "services/GameConfigs.h"

#include <charconv>

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/device/TextResources.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldContent.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldMessages.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldShared.h"
#include "platform/localisation/Localisation.h"
#include "platform/net/NetService.h"
#include "platform/net/Url.h"
#include "platform/template/GameServices.h"
#include "services/ImageLoader.h"
#include "services/ServiceSettings.h"

namespace rq {

namespace {
// How C# prints a float: the shortest text that reads back the same.
std::string ShortNumber(double v) {
    // Narrowing to float gives short text, so 1.1 prints as "1.1", and 32 characters are ample for
    // it. The comparison in runActions uses the doubles, so two very close versions can print
    // alike.
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

void Append(std::vector<std::string>& list, const std::string& action) { list.push_back(action); }
}  // namespace

GameConfigsShared& gameConfigs::Shared(World& world) { return SharedOf<GameConfigsShared>(world); }

gameConfigs* gameConfigs::mee(World& world) { return InstanceAccessor<gameConfigs>::Get(world); }

void gameConfigs::Warn(const std::string& line) { LogOf(world()).Warning(line); }

void gameConfigs::Awake() {
    GameConfigsShared& shared = Shared(world());
    if (shared.survivor && shared.survivor.get() != this) {
        // The start-up scene was loaded again: the living service keeps the run's state.
        duplicate_ = true;
        LogOf(world()).Info("Kelvotm configuration service already running; the new copy removes itself");
        Destroy(world(), &object());
        return;
    }
    shared.survivor = Ref<gameConfigs>(this);
    // The document routines run on this component and lead to a scene change, so the object has to
    // outlast the scene that created it.
    DontDestroyOnLoad(world(), &object());
    Settings& settings = GameSettings(world());
    // An address from the settings replaces the component's own only when it is present. This has
    // to happen before Start, whose routine requests xmlPaths3.
    if (settings.Has(services::kXmlPrimary)) xmlPaths3 = settings.GetString(services::kXmlPrimary);
    if (settings.Has(services::kXmlBackup)) backupLink = settings.GetString(services::kXmlBackup);
    StartRoutine(TenSeconds());
}

void gameConfigs::Start() {
    // Awake has only asked for the copy's destruction, so this test covers a Start that still
    // arrives; without it the copy would request the document a second time.
    if (duplicate_) return;
    StartRoutine(StartUp());
}

Routine gameConfigs::TenSeconds() {
    co_await Wait::Seconds(10.0);
    // The flag is set whether or not a document has come. From then on loadmenusomedelay no longer
    // loads the menu scene.
    Shared(world()).LoadedNextScene = true;
}

Routine gameConfigs::StartUp() {
    PrefStore& prefs = PrefsOf(world());
    if (!prefs.HasKey(keys::kFirstTimeInstall)) {
        // The key is written before the report is sent, so the install is not reported again on a
        // later run even if this request fails.
        prefs.SetString(keys::kFirstTimeInstall, "true");
        installstore();
    }
    if (gameName == "yourgamename") {
        Warn("Kelvotm game name is not set");
        jarToast("Check: Game name Not mentioned..");
    }
    if (testingBuild) jarToast("Check: Its Only For Testing, Not a Release Build, All Ads are ON");
    // The id selects the element to read, so 1 leads to "g1". The fallback must be in place before
    // the document is parsed.
    if (gameXML_ID == 0) {
        gameXML_ID = 1;
        Warn("Kelvotm xml id is not set; using 1");
        jarToast("Check: Xml ID not Mentioned.");
    }
    std::shared_ptr<WebRequest> doc = Net(world()).GetText(xmlPaths3);
    // Without network a request fails at once: go on in this frame rather than the next.
    if (!doc->IsDone()) co_await *doc;
    std::string error = doc->error();
    // A document that downloads well but is refused gets an error text too, and so takes the same
    // backup route as a failed download.
    if (error.empty() && !xmlparseNSetData(doc->text())) error = "the document from " + xmlPaths3 + " was not applied";
    std::string packedError;
    // The packed copy is read before the backup routine can need it.
    packedLoaded_ = ReadTextResource(ContentDirOf(world()), xmlNameInResouse, packed_, packedError);
    if (!error.empty()) {
        LogOf(world()).Info("Orrin XMl S3 ERROR111: " + error);
        StartRoutine(Backup());
    }
    if (!packedLoaded_) {
        LogOf(world()).Info("Kelvotm " + packedError);
        jarToast("Check: Not Found " + xmlNameInResouse + " XML in Resource");
    }
}

Routine gameConfigs::Backup() {
    std::shared_ptr<WebRequest> doc = Net(world()).GetText(backupLink);
    if (!doc->IsDone()) co_await *doc;
    std::string error = doc->error();
    if (error.empty()) {
        LogOf(world()).Info("Kelvotm xml is loading from backup path");
        // Success ends the routine here; a refused document gets an error text and falls through
        // to the packed copy.
        if (xmlparseNSetData(doc->text())) co_return;
        error = "the document from " + backupLink + " was not applied";
    }
    LogOf(world()).Info("Orrin XMl Backup ERROR22: " + error);
    // Two characters or fewer cannot hold the root element the reader demands, so such a text is
    // not tried.
    if (packedLoaded_ && packed_.size() > 2) {
        if (!xmlparseNSetData(packed_)) LogOf(world()).Error("Kelvotm the packed configuration copy is not usable");
    }
}

bool gameConfigs::xmlparseNSetData(const std::string& text) {
    GameConfigsShared& shared = Shared(world());
    // True tells the caller that a configuration is in place, which stops it from trying further
    // sources. Applying a second document would append its actions to the page lists again and
    // could schedule another menu load.
    if (shared.documentApplied) {
        LogOf(world()).Info("Kelvotm a configuration document was already applied in this run");
        return true;
    }
    ImageLoader* presenter = ImageLoader::mee(world());
    ConfigDocument doc;
    std::string error;
    // Everything that can refuse the document is checked here, before shared state changes.
    // Without a presenter the landscape picture is asked for.
    if (!ReadConfigDocument(text, gameXML_ID, testingBuild, presenter && presenter->isPortraitGame, doc, error)) {
        LogOf(world()).Warning("Kelvotm configuration document refused: " + error);
        return false;
    }
    // Set ahead of the effects below, so a handler among them that came back into this method
    // would return early.
    shared.documentApplied = true;
    xmlDoc = doc.xml;
    // The document can turn the advertisement on but not off: a needMenuAd set on the component
    // stays, together with its own menuAdImgPath.
    if (doc.needMenuAd) {
        needMenuAd = true;
        menuAdImgPath = doc.menuAdImg;
        shared.menuAdClickLink = doc.menuAdLink;
        LogOf(world()).Info("menu link to " + doc.menuAdLink);
    }
    if (needMenuAd && presenter) presenter->loadImageForMenuAd(doc.st[0], menuAdImgPath);
    // For st="7_13_2r" the field "13" puts the chart action on the menu and level-complete lists,
    // and "2r" puts the other action on the in-game list and turns rotation on. A "0" here means
    // no chart pages, except that a testing build still gets the menu page.
    if (doc.st[1] != "0") {
        checkpages(doc.st[1], shared.ACTION_Chart);
    } else if (testingBuild) {
        checkpages("1", shared.ACTION_Chart);
    }
    checkpages(doc.st[2], shared.ACTION_Admob);
    PrefStore& prefs = PrefsOf(world());
    // Defaults are written only for absent keys, so a choice stored in an earlier run survives.
    if (!prefs.HasKey(keys::kNoAdsData)) prefs.SetString(keys::kNoAdsData, "false");
    if (!prefs.HasKey(keys::kRated)) prefs.SetString(keys::kRated, "false");
    // Without a menu advertisement the menu load is started from here, delayed by
    // menuLevelLoadTime, or by 1 when there is no presenter. A delay of zero or less loads it in
    // this call.
    if (!needMenuAd) {
        float delay = presenter ? static_cast<float>(presenter->menuLevelLoadTime) : 1.f;
        if (delay > 0.f) {
            Invoke("loadmenusomedelay", delay);
        } else {
            loadmenusomedelay();
        }
    }
    shared.playStoreVersion = doc.gameVersion;
    Display(world()).SetFullScreen(doc.fullScreen);
    shared.LcAdDelay = doc.lcAdDelay;
    shared.LfAdDelay = doc.lfAdDelay;
    // A text of one character or none is ignored, and the component's own rateText stays.
    if (doc.hasRateText && doc.rateText.size() > 1) rateText = doc.rateText;
    // The exit page and the event's subscribers come last, so they find the version, delays and
    // rate text already set.
    if (ExitPageImage* exit = ExitPageImage::Shared(world()).obj.get()) exit->init();
    if (shared.DownloadXMLEvent.count() > 0) shared.DownloadXMLEvent.Raise();
    return true;
}

void gameConfigs::loadmenusomedelay() {
    GameConfigsShared& shared = Shared(world());
    // The flag closes the way after the first pass, so repeated calls start one load at most. The
    // ten-second routine sets the same flag and can close it earlier.
    if (!shared.LoadedNextScene) {
        ImageLoader* presenter = ImageLoader::mee(world());
        std::string scene = presenter ? presenter->menuLevelName : "";
        auto handle = ScenesOf(world()).LoadSceneAsync(scene);
        if (presenter) presenter->AsyncOperationObj = handle;
    }
    shared.LoadedNextScene = true;
}

// ---- interstitial pages

void gameConfigs::checkpages(std::string codes, std::string action) {
    GameConfigsShared& s = Shared(world());
    // Each character is handled on its own: "13" fills two lists, "11" adds the action twice to
    // the menu list, and characters without a case, such as '0', are passed over.
    for (char c : codes) {
        switch (c) {
            case '1':
                Append(s.MENUfs, action);
                break;
            case '2':
                Append(s.INGAMEfs, action);
                break;
            case '3':
                Append(s.LEVELCOMPLETEfs, action);
                break;
            case '4':
                Append(s.LEVELFAILfs, action);
                break;
            case '5':
                Append(s.OTHERSfs, action);
                break;
            case 'r':
                needAdRotation = true;
                break;
            default:
                break;
        }
    }
}

void gameConfigs::loadAdmobForMenu() {
    GameConfigsShared& s = Shared(world());
    // firstTimeAdmob is shared with runActions, so whichever gets there first makes the one
    // LOADADMOB call. While the stored no-ads value is "true" the flag stays set, and a later call
    // can still load if that value changes.
    if (!s.firstTimeAdmob || PrefsOf(world()).GetString(keys::kNoAdsData) == "true") return;
    Native(world()).CallStatic(native::kMainActivity, "LOADADMOB");
    LogOf(world()).Info("kelvatm requesteddd admob...");
    s.firstTimeAdmob = false;
}

void gameConfigs::runActions(std::string page, int levelNumber) {
    GameConfigsShared& s = Shared(world());
    // Recorded before the dispatch, so handlers of the page message can read the level. A page
    // that matches no branch changes nothing else.
    s.currentLevelNumberU5 = levelNumber;
    PrefStore& prefs = PrefsOf(world());
    Log& log = LogOf(world());
    if (page == s.MENU_page) {
        // The check comes before the block below clears the flag. With advertisements turned off
        // the flag stays set, so the check repeats on each menu visit.
        if (s.firstTimeAdmob) {
            std::string app = Native(world()).CallStatic(native::kMainActivity, "getVersionName");
            double store = 0.0, mine = 0.0;
            if (ParseDecimal(s.playStoreVersion, store) && ParseDecimal(app, mine)) {
                log.Info("Kelvotm versions " + ShortNumber(store) + ">" + ShortNumber(mine));
                // The outcome reaches only the log: store "1.5" against app "1.4" writes this
                // line, while equal versions do not.
                if (store > mine) log.Info("Kelvotm Update version Now..");
            } else {
                // "1.2.3" is no decimal number: such versions are not compared.
                log.Info("Kelvotm versions not comparable: store \"" + s.playStoreVersion + "\", app \"" + app + "\"");
            }
        }
        if (s.firstTimeAdmob && prefs.GetString(keys::kNoAdsData) != "true") {
            Native(world()).CallStatic(native::kMainActivity, "LOADADMOB");
            s.firstTimeAdmob = false;
        }
        std::string referrer = Native(world()).CallStatic(native::kMainActivity, "getReferrernow");
        // The referrer is sent ahead of the advertisement event, so a handler of the second
        // message can rely on the first having gone out.
        SendMessage(world(), object(), "myreferrer", referrer);
        SendMessage(world(), object(), "onMenuPageAdEvent");
    } else if (page == s.INGAME_page) {
        log.Info("kelvatm in Inmgame_________________");
        SendMessage(world(), object(), "onIngamePageEvent");
    } else if (page == s.LEVELCOMPLETE_page) {
        log.Info("kelvatm in LEVELCOMPLETE_page_____________________");
        SendMessage(world(), object(), "onLevelCompletePageAdEvent");
        // The reset follows the message, so a handler that runs during the send can still read how
        // often the level was failed before.
        prefs.SetInt(keys::LevelFailCount(levelNumber), 0);
    } else if (page == s.LEVELFAIL_page) {
        std::string key = keys::LevelFailCount(levelNumber);
        // The failure is counted before its message goes out: after two earlier failures a handler
        // reads 3. An absent key counts as 0.
        prefs.SetInt(key, prefs.GetInt(key, 0) + 1);
        log.Info("kelvatm in LEVELFAIL_page__________________");
        SendMessage(world(), object(), "onLevelFailPageAdEvent");
    } else if (page == s.OTHER_page) {
        log.Info("kelvatm in OTHERS_page__________________");
        SendMessage(world(), object(), "onOthersPageAdEvent");
    }
}

// ---- tracking

Routine gameConfigs::Report(std::string url, std::function<void(const WebRequest&)> done) {
    // The routine owns its copies of url and done, because the caller's objects may be gone by the
    // time the wait ends.
    std::shared_ptr<WebRequest> r = Net(world()).GetText(url);
    co_await *r;
    // The callback is given failed requests as well as successful ones, so it has to test ok()
    // itself.
    if (done) done(*r);
}

void gameConfigs::SendReport(const std::string& url, std::function<void(const WebRequest&)> done) {
    StartRoutine(Report(url, std::move(done)));
}

void gameConfigs::installstore() {
    std::string host = GameSettings(world()).GetString(services::kTrackingHost);
    std::string url = BuildUrl(host, "/gamedownload/installcount.php", {{"gamesid", Shared(world()).gamePackageID}});
    // The callback runs after this method has returned, so it holds a pointer to the world rather
    // than references to locals.
    World* w = &world();
    SendReport(url, [w](const WebRequest& r) {
        if (r.ok()) {
            LogOf(*w).Info("kelvatm stored install to server..");
        } else {
            LogOf(*w).Info("Error at install to server.." + r.error());
        }
    });
}

void gameConfigs::clickstorePHP(std::string target, std::string kind) {
    std::string host = GameSettings(world()).GetString(services::kTrackingHost);
    std::string url =
        BuildUrl(host, "/gamedownload/click.php",
                 {{"click_from", Shared(world()).gamePackageID}, {"click_to", target}, {"click_type", kind}});
    World* w = &world();
    // target and kind are captured by value because the log line needs them once the request has
    // ended.
    SendReport(url, [w, target, kind](const WebRequest& r) {
        if (r.ok()) {
            LogOf(*w).Info("kelvatm stored click to server.." + target + " " + kind);
        } else {
            LogOf(*w).Info("Error at click to server.." + r.error());
        }
    });
}

// ---- the native side

void gameConfigs::jarclass(std::string method, std::string message) {
    Native(world()).CallStatic(native::kMainActivity, method, {message});
    LogOf(world()).Info("JarClass Method=" + method + " LogMsg=" + message);
}

void gameConfigs::jarToast(std::string message) { jarclass("showOrrinMsg", std::move(message)); }
void gameConfigs::shareWhatsapp(std::string message) { jarclass("shareWhatsapp", std::move(message)); }
void gameConfigs::shareTwitter(std::string message) { jarclass("shareTwitter", std::move(message)); }
void gameConfigs::shareFBMessenger(std::string message) { jarclass("shareFBMessenger", std::move(message)); }

void gameConfigs::sendGmailFeebBack(std::string subject, std::string text) {
    Native(world()).CallStatic(native::kMainActivity, "sendGmail", {subject, text});
}

void gameConfigs::usePromoCode(std::string message, std::string code) {
    // The native prompt answers by the message "onPromoCode" to this object, now or later.
    std::string answer = askPromoCode(message, code);
    // A non-empty answer is already the reply and is forwarded under the same message name, so
    // both ways of answering end in the same handler. An empty one sends nothing.
    if (!answer.empty()) SendMessage(world(), object(), "onPromoCode", Value(answer));
}

std::string gameConfigs::askPromoCode(const std::string& message, const std::string& code) {
    return Native(world()).CallStatic(native::kMainActivity, "showPromoCode", {message, code});
}

bool gameConfigs::isGameInstalled(const std::string& packageId) {
    // Any answer but the exact text "true", an empty one included, counts as not installed.
    return Native(world()).CallStatic(native::kMainActivity, "isInstalled", {packageId}) == "true";
}

bool gameConfigs::subscribeCheck() {
    std::string answer = Native(world()).CallStatic(native::kMainActivity, "getEmailNow");
    std::string lower = answer;
    // Only a copy is lowered, by ASCII range and so without regard to the locale: "NO" and "No"
    // both match "no", while the stored address keeps its capitals.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "no") return false;
    Shared(world()).myEmailJava = answer;
    return true;
}

void gameConfigs::subscribeMeNow(std::string address, bool confirmed) {
    // Only the length is tested. A text under five characters asks for an address whatever
    // confirmed says, and a longer one without confirmation shows nothing.
    if (address.size() < 5) {
        jarToast(Localise(world()).TextOr("toast.email", "Please Enter Email Address"));
    } else if (confirmed) {
        jarToast(Localise(world()).TextOr("toast.subscribed", "Subscribed Successfully...!"));
    }
}

// Operations are registered under text names. xmlparseNSetData also starts loadmenusomedelay by
// its name, so renaming that method means changing the text in both places.
void gameConfigs::Reflect(TypeInfo<gameConfigs>& t) {
    t.Base<Behaviour>()
        .Field("testingBuild", &gameConfigs::testingBuild)
        .Field("gameXML_ID", &gameConfigs::gameXML_ID)
        .Field("xmlPaths3", &gameConfigs::xmlPaths3)
        .Field("backupLink", &gameConfigs::backupLink)
        .Field("xmlNameInResouse", &gameConfigs::xmlNameInResouse)
        .Field("gameName", &gameConfigs::gameName)
        .Field("description", &gameConfigs::description)
        .Field("rateText", &gameConfigs::rateText)
        .Field("needMenuAd", &gameConfigs::needMenuAd)
        .Field("menuAdImgPath", &gameConfigs::menuAdImgPath)
        .Field("needAdRotation", &gameConfigs::needAdRotation)
        .Operation("loadmenusomedelay", &gameConfigs::loadmenusomedelay)
        .Operation("checkpages", &gameConfigs::checkpages)
        .Operation("runActions", &gameConfigs::runActions)
        .Operation("loadAdmobForMenu", &gameConfigs::loadAdmobForMenu)
        .Operation("installstore", &gameConfigs::installstore)
        .Operation("clickstorePHP", &gameConfigs::clickstorePHP)
        .Operation("jarclass", &gameConfigs::jarclass)
        .Operation("jarToast", &gameConfigs::jarToast)
        .Operation("shareWhatsapp", &gameConfigs::shareWhatsapp)
        .Operation("shareTwitter", &gameConfigs::shareTwitter)
        .Operation("shareFBMessenger", &gameConfigs::shareFBMessenger)
        .Operation("sendGmailFeebBack", &gameConfigs::sendGmailFeebBack)
        .Operation("usePromoCode", &gameConfigs::usePromoCode)
        .Operation("subscribeMeNow", &gameConfigs::subscribeMeNow);
}

}  // namespace rq
