// The recommend dialog's persistent component: it tells the Java side when
// the game resumes, runs the entry callback when the game was entered from
// the dialog, and beats every 10 s. The game as built never creates it.
//
//   KX4RecommenDialog::Instance()->Init([] { ... }, false, std::to_string(GlobalConfig::ID_103));
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

class KX4RecommenDialog : public engine::Component {
public:
    static constexpr double kHeartBeatInterval = 10;  // seconds

    // The single component, on a persistent object named "KX4RecommenDialog".
    static KX4RecommenDialog* Instance();

    std::function<void()> OnEnterGameByRecommenDialog;

    void Init(std::function<void()> onEnterGameByRecommenDialog, bool enableLog, const std::string& protocolIDFor103);

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Sequence HeartBeatLoop();
};
