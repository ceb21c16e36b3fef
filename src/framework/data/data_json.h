#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

/// Reads the JSON tables "Settings/{name}.json": one object, whose members' values are the rows. What it
/// reads is not kept, so a table that an update replaced is seen at once.
class DataSource : public engine::Object {
public:
    /// The rows under that name in `sources`, else those of the file.
    template <class T>
    std::vector<T> GetData(std::string_view name) const {
        std::optional<std::vector<T>> rows = GetSource<T>(name);
        return rows ? std::move(*rows) : ParseFromJson<T>(name);
    }

    /// Throws `InvalidCastError` for an entry that is no list of `T`.
    template <class T>
    std::optional<std::vector<T>> GetSource(std::string_view name) const {
        const auto found = sources.find(name);
        if (found == sources.end()) return std::nullopt;
        return found->second.As<std::vector<T>>();
    }

    /// Replaces the elements of `list` with the table's rows, in file order; a key given twice is one row,
    /// the last one, in the first one's place. Throws `IoError` for a table that cannot be read, and
    /// `ContentError` for one that cannot be mapped.
    void ParseFromJson(std::string_view name, const engine::TypeInfo& listType, void* list) const;

    template <class T>
    std::vector<T> ParseFromJson(std::string_view name) const {
        std::vector<T> rows;
        ParseFromJson(name, engine::TypeOf<std::vector<T>>(), &rows);
        return rows;
    }

    /// The readable path of "Settings/" + `file`, which is copied out of the package if need be.
    std::string GetPath(std::string_view file) const;
    void Close() { sources.clear(); }

    /// Lists of rows that stand in for the files of their names. The source itself adds none.
    std::map<std::string, engine::Value, std::less<>> sources;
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
