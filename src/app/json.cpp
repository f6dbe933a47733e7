/*
 * Builds, searches and prints a tree of JSON values held in a variant. Set and Push grow a node in
 * place and hand back the stored child, so nested values can be filled through the result. Find
 * walks down from a node one path part at a time, using Member for names, and Dump has DumpTo
 * append the whole tree to one string.
 */
#include "app/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

// Replacing keeps the key's position. The returned reference dies when a later Set adds a key to
// this same object, as the vector may reallocate. Throws std::bad_variant_access on a non-object.
Json& Json::Set(const std::string& key, Json value) {
  auto& object = std::get<Object>(_v);
  for (auto& [k, v] : object) {
    if (k == key) {
      v = std::move(value);
      return v;
    }
  }
  object.emplace_back(key, std::move(value));
  return object.back().second;
}

Json& Json::Push(Json value) {
  auto& array = std::get<Array>(_v);
  array.push_back(std::move(value));
  return array.back();
}

const Json* Json::Member(const std::string& key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [k, v] : AsObject())
    if (k == key) return &v;
  return nullptr;
}

// An empty path yields this value itself, and `out` is untouched on failure. For
// "purrkins[0].dirt" the node moves to the member, then element 0, then its "dirt".
bool Json::Find(const std::string& path, Json& out) const {
  const Json* node = this;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string::npos || !node->IsArray()) return false;
      std::string digits = path.substr(i + 1, close - i - 1);
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
      // An index too large for a number is as far out of the list as any other.
      size_t index = 0;
      if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec != std::errc() ||
          index >= node->AsArray().size())
        return false;
      node = &node->AsArray()[index];
      i = close + 1;
      continue;
    }
    size_t end = path.find_first_of(".[", i);
    std::string name = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
    i = end == std::string::npos ? path.size() : end;
    // A length has nothing below it, so "count" must end the path; on an object it is an ordinary
    // member name.
    if (name == "count" && node->IsArray()) {
      if (i != path.size()) return false;
      out._v = static_cast<double>(node->AsArray().size());
      return true;
    }
    node = node->Member(name);
    if (!node) return false;
  }
  out = *node;
  return true;
}

std::string Json::Dump() const {
  std::string out;
  DumpTo(out);
  return out;
}

void Json::DumpTo(std::string& out) const {
  if (IsNull()) {
    out += "null";
  } else if (IsBool()) {
    out += AsBool() ? "true" : "false";
  } else if (IsNumber()) {
    double n = AsNumber();
    // JSON has no NaN or infinity.
    if (!std::isfinite(n)) {
      // Whole numbers below 1e15 print exactly, 1234567 in full; others keep six significant
      // digits, so 0.1234567 becomes 0.123457.
      out += "null";
    } else if (n == std::floor(n) && std::fabs(n) < 1e15) {
      out += std::to_string(static_cast<long long>(n));
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.6g", n);
      out += buf;
    }
  } else if (IsString()) {
    out += '"';
    for (char c : AsString()) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          // Without the cast, UTF-8 bytes would be negative where char is signed and get escaped.
          if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
          } else {
            out += c;
          }
      }
    }
    out += '"';
  } else if (IsArray()) {
    out += '[';
    bool first = true;
    for (const Json& v : AsArray()) {
      if (!first) out += ',';
      first = false;
      v.DumpTo(out);
    }
    out += ']';
  } else {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : AsObject()) {
      if (!first) out += ',';
      first = false;
      // Wrapping the key gives it the same quoting and escaping as string values.
      Json(k).DumpTo(out);
      out += ':';
      v.DumpTo(out);
    }
    out += '}';
  }
}

}  // namespace app
