"""The localisation keys of the garage's texts: every label a player reads is a key of
content/localisation/<language>.json; the text written into the scene is the English one, shown
until the localisation fills it in."""
import sys

KEYS = {
    "GARAGE": "garage.title", "BUY CAR": "garage.buycar", "YOUR CAR": "garage.yourcar",
    "MONEY": "garage.money", "COINS": "garage.coins", "EXIT": "garage.exit",
    # the customisation menu and its panels
    "PAINT": "garage.panel.paint", "DECALS & PLATES": "garage.panel.decals", "BUMPERS": "garage.panel.bumpers",
    "HOOD & ROOF": "garage.panel.hoodroof", "STICKERS": "garage.panel.stickers",
    "LIGHTS & NEON": "garage.panel.lights", "MIRRORS & SPOILER": "garage.panel.mirrors", "RIMS": "garage.panel.rims",
    # the families of parts
    "FRONT BUMPER": "garage.family.frontbumper", "REAR BUMPER": "garage.family.rearbumper",
    "SIDE SKIRTS": "garage.family.sideskirts", "HEADLIGHTS": "garage.family.headlights",
    "TAIL LIGHTS": "garage.family.taillights", "HOOD": "garage.family.hood", "ROOF": "garage.family.roof",
    "SPOILER": "garage.family.spoiler", "MIRRORS": "garage.family.mirrors",
    # the parts themselves
    "Fog Lamps": "garage.part.foglamps", "Skid Plate": "garage.part.skidplate", "Bull Bar": "garage.part.bullbar",
    "Stock": "garage.part.stock", "Tow Hitch": "garage.part.towhitch", "Tube Step": "garage.part.tubestep",
    "Sill Covers": "garage.part.sillcovers", "Running Boards": "garage.part.runningboards",
    "Rock Sliders": "garage.part.rocksliders", "Twin Round": "garage.part.twinround", "Square": "garage.part.square",
    "Slim Bars": "garage.part.slimbars", "Corner": "garage.part.corner", "Strips": "garage.part.strips",
    "Flat": "garage.part.flat", "Scoop": "garage.part.scoop", "Vents": "garage.part.vents",
    "Rails": "garage.part.rails", "Basket": "garage.part.basket", "Light Bar": "garage.part.lightbar",
    "None": "garage.part.none", "Stripes": "garage.part.stripes", "Mountain": "garage.part.mountain",
    "Roof Lip": "garage.part.rooflip", "Wing": "garage.part.wing", "Painted": "garage.part.painted",
    "Towing": "garage.part.towing", "Sports": "garage.part.sports", "Steel": "garage.part.steel",
    "Alloy": "garage.part.alloy", "Beadlock": "garage.part.beadlock",
    # paint, decals and neon
    "CAMO": "garage.livery.camo", "STRIPES": "garage.livery.stripes", "CHECKER": "garage.livery.checker",
    "BRUSH PAINT": "garage.brushpaint", "DECALS": "garage.decals",
    "DECAL": "garage.decal", "NUMBER": "garage.racenumber", "NONE": "garage.extra.none",
    "NEON": "garage.neon", "NEON OFF": "garage.neon.off", "CYAN": "garage.neon.cyan",
    "MAGENTA": "garage.neon.magenta", "GREEN": "garage.neon.green",
    # surroundings and maps
    "SHOWROOM": "garage.showroom", "WORKSHOP": "garage.env.workshop", "STUDIO": "garage.env.studio",
    "NIGHT": "garage.env.night", "DRIVE TO": "garage.driveto", "CITY": "garage.map.city",
    "FOREST": "garage.map.forest", "DESERT": "garage.map.desert", "COUNTRYSIDE": "garage.map.countryside",
    # the shop, the offer and the exit question
    "BUY THIS PART?": "garage.shop.title", "Fitted as a preview until you buy it": "garage.shop.hint",
    "BUY": "garage.buy", "CANCEL": "garage.cancel", "NOT ENOUGH MONEY": "garage.offer.title",
    "Watch a video to earn more": "garage.offer.hint", "WATCH VIDEO": "garage.offer.watch",
    "CLOSE": "garage.close", "BACK TO THE MAIN MENU?": "garage.exit.title", "YES": "garage.yes", "NO": "garage.no",
}


def localised(text):
    """The LocalizedText component for a label, or None for texts that are not words (prices, arrows).
    A word without a key is reported, so a new label does not stay English unnoticed."""
    key = KEYS.get(text)
    if key is None:
        if any(c.isalpha() for c in text):
            print("garagegen: warning: text %r has no localisation key" % text, file=sys.stderr)
        return None
    return {"type": "LocalizedText", "fields": {"key": key}}
