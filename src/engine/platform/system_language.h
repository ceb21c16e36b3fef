#pragma once

#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

/// The member's name, such as "ChineseSimplified".
std::string_view NameOf(SystemLanguage language);

/// The language of a locale name such as "pt_BR.UTF-8". The plain C locale is English.
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace engine
