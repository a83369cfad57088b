#include "platform/device/Culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace rq {

namespace {

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Dates in the Gregorian calendar with Latin digits, whatever the culture prefers, as the game's
// clock texts always were.
icu::Locale DateLocale(const icu::Locale& base) {
    icu::Locale locale(base);
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    status = U_ZERO_ERROR;
    locale.setKeywordValue("numbers", "latn", status);
    return locale.isBogus() ? base : locale;
}

icu::UnicodeString PatternOf(icu::DateFormat* format) {
    icu::UnicodeString pattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
    return pattern;
}

// Newer CLDR data puts a narrow no-break space before AM/PM; the game's texts use a plain space.
icu::UnicodeString PlainSpaces(icu::UnicodeString pattern) {
    pattern.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x202F)), icu::UnicodeString(u' '));
    return pattern;
}

// The short date shows the full year ("12/23/2026"), so a two-letter year field outside quoted text
// becomes four letters.
icu::UnicodeString FourDigitYear(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
            out.append(c);
            ++i;
            continue;
        }
        if (!quoted && c == u'y') {
            int32_t run = 0;
            while (i + run < pattern.length() && pattern.charAt(i + run) == u'y') ++run;
            out.append(icu::UnicodeString(u"yyyyyyyy", run == 2 ? 4 : run));
            i += run;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::UnicodeString& pattern, const icu::Locale& locale) {
    if (pattern.isEmpty()) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // The std::tm fields are shown as they are; treating them as UTC keeps time zones out of it.
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
}

std::string Symbol(const icu::DecimalFormatSymbols& symbols, bool valid,
                   icu::DecimalFormatSymbols::ENumberFormatSymbol which, char fallback) {
    std::string text;
    if (valid) text = Utf8(symbols.getSymbol(which));
    if (text.empty()) text.push_back(fallback);
    return text;
}

std::string EnvLocaleName(const EnvLookup& env) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = env(variable);
        if (!value || value->empty()) continue;
        // The first one set decides, as in the C library: LC_ALL=C means no culture even with LANG set.
        std::string name = value->substr(0, value->find_first_of(".@"));
        if (name.empty() || name == "C" || name == "POSIX") return {};
        return name;
    }
    return {};
}

std::string FormatDate(icu::SimpleDateFormat* format, const std::tm& local) {
    std::tm fields = local;
    const std::time_t seconds = timegm(&fields);
    if (!format) {
        char buffer[64];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &fields);
        return buffer;
    }
    icu::UnicodeString text;
    format->format(static_cast<UDate>(seconds) * 1000.0, text);
    return Utf8(text);
}

}  // namespace

namespace {

// ICU takes any well-formed name and quietly formats with its root data when it has none for
// it; a culture is known only when ICU has data for its language.
bool KnownToIcu(const icu::Locale& locale) {
    const char* language = locale.getLanguage();
    if (!language || !*language) return false;
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(available[i].getLanguage(), language) == 0) return true;
    return false;
}

}  // namespace

struct Culture::DateFormats {
    std::unique_ptr<icu::SimpleDateFormat> fullDateShortTime;
    std::unique_ptr<icu::SimpleDateFormat> shortDate;
    std::unique_ptr<icu::SimpleDateFormat> shortTime;
};

Culture::Culture(const std::string& name) : name(name) {
    // ICU cannot build formatters for a name it cannot parse at all (it crashes on them), so such a
    // name falls back to the default culture.
    icu::Locale locale(name.c_str());
    if (locale.isBogus() || !KnownToIcu(locale)) {
        locale = icu::Locale("en_US");
        fellBack = true;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    const bool haveSymbols = U_SUCCESS(status);
    groupSeparator = Symbol(symbols, haveSymbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, ',');
    minusSign = Symbol(symbols, haveSymbols, icu::DecimalFormatSymbols::kMinusSignSymbol, '-');

    const icu::Locale dateLocale = DateLocale(locale);
    std::unique_ptr<icu::DateFormat> fullDate(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, dateLocale));
    std::unique_ptr<icu::DateFormat> shortDateIcu(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, dateLocale));
    std::unique_ptr<icu::DateFormat> shortTimeIcu(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, dateLocale));
    const icu::UnicodeString fullPattern = PlainSpaces(PatternOf(fullDate.get()));
    const icu::UnicodeString datePattern = FourDigitYear(PlainSpaces(PatternOf(shortDateIcu.get())));
    const icu::UnicodeString timePattern = PlainSpaces(PatternOf(shortTimeIcu.get()));

    dates = std::make_unique<DateFormats>();
    // "f" is the long date, one space, the short time, without ICU's "'at'" glue.
    if (!fullPattern.isEmpty() && !timePattern.isEmpty()) {
        dates->fullDateShortTime =
            MakeFormat(icu::UnicodeString(fullPattern).append(u' ').append(timePattern), dateLocale);
    }
    dates->shortDate = MakeFormat(datePattern, dateLocale);
    dates->shortTime = MakeFormat(timePattern, dateLocale);
}

Culture::~Culture() = default;

std::string Culture::DetectName(const std::string& overrideName, const EnvLookup& env) {
    if (!overrideName.empty()) return overrideName;
    std::string name = EnvLocaleName(env);
    return name.empty() ? "en_US" : name;
}

std::string Culture::SystemLanguage(const std::string& languageOverride, const EnvLookup& env) {
    const std::string name = languageOverride.empty() ? DetectName("", env) : languageOverride;
    std::string language = name.substr(0, name.find_first_of("_-.@"));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language.empty() ? "en" : language;
}

std::string Culture::Digits(unsigned long long magnitude, bool negative, int minDigits, bool grouped) const {
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    std::string out = negative ? minusSign : std::string();
    for (size_t i = 0; i < digits.size(); ++i) {
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator;
        out += digits[i];
    }
    return out;
}

namespace {
unsigned long long Magnitude(long long value) {
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}
}  // namespace

std::string Culture::FormatGrouped(long long value) const {
    // A custom format of '#' placeholders only has no digit it must show, so zero prints nothing.
    if (value == 0) return {};
    return Digits(Magnitude(value), value < 0, 1, true);
}

std::string Culture::FormatTwoDigits(int value) const { return Digits(Magnitude(value), value < 0, 2, false); }

std::string Culture::FormatDecimal(long long value) const { return Digits(Magnitude(value), value < 0, 1, false); }

std::string Culture::FormatFixed0(double value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? minusSign + "\u221E" : "\u221E";
    // std::round takes halves away from zero, and the halves of a double are exact, so this is the
    // correctly rounded whole number.
    const double rounded = std::round(value);
    if (rounded == 0.0) return "0";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
    return (rounded < 0 ? minusSign : std::string()) + buffer;
}

std::string Culture::FormatFullDateShortTime(const std::tm& local) const {
    return FormatDate(dates->fullDateShortTime.get(), local);
}

std::string Culture::FormatShortDate(const std::tm& local) const { return FormatDate(dates->shortDate.get(), local); }

std::string Culture::FormatShortTime(const std::tm& local) const { return FormatDate(dates->shortTime.get(), local); }

std::tm Culture::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace rq
