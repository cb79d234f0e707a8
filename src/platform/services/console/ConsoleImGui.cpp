/*
 * Draws the console window and the FPS readout in a private Dear ImGui context, which is made
 * current only while this code runs, so another ImGui user keeps its own. Init builds the context,
 * font and backends; until it succeeds, event handling and drawing return at once. ProcessSdlEvent
 * feeds input to ImGui, and Draw then measures the frame, builds the windows and renders them in
 * one pass. The windows keep no copy of the console's data: they read it afresh on each drawn
 * frame and send edits back through RunAction and SetVariable, whose failure text lands in
 * lastError_.
 */
#include "platform/services/console/ConsoleImGui.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <filesystem>

namespace Engine {
namespace {

// Log lines may carry the menu's Chinese label; bake just the glyphs the game uses so
// the atlas stays small.
const ImWchar* GlyphRanges() {
    // Static because the font atlas keeps the pointer, not a copy, until it is built, which
    // happens after this function has returned.
    static ImVector<ImWchar> ranges;
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder b;
        b.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
        b.AddText("关卡");
        b.BuildRanges(&ranges);
    }
    return ranges.Data;
}

ImVec4 LevelColour(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return {1.0f, 0.8f, 0.3f, 1.0f};
        case LogLevel::Error: return {1.0f, 0.4f, 0.4f, 1.0f};
        default: return {0.85f, 0.85f, 0.85f, 1.0f};
    }
}

// Keeps another ImGui user's context untouched around our calls.
class ContextScope {
public:
    explicit ContextScope(void* ours) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(static_cast<ImGuiContext*>(ours));
    }
    // Runs on every way out of a scope, so the early returns in ProcessSdlEvent also restore the
    // other context.
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

}  // namespace

ConsoleImGui::ConsoleImGui(DebugConsole& console, FpsOverlay& overlay) : console_(console), overlay_(overlay) {}

ConsoleImGui::~ConsoleImGui() { Shutdown(); }

bool ConsoleImGui::Init(void* sdlWindow, void* glContext) {
    // A repeated call keeps the first window and context and ignores the new arguments.
    if (initialised_) return true;
    if (!sdlWindow || !glContext) {
        Log::System(LogLevel::Warning, "Debug console: no window or GL context; drawing is off");
        return false;
    }
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    // The version query and the OpenGL backend act on whichever GL context is current, so ours
    // must be current before either is used. It stays current after Init returns.
    if (SDL_GL_GetCurrentContext() != glContext && SDL_GL_MakeCurrent(window, glContext) != 0) {
        Log::System(LogLevel::Warning, std::string("Debug console: cannot make the GL context current (") + SDL_GetError() + ")");
        return false;
    }

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* ctx = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so ours has to be selected
    // explicitly before its IO and style are set.
    ImGui::SetCurrentContext(ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();

    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Sizes follow the shorter window side, with 480 pixels as scale 1. A 1920x1080 window gives
    // 1080 / 480 = 2.25, so the 15 pixel font is loaded at 33.75; a side of 320 would give 0.67
    // and is raised to 1. This is worked out once, so a later resize does not change it.
    const float scale = std::max(1.0f, static_cast<float>(std::min(w, h)) / 480.0f);
    ImGui::GetStyle().ScaleAllSizes(scale);
    ImFontConfig cfg;
    cfg.SizePixels = 13.0f * scale;
    // The game's own font (Latin and the game's Chinese texts), as the interface uses.
    if (std::filesystem::exists(UI::Font::DefaultPath()))
        io.Fonts->AddFontFromFileTTF(UI::Font::DefaultPath(), 15.0f * scale, nullptr, GlyphRanges());
    else
        io.Fonts->AddFontDefault(&cfg);

    // The shading language follows the context the application made.
    const char* glsl = epoxy_is_desktop_gl() ? (epoxy_gl_version() >= 33 ? "#version 330 core" : "#version 130")
                                             : "#version 300 es";
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(glsl)) {
        Log::System(LogLevel::Warning, "Debug console: Dear ImGui backends did not start; drawing is off");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(ctx);
        ImGui::SetCurrentContext(previous);
        return false;
    }
    ImGui::SetCurrentContext(previous);
    window_ = sdlWindow;
    context_ = ctx;
    initialised_ = true;
    // Starts the clock here so that the first Draw measures the time since Init, not since the
    // counter's zero.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void ConsoleImGui::Shutdown() {
    if (!initialised_) return;
    {
        // Both backends act on the current ImGui context, and the OpenGL one also deletes GL
        // objects, so it needs the GL context alive. The inner block ends before DestroyContext,
        // so the other user's context is current again by then.
        ContextScope scope(context_);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
    context_ = nullptr;
    window_ = nullptr;
    initialised_ = false;
}

bool ConsoleImGui::ProcessSdlEvent(const void* sdlEvent) {
    if (!initialised_ || !sdlEvent) return false;
    ContextScope scope(context_);
    const auto* e = static_cast<const SDL_Event*>(sdlEvent);
    // Fed even while the console is closed, so ImGui's view of buttons and keys is up to date when
    // it opens. The closed console then leaves the event to the game.
    ImGui_ImplSDL2_ProcessEvent(e);
    if (!console_.IsOpen()) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e->type) {
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
            // ImGui works this flag out in NewFrame, so the answer reflects the windows of the
            // last drawn frame. Touch events are judged by the same flag as the mouse.
            return io.WantCaptureMouse;
        case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

// Only stores the state; each later Draw applies it until ClearInjectedMouse. A button fires on
// release, so a click takes two frames: inject with down true, Draw, inject with down false at the
// same place, Draw.
void ConsoleImGui::InjectMouse(float x, float y, bool down) {
    injected_ = true;
    injectedX_ = x;
    injectedY_ = y;
    injectedDown_ = down;
}

void ConsoleImGui::Draw() {
    if (!initialised_) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Ticked before the visibility test, so frame timing goes on while nothing is shown. With a
    // counter frequency of 1000000, a difference of 16000 is 0.016 seconds.
    overlay_.Tick(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    lastVertexCount_ = 0;
    // Cleared before the early return, so after a Draw that showed nothing no stale button
    // position or vertex count is left.
    actionButtons_.clear();
    if (!console_.IsOpen() && !overlay_.visible()) return;  // nothing to show: no ImGui frame at all

    ContextScope scope(context_);
    // The backends' NewFrame calls come first because they fill in the display size, time step and
    // mouse state that ImGui::NewFrame consumes.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (!(io.DeltaTime > 0)) io.DeltaTime = 1e-4f;  // ImGui asserts on a zero step (two draws in one timer tick)
    if (injected_) {
        // After the SDL backend has read the (absent) real mouse, before the frame uses it.
        io.MousePos = ImVec2(injectedX_, injectedY_);
        io.MouseDown[0] = injectedDown_;
    }
    ImGui::NewFrame();
    if (overlay_.visible()) DrawOverlay();
    if (console_.IsOpen()) DrawConsole();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    lastVertexCount_ = data ? data->TotalVtxCount : 0;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

// Gives nothing when the last Draw laid out no such button, for instance with the console closed
// or the Actions header folded. A button scrolled out of view still has a position, which may lie
// outside the visible part of the window.
std::optional<std::pair<float, float>> ConsoleImGui::ActionButtonCentre(const std::string& action) const {
    auto it = actionButtons_.find(action);
    if (it == actionButtons_.end()) return std::nullopt;
    return it->second;
}

void ConsoleImGui::DrawOverlay() {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // Set on every frame, so the readout stays pinned to the corner; NoInputs lets clicks pass
    // through it.
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 8, vp->WorkPos.y + 8));
    ImGui::SetNextWindowBgAlpha(0.45f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##fps", nullptr, flags)) {
        if (overlay_.fps() > 0) ImGui::Text("%.0f FPS  %.1f ms", overlay_.fps(), overlay_.lastFrameMs());
        else ImGui::TextUnformatted("-- FPS");
    }
    // ImGui requires End after every Begin, even one that returned false.
    ImGui::End();
}

void ConsoleImGui::DrawConsole() {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // Below the FPS readout, which sits in the top-left corner.
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 10, vp->WorkPos.y + vp->WorkSize.y * 0.05f), ImGuiCond_Appearing);
    // Applied only when the window appears, so the tester can move and resize it while it is open.
    // A work area of 800x600 gives 780x360, with 10 pixels free on either side.
    ImGui::SetNextWindowSize(ImVec2(vp->WorkSize.x - 20, vp->WorkSize.y * 0.6f), ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Debug console", &open, ImGuiWindowFlags_NoSavedSettings)) {
        // Drawn ahead of the actions and variables, so an error raised in this frame shows in the
        // next one.
        if (!lastError_.empty()) {
            ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(LogLevel::Error));
            ImGui::TextWrapped("%s", lastError_.c_str());
            ImGui::PopStyleColor();
        }
        if (ImGui::CollapsingHeader("Actions", ImGuiTreeNodeFlags_DefaultOpen)) DrawActions();
        if (ImGui::CollapsingHeader("Variables", ImGuiTreeNodeFlags_DefaultOpen)) DrawVariables();
        if (ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen)) DrawLog();
    }
    ImGui::End();
    // ImGui clears the flag when the title bar's close button is clicked. Closing waits until
    // after End, so listeners of onOpenChanged run outside the window being built.
    if (!open) console_.Close();
}

void ConsoleImGui::DrawActions() {
    // The ID scope keeps an action and a variable with the same name from sharing one ImGui ID.
    ImGui::PushID("actions");
    // ActionNames returns a copy, so an action may register or remove actions while this loop
    // runs.
    for (const std::string& name : console_.ActionNames()) {
        const bool clicked = ImGui::Button(name.c_str(), ImVec2(-1, 0));
        // Refers to the last item submitted, so it must directly follow the button. Corners (10,
        // 100) and (790, 120) give the centre (400, 110).
        const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
        actionButtons_[name] = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
        if (clicked) {
            ConsoleResult r = console_.RunAction(name);
            // A success wipes the earlier message, even one left by a variable.
            lastError_ = r ? std::string() : r.error;
        }
    }
    ImGui::PopID();
}

void ConsoleImGui::DrawVariables() {
    ImGui::PushID("variables");
    for (ConsoleVariable* v : console_.Variables()) {
        ImGui::PushID(v->name().c_str());
        // The widgets edit this local copy; the variable itself changes only through SetVariable,
        // which applies the range checks and notifications.
        int value = v->value();
        bool changed = false;
        if (v->kind() == ConsoleVariableKind::Enumeration) {
            const auto& options = v->options();
            const char* preview = value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value)].c_str() : "";
            if (ImGui::BeginCombo(v->name().c_str(), preview)) {
                for (int i = 0; i < static_cast<int>(options.size()); ++i) {
                    // Picking the option already shown also counts as a change here, so that
                    // SetVariable still raises onChosen for it.
                    if (ImGui::Selectable(options[static_cast<std::size_t>(i)].c_str(), i == value)) {
                        value = i;
                        changed = true;
                    }
                }
                ImGui::EndCombo();
            }
        } else {
            // Applied on Enter or a step button, not per keystroke: a variable's change
            // notification may do something each time (add money).
            changed = ImGui::InputInt(v->name().c_str(), &value, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue);
            if (v->min() || v->max()) {
                ImGui::SameLine();
                // An open end stays blank: a minimum of 0 with no maximum reads "(0..)". The
                // temporary strings live until the call is over.
                ImGui::TextDisabled("(%s..%s)", v->min() ? std::to_string(*v->min()).c_str() : "",
                                    v->max() ? std::to_string(*v->max()).c_str() : "");
            }
        }
        if (changed) {
            // A number outside the range is refused, not clamped, and the stored value is read
            // again on the next frame.
            ConsoleResult r = console_.SetVariable(v->name(), value);
            lastError_ = r ? std::string() : r.error;
        }
        ImGui::PopID();
    }
    ImGui::PopID();
}

void ConsoleImGui::DrawLog() {
    if (ImGui::SmallButton("Clear")) console_.log().Clear();
    ImGui::BeginChild("log", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
    // Taken before this frame's lines are added, so it tells whether the view was at the end as
    // last drawn, within one pixel.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
    for (const ConsoleLog::Line& line : console_.log().Lines()) {
        ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(line.level));
        ImGui::TextUnformatted(line.text.c_str());
        ImGui::PopStyleColor();
    }
    // Follow new lines unless the tester has scrolled up to read.
    const std::uint64_t version = console_.log().Version();
    // The line count would not do: in a full log of 1000 a new line leaves the count at 1000,
    // while the version still moves.
    if (version != seenLogVersion_ && atBottom) ImGui::SetScrollHereY(1.0f);
    seenLogVersion_ = version;
    ImGui::EndChild();
}

}  // namespace Engine
