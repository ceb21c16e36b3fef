namespace Game {

/// The music, and the player's two switches.
namespace Sound {

const string kMusic = "music";
const string kEffects = "effects";

void Start() {
    // The manager plays music on the source beside it, so it comes from a template. It outlives reloads.
    if (SceneObject::Find("Sound") is null) {
        Instantiate(cast<Template>(AssetBundleManager::LoadResource("Audio", "sound").asset));
    }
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
