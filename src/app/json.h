#pragma once
// A small JSON value for the state dump: built by the game, written out, and read back by
// scenario checks through dotted paths such as "purrkins[0].dirt" or "line.purrkins.count".

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;  // keeps insertion order

  Json() : _v(nullptr) {}
  Json(std::nullptr_t) : _v(nullptr) {}
  Json(bool b) : _v(b) {}
  Json(int n) : _v(static_cast<double>(n)) {}
  Json(long n) : _v(static_cast<double>(n)) {}
  Json(unsigned long n) : _v(static_cast<double>(n)) {}
  Json(unsigned long long n) : _v(static_cast<double>(n)) {}
  Json(float n) : _v(static_cast<double>(n)) {}
  Json(double n) : _v(n) {}
  Json(const char* s) : _v(std::string(s)) {}
  Json(std::string s) : _v(std::move(s)) {}
  Json(Array a) : _v(std::move(a)) {}
  Json(Object o) : _v(std::move(o)) {}

  static Json MakeObject() { return Json(Object{}); }
  static Json MakeArray() { return Json(Array{}); }

  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(_v); }
  bool IsBool() const { return std::holds_alternative<bool>(_v); }
  bool IsNumber() const { return std::holds_alternative<double>(_v); }
  bool IsString() const { return std::holds_alternative<std::string>(_v); }
  bool IsArray() const { return std::holds_alternative<Array>(_v); }
  bool IsObject() const { return std::holds_alternative<Object>(_v); }
  bool AsBool() const { return std::get<bool>(_v); }
  double AsNumber() const { return std::get<double>(_v); }
  const std::string& AsString() const { return std::get<std::string>(_v); }
  const Array& AsArray() const { return std::get<Array>(_v); }
  const Object& AsObject() const { return std::get<Object>(_v); }

  // Sets (or replaces) a member of an object value.
  Json& Set(const std::string& key, Json value);
  // Appends to an array value.
  Json& Push(Json value);
  const Json* Member(const std::string& key) const;

  // Follows a path of dotted names and [index] parts; ".count" of an array is its length.
  // Returns false when the path leads nowhere.
  bool Find(const std::string& path, Json& out) const;

  std::string Dump() const;

 private:
  void DumpTo(std::string& out) const;
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> _v;
};

}  // namespace app
