#pragma once
// The configuration service of the start-up scene: reports the first install, fetches the
// configuration document (primary, backup, then the packed copy), applies one per run, records
// the pages that want interstitials, and loads the menu when no menu advertisement is wanted.
// Its object survives scene loads; a copy in a reloaded start-up scene removes itself at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Routine.h"
#include "platform/net/XmlDocument.h"
#include "services/ConfigDocument.h"

namespace rq {

class WebRequest;
class gameConfigs;

// What the configuration service shares for the whole run.
struct GameConfigsShared {
    bool LoadedNextScene = false;
    std::string menuAdClickLink;
    std::string gamePackageID = "com.qorvagames.roadquesta";
    std::string playStoreVersion = "0.1";
    float LcAdDelay = 1.3f;
    float LfAdDelay = 0.7f;
    Notification<> DownloadXMLEvent;
    bool documentApplied = false;  // at most one document per run

    // Interstitial pages.
    std::string MENU_page = "menupage";
    std::string INGAME_page = "ingamepage";
    std::string LEVELCOMPLETE_page = "levelcompletpage";
    std::string LEVELFAIL_page = "levelfailpage";
    std::string OTHER_page = "otherspage";
    std::string ACTION_Admob = "Actionadmob";
    std::string ACTION_Chart = "Actionchartboost";
    std::string ACTION_Promo = "Actionpromo";
    std::vector<std::string> MENUfs, INGAMEfs, LEVELCOMPLETEfs, LEVELFAILfs, OTHERSfs;
    bool firstTimeAdmob = true;
    int currentLevelNumberU5 = 0;

    std::string myEmailJava;
    Ref<gameConfigs> survivor;  // the service that keeps living across scenes
};

class gameConfigs : public Behaviour {
public:
    // Scene settings.
    bool testingBuild = true;
    int gameXML_ID = 0;
    std::string xmlPaths3 = "s3bucketpath/allcomman.xml";
    std::string backupLink = "yourcompanypath/allcomman.xml";
    std::string xmlNameInResouse = "allcommon";
    std::string gameName = "yourgamename";
    std::string description;
    std::string rateText = "Please rate us in the Play Store. ";

    // Run time.
    bool needMenuAd = false;
    std::string menuAdImgPath;
    bool needAdRotation = false;
    XmlDocument xmlDoc;

    static gameConfigs* mee(World& world);
    static GameConfigsShared& Shared(World& world);

    // Applies one document text; false (and nothing applied) when it is not a usable document.
    bool xmlparseNSetData(const std::string& text);
    void loadmenusomedelay();

    // Interstitial pages.
    void checkpages(std::string codes, std::string action);
    void runActions(std::string page, int levelNumber);
    void loadAdmobForMenu();

    // Tracking and the native side.
    void installstore();
    void clickstorePHP(std::string target, std::string kind);
    void jarclass(std::string method, std::string message);
    void jarToast(std::string message);
    void shareWhatsapp(std::string message);
    void shareTwitter(std::string message);
    void shareFBMessenger(std::string message);
    void sendGmailFeebBack(std::string subject, std::string text);
    void usePromoCode(std::string message, std::string code);
    // The native prompt's immediate answer ("" when it answers later by message).
    std::string askPromoCode(const std::string& message, const std::string& code);
    bool isGameInstalled(const std::string& packageId);
    bool subscribeCheck();
    void subscribeMeNow(std::string address, bool confirmed);

    // A tracking request sent without waiting; `done` runs with the finished request.
    void SendReport(const std::string& url, std::function<void(const WebRequest&)> done);
    // True when this copy found a surviving service and is removing itself.
    bool duplicate() const { return duplicate_; }

    static void Reflect(TypeInfo<gameConfigs>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine TenSeconds();
    Routine StartUp();
    Routine Backup();
    Routine Report(std::string url, std::function<void(const WebRequest&)> done);
    void Warn(const std::string& line);
    bool duplicate_ = false;
    bool packedLoaded_ = false;
    std::string packed_;
};

void RegisterServicesComponents(TypeRegistry& types);

}  // namespace rq
