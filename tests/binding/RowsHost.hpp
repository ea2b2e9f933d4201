#pragma once

// A host with the analysis package attached, where a test puts class tables of its own in place
// of a class's record: the rows a host class lists, stated as a class's source states them.

#include "BindingHost.hpp"

#include "corvane/analysis/zi/ElementWrapper.hpp"

#include <qm/zero/meta/MetaRegistry.hpp>
#include <qm/zero/zi/testing/Elements.hpp>
#include <zcos/COSPackage.hpp>

#include <zemlo/HostCallError.hpp>

#include <functional>
#include <memory>
#include <string>

namespace bindingtest {

// The host error id of what a direct native call raises, as the host would report it; "" for none.
inline std::string raisedBy(std::function<void()> const& call) {
    return zemlo::test::errorId([&] {
        try {
            call();
        } catch (...) {
            zemlo::rethrowAsHostCallError();
        }
    });
}

// The host classes of other libraries the analysis classes name, as those libraries define them.
template <class... Handles>
void defineForeignClasses() {
    (qm::zero::zi::testing::defineElementClass(Handles::metaClass()->getHostClassName()), ...);
}

template <class X>
std::unique_ptr<qm::zero::ModelElement::Builder> builderOf(qm::zero::Model const& model) {
    return std::make_unique<typename X::Builder>(model);
}

// The default builders of the analysis classes, as the registry keeps them once the metamodel is
// woven.
template <class... X>
void registerBuilders() {
    (qm::zero::meta::MetaRegistry::getInstance()->registerType(X::metaClass(), nullptr, &builderOf<X>), ...);
}

class RowsHost : public BindingHost {
protected:
    // The host lets go of its objects while the models are still open.
    ~RowsHost() override { zemlo::fakehost::reset(); }

    // The table becomes the description of its class (the record of the same name is replaced).
    template <class X>
    void useTable(corvane::analysis::zi::ClassTable const& table) {
        // The package registers its own records when first used; these come after them.
        host.initializePackage("corvane.internal.analysis");
        zcos::COSPackage* package =
            zcos::COSPackage::getPackage(corvane::analysis::zi::internName("corvane.internal.analysis"));
        ASSERT_NE(package, nullptr);
        package->addClass(corvane::analysis::zi::allocate<corvane::analysis::zi::ElementWrapper<X>>(table), 2);
    }
};

} // namespace bindingtest
