#pragma once
// Shared by the sibling self-tests: a listener that keeps the reports of one model, and the fixture
// with fake host arrays installed.
#include "corvane/standin/FakeHostArrays.hpp"
#include "corvane/standin/SpecFixture.hpp"

#include "qm/zero/Listener.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace siblingtest {

namespace design = corvane::architecture::model::design;
namespace property = corvane::property;
using qm::zero::Model;
using qm::zero::ModelElement;

// Single values of the stand-in's payload layout (heap copy of the datum), typed by the property.
template <class T> qm::zero::Value valueOf(qm::zero::meta::Property const& property, T const& datum)
{
    return qm::zero::Value(
        qm::zero::ValueMeta(property->getType()), new T(datum), [](void* v) { delete static_cast<T*>(v); },
        [](void* v) -> void* { return new T(*static_cast<T*>(v)); },
        [](void* a, void* b) { return *static_cast<T*>(a) == *static_cast<T*>(b); });
}
inline qm::zero::Value elementValue(ModelElement const& e)
{
    return qm::zero::Value(
        qm::zero::ValueMeta(e->getMetaClass()), new ModelElement(e), [](void* v) { delete static_cast<ModelElement*>(v); },
        [](void* v) -> void* { return new ModelElement(*static_cast<ModelElement*>(v)); },
        [](void* a, void* b) { return static_cast<ModelElement*>(a)->getImpl() == static_cast<ModelElement*>(b)->getImpl(); });
}

// Keeps every report of the model it is attached to, until it is destroyed.
class ReportLog : public qm::zero::Listener {
public:
    explicit ReportLog(Model const& model) : m_model(model) { m_model->addShallowListener(this); }
    ~ReportLog() override
    {
        if (m_model) {
            m_model->removeListener(this);
        }
    }
    void onReport(std::shared_ptr<qm::zero::ReportData> const& report) { reports.push_back(report); }
    void detach() override {}

    // Names of the properties the last report changed on the element (empty when unmodified).
    std::vector<std::string> changedOn(ModelElement const& element) const
    {
        std::vector<std::string> names;
        if (!reports.empty()) {
            for (auto const& p : reports.back()->getChangedProperties(element)) {
                names.emplace_back(p->getName().begin(), p->getName().end());
            }
        }
        return names;
    }

    std::vector<std::shared_ptr<qm::zero::ReportData>> reports;

private:
    Model m_model;
};

// A specification fixture whose values can hold (fake) host arrays.
class SpecTest : public ::testing::Test {
protected:
    corvane::standin::FakeHostArrays arrays;
    corvane::standin::SpecFixture f;
};

} // namespace siblingtest
