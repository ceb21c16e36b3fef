#include "framework/data/i18n_helper.h"

#include "engine/core/errors.h"
#include "framework/data/path_helper.h"

std::string I18nHelper::GetCurLangFolder(EnumI18nType type) {
    switch (type) {
        case EnumI18nType::kDefault: return "Default/";
        case EnumI18nType::kZh_cn: return "Zh-cn/";
        case EnumI18nType::kEn_us: return "En-us/";
        case EnumI18nType::kAr: return "Ar/";
        case EnumI18nType::kJp: return "Jp/";
        case EnumI18nType::kZh_tw: return "Zh-tw/";
        case EnumI18nType::kBr: return "Br/";
    }
    throw engine::ArgumentError("There is no language " + std::to_string(static_cast<int>(type)));
}

void I18nHelper::SwitchLang(EnumI18nType type) {
    PathHelper::Reload(type);
}
