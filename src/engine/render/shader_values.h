#pragma once
// Named values a renderer passes to its shader: floats, colours and 4-vectors, set by name.

#include <map>
#include <string>

#include "engine/base/math.h"

namespace engine {

class ShaderValues {
 public:
  void SetFloat(const std::string& name, float v) { _values[name] = {v, 0, 0, 0}; }
  void SetColor(const std::string& name, Color c) { _values[name] = {c.r, c.g, c.b, c.a}; }
  void SetVector(const std::string& name, Vector4 v) { _values[name] = v; }
  float GetFloat(const std::string& name, float fallback = 0) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second.x;
  }
  Color GetColor(const std::string& name, Color fallback = Color::White()) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback
                               : Color{it->second.x, it->second.y, it->second.z, it->second.w};
  }
  Vector4 GetVector(const std::string& name, Vector4 fallback = {}) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
  }
  bool Has(const std::string& name) const { return _values.count(name) > 0; }
  const std::map<std::string, Vector4>& All() const { return _values; }

 private:
  std::map<std::string, Vector4> _values;
};

}  // namespace engine
