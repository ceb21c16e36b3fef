namespace Game {

class Wave {
    float countdown;  ///< Seconds before its first enemy.
    int enemies;
}

/// A row of the table "Level".
class Level : IConfig {
    [PrimaryKey] int id;
    array<Wave@> waves;
}

/// How far the player has come, kept in the preferences.
namespace Progress {

const string kLevel = "level";

array<Level@>@ AllLevels() {
    array<Level@> levels;
    DataSqlite::DB.ORM(typeof<Level>()).SelectAll().OrderByPK().ExecuteList(levels);
    return levels;
}

/// The first level when the stored one is not in the table.
Level@ CurrentLevel() {
    array<Level@>@ levels = AllLevels();
    const int reached = Preferences::GetInt(kLevel, 1);
    for (uint i = 0; i < levels.length(); i++) {
        if (levels[i].id == reached) return levels[i];
    }
    return levels[0];
}

bool IsLast(const Level@ level) {
    array<Level@>@ levels = AllLevels();
    return level.id == levels[levels.length() - 1].id;
}

/// After the last level the game starts over.
void Pass(const Level@ level) {
    Preferences::SetInt(kLevel, IsLast(level) ? 1 : level.id + 1);
    Preferences::Save();
}

}
}
