#pragma once
#include "qm/zero/AbstractOwnedCollection.hpp"

#include <string>
#include <vector>

namespace qm::zero::meta {

// The list of URIs a package imports: a plain owned collection of texts.
class ImportedUriList final : public AbstractOwnedCollection {
public:
    ImportedUriList(ModelElement::Impl* owner, bool unique);
    ~ImportedUriList() override;
    meta::Type getCollectionType() const override;
    bool empty() const override { return m_values.empty(); }
    void copyContents(AbstractOwnedCollection const& other) override;

    bool isUnique() const noexcept { return m_unique; }
    std::vector<std::u16string> const& getValues() const noexcept { return m_values; }
    // Replaces the values; call inside an Operation, after modifying().
    void assign(std::vector<std::u16string> values) { m_values = std::move(values); }

private:
    bool m_unique;
    std::vector<std::u16string> m_values;
};

} // namespace qm::zero::meta
