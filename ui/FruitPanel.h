// The fruit collection: 24 cells, one per fruit, lit with a "collected" mark
// once the fruit is collected and grey until then, and an exchange button
// that opens the cash-reward service's cash-out page. On plan B the panel
// has no lower area and its grid reaches down to the bottom.
//
//   fruitPanel->SetActive(true);
//   fruitPanel->GetComponent<FruitPanel>()->UpdateUI();
//
// The grid is built once, when the panel first wakes. Each cell carries a
// GameObjContainer listing [0] the fruit's image and [1] its mark.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

class FruitPanel : public engine::Component {
public:
    static constexpr int MaxFruitAmount = 24;
    static constexpr engine::Vector2 kPlanAOffset{0, 385};  // the scroll view's lower offset above the lower area
    static constexpr engine::Vector2 kPlanBOffset{0, 50};
    static constexpr engine::Color kCollected{1, 1, 1, 1};
    static constexpr engine::Color kNotCollected{0.3f, 0.3f, 0.3f, 1};

    std::vector<std::string> fruitSprite;          // one per fruit, in fruit-ID order
    engine::Template cloneObj;                     // one grid cell
    engine::Ref<engine::GameObject> cloneParent;   // the grid the cells go under
    engine::Ref<engine::Button> closeBtn, exChangeBtn;
    engine::Ref<engine::GameObject> bottomObj;     // the lower area
    engine::Ref<engine::ScrollRect> scrollRect;

    void Awake() override;
    void RefreshGrid();
    void UpdateUI();
    void OnOpenWindfall();
    void OnClosePanel();

    const std::vector<engine::Ref<engine::GameObject>>& cells() const { return fruitItemList; }

private:
    std::vector<engine::Ref<engine::GameObject>> fruitItemList;
};
