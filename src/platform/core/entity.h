#pragma once
// Common base of everything a Ref can point at: scene objects, components and
// data assets. Destruction marks the entity at once; memory goes at frame end.
#include <memory>

namespace sr {

class Entity : public std::enable_shared_from_this<Entity> {
public:
    virtual ~Entity() = default;
    bool isDestroyed() const { return destroyed_; }

private:
    friend class Engine;
    void markDestroyed() { destroyed_ = true; }
    bool destroyed_ = false;
};

} // namespace sr
