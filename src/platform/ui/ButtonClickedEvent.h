#pragma once
// A button's click listeners: called in the order they were added, the same handler may
// be added twice, removal takes the last matching one. Each listener may carry the name
// of the method it stands for, so templates bind buttons by method name and automation
// finds "the button whose listener is OnPlayButtonClick".
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class ButtonClickedEvent {
public:
    using Fn = std::function<void()>;

    template <class C>
    void AddListener(C* obj, void (C::*m)(), std::string name = {}) {
        Push({HandlerKey::Of(obj, m), [obj, m] { (obj->*m)(); }, std::move(name)});
    }
    void AddListener(void (*f)(), std::string name = {}) { Push({HandlerKey::Of(nullptr, f), Fn(f), std::move(name)}); }
    void AddListener(HandlerKey key, Fn fn, std::string name = {}) { Push({key, std::move(fn), std::move(name)}); }

    template <class C>
    void RemoveListener(C* obj, void (C::*m)()) { RemoveKey(HandlerKey::Of(obj, m)); }
    void RemoveListener(void (*f)()) { RemoveKey(HandlerKey::Of(nullptr, f)); }
    void RemoveListener(HandlerKey key) { RemoveKey(key); }
    void RemoveAllListeners() { list_.reset(); }

    // Runs the listeners as they were when the call began.
    void Invoke() const {
        auto snapshot = list_;
        if (!snapshot) return;
        for (const auto& e : *snapshot) e.fn();
    }

    std::size_t Count() const { return list_ ? list_->size() : 0; }
    bool HasListener(std::string_view name) const {
        if (!list_ || name.empty()) return false;
        for (const auto& e : *list_) if (e.name == name) return true;
        return false;
    }
    std::vector<std::string> ListenerNames() const {
        std::vector<std::string> out;
        if (list_) for (const auto& e : *list_) out.push_back(e.name);
        return out;
    }

private:
    struct Entry { HandlerKey key; Fn fn; std::string name; };
    using List = std::vector<Entry>;
    void Push(Entry e) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(e));
        list_ = std::move(next);
    }
    void RemoveKey(const HandlerKey& key) {
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }
    std::shared_ptr<const List> list_;
};

}  // namespace Engine::UI
