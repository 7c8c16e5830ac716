#pragma once
#include <memory>
#include <type_traits>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/INode.h"

namespace Tolvix::Framework::Nodes {

template <class T>
class IAttachableNode : public INode {
    static_assert(std::is_base_of_v<Context::AbstractContext, T>, "a node's context derives from AbstractContext");

public:
    // From now on this node is disposed with `parent`; `context` carries all of its dependencies.
    virtual void AttachTo(INode* parent, std::shared_ptr<const T> context) = 0;
};

} // namespace Tolvix::Framework::Nodes
