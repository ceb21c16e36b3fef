namespace Game {

/// The localisation table, in the language chosen at start-up.
namespace Texts {

I18nConfig@ table;

void Load() {
    DataReader reader(FileHelper::ReadFile(PathHelper::FullPathForFileName("Settings/I18nConfig.bytes").FullPath));
    reader.ReadHeader();
    @table = I18nConfig::Deserialize(reader);
}

/// A key that the table lacks stands for itself.
string Get(const string&in key) {
    I18nDefine@ row = table.GetI18nByID(key);
    if (row is null) return key;
    if (I18nHelper::s_curLang == EnumI18nType::kZh_cn) return row.zh_ch;
    if (I18nHelper::s_curLang == EnumI18nType::kBr) return row.pt;
    return row.en;
}

}
}
