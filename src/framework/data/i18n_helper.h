#pragma once

#include <string>

enum class EnumI18nType { kDefault = -1, kZh_cn, kEn_us, kAr, kJp, kZh_tw, kBr };

/// The current language, and the folder that holds a language's resources. Main thread only.
class I18nHelper {
public:
    /// Such as "Zh-cn/". Throws `engine::ArgumentError` for a value that is no language.
    static std::string GetCurLangFolder(EnumI18nType type);
    /// Builds the search roots anew for that language, whether or not it has a folder. Nothing is stored.
    static void SwitchLang(EnumI18nType type);

    static inline EnumI18nType s_curLang = EnumI18nType::kDefault;
};
