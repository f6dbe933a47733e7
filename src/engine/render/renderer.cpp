/*
 * Draws a world through OpenGL ES 2: first the main camera's world layer, then the overlays in
 * screen pixels. The static calls write to the registry without needing a GL context, and Sync
 * later copies textures and shaders whose version has changed into GL objects. Both layers fill a
 * DrawList, which DrawListGl cuts into draws with 16-bit indices and submits. Render sets the GL
 * state first, then syncs, warms new programs, clears and draws, and that order matters because
 * the warm-up must run in the real drawing state and be wiped by the clear. Colours are
 * premultiplied throughout.
 */
#include "engine/render/renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

// Not owned: the caller of Install holds the renderer, and its destructor clears this if it still
// points there.
Renderer* gActive = nullptr;

// Quads a frame's world layer is made ready for: the washer full of purrkins with their
// particles, the line and the suds come to about a third of it.
constexpr size_t kWorldQuads = 4096;

// Attribute locations shared by every sprite shader, bound before linking.
constexpr GLuint kPosition = 0, kUv = 1, kColor = 2, kValue0 = 3, kValue1 = 4, kValue2 = 5;
// A name's place in this array is its location, so the order must match the constants above.
const char* const kAttributeNames[] = {"a_position", "a_uv",     "a_color",
                                       "a_value0",   "a_value1", "a_value2"};

// Returns 0 on failure, which is never a valid shader name in GL, so callers can test the result
// directly.
GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader {0}: the {1} shader does not compile: {2}", name,
               type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// An orthographic view-projection, column-major.
struct Matrix {
  // Element (row, column) is at column * 4 + row, so the translation sits in m[12] and m[13].
  float m[16] = {};
};

// Maps the given edges to -1 and 1. For pixels on an 800x600 screen (left 0, right 800, bottom
// 600, top 0), m[5] is -2/600 and m[13] is 1, so y = 0 lands on 1, the top edge, and y = 600 on
// -1.
Matrix Ortho(float left, float right, float bottom, float top) {
  Matrix r;
  r.m[0] = 2 / (right - left);
  r.m[5] = 2 / (top - bottom);
  r.m[10] = -1;
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[15] = 1;
  return r;
}

}  // namespace

// The GL side of the registry, plus buffers and lists kept between frames so that their memory is
// reused. Programs and textures share the registry's indices, and a version of 0 marks an entry
// that has not been synced yet.
struct Renderer::Gl {
  struct Program {
    GLuint id = 0;
    GLint viewProj = -1, texture = -1, time = -1;
    uint64_t version = 0;
    bool warm = false;  // drawn with once, so the driver has built it for the state it draws in
  };
  struct Texture {
    GLuint id = 0;
    uint64_t version = 0;
  };
  // One draw call: indices [first, first + count) of the index stream, relative to `base`.
  struct Draw {
    TextureId texture;
    int shader;
    uint32_t base, first, count;
  };

  std::vector<Program> programs;  // by registry shader index
  std::vector<Texture> textures;  // by TextureId
  GLuint vbo = 0, ibo = 0;
  std::vector<uint16_t> indices;
  std::vector<Draw> draws;
  std::vector<bool> programReady;  // uniforms set for this list, by program
  std::vector<detail::WorldDrawable> drawables;
  DrawList world, overlay;
  std::vector<OverlayDrawer*> overlayOrder;

  void Sync();
  void WarmPrograms();
  void DrawListGl(const DrawList& list, const Matrix& viewProj, int& calls);
  void BindAttributes(uint32_t base);
};

// Brings the GL objects up to date with the registry. It is cheap when nothing has changed, since
// it only compares versions, and so it can run before every list as well as at the start of a
// frame.
void Renderer::Gl::Sync() {
  detail::RenderRegistry& reg = detail::RenderRegistry::Get();
  if (textures.size() < reg.textures.size()) textures.resize(reg.textures.size());
  for (size_t i = 0; i < reg.textures.size(); ++i) {
    detail::TextureEntry& e = reg.textures[i];
    Texture& t = textures[i];
    if (t.version == e.version) {
      // Whole rows are one run of memory: ES 2 has no row length for a narrower rectangle.
      if (e.changedRows.empty()) continue;
      // Equal versions mean a full upload has happened, so the texture exists at this size and
      // part of it can be overwritten.
      glBindTexture(GL_TEXTURE_2D, t.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      for (auto [first, count] : e.changedRows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, e.image.width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                        e.image.Pixel(0, first));
      e.changedRows.clear();
      continue;
    }
    // The full upload below already contains these rows.
    e.changedRows.clear();
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // No mipmaps and clamped edges: atlas pages of any size are fine in ES 2 that way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const Image& img = e.image;
    // An empty picture, or one with fewer bytes than its size calls for, becomes a single
    // transparent pixel; otherwise GL would read past the end of the data.
    bool valid = img.width > 0 && img.height > 0 &&
                 img.rgba.size() >= static_cast<size_t>(img.width) * img.height * 4;
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, valid ? img.width : 1, valid ? img.height : 1, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, valid ? img.rgba.data() : kClear);
    t.version = e.version;
  }

  if (programs.size() < reg.shaders.size()) programs.resize(reg.shaders.size());
  for (size_t i = 0; i < reg.shaders.size(); ++i) {
    const detail::ShaderEntry& e = reg.shaders[i];
    Program& p = programs[i];
    if (p.version == e.version) continue;
    // Noted before compiling, so a shader that fails is tried and logged once per version rather
    // than every frame. Its id stays 0 and DrawListGl falls back to the default shader.
    p.version = e.version;
    if (p.id) glDeleteProgram(p.id);
    p = Program{0, -1, -1, -1, e.version, false};
    GLuint vs = Compile(GL_VERTEX_SHADER, e.desc.vertexSource, e.desc.name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, e.desc.fragmentSource, e.desc.name);
    if (vs && fs) {
      GLuint prog = glCreateProgram();
      glAttachShader(prog, vs);
      glAttachShader(prog, fs);
      // Bindings take effect at the next link, so they must come first. Naming an attribute the
      // shader does not have is allowed.
      for (GLuint a = 0; a < 6; ++a) glBindAttribLocation(prog, a, kAttributeNames[a]);
      glLinkProgram(prog);
      GLint ok = 0;
      glGetProgramiv(prog, GL_LINK_STATUS, &ok);
      if (ok) {
        p.id = prog;
        // A uniform the shader lacks gives -1, and GL ignores values set at -1, so u_time and the
        // others are optional.
        p.viewProj = glGetUniformLocation(prog, "u_viewProj");
        p.texture = glGetUniformLocation(prog, "u_texture");
        p.time = glGetUniformLocation(prog, "u_time");
      } else {
        char log[1024] = {};
        glGetProgramInfoLog(prog, sizeof log, nullptr, log);
        Log::Error("Shader {0} does not link: {1}", e.desc.name, log);
        glDeleteProgram(prog);
      }
    }
    // GL keeps a shader that is still attached until its program is deleted, so these can go at
    // once, whether or not linking worked.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
  }
}

// A driver may finish building a program only when it first draws with it (Mesa's software
// rasteriser compiles its pixel code then, for the blend and texture state of that draw), which
// would stall the frame where a new look first shows up: a purrkin's first drop. So every
// program draws one small triangle in the drawing state of the frames, before the frame's clear.
void Renderer::Gl::WarmPrograms() {
  bool any = false;
  // Programs that did not build are left out, or a single broken shader would bring this work back
  // every frame.
  for (const Program& p : programs) any = any || (p.id && !p.warm);
  if (!any) return;
  UiVertex v[3];
  v[0].position = {-1, -1};
  v[1].position = {-0.9f, -1};
  v[2].position = {-1, -0.9f};
  for (UiVertex& c : v) c.color = Color::White();
  static const uint16_t kTriangle[3] = {0, 1, 2};
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kTriangle, kTriangle, GL_STREAM_DRAW);
  BindAttributes(0);
  // With an identity matrix the vertices are already clip coordinates, so the triangle covers a
  // small corner at the bottom left.
  Matrix identity;
  identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1;
  for (Program& p : programs) {
    if (!p.id || p.warm) continue;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, identity.m);
    glUniform1i(p.texture, 0);
    glUniform1f(p.time, 0);
    // With every texture there is: the driver's build may depend on the texture's kind (size),
    // and the atlas pages and the white one differ.
    for (const Texture& t : textures) {
      if (!t.id) continue;
      glBindTexture(GL_TEXTURE_2D, t.id);
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
    }
    // Sync resets this when it rebuilds the program, so a replaced shader is warmed again.
    p.warm = true;
  }
}

// ES 2 has no base vertex for a draw call, so the attribute pointers are moved forward by `base`
// vertices instead. The pointers refer to whichever buffer is bound to GL_ARRAY_BUFFER at the
// time, so the vertex buffer must be bound before this is called.
void Renderer::Gl::BindAttributes(uint32_t base) {
  const GLsizei stride = sizeof(UiVertex);
  auto at = [&](size_t offset) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(base) * stride + offset);
  };
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, color)));
  glVertexAttribPointer(kValue0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, value0)));
  glVertexAttribPointer(kValue1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, value1)));
  glVertexAttribPointer(kValue2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, value2)));
}

// Cuts the list's batches into draws, uploads vertices and indices once for the whole list, then
// issues the draws in order, adding each to `calls`. The order must be kept, since later shapes
// blend over earlier ones.
void Renderer::Gl::DrawListGl(const DrawList& list, const Matrix& viewProj, int& calls) {
  if (list.Batches().empty()) return;
  // A drawer may make or refresh a texture while it fills its list (the glyph atlas does).
  Sync();
  detail::RenderRegistry& reg = detail::RenderRegistry::Get();
  const std::vector<uint32_t>& source = list.Indices();

  // ES 2 has 16-bit indices only: each batch becomes one or more draws whose vertices lie
  // within 65536 of the draw's base vertex.
  indices.clear();
  draws.clear();
  for (const DrawList::Batch& b : list.Batches()) {
    int shader = reg.ShaderIndex(b.shader);
    // Program 0 is a usable fallback because Install refuses to go on when the default shader does
    // not build.
    if (shader >= static_cast<int>(programs.size()) || !programs[static_cast<size_t>(shader)].id)
      shader = 0;
    TextureId texture = b.texture >= 0 && b.texture < static_cast<TextureId>(textures.size())
                            ? b.texture
                            : kWhiteTexture;
    uint32_t end =
        std::min<uint32_t>(b.firstIndex + b.indexCount, static_cast<uint32_t>(source.size()));
    // Goes by whole triangles; one or two indices left over at the end are not drawn.
    for (uint32_t i = b.firstIndex; i + 2 < end; i += 3) {
      uint32_t t[3] = {source[i], source[i + 1], source[i + 2]};
      uint32_t lo = std::min({t[0], t[1], t[2]}), hi = std::max({t[0], t[1], t[2]});
      // The first triangle of a batch always opens a new draw, because texture and shader may
      // differ from the last one's.
      bool open = !draws.empty() && i != b.firstIndex;
      if (open) {
        Draw& d = draws.back();
        // The test on `lo` must come first, as the unsigned subtraction would wrap for a vertex
        // below the base. With base 0, a triangle of 70000, 70001 and 70002 is out of reach, so it
        // opens a draw with base 70000 and is stored as 0, 1, 2.
        if (lo < d.base || hi - d.base > 0xffff) open = false;
      }
      if (!open) draws.push_back({texture, shader, lo, static_cast<uint32_t>(indices.size()), 0});
      Draw& d = draws.back();
      for (uint32_t k : t) indices.push_back(static_cast<uint16_t>(k - d.base));
      d.count += 3;
    }
  }

  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
               list.Vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STREAM_DRAW);

  int boundShader = -1;
  TextureId boundTexture = kNoTexture;
  // Uniform values stay with their program when another is used, so once per list is enough. They
  // are set again for the next list, whose matrix may differ.
  programReady.assign(programs.size(), false);
  for (const Draw& d : draws) {
    if (d.shader != boundShader) {
      Program& p = programs[static_cast<size_t>(d.shader)];
      glUseProgram(p.id);
      if (!programReady[static_cast<size_t>(d.shader)]) {
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
        glUniform1i(p.texture, 0);
        glUniform1f(p.time, Time::RealTime());
        programReady[static_cast<size_t>(d.shader)] = true;
      }
      boundShader = d.shader;
    }
    if (d.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(d.texture)].id);
      boundTexture = d.texture;
    }
    BindAttributes(d.base);
    // `first` counts indices, while GL wants a byte offset: index 6 starts at byte 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(d.first) * 2));
    ++calls;
  }
}

Renderer::Renderer(World& world) : _world(world), _gl(std::make_unique<Gl>()) {}

// Returns null when there is nothing to draw with, and the caller then runs without a renderer.
// The GL context must be current here, and must be for each Render too.
std::unique_ptr<Renderer> Renderer::Install(World& world) {
  if (!SDL_GL_GetCurrentContext()) {
    Log::Warning("No GL context is current; drawing is off");
    return nullptr;
  }
  const GLubyte* version = glGetString(GL_VERSION);
  const GLubyte* renderer = glGetString(GL_RENDERER);
  if (!version) {
    Log::Warning("The GL context gives no version; drawing is off");
    return nullptr;
  }
  if (gActive) {
    Log::Warning("A renderer is installed already; replacing it as the active one");
  }
  std::unique_ptr<Renderer> r(new Renderer(world));
  r->_glVersion = std::string(reinterpret_cast<const char*>(version)) + " / " +
                  (renderer ? reinterpret_cast<const char*>(renderer) : "?");
  glGenBuffers(1, &r->_gl->vbo);
  glGenBuffers(1, &r->_gl->ibo);
  // Room for a busy frame from the start, so a pile that grows in play does not grow them.
  Gl& gl = *r->_gl;
  gl.world.Reserve(kWorldQuads, 256);
  gl.overlay.Reserve(kWorldQuads / 4, 64);
  gl.indices.reserve(kWorldQuads * 6);
  gl.draws.reserve(256);
  gl.drawables.reserve(kWorldQuads / 2);
  r->_gl->Sync();
  // Checked before the renderer is added to the world or made active. Returning here destroys it,
  // and its destructor deletes the GL objects made so far.
  if (!r->_gl->programs.empty() && !r->_gl->programs[0].id) {
    Log::Error("The default sprite shader does not build on {0}; drawing is off", r->_glVersion);
    return nullptr;
  }
  // The world is given a bare pointer while the caller owns the renderer, so the destructor has to
  // take it out again, and the world must still exist then.
  world.AddSystem(r.get());
  gActive = r.get();
  return r;
}

Renderer* Renderer::Active() {
  return gActive;
}

Renderer::~Renderer() {
  _world.RemoveSystem(this);
  // A newer renderer may have taken over as the active one, and that must stay.
  if (gActive == this) gActive = nullptr;
  if (!SDL_GL_GetCurrentContext()) return;  // the context took its objects with it
  for (auto& p : _gl->programs)
    if (p.id) glDeleteProgram(p.id);
  for (auto& t : _gl->textures)
    if (t.id) glDeleteTextures(1, &t.id);
  if (_gl->vbo) glDeleteBuffers(1, &_gl->vbo);
  if (_gl->ibo) glDeleteBuffers(1, &_gl->ibo);
}

// Copies the picture into the registry only; the upload waits for the next Sync, so the id can be
// used at once and no GL context is needed.
TextureId Renderer::CreateTexture(const Image& image) {
  return detail::RenderRegistry::Get().CreateTexture(image);
}

bool Renderer::UpdateTexture(TextureId id, const Image& image) {
  return detail::RenderRegistry::Get().UpdateTexture(id, image);
}

// Reuses the texture ids of pages set before, so anything that holds one shows the new picture.
// With three pages known and two given, pages 0 and 1 are updated in place, page 2 gets an empty
// picture, and two ids are returned.
std::vector<TextureId> Renderer::SetAtlasPages(std::vector<Image> pages) {
  detail::RenderRegistry& reg = detail::RenderRegistry::Get();
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i < reg.pages.size())
      reg.UpdateTexture(reg.pages[i], std::move(pages[i]));
    else
      reg.pages.push_back(reg.CreateTexture(std::move(pages[i])));
  }
  // Pages beyond the new count read as white, their ids kept for a later call.
  std::vector<TextureId> ids(reg.pages.begin(),
                             reg.pages.begin() + static_cast<std::ptrdiff_t>(pages.size()));
  for (size_t i = pages.size(); i < reg.pages.size(); ++i) reg.UpdateTexture(reg.pages[i], Image());
  return ids;
}

// The caller writes into the returned picture, and only the rows named here are uploaded at the
// next Sync; changes outside them stay on the CPU side until a full upload.
Image* Renderer::EditAtlasPage(int page, int firstRow, int rowCount) {
  Image* image = detail::RenderRegistry::Get().EditPageRows(page, firstRow, rowCount);
  if (!image)
    Log::Warning("EditAtlasPage: page {0} has no rows {1} to {2}", page, firstRow,
                 firstRow + rowCount);
  return image;
}

TextureId Renderer::PageTexture(int page) {
  return detail::RenderRegistry::Get().PageTexture(page);
}

void Renderer::SetShaderVariant(const std::string& shader, const std::string& when,
                                const std::string& variant) {
  // The rule holds when the value is above 0.5, which suits a value used as an on/off switch.
  if (!detail::RenderRegistry::Get().SetVariant(shader, {when, false, 0.5f, variant}))
    Log::Warning("SetShaderVariant: no shader named {0}", shader);
}

void Renderer::SetShaderVariantBelow(const std::string& shader, const std::string& when,
                                     float threshold, const std::string& variant) {
  if (!detail::RenderRegistry::Get().SetVariant(shader, {when, true, threshold, variant}))
    Log::Warning("SetShaderVariantBelow: no shader named {0}", shader);
}

void Renderer::RegisterShader(const ShaderDesc& desc) {
  // An empty name could not be looked up, because ShaderIndex takes it to mean the default shader.
  if (desc.name.empty()) {
    Log::Warning("RegisterShader: a shader needs a name");
    return;
  }
  detail::RenderRegistry::Get().RegisterShader(desc);
}

// Searches by name itself, since ShaderIndex answers 0 for an unknown name as well as for the
// default shader.
bool Renderer::HasShader(const std::string& name) {
  const auto& shaders = detail::RenderRegistry::Get().shaders;
  return std::any_of(shaders.begin(), shaders.end(),
                     [&](const detail::ShaderEntry& e) { return e.desc.name == name; });
}

// The reference points into the registry's shader list, so copy the name if shaders may be
// registered while it is in use.
const std::string& Renderer::DefaultShaderName() {
  return detail::RenderRegistry::Get().shaders[0].desc.name;
}

// Goes to the current world's list, and adding the same drawer twice has no further effect. The
// list holds bare pointers, so a drawer must be removed before it is destroyed.
void Renderer::AddOverlay(OverlayDrawer* drawer) {
  if (drawer) detail::AddUnique(detail::Drawables::Current().overlays, drawer);
}

void Renderer::RemoveOverlay(OverlayDrawer* drawer) {
  detail::RemoveItem(detail::Drawables::Current().overlays, drawer);
}

void Renderer::Render() {
  Gl& gl = *_gl;
  _drawCalls = _worldDrawCalls = _worldQuads = 0;
  int width = Screen::Width(), height = Screen::Height();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // For premultiplied colours: the source is added as it is, and what lies beneath is scaled by
  // one minus its alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (GLuint a = 0; a < 6; ++a) glEnableVertexAttribArray(a);

  Camera* camera = Camera::Main();
  Color bg = camera ? camera->BackgroundColor() : Color::Black();
  // Must come before the warm-up, which needs the program and texture ids made here.
  gl.Sync();
  gl.WarmPrograms();
  // The background colour has straight alpha, so it is multiplied here to match everything drawn
  // over it.
  glClearColor(bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a);
  glClear(GL_COLOR_BUFFER_BIT);

  // Without a camera the world layer is skipped, but the overlays are still drawn, over black.
  if (camera) {
    gl.world.Clear();
    detail::CollectWorldDrawables(gl.drawables);
    detail::AppendWorldDrawables(gl.drawables, gl.world);
    _worldQuads = static_cast<int>(gl.world.Vertices().size() / 4);
    Vector2 c = camera->transform().Position().xy();
    float hw = camera->HalfWidth(), hh = camera->HalfHeight();
    gl.DrawListGl(gl.world, Ortho(c.x - hw, c.x + hw, c.y - hh, c.y + hh), _worldDrawCalls);
  }
  // The overlays' calls are added on top of the world's, so this ends up as the frame's total.
  _drawCalls = _worldDrawCalls;

  // A drawer may add or remove overlays while drawing, so walk a sorted copy. An insertion sort:
  // stable, in place (a stable sort's buffer would be a new allocation every frame), and the
  // overlays are few and mostly in order already.
  gl.overlayOrder = detail::Drawables::Current().overlays;
  for (size_t i = 1; i < gl.overlayOrder.size(); ++i) {
    OverlayDrawer* d = gl.overlayOrder[i];
    int order = d->OverlayOrder();
    size_t j = i;
    // Strictly greater, so equal orders keep the order they were added in: 5, 1, 5 becomes 1, 5, 5
    // with the two fives unswapped.
    for (; j > 0 && gl.overlayOrder[j - 1]->OverlayOrder() > order; --j)
      gl.overlayOrder[j] = gl.overlayOrder[j - 1];
    gl.overlayOrder[j] = d;
  }
  // Bottom and top are swapped to make y run downwards.
  Matrix pixels = Ortho(0, static_cast<float>(width), static_cast<float>(height), 0);
  // A reference, unlike the copy being walked, so it shows removals made during the loop. A drawer
  // no longer in it is skipped without being touched, as it may be gone; one added meanwhile waits
  // for the next frame.
  const auto& live = detail::Drawables::Current().overlays;
  for (OverlayDrawer* drawer : gl.overlayOrder) {
    if (std::find(live.begin(), live.end(), drawer) == live.end()) continue;
    // One list serves every drawer in turn, so shapes from different overlays do not share a draw
    // call.
    gl.overlay.Clear();
    drawer->DrawOverlay(gl.overlay);
    gl.DrawListGl(gl.overlay, pixels, _drawCalls);
  }
}

// Blocks until the GL has carried out everything submitted so far.
void Renderer::Finish() const {
  glFinish();
}

// Reads the framebuffer back, so it must be called after Render and before the buffers are
// swapped, when the back buffer's contents become undefined.
Image Renderer::CaptureFrame() const {
  int width = Screen::Width(), height = Screen::Height();
  Image image(width, height);
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows run bottom to top.
  size_t stride = static_cast<size_t>(width) * 4;
  // In a frame 600 rows high, row 0 of the picture comes from GL's row 599.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                image.Pixel(0, y));
  // Blending can leave alpha below 255 in the framebuffer; the picture is made opaque, with its
  // colours kept as they are.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace engine
