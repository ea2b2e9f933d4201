// Element implementations: identity, reflection defaults, containment, opposite ends,
// proxies and the destruction protocol.
#include "Internal.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <atomic>
#include <cstring>
#include <mutex>
#include <random>
#include <unordered_map>
#include <utility>

namespace qm::zero {

using internal::ElementAccess;
using internal::ModelAccess;

void (*ElementImpl::m_callback)(ModelElement::Impl*, AbstractOwnedCollection*) = nullptr;

namespace {

// xoshiro256**: 256 bits of state, seeded once from the system's entropy (asking the kernel for
// every element is slow). Two draws are a UUID's 128 bits in about 3 ns, where two draws of a
// 64-bit Mersenne Twister took 13-16 (and its 2.5 KB of state sat in the cache beside the model).
class UuidEngine {
public:
    UuidEngine()
    {
        std::random_device device;
        for (uint64_t& word : m_state) {
            word = (static_cast<uint64_t>(device()) << 32) ^ device();
        }
        // An all-zero state would stay zero.
        if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) {
            m_state[0] = 0x9e3779b97f4a7c15ull;
        }
    }

    uint64_t operator()() noexcept
    {
        uint64_t const result = rotl(m_state[1] * 5, 7) * 9;
        uint64_t const t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

private:
    static uint64_t rotl(uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }
    uint64_t m_state[4];
};

} // namespace

boost::uuids::uuid ElementImpl::generateNewUuid()
{
    // The 128 bits are two draws; the version (4, random) and variant fields are then set.
    static auto* engine = new UuidEngine();
    uint64_t const high = (*engine)();
    uint64_t const low = (*engine)();
    boost::uuids::uuid uuid;
    std::memcpy(uuid.data, &high, sizeof high);
    std::memcpy(uuid.data + sizeof high, &low, sizeof low);
    uuid.data[6] = static_cast<uint8_t>((uuid.data[6] & 0x0f) | 0x40);
    uuid.data[8] = static_cast<uint8_t>((uuid.data[8] & 0x3f) | 0x80);
    return uuid;
}

ElementImpl::~ElementImpl() = default;

void ElementImpl::deleteThis() noexcept { delete this; }

ModelElement::Impl::ReflectionPrivateTag const ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS{1};
ModelElement::Impl::ReflectionPrivateTag const ModelElement::Impl::ReflectionPrivateTag::IN_MEMORY_ONLY{2};
ModelElement::Impl::ReflectionPrivateTag const ModelElement::Impl::ReflectionPrivateTag::NO_PROXY_RESOLVE{3};
ModelElement::Impl::ReflectionPrivateTag const& ModelElement::Impl::PUBLIC_ACCESS = ReflectionPrivateTag::PUBLIC_ACCESS;
ModelElement::Impl::ReflectionPrivateTag const& ModelElement::Impl::IN_MEMORY_ONLY = ReflectionPrivateTag::IN_MEMORY_ONLY;
ModelElement::Impl::ReflectionPrivateTag const& ModelElement::Impl::NO_PROXY_RESOLVE = ReflectionPrivateTag::NO_PROXY_RESOLVE;

namespace {
std::atomic<int64_t> g_liveImpls{0};

// The identities of the elements made as proxies, by element, while they exist.
std::mutex g_proxyIdsMutex;
std::unordered_map<ModelElement::Impl const*, ProxyId>& proxyIds()
{
    static auto* const ids = new std::unordered_map<ModelElement::Impl const*, ProxyId>();
    return *ids;
}
} // namespace

void internal::ElementAccess::makeProxy(ModelElement::Impl* e, ProxyId const& id)
{
    std::lock_guard<std::mutex> lock(g_proxyIdsMutex);
    proxyIds().insert_or_assign(e, id);
    e->m_isProxy = true;
}

ProxyId const* internal::ElementAccess::proxyId(ModelElement::Impl const* e)
{
    if (!e->m_isProxy) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_proxyIdsMutex);
    return &proxyIds().at(e);
}

int64_t Model::Impl::getLiveElementImplCount() noexcept { return g_liveImpls.load(); }

meta::Class const& ModelElement::metaClass() { return internal::frameworkMeta().modelElementClass; }

ModelElement::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid)
    : m_uuid(uuid.is_nil() ? generateNewUuid() : uuid)
{
    attach(model.getImpl(), uuid.is_nil());
}

ModelElement::Impl::Impl(ModelElement::Builder& builder, boost::uuids::uuid const& uuid)
    : m_uuid(uuid.is_nil() ? generateNewUuid() : uuid)
{
    attach(builder.getModel().getImpl(), uuid.is_nil());
    // The creation run learns which element each builder made.
    if (builder.m_orchestrator) {
        try {
            builder.m_orchestrator->recordCreated(&builder, m_uuid);
        } catch (...) {
            leaveModel();
            --g_liveImpls;
            throw;
        }
    }
}

void ModelElement::Impl::attach(Model::Impl* model, bool drawnUuid)
{
    if (!model || !model->isAlive()) {
        throw StandinError("cannot create an element in a model that is not alive");
    }
    try {
        ModelAccess::attach(model, this, drawnUuid);
    } catch (...) {
        // A constructor that throws runs no destructor: what attach did so far is undone here.
        leaveModel();
        throw;
    }
    ++g_liveImpls;
}

void ModelElement::Impl::leaveModel() noexcept
{
    if (m_model) {
        ModelAccess::detachOnDestruction(m_model, this);
    }
    if (m_isProxy) {
        std::lock_guard<std::mutex> lock(g_proxyIdsMutex);
        proxyIds().erase(this);
        m_isProxy = false;
    }
    if (m_model) {
        std::exchange(m_model, nullptr)->releaseInternalRef();
    }
}

ModelElement::Impl::~Impl()
{
    leaveModel();
    --g_liveImpls;
}

Model ModelElement::Impl::getModel() const { return Model(m_model); }

meta::Class ModelElement::Impl::getMetaClass() const { return ModelElement::metaClass(); }

void ModelElement::Impl::invalidate() {}

namespace {
bool isFrameworkFeature(meta::Property const& property)
{
    return property.getImpl() && property == internal::frameworkMeta().containerFeature;
}

[[noreturn]] void unknownProperty(char const* what, meta::Property const& property)
{
    std::string name = "<none>";
    if (property.getImpl()) {
        name.clear();
        for (char16_t c : property->getName()) {
            name.push_back(c < 128 ? static_cast<char>(c) : '?');
        }
    }
    throw StandinError(std::string(what) + ": the element has no feature '" + name + "'");
}
} // namespace

bool ModelElement::Impl::hasPropertyValue(meta::Property const&, ReflectionPrivateTag const&) const { return false; }

Value ModelElement::Impl::getPropertyValue(meta::Property const& property, ReflectionPrivateTag const&) const
{
    if (isFrameworkFeature(property)) {
        return Value(ValueMeta(property->getType(), ValueMeta::NO_VALUE));
    }
    unknownProperty("getPropertyValue", property);
}

void ModelElement::Impl::setPropertyValue(meta::Property const& property, Value const& value, ReflectionPrivateTag const&)
{
    meta::Property::Impl* p = property.getImpl();
    if (!p || !p->isMany()) {
        unknownProperty("setPropertyValue", property);
    }
    Value live = getPropertyValue(property, NO_PROXY_RESOLVE);
    AbstractOwnedCollection* target = live.getCollection();
    if (!target) {
        unknownProperty("setPropertyValue", property);
    }
    // Clearing and refilling is one change: a failure in between rolls both back.
    Transaction transaction = m_model->beginTransaction(false);
    if (internal::isElementCollection(p)) {
        std::vector<ModelElement> elements;
        if (AbstractOwnedCollection* source = value.getCollection()) {
            elements = static_cast<ReferenceCollection*>(source)->getAllValues();
        } else if (value.getKind() == ValueMeta::SINGLE) {
            elements.push_back(internal::elementOf(value));
        } else {
            for (Value const& v : value.extract()) {
                elements.push_back(internal::elementOf(v));
            }
        }
        GenericCollectionInterface* view = static_cast<ReferenceCollection*>(target)->getGenericInterface();
        view->genericClear();
        for (ModelElement const& e : elements) {
            view->genericAdd(e);
        }
    } else {
        auto* plain = static_cast<AbstractPrimitiveCollection*>(target);
        std::vector<Value> values;
        if (AbstractOwnedCollection* source = value.getCollection()) {
            values = static_cast<AbstractPrimitiveCollection*>(source)->getAllValues();
        } else if (value.getKind() == ValueMeta::SINGLE) {
            values.push_back(value);
        } else {
            values = value.extract();
        }
        plain->clear();
        for (Value const& v : values) {
            plain->genericAdd(v);
        }
    }
    transaction.commit();
}

boost::optional<Value> ModelElement::Impl::invoke(meta::Operation const& operation, std::vector<Value> const& arguments,
                                                  ReflectionPrivateTag const&)
{
    meta::AbstractMethodInvoker* invoker = operation.getImpl() ? operation->getInvoker() : nullptr;
    if (!invoker) {
        throw StandinError("the operation has no invoker");
    }
    return invoker->invoke(ModelElement(this), arguments);
}

std::u16string ModelElement::Impl::identifier() const { return internal::uuidText(m_uuid); }

void ModelElement::Impl::doDestroy(bool, bool) {}

void ModelElement::Impl::inverseAdd(ModelElement const&, meta::Property const& property)
{
    unknownProperty("inverseAdd", property);
}

void ModelElement::Impl::inverseRemove(ModelElement const&, meta::Property const& property)
{
    unknownProperty("inverseRemove", property);
}

bool ModelElement::Impl::inverseContainsProxyTo(ModelElement const&, meta::Property const&) const { return false; }

void ModelElement::Impl::notifyDestroying()
{
    if (internal::ChangeRecord* record = ModelAccess::recordFor(m_model, this)) {
        record->destroyed = true;
    }
}

void ModelElement::Impl::disassociateIncoming() {}
void ModelElement::Impl::convertReferencesToProxies(bool, boost::optional<ProxyId>&) {}
void ModelElement::Impl::aboutToDestroy() {}
void ModelElement::Impl::didCreate() {}
void ModelElement::Impl::basicDisassociateAll() {}

void ModelElement::Impl::convertToProxy(meta::Property const& property, ProxyId const& proxyId, ModelElement const& element)
{
    if (!element.getImpl() || !property.getImpl()) {
        return;
    }
    ModelElement proxy = m_model->createProxy(element->getMetaClass(), proxyId);
    if (property->isMany()) {
        Value live = getPropertyValue(property, NO_PROXY_RESOLVE);
        auto* collection = static_cast<ReferenceCollection*>(live.getCollection());
        if (!collection) {
            unknownProperty("convertToProxy", property);
        }
        collection->basicRemove(element);
        collection->basicAddWithProxy(proxy);
    } else {
        inverseRemove(element, property);
        inverseAdd(proxy, property);
    }
}

ModelElement::Impl::Changes* ModelElement::Impl::createChanges() const
{
    return new Changes(m_uuid, getModel(), getMetaClass(), 0);
}

ModelElement::Impl::Storage* ModelElement::Impl::createStorage() const
{
    return new Storage(m_uuid, getModel(), getMetaClass(), 1);
}

void ModelElement::Impl::copyValue(Storage*, unsigned long) const {}

void ModelElement::Impl::copyStateFromStorage(Storage*) {}

meta::Property ModelElement::Impl::getPropertyByIndex(unsigned long index) const
{
    return index == 0 ? internal::frameworkMeta().containerFeature : meta::Property();
}

// --- proxies ---

boost::optional<ProxyId> ModelElement::Impl::getProxyId() const
{
    if (ProxyId const* const id = internal::ElementAccess::proxyId(this)) {
        return *id;
    }
    return boost::none;
}

ProxyId ModelElement::Impl::getPersistentProxyId(bool withModel) const
{
    if (ProxyId const* const id = internal::ElementAccess::proxyId(this)) {
        return *id;
    }
    meta::Class cls = getMetaClass();
    ProxyId id(ElementId(internal::uuidText(m_uuid), cls.getImpl() ? cls->getQualifiedName() : std::u16string()),
               boost::none);
    if (withModel && m_model) {
        id.modelId = internal::uuidText(m_model->getUUID());
    }
    return id;
}

ProxyId ModelElement::Impl::_getPersistentProxyId() const { return getPersistentProxyId(true); }

void ModelElement::Impl::_convertToProxy(ModelElement const& target, meta::Property const& opposite, ProxyId const& id)
{
    if (!target.getImpl()) {
        return;
    }
    // The far end changes in its own model: that change is recorded (and undone) there.
    Transaction transaction = ModelAccess::joinFarModel(m_model, target->getModelImpl());
    target->convertToProxy(opposite, id, ModelElement(this));
    if (transaction.isActive()) {
        transaction.commit();
    }
}

// --- change notification ---

void ModelElement::Impl::notifyCreated()
{
    if (internal::ChangeRecord* record = ModelAccess::recordFor(m_model, this)) {
        if (!record->storage && !record->destroyed) {
            record->created = true;
        }
    }
    didCreate();
}

void ModelElement::Impl::notifyModifying(unsigned long index)
{
    internal::ChangeRecord* record = ModelAccess::recordFor(m_model, this);
    if (!record || record->created) {
        return;
    }
    if (!record->storage) {
        record->storage.reset(createStorage());
    }
    if (!record->storage->isChanged(index)) {
        copyValue(record->storage.get(), index);
        record->storage->setChanged(index);
    }
}

// --- checks ---

void ModelElement::Impl::checkCompatibleModel(ModelElement::Impl* target, meta::Property const& property) const
{
    testing::journalIf(testing::JournalEvent::CheckCompatibleModel, this, target, property.getImpl());
    meta::Property::Impl* p = property.getImpl();
    if (!target || !target->isAlive() || !p || target->m_model == m_model) {
        return;
    }
    if (p->isContainment()) {
        throw IncompatibleModelError("an element of another model cannot be contained");
    }
    if (p->isCrossModelRestricted()) {
        throw IncompatibleModelError("the property cannot reference an element of another model");
    }
}

void ModelElement::Impl::checkCompatibleModel(ModelElement const& target, meta::Property const& property) const
{
    checkCompatibleModel(target.getImpl(), property);
}

void ModelElement::Impl::checkCircularContainment(ModelElement const& newContainer) const
{
    for (Impl const* p = newContainer.getImpl(); p; p = p->m_container) {
        if (p == this) {
            throw CircularContainmentError("the element would contain itself");
        }
    }
}

// --- containment ---

ModelElement ModelElement::Impl::container() const { return ModelElement(m_container); }

meta::Property ModelElement::Impl::containmentFeature() const { return meta::Property(ElementAccess::feature(this)); }

void ModelElement::Impl::makeUncontained()
{
    if (!m_container) {
        return;
    }
    ModelElement self(this);
    ModelElement oldContainer(m_container);
    meta::Property feature(ElementAccess::feature(this));
    // Both ends change in one change set, also when called on its own.
    Transaction transaction;
    if (!ModelAccess::isQuiet(m_model)) {
        transaction = m_model->beginTransaction(false);
    }
    if (feature.getImpl()) {
        oldContainer->inverseRemove(self, feature);
    }
    if (m_container == oldContainer.getImpl()) {
        basicSetContainer(nullptr, meta::Property(), NO_INDEX);
    }
    if (transaction.isActive()) {
        transaction.commit();
    }
}

void ModelElement::Impl::basicSetContainer(ModelElement::Impl* container, meta::Property const& feature, unsigned long index)
{
    testing::journalIf(testing::JournalEvent::BasicSetContainer, this, container, feature.getImpl());
    uint16_t const number = ElementAccess::numberOf(feature.getImpl());
    if (m_container == container && m_containmentFeature == number && containmentIndex() == index) {
        return;
    }
    if (internal::ChangeRecord* record = ModelAccess::recordFor(m_model, this)) {
        if (!record->created && !record->containerSaved) {
            record->saveContainer(m_container, ElementAccess::feature(this), containmentIndex());
        }
    }
    m_container = container;
    m_containmentFeature = container ? number : 0;
    m_containerIndex = container ? packedIndex(index) : UNCONTAINED;
}

// --- opposite ends and collections ---

void ModelElement::Impl::_inverseAddThis(ModelElement::Impl* target, meta::Property const& opposite, bool)
{
    testing::journalIf(testing::JournalEvent::InverseAddThis, this, target, opposite.getImpl());
    if (target) {
        Transaction far = ModelAccess::joinFarModel(m_model, target->m_model);
        target->inverseAdd(ModelElement(this), opposite);
        if (far.isActive()) {
            far.commit();
        }
    }
}

void ModelElement::Impl::_inverseAddThis(ModelElement const& target, meta::Property const& opposite, bool fromSetter)
{
    _inverseAddThis(target.getImpl(), opposite, fromSetter);
}

void ModelElement::Impl::_inverseRemoveThis(ModelElement const& target, meta::Property const& opposite)
{
    testing::journalIf(testing::JournalEvent::InverseRemoveThis, this, target.getImpl(), opposite.getImpl());
    if (target) {
        Transaction far = ModelAccess::joinFarModel(m_model, target->getModelImpl());
        target->inverseRemove(ModelElement(this), opposite);
        if (far.isActive()) {
            far.commit();
        }
    }
}

void ModelElement::Impl::_inverseRemoveThis(ModelElement::Impl* target, meta::Property const& opposite)
{
    _inverseRemoveThis(ModelElement(target), opposite);
}

bool ModelElement::Impl::_inverseContainsThis(ModelElement::Impl* target, meta::Property const& opposite) const
{
    meta::Property::Impl* op = opposite.getImpl();
    if (!target || !op) {
        return false;
    }
    ModelElement self(const_cast<Impl*>(this));
    if (op->isMany()) {
        Value live = target->getPropertyValue(opposite, NO_PROXY_RESOLVE);
        AbstractOwnedCollection* c = live.getCollection();
        if (!c || !internal::isElementCollection(op)) {
            return false;
        }
        GenericCollectionInterface* view = static_cast<ReferenceCollection*>(c)->getGenericInterface();
        return view && view->genericContains(self);
    }
    // A container reference: the far end holds this element when this element contains it.
    meta::Property::Impl* containment = op->getOppositeImpl();
    if (containment && containment->isContainment()) {
        return target->m_container == this && target->m_containmentFeature == ElementAccess::numberOf(containment);
    }
    return internal::elementOf(target->getPropertyValue(opposite, NO_PROXY_RESOLVE)).getImpl() == this;
}

void ModelElement::Impl::_setContainedByThis(ModelElement::Impl* child, meta::Property const& property)
{
    testing::journalIf(testing::JournalEvent::SetContainedByThis, this, child, property.getImpl());
    if (!child) {
        return;
    }
    for (Impl const* p = this; p; p = p->m_container) {
        if (p == child) {
            throw CircularContainmentError("the element would contain itself");
        }
    }
    if (child->m_container &&
        (child->m_container != this || child->m_containmentFeature != ElementAccess::numberOf(property.getImpl()))) {
        child->makeUncontained();
    }
    child->basicSetContainer(this, property, NO_INDEX);
}

void ModelElement::Impl::_setContainedByThis(ModelElement const& child, meta::Property const& property)
{
    _setContainedByThis(child.getImpl(), property);
}

void ModelElement::Impl::_basicSetUncontained(ModelElement::Impl* child)
{
    if (child) {
        child->basicSetContainer(nullptr, meta::Property(), NO_INDEX);
    }
}

void ModelElement::Impl::_basicSetUncontained(ModelElement const& child) { _basicSetUncontained(child.getImpl()); }

void ModelElement::Impl::_basicAdd(ReferenceCollection* collection, ModelElement const& element) const
{
    collection->basicAdd(element);
}

void ModelElement::Impl::_basicRemove(ReferenceCollection* collection, ModelElement const& element) const
{
    collection->basicRemove(element);
}

void ModelElement::Impl::_basicClear(ReferenceCollection* collection) const { collection->basicClear(); }

void ModelElement::Impl::_basicCopyValues(ReferenceCollection* target, ReferenceCollection const* source) const
{
    if (source) {
        target->basicCopyValues(*source);
    } else {
        target->basicClear();
    }
}

bool ModelElement::Impl::_basicContainsProxyTo(ReferenceCollection* collection, ModelElement const& element) const
{
    return collection->basicContainsProxyTo(element);
}

// --- destruction ---

void ModelElement::Impl::destroy()
{
    if (!isAlive() || m_destroying || !m_model) {
        return;
    }
    ModelElement self(this);
    Transaction transaction = m_model->beginTransaction(false);
    destroyRecursively(true, true, false);
    transaction.commit();
}

void ModelElement::Impl::destroyRecursively(bool first, bool isRoot, bool second)
{
    if (!isAlive() || m_destroying || !m_model) {
        return;
    }
    ModelElement self(this);
    struct Guard {
        Impl* element;
        ~Guard() { element->m_destroying = false; }
    } guard{this};
    m_destroying = true;

    // Every feature is saved first, so that undoing the destruction gives the whole element back
    // (the unnotified clearing of basicDisassociateAll included).
    unsigned long const count = internal::featureCountOf(this);
    for (unsigned long i = 0; i < count; ++i) {
        notifyModifying(i);
    }
    aboutToDestroy();
    notifyDestroying();
    disassociateIncoming();
    if (isRoot && m_container) {
        makeUncontained();
    }
    doDestroy(first, second);
    basicDisassociateAll();
    if (m_container) {
        basicSetContainer(nullptr, meta::Property(), NO_INDEX);
    }
    ModelAccess::kill(m_model, this);
}

} // namespace qm::zero

static_assert(sizeof(void*) != 8 || sizeof(qm::zero::ModelElement::Impl) <= 64, "the element base grew");
