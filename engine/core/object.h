// Base of every engine object, and Ref<T>, the handle that reads as null once its target is destroyed.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vb {

struct TypeInfo;
class Object;

namespace detail {
// Shared between an object and every handle to it. Outlives the object while handles exist.
struct Life {
    Object* obj = nullptr;
    uint32_t refs = 1;
    bool alive = true;
};
inline void Retain(Life* l) { if (l) ++l->refs; }
inline void Release(Life* l) { if (l && --l->refs == 0) delete l; }
}  // namespace detail

// Thrown when game code dereferences a handle whose target is gone. Callback dispatch catches it
// and logs it as an exception, then goes on with the next callback.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    using Self = Object;
    using Super = Object;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const = 0;
    uint64_t GetInstanceID() const { return id_; }
    virtual const std::string& name() const { return name_; }
    virtual void set_name(std::string n) { name_ = std::move(n); }

    // False once destroyed (for Destroy: at the end of the frame; for DestroyImmediate: at once).
    bool alive() const { return life_->alive; }
    detail::Life* life() const { return life_; }

protected:
    std::string name_;
    void MarkDead();  // handles read null from now on

private:
    friend struct EngineAccess;
    uint64_t id_;
    detail::Life* life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) { Reset(p); }  // NOLINT: handles are made from live pointers all the time
    Ref(const Ref& o) : life_(o.life_), ptr_(o.ptr_) { detail::Retain(life_); }
    Ref(Ref&& o) noexcept : life_(o.life_), ptr_(o.ptr_) { o.life_ = nullptr; o.ptr_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { Reset(o.get()); }  // NOLINT
    ~Ref() { detail::Release(life_); }
    Ref& operator=(const Ref& o) {
        if (this != &o) { detail::Retain(o.life_); detail::Release(life_); life_ = o.life_; ptr_ = o.ptr_; }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) { detail::Release(life_); life_ = o.life_; ptr_ = o.ptr_; o.life_ = nullptr; o.ptr_ = nullptr; }
        return *this;
    }
    Ref& operator=(T* p) { Reset(p); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReferenceError(life_ ? "The object of this reference has been destroyed."
                                               : "Object reference not set to an instance of an object.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle was set at some time, even if its target is gone now.
    bool was_set() const { return life_ != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    void Reset(T* p) {
        detail::Life* nl = p ? static_cast<const Object*>(p)->life() : nullptr;
        detail::Retain(nl);
        detail::Release(life_);
        life_ = nl;
        ptr_ = p;
    }
    detail::Life* life_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace vb
