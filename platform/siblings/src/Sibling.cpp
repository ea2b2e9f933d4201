// The slot machinery shared by every sibling class: one generic body per framework operation,
// dispatching on how each stored feature is held.
#include "corvane/standin/Sibling.hpp"

#include "SiblingValues.hpp"
#include "corvane/standin/SiblingMetaPackage.hpp"

#include <algorithm>

namespace corvane::standin {

using qm::zero::Transaction;

namespace {
bool resolving(ModelElement::Impl::ReflectionPrivateTag const& tag)
{
    return &tag != &ModelElement::Impl::IN_MEMORY_ONLY && &tag != &ModelElement::Impl::NO_PROXY_RESOLVE;
}
} // namespace

struct SiblingImpl::Slot {
    meta::Property property; // empty: an index no sibling level of this element stores
    FeatureKind kind = FeatureKind::TEXT;
    std::u16string text;
    bool flag = false;
    boost::uuids::uuid id{};
    zxArray_tag* array = nullptr;
    mutable ModelElement element;
    std::unique_ptr<ElementList> list;

    ~Slot() { releaseHostArray(array); }
};

struct SiblingStorage::Saved {
    meta::Property property;
    FeatureKind kind = FeatureKind::TEXT;
    std::u16string text;
    bool flag = false;
    boost::uuids::uuid id{};
    zxArray_tag* array = nullptr;
    ModelElement element;
    std::vector<ModelElement> items;

    ~Saved() { releaseHostArray(array); }
};

// --- construction ---

SiblingImpl::SiblingImpl(Model const& model, boost::uuids::uuid const& uuid) : ModelElement::Impl(model, uuid) {}

SiblingImpl::SiblingImpl(ModelElement::Builder& builder, boost::uuids::uuid const& uuid)
    : ModelElement::Impl(builder, uuid)
{
}

SiblingImpl::~SiblingImpl()
{
    m_refCount = REFCOUNT_DELETING;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // Lists first, in reverse feature order, then the handles.
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) {
        if (*it) {
            (*it)->list.reset();
        }
    }
    while (!m_slots.empty()) {
        m_slots.pop_back();
    }
}

void SiblingImpl::declareFeatures(SiblingMetaPackage const& package, std::span<FeatureRef const> features)
{
    for (FeatureRef const& f : features) {
        if (m_slots.size() <= f.index) {
            m_slots.resize(f.index + 1);
        }
        auto s = std::make_unique<Slot>();
        s->property = package.getProperty(f.place);
        s->kind = package.getKind(f.place);
        if (s->kind == FeatureKind::LIST) {
            s->list = std::make_unique<ElementList>(this, s->property);
        }
        // Metamodel defaults of attributes are where a new element starts, not a change.
        if (auto const& text = s->property->getDefaultValue()) {
            s->flag = s->kind == FeatureKind::BOOLEAN && *text == u"true";
            if (s->kind == FeatureKind::TEXT) {
                s->text = *text;
            }
        }
        m_slots[f.index] = std::move(s);
    }
}

SiblingImpl::Slot& SiblingImpl::slot(unsigned long index) const
{
    if (index >= m_slots.size() || !m_slots[index]) {
        throw SiblingError("no sibling feature at this index");
    }
    return *m_slots[index];
}

long SiblingImpl::siblingIndexOf(meta::Property const& property) const noexcept
{
    meta::Property::Impl* p = property.getImpl();
    if (!p || p->getFeatureIndex() < 0) {
        return -1;
    }
    auto const index = static_cast<unsigned long>(p->getFeatureIndex());
    if (index >= m_slots.size() || !m_slots[index] || m_slots[index]->property.getImpl() != p) {
        return -1;
    }
    return static_cast<long>(index);
}

meta::Property const& SiblingImpl::propertyAt(unsigned long index) const { return slot(index).property; }

void SiblingImpl::checkNotProxy(char const* what) const
{
    if (isProxy()) {
        throw SiblingError(std::string("CannotModifyProxy: ") + what);
    }
}

// --- typed access ---

namespace {
// The typed-setter frame: proxy check, then notification and assignment in one transaction.
template <class Assign> void change(SiblingImpl& self, Model::Impl* model, unsigned long index, Assign&& assign)
{
    Transaction transaction = model->beginTransaction(false);
    self.notifyModifying(index);
    assign();
    transaction.commit();
}
} // namespace

std::u16string const& SiblingImpl::textAt(unsigned long index) const { return slot(index).text; }

void SiblingImpl::setTextAt(unsigned long index, std::u16string const& value)
{
    checkNotProxy("setting a text");
    Slot& s = slot(index);
    if (s.text == value) {
        return;
    }
    change(*this, m_model, index, [&] { s.text = value; });
}

bool SiblingImpl::flagAt(unsigned long index) const { return slot(index).flag; }

void SiblingImpl::setFlagAt(unsigned long index, bool value)
{
    checkNotProxy("setting a flag");
    Slot& s = slot(index);
    if (s.flag == value) {
        return;
    }
    change(*this, m_model, index, [&] { s.flag = value; });
}

boost::uuids::uuid const& SiblingImpl::uuidAt(unsigned long index) const { return slot(index).id; }

void SiblingImpl::setUuidAt(unsigned long index, boost::uuids::uuid const& value)
{
    checkNotProxy("setting an identity");
    Slot& s = slot(index);
    if (s.id == value) {
        return;
    }
    change(*this, m_model, index, [&] { s.id = value; });
}

zxArray_tag const* SiblingImpl::arrayAt(unsigned long index) const { return slot(index).array; }

void SiblingImpl::setArrayAt(unsigned long index, zxArray_tag const* value)
{
    checkNotProxy("setting a host array");
    Slot& s = slot(index);
    if (s.array == value) {
        return;
    }
    // The copy is made first: when it fails nothing has changed.
    zxArray_tag* copy = copyHostArray(value);
    try {
        change(*this, m_model, index, [&] { std::swap(s.array, copy); });
    } catch (...) {
        releaseHostArray(copy);
        throw;
    }
    releaseHostArray(copy);
}

ModelElement const& SiblingImpl::storedAt(unsigned long index) const { return slot(index).element; }

ModelElement SiblingImpl::elementAt(unsigned long index) const
{
    Slot& s = slot(index);
    ModelElement::Impl* e = s.element.getImpl();
    if (!e) {
        return ModelElement();
    }
    if (!e->isAlive()) {
        if (e->getModelImpl() == m_model) {
            return s.element;
        }
        s.element = ModelElement();
        return ModelElement();
    }
    if (e->isProxy()) {
        ModelElement resolved = m_model->resolveProxy(this, s.element);
        if (resolved && !resolved->isProxy()) {
            s.element = resolved;
        }
    }
    return s.element;
}

void SiblingImpl::setReferenceAt(unsigned long index, ModelElement const& value)
{
    checkNotProxy("setting a reference");
    Slot& s = slot(index);
    if (elementAt(index) == value) {
        return;
    }
    checkCompatibleModel(value, s.property);
    change(*this, m_model, index, [&] { s.element = value; });
}

void SiblingImpl::setContainmentAt(unsigned long index, ModelElement const& value)
{
    checkNotProxy("setting a contained element");
    Slot& s = slot(index);
    if (elementAt(index) == value) {
        return;
    }
    checkCompatibleModel(value, s.property);
    if (value) {
        value->checkCircularContainment(ModelElement(this));
    }
    change(*this, m_model, index, [&] {
        if (s.element) {
            _basicSetUncontained(s.element);
        }
        s.element = value;
        if (value) {
            _setContainedByThis(value, s.property);
        }
    });
}

ModelElement SiblingImpl::containerAt(unsigned long index) const
{
    meta::Property::Impl* opposite = slot(index).property->getOppositeImpl();
    ModelElement c = container();
    if (c && opposite && containmentFeature().getImpl() == opposite) {
        return c;
    }
    return ModelElement();
}

void SiblingImpl::setContainerAt(unsigned long index, ModelElement const& owner)
{
    checkNotProxy("moving an element");
    meta::Property opposite = slot(index).property->getOpposite();
    if (containerAt(index) == owner) {
        return;
    }
    checkCircularContainment(owner);
    change(*this, m_model, index, [&] {
        if (!isTopLevel()) {
            makeUncontained();
        }
        if (owner.getImpl()) {
            basicSetContainer(owner.getImpl(), opposite, index);
            _inverseAddThis(owner.getImpl(), opposite, true);
        }
    });
}

ElementList& SiblingImpl::listAt(unsigned long index) const
{
    Slot& s = slot(index);
    if (!s.list) {
        throw SiblingError("not a list feature");
    }
    return *s.list;
}

// --- reflection ---

bool SiblingImpl::hasPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const
{
    long const i = siblingIndexOf(property);
    if (i < 0) {
        return ModelElement::Impl::hasPropertyValue(property, tag);
    }
    Slot const& s = *m_slots[static_cast<unsigned long>(i)];
    switch (s.kind) {
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: return static_cast<bool>(s.element);
    case FeatureKind::CONTAINER: return static_cast<bool>(containerAt(static_cast<unsigned long>(i)));
    case FeatureKind::LIST: return !s.list->empty();
    case FeatureKind::HOST_ARRAY: return s.array != nullptr;
    default: return true;
    }
}

Value SiblingImpl::getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const
{
    long const i = siblingIndexOf(property);
    if (i < 0) {
        return ModelElement::Impl::getPropertyValue(property, tag);
    }
    auto const index = static_cast<unsigned long>(i);
    Slot const& s = *m_slots[index];
    switch (s.kind) {
    case FeatureKind::TEXT: return values::text(property->getType(), s.text);
    case FeatureKind::BOOLEAN: return values::boolean(property->getType(), s.flag);
    case FeatureKind::UUID: return values::identity(property->getType(), s.id);
    case FeatureKind::HOST_ARRAY: return values::hostArray(property->getType(), s.array);
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: return values::element(property, resolving(tag) ? elementAt(index) : s.element);
    case FeatureKind::CONTAINER: return values::element(property, containerAt(index));
    case FeatureKind::LIST: return values::list(property, s.list->items());
    }
    return ModelElement::Impl::getPropertyValue(property, tag);
}

void SiblingImpl::setPropertyValue(meta::Property const& property, Value const& value, ReflectionPrivateTag const& tag)
{
    long const i = siblingIndexOf(property);
    if (i < 0) {
        return ModelElement::Impl::setPropertyValue(property, value, tag);
    }
    auto const index = static_cast<unsigned long>(i);
    Slot& s = *m_slots[index];
    switch (s.kind) {
    case FeatureKind::TEXT: return setTextAt(index, values::readText(value, property->getType()));
    case FeatureKind::BOOLEAN: return setFlagAt(index, values::readBoolean(value, property->getType()));
    case FeatureKind::UUID: return setUuidAt(index, values::readIdentity(value, property->getType()));
    case FeatureKind::HOST_ARRAY: return setArrayAt(index, values::readHostArray(value, property->getType()));
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: {
        ModelElement target = values::readElement(value, meta::Class(property->getType()));
        if (!resolving(tag) && target && !target->isProxy() && s.element && s.element->isProxy()) {
            s.element = ModelElement();
        }
        return s.kind == FeatureKind::REFERENCE ? setReferenceAt(index, target) : setContainmentAt(index, target);
    }
    case FeatureKind::CONTAINER:
        return setContainerAt(index, values::readElement(value, meta::Class(property->getType())));
    case FeatureKind::LIST: throw SiblingError("a sibling list changes through its accessors");
    }
}

meta::Property SiblingImpl::getPropertyByIndex(unsigned long index) const
{
    if (index < m_slots.size() && m_slots[index]) {
        return m_slots[index]->property;
    }
    return ModelElement::Impl::getPropertyByIndex(index);
}

// --- opposite ends ---

void SiblingImpl::inverseAdd(ModelElement const& element, meta::Property const& property)
{
    long const i = siblingIndexOf(property);
    if (i < 0) {
        return ModelElement::Impl::inverseAdd(element, property);
    }
    auto const index = static_cast<unsigned long>(i);
    Slot& s = *m_slots[index];
    notifyModifying(index);
    switch (s.kind) {
    case FeatureKind::LIST: s.list->basicAdd(element); return;
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: s.element = element; return;
    case FeatureKind::CONTAINER:
        if (!isTopLevel()) {
            makeUncontained();
        }
        basicSetContainer(element.getImpl(), s.property->getOpposite(), index);
        return;
    default: throw SiblingError("an attribute has no opposite end");
    }
}

void SiblingImpl::inverseRemove(ModelElement const& element, meta::Property const& property)
{
    long const i = siblingIndexOf(property);
    if (i < 0) {
        return ModelElement::Impl::inverseRemove(element, property);
    }
    auto const index = static_cast<unsigned long>(i);
    Slot& s = *m_slots[index];
    if (s.kind == FeatureKind::LIST) {
        // The list announces its own change.
        s.list->basicRemove(element);
        return;
    }
    notifyModifying(index);
    switch (s.kind) {
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: s.element = ModelElement(); return;
    case FeatureKind::CONTAINER: basicSetContainer(nullptr, meta::Property(), index); return;
    default: throw SiblingError("an attribute has no opposite end");
    }
}

bool SiblingImpl::inverseContainsProxyTo(ModelElement const& element, meta::Property const& property) const
{
    long const i = siblingIndexOf(property);
    if (i < 0) {
        return ModelElement::Impl::inverseContainsProxyTo(element, property);
    }
    Slot const& s = *m_slots[static_cast<unsigned long>(i)];
    if (s.kind == FeatureKind::LIST) {
        return s.list->contains(element.getImpl());
    }
    return s.kind == FeatureKind::REFERENCE && s.element.getImpl() == element.getImpl();
}

void SiblingImpl::disassociateIncoming()
{
    for (unsigned long i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i] && m_slots[i]->kind == FeatureKind::REFERENCE && m_slots[i]->element.getImpl()) {
            setReferenceAt(i, ModelElement());
        }
    }
    ModelElement::Impl::disassociateIncoming();
}

void SiblingImpl::convertReferencesToProxies(bool convert, boost::optional<qm::zero::ProxyId>& proxyId)
{
    // Sibling references stay inside their model: they are dropped, never converted.
    for (auto& s : m_slots) {
        if (s && s->kind == FeatureKind::REFERENCE) {
            s->element = ModelElement();
        }
    }
    ModelElement::Impl::convertReferencesToProxies(convert, proxyId);
}

void SiblingImpl::basicDisassociateAll()
{
    for (unsigned long i = 0; i < m_slots.size(); ++i) {
        Slot* s = m_slots[i].get();
        if (!s) {
            continue;
        }
        switch (s->kind) {
        case FeatureKind::REFERENCE:
        case FeatureKind::CONTAINMENT: s->element = ModelElement(); break;
        case FeatureKind::LIST: s->list->basicClear(); break;
        case FeatureKind::CONTAINER:
            if (containerAt(i)) {
                basicSetContainer(nullptr, meta::Property(), i);
            }
            break;
        default: break;
        }
    }
    ModelElement::Impl::basicDisassociateAll();
}

void SiblingImpl::doDestroy(bool first, bool second)
{
    for (unsigned long i = 0; i < m_slots.size(); ++i) {
        Slot* s = m_slots[i].get();
        if (!s) {
            continue;
        }
        if (s->kind == FeatureKind::CONTAINMENT && s->element) {
            notifyModifying(i);
            ModelElement child = s->element;
            child->destroyRecursively(first, false, second);
            s->element = ModelElement();
        } else if (s->kind == FeatureKind::LIST) {
            std::vector<ModelElement> const snapshot = s->list->items();
            for (ModelElement const& child : snapshot) {
                if (child.getImpl() && !child->isProxy()) {
                    child->destroyRecursively(first, false, second);
                }
            }
            s->list->basicClear();
        }
    }
    ModelElement::Impl::doDestroy(first, second);
}

// --- undo ---

ModelElement::Impl::Changes* SiblingImpl::createChanges() const
{
    unsigned long const count = getMetaClass()->getFeatureCount();
    return new Changes(getUUID(), getModel(), getMetaClass(), count - 1);
}

ModelElement::Impl::Storage* SiblingImpl::createStorage() const
{
    return new SiblingStorage(getUUID(), getModel(), getMetaClass(), getMetaClass()->getFeatureCount());
}

void SiblingImpl::copyValue(Storage* storage, unsigned long index) const
{
    if (index >= m_slots.size() || !m_slots[index]) {
        return ModelElement::Impl::copyValue(storage, index);
    }
    Slot const& s = *m_slots[index];
    if (s.kind == FeatureKind::CONTAINER) {
        storage->setOldContainer(container(), containmentFeature());
        return;
    }
    auto* st = static_cast<SiblingStorage*>(storage);
    SiblingStorage::Saved& saved = st->saved(index);
    saved.property = s.property;
    saved.kind = s.kind;
    switch (s.kind) {
    case FeatureKind::TEXT: saved.text = s.text; break;
    case FeatureKind::BOOLEAN: saved.flag = s.flag; break;
    case FeatureKind::UUID: saved.id = s.id; break;
    case FeatureKind::HOST_ARRAY: {
        zxArray_tag* copy = copyHostArray(s.array);
        releaseHostArray(saved.array);
        saved.array = copy;
        break;
    }
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: saved.element = s.element; break;
    case FeatureKind::LIST: saved.items = s.list->items(); break;
    case FeatureKind::CONTAINER: break;
    }
}

void SiblingImpl::copyStateFromStorage(Storage* storage)
{
    auto* st = static_cast<SiblingStorage*>(storage);
    for (unsigned long i = 0; i < m_slots.size(); ++i) {
        Slot* s = m_slots[i].get();
        if (!s || !st->isChanged(i) || i >= st->m_saved.size() || !st->m_saved[i]) {
            continue;
        }
        SiblingStorage::Saved const& saved = *st->m_saved[i];
        switch (s->kind) {
        case FeatureKind::TEXT: s->text = saved.text; break;
        case FeatureKind::BOOLEAN: s->flag = saved.flag; break;
        case FeatureKind::UUID: s->id = saved.id; break;
        case FeatureKind::HOST_ARRAY: {
            zxArray_tag* copy = copyHostArray(saved.array);
            releaseHostArray(s->array);
            s->array = copy;
            break;
        }
        case FeatureKind::REFERENCE:
        case FeatureKind::CONTAINMENT: s->element = saved.element; break;
        case FeatureKind::LIST: s->list->assign(saved.items); break;
        case FeatureKind::CONTAINER: break;
        }
    }
    ModelElement::Impl::copyStateFromStorage(storage);
}

SiblingStorage::SiblingStorage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                               unsigned long featureCount)
    : ModelElement::Impl::Storage(uuid, model, metaClass, featureCount)
{
}

SiblingStorage::~SiblingStorage() = default;

SiblingStorage::Saved& SiblingStorage::saved(unsigned long index)
{
    if (m_saved.size() <= index) {
        m_saved.resize(index + 1);
    }
    if (!m_saved[index]) {
        m_saved[index] = std::make_unique<Saved>();
    }
    return *m_saved[index];
}

SiblingStorage::Saved const* SiblingStorage::savedFor(meta::Property const& property) const
{
    meta::Property::Impl* p = property.getImpl();
    if (!p || p->getFeatureIndex() < 0) {
        return nullptr;
    }
    auto const index = static_cast<unsigned long>(p->getFeatureIndex());
    if (index >= m_saved.size() || !m_saved[index] || m_saved[index]->property.getImpl() != p || !isChanged(index)) {
        return nullptr;
    }
    return m_saved[index].get();
}

void SiblingStorage::revertUnchanged(ModelElement::Impl& element)
{
    auto& e = static_cast<SiblingImpl&>(element);
    for (unsigned long i = 0; i < m_saved.size() && i < e.m_slots.size(); ++i) {
        Saved const* saved = m_saved[i].get();
        SiblingImpl::Slot const* s = e.m_slots[i].get();
        if (!saved || !s || !isChanged(i)) {
            continue;
        }
        bool same = false;
        switch (s->kind) {
        case FeatureKind::TEXT: same = saved->text == s->text; break;
        case FeatureKind::BOOLEAN: same = saved->flag == s->flag; break;
        case FeatureKind::UUID: same = saved->id == s->id; break;
        case FeatureKind::HOST_ARRAY: same = saved->array == s->array; break;
        case FeatureKind::REFERENCE:
        case FeatureKind::CONTAINMENT: same = saved->element.getImpl() == s->element.getImpl(); break;
        case FeatureKind::LIST: same = saved->items == s->list->items(); break;
        case FeatureKind::CONTAINER: break;
        }
        if (same) {
            clearChanged(i);
        }
    }
    ModelElement::Impl::Storage::revertUnchanged(element);
}

Value SiblingStorage::getOldValue(meta::Property const& property, ModelElement::Impl::ReflectionPrivateTag const& tag) const
{
    Saved const* saved = savedFor(property);
    if (!saved) {
        return ModelElement::Impl::Storage::getOldValue(property, tag);
    }
    switch (saved->kind) {
    case FeatureKind::TEXT: return values::text(property->getType(), saved->text);
    case FeatureKind::BOOLEAN: return values::boolean(property->getType(), saved->flag);
    case FeatureKind::UUID: return values::identity(property->getType(), saved->id);
    case FeatureKind::HOST_ARRAY: return values::hostArray(property->getType(), saved->array);
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: return values::element(property, saved->element);
    case FeatureKind::LIST: return values::list(property, saved->items);
    case FeatureKind::CONTAINER: break;
    }
    return ModelElement::Impl::Storage::getOldValue(property, tag);
}

// --- builders ---

LevelBuilder::LevelBuilder(ModelElement::Builder& root, meta::Class const& levelClass)
    : m_root(&root), m_class(levelClass)
{
}

LevelBuilder::LevelBuilder(LevelBuilder& below, meta::Class const& levelClass)
    : m_root(below.m_root), m_below(&below), m_class(levelClass)
{
}

LevelBuilder::~LevelBuilder()
{
    while (!m_children.empty()) {
        m_children.pop_back();
    }
    for (auto const& [property, value] : m_values) {
        releaseOwnedArray(property, value);
    }
}

// A pending host array is the level's own copy: the caller may free what it handed in as soon as
// the call returns, as it may with a generated level.
void LevelBuilder::releaseOwnedArray(meta::Property const& property, Value const& value) noexcept
{
    if (featureKindOf(property) == FeatureKind::HOST_ARRAY) {
        releaseHostArray(const_cast<zxArray_tag*>(values::readHostArray(value, property->getType())));
    }
}

namespace {
// The kind of a feature this level owns, or nothing.
FeatureKind const* ownKind(meta::Class const& levelClass, meta::Property const& property, FeatureKind& out)
{
    meta::Property::Impl* p = property.getImpl();
    if (!p || p->getFeatureIndex() < 0 || p->getOwningType() != levelClass) {
        return nullptr;
    }
    out = featureKindOf(property);
    return &out;
}
} // namespace

int LevelBuilder::doSetOrAdd(meta::Property const& property, Value const& value)
{
    FeatureKind kind;
    if (!ownKind(m_class, property, kind) || kind == FeatureKind::CONTAINMENT || kind == FeatureKind::CONTAINER ||
        kind == FeatureKind::LIST) {
        return -1;
    }
    values::checkSettable(kind, property, value);
    Value kept = value;
    if (kind == FeatureKind::HOST_ARRAY) {
        kept = values::hostArray(property->getType(),
                                 copyHostArray(values::readHostArray(value, property->getType())));
    }
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](auto const& e) { return e.first == property; });
    if (it != m_values.end()) {
        releaseOwnedArray(property, it->second);
        it->second = kept;
    } else {
        m_values.emplace_back(property, kept);
    }
    return property->getFeatureIndex();
}

int LevelBuilder::doSetOrAdd(meta::Property const& property, std::unique_ptr<ModelElement::Builder>& builder)
{
    FeatureKind kind;
    if (!builder || !ownKind(m_class, property, kind) ||
        (kind != FeatureKind::CONTAINMENT && kind != FeatureKind::LIST)) {
        return -1;
    }
    meta::Class cls = builder->getMetaClass();
    if (!cls.getImpl() || !cls->conformsTo(property->getType())) {
        return -1;
    }
    if (kind == FeatureKind::CONTAINMENT) {
        auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto const& e) { return e.first == property; });
        if (it != m_children.end()) {
            it->second = std::move(builder);
            return property->getFeatureIndex();
        }
    }
    m_children.emplace_back(property, std::move(builder));
    return property->getFeatureIndex();
}

bool LevelBuilder::pending(unsigned long index) const
{
    auto const& bits = m_root->getPendingBits();
    return index < bits.size() && bits.test(index);
}

void SiblingImpl::assign(unsigned long index, Value const& value)
{
    Slot& s = slot(index);
    meta::Type const type = s.property->getType();
    switch (s.kind) {
    case FeatureKind::TEXT: s.text = values::readText(value, type); break;
    case FeatureKind::BOOLEAN: s.flag = values::readBoolean(value, type); break;
    case FeatureKind::UUID: s.id = values::readIdentity(value, type); break;
    case FeatureKind::HOST_ARRAY: {
        zxArray_tag* copy = copyHostArray(values::readHostArray(value, type));
        releaseHostArray(s.array);
        s.array = copy;
        break;
    }
    case FeatureKind::REFERENCE: setReferenceAt(index, values::readElement(value, meta::Class(type))); break;
    default: break;
    }
}

void SiblingImpl::applyPending(LevelBuilder const& level)
{
    for (auto const& [property, value] : level.m_values) {
        long const i = siblingIndexOf(property);
        if (i >= 0) {
            assign(static_cast<unsigned long>(i), value);
        }
    }
}

void SiblingImpl::cascadePending(LevelBuilder& level)
{
    for (auto& [property, builder] : level.m_children) {
        long const i = siblingIndexOf(property);
        if (i < 0 || !builder) {
            continue;
        }
        if (ModelElement::Builder::Orchestrator* run = level.root().getOrchestrator()) {
            run->addBuilder(builder.get());
        }
        ModelElement child = builder->create(boost::uuids::uuid());
        auto const index = static_cast<unsigned long>(i);
        if (slot(index).kind == FeatureKind::LIST) {
            listAt(index).add(child);
        } else {
            setContainmentAt(index, child);
        }
    }
}

// --- lists ---

ElementList::ElementList(ModelElement::Impl* owner, meta::Property const& property)
    : AbstractOwnedCollection(owner, property)
{
}

ElementList::~ElementList() = default;

meta::Type ElementList::getCollectionType() const { return m_collectionProperty->getType(); }

void ElementList::copyContents(qm::zero::AbstractOwnedCollection const& other)
{
    m_items = static_cast<ElementList const&>(other).m_items;
}

bool ElementList::contains(ModelElement::Impl const* element) const noexcept
{
    return std::any_of(m_items.begin(), m_items.end(), [element](ModelElement const& e) { return e.getImpl() == element; });
}

void ElementList::add(ModelElement const& element)
{
    if (!element || !m_owner) {
        throw SiblingError("only a live element can be added to a sibling list");
    }
    if (contains(element.getImpl())) {
        return;
    }
    m_owner->checkCompatibleModel(element, m_collectionProperty);
    element->checkCircularContainment(ModelElement(m_owner));
    Operation operation(*this);
    // Leaving an old container first keeps both lists consistent.
    if (!element->isTopLevel()) {
        element->makeUncontained();
    }
    modifying();
    m_items.push_back(element);
    element->basicSetContainer(m_owner, m_collectionProperty, ModelElement::Impl::NO_INDEX);
    operation.commit();
}

void ElementList::basicAdd(ModelElement const& element)
{
    if (!contains(element.getImpl())) {
        m_items.push_back(element);
    }
}

void ElementList::basicRemove(ModelElement const& element)
{
    auto it = std::find(m_items.begin(), m_items.end(), element);
    if (it == m_items.end()) {
        return;
    }
    modifying();
    m_items.erase(it);
}

} // namespace corvane::standin
