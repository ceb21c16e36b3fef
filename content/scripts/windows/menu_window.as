namespace Game {

/// Lies over the level, which waits behind it.
class MenuWindow : Window {
    MenuWindow(const Level@ level, Action@ play) {
        super("menu", UILayer::MidLayer);
        SetText("Safe/Level/Label", Format(Texts::Get("level"), level.id));
        SetText("Safe/PlayButtonSpot/PlayButton/Label", Texts::Get("play"));
        OnClick("Safe/PlayButtonSpot/PlayButton", play);
        BindSwitches(Part("Safe/Switches"));
    }
}

}
