#pragma once
// The main menu's side of the cross-promotion: the more-games panel (pictures and names of the
// maker's games, each opening its store page), the new games a player can install for a reward
// and claim, the try-game icon, promo codes, sharing, feedback mail and the e-mail field. Every
// button calls one operation here, which hands it to the surviving promotion services; without
// them (the menu opened on its own, no document) the panel shows what it has and does nothing.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rq {

class Image;
class InputField;
class RawImage;
class Text;

class PromoPanel : public Behaviour {
public:
    // One slot per shown game: the slot object, its picture and its name, in document order.
    std::vector<Ref<Object>> gameSlots;
    std::vector<Ref<RawImage>> gamePictures;
    std::vector<Ref<Text>> gameNames;
    std::vector<Ref<Object>> newGameSlots;
    std::vector<Ref<RawImage>> newGamePictures;
    std::vector<Ref<Text>> newGameNames;
    Ref<Object> emptyNote;  // shown while there are no games to list
    Ref<Image> tryGameIcon;
    Ref<Object> tryGameButton;
    Ref<InputField> emailField;
    Ref<InputField> promoCodeField;

    void OpenGame(int index);
    void InstallNewGame(int index);
    void TryGame();
    void Claim();
    void PromoCode();
    void Share();
    void Feedback();
    void Subscribe();
    void AllGames();
    void Refresh();

    // The shown name of a package: its last part, words split at "_" and capitalised.
    static std::string GameTitle(const std::string& packageId);

    static void Reflect(TypeInfo<PromoPanel>& t);

protected:
    void Start() override;
    void Update() override;

private:
    bool BuildOnce();  // true when it built the lists now
    size_t shownPictures_ = static_cast<size_t>(-1);
    int shownBuild_ = -1;  // the build of the lists shown
    bool iconShown_ = false;
};

}  // namespace rq
