#include "framework/data/i18n_config.h"

#include "framework/data/data_reader.h"

const std::array<I18nConfig::Column, 18> I18nConfig::kColumns = {{
    {"key", &I18nDefine::key},
    {"ara", &I18nDefine::ara},
    {"cht", &I18nDefine::cht},
    {"de", &I18nDefine::de},
    {"en", &I18nDefine::en},
    {"en2", &I18nDefine::en2},
    {"fra", &I18nDefine::fra},
    {"hu", &I18nDefine::hu},
    {"ina", &I18nDefine::ina},
    {"it", &I18nDefine::it},
    {"jp", &I18nDefine::jp},
    {"kor", &I18nDefine::kor},
    {"pt", &I18nDefine::pt},
    {"ru", &I18nDefine::ru},
    {"spa", &I18nDefine::spa},
    {"th", &I18nDefine::th},
    {"vn", &I18nDefine::vn},
    {"zh_ch", &I18nDefine::zh_ch},
}};

I18nConfig I18nConfig::Deserialize(DataReader& reader) {
    const int count = reader.ReadInt32();
    reader.ConsumeData(int64_t{count} * std::ssize(kColumns) * DataReader::sizeInt32);
    I18nConfig table;
    table.m_datas.resize(count);
    for (const Column& column : kColumns) {
        for (I18nDefine& row : table.m_datas) row.*column.text = reader.ReadString();
    }
    for (const I18nDefine& row : table.m_datas) {
        const bool added = table.m_i18nById.emplace(row.key, table.m_i18nById.size()).second;
        if (!added) throw engine::ArgumentError("Two texts have the key " + row.key);
    }
    return table;
}

const I18nDefine* I18nConfig::GetI18nByID(std::string_view id, const I18nDefine* def) {
    if (const auto found = m_i18nById.find(id); found != m_i18nById.end()) return &m_datas[found->second];
    if (!def) TableLogger.ErrorLine("GetI18nByID failed, ID: {0}", id);
    return def;
}
