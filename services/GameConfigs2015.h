#pragma once
// The promotion service, on the same surviving object as the configuration service: referrer
// and e-mail reports, answers from the native side, the more-games data and the try-game icon,
// and the claim flow for installing a promoted game.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Routine.h"

namespace rq {

struct Texture;
struct Sprite;

struct GameConfigs2015Shared {
    bool isNewUser = true;
    std::string myrefff;
    std::string currenGame;
    std::vector<std::string> allMoregamesImgData, allMoregamesLinkData;
    std::map<std::string, std::shared_ptr<Texture>> MoreGameImages;
    std::vector<std::string> allFreegamesImgData, allFreegamesLinkData;
    std::map<std::string, std::shared_ptr<Texture>> FreeGameImages;
    std::string DownLoadFreegameImg, DownLoadFreegameData;
    std::shared_ptr<Texture> DownLoadFreegamePicture;  // the featured game's picture, once it came
    std::string DownLoadFreegamePictureOf;             // the address that picture is (being) loaded from
    std::string MoreGamesPngLocation;
    Notification<> ClaimedSuccessEvent;
    std::map<std::string, int> pictureAttempts;  // picture address -> downloads tried in this run
    std::set<std::string> picturesLoading;       // picture slots with a download or a back-off under way
    bool moreGamesBuilt = false;                 // setMoreGames has read a document in this run
    int moreGamesBuilds = 0;                     // how often it has, so screens see a rebuild
};

class GameConfigs2015 : public Behaviour {
public:
    // A failed picture is asked for again after 1 s, then 2, 4 ... up to 60 s, at most this often a
    // run, however often the data is rebuilt. The try-game icon counts too.
    static constexpr int kMaxPictureAttempts = 5;
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 60.0;

    std::shared_ptr<Sprite> IconSprite;
    std::string IconBundleID = "com.ravudezezezevev.glimtor";
    bool IsNeedMenuTryGame = true;
    bool processingRef = false;

    static GameConfigs2015* mee(World& world);
    static GameConfigs2015Shared& Shared(World& world);

    // Messages by name on the object "GameConfigs2015".
    void OnRateClicked(std::string answer);
    void onPromoCode(std::string answer);
    void OnEmail(std::string address);
    void myreferrer(std::string referrer);
    void finishedSharingEvent(std::string error);
    void HandleauthenticationFailedEvent(std::string reason);
    void authenticationSucceededEvent(std::string any);
    void loadSnapshotFailedEvent(std::string error);
    void saveSnapshotSucceededEvent();
    void saveSnapshotFailedEvent(std::string error);
    void Nothing() {}

    // For controls and screens.
    void setMoreGames();
    // Builds the more-games data from the applied document once a run (true when it did now); the
    // menu's screens call it while they are up, as the document may come late.
    static bool BuildMoreGamesOnce(World& world);
    void share();
    void moreGames();
    void downLoadNewGame();
    bool cliamNow();
    void claimNow() { cliamNow(); }
    void trythis();

    // The store page of a package, and the picture address of a package in the pictures folder
    // ("" when the package id has fewer than three parts or the folder is not a web address).
    std::string getLinkToUrl(const std::string& packageId);
    std::string getPngUrl(const std::string& packageId);

    bool duplicate() const { return duplicate_; }
    static void Reflect(TypeInfo<GameConfigs2015>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    void ReportReferrer(const std::string& value);
    void ReportEmail(std::string address);
    // `slot` names where the picture goes: one download or back-off per slot at a time.
    Routine LoadPicture(std::string address, std::string slot,
                        std::function<void(const std::shared_ptr<Texture>&)> loaded);
    void LoadPromotedPicture(const std::string& address, const std::string& key, bool moreGames);
    Routine SetMenuTryGame();
    bool duplicate_ = false;
};

}  // namespace rq
