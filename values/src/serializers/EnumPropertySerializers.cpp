#include <qm/zero/meta/EnumPropertySerializers.hpp>

namespace qm::zero::meta {

template class DefaultPropertySerializer<corvane::analysis::ComputationSemantics>;
template class EnumPropertySerializerAsName<corvane::analysis::ComputationSemantics>;
template class EnumPropertySerializerAsValue<corvane::analysis::ComputationSemantics>;
template class EnumPropertySerializerAsPublicId<corvane::analysis::ComputationSemantics>;

} // namespace qm::zero::meta
