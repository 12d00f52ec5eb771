// Reference-counted objects and the counted pointer that holds them. Shapes,
// palette entries, image records and stream segments are shared between
// several owners (a command, the rasterizer, an image-map region); the last
// counted pointer to let go destroys the object.
#pragma once

#include <cstddef>
#include <utility>

namespace qor::images {

class RefCountObject {
  public:
    RefCountObject() = default;
    // A copy is a new object: it starts without references.
    RefCountObject(const RefCountObject &) {}
    RefCountObject &operator=(const RefCountObject &) { return *this; }
    virtual ~RefCountObject();

    virtual void acquire() { ++count_; }
    virtual void release() { --count_; }
    virtual bool unreferenced() const { return count_ == 0; }
    int referenceCount() const { return count_; }

  private:
    int count_ = 0;
};

// Counted pointer to a RefCountObject type T; a null pointer is allowed.
template <typename T>
class SmartPtr {
  public:
    SmartPtr() = default;
    SmartPtr(std::nullptr_t) {}
    explicit SmartPtr(T *target) : target_(target) { acquireTarget(); }
    SmartPtr(const SmartPtr &other) : target_(other.target_) { acquireTarget(); }
    SmartPtr(SmartPtr &&other) noexcept : target_(std::exchange(other.target_, nullptr)) {}
    template <typename U>
    SmartPtr(const SmartPtr<U> &other) : target_(other.get()) {
        acquireTarget();
    }
    ~SmartPtr() { releaseTarget(); }

    SmartPtr &operator=(const SmartPtr &other) {
        reset(other.target_);
        return *this;
    }
    SmartPtr &operator=(SmartPtr &&other) noexcept {
        if (this != &other) {
            releaseTarget();
            target_ = std::exchange(other.target_, nullptr);
        }
        return *this;
    }

    // Assigning the current target changes nothing; another target releases
    // the old one (destroying it when nobody else holds it).
    void reset(T *target = nullptr) {
        if (target == target_) return;
        if (target != nullptr) target->acquire();
        releaseTarget();
        target_ = target;
    }

    T *get() const { return target_; }
    T *operator->() const { return target_; }
    T &operator*() const { return *target_; }
    explicit operator bool() const { return target_ != nullptr; }
    friend bool operator==(const SmartPtr &a, const SmartPtr &b) { return a.target_ == b.target_; }

  private:
    void acquireTarget() {
        if (target_ != nullptr) target_->acquire();
    }
    void releaseTarget() {
        if (target_ == nullptr) return;
        target_->release();
        if (target_->unreferenced()) delete target_;
        target_ = nullptr;
    }

    T *target_ = nullptr;
};

// Makes a new object and hands it over to a counted pointer.
template <typename T, typename... Args>
SmartPtr<T> makeCounted(Args &&...args) {
    return SmartPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace qor::images
