/*
 * Lights the row up to the reported grade and keeps the OK button usable only while a grade is
 * showing.
 */
#include "ui/StarChanging.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void StarChanging::ChangeStar(int grade) {
    if (grade < 1 || grade > 5) engine::Debug::LogError("Grade Error:" + std::to_string(grade));
    Grade = grade;
    // Grade 3 lights indices 0 to 2.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < grade);
    if (OKBtn) OKBtn->interactable = true;
}

void StarChanging::OnDisable() {
    for (const auto& star : Stars)
        if (star) star->SetActive(false);
    if (OKBtn) OKBtn->interactable = false;
}
