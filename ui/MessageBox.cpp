/*
 * Lets code anywhere raise a message through a static call: Awake records the component in
 * sInstance, ShowMessage writes through that pointer, and OnClose hides the panel again.
 */
#include "ui/MessageBox.h"

#include "common/AudioManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

MessageBox* MessageBox::sInstance = nullptr;

namespace {
engine::ProcessReset resetMessageBox([] { MessageBox::sInstance = nullptr; });
}

void MessageBox::ShowMessage(const std::string& content) {
    if (!sInstance) {
        engine::Debug::LogWarning("MessageBox: no message box in this scene; not shown: " + content);
        return;
    }
    if (sInstance->contentText) sInstance->contentText->text = content;
    if (sInstance->mainObj) sInstance->mainObj->SetActive(true);
}

void MessageBox::Awake() {
    sInstance = this;
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnClose(); });
}

void MessageBox::OnDestroy() {
    // Only the registered box clears the pointer, so destroying an older one after a newer has
    // woken leaves the newer registered.
    if (sInstance == this) sInstance = nullptr;
}

void MessageBox::OnClose() {
    if (mainObj) mainObj->SetActive(false);
    AudioManager::CloseButtonClick();
}
