#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/logger.h"

class DataReader;

/// What the generated tables and their rows have in common.
class IConfig {
public:
    virtual ~IConfig() = default;

    virtual void JustForCahche() {}
};

/// One text in every language; empty where it has no translation.
struct I18nDefine : IConfig {
    std::string key, ara, cht, de, en, en2, fra, hu, ina, it, jp, kor, pt, ru, spa, th, vn, zh_ch;
};

/// The localisation table.
class I18nConfig : public IConfig {
public:
    struct Column {
        std::string_view name;
        std::string I18nDefine::*text;
    };

    /// In the order of the file.
    static const std::array<Column, 18> kColumns;

    /// Reads the body that follows the header. Throws `DataBoundError`, or `ArgumentError` for a repeated
    /// key.
    static I18nConfig Deserialize(DataReader& reader);

    /// In the order of the file.
    const std::vector<I18nDefine>& datas() const { return m_datas; }
    /// The row of that key, else `def`. Without either, an error line goes to `TableLogger`.
    const I18nDefine* GetI18nByID(std::string_view id, const I18nDefine* def = nullptr);

    Logger TableLogger;

private:
    std::vector<I18nDefine> m_datas;
    std::map<std::string, size_t, std::less<>> m_i18nById;
};
