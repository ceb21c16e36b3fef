#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/reflection.h"

namespace Quillet {

/// A query needs a column that its row type does not map.
class UnknownColumnError : public engine::NullReferenceError {
public:
    UnknownColumnError(const std::string& table, std::string_view column)
        : NullReferenceError(table + " has no column \"" + std::string(column) + '"') {}
};

/// How a row type maps onto the table of its name: one column for each field that does not carry the
/// attribute "Ignore". No attribute but that and "PrimaryKey" changes it. The type must outlive the mapping.
class TableMapping {
public:
    /// One field. The mapping makes no table, so it leaves what only describes one at false or none.
    class Column {
    public:
        explicit Column(const engine::FieldInfo& field) : m_field(&field) {}

        const std::string& Name() const { return m_field->name; }
        const std::string& PropertyName() const { return m_field->name; }
        const engine::TypeInfo& ColumnType() const { return *m_field->type; }
        bool IsPK() const { return m_field->HasAttribute("PrimaryKey"); }
        /// Where `row` keeps this column's value.
        void* Address(void* row) const { return m_field->address(row); }

        /// Throws `InvalidCastError` unless `T` is the column's type.
        template <class T>
        void SetValue(void* row, T value) const {
            if (&engine::TypeOf<T>() != m_field->type) {
                throw engine::InvalidCastError(Name() + " has another type");
            }
            *static_cast<T*>(Address(row)) = std::move(value);
        }

        static constexpr bool IsField = true;
        static constexpr bool IsAutoInc = false;
        static constexpr bool IsAutoGuid = false;
        static constexpr bool IsNullable = false;
        static constexpr std::optional<std::string_view> Collation{};
        static constexpr std::optional<int> MaxStringLength{};

    private:
        const engine::FieldInfo* m_field;
    };

    static constexpr bool HasAutoIncPK = false;

    /// Throws `ArgumentError` for a type that is no record, or that has two fields of one name.
    explicit TableMapping(const engine::TypeInfo& type);

    const engine::TypeInfo& MappedType() const { return m_type; }
    const std::string& TableName() const { return m_type.Name(); }
    const std::vector<Column>& Columns() const { return m_columns; }
    /// The last column marked "PrimaryKey", or null.
    const Column* PK() const;

    /// Logs an error and answers null for an unknown name.
    const Column* FindColumn(std::string_view name) const;
    /// The same without the error line.
    const Column* FindColumnWithPropertyName(std::string_view name) const;

private:
    const engine::TypeInfo& m_type;
    std::vector<Column> m_columns;
};

}  // namespace Quillet
