namespace Game {

/// The music, and the player's two switches.
namespace Sound {

const string kMusic = "music";
const string kEffects = "effects";

void Start() {
    Apply();
    SoundMgr::Instance.PlayBackgroundMusic(true, "music");
}

bool IsOn(const string&in key) { return Preferences::GetInt(key, 1) != 0; }

void Toggle(const string&in key) {
    Preferences::SetInt(key, IsOn(key) ? 0 : 1);
    Preferences::Save();
    Apply();
}

void Apply() {
    SoundMgr::Instance.TurnBgAudio(!IsOn(kMusic));
    SoundMgr::Instance.SetSoundEffect(IsOn(kEffects));
}

}
}
