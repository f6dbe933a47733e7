/*
 * Checks the art shaders on a real GL ES 2 context, first that each one compiles and links, then
 * that the purrkin shader produces the right pixels. The base fixture owns one window and context
 * per test suite and turns shader sources into a program. The derived fixture draws with that
 * program into a small off-screen texture and hands back one pixel. The look tests mostly compare
 * such pixels with each other, so they pin down how brightness and alpha move with dirt and time
 * rather than exact shader output.
 */
#include "content/art/shaders.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace content {
namespace {

// A hidden GL ES 2 window on SDL's offscreen driver; tests skip when none can be had.
class GlContext : public testing::Test {
 protected:
  // Runs once for each suite built on this fixture, the derived one included. A failure at any
  // step leaves `_context` null, which SetUp turns into a skip.
  static void SetUpTestSuite() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _window = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window) _context = SDL_GL_CreateContext(_window);
  }
  static void TearDownTestSuite() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    // The derived suite shares these statics, so a stale pointer would get past its SetUp check if
    // its own window could not be made.
    _context = nullptr;
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void SetUp() override {
    if (!_context) GTEST_SKIP() << "no GL ES context: " << SDL_GetError();
  }

  // Returns the shader object even when compilation fails; the link then fails too, and Link
  // reports it. Messages are appended, so errors from both stages end up in one log.
  static GLuint Compile(GLenum type, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char buffer[2048] = {};
      glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
      log += buffer;
    }
    return shader;
  }

  // Compiles and links; 0 with `log` filled on failure.
  static GLuint Link(const engine::ShaderDesc& desc, std::string& log) {
    GLuint vs = Compile(GL_VERTEX_SHADER, desc.vertexSource, log);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, desc.fragmentSource, log);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // A binding takes effect only at the next link, so it must come before glLinkProgram. Draw
    // relies on the position being at index 0.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buffer[2048] = {};
      glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
      log += buffer;
      glDeleteProgram(program);
      return 0;
    }
    return program;
  }

  static SDL_Window* _window;
  static SDL_GLContext _context;
};
SDL_Window* GlContext::_window = nullptr;
SDL_GLContext GlContext::_context = nullptr;

TEST_F(GlContext, EveryShaderCompilesAndLinks) {
  for (const engine::ShaderDesc& desc : ArtShaders()) {
    std::string log;
    GLuint program = Link(desc, log);
    EXPECT_NE(program, 0u) << desc.name << ":\n" << log;
    if (program) glDeleteProgram(program);
  }
}

// Draws a screen-filling quad of one opaque colour through a purrkin shader and reads the
// result back, with the given "_Dirt", "_TimeSince" and "_DirtOverlay" and a muddy "_DirtColor".
class PurrkinLook : public GlContext {
 protected:
  static constexpr uint8_t kFur[4] = {243, 156, 69, 255};  // ginger

  struct Pixel {
    uint8_t rgba[4];
    // Weighted brightness on the 0 to 255 scale, ignoring alpha: kFur gives 72.7 + 91.6 + 7.9,
    // about 172.
    float Luminance() const { return 0.299f * rgba[0] + 0.587f * rgba[1] + 0.114f * rgba[2]; }
  };

  // Insists on an opaque pixel, since a see-through one could have the same colour and brightness.
  float Luminance(float dirt, float timeSince) {
    Pixel p = Draw(PurrkinShader(), dirt, timeSince);
    EXPECT_EQ(p.rgba[3], 255);
    return p.Luminance();
  }

  Pixel Draw(const engine::ShaderDesc& desc, float dirt, float timeSince, float overlay = 0) {
    std::string log;
    GLuint program = Link(desc, log);
    EXPECT_NE(program, 0u) << log;
    GLuint texture = 0, target = 0, fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kFur);
    // The default minifying filter expects mipmaps; with the single level uploaded here the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glViewport(0, 0, 4, 4);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    glUseProgram(program);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "u_viewProj"), 1, GL_FALSE, identity);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glUniform1f(glGetUniformLocation(program, "u_time"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Unit 0 still holds `target` from its set-up, and sampling the texture being drawn into is
    // undefined.
    glBindTexture(GL_TEXTURE_2D, texture);
    // Constant attributes stand in for the per-vertex stream.
    auto constant = [&](const char* name, float x, float y, float z, float w) {
      GLint at = glGetAttribLocation(program, name);
      // The location is -1 when the shader has no active attribute of that name, so one set of
      // values serves different shaders.
      if (at >= 0) glVertexAttrib4f(at, x, y, z, w);
    };
    constant("a_uv", 0.5f, 0.5f, 0, 0);
    constant("a_color", 1, 1, 1, 1);
    // Slot 0 carries dirt in x, time since landing in y and the overlay switch in w.
    constant("a_value0", dirt, timeSince, 0, overlay);
    constant("a_value1", 0.48f, 0.32f, 0.19f, 1);
    constant("a_value2", 0, 0, 0, 0);
    // Corners in strip order, already in clip space because the matrix is the identity. With no
    // buffer bound, GL reads this array during the draw call, so it must still be alive then.
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    Pixel pixel = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.rgba);
    glDisableVertexAttribArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &target);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    return pixel;
  }
};

// A time of 100 seconds is long past the flash, so the first three readings differ by dirt alone.
TEST_F(PurrkinLook, CleanIsBrighterThanDirtyAndTheLandingFlashFades) {
  const float clean = Luminance(0, 100);
  const float dirty = Luminance(1, 100);
  const float half = Luminance(0.5f, 100);
  EXPECT_GT(clean, dirty + 30) << "clean " << clean << " dirty " << dirty;
  EXPECT_GT(clean, half);
  EXPECT_GT(half, dirty);
  EXPECT_GT(Luminance(0, 0), clean) << "just dropped in";
  EXPECT_NEAR(Luminance(0, 2), clean, 1.0f) << "the flash is over after a second";
}

// One program draws a part in every state; the landing's flash ends in the steady look without
// a jump, and a mud overlay is its own picture, untinted, while dirty, fading as it is washed
// off until nothing is left of it.
TEST_F(PurrkinLook, TheFlashEndsInTheSteadyLookAndMudFadesAsItIsWashedOff) {
  for (float dirt : {0.0f, 0.4f, 1.0f}) {
    SCOPED_TRACE(dirt);
    const float steady = Luminance(dirt, 100);
    // Samples exactly at the end of the flash and a millisecond before it, so a jump on either
    // side shows up as more than one brightness level.
    EXPECT_NEAR(Luminance(dirt, kPurrkinFreshSeconds), steady, 1.0f);
    EXPECT_NEAR(Luminance(dirt, kPurrkinFreshSeconds - 0.001f), steady, 1.0f);
  }
  // Fully dirty at time 0, when both the tint and the flash would show if they applied; the fur
  // colour must come back unchanged to within one step.
  const Pixel mud = Draw(PurrkinShader(), 1, 0, 1);
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(mud.rgba[c], kFur[c], 1) << c;
  const Pixel half = Draw(PurrkinShader(), 0.4f, 100, 1);
  EXPECT_GT(half.rgba[3], 0);
  EXPECT_LT(half.rgba[3], 250);
  EXPECT_EQ(Draw(PurrkinShader(), 0, 100, 1).rgba[3], 0);
}

}  // namespace
}  // namespace content
