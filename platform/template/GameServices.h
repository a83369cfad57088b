#pragma once
// The device services the game reaches through its world: settings, the link opener and network
// reachability. A world without them gets safe stand-ins on first use (empty settings, a link
// opener that only records, the network reachable), so tests and headless runs never launch a
// browser.

#include "platform/device/DisplayMode.h"
#include "platform/device/ExternalStorage.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NetworkStatus.h"
#include "platform/device/Settings.h"
#include "platform/device/Toasts.h"

namespace rq {

class World;

Settings& GameSettings(World& world);
LinkOpener& Links(World& world);
NetworkStatus& Network(World& world);
// The native side's static methods (desktop backend), recorded; toasts go to `GameToasts`.
NativeBridge& Native(World& world);
Toasts& GameToasts(World& world);
// The full-screen switch; the window backend applies it.
DisplayMode& Display(World& world);
// The game's folder on external storage; a world without one gets a folder of its own under the
// system's temporary folder.
ExternalStorage& Storage(World& world);

// Wires a run: keeps `settings`, opens links for real unless `headless`, takes network
// reachability and the advert ready switch from the settings.
void InstallGameServices(World& world, Settings settings, bool headless);

// Opens the link a setting names; an empty setting is logged and opens nothing.
bool OpenLinkSetting(World& world, const char* settingName);

}  // namespace rq
