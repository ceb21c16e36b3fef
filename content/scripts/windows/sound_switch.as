namespace Game {

/// A button that turns the music or the effects on and off. The button keeps it alive.
class SoundSwitch {
    SoundSwitch(SceneObject@ button, const string&in key) {
        m_key = key;
        @m_offMark = button.transform.Find("Off").sceneObject;
        Button::Of(button).onClick.AddListener(Action(Toggle));
        Refresh();
    }

    private void Toggle() {
        Sound::Toggle(m_key);
        Refresh();
    }

    private void Refresh() { m_offMark.SetActive(!Sound::IsOn(m_key)); }

    private string m_key;
    private SceneObject@ m_offMark;
}

/// Brings an instance of the template "switches" to life.
void BindSwitches(SceneObject@ switches) {
    SoundSwitch(switches.transform.Find("Music").sceneObject, Sound::kMusic);
    SoundSwitch(switches.transform.Find("Effects").sceneObject, Sound::kEffects);
}

}
