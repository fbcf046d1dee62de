/*
 * Takes the star row's grade to the caller's callback, the settings store and, at the top grade,
 * the store link; IsShouldShowPanel later reads the stored grade to decide whether to ask again.
 */
#include "ui/RatingPanel.h"

#include "common/AudioManager.h"
#include "common/GlobalConfig.h"
#include "common/PropCtrl.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/Platform.h"
#include "ui/ExternalLink.h"
#include "ui/StarChanging.h"

const std::string& RatingPanel::URL() { return GlobalConfig::storeLink(); }

bool RatingPanel::IsShouldShowPanel(int /*idx*/) {
    const int grade = platform::Settings().GetInt(kCommentGrade, 0);
    // Grades 3 and 4 do not stop the prompt, nor does 0, which OnOK stores when there is no star
    // row.
    if (grade == 1 || grade == 2 || grade == 5) return false;
    return PropCtrl::s_RatingShowCount <= 0;
}

void RatingPanel::Start() {
    if (OKBtn)
        OKBtn->onClick.AddListener([this] {
            OnOK();
            AudioManager::NormalButtonClick();
        });
    if (CloseBtn)
        CloseBtn->onClick.AddListener([this] {
            OnClose();
            AudioManager::CloseButtonClick();
        });
}

void RatingPanel::OnOK() {
    const int grade = starChanging ? starChanging->Grade : 0;
    // The callback runs before the grade is stored, so a handler that reads kCommentGrade still
    // sees the previous one.
    if (OnRatingOKBtnClick) OnRatingOKBtnClick(grade);
    platform::SettingsStore& store = platform::Settings();
    store.SetInt(kCommentGrade, grade);
    store.Save();
    if (grade == 5) OpenBuildLink(URL(), "storeLink");
    gameObject().SetActive(false);
}

void RatingPanel::OnClose() {
    if (OnRatingCloseBtnClick) OnRatingCloseBtnClick();
    gameObject().SetActive(false);
}
