/*
 * Turns the items of collectUiDrawItems into triangles and glyphs in one ImGui draw list, which
 * the GL backend then renders. init() must have succeeded before draw() does anything, and
 * shutdown() releases what both have created. All three switch to the private context through
 * ContextScope. Items arrive in UI pixels with y up; drawImage and drawText scale them to
 * framebuffer pixels and flip y. Sprites are loaded while drawing and cached by name.
 */
#include "frontend/ui_renderer.h"

#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "frontend/renderer_textures.h"
#include "frontend/ui_draw_list.h"
#include "frontend/ui_fonts.h"
#include "frontend/ui_text_layout.h"
#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/services/log.h"
#include "platform/ui/ui_layout.h"

namespace sc::frontend {

namespace {

// Two atlas sizes per face: small text draws from the small one, big text from the big one,
// so neither is scaled far.
constexpr std::array<float, 2> kAtlasSizes{20.0f, 56.0f};

ImU32 packColor(const sc::Color& c) {
    auto byte = [](float v) {
        // Clamped before scaling, so a value outside 0..1 cannot spill into a neighbouring channel
        // of the packed colour.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// The context current before ours, made current again when we are done.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* ours) : before_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(ours);
    }
    ~ContextScope() { ImGui::SetCurrentContext(before_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    // Null when the caller has no ImGui context; restoring null is fine.
    ImGuiContext* before_;
};

struct Sprite {
    GLuint texture = 0;  // 0: not found, drawn as a plain colour
    int width = 0, height = 0;
};

}  // namespace

struct UiRenderer::Impl {
    ImGuiContext* context = nullptr;
    // Set as the last step of init(); while false, draw() returns at once and shutdown() leaves
    // the backend alone.
    bool backendReady = false;
    // fonts[face][size index]; null entries fall back to the default font.
    std::array<std::array<ImFont*, kAtlasSizes.size()>, 4> fonts{};
    std::unordered_map<std::string, Sprite> sprites;

    ImFont* fontFor(const sc::TextRun& run, float pixelSize) const {
        const int face = (run.bold ? 1 : 0) + (run.italic ? 2 : 0);
        // FontFace order: Regular, Bold, Italic, BoldItalic.
        std::size_t size = kAtlasSizes.size() - 1;
        // Takes the smallest atlas size that needs enlarging by a quarter at most: up to 25 px
        // uses the 20 px atlas, above that the 56 px one. Sizes over 70 px match neither and keep
        // the preset last index.
        for (std::size_t i = 0; i < kAtlasSizes.size(); ++i)
            if (pixelSize <= kAtlasSizes[i] * 1.25f) {
                size = i;
                break;
            }
        // A missing style falls back to regular at the same size, then to the atlas's first font.
        // That one exists because init() adds the built-in font when regular did not load.
        ImFont* f = fonts[face][size];
        if (!f) f = fonts[0][size];
        return f ? f : ImGui::GetIO().Fonts->Fonts[0];
    }

    // Failures are cached too, with texture 0, so a bad name is neither read nor warned about
    // again. The returned reference stays valid when later sprites are added, since unordered_map
    // does not move its elements.
    const Sprite& sprite(sc::Engine& engine, const std::string& name) {
        auto found = sprites.find(name);
        if (found != sprites.end()) return found->second;
        Sprite s;
        // The platform resolves the name inside the resources folder and says why when it
        // cannot (outside the folder, no such file); decoding failures are ours to report.
        if (auto path = engine.application().imageResourcePath(name)) {
            const Pixels p = loadImagePixels(*path);
            if (p.width > 0) {
                GLint bound = 0;
                // Loading happens while the draw list is being filled, before the backend saves
                // any GL state, so the texture binding is saved and put back here.
                glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
                glGenTextures(1, &s.texture);
                glBindTexture(GL_TEXTURE_2D, s.texture);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, p.rgba.data());
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
                s.width = p.width;
                s.height = p.height;
            } else {
                engine.log().warning("UI sprite '" + name +
                                     "' is not shown (it cannot be read as an image); the "
                                     "image draws as a plain colour");
            }
        }
        return sprites.emplace(name, s).first->second;
    }

    void drawImage(sc::Engine& engine, ImDrawList& list, const UiDrawItem& item, float sx, float sy,
                   float screenH) {
        sc::Rect r = item.rect;
        const Sprite* s = item.sprite.empty() ? nullptr : &sprite(engine, item.sprite);
        // From here on a null s means a plain colour, for an image without a sprite and for a
        // failed one alike.
        if (s && !s->texture) s = nullptr;
        if (s && item.preserveAspect && s->width > 0 && s->height > 0) {
            // The sprite's shape, as large as fits, centred.
            const float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
            // A 200 by 100 rect with a square sprite has ratio 2 against 1, so the width shrinks
            // to 100 and x moves right by 50.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) / 2;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) / 2;
                r.height = h;
            }
        }
        const ImU32 col = packColor(item.color);
        // The font atlas is the list's default texture and holds a white texel; sampling it gives
        // the plain vertex colour without a texture change.
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        if (s)
            list.PushTextureID(
                reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(s->texture)));
        const int n = static_cast<int>(item.fill.size());
        // A fan of n points has n - 2 triangles, so the square takes 6 indices and 4 vertices.
        // This needs at least 3 points: the draw list drops empty fills, and fillPolygon otherwise
        // returns 3 or more. The texture is pushed earlier because a change of texture starts a
        // new draw command, and the reserved indices belong to the current one.
        list.PrimReserve((n - 2) * 3, n);
        // Read after PrimReserve, which may restart the numbering when 16-bit indices would run
        // out, and before the vertex writes, which advance it.
        const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        for (const sc::Vector2& p : item.fill) {
            const ImVec2 pos{(r.x + p.x * r.width) * sx, (screenH - (r.y + p.y * r.height)) * sy};
            // Texture coordinates follow the point's place in the unit square, so a partial fill
            // uncovers the sprite instead of squeezing it. The flip puts the first uploaded row at
            // the top.
            list.PrimWriteVtx(pos, s ? ImVec2{p.x, 1 - p.y} : white, col);
        }
        for (int i = 1; i + 1 < n; ++i) {
            list.PrimWriteIdx(base);
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
        if (s) list.PopTextureID();
    }

    void drawText(ImDrawList& list, const UiDrawItem& item, float sx, float sy, float screenH) {
        // Laid out in framebuffer pixels so glyphs are drawn at the size they show.
        TextLayoutInput in;
        in.width = item.rect.width * sx;
        in.height = item.rect.height * sy;
        // Font sizes follow the vertical scale alone; if sx and sy differ, glyphs are not
        // stretched sideways, but the wrap width is.
        in.pixelsPerUnit = item.pixelsPerUnit * sy;
        in.alignment = item.alignment;
        in.lineSpacing = item.lineSpacing;
        // Uses the same font choice and size as the drawing below, so line breaks and alignment
        // match the glyphs that appear.
        auto measure = [this](const sc::TextRun& run, float size, std::string_view text) {
            ImFont* f = fontFor(run, size);
            return f->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
        };
        // Distance down from the framebuffer's top: a rect ending at 550 on a 600-high screen with
        // sy 2 starts at 100.
        const float left = item.rect.x * sx, top = (screenH - item.rect.yMax()) * sy;
        for (const TextPiece& p : layoutText(item.runs, in, measure)) {
            const sc::TextRun& run = item.runs[p.run];
            // Skipped after the layout, so an invisible run still takes up its room.
            if (!(run.color.a > 0)) continue;
            ImFont* f = fontFor(run, p.size);
            // Whole pixel positions keep the glyphs from being blurred by filtering.
            list.AddText(f, p.size, ImVec2{std::round(left + p.x), std::round(top + p.y)},
                         packColor(run.color), p.text.data(), p.text.data() + p.text.size());
        }
    }
};

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    shutdown();
}

bool UiRenderer::ready() const {
    return impl_ && impl_->backendReady;
}

bool UiRenderer::init(const std::filesystem::path& contentDir) {
    // Makes a repeated init() start afresh instead of leaking the earlier context and textures.
    shutdown();
    impl_ = std::make_unique<Impl>();
    impl_->context = ImGui::CreateContext();
    ContextScope scope(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    // The glyphs the game's texts use: Latin with its accents, and general punctuation.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027,
                                     0x20AC, 0x20AC, 0x2190, 0x2193, 0};
    bool missing = false;
    for (int face = 0; face < 4; ++face) {
        // The cast relies on the enum's order, the same order fontFor computes its index in.
        const auto file = findFontFile(contentDir, static_cast<FontFace>(face));
        if (!file) {
            missing = true;
            continue;
        }
        for (std::size_t i = 0; i < kAtlasSizes.size(); ++i) {
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            cfg.OversampleV = 1;
            impl_->fonts[face][i] =
                io.Fonts->AddFontFromFileTTF(file->string().c_str(), kAtlasSizes[i], &cfg, ranges);
            missing = missing || !impl_->fonts[face][i];
        }
    }
    if (!impl_->fonts[0][0]) {
        std::fprintf(stderr,
                     "UI: DejaVu Sans not found (content/fonts or the system's DejaVu "
                     "folder); texts use the built-in font\n");
        io.Fonts->AddFontDefault();
    } else if (missing) {
        std::fprintf(stderr, "UI: some DejaVu Sans styles are missing; they draw as regular\n");
    }

    // GLSL 1.50 where the context has it (core profiles), else the backend's default.
    const char* glsl = nullptr;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        std::fprintf(stderr, "UI: no current GL context; the UI is not drawn\n");
        // The context and fonts stay allocated on failure, but backendReady is still false; the
        // next init() or shutdown() frees them.
        return false;
    }
    if (std::strncmp(version, "OpenGL ES", 9) == 0) {
        glsl = "#version 300 es";
    } else {
        int major = 0, minor = 0;
        // GLSL 1.50 came with OpenGL 3.2, so a version text starting "3.1" keeps the null default
        // while "4.6" takes 150.
        if (std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
            (major > 3 || (major == 3 && minor >= 2)))
            glsl = "#version 150";
    }
    if (!ImGui_ImplOpenGL3_Init(glsl)) {
        std::fprintf(stderr, "UI: the GL side of the UI could not start; the UI is not drawn\n");
        return false;
    }
    impl_->backendReady = true;
    return true;
}

void UiRenderer::draw(sc::Engine& engine, int fbWidth, int fbHeight) {
    if (!ready() || fbWidth <= 0 || fbHeight <= 0) return;
    const std::vector<UiDrawItem> items = collectUiDrawItems(engine);
    ContextScope scope(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    // With the display as large as the framebuffer and a scale of 1, draw list coordinates are
    // framebuffer pixels.
    io.DisplaySize = ImVec2(static_cast<float>(fbWidth), static_cast<float>(fbHeight));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui wants a positive time step; nothing drawn here depends on its value.
    io.DeltaTime = 1.0f / 60;
    // The backend goes first because its first frame creates the GL objects and builds the font
    // atlas, which ImGui::NewFrame() expects to be ready.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const sc::Vector2 screen = sc::uiScreenSize(engine);
    // A 1280-wide screen on a 2560-wide framebuffer gives 2.
    const float sx = static_cast<float>(fbWidth) / screen.x;
    const float sy = static_cast<float>(fbHeight) / screen.y;
    for (const UiDrawItem& item : items) {
        if (item.kind == UiDrawItem::Kind::Image)
            impl_->drawImage(engine, list, item, sx, sy, screen.y);
        else
            impl_->drawText(list, item, sx, sy, screen.y);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::shutdown() {
    if (!impl_) return;
    if (impl_->context) {
        // The private context must be current here, as the backend keeps its data in it. The scope
        // ends before the context is destroyed below, so the caller's context is restored first.
        ContextScope scope(impl_->context);
        for (auto& [name, s] : impl_->sprites)
            if (s.texture) glDeleteTextures(1, &s.texture);
        if (impl_->backendReady) ImGui_ImplOpenGL3_Shutdown();
    }
    if (impl_->context) ImGui::DestroyContext(impl_->context);
    impl_.reset();
}

}  // namespace sc::frontend
