#include "framework/data/sqlite/table_mapping.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "framework/core/log.h"

namespace Quillet {

TableMapping::TableMapping(const engine::TypeInfo& type) : m_type(type) {
    if (type.Kind() != engine::TypeKind::Record) {
        throw engine::ArgumentError(fmt::format("{} is no row type", type.Name()));
    }
    for (const engine::FieldInfo& field : type.Fields()) {
        if (field.HasAttribute("Ignore")) continue;
        if (FindColumnWithPropertyName(field.name)) {
            throw engine::ArgumentError(fmt::format("{} has two members named {}", type.Name(), field.name));
        }
        m_columns.emplace_back(field);
    }
}

const TableMapping::Column* TableMapping::PK() const {
    const auto found = std::find_if(m_columns.rbegin(), m_columns.rend(), std::mem_fn(&Column::IsPK));
    return found == m_columns.rend() ? nullptr : &*found;
}

const TableMapping::Column* TableMapping::FindColumn(std::string_view name) const {
    const Column* column = FindColumnWithPropertyName(name);
    if (!column) Log::ErrorFormat("can't find the sqlite column {0}", name);
    return column;
}

const TableMapping::Column* TableMapping::FindColumnWithPropertyName(std::string_view name) const {
    const auto found = std::ranges::find(m_columns, name, &Column::PropertyName);
    return found == m_columns.end() ? nullptr : &*found;
}

}  // namespace Quillet
