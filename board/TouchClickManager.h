// The tap area's three references on a component of their own, with no
// behaviour: scene content may hold it beside the tap area.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class SaveManager;
class CoinSpawner;
class CoinManager;

class TouchClickManager : public engine::Component {
public:
    engine::Ref<SaveManager> saveManager;
    engine::Ref<CoinSpawner> coinSpawner;
    engine::Ref<CoinManager> coinManager;
};
