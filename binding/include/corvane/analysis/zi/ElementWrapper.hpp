#pragma once

// The class record of an element class X: the two names, the class table its description is made
// from, and the binding's release of host objects. X may be a class whose handle is declared only.

#include "corvane/analysis/zi/ClassTable.hpp"
#include "corvane/analysis/zi/Invoke.hpp"

#include <qm/zero/zi/QM0WrapperInfo.hpp>
#include <zcos/COSPackage.hpp>

template <class X>
void qm::zero::zi::QM0WrapperInfo<X>::releaseObject(void* native) {
    corvane::analysis::zi::releaseNativeObject(native);
}

namespace corvane::analysis::zi {

template <class X>
class ElementWrapper : public qm::zero::zi::QM0WrapperInfo<X> {
public:
    explicit ElementWrapper(ClassTable const& table)
            : qm::zero::zi::QM0WrapperInfo<X>(table.name, hostClassName(table).c_str()), m_table(table) {}

    using qm::zero::zi::QM0WrapperInfo<X>::describeClass;
    void describeClass(zcos::COSClassDescription& description) override { describeFromTable(description, m_table); }
    bool isAbstract() const override { return m_table.isAbstract; }

private:
    ClassTable const& m_table;
};

// Hands a new record of the class to the package; the host owns it from then on.
template <class Wrapper>
void registerWrapper(zcos::COSPackage& package) {
    package.addClass(allocate<Wrapper>(), 2);
}

} // namespace corvane::analysis::zi
