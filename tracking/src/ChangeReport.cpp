// The change report: the pending changes of a completed change set applied to the instance model
// in one transaction (kept only while `immediateUpdate` is set) and handed to the host as one
// struct array.

#include "corvane/analysis/ModelListener.hpp"

#include "corvane/analysis/SpecificationListener.hpp"
#include "corvane/analysis/internal/FirstValueSet.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <kvsv/kvsv.hpp>
#include <matrix/detail.hpp>
#include <ustring/ustring.hpp>
#include <zx/zx.hpp>

#include <algorithm>
#include <memory>

namespace corvane::analysis {

namespace {

constexpr char const* MAKE_REPORT = "corvane.internal.analysis.AnalysisService.makeReport";

enum Field : int { INSTANCE_UUID = 0, SET = 1, VALUE = 2, CHANGE = 3 };
constexpr char const* FIELD_NAMES[] = {"InstanceUUID", "Set", "Value", "Change"};

struct ArrayDeleter {
    void operator()(zxArray_tag* array) const noexcept { zxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<zxArray_tag, ArrayDeleter>;

OwnedArray characterRow(std::u16string const& text) {
    OwnedArray row(matrix::detail::do_create_numeric({1, text.size()}, zxCHAR_CLASS, zxREAL));
    if (!text.empty()) {
        std::copy(text.begin(), text.end(), static_cast<char16_t*>(zxGetData(row.get())));
    }
    return row;
}

// 8-4-4-4-12 lower-case hexadecimal digits, the bytes in storage order.
std::u16string uuidText(boost::uuids::uuid const& uuid) { return to_ustring(boost::uuids::to_string(uuid)); }

// The struct takes the field's array; when it refuses, the array is freed here.
void setField(zxArray_tag* report, std::size_t i, Field field, OwnedArray value) {
    zxSetFieldByNumber(report, i, field, value.get());
    value.release();
}

OwnedArray changeCode(std::uint8_t flags) {
    OwnedArray code(matrix::detail::do_create_numeric({1, 1}, zxUINT8_CLASS, zxREAL));
    *static_cast<std::uint8_t*>(zxGetData(code.get())) = flags;
    return code;
}

} // namespace

zxArray_tag* ModelListener::buildReport(std::shared_ptr<qm::zero::ReportData> const& report) {
    PendingChanges pending;
    collectChanges(*report, pending);
    if (pending.empty()) {
        return nullptr;
    }
    OwnedArray array(matrix::detail::do_create_struct({1, pending.size()}, 4, FIELD_NAMES));
    ArchitectureInstance const owner = m_owner->getArchitectureInstance();
    qm::zero::Model const instanceModel = owner->getModel();
    // While the model is busy the host only learns how many changes there were.
    if (instanceModel->getBusyCount() > 0) {
        return array.release();
    }
    bool const immediate = owner->getImmediateUpdate();
    qm::zero::Transaction transaction = instanceModel->beginTransaction(false);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingChange const& change = pending[i];
        Instance const& instance = change.instance;
        // An instance destroyed since it was filed (or by an earlier "#D" record of this report)
        // is still reported, but nothing is set on it or its values.
        bool const alive = static_cast<bool>(instance);
        if (alive) {
            instance->setCurrent(false);
        }
        setField(array.get(), i, INSTANCE_UUID, characterRow(uuidText(instance->getUUID())));
        setField(array.get(), i, SET, characterRow(change.label));
        if (change.element.getImpl() != nullptr && change.changeFlags != 0) {
            std::u16string property;
            if (alive && !instance->getPropertyValues().empty()) {
                property = change.element->getP_Name();
                if (PropertyValue const value = internal::firstSetValue(*instance, change.label, property)) {
                    value->setCurrent(false);
                }
            }
            setField(array.get(), i, VALUE, characterRow(property));
        } else if (!change.label.empty() && immediate && change.label == u"#D") {
            qm::zero::ModelElement const found =
                instanceModel->findElement(instance->getUUID(), qm::zero::FindElementBehavior::INCLUDE_DEAD);
            if (found) {
                found->destroy();
            }
        }
        setField(array.get(), i, CHANGE, changeCode(change.changeFlags));
    }
    if (immediate) {
        transaction.commit();
    } else {
        transaction.rollBack();
    }
    return array.release();
}

void ModelListener::onReport(std::shared_ptr<qm::zero::ReportData> const& report) {
    // The host may destroy the instance model, and with it this listener, during the call-out:
    // both stay alive until the report has gone out.
    ArchitectureInstance const owner = m_owner->getArchitectureInstance();
    if (!owner) {
        return;
    }
    std::shared_ptr<SpecificationListener> const keep =
        owner->getListener().get() == m_owner ? owner->getListener() : std::shared_ptr<SpecificationListener>();
    OwnedArray array(buildReport(report));
    if (!array) {
        return;
    }
    OwnedArray uuid = characterRow(uuidText(owner->getUUID()));
    // The host takes both arrays.
    zxArray_tag* inputs[] = {uuid.release(), array.release()};
    zxArray_tag* result = nullptr;
    if (kvsvDiagnostic* const diagnostic = kvsvFEVAL_NoThrow(0, &result, 2, inputs, MAKE_REPORT, true, nullptr)) {
        kvsvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
    }
}

} // namespace corvane::analysis
