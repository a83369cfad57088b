// Number and date texts per culture. Expectations are what ICU's own data gives (the machine's C
// library locales are never consulted), written out so a change of ICU data shows up here.

#include <gtest/gtest.h>

#include <map>

#include "platform/device/Culture.h"

namespace rq {
namespace {

// A no-break space looks like an ordinary one in test output, so it has a name here to keep the
// two apart.
constexpr const char* kNbsp = "\u00A0";  // ICU's Russian group separator

struct NumberCase {
    const char* culture;
    long long value;
    std::string grouped;
};

TEST(Culture, GroupedFormatUsesTheCulturesSeparatorAndPrintsNothingForZero) {
    const std::string ru1234567 = std::string("1") + kNbsp + "234" + kNbsp + "567";
    // The rows 999 and 1000 stand on either side of the first separator. The smallest 64-bit value
    // is written as a subtraction because its digits alone do not fit a long long. It also has no
    // positive counterpart, so formatting it by negating first would overflow.
    const NumberCase cases[] = {
        {"en_US", 1234567, "1,234,567"},
        {"de_DE", 1234567, "1.234.567"},
        {"ru_RU", 1234567, ru1234567},
        {"en_US", 50, "50"},
        {"en_US", 999, "999"},
        {"en_US", 1000, "1,000"},
        {"de_DE", 135000, "135.000"},
        {"en_US", 2147483647, "2,147,483,647"},
        {"en_US", -1234, "-1,234"},
        {"en_US", -9223372036854775807LL - 1, "-9,223,372,036,854,775,808"},
        // '#' placeholders only: .NET prints nothing at all for zero.
        {"en_US", 0, ""},
        {"ru_RU", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Culture(c.culture).FormatGrouped(c.value), c.grouped) << c.culture << " " << c.value;
    }
}

TEST(Culture, PlainFormats) {
    const Culture culture("ru_RU");
    // Two is the least number of digits, not a limit: 123 stays whole. The minus sign is not
    // counted, so -5 becomes "-05".
    const std::pair<int, const char*> twoDigits[] = {{0, "00"},    {5, "05"},   {15, "15"},    {60, "60"},
                                                     {123, "123"}, {-5, "-05"}, {-123, "-123"}};
    for (const auto& [value, text] : twoDigits) EXPECT_EQ(culture.FormatTwoDigits(value), text) << value;

    // Halves round away from zero, not to the even neighbour: 2.5 gives "3" and -2.5 gives "-3".
    // The last value is just under 2.5 and must go down to "2". A negative that rounds to zero
    // loses its sign, and 1e10 shows that the result may exceed a 32-bit int.
    const std::pair<double, const char*> fixed[] = {
        {59.98, "60"},
        {60.0, "60"},
        {0.5, "1"},
        {1.5, "2"},
        {2.5, "3"},
        {-2.5, "-3"},
        {0.49, "0"},
        {-0.3, "0"},
        {1e10, "10000000000"},
        {2.4999999999999996, "2"},
    };
    for (const auto& [value, text] : fixed) EXPECT_EQ(culture.FormatFixed0(value), text) << value;

    // No separators are expected here, even though this culture groups digits in FormatGrouped.
    EXPECT_EQ(culture.FormatDecimal(1234567), "1234567");
    EXPECT_EQ(culture.FormatDecimal(-42), "-42");
    EXPECT_EQ(culture.FormatDecimal(0), "0");
}

struct DateCase {
    const char* culture;
    std::string full;
    std::string shortDate;
    std::string shortTime;
};

// std::tm counts years from 1900 and months from 0, so month 11 is December. tm_wday stays 0,
// which would mean Sunday, so the expected Wednesday has to be worked out from the date. The 42
// seconds must appear in none of the texts.
TEST(Culture, DateAndTimePatterns) {
    std::tm morning{};
    morning.tm_year = 2026 - 1900;
    morning.tm_mon = 11;
    morning.tm_mday = 23;
    morning.tm_hour = 8;
    morning.tm_min = 15;
    morning.tm_sec = 42;
    morning.tm_isdst = -1;
    const DateCase cases[] = {
        {"en_US", "Wednesday, December 23, 2026 8:15 AM", "12/23/2026", "8:15 AM"},
        {"de_DE", "Mittwoch, 23. Dezember 2026 08:15", "23.12.2026", "08:15"},
        {"ru_RU", "среда, 23 декабря 2026 г. 08:15", "23.12.2026", "08:15"},
    };
    for (const auto& c : cases) {
        const Culture culture(c.culture);
        EXPECT_EQ(culture.FormatFullDateShortTime(morning), c.full) << c.culture;
        EXPECT_EQ(culture.FormatShortDate(morning), c.shortDate) << c.culture;
        EXPECT_EQ(culture.FormatShortTime(morning), c.shortTime) << c.culture;
    }

    // Only the clock changes. The hour 20 tells the 12-hour and 24-hour forms apart, and minute 5
    // must keep its leading zero in both.
    std::tm evening = morning;
    evening.tm_hour = 20;
    evening.tm_min = 5;
    EXPECT_EQ(Culture("en_US").FormatShortTime(evening), "8:05 PM");
    EXPECT_EQ(Culture("ru_RU").FormatShortTime(evening), "20:05");
}

// Stands in for the process environment, so the tests neither read nor change the real one. The
// map is copied into the returned function, which can therefore outlive the argument. An unset
// name gives nullopt, while a name set to empty text gives that empty text.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Culture, DetectsTheCultureAndLanguageFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string overrideName;
        std::string culture;
        std::string language;
    };
    // LC_ALL and LC_MESSAGES each win over LANG. An empty LC_ALL is passed over, but "C" counts as
    // set: it ends the search and gives en_US although LANG says Russian. Encoding and modifier
    // are cut off, so "de_DE.UTF-8@euro" becomes "de_DE". A non-empty override beats the
    // environment.
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "", "ru_RU", "ru"},
        {{{"LC_ALL", "uk_UA.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "", "uk_UA", "uk"},
        {{{"LC_MESSAGES", "be_BY"}, {"LANG", "de_DE.UTF-8"}}, "", "be_BY", "be"},
        {{{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8@euro"}}, "", "de_DE", "de"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "", "en_US", "en"},
        {{{"LANG", "C.UTF-8"}}, "", "en_US", "en"},
        {{}, "", "en_US", "en"},
        {{{"LANG", "ru_RU.UTF-8"}}, "de_DE", "de_DE", "de"},
    };
    for (const auto& c : cases) {
        const auto env = FakeEnv(c.env);
        EXPECT_EQ(Culture::DetectName(c.overrideName, env), c.culture) << c.culture;
        EXPECT_EQ(Culture::SystemLanguage(c.overrideName, env), c.language) << c.culture;
    }
    // The language can be overridden on its own.
    EXPECT_EQ(Culture::SystemLanguage("uk", FakeEnv({{"LANG", "en_US.UTF-8"}})), "uk");
    // The override is cut to its language part and put in lower case. The empty environment alone
    // would have given "en".
    EXPECT_EQ(Culture::SystemLanguage("RU_ru", FakeEnv({})), "ru");
}

// A mistyped --culture must not take the game down.
TEST(Culture, NamesIcuCannotParseFallBackToEnUs) {
    std::tm morning{};
    morning.tm_year = 2026 - 1900;
    morning.tm_mon = 11;
    morning.tm_mday = 23;
    morning.tm_hour = 8;
    // Well-formed names of no language ICU has data for too ("xx_QQ"), which ICU itself takes silently.
    for (const std::string& name :
         {std::string("not a locale!!"), std::string(300, 'a'), std::string("xx_QQ"), std::string("qq")}) {
        // Construction has to succeed for these names. The checks below then use the object, so
        // the fallback must leave working number and date formats and not just set the flag.
        const Culture culture(name);
        EXPECT_TRUE(culture.FellBack()) << name;
        EXPECT_EQ(culture.FormatGrouped(1234), "1,234");
        EXPECT_EQ(culture.FormatShortDate(morning), "12/23/2026");
    }
    // A bare language without a region, such as "pt", is accepted as it stands.
    for (const char* known : {"ru_RU", "de_AT", "en_GB", "pt"}) EXPECT_FALSE(Culture(known).FellBack()) << known;
}

}  // namespace
}  // namespace rq
