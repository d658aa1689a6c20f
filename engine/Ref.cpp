/*
 * Deletes an object when its last reference goes, and drains the pool from a swapped-out batch, so
 * releases may pool more objects.
 */
#include "engine/Ref.hpp"

namespace engine {

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* r : batch) r->release();
}

}  // namespace engine
