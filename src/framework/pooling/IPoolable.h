#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vantor::Scripts::Systems::Pooling {

// A pooled component remembers the template component it was cloned from.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual Engine::Component* OriginalTemplate() const = 0;
    virtual void SetOriginalTemplate(Engine::Component* original) = 0;
};

// A plain component that implements it by keeping the reference.
class PoolableComponentContainer : public Engine::Behaviour, public IPoolable {
public:
    const char* TypeName() const override { return "PoolableComponentContainer"; }
    unsigned WantedFrameHooks() const override { return 0; }
    Engine::Component* OriginalTemplate() const override { return original.get(); }
    void SetOriginalTemplate(Engine::Component* o) override { original = o; }

private:
    Engine::Ref<Engine::Component> original;
};

}  // namespace Vantor::Scripts::Systems::Pooling
