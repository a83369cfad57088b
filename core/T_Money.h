#pragma once
// The wallet of the garage and menu scenes, and the place where rewards are paid: rewarded
// videos, the publisher's social pages and the free-car offer. The wallet balance is kept under
// the scene's own key; several rewards also credit the car shop's "PlayerCoins" through the
// template's main-menu handler.

#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class Text;
class AudioSource;

class T_Money : public Behaviour {
public:
    int totalMoney = 0;
    std::string totalMoneyKey;  // never "PlayerCoins": rewards credit both in one go
    int counter = 0;            // rewarded videos towards the free car, mirrors "red count"
    Ref<Text> totalMoneyText;
    Ref<Text> vieved;
    Ref<Object> neterror;
    Ref<Object> showOfferWindow;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> buyClip;
    std::shared_ptr<AudioClip> errorClip;
    Ref<Object> buyDet;
    Ref<Object> txt1;
    Ref<Object> txt2;
    Ref<Object> txt3;
    Ref<Object> txt4;
    Ref<Object> txt5;
    Ref<Object> txt6;
    Ref<Object> txt7;
    Ref<Object> txt8;
    Ref<Object> txt9;
    Ref<Object> txt10;
    Ref<Object> txt11;
    Ref<Object> txt12;
    Ref<Object> txt13;
    Ref<Object> txt14;
    Ref<Object> txt15;
    Ref<Object> txt16;
    Ref<Object> txt17;
    Ref<Object> txt18;
    Ref<Object> txt19;
    Ref<Object> txt20;
    Ref<Object> txt21;
    Ref<Object> txt22;
    Ref<Object> txt23;
    Ref<Object> cosialoff;   // Instagram
    Ref<Object> cosialoff1;  // VK
    Ref<Object> cosialoff2;  // Facebook
    Ref<Object> cosialoff3;  // YouTube

    static T_Money* Instance(World& world);

    int GetMoney() const { return totalMoney; }
    void SetMoney(int value);
    void ChangeMoney(int value) { SetMoney(value); }
    void UpdateDisplay();
    void PlayAudio(int id);
    void txtPriceOff();

    void Pulcha();
    void Pulcha1();
    void PulchaGarage();
    void subscribeads();
    void PulchaGarageMoney();
    void subscribeInstagram();
    void subscribeVK();
    void subscribeFB();
    void subscribeYOUTUBE();
    void besplatnoPoluchi();
    void besplatnoWatch(Ref<Object> unused);

    static void Reflect(TypeInfo<T_Money>& t);

protected:
    void Start() override;

private:
    void Store();
    void Add(int value);  // credit, refresh, store
    bool AdvertReadyOrNotice();
    void ShowNetError();
    void TakeSocialReward(const char* flagKey, Ref<Object>& cover, bool save);
};

}  // namespace rq
