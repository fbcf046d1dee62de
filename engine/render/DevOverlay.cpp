/*
 * Runs Dear ImGui as a layer that shares pointer and keyboard with the game. TakeEvent decides who
 * owns each event, testing presses against the window rectangles that the previous Draw recorded,
 * and keeps its own pointer state. Draw feeds that state to ImGui, runs the panels through Ui,
 * renders, and records the rectangles anew. A board pick travels the other way: a panel arms it,
 * TakePress stores the point, and the panel collects it with TakePick in a later frame.
 */
#include "engine/render/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "engine/render/Window.h"
#include "engine/render/WindowNative.h"

namespace engine::render {

namespace {

constexpr float kFontSize = 15;  // points
constexpr float kWindowAlpha = 0.88f;

// Placements are fractions of the display: left 0.25 on a display 1280 wide gives x = 320. The
// flag chooses between the corner and the size.
ImVec2 ToPixels(const OverlayUi::Placement& p, bool origin) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    return origin ? ImVec2(p.left * display.x, p.top * display.y) : ImVec2(p.width * display.x, p.height * display.y);
}

}  // namespace

// The widgets, straight onto ImGui.
class DevOverlay::Ui : public OverlayUi {
public:
    explicit Ui(DevOverlay& overlay) : overlay_(overlay) {}

    bool BeginWindow(const char* title, Placement placement) override {
        // The placement counts only the first time a title is seen, so a window the user has moved
        // or resized stays as it is.
        ImGui::SetNextWindowPos(ToPixels(placement, true), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ToPixels(placement, false), ImGuiCond_FirstUseEver);
        return ImGui::Begin(title, nullptr, ImGuiWindowFlags_NoSavedSettings);
    }
    // ImGui needs an End for every Begin, so this must be called even when BeginWindow returned
    // false. The same holds for BeginScroll and EndScroll.
    void EndWindow() override { ImGui::End(); }
    bool Section(const char* title, bool openAtFirst) override {
        return ImGui::CollapsingHeader(title, openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    }
    void BeginScroll(const char* id, float height) override { ImGui::BeginChild(id, ImVec2(0, height), true); }
    void EndScroll() override { ImGui::EndChild(); }

    void Text(std::string_view text) override { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }
    void Hint(std::string_view text) override {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        // A wrap position of 0 wraps at the window's right edge.
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    void Separator() override { ImGui::Separator(); }
    void SameLine() override { ImGui::SameLine(); }
    void NextWidth(float points) override { ImGui::SetNextItemWidth(points); }
    void Tooltip(std::string_view text) override {
        // Hovering refers to the item submitted last, so a tooltip must directly follow its
        // widget.
        if (!ImGui::IsItemHovered()) return;
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 24);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }

    bool Button(const char* label) override { return ImGui::Button(label); }
    bool InputInt(const char* label, int* value, int min, int max) override {
        // The result compares values after clamping, not edits: with max 10, typing 50 over 10
        // returns false, while a value that arrives as 12 is cut to 10 and returns true.
        // InputNumber works the same way.
        const int before = *value;
        ImGui::InputInt(label, value);
        *value = std::clamp(*value, min, max);
        return *value != before;
    }
    bool InputNumber(const char* label, double* value, double min, double max) override {
        const double before = *value;
        ImGui::InputDouble(label, value, 0, 0, "%.2f");
        *value = std::clamp(*value, min, max);
        return *value != before;
    }
    bool InputText(const char* label, std::string* value, size_t maxLength) override {
        const std::string before = *value;
        ImGui::InputText(label, value);
        if (value->size() > maxLength) value->resize(maxLength);
        return *value != before;
    }
    bool Choice(const char* label, int* index, const std::vector<std::string>& options) override {
        // An empty list would give std::clamp an upper bound of -1, below its lower bound of 0,
        // which it does not allow. The index is left untouched.
        if (options.empty()) return false;
        const int before = *index;
        *index = std::clamp(*index, 0, static_cast<int>(options.size()) - 1);
        if (ImGui::BeginCombo(label, options[static_cast<size_t>(*index)].c_str())) {
            for (int i = 0; i < static_cast<int>(options.size()); ++i)
                if (ImGui::Selectable(options[static_cast<size_t>(i)].c_str(), i == *index)) *index = i;
            ImGui::EndCombo();
        }
        return *index != before;
    }
    void Graph(const char* label, std::span<const float> values, float min, float max, std::string_view caption,
               float height) override {
        // A string_view need not end in a null character, which PlotLines expects, so the caption
        // is copied.
        const std::string text(caption);
        ImGui::PlotLines(label, values.data(), static_cast<int>(values.size()), 0, text.c_str(), min, max,
                         ImVec2(0, height));
    }

    void PushId(int id) override { ImGui::PushID(id); }
    void PopId() override { ImGui::PopID(); }

    // Arming again discards a pick that no panel has collected yet.
    void ArmPick() override {
        overlay_.pickArmed_ = true;
        overlay_.pick_.reset();
    }
    bool pickArmed() const override { return overlay_.pickArmed_; }
    // Hands a pick over once; the next call returns nothing until another press is picked.
    std::optional<Vector2> TakePick() override {
        std::optional<Vector2> pick = overlay_.pick_;
        overlay_.pick_.reset();
        return pick;
    }

private:
    DevOverlay& overlay_;
};

std::unique_ptr<DevOverlay> DevOverlay::Create(Window& window, std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<DevOverlay> overlay(new DevOverlay(window));
    if (!overlay->Init(error)) return nullptr;
    return overlay;
}

DevOverlay::DevOverlay(Window& window) : window_(window), ui_(std::make_unique<Ui>(*this)) {}

DevOverlay::~DevOverlay() {
    // After a failed Init the context is already destroyed, so there is nothing left to shut down.
    if (!initialised_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::Init(std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places are not kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4;
    style.FrameRounding = 3;
    style.Colors[ImGuiCol_WindowBg].w = kWindowAlpha;
    const std::filesystem::path font = std::filesystem::path(TT_FONT_DIR) / "DejaVuSans.ttf";
    std::error_code ec;
    // If the font file does not exist none is added, and ImGui falls back to its built-in font.
    // The error_code overload keeps the check from throwing.
    if (std::filesystem::exists(font, ec)) io.Fonts->AddFontFromFileTTF(font.string().c_str(), kFontSize);
    if (!ImGui_ImplSDL2_InitForOpenGL(window_.native_->window, window_.native_->context) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the developer overlay cannot set up its OpenGL objects";
        ImGui::DestroyContext();
        return false;
    }
    initialised_ = true;
    return true;
}

// Closing drops an armed or uncollected pick and the recorded rectangles. The flags of a held
// press stay, so the game does not receive the release of a press it never saw.
void DevOverlay::SetOpen(bool open) {
    open_ = open;
    if (!open_) {
        pickArmed_ = false;
        pick_.reset();
        windowRects_.clear();
    }
}

// The rectangles date from the last Draw. Between opening and the first Draw there are none, so
// presses go to the game or to an armed pick.
bool DevOverlay::OverWindow(float x, float y) const {
    return std::any_of(windowRects_.begin(), windowRects_.end(), [&](const Rect& r) { return r.Contains({x, y}); });
}

// Windows are tested before the pick, so pressing a panel's own controls leaves the pick armed. A
// pick disarms itself after one press and sets pickPress_ instead of captured, so ImGui never sees
// that press as a mouse button.
bool DevOverlay::TakePress(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
    if (!open_) return false;
    if (OverWindow(x, y)) {
        pointer_.captured = true;
        pointer_.pressedInFrame = true;
        return true;
    }
    if (pickArmed_) {
        pickArmed_ = false;
        pick_ = window_.WindowToScreen(x, y);
        pickPress_ = true;
        return true;
    }
    return false;
}

bool DevOverlay::TakeMove(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
    return pointer_.captured || pickPress_;
}

bool DevOverlay::TakeRelease(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
    // Read before the flags are cleared, since the answer depends on who took the press, not on
    // where it ends.
    const bool taken = pointer_.captured || pickPress_;
    pointer_.captured = false;
    pickPress_ = false;
    return taken;
}

bool DevOverlay::TakeEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_F1) {
                // Key repeats are ignored, or holding F1 would flip the overlay open and shut.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) Toggle();
                return true;
            }
            if (!open_) return false;
            ImGui_ImplSDL2_ProcessEvent(&e);
            return true;
        case SDL_TEXTINPUT:
            if (!open_) return false;
            ImGui_ImplSDL2_ProcessEvent(&e);
            return true;
        case SDL_MOUSEWHEEL:
            // The wheel is judged at the last pointer position seen, which the Take methods store
            // even for events they leave to the game.
            if (!open_ || !OverWindow(pointer_.x, pointer_.y)) return false;
            ImGui_ImplSDL2_ProcessEvent(&e);
            return true;
        // SDL's mouse copies of touches are skipped, as the input system skips them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            if (e.button.button != SDL_BUTTON_LEFT)
                return open_ && OverWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return TakePress(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            return TakeRelease(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            return TakeMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            int w = 0, h = 0;
            SDL_GetWindowSize(window_.native_->window, &w, &h);
            // In a window 800 points wide, a finger at 0.5 lands at x = 400, the same units the
            // mouse uses.
            const float x = e.tfinger.x * static_cast<float>(w), y = e.tfinger.y * static_cast<float>(h);
            if (e.type == SDL_FINGERDOWN) {
                // One finger is followed at a time, and only if its press was taken. Further
                // fingers go to the game until that one lifts.
                if (finger_ >= 0 || !TakePress(x, y)) return false;
                finger_ = e.tfinger.fingerId;
                return true;
            }
            if (e.tfinger.fingerId != finger_) return false;
            if (e.type == SDL_FINGERMOTION) return TakeMove(x, y);
            finger_ = -1;
            return TakeRelease(x, y);
        }
        default:
            return false;
    }
}

void DevOverlay::Draw() {
    if (!open_ || !panels_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The pointer as the overlay saw it: only presses it took are presses to ImGui.
    ImGuiIO& io = ImGui::GetIO();
    // These assignments must follow the SDL backend's NewFrame, which writes mouse state of its
    // own. A negative x means no pointer seen yet, and -FLT_MAX is ImGui's value for no mouse.
    io.MousePos = pointer_.x < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(pointer_.x, pointer_.y);
    // A quick tap can go down and up between two frames, leaving captured false again;
    // pressedInFrame still shows ImGui one frame with the button down.
    io.MouseDown[0] = pointer_.captured || pointer_.pressedInFrame;
    for (int b = 1; b < IM_ARRAYSIZE(io.MouseDown); ++b) io.MouseDown[b] = false;
    pointer_.pressedInFrame = false;
    ImGui::NewFrame();
    panels_(*ui_);
    ImGui::Render();
    windowRects_.clear();
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        // Lists opened by choice fields are ImGui windows too and so take presses. Tooltips are
        // left out, so one lying over the board does not block it.
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_Tooltip)) continue;
        windowRects_.push_back({w->Pos.x, w->Pos.y, w->Size.x, w->Size.y});
    }
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::render
