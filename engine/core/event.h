// vb::Event<Args...>: a multicast delegate.
//  - adding a listener twice calls it twice; removing takes out its last subscription;
//  - a raise calls the listeners held when it started, in subscription order, so changes during a
//    raise take effect from the next raise;
//  - a listener whose object is destroyed is skipped;
//  - an exception thrown by a listener is logged and the raise goes on with the next listener.
// The listener list is replaced as a whole with a compare-and-swap, so it stays consistent even if
// it were ever changed from two threads.
#pragma once
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace vb {

namespace detail {
void ReportListenerException(const std::exception* e);
}

// Identifies a free-callable subscription so that it can be removed.
struct ListenerToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
    struct Key {
        const void* obj = nullptr;
        std::array<unsigned char, 16> fn{};
        uint64_t token = 0;
        bool operator==(const Key& o) const { return obj == o.obj && fn == o.fn && token == o.token; }
    };
    struct Listener {
        Key key;
        Ref<Object> owner;  // set for (object, member) listeners
        bool hasOwner = false;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Listener>;

public:
    Event() : list_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // (object, member) listener. T must derive from vb::Object.
    template <class T, class C>
    void Add(T* obj, void (C::*m)(Args...)) {
        Listener l;
        l.key = MemberKey(obj, m);
        l.owner = static_cast<Object*>(obj);
        l.hasOwner = true;
        l.call = [obj, m](Args... a) { (obj->*m)(a...); };
        Append(std::move(l));
    }
    template <class T, class C>
    void Remove(T* obj, void (C::*m)(Args...)) { RemoveKey(MemberKey(obj, m)); }

    // Plain function listener.
    void Add(void (*fn)(Args...)) {
        Listener l;
        std::memcpy(l.key.fn.data(), &fn, sizeof(fn));
        l.call = fn;
        Append(std::move(l));
    }
    void Remove(void (*fn)(Args...)) {
        Key k;
        std::memcpy(k.fn.data(), &fn, sizeof(fn));
        RemoveKey(k);
    }

    // Any callable; removed through its token.
    ListenerToken AddCallable(std::function<void(Args...)> f) {
        static std::atomic<uint64_t> next{1};
        Listener l;
        l.key.token = next++;
        l.call = std::move(f);
        ListenerToken t{l.key.token};
        Append(std::move(l));
        return t;
    }
    void Remove(ListenerToken t) {
        Key k;
        k.token = t.id;
        RemoveKey(k);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        for (const Listener& l : *snapshot) {
            if (l.hasOwner && !l.owner) continue;
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                detail::ReportListenerException(&e);
            } catch (...) {
                detail::ReportListenerException(nullptr);
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t count() const { return list_.load()->size(); }
    bool empty() const { return count() == 0; }
    void Clear() { list_.store(std::make_shared<const List>()); }

private:
    template <class T, class M>
    static Key MemberKey(T* obj, M m) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        Key k;
        k.obj = static_cast<const void*>(static_cast<Object*>(obj));
        std::memcpy(k.fn.data(), &m, sizeof(M));
        return k;
    }
    void Append(Listener l) {
        std::shared_ptr<const List> cur = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*cur);
            next->push_back(l);
            if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }
    void RemoveKey(const Key& k) {
        std::shared_ptr<const List> cur = list_.load();
        for (;;) {
            int idx = -1;
            for (int i = static_cast<int>(cur->size()) - 1; i >= 0; --i)
                if ((*cur)[i].key == k) { idx = i; break; }
            if (idx < 0) return;
            auto next = std::make_shared<List>(*cur);
            next->erase(next->begin() + idx);
            if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }
    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace vb
