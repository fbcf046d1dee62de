/*
 * Keeps the flag and the two objects in step by passing every state change through Refresh.
 */
#include "ui/ToggleButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void ToggleButton::Awake() {
    if (clickBtn) clickBtn->onClick.AddListener([this] { OnClick(); });
    Refresh();
}

void ToggleButton::SetSelected(bool b) {
    isSelected = b;
    Refresh();
}

void ToggleButton::OnClick() {
    // Flipped before the callback runs, so IsSelected returns the new state there.
    isSelected = !isSelected;
    Refresh();
    if (ClickCallBack) ClickCallBack();
}

void ToggleButton::Refresh() {
    if (selObj) selObj->SetActive(isSelected);
    if (unSelObj) unSelObj->SetActive(!isSelected);
}
