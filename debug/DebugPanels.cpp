/*
 * Draws the table of debug actions as overlay widgets and runs the clicked ones later. The
 * constructor makes one row per action, and the row's index then names it in queued_ and pickFor_.
 * Build first uses up a finished board pick, then draws rows and graphs; a click or pick goes to
 * Submit, which parses the fields and queues the arguments. PollInput runs the queue and stores
 * the results in the rows, where the next Build shows them.
 */
#include "debug/DebugPanels.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "board/BoardLayers.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr engine::OverlayUi::Placement kActionsWindow{0.01f, 0.01f, 0.70f, 0.62f};
constexpr engine::OverlayUi::Placement kGraphWindow{0.72f, 0.01f, 0.27f, 0.15f};
constexpr float kGraphHeight = 38;       // points
constexpr float kFrameMsScale = 50;      // the frame-time graph's top, ms
constexpr float kInspectHeight = 150;    // points
constexpr size_t kFieldsOnTheirOwnLine = 3;

float FieldWidth(DebugParam::Kind kind) {
    switch (kind) {
        case DebugParam::Kind::Int: return 92;
        case DebugParam::Kind::Number: return 58;
        case DebugParam::Kind::Choice: return 64;
        case DebugParam::Kind::Text: return 44;
    }
    return 60;
}

// to_chars writes the shortest text that reads back as the same double, so 0.1 becomes "0.1" and
// the token loses no precision. It adds no terminating zero, hence the string built from the range
// up to end.
std::string NumberText(double v) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "0";
}

}  // namespace

DebugPanels::DebugPanels(DebugContext context)
    : context_(context), frameMs_(kGraphSamples, 0), awake_(kGraphSamples, 0) {
    // Rows keep pointers to the table's actions, so the table must outlive the panels. Fields are
    // pushed in parameter order, which lets BuildRow and Submit use one index for both lists.
    for (const DebugAction& action : DebugActions()) {
        Row row{.action = &action};
        for (const DebugParam& p : action.params) {
            Field f;
            switch (p.kind) {
                case DebugParam::Kind::Int: f.whole = std::atoi(p.initial.c_str()); break;
                case DebugParam::Kind::Number: f.number = std::atof(p.initial.c_str()); break;
                case DebugParam::Kind::Choice: {
                    auto it = std::find(p.choices.begin(), p.choices.end(), p.initial);
                    f.choice = it == p.choices.end() ? 0 : static_cast<int>(it - p.choices.begin());
                    break;
                }
                case DebugParam::Kind::Text: f.text = p.initial; break;
            }
            row.fields.push_back(f);
        }
        rows_.push_back(std::move(row));
    }
}

void DebugPanels::PollInput() {
    std::vector<Queued> queued;
    // The swap empties queued_ before an action runs, so a request added meanwhile would wait for
    // the next call and not disturb this loop.
    queued.swap(queued_);
    for (Queued& q : queued) {
        Row& row = rows_[q.row];
        const DebugResult result = row.action->run(q.args, context_);
        row.ok = result.ok;
        row.message = result.message;
        // A row waits for an outcome only if its run succeeded and the action supplies both
        // settled and outcome; otherwise the message just stored stays.
        row.settling = result.ok && row.action->settled && row.action->outcome;
        engine::Debug::Log("debug " + row.action->name + ": " + result.message);
    }
    // Covers rows from earlier frames as well as those just run, so an action that has already
    // settled gets its outcome in the same call.
    for (Row& row : rows_) {
        if (!row.settling || !row.action->settled()) continue;
        row.settling = false;
        row.message = row.action->outcome();
    }
}

const DebugPanels::Row* DebugPanels::Find(const std::string& action) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.action->name == action; });
    return it == rows_.end() ? nullptr : &*it;
}

const std::string& DebugPanels::lastMessage(const std::string& action) const {
    static const std::string none;
    const Row* row = Find(action);
    return row ? row->message : none;
}

// False for an unknown action, but true for a known one that has not run yet, as Row::ok starts
// true.
bool DebugPanels::lastOk(const std::string& action) const {
    const Row* row = Find(action);
    return row && row->ok;
}

void DebugPanels::Submit(size_t index) {
    Row& row = rows_[index];
    std::vector<std::string> tokens;
    for (size_t i = 0; i < row.fields.size(); ++i) {
        const DebugParam& p = row.action->params[i];
        const Field& f = row.fields[i];
        switch (p.kind) {
            case DebugParam::Kind::Int: tokens.push_back(std::to_string(f.whole)); break;
            case DebugParam::Kind::Number: tokens.push_back(NumberText(f.number)); break;
            case DebugParam::Kind::Choice: tokens.push_back(p.choices.at(static_cast<size_t>(f.choice))); break;
            case DebugParam::Kind::Text: tokens.push_back(f.text); break;
        }
    }
    std::variant<DebugArgs, std::string> args = ParseDebugArgs(*row.action, tokens);
    // A refused value ends here: the row shows the parser's message and nothing is queued.
    // Accepted arguments are fixed at this point, so later edits to the fields do not change the
    // queued run.
    if (auto* error = std::get_if<std::string>(&args)) {
        row.ok = false;
        row.message = *error;
        return;
    }
    queued_.push_back({index, std::get<DebugArgs>(std::move(args))});
}

void DebugPanels::TakePick(engine::OverlayUi& ui) {
    std::optional<engine::Vector2> pick = ui.TakePick();
    if (!pick || !pickFor_) return;
    Row& row = rows_[*pickFor_];
    const size_t index = *pickFor_;
    // Cleared before the ray is cast, so a press that misses the board also ends the pick and the
    // button has to be pressed again.
    pickFor_.reset();
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    std::optional<engine::RaycastHit> hit;
    if (camera && world) {
        const engine::Ray ray = camera->ScreenPointToRay(*pick);
        hit = world->Raycast(ray.origin, ray.direction, 1000, BoardLayers::Mask(BoardLayers::Machine), false);
    }
    if (!hit) {
        row.ok = false;
        row.message = "that press was not on the board";
        return;
    }
    // The point fills the last two fields, X then Z, so an action with boardPoint set must end
    // with two Number parameters; with fewer than two fields the unsigned subtraction would wrap.
    // The hit is clamped to each range: with -5 to 5, a hit at 7.2 is stored as 5.
    const size_t x = row.fields.size() - 2, z = row.fields.size() - 1;
    const DebugParam& px = row.action->params[x];
    const DebugParam& pz = row.action->params[z];
    row.fields[x].number = std::clamp(static_cast<double>(hit->point.x), px.min, px.max);
    row.fields[z].number = std::clamp(static_cast<double>(hit->point.z), pz.min, pz.max);
    Submit(index);
}

void DebugPanels::BuildRow(engine::OverlayUi& ui, size_t index) {
    Row& row = rows_[index];
    const DebugAction& action = *row.action;
    // Rows repeat labels, such as that of the pick button, and the index tells their widgets
    // apart.
    ui.PushId(static_cast<int>(index));
    if (ui.Button(action.name.c_str())) Submit(index);
    ui.Tooltip(action.help);
    for (size_t i = 0; i < action.params.size(); ++i) {
        const DebugParam& p = action.params[i];
        Field& f = row.fields[i];
        // Three fields and more go on a line of their own below the button.
        if (i > 0 || action.params.size() < kFieldsOnTheirOwnLine) ui.SameLine();
        ui.NextWidth(FieldWidth(p.kind));
        switch (p.kind) {
            case DebugParam::Kind::Int:
                ui.InputInt(p.name.c_str(), &f.whole, static_cast<int>(p.min), static_cast<int>(p.max));
                break;
            case DebugParam::Kind::Number: ui.InputNumber(p.name.c_str(), &f.number, p.min, p.max); break;
            case DebugParam::Kind::Choice: ui.Choice(p.name.c_str(), &f.choice, p.choices); break;
            case DebugParam::Kind::Text: ui.InputText(p.name.c_str(), &f.text, static_cast<size_t>(p.max)); break;
        }
        ui.Tooltip(p.Describe());
    }
    if (action.boardPoint) {
        const bool armed = pickFor_ == index && ui.pickArmed();
        if (ui.Button(armed ? "press on the board..." : "pick X Z on the board")) {
            ui.ArmPick();
            pickFor_ = index;
        }
    }
    if (!row.message.empty()) ui.Hint((row.ok ? "" : "refused: ") + row.message);
    ui.PopId();
}

void DebugPanels::BuildGraphs(engine::OverlayUi& ui) {
    const auto now = std::chrono::steady_clock::now();
    // Time between two calls of Build; the first call has no earlier one and records 0.
    const float frameMs = lastBuild_ ? std::chrono::duration<float, std::milli>(now - *lastBuild_).count() : 0;
    lastBuild_ = now;
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    const int awake = world ? world->awakeBodyCount() : 0;
    frameMs_[head_] = frameMs;
    awake_[head_] = static_cast<float>(awake);
    head_ = (head_ + 1) % kGraphSamples;

    // Oldest first.
    std::vector<float> ms(kGraphSamples), bodies(kGraphSamples);
    // head_ has moved past the newest sample and so points at the oldest. After the first build
    // wrote slot 0, head_ is 1 and the loop reads slots 1 to 239, then 0; slots not written yet
    // give 0.
    for (size_t i = 0; i < kGraphSamples; ++i) {
        ms[i] = frameMs_[(head_ + i) % kGraphSamples];
        bodies[i] = awake_[(head_ + i) % kGraphSamples];
    }
    // The graph's top follows the highest sample but is at least 10: a peak of 4 gives 10, a peak
    // of 37 gives 37.
    const float most = std::max(10.0f, *std::max_element(bodies.begin(), bodies.end()));
    char caption[48];
    if (ui.BeginWindow("Frame", kGraphWindow)) {
        std::snprintf(caption, sizeof caption, "frame %.1f ms", static_cast<double>(frameMs));
        ui.NextWidth(-1);
        ui.Graph("##frame", ms, 0, kFrameMsScale, caption, kGraphHeight);
        std::snprintf(caption, sizeof caption, "awake %d", awake);
        ui.NextWidth(-1);
        ui.Graph("##awake", bodies, 0, most, caption, kGraphHeight);
    }
    ui.EndWindow();
}

void DebugPanels::Build(engine::OverlayUi& ui) {
    TakePick(ui);
    if (ui.BeginWindow("Developer", kActionsWindow)) {
        std::string group;
        bool open = false;
        for (size_t i = 0; i < rows_.size(); ++i) {
            const DebugAction& action = *rows_[i].action;
            // A section starts where the group differs from the row before, so the table must keep
            // a group's actions together; a split group would get two sections with the same
            // title.
            if (action.group != group) {
                group = action.group;
                open = ui.Section(group.c_str(), i == 0);
            }
            if (!open) continue;
            if (action.inspects) {
                ui.Text(action.name + ": " + action.help);
                ui.PushId(static_cast<int>(i));
                ui.BeginScroll("view", action.name == "store" ? kInspectHeight : kInspectHeight / 2);
                // Inspecting actions bypass the queue: they run here on each build while their
                // section is open, with empty arguments.
                ui.Text(action.run(DebugArgs{}, context_).message);
                ui.EndScroll();
                ui.PopId();
                continue;
            }
            BuildRow(ui, i);
        }
    }
    ui.EndWindow();
    BuildGraphs(ui);
}
