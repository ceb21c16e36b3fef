/*
 * One table serves two searches, both from the top: from a locale to its language, and from a
 * language to its name. A locale is cut down to its language and country before it is compared,
 * and what fits no row is unknown in either search.
 */
#include "engine/platform/system_language.h"

namespace engine {
namespace {

struct Row {
    std::string_view locale;
    SystemLanguage language;
    std::string_view name;
};

using enum SystemLanguage;

/// The first row that fits a locale wins, so a country stands ahead of its language.
constexpr Row kRows[] = {
    {"zh_CN", ChineseSimplified, "ChineseSimplified"},
    {"zh_SG", ChineseSimplified, "ChineseSimplified"},
    {"zh_TW", ChineseTraditional, "ChineseTraditional"},
    {"zh_HK", ChineseTraditional, "ChineseTraditional"},
    {"zh", Chinese, "Chinese"},
    {"ar", Arabic, "Arabic"},
    {"nl", Dutch, "Dutch"},
    {"en", English, "English"},
    {"C", English, "English"},
    {"POSIX", English, "English"},
    {"fr", French, "French"},
    {"de", German, "German"},
    {"id", Indonesian, "Indonesian"},
    {"it", Italian, "Italian"},
    {"ja", Japanese, "Japanese"},
    {"ko", Korean, "Korean"},
    {"pl", Polish, "Polish"},
    {"pt", Portuguese, "Portuguese"},
    {"ru", Russian, "Russian"},
    {"es", Spanish, "Spanish"},
    {"th", Thai, "Thai"},
    {"tr", Turkish, "Turkish"},
    {"uk", Ukrainian, "Ukrainian"},
    {"vi", Vietnamese, "Vietnamese"},
};

}  // namespace

// Rows that share a language, as three do for English, must agree on the name, since the first one
// found answers.
std::string_view NameOf(SystemLanguage language) {
    for (const Row& row : kRows) {
        if (row.language == language) return row.name;
    }
    return "Unknown";
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // Drops encoding and modifier, then the country: "zh_TW.UTF-8" gives "zh_TW" and "zh". The row
    // "zh_TW" is met before "zh", so the answer is ChineseTraditional.
    const std::string_view withCountry = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = withCountry.substr(0, withCountry.find('_'));
    for (const Row& row : kRows) {
        if (row.locale == withCountry || row.locale == language) return row.language;
    }
    return Unknown;
}

}  // namespace engine
