// Models, transactions, undo and redo, change reports and proxy resolution.
#include "ElementDirectory.hpp"
#include "Internal.hpp"

#include <boost/functional/hash.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_map>

namespace qm::zero {

using internal::ChangeRecord;
using internal::ChangeSet;
using internal::ElementAccess;
using internal::ModelAccess;

namespace {

uint64_t g_unrecorded = 0;
bool g_strict = false;

// Live and closed models by identity; a closed model stays findable while its implementation
// exists, so that proxies to its elements resolve to the dead elements. Never destroyed.
std::unordered_multimap<boost::uuids::uuid, Model::Impl*, internal::UuidHash>& modelDirectory()
{
    // A multimap, because a closed model and one re-created with the same UUID can be listed side
    // by side.
    static auto* directory = new std::unordered_multimap<boost::uuids::uuid, Model::Impl*, internal::UuidHash>();
    return *directory;
}

// A proxy under construction: the element constructor of that model picks it up.
struct PendingProxy {
    Model::Impl* model = nullptr;
    ProxyId const* id = nullptr;
};
// Set by createProxy and consumed by ModelAccess::attach on the same thread. The id points at the
// caller's ProxyId, so it must not outlast the factory call.
thread_local PendingProxy t_pendingProxy;

} // namespace

std::size_t internal::UuidHash::operator()(boost::uuids::uuid const& u) const
{
    return hashUuid(u);
}

internal::ChangeRecord::~ChangeRecord()
{
    // Gives back the reference taken when the record was filled. The element may point at a newer
    // record by now, so its pointer is cleared only if it still names this one, and before
    // removeRef(), which may destroy the element.
    if (element) {
        if (ElementAccess::record(element) == this) {
            ElementAccess::record(element) = nullptr;
        }
        element->removeRef();
    }
    releaseOldFeature();
}

// --- Model handle ---

Model::Model(Impl* impl) noexcept : m_impl(impl)
{
    if (m_impl) {
        m_impl->addHandleRef();
    }
}
Model::Model(Model const& other) noexcept : Model(other.m_impl) {}
Model& Model::operator=(Model const& other) noexcept
{
    // The new reference is added before the old one is dropped. On self-assignment the count goes
    // 1, 2, 1 and does not touch 0, which would close the model.
    if (other.m_impl) {
        other.m_impl->addHandleRef();
    }
    Impl* old = m_impl;
    m_impl = other.m_impl;
    if (old) {
        old->releaseHandleRef();
    }
    return *this;
}
Model& Model::operator=(Model&& other) noexcept
{
    // The reference moves over without a change of count. The old model is released last, since
    // that can close it.
    if (this != &other) {
        Impl* old = m_impl;
        m_impl = other.m_impl;
        other.m_impl = nullptr;
        if (old) {
            old->releaseHandleRef();
        }
    }
    return *this;
}
Model::~Model()
{
    if (m_impl) {
        m_impl->releaseHandleRef();
    }
}
// A handle to a closed model tests false although it still refers to an implementation.
Model::operator bool() const noexcept { return m_impl && m_impl->isAlive(); }

meta::Class const& Model::metaClass() { return internal::frameworkMeta().modelClass; }

Model Model::create(std::u16string name, boost::uuids::uuid const& uuid)
{
    return Model(new Impl(std::move(name), uuid.is_nil() ? ElementImpl::generateNewUuid() : uuid));
}

// --- Model::Impl ---

Model::Impl::Impl(std::u16string name, boost::uuids::uuid const& uuid)
    : m_uuid(uuid), m_name(std::move(name)), m_elements(std::make_unique<internal::ElementDirectory>())
{
    modelDirectory().emplace(m_uuid, this);
}

Model::Impl::~Impl()
{
    auto range = modelDirectory().equal_range(m_uuid);
    // Other models may share the UUID, so the entry is matched by pointer.
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == this) {
            modelDirectory().erase(it);
            break;
        }
    }
}

void Model::Impl::releaseHandleRef() noexcept
{
    if (--m_handleRefs == 0) {
        // The last handle closes the model. The internal reference keeps it from being deleted
        // while close() lets go of elements, and the release below then lets it go. Errors from
        // close() stay here because this function is noexcept.
        addInternalRef();
        if (m_alive && !m_closing) {
            try {
                close();
            } catch (...) {
            }
        }
        releaseInternalRef();
    }
}

void Model::Impl::maybeDelete() noexcept
{
    // Attached elements and open transactions hold internal references, so a model can outlive its
    // last handle. While m_closing is set, deletion waits for close() to finish.
    if (m_handleRefs == 0 && m_internalRefs == 0 && !m_closing) {
        delete this;
    }
}

std::vector<ModelElement> Model::Impl::getElements() const
{
    std::vector<ModelElement> result;
    result.reserve(m_liveCount);
    m_elements->forEach([&](ModelElement::Impl* element) {
        // Killed elements stay in the directory until they are destroyed, hence the test. Proxies
        // are kept in m_proxies and do not appear in the result.
        if (element->isAlive()) {
            result.emplace_back(element);
        }
    });
    return result;
}

ModelElement Model::Impl::findElement(boost::uuids::uuid const& uuid, FindElementBehavior behavior) const
{
    ModelElement::Impl* const element = m_elements->find(uuid);
    if (element && (element->isAlive() || behavior == FindElementBehavior::INCLUDE_DEAD)) {
        return ModelElement(element);
    }
    return ModelElement();
}

// --- element bookkeeping ---

Transaction ModelAccess::joinFarModel(Model::Impl* near, Model::Impl* far)
{
    // An empty result means the caller has nothing to end itself: far is absent, is the same
    // model, is quiet, or has its transaction held by near's change set.
    if (!far || far == near || isQuiet(far)) {
        return Transaction();
    }
    // Without a recording near there is no change set to hold far's transaction, so the caller
    // receives it and has to end it.
    if (!isRecording(near)) {
        return far->beginTransaction(false);
    }
    // Already tied to near's change set (directly or through other far models), or near's change
    // set is itself tied to far's: far's open change set takes the change, and no transaction is
    // opened that would keep the other one open.
    if (joinedTransitively(near, far) || joinedTransitively(far, near)) {
        return Transaction();
    }
    // The transaction on far lives in near's change set, and near's endOutermost() commits it or
    // rolls it back.
    near->m_changes->records.joined().push_back({far, far->beginTransaction(false)});
    return Transaction();
}

bool ModelAccess::wouldAbort(Model::Impl const* model)
{
    // At depth 1 the next end is the outermost one. At depth 2 it is an inner one and decides
    // nothing yet.
    if (model->m_depth != 1) {
        return false;
    }
    if (model->m_doomed) {
        return true;
    }
    std::vector<JoinedTransaction> const* const joinedIfAny = model->m_changes ? model->m_changes->records.joinedIfAny() : nullptr;
    if (!joinedIfAny) {
        return false;
    }
    std::vector<JoinedTransaction> const& joined = *joinedIfAny;
    // Doom passes along the chain: if A joined B and B joined C, a doomed C at depth 1 makes A's
    // commit abort as well, provided B is at depth 1 too.
    return std::any_of(joined.begin(), joined.end(), [](JoinedTransaction const& j) { return wouldAbort(j.model); });
}

bool ModelAccess::joinedTransitively(Model::Impl const* from, Model::Impl const* to)
{
    std::vector<JoinedTransaction> const* const joined = isRecording(from) ? from->m_changes->records.joinedIfAny() : nullptr;
    if (!joined) {
        return false;
    }
    // Follows the links depth first. joinFarModel asks in both directions before it adds a link,
    // so that its links do not close a loop.
    for (JoinedTransaction const& j : *joined) {
        if (j.model == to || (j.model != from && joinedTransitively(j.model, to))) {
            return true;
        }
    }
    return false;
}

ChangeRecord* ModelAccess::unrecorded()
{
    // Counted before the strict check, so a change that throws is counted as well. Otherwise the
    // caller gets null and has no record to write to.
    ++g_unrecorded;
    if (g_strict) {
        throw NoTransactionError("a model change was announced outside a transaction");
    }
    return nullptr;
}

ChangeRecord* ModelAccess::newRecord(Model::Impl* model, ModelElement::Impl* element)
{
    // The change set owns the record and the record holds a reference on the element. An element
    // that gets deleted therefore stays available for undo until ~ChangeRecord.
    ChangeRecord* const raw = model->m_changes->records.emplace();
    raw->element = element;
    element->addRef();
    ElementAccess::record(element) = raw;
    return raw;
}

void ModelAccess::attach(Model::Impl* model, ModelElement::Impl* element, bool drawnUuid)
{
    ElementAccess::model(element) = model;
    model->addInternalRef();
    // The pending request is cleared as soon as one element has taken it, so elements constructed
    // after it are ordinary ones. A proxy goes into m_proxies, does not count in m_liveCount and
    // gets no change record.
    if (t_pendingProxy.model == model && t_pendingProxy.id) {
        ElementAccess::makeProxy(element, *t_pendingProxy.id);
        t_pendingProxy = PendingProxy();
        model->m_proxies.insert(element);
        element->addRef();
        ElementAccess::alive(element) = 1;
        ElementAccess::setRegistered(element, true);
        return;
    }
    // A UUID announced as drawn skips the duplicate handling of the other branch.
    if (drawnUuid) {
        model->m_elements->insertDrawn(element);
    } else {
        bool inserted = false;
        internal::ElementDirectory::Slot const slot = model->m_elements->findOrInsert(element, inserted);
        if (!inserted) {
            if (slot.get()->isAlive()) {
                // The model pointer and the internal reference are taken back before the throw, so
                // the failed element does not stay attached.
                ElementAccess::model(element) = nullptr;
                model->releaseInternalRef();
                throw DuplicateUuidError("an element with this UUID is alive in the model already");
            }
            // A new element may take the UUID of a dead one.
            slot.set(element);
        }
    }
    ++model->m_liveCount;
    // This reference belongs to the registration; kill() drops it.
    element->addRef();
    ElementAccess::alive(element) = 1;
    ElementAccess::setRegistered(element, true);
    if (isRecording(model)) {
        // A new element holds no record yet.
        newRecord(model, element)->created = true;
    }
}

void ModelAccess::detachOnDestruction(Model::Impl* model, ModelElement::Impl* element) noexcept
{
    // Only an element whose constructor failed is still registered when it is destroyed.
    if (ChangeRecord* record = ElementAccess::record(element)) {
        // The record stays in its change set with an empty element. isTrivial() then skips it, and
        // ~ChangeRecord does not touch the destroyed element.
        record->element = nullptr;
        ElementAccess::record(element) = nullptr;
    }
    if (ElementAccess::registered(element)) {
        if (element->isProxy()) {
            model->m_proxies.erase(element);
        } else {
            --model->m_liveCount;
        }
        ElementAccess::setRegistered(element, false);
    }
    // Done for unregistered elements too, because kill() leaves a dead element in the directory.
    if (!element->isProxy()) {
        model->m_elements->erase(element);
    }
}

// The element stays in the directory, where INCLUDE_DEAD lookups still find it. The registration's
// reference goes last, as it may be the final one.
void ModelAccess::kill(Model::Impl* model, ModelElement::Impl* element)
{
    if (!ElementAccess::alive(element)) {
        return;
    }
    ElementAccess::alive(element) = 0;
    if (ElementAccess::registered(element)) {
        ElementAccess::setRegistered(element, false);
        if (element->isProxy()) {
            model->m_proxies.erase(element);
        } else {
            --model->m_liveCount;
        }
        element->removeRef();
    }
}

void ModelAccess::revive(Model::Impl* model, ModelElement::Impl* element)
{
    if (ElementAccess::alive(element)) {
        return;
    }
    if (element->isProxy()) {
        model->m_proxies.insert(element);
    } else {
        bool inserted = false;
        internal::ElementDirectory::Slot const slot = model->m_elements->findOrInsert(element, inserted);
        if (!inserted) {
            // A newer element may have taken the UUID in the meantime. Say X is deleted and Y
            // created with the same UUID: undo revives X, which takes the slot back, and then
            // kills Y.
            slot.set(element);
        }
        ++model->m_liveCount;
    }
    element->addRef();
    ElementAccess::alive(element) = 1;
    ElementAccess::setRegistered(element, true);
}

Model::Impl* ModelAccess::findModel(boost::uuids::uuid const& uuid)
{
    auto range = modelDirectory().equal_range(uuid);
    Model::Impl* found = nullptr;
    for (auto it = range.first; it != range.second; ++it) {
        // A live model wins over closed ones with the same UUID. Without one, a closed model is
        // returned so that its dead elements can still be found.
        if (it->second->isAlive()) {
            return it->second;
        }
        found = it->second;
    }
    return found;
}

Model::Impl* Model::Impl::findLiveModel(boost::uuids::uuid const& uuid)
{
    Model::Impl* model = ModelAccess::findModel(uuid);
    // findModel prefers live models, so a closed result means that no live one has this UUID.
    return model && model->isAlive() ? model : nullptr;
}

ModelElement ModelAccess::lookup(ModelElement::Impl const* proxy)
{
    ProxyId const& id = *ElementAccess::proxyId(proxy);
    // An id without a model part refers to the proxy's own model. A model part that does not parse
    // gives no target, and the proxy itself is returned.
    Model::Impl* target = proxy->getModelImpl();
    if (id.modelId) {
        auto modelUuid = internal::parseUuid(*id.modelId);
        target = modelUuid ? findModel(*modelUuid) : nullptr;
    }
    auto uuid = internal::parseUuid(id.elementId.first);
    if (target && uuid) {
        // Dead elements count as found, so a proxy to a deleted element resolves to that element
        // and not back to the proxy.
        ModelElement found = target->findElement(*uuid, FindElementBehavior::INCLUDE_DEAD);
        if (found.getImpl()) {
            return found;
        }
    }
    return ModelElement(const_cast<ModelElement::Impl*>(proxy));
}

// --- proxies ---

ModelElement Model::Impl::resolveProxy(ModelElement const& requester, ModelElement const& proxy)
{
    if (!proxy.getImpl() || !proxy->isProxy()) {
        return proxy;
    }
    // The hold is raised on the requester's model, or on this one if there is no requester. Lower
    // takes it back also when the lookup throws; peekResolveProxy does the same lookup without a
    // hold.
    Model::Impl* holder = requester.getImpl() && requester->getModelImpl() ? requester->getModelImpl() : this;
    holder->raiseResolutionHold();
    struct Lower {
        Model::Impl* m;
        ~Lower() { m->lowerResolutionHold(); }
    } lower{holder};
    return ModelAccess::lookup(proxy.getImpl());
}

ModelElement Model::Impl::peekResolveProxy(ModelElement const&, ModelElement const& proxy) const
{
    if (!proxy.getImpl() || !proxy->isProxy()) {
        return proxy;
    }
    return ModelAccess::lookup(proxy.getImpl());
}

ModelElement Model::Impl::createProxy(meta::Class const& cls, ProxyId const& id)
{
    std::unique_ptr<ModelElement::Builder> builder = meta::Class::Impl::instantiateBuilder(cls, Model(this));
    if (!builder) {
        throw StandinError("a proxy needs a class with a builder factory");
    }
    ModelElement::Builder* b = builder.get();
    // The lambda borrows the builder, which is fine because the factory runs before createProxy
    // returns.
    return createProxy(id, [b](Model const&, boost::uuids::uuid const& uuid) { return b->doCreate(true, uuid); });
}

ModelElement Model::Impl::createProxy(ProxyId const& id,
                                      std::function<ModelElement(Model const&, boost::uuids::uuid const&)> const& factory)
{
    if (!m_alive) {
        throw StandinError("cannot create a proxy in a closed model");
    }
    auto uuid = internal::parseUuid(id.elementId.first);
    // Tells attach() to make the next element constructed in this model a proxy. Reset clears the
    // request also when the factory throws or constructs nothing here; otherwise a later,
    // unrelated element would pick it up with a dangling id.
    t_pendingProxy = PendingProxy{this, &id};
    struct Reset {
        ~Reset() { t_pendingProxy = PendingProxy(); }
    } reset;
    // The proxy takes its target's UUID if that parses, and a generated one if not.
    ModelElement proxy = factory(Model(this), uuid ? *uuid : ElementImpl::generateNewUuid());
    if (!proxy.getImpl() || !proxy->isProxy()) {
        throw StandinError("the factory did not construct the proxy");
    }
    return proxy;
}

// --- transactions ---

Transaction Model::Impl::beginOutermost(bool)
{
    if (!m_alive) {
        throw StandinError("cannot open a transaction on a closed model");
    }
    if (m_restoring) {
        throw StandinError("cannot open a transaction while a change set is being undone");
    }
    // The first transaction opens the change set. Nested ones share it and only raise the depth.
    if (m_depth == 0) {
        m_changes = std::make_unique<ChangeSet>();
        m_doomed = false;
    }
    ++m_depth;
    // Keeps the model from being deleted while the transaction is open, even if the last handle
    // goes.
    addInternalRef();
    return Transaction(this);
}

Transaction& Transaction::operator=(Transaction&& other) noexcept
{
    if (this != &other) {
        // Assigning over an open transaction rolls that one back. Errors are swallowed because the
        // operator is noexcept.
        if (m_model) {
            try {
                end(false);
            } catch (...) {
            }
        }
        m_model = other.m_model;
        other.m_model = nullptr;
    }
    return *this;
}

void Transaction::throwEnded() { throw StandinError("the transaction has ended already"); }

void Transaction::rollBack()
{
    // Does nothing on an empty or moved-from transaction.
    if (m_model) {
        end(false);
    }
}

namespace {

bool isTrivial(ChangeRecord const& r)
{
    // An empty element comes from a constructor that failed. An element created and destroyed in
    // the same change set leaves nothing to undo or report.
    return !r.element || (r.created && r.destroyed);
}

// A record whose changes all came back to where they started: no feature bit left and the
// container (when saved) the old one.
bool cameBack(ChangeRecord const& r)
{
    if (r.created || r.destroyed || (r.storage && r.storage->anyChanged())) {
        return false;
    }
    // The index is compared only if there was a container, since without one it has no meaning.
    return !r.containerSaved ||
           (r.element->containerImpl() == r.oldContainer.getImpl() && ElementAccess::feature(r.element) == r.oldFeature() &&
            (r.oldContainer.getImpl() == nullptr || r.element->containmentIndex() == r.oldIndex()));
}

std::shared_ptr<ReportData> makeReport(Model::Impl* model, ChangeSet const& changes)
{
    auto report = std::make_shared<ReportData>();
    report->setModel(Model(model));
    for (auto const& r : changes.records) {
        if (isTrivial(*r)) {
            continue;
        }
        ModelElement e(r->element);
        // Also works on the inverse of an undo, whose flags are swapped: an element brought back
        // is reported as created, and one whose creation was undone as deleted.
        if (r->created) {
            if (r->element->isAlive()) {
                report->addCreated(e);
            }
        } else if (r->destroyed) {
            report->addDeleted(e);
        } else if (r->storage && r->storage->anyChanged()) {
            report->addModified(e, r->storage->getChangedBits());
        }
    }
    return report;
}

} // namespace

// Applies a change set backwards: fields from the saved storages, then containers, then
// destroyed elements come back and created ones die. With capture, returns the change set that
// applies the same change forwards again.
static std::unique_ptr<ChangeSet> applyBackwards(Model::Impl* model, ChangeSet& changes, bool capture)
{
    std::unique_ptr<ChangeSet> inverse;
    // The present state has to be captured before anything is applied. If a change turned A into
    // B, the change set holds A and the inverse picks up B, which redo puts back.
    if (capture) {
        inverse = std::make_unique<ChangeSet>();
        for (auto const& r : changes.records) {
            if (isTrivial(*r)) {
                continue;
            }
            ModelElement::Impl* e = r->element;
            ChangeRecord* const inv = inverse->records.emplace();
            inv->element = e;
            e->addRef();
            // The flags swap because undoing a creation destroys the element, and applying the
            // inverse must revive it.
            inv->created = r->destroyed;
            inv->destroyed = r->created;
            std::unique_ptr<ModelElement::Impl::Storage> now;
            if (r->created) {
                // A created element is stripped of its associations further down, so its whole
                // state is saved and not only the changed features. With 4 features, bits 0 to 3
                // are set.
                now.reset(e->createStorage());
                unsigned long const count = internal::featureCountOf(e);
                for (unsigned long i = 0; i < count; ++i) {
                    e->copyValue(now.get(), i);
                    now->setChanged(i);
                }
            } else if (r->storage) {
                now.reset(e->createStorage());
                // Only the features this change set is about to overwrite are copied.
                auto const& bits = r->storage->getChangedBits();
                for (auto i = bits.find_first(); i != bits.npos; i = bits.find_next(i)) {
                    e->copyValue(now.get(), i);
                    now->setChanged(i);
                }
            }
            inv->storage = std::move(now);
            // Created elements lose their container below, so the present one is saved for them
            // even if the original record had saved none.
            if (r->containerSaved || r->created || r->destroyed) {
                inv->saveContainer(e->containerImpl(), ElementAccess::feature(e), e->containmentIndex());
            }
        }
    }
    for (auto it = changes.records.rbegin(); it != changes.records.rend(); ++it) {
        ChangeRecord& r = **it;
        if (!isTrivial(r) && r.storage) {
            r.element->copyStateFromStorage(r.storage.get());
        }
    }
    for (auto const& r : changes.records) {
        if (!isTrivial(*r) && r->containerSaved) {
            ElementAccess::setContainerRaw(r->element, r->oldContainer.getImpl(), r->oldFeature(),
                                           r->oldContainer.getImpl() ? r->oldIndex() : ModelElement::Impl::NO_INDEX);
        }
    }
    // Revived before created elements are killed: where both share a UUID, the old element gets
    // its directory slot back.
    for (auto const& r : changes.records) {
        if (!isTrivial(*r) && r->destroyed) {
            ModelAccess::revive(model, r->element);
        }
    }
    for (auto const& r : changes.records) {
        if (!isTrivial(*r) && r->created && r->element->isAlive()) {
            // Associations and container go while the element still counts as alive; kill() comes
            // last. The record's reference keeps the element in memory afterwards.
            r->element->basicDisassociateAll();
            ElementAccess::setContainerRaw(r->element, nullptr, nullptr, ModelElement::Impl::NO_INDEX);
            ModelAccess::kill(model, r->element);
        }
    }
    return inverse;
}

namespace {
// While the flag is set, beginOutermost, undo, redo and clearUndoHistory throw. The destructor
// clears it also when restoring fails.
struct RestoringScope {
    bool& flag;
    explicit RestoringScope(bool& f) : flag(f) { flag = true; }
    ~RestoringScope() { flag = false; }
};
} // namespace

void Model::Impl::endOutermost(bool commit)
{
    if (m_depth <= 0) {
        return;
    }
    // Far ends changed in other models end with this change set. One of them that cannot commit
    // (its model's outermost transaction is doomed) dooms this one too.
    std::vector<internal::JoinedTransaction> joined;
    if (std::vector<internal::JoinedTransaction>* const open = m_changes ? m_changes->records.joinedIfAny() : nullptr) {
        // Taken out of the change set, so that the far transactions are ended explicitly below and
        // in a chosen order.
        joined = std::move(*open);
        open->clear();
    }
    // Asked before any far transaction ends, because the answer depends on the far models' present
    // depth and doom.
    bool const farDoomed = std::any_of(joined.begin(), joined.end(), [](internal::JoinedTransaction const& j) {
        return ModelAccess::wouldAbort(j.model);
    });
    std::unique_ptr<ChangeSet> changes = std::move(m_changes);
    // The elements' records leave the open change set with it: a change made from here on
    // (a listener's) starts a record of its own.
    auto const release = [](ChangeRecord* const r) {
        // The element may already point at another record, which must stay.
        if (r->element && ElementAccess::record(r->element) == r) {
            ElementAccess::record(r->element) = nullptr;
        }
    };
    auto const releaseAll = [&] {
        if (changes) {
            for (ChangeRecord* const r : changes->records) {
                release(r);
            }
        }
    };
    bool const doomed = m_doomed || farDoomed;
    m_doomed = false;
    // The transaction is over whatever happens below, also if restoring throws.
    m_depth = 0;
    if (!commit || doomed) {
        releaseAll();
        // Far changes are rolled back first, in reverse order of joining. A failure in one of them
        // does not keep the others or this model from being restored.
        for (auto j = joined.rbegin(); j != joined.rend(); ++j) {
            try {
                j->transaction.rollBack();
            } catch (...) {
            }
        }
        {
            RestoringScope restoring(m_restoring);
            applyBackwards(this, *changes, false);
        }
        // A requested commit that could not happen is reported by exception; a requested rollback
        // returns quietly.
        if (commit) {
            throw TransactionAborted("an inner transaction ended without commit; everything was rolled back");
        }
        return;
    }
    if (!changes) {
        return;
    }
    // Released and reverted in one pass over the records (reverting reads no record); one that
    // fails to revert leaves no element pointing at a record of this change set.
    try {
        for (ChangeRecord* const r : changes->records) {
            release(r);
            // Done before the report and the test for an undo step, since both look at the change
            // bits left in the storages.
            if (!isTrivial(*r) && r->storage && !r->created && !r->destroyed) {
                r->storage->revertUnchanged(*r->element);
            }
        }
    } catch (...) {
        releaseAll();
        throw;
    }
    // Nobody to hear it: no report is made (a holder added from now on misses this change set).
    std::shared_ptr<ReportData> report = isHeard() ? makeReport(this, *changes) : nullptr;
    // A change set that changed nothing in the end leaves no undo step, as it leaves no report.
    bool const anything = std::any_of(changes->records.begin(), changes->records.end(),
                                      [](auto const& r) { return !isTrivial(*r) && !cameBack(*r); });
    // A new step makes the undone ones inapplicable, so the redo stack is emptied. The report was
    // built earlier because the change set moves away here.
    if (anything) {
        m_undo.push_back(std::move(changes));
        m_redo.clear();
    }
    // The far change sets commit once this one has: their listeners see both sides done.
    std::exception_ptr farError;
    // One failure does not stop the remaining commits. The first error is kept and rethrown after
    // this model's own report has gone out.
    for (auto j = joined.rbegin(); j != joined.rend(); ++j) {
        try {
            j->transaction.commit();
        } catch (...) {
            // A far listener failed after its change set committed.
            if (!farError) {
                farError = std::current_exception();
            }
        }
    }
    if (report && !report->empty()) {
        deliver(std::move(report));
    }
    if (farError) {
        std::rethrow_exception(farError);
    }
}

void Model::Impl::undo() { replayLast(true); }

void Model::Impl::redo() { replayLast(false); }

// Undo and redo both apply the last change set of one stack backwards and file what that did on
// the other stack.
void Model::Impl::replayLast(bool undoing)
{
    if (m_depth > 0 || m_restoring) {
        throw StandinError(undoing ? "cannot undo while a transaction is open" : "cannot redo while a transaction is open");
    }
    auto& from = undoing ? m_undo : m_redo;
    auto& to = undoing ? m_redo : m_undo;
    // With nothing to undo or redo the call has no effect and sends no report.
    if (from.empty()) {
        return;
    }
    std::unique_ptr<ChangeSet> changes = std::move(from.back());
    from.pop_back();
    std::unique_ptr<ChangeSet> inverse;
    {
        RestoringScope restoring(m_restoring);
        inverse = applyBackwards(this, *changes, true);
    }
    // Built from the inverse, whose flags describe what has just happened. The step is filed on
    // the other stack before delivery, so a listener finds both stacks up to date.
    std::shared_ptr<ReportData> report = isHeard() ? makeReport(this, *inverse) : nullptr;
    to.push_back(std::move(inverse));
    if (report && !report->empty()) {
        deliver(std::move(report));
    }
}

void Model::Impl::clearUndoHistory()
{
    // The open change set's records refer to the history's elements and storages; dropping the
    // history now would split an element's change in two.
    if (m_depth > 0 || m_restoring) {
        throw StandinError("cannot clear the undo history while a transaction is open");
    }
    m_undo.clear();
    m_redo.clear();
}

// --- reports ---

void Model::Impl::deliver(std::shared_ptr<ReportData> report)
{
    if (m_delivering) {
        // A change set completed while a report is delivered goes out after it.
        m_pendingReports.push_back(std::move(report));
        return;
    }
    m_delivering = true;
    // Clears the flag on any way out; otherwise later reports would only queue up.
    struct Done {
        Model::Impl* m;
        ~Done() { m->m_delivering = false; }
    } done{this};
    std::exception_ptr failure;
    while (report) {
        // Copied for each report because listeners may add or remove holders while being notified.
        // A holder added meanwhile hears the next report, and one withdrawn is skipped although it
        // is still in the copy.
        std::vector<std::shared_ptr<ListenerHolderBase>> snapshot = m_holders;
        for (auto const& holder : snapshot) {
            if (holder->isWithdrawn()) {
                continue;
            }
            try {
                holder->notifyReport(report);
            } catch (...) {
                // A throwing listener does not keep the others from hearing the report. The first
                // exception is rethrown once the queue is empty.
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
        report.reset();
        if (!m_pendingReports.empty()) {
            report = std::move(m_pendingReports.front());
            m_pendingReports.pop_front();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Model::Impl::removeListenerIf(std::function<bool(ListenerHolderBase const&)> const& predicate)
{
    for (auto it = m_holders.begin(); it != m_holders.end(); ++it) {
        if (predicate(**it)) {
            // Keeps the holder alive past the erase. It is marked withdrawn as well, since a
            // running deliver() may still have it in its snapshot. The loop ends at the first
            // match, as erasing invalidates the iterator.
            std::shared_ptr<ListenerHolderBase> holder = *it;
            removeListenerFromTransaction(holder.get());
            m_holders.erase(it);
            return;
        }
    }
}

bool Model::Impl::checkListenerNotAdded(Listener const* listener) const
{
    return std::none_of(m_holders.begin(), m_holders.end(),
                        [listener](auto const& h) { return h->getListener() == listener; });
}

void Model::Impl::removeListenerFromTransaction(ListenerHolderBase* holder)
{
    if (holder) {
        holder->setWithdrawn();
    }
}

void Model::Impl::detachListenersForTest()
{
    // Detaching may change m_holders, so the loop runs over a copy.
    std::vector<std::shared_ptr<ListenerHolderBase>> snapshot = m_holders;
    for (auto const& holder : snapshot) {
        holder->getListener()->detach();
    }
}

// The count and the strict flag are shared by the models of the process.
uint64_t Model::Impl::getUnrecordedChangeCount() noexcept { return g_unrecorded; }
void Model::Impl::setStrictTransactions(bool strict) noexcept { g_strict = strict; }

// --- closing ---

void Model::Impl::close()
{
    // A second call, or one made from within the closing, has no effect.
    if (!m_alive || m_closing) {
        return;
    }
    // Elements and history hand back their references below, and this one keeps the model in place
    // until the end.
    addInternalRef();
    m_closing = true;
    // Changes of an open transaction are undone, without an inverse, as the history goes too. With
    // the depth at 0, a later endOutermost() returns at once.
    if (m_depth > 0 && m_changes) {
        RestoringScope restoring(m_restoring);
        applyBackwards(this, *m_changes, false);
    }
    m_changes.reset();
    m_depth = 0;
    m_undo.clear();
    m_redo.clear();

    // These handles keep the elements in memory through the loops below. getElements() leaves
    // proxies out, so they are added separately.
    std::vector<ModelElement> elements = getElements();
    for (ModelElement::Impl* p : m_proxies) {
        elements.emplace_back(p);
    }
    // References into other models become proxies there, so that a model re-created with the
    // same identity can be resolved again.
    m_closing = false;
    for (ModelElement const& e : elements) {
        if (!e->isProxy()) {
            boost::optional<ProxyId> id;
            try {
                // An element whose references cannot be converted must not stop the closing, so
                // its error is dropped.
                e->convertReferencesToProxies(true, id);
            } catch (...) {
            }
        }
    }
    m_closing = true;
    // The flags drop before the first element is taken apart, so basicDisassociateAll() finds the
    // model's other elements dead already.
    for (ModelElement const& e : elements) {
        ElementAccess::alive(e.getImpl()) = 0;
    }
    for (ModelElement const& e : elements) {
        try {
            e->basicDisassociateAll();
        } catch (...) {
        }
        ElementAccess::setContainerRaw(e.getImpl(), nullptr, nullptr, ModelElement::Impl::NO_INDEX);
    }
    for (ModelElement const& e : elements) {
        // kill() returns early for a dead element, so the flag is raised once more to have the
        // registration, the live count and the reference cleaned up.
        ElementAccess::alive(e.getImpl()) = 1;
        ModelAccess::kill(this, e.getImpl());
    }
    m_alive = false;
    // Dropped holders hear nothing more, not even the rest of a report in flight.
    for (auto const& holder : m_holders) {
        holder->setWithdrawn();
    }
    m_holders.clear();
    m_pendingReports.clear();
    // Cleared before the last release, because maybeDelete() refuses while it is set. The element
    // handles go first as well, while the model they belong to still exists.
    m_closing = false;
    elements.clear();
    releaseInternalRef();
}

// --- freezer ---

Model::Thawer::Thawer(Model::Freezer* freezer) noexcept : m_freezer(freezer)
{
    // Thawers are counted, so with two nested ones the count goes 1, 2, 1, 0. A null freezer is
    // allowed and makes both constructor and destructor do nothing.
    if (m_freezer) {
        ++m_freezer->m_thawCount;
    }
}

Model::Thawer::~Thawer()
{
    if (m_freezer) {
        --m_freezer->m_thawCount;
    }
}

} // namespace qm::zero
