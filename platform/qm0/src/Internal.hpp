#pragma once
// Framework internals shared by the translation units of the stand-in.
#include "qm/zero/QM0.hpp"
#include "qm/zero/testing/Journal.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::zero::internal {

// What one transaction did to one element.
struct ChangeRecord {
    // Counted by hand (not a handle) so that an element whose constructor throws can unhook itself.
    ModelElement::Impl* element = nullptr;
    std::unique_ptr<ModelElement::Impl::Storage> storage;
    ModelElement oldContainer;
    meta::Property oldFeature;
    // The old containment index in four bytes, as the element keeps it (40 bytes in all).
    uint32_t oldIndexPacked = UINT32_MAX;
    bool created = false;
    bool destroyed = false;
    bool containerSaved = false;

    unsigned long oldIndex() const noexcept
    {
        return oldIndexPacked == UINT32_MAX ? ModelElement::Impl::NO_INDEX : oldIndexPacked;
    }
    void setOldIndex(unsigned long index) noexcept
    {
        oldIndexPacked = index >= UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(index);
    }

    ChangeRecord() = default;
    ChangeRecord(ChangeRecord const&) = delete;
    ChangeRecord& operator=(ChangeRecord const&) = delete;
    ~ChangeRecord();
};

// A transaction opened on another model for the far ends that this change set changed there; it
// ends with this change set.
struct JoinedTransaction {
    Model::Impl* model;
    Transaction transaction;
};

struct ChangeSet {
    std::vector<std::unique_ptr<ChangeRecord>> records;
    std::vector<JoinedTransaction> joined;
};

// Access to private state of elements for the framework's own code.
struct ElementAccess {
    static ProxyId*& proxyId(ModelElement::Impl* e) { return e->m_proxyId; }
    static ChangeRecord*& record(ModelElement::Impl* e) { return e->m_record; }
    static uint8_t& alive(ModelElement::Impl* e) { return e->m_alive; }
    static bool& registered(ModelElement::Impl* e) { return e->m_registered; }
    static void setContainerRaw(ModelElement::Impl* e, ModelElement::Impl* c, meta::Property::Impl* f, unsigned long i)
    {
        e->m_container = c;
        e->m_containmentFeature = f;
        e->m_containerIndex = ModelElement::Impl::packedIndex(i);
    }
    static meta::Property::Impl* feature(ModelElement::Impl const* e) { return e->m_containmentFeature; }
    static Model::Impl*& model(ModelElement::Impl* e) { return e->m_model; }
};

struct ModelAccess {
    // The element's record in the model's open change set (made on first use); null when the
    // model records nothing now (no transaction, restoring, closing).
    static ChangeRecord* recordFor(Model::Impl* model, ModelElement::Impl* element);
    static bool isRecording(Model::Impl const* model) noexcept;
    static bool isQuiet(Model::Impl const* model) noexcept;
    // Before an element of model near changes a far end in model far: when near records, far's
    // change joins near's change set (a transaction on far that commits or rolls back with near's
    // outermost one) and nothing is returned; otherwise a transaction of its own on far, for the
    // caller to commit after the change.
    static Transaction joinFarModel(Model::Impl* near, Model::Impl* far);
    // True when from's open change set holds a transaction on to, directly or through the change
    // sets of the models it joined.
    static bool joinedTransitively(Model::Impl const* from, Model::Impl const* to);
    // True when ending the model's open outermost transaction now would roll it back (doomed
    // itself, or through a far change set it joined).
    static bool wouldAbort(Model::Impl const* model);
    static void attach(Model::Impl* model, ModelElement::Impl* element);
    static void detachOnDestruction(Model::Impl* model, ModelElement::Impl* element) noexcept;
    static void kill(Model::Impl* model, ModelElement::Impl* element);
    static void revive(Model::Impl* model, ModelElement::Impl* element);
    static Model::Impl* findModel(boost::uuids::uuid const& uuid);
    static ModelElement lookup(ModelElement::Impl const* proxy);
};

// The meta objects of the framework's own package.
struct FrameworkMeta {
    meta::Package package;
    meta::Class modelElementClass;
    meta::Class modelClass;
    meta::Class classClass;
    meta::Class primitiveTypeClass;
    meta::Class enumClass;
    meta::Class enumLiteralClass;
    meta::Class propertyClass;
    meta::Class operationClass;
    meta::Class argumentClass;
    meta::Class packageClass;
    // The framework's own feature of every element (index 0): its container.
    meta::Property containerFeature;
};
FrameworkMeta const& frameworkMeta();

// The registry while (and after) it is built; never null once getInstance() has started.
meta::MetaRegistry* registryIfAny() noexcept;

std::u16string uuidText(boost::uuids::uuid const& uuid);
boost::optional<boost::uuids::uuid> parseUuid(std::u16string const& text);
boost::uuids::uuid parseUuidOrThrow(std::string const& text);

// The feature count of an element's class (at least 1).
unsigned long featureCountOf(ModelElement::Impl const* element);

// Element collections are those whose property is typed by a class.
bool isElementCollection(meta::Property::Impl const* property);

// A single value holding an element handle, built with the framework's own function table.
Value makeElementValue(meta::Type const& type, ModelElement const& element);
// The element held by a single element value (empty for anything else).
ModelElement elementOf(Value const& value);

} // namespace qm::zero::internal
