/*
 * Connects the settings panel's buttons and switches to the settings store, the audio and the
 * outside links. Start does the wiring; after that a click runs the panel's handler first and a
 * click sound second. The switches take their first state from the store, and a change goes back
 * to both the store and AudioManager.
 */
#include "ui/SettingPanel.h"

#include "common/AudioManager.h"
#include "common/GlobalConfig.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/Platform.h"
#include "services/KX4Util.h"
#include "ui/ExternalLink.h"
#include "ui/ToggleButton.h"

namespace {
// An unassigned button is skipped. The listener keeps the bare panel pointer, so the panel must
// live as long as the button can be clicked.
void Wire(const engine::Ref<engine::Button>& button, SettingPanel* panel, void (SettingPanel::*handler)(),
          void (*sound)()) {
    if (!button) return;
    button->onClick.AddListener([panel, handler, sound] {
        (panel->*handler)();
        sound();
    });
}
}  // namespace

void SettingPanel::Start() {
    Wire(closeBtn, this, &SettingPanel::OnClose, AudioManager::CloseButtonClick);
    Wire(contactBtn, this, &SettingPanel::OnContact, AudioManager::NormalButtonClick);
    Wire(privacyBtn, this, &SettingPanel::OnPrivacy, AudioManager::NormalButtonClick);
    Wire(termsBtn, this, &SettingPanel::OnTerms, AudioManager::NormalButtonClick);
    if (soundToggle) {
        // Filled in before the callback is set, so loading the stored state cannot run
        // OnSoundToggle.
        soundToggle->SetSelected(IsSoundOpen());
        soundToggle->SetCallBack([this] {
            OnSoundToggle();
            AudioManager::NormalButtonClick();
        });
    }
    if (musicToggle) {
        musicToggle->SetSelected(IsMusicOpen());
        musicToggle->SetCallBack([this] {
            OnMusicToggle();
            AudioManager::NormalButtonClick();
        });
    }
}

// A missing key reads as 1, so sound starts on; a stored value other than 1, say 2, counts as off.
bool SettingPanel::IsSoundOpen() { return platform::Settings().GetInt(kSoundState, 1) == 1; }
bool SettingPanel::IsMusicOpen() { return platform::Settings().GetInt(kMusicState, 1) == 1; }

void SettingPanel::OnClose() { gameObject().SetActive(false); }

void SettingPanel::OnContact() {
    const std::string& address = GlobalConfig::contactEmail();
    if (address.empty()) {
        engine::Debug::LogWarning("the build settings have no contactEmail; no mail composed");
        return;
    }
    KX4Util::sendEmailWithCustomCommonInfo(address, GlobalConfig::gameName, {}, kMailBodyPrefix, kMailNotice);
}

void SettingPanel::OnPrivacy() { OpenBuildLink(GlobalConfig::policyLink(), "policyLink"); }
void SettingPanel::OnTerms() { OpenBuildLink(GlobalConfig::termsUseLink(), "termsUseLink"); }

void SettingPanel::OnSoundToggle() {
    // Without a switch this is false, and the handler then stores 0 and turns the audio off.
    const bool on = soundToggle && soundToggle->IsSelected();
    platform::Settings().SetInt(kSoundState, on ? 1 : 0);
    AudioManager::SetAudio(on);
}

void SettingPanel::OnMusicToggle() {
    const bool on = musicToggle && musicToggle->IsSelected();
    platform::Settings().SetInt(kMusicState, on ? 1 : 0);
    AudioManager::SetMusic(on);
}
