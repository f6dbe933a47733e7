#pragma once
// Named values a renderer passes to its shader: floats, colours and 4-vectors, set by name.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class ShaderValues {
 public:
  void SetFloat(std::string_view name, float v) { Slot(name) = {v, 0, 0, 0}; }
  void SetColor(std::string_view name, Color c) { Slot(name) = {c.r, c.g, c.b, c.a}; }
  void SetVector(std::string_view name, Vector4 v) { Slot(name) = v; }
  float GetFloat(std::string_view name, float fallback = 0) const {
    const Vector4* v = Find(name);
    return v ? v->x : fallback;
  }
  Color GetColor(std::string_view name, Color fallback = Color::White()) const {
    const Vector4* v = Find(name);
    return v ? Color{v->x, v->y, v->z, v->w} : fallback;
  }
  Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const {
    const Vector4* v = Find(name);
    return v ? *v : fallback;
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  // For a value set every frame: `place` starts at -1 and keeps where the name's value lives in
  // these values, so that the name is looked up only once. A name's place never changes.
  void SetFloat(int& place, std::string_view name, float v) {
    if (place < 0) place = PlaceOf(name);
    At(place) = {v, 0, 0, 0};
  }

 private:
  // A renderer sets a handful of names, so they live in place and setting one the first time,
  // as a purrkin out of the pool does every frame it lands, allocates nothing. Short names stay
  // in the strings' own buffers; more names than fit spill into `_more`.
  static constexpr std::size_t kInPlace = 8;
  using Entry = std::pair<std::string, Vector4>;

  const Vector4* Find(std::string_view name) const {
    for (std::size_t i = 0; i < _count; ++i)
      if (_entries[i].first == name) return &_entries[i].second;
    for (const Entry& e : _more)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  Vector4& Slot(std::string_view name) {
    if (const Vector4* v = Find(name)) return const_cast<Vector4&>(*v);
    if (_count < kInPlace) {
      Entry& e = _entries[_count++];
      e.first.assign(name);
      return e.second;
    }
    return _more.emplace_back(std::string(name), Vector4{}).second;
  }

  int PlaceOf(std::string_view name) {
    for (std::size_t i = 0; i < _count; ++i)
      if (_entries[i].first == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < _more.size(); ++i)
      if (_more[i].first == name) return static_cast<int>(kInPlace + i);
    Slot(name);  // a new name: in place while there is room, then in `_more`
    return static_cast<int>(_more.empty() ? _count - 1 : kInPlace + _more.size() - 1);
  }
  Vector4& At(int place) {
    auto i = static_cast<std::size_t>(place);
    return i < kInPlace ? _entries[i].second : _more[i - kInPlace].second;
  }

  std::array<Entry, kInPlace> _entries{};
  std::size_t _count = 0;
  std::vector<Entry> _more;
};

}  // namespace engine
