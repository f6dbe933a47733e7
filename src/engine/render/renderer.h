#pragma once
// Draws the world and the overlays with OpenGL ES 2.0.
//
// Two halves. The static functions (textures, atlas pages, shaders, overlays) work in every run,
// with or without a GL context: they record what is asked (textures keep a CPU copy) and hand out
// ids, so game code and headless runs call them freely. The GL renderer is an EngineSystem that
// exists only where a GL ES context is current (Install); each frame it draws the main camera's
// view of every enabled SpriteRenderer and ParticleSystem on active objects, then the overlays in
// a pixel projection (y down from the top-left), uploading whatever changed before each of them.
//
// Texture ids: 0 is the 1x1 white texture; CreateTexture and SetAtlasPages hand out the next
// free ids. A sprite's `page` is an index into the pages given to SetAtlasPages; PageTexture
// maps it to its texture id (for UI code that draws sprites through a DrawList).

#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/shader_desc.h"
#include "engine/scene/world.h"

namespace engine {

class Renderer final : public EngineSystem {
 public:
  // Makes the GL renderer and adds it to the world's systems. Needs a current GL ES 2 context
  // (SdlPlatform::Open makes one); gives nullptr without one. Destroy it before the world and
  // while the context is still current.
  static std::unique_ptr<Renderer> Install(World& world);
  // The installed renderer, or nullptr (headless).
  static Renderer* Active();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Uploads a premultiplied RGBA picture; safe without GL.
  static TextureId CreateTexture(const Image& image);
  // Replaces a texture's picture (any size); false for an unknown id or the white texture.
  static bool UpdateTexture(TextureId id, const Image& image);
  // Sets the atlas pages, page i in the given order. Calling again replaces the pages' pictures
  // and keeps their ids. Returns each page's texture id.
  static std::vector<TextureId> SetAtlasPages(std::vector<Image> pages);
  // The picture of an atlas page, to change rows [firstRow, firstRow + rowCount) of in place:
  // only those rows are uploaded again. Null (and a warning) for a page never given or rows
  // outside it.
  static Image* EditAtlasPage(int page, int firstRow, int rowCount);
  // The texture of an atlas page; the white texture for a page never given.
  static TextureId PageTexture(int page);

  // Registers (or replaces, by name) a sprite shader; SpriteRenderer::SetShader and DrawList
  // batches name it. A shader that does not compile logs its error and draws as the default.
  static void RegisterShader(const ShaderDesc& desc);
  // Draws the sprites of SHADER whose value WHEN is above 0.5 with VARIANT instead (same values
  // in the same slots): a costly effect that few sprites show is then paid for by those only.
  static void SetShaderVariant(const std::string& shader, const std::string& when,
                               const std::string& variant);
  // The same for sprites whose value WHEN is under THRESHOLD (an unset value reads as SHADER's
  // default for it). A shader's variants are tried in the order they were set; the first that
  // holds draws the sprite. Setting one again on the same value and side replaces it.
  static void SetShaderVariantBelow(const std::string& shader, const std::string& when,
                                    float threshold, const std::string& variant);
  static bool HasShader(const std::string& name);
  // The name of the default sprite shader ("" also selects it).
  static const std::string& DefaultShaderName();

  // Overlays draw after the world in ascending OverlayOrder(); the drawer must outlive its
  // registration.
  static void AddOverlay(OverlayDrawer* drawer);
  static void RemoveOverlay(OverlayDrawer* drawer);

  void Render() override;

  // Waits until GL has finished drawing (GL otherwise queues the work; benchmarks time it).
  void Finish() const;
  // The picture last drawn, before Present: RGBA rows top to bottom, opaque.
  Image CaptureFrame() const;
  // Draw calls in the last frame: all of them, and those of the world layer alone.
  int DrawCalls() const { return _drawCalls; }
  int WorldDrawCalls() const { return _worldDrawCalls; }
  // Quads in the last frame's world layer.
  int WorldQuads() const { return _worldQuads; }
  // The GL_VERSION and GL_RENDERER strings of the context.
  const std::string& GlVersion() const { return _glVersion; }

 private:
  struct Gl;
  explicit Renderer(World& world);

  World& _world;
  std::unique_ptr<Gl> _gl;
  std::string _glVersion;
  int _drawCalls = 0, _worldDrawCalls = 0, _worldQuads = 0;
};

// Writes an image as a PNG file (straight alpha, as PNG wants). False when it cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace engine
