#pragma once
// The main menu's share choices: WhatsApp, Twitter and Messenger each get a message with the
// game's name and its store page; "Other" hands the link to the system's own sharing. The
// native side sends the message on; on the desktop it opens the target's web share page.

#include <string>

#include "platform/engine/Component.h"

namespace rq {

class SharePanel : public Behaviour {
public:
    void WhatsApp();
    void Twitter();
    void Messenger();
    void Other();

    // "<game>: <localised invitation> <store page>", or "" without the services.
    std::string Message();

    static void Reflect(TypeInfo<SharePanel>& t);
};

}  // namespace rq
