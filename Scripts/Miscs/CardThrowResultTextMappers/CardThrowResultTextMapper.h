#pragma once
// The texts for a rejected card throw. The seat view holds one for its drop handling.
#include <string>

#include "Common/System/TypeName.h"
#include "ZuzezCore/Data/CardThrowResults/CardThrowResult.h"

namespace Miscs::CardThrowResultTextMappers {

class AbstractCardThrowResultTextMapper {
public:
    virtual ~AbstractCardThrowResultTextMapper() = default;
    // `result` may be absent.
    virtual std::string Prepare(const ZuzezCore::Data::CardThrowResults::CardThrowResult* result) const = 0;
};

class CardThrowResultTextMapperRus final : public AbstractCardThrowResultTextMapper {
public:
    // "Нельзя бросить" for a failure, "Ошибка: Не обработано" for no result.
    std::string Prepare(const ZuzezCore::Data::CardThrowResults::CardThrowResult* result) const override {
        if (result && std::holds_alternative<ZuzezCore::Data::CardThrowResults::CardThrowResult::Failure>(*result))
            return "Нельзя бросить";
        return "Ошибка: Не обработано";
    }
};

} // namespace Miscs::CardThrowResultTextMappers

ZUZEZ_TYPE_NAME(Miscs::CardThrowResultTextMappers::AbstractCardThrowResultTextMapper,
                "Miscs.CardThrowResultTextMappers.AbstractCardThrowResultTextMapper");
ZUZEZ_TYPE_NAME(Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus,
                "Miscs.CardThrowResultTextMappers.CardThrowResultTextMapperRus");
