/*
 * Lets scripts decode table data with a DataReader and look up localised texts. Reads that need
 * the script's own types, enums and structures, go through helpers that inspect or fill the script
 * variable. The localisation row gets its fields from the column table in I18nConfig, so that
 * table decides what scripts see.
 */
#include "bindings/areas.h"
#include "framework/data/data_reader.h"
#include "framework/data/i18n_config.h"

using namespace engine;

namespace {

/// What fills a structure: its new object, and a reader that ends where the structure does.
using StructHandler = std::function<void(const Value& instance, DataReader& fields)>;

/// Any number, also one that names no member.
void ReadEnum(DataReader& self, ScriptOut value) {
    // The type comes from the variable the script passed, since the data holds just a number.
    const TypeInfo& type = value.Type();
    // Checked before anything is read, so a wrong variable leaves the reader's position untouched.
    if (type.Kind() != TypeKind::Enum) throw ArgumentError(type.Name() + " is no enumeration");
    value.WriteInteger(self.ReadInt32());
}

/// Gives `instance` a new object of its class, for the handler to fill.
void ReadStruct(DataReader& self, ScriptOut instance, const StructHandler& handler) {
    // The handler gets this separate reader for the structure's fields, while `self` remains the
    // outer one.
    DataReader fields = self.BeginStruct();
    // This has to come before ReadValue, or the handler would be given whatever the variable held
    // earlier.
    instance.WriteNewObject();
    handler(instance.ReadValue(), fields);
}

template <class... Bound>
std::shared_ptr<DataReader> MakeReader(Bound... bound) {
    // The type arguments are spelled out where constructors are bound: MakeReader<Bytes, int64_t>
    // makes a function taking exactly bytes and a bound. Moving the by-value parameters avoids
    // copying the bytes once more.
    return std::make_shared<DataReader>(std::move(bound)...);
}

void BindReader(ScriptApi& api) {
    api.Callback<void(Value, DataReader&)>("DeserializeHandler");
    // The constructors start from bytes, from bytes with a bound, or from another reader with a
    // bound. Array reads take their length from the caller.
    api.Class<DataReader>("DataReader")
        .Copyable()
        .Constructor(&MakeReader<Bytes>, "(bytes)")
        .Constructor(&MakeReader<Bytes, int64_t>, "(bytes, bound)")
        .Constructor(&MakeReader<DataReader, int64_t>, "(reader, bound)")
        .Property("Position", &DataReader::Position)
        .Method("IsDataEnough(size)", &DataReader::IsDataEnough)
        .Method("ConsumeData(size)", &DataReader::ConsumeData)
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
        .Method("ReadUInt32Array(length)", &DataReader::ReadUInt32Array)
        .Method("ReadInt64Array(length)", &DataReader::ReadInt64Array)
        .Method("ReadInt64Array2(length)", &DataReader::ReadInt64Array2)
        .Method("ReadUInt64Array(length)", &DataReader::ReadUInt64Array)
        .Method("ReadFloatArray(length)", &DataReader::ReadFloatArray)
        .Method("ReadBoolArray(length)", &DataReader::ReadBoolArray)
        .Method("ReadBoolArray2(length)", &DataReader::ReadBoolArray2)
        .Method("ReadStringArray(length)", &DataReader::ReadStringArray)
        .Method("ReadStringArray2(length)", &DataReader::ReadStringArray2)
        .Method("ReadEnum(value)", &ReadEnum)
        .Method("ReadStruct(instance, handler)", &ReadStruct);
}

void BindLocalisation(ScriptApi& api) {
    // The binder is kept in a variable so that the loop below can go on adding fields to the same
    // class.
    ClassBinder<I18nDefine> row =
        api.Class<I18nDefine>("I18nDefine").Constructor([] { return std::make_shared<I18nDefine>(); });
    // One field is added per column, so a new entry in kColumns reaches scripts without a change
    // here. The temporary string supplies the C string that Field takes and lives only until that
    // call ends.
    for (const I18nConfig::Column& column : I18nConfig::kColumns)
        row.Field(std::string(column.name).c_str(), column.text);
    api.Class<I18nConfig>("I18nConfig")
        .Method("GetI18nByID(key, def = null)", &I18nConfig::GetI18nByID)
        .Statics()
        .Function("Deserialize(reader)", [](DataReader& reader) {
            // Deserialize returns by value, and the result goes into a shared object that scripts
            // can hold.
            return std::make_shared<I18nConfig>(I18nConfig::Deserialize(reader));
        });
}

}  // namespace

void BindTables(ScriptApi& api) {
    BindReader(api);
    BindLocalisation(api);
}
