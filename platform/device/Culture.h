#pragma once
// Number and date texts the way the game shows them in the player's culture, from ICU's own locale
// data (the system's C library locales play no part, so every culture works on every machine).
//
// The number formats follow the .NET formats the game's texts were designed with: ASCII digits
// always, the culture's group separator and minus sign.

#include <ctime>
#include <memory>
#include <string>

#include "platform/device/DataFolder.h"

namespace rq {

class Culture {
public:
    // `name` as "en_US", "de_DE", "ru_RU". A well-formed but unknown name gets ICU's root data; a name
    // ICU cannot parse gets "en_US" (see FellBack()).
    explicit Culture(const std::string& name);
    ~Culture();
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

    // `overrideName` when given, else the environment's locale (LC_ALL, LC_MESSAGES, LANG, with any
    // ".UTF-8" or "@modifier" stripped), else "en_US". "C" and "POSIX" count as not set.
    static std::string DetectName(const std::string& overrideName, const EnvLookup& env = ProcessEnv);

    // The device language as an ISO 639 code ("ru", "uk", "be", "en"): the language part of
    // `languageOverride` when given, else of DetectName("").
    static std::string SystemLanguage(const std::string& languageOverride, const EnvLookup& env = ProcessEnv);

    const std::string& Name() const { return name; }
    // True when ICU could not make sense of the name and "en_US" is used instead.
    bool FellBack() const { return fellBack; }

    // The custom format "###,###,###,###": groups of three with the group separator, no leading
    // zeros. With only '#' placeholders nothing is printed for 0, so 0 gives "" as .NET does.
    std::string FormatGrouped(long long value) const;
    // "{0:00}": at least two digits; -5 gives "-05".
    std::string FormatTwoDigits(int value) const;
    // "f0": rounded to a whole number, halves away from zero; a value that rounds to zero prints "0".
    std::string FormatFixed0(double value) const;
    // Plain decimal.
    std::string FormatDecimal(long long value) const;

    // Dates and times: `local` holds the wall-clock fields to show (as std::localtime gives them).
    // "f": long date and short time, e.g. "Wednesday, December 23, 2026 8:15 AM".
    std::string FormatFullDateShortTime(const std::tm& local) const;
    // "d": short date with a four-digit year, e.g. "12/23/2026".
    std::string FormatShortDate(const std::tm& local) const;
    // "t": short time, e.g. "8:15 AM".
    std::string FormatShortTime(const std::tm& local) const;

    // The device's current local time.
    static std::tm LocalNow();

private:
    struct DateFormats;  // ICU's formatters, kept out of this header

    std::string Digits(unsigned long long magnitude, bool negative, int minDigits, bool grouped) const;

    std::string name;
    bool fellBack = false;
    std::string groupSeparator;
    std::string minusSign;
    std::unique_ptr<DateFormats> dates;
};

}  // namespace rq
