/*
 * Numbers objects from 1 and clears their shared alive token on destruction.
 */
#include "engine/scene/object.h"

namespace engine {
namespace {
uint64_t gNextId = 1;
}

Object::Object() : _token(std::make_shared<AliveToken>()), _id(gNextId++) {}

Object::~Object() {
  _token->alive = false;
}

}  // namespace engine
