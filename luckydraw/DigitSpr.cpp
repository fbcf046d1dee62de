/*
 * Turns a number into a row of glyph images. Both SetNumber overloads clear the old row, add
 * glyphs from left to right and then call Place, which needs the finished row to work out its
 * middle.
 */
#include "luckydraw/DigitSpr.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "luckydraw/LDResCtrl.h"

void DigitSpr::ClearDigitList() {
    for (const auto& glyph : digitList)
        if (glyph) engine::Destroy(&glyph->gameObject());
    digitList.clear();
}

void DigitSpr::AddGlyph(const std::string& sprite) {
    if (!digit) return;
    engine::GameObject* go = engine::Instantiate(digit, &transform());
    go->SetActive(true);
    auto* image = go->GetComponent<engine::Image>();
    if (!image) image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->SetNativeSize();
    go->transform().SetLocalScale({1, 1, 1});
    digitList.push_back(image);
}

void DigitSpr::Place() {
    // Three centred glyphs shift by 40 * 2 / 2 = 40 and stand at -40, 0 and 40. The empty check
    // matters because size() - 1 would wrap round on an empty list.
    const float shift = centred && !digitList.empty() ? kStep * static_cast<float>(digitList.size() - 1) / 2 : 0;
    for (size_t i = 0; i < digitList.size(); ++i)
        if (digitList[i]) digitList[i]->transform().SetLocalPosition({kStep * static_cast<float>(i) - shift, 0, 0});
}

void DigitSpr::SetNumber(float n) {
    char text[32];
    // Seven digits hide the float's rounding error: 0.2f widens to about 0.200000003 but prints as
    // 0.2.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(n));
    ClearDigitList();
    for (const char* c = text; *c; ++c) {
        if (*c == '.')
            AddGlyph(LDResCtrl::PointSprite());
        else if (*c >= '0' && *c <= '9')
            AddGlyph(LDResCtrl::DigitSprite(*c - '0'));
    }
    Place();
}

void DigitSpr::SetNumber(int n) {
    ClearDigitList();
    if (n < 0) return;
    const std::string text = std::to_string(n);
    for (size_t i = 0; i < text.size(); ++i) {
        // For 1234567 the marks come at i = 1 and i = 4, with 6 and 3 digits left. The i > 0 test
        // keeps 123 from starting with one.
        if (i > 0 && (text.size() - i) % 3 == 0) AddGlyph(LDResCtrl::DotSprite());
        AddGlyph(LDResCtrl::DigitSprite(text[i] - '0'));
    }
    Place();
}

std::vector<std::string> DigitSpr::Sprites() const {
    std::vector<std::string> names;
    for (const auto& glyph : digitList)
        if (glyph) names.push_back(glyph->sprite);
    return names;
}
