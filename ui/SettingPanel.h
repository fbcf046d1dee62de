// The settings panel: sound and music switches (stored as "Sound_State" and
// "Music_State", 1 on and 0 off; the music switch also starts and stops the
// scene's music), the contact mail and the privacy-policy
// and terms-of-use links of the build settings, and its close button.
//
//   settingPanel->SetActive(true);   // wires and reads the switches when it first starts
//   if (SettingPanel::IsSoundOpen()) ...
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}
class ToggleButton;

class SettingPanel : public engine::Component {
public:
    static constexpr const char* kSoundState = "Sound_State";
    static constexpr const char* kMusicState = "Music_State";
    static constexpr const char* kMailBodyPrefix = "My problem / suggestion is: ";
    static constexpr const char* kMailNotice = "Please don't delete the important info below!--";

    engine::Ref<ToggleButton> soundToggle, musicToggle;
    engine::Ref<engine::Button> closeBtn, contactBtn, privacyBtn, termsBtn;

    void Start() override;

    static bool IsSoundOpen();
    static bool IsMusicOpen();

    void OnClose();
    void OnContact();
    void OnPrivacy();
    void OnTerms();
    void OnSoundToggle();
    void OnMusicToggle();
};
