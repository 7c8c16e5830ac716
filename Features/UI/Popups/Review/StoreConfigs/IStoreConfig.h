#pragma once
// The store the review button points to: its display name, then the review link.
#include <string>
#include <utility>

#include "Common/System/TypeName.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Utils/Result.h"

namespace Features::UI::Popups::Review::StoreConfigs {

using StoreData = std::pair<std::string, std::string>;

class IStoreConfig {
public:
    virtual ~IStoreConfig() = default;
    virtual Platform::Tasks::Task<Utils::Result<StoreData>> CurrentStoreAsync() = 0;
};

} // namespace Features::UI::Popups::Review::StoreConfigs

ZUZEZ_TYPE_NAME(Features::UI::Popups::Review::StoreConfigs::IStoreConfig,
                "Features.UI.Popups.Review.StoreConfigs.IStoreConfig");
