/*
 * Fills a caller's list from a JSON table through the list's reflected type. GetPath finds the
 * file, RowsOf settles duplicate keys, and the reader maps each remaining row into an element
 * appended in place. The keys do not reach the list: they only merge duplicates and mark the
 * reader's place.
 */
#include "framework/data/data_json.h"

#include <unordered_map>

#include "engine/core/files.h"
#include "engine/core/json_mapper.h"
#include "framework/core/log.h"
#include "framework/data/reflected_value.h"
#include "framework/data/settings_file.h"
#include "framework/data/stopwatch.h"

namespace {

/// Each key once, in the place where it first stands, with the row given last: a table is a map.
std::vector<const engine::Json::Member*> RowsOf(const engine::Json::Members& members) {
    // Holds pointers into `members`, which must outlive the result.
    std::vector<const engine::Json::Member*> rows;
    std::unordered_map<std::string_view, size_t> places;
    for (const engine::Json::Member& member : members) {
        const auto [place, isNew] = places.try_emplace(member.name, rows.size());
        if (isNew) {
            rows.push_back(&member);
        } else {
            // try_emplace keeps the first index: the keys a, b, a give the third member, then the
            // second.
            rows[place->second] = &member;
        }
    }
    return rows;
}

}  // namespace

void DataSource::ParseFromJson(std::string_view name, const engine::TypeInfo& listType, void* list) const {
    const Stopwatch watch;
    const std::string file = std::string(name) + ".json";
    const std::string path = GetPath(file);
    if (path.empty()) throw engine::FileNotFoundError("There is no table " + file);
    const engine::Json table = engine::Json::Parse(engine::AsText(engine::ReadFile(path)), path);

    engine::JsonReader reader(path);
    reader.IgnoreUnknownMembers();
    if (!table.IsObject()) reader.Fail("a table is an object of rows");
    const engine::TypeInfo& type = HeldType(listType);
    // Emptied only once the file is parsed, so a missing table leaves the caller's list as it was.
    void* rows = EmplaceEmptyList(listType, list);
    for (const engine::Json::Member* row : RowsOf(table.AsObject())) {
        const engine::JsonReader::Place place(reader, row->name);
        reader.Read(type.Element(), type.Append(rows), row->value);
    }
    Log::WarnFormat("Json open data path: {0} cost :{1} ", path, watch.Seconds());
}

std::string DataSource::GetPath(std::string_view file) const {
    return SettingsFile::Readable(SettingsFile::Find(file), file);
}

void DataJson::Init() {
    // A source that exists is kept, along with the entries in its `sources`.
    if (!s_source) s_source = std::make_unique<DataSource>();
}
