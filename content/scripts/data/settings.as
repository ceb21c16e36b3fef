namespace Game {

class Setting : IConfig {
    [PrimaryKey] string key;
    string value;
}

namespace Settings {

/// What the table "Setting" or `pack --set` says; empty for an unknown key.
string Get(const string&in key) {
    Setting@ row;
    return DataSqlite::DB.ORM(typeof<Setting>()).SelectAllWherePK(key).ExecuteRow(@row) ? row.value : "";
}

}
}
