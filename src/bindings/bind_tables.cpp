#include "bindings/areas.h"
#include "framework/data/data_reader.h"
#include "framework/data/i18n_config.h"

using namespace engine;

namespace {

void BindReader(ScriptApi& api) {
    api.Class<DataReader>("DataReader")
        .Copyable()
        .Constructor([](Bytes bytes) { return std::make_shared<DataReader>(std::move(bytes)); }, "(bytes)")
        .Property("Position", &DataReader::Position)
        .Method("IsDataEnough(size)", &DataReader::IsDataEnough)
        .Method("ReadHeader", &DataReader::ReadHeader)
        .Method("BeginStruct", &DataReader::BeginStruct)
        .Method("ReadTag", &DataReader::ReadTag)
        .Method("ReadInt32", &DataReader::ReadInt32)
        .Method("ReadUInt32", &DataReader::ReadUInt32)
        .Method("ReadInt64", &DataReader::ReadInt64)
        .Method("ReadUInt64", &DataReader::ReadUInt64)
        .Method("ReadFloat", &DataReader::ReadFloat)
        .Method("ReadBool", &DataReader::ReadBool)
        .Method("ReadString", &DataReader::ReadString)
        .Method("ReadInt32Array(length)", &DataReader::ReadInt32Array)
        .Method("ReadInt32Array2(length)", &DataReader::ReadInt32Array2)
        .Method("ReadInt64Array(length)", &DataReader::ReadInt64Array)
        .Method("ReadInt64Array2(length)", &DataReader::ReadInt64Array2)
        .Method("ReadFloatArray(length)", &DataReader::ReadFloatArray)
        .Method("ReadBoolArray(length)", &DataReader::ReadBoolArray)
        .Method("ReadStringArray(length)", &DataReader::ReadStringArray)
        .Method("ReadStringArray2(length)", &DataReader::ReadStringArray2);
}

void BindLocalisation(ScriptApi& api) {
    ClassBinder<I18nDefine> row = api.Class<I18nDefine>("I18nDefine");
    for (const I18nConfig::Column& column : I18nConfig::kColumns)
        row.Property(std::string(column.name).c_str(), column.text);
    api.Class<I18nConfig>("I18nConfig")
        .Method("GetI18nByID(key)",
                [](I18nConfig& self, std::string_view key) { return self.GetI18nByID(key); })
        .Statics()
        .Function("Deserialize(reader)", [](DataReader& reader) {
            return std::make_shared<I18nConfig>(I18nConfig::Deserialize(reader));
        });
}

}  // namespace

void BindTables(ScriptApi& api) {
    BindReader(api);
    BindLocalisation(api);
}
