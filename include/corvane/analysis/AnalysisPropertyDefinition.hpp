#pragma once

// A property usage that an analysis defines for itself; a property value refers to one as its
// `definition`. This class stands so far as the element that reference reaches; its own feature
// and its factory join it with the rest of its class.

#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <corvane/property/PropertyUsage.hpp>

#include <tuple>

namespace corvane::analysis {

class AnalysisPropertyDefinition
    : public internal::ElementHandle<AnalysisPropertyDefinition, corvane::property::PropertyUsage> {
public:
    class Impl;
    static constexpr int PLACE = 3;
    using ElementHandle::ElementHandle;

    static AnalysisPropertyDefinition create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class AnalysisPropertyDefinition::Impl
    : public internal::ElementBase<AnalysisPropertyDefinition::Impl, corvane::property::PropertyUsage::Impl> {
public:
    using Handle = AnalysisPropertyDefinition;
    enum Feature : unsigned long { FEATURE_COUNT = 11 };

    struct Features {
        using Table = std::tuple<>;
    };
    class Storage;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
};

class AnalysisPropertyDefinition::Impl::Storage
    : public internal::StorageBase<AnalysisPropertyDefinition::Impl, corvane::property::PropertyUsage::Impl::Storage> {
public:
    using StorageBase::StorageBase;
};

} // namespace corvane::analysis

extern template class corvane::analysis::internal::ElementBase<corvane::analysis::AnalysisPropertyDefinition::Impl,
                                                                corvane::property::PropertyUsage::Impl>;
extern template class corvane::analysis::internal::StorageBase<corvane::analysis::AnalysisPropertyDefinition::Impl,
                                                                corvane::property::PropertyUsage::Impl::Storage>;
