// The developer overlay's panels over the table of actions: one window with
// a collapsible section per group, each action a button with its parameter
// widgets (and a board pick for actions that take a board point), the
// inspect rows as live text; and a small window with the frame time and the
// awake bodies as graphs. A runtime system: what is clicked runs at the
// start of the next frame, in the input phase, where a player's taps take
// effect.
//
//   auto* panels = runtime.AddSystem(std::make_unique<DebugPanels>(DebugContext{.sandbox = &sandbox}));
//   overlay->SetPanels([panels](engine::OverlayUi& ui) { panels->Build(ui); });
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "debug/DebugAction.h"
#include "engine/OverlayUi.h"
#include "engine/Runtime.h"

class DebugPanels : public engine::RuntimeSystem {
public:
    static constexpr size_t kGraphSamples = 240;  // frames the graphs show

    explicit DebugPanels(DebugContext context);

    // Every drawn frame while the overlay is open.
    void Build(engine::OverlayUi& ui);
    // Runs the actions clicked since the last frame.
    void PollInput() override;

    // The line the last run of an action gave ("" before it ran), and whether it succeeded.
    const std::string& lastMessage(const std::string& action) const;
    bool lastOk(const std::string& action) const;

private:
    struct Field {
        int whole = 0;       // Int
        double number = 0;   // Number
        int choice = 0;      // Choice: index
        std::string text;    // Text
    };
    struct Row {
        const DebugAction* action = nullptr;
        std::vector<Field> fields;  // one per parameter
        std::string message;
        bool ok = true;
        bool settling = false;  // ran; its outcome replaces the message once it has settled
    };
    struct Queued {
        size_t row;
        DebugArgs args;
    };

    void BuildRow(engine::OverlayUi& ui, size_t index);
    void BuildGraphs(engine::OverlayUi& ui);
    // The row's fields as typed arguments: parsed through the table, as
    // `tilt-tower debug` parses them.
    void Submit(size_t index);
    void TakePick(engine::OverlayUi& ui);
    const Row* Find(const std::string& action) const;

    DebugContext context_;
    std::vector<Row> rows_;
    std::vector<Queued> queued_;
    std::optional<size_t> pickFor_;  // the row whose board point the armed pick gives
    std::vector<float> frameMs_, awake_;  // rings of kGraphSamples
    size_t head_ = 0;                     // next ring slot
    std::optional<std::chrono::steady_clock::time_point> lastBuild_;
};
