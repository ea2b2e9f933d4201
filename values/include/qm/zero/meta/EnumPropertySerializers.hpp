#pragma once

// The three serializers of an enumeration and the keys they are registered under: the literal
// name under the empty key, the number under "ID", the public identifier under "PublicID".

#include <string>

#include <corvane/analysis/ComputationSemantics.hpp>
#include <qm/zero/meta/EnumPropertySerializerAsName.hpp>
#include <qm/zero/meta/EnumPropertySerializerAsPublicId.hpp>
#include <qm/zero/meta/EnumPropertySerializerAsValue.hpp>

namespace qm::zero::meta {

inline constexpr char const* ENUM_NAME_SERIALIZER_KEY = "";
inline constexpr char const* ENUM_VALUE_SERIALIZER_KEY = "ID";
inline constexpr char const* ENUM_PUBLIC_ID_SERIALIZER_KEY = "PublicID";

// Hands one serializer of each form for `enumeration` to the serializer registry, which owns them.
template <class T>
void registerEnumPropertySerializers(Type const& enumeration) {
    auto* registry = PropertySerializerRegistry::getInstance();
    registry->registerPropertySerializer(enumeration, new EnumPropertySerializerAsName<T>(enumeration),
                                         ENUM_NAME_SERIALIZER_KEY);
    registry->registerPropertySerializer(enumeration, new EnumPropertySerializerAsValue<T>(enumeration),
                                         ENUM_VALUE_SERIALIZER_KEY);
    registry->registerPropertySerializer(enumeration, new EnumPropertySerializerAsPublicId<T>(enumeration),
                                         ENUM_PUBLIC_ID_SERIALIZER_KEY);
}

extern template class DefaultPropertySerializer<corvane::analysis::ComputationSemantics>;
extern template class EnumPropertySerializerAsName<corvane::analysis::ComputationSemantics>;
extern template class EnumPropertySerializerAsValue<corvane::analysis::ComputationSemantics>;
extern template class EnumPropertySerializerAsPublicId<corvane::analysis::ComputationSemantics>;

} // namespace qm::zero::meta
