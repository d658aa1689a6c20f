// Intrusive reference counting: the base of every node, action and listener, and a smart pointer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// A reference-counted object. Made with one reference; autorelease() hands that reference to the
// pool, which gives it back at the end of the frame, so an object nobody retained by then is freed.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    // Adds one reference.
    void retain() { ++refs_; }
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands the creation reference to the autorelease pool and returns this.
    Ref* autorelease();
    // Number of references held.
    int referenceCount() const { return refs_; }

private:
    int refs_ = 1;
};

// Releases every object handed to it since the last drain.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    // Gives back every pooled reference (objects pooled while draining are kept for the next drain).
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// A strong pointer that retains what it points to.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(T* p) : p_(p) {  // NOLINT: implicit on purpose
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : Ptr(o.get()) {}  // NOLINT
    ~Ptr() {
        if (p_) p_->release();
    }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ptr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

// Makes an object with new, pools its creation reference and returns a plain pointer to it.
template <class T, class... Args>
T* make(Args&&... args) {
    T* t = new T(std::forward<Args>(args)...);
    t->autorelease();
    return t;
}

}  // namespace engine
