#pragma once
// UI images. UiImage draws a sprite (or plain colour) in its rectangle: simple (stretched),
// sliced (nine-slice with the sprite's border, the corners keep their size) or filled (a part of
// it, horizontally, vertically or as a clock sweep, by fill amount). RawImage draws any texture
// with a texture-coordinate rectangle. (engine::Image is the CPU picture type, hence UiImage.)

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four.
enum class FillOrigin : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class UiImage : public Graphic {
 public:
  const Sprite* GetSprite() const { return _sprite.get(); }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  ImageType Type() const { return _type; }
  void SetType(ImageType type);
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method);
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin);
  bool FillClockwise() const { return _clockwise; }
  void SetFillClockwise(bool clockwise);
  // 0..1 of the image shown by a filled image.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  // Whether a sliced image draws its middle.
  bool FillCenter() const { return _fillCenter; }
  void SetFillCenter(bool fill);
  // Keeps the sprite's shape inside the rectangle (simple and filled images).
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve);

  TextureId MainTexture() const override;

 protected:
  void PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float scale) override;

 private:
  Rect DrawingRect(const Rect& rect) const;
  void AddSliced(std::vector<UiMeshVertex>& out, const Rect& rect) const;
  void AddFilled(std::vector<UiMeshVertex>& out, const Rect& rect) const;
  void AddRadial(std::vector<UiMeshVertex>& out, const Rect& rect) const;

  std::shared_ptr<const Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  FillOrigin _fillOrigin = FillOrigin::Bottom;
  bool _clockwise = true;
  float _fillAmount = 1;
  bool _fillCenter = true;
  bool _preserveAspect = false;
};

class RawImage : public Graphic {
 public:
  TextureId Texture() const { return _texture; }
  void SetTexture(TextureId texture);
  // x, y, width, height in texture coordinates, y down from the texture's top like sprites.
  Rect UvRect() const { return _uvRect; }
  void SetUvRect(Rect uv);

  TextureId MainTexture() const override { return _texture; }

 protected:
  void PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float scale) override;

 private:
  TextureId _texture = kWhiteTexture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
