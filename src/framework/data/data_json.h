#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

/// Reads the JSON tables "Settings/{name}.json": one object, whose members' values are the rows. Nothing is
/// cached, so a table that an update replaced is seen at once.
class DataSource : public engine::Object {
public:
    /// Replaces the elements of `list` with the table's rows, in file order. Throws `IoError` for a table
    /// that cannot be read, and `ContentError` for one that cannot be mapped.
    void GetData(std::string_view name, const engine::TypeInfo& listType, void* list) const;

    template <class T>
    std::vector<T> GetData(std::string_view name) const {
        std::vector<T> rows;
        GetData(name, engine::TypeOf<std::vector<T>>(), &rows);
        return rows;
    }

    /// The readable path of "Settings/" + `file`, which is copied out of the package if need be.
    std::string GetPath(std::string_view file) const;
};

/// Owns the program's one JSON table source. Main thread only.
class DataJson {
public:
    /// The source; empty while closed.
    static engine::Ref<DataSource> DS() { return s_source.get(); }

    static void Init();
    static void Close() { s_source.reset(); }

private:
    static inline std::unique_ptr<DataSource> s_source;
};
