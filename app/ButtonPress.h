// Pressing buttons by name in a headless run (`--press NAME[@SECONDS]`): a
// pointer goes down and up at the centre of the button, through
// engine::Input, as a player's tap there would; so a button that a panel's
// backdrop covers is not pressed, the backdrop takes the tap.
//
//   std::string error = PressButton("SettingBtn");   // "" when pressed
//   for (const PressableButton& b : PressableButtons()) std::puts(b.name.c_str());
//
// The pressable buttons are the active, interactable buttons and toggles that
// a tap at their centre would reach, on screen. Each is named after its
// scene object; where several share a name they are NAME#1, NAME#2, ... in
// the order they are drawn.
#pragma once

#include <string>
#include <vector>

#include "app/TimedActions.h"
#include "engine/Math.h"

namespace engine {
class Selectable;
}

struct PressableButton {
    std::string name;
    engine::Selectable* widget = nullptr;
    engine::Vector2 centre;  // screen pixels, origin lower-left
};

std::vector<PressableButton> PressableButtons();

// Presses the named button now. "" when it did; otherwise one line naming
// NAME and ending, after its last colon, with the pressable names joined by
// ", ".
std::string PressButton(const std::string& name);

// The presses asked for on the command line, as actions of a run of
// `runSeconds` (a press without a time comes half a second before the end).
void AddPresses(TimedActions& actions, const std::vector<TimedRequest>& presses, double runSeconds);
