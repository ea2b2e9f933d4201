#include "qm/zero/ModelElement.hpp" // first: it pulls in the whole core in a fixed order
#ifndef QM_ZERO_MODEL_HPP
#define QM_ZERO_MODEL_HPP
// Models: the element directory, transactions with undo, the per-model undo/redo stack, change
// reports to listeners and proxy resolution across models.
#include "qm/zero/Listener.hpp"

#include <boost/optional.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm::zero {

namespace internal {
struct ChangeSet;
class ElementDirectory;
struct ModelAccess;
struct UuidHash {
    // Not noexcept on purpose: the standard unordered containers then keep each hash code in
    // its node, which makes erasing from the large element directory cheap.
    std::size_t operator()(boost::uuids::uuid const& u) const;
};
} // namespace internal

// One transaction on a model. Nested transactions act as one: only the outermost commit ends
// the change set. A transaction destroyed without commit rolls back; an inner one ended that way
// dooms the outermost one, whose commit then rolls everything back and raises TransactionAborted.
class Transaction {
public:
    Transaction() noexcept = default;
    Transaction(Transaction&& other) noexcept : m_model(other.m_model) { other.m_model = nullptr; }
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(Transaction const&) = delete;
    Transaction& operator=(Transaction const&) = delete;
    ~Transaction();

    void commit(boost::optional<Value> const& value = {});
    void rollBack();
    bool isActive() const noexcept { return m_model != nullptr; }

private:
    friend class Model::Impl;
    explicit Transaction(Model::Impl* model) noexcept : m_model(model) {}
    void end(bool commit);
    [[noreturn]] static void throwEnded();
    Model::Impl* m_model = nullptr;
};

// Freezing is recorded only; the registry's model is frozen outside definitions.
class Model::Thawer {
public:
    Thawer() noexcept = default;
    explicit Thawer(Model::Freezer* freezer) noexcept;
    Thawer(Thawer&& other) noexcept : m_freezer(other.m_freezer) { other.m_freezer = nullptr; }
    Thawer& operator=(Thawer&&) = delete;
    ~Thawer();

private:
    Model::Freezer* m_freezer = nullptr;
};

class Model::Freezer {
public:
    Thawer thaw() { return Thawer(this); }
    static Thawer thaw(Freezer& freezer) { return freezer.thaw(); }
    bool isFrozen() const noexcept { return m_thawCount == 0; }

private:
    friend class Model::Thawer;
    int m_thawCount = 0;
};

class Model::Impl {
public:
    Impl(std::u16string name, boost::uuids::uuid const& uuid);
    ~Impl();
    Impl(Impl const&) = delete;
    Impl& operator=(Impl const&) = delete;

    boost::uuids::uuid const& getUUID() const noexcept { return m_uuid; }
    std::u16string const& getName() const noexcept { return m_name; }
    bool isAlive() const noexcept { return m_alive; }

    // Kills every element (references to other models become proxies first), drops the undo
    // history and the listener holders. Listeners are not detached.
    void close();

    // --- transactions ---
    // A transaction nested in an open one only counts (every element setter opens one); the
    // outermost one makes the change set.
    Transaction beginTransaction(bool flag = false)
    {
        if (m_depth > 0 && m_alive && !m_restoring) {
            ++m_depth;
            addInternalRef();
            return Transaction(this);
        }
        return beginOutermost(flag);
    }
    bool isTransactionOpen() const noexcept { return m_depth > 0; }
    int getTransactionDepth() const noexcept { return m_depth; }

    // The alive model with that UUID in the process, or null.
    static Impl* findLiveModel(boost::uuids::uuid const& uuid);

    // --- elements ---
    ModelElement findElement(boost::uuids::uuid const& uuid,
                             FindElementBehavior behavior = FindElementBehavior::LIVE_ONLY) const;
    std::size_t getElementCount() const noexcept { return m_liveCount; }
    // The alive elements in no particular order.
    std::vector<ModelElement> getElements() const;

    // --- proxies ---
    // The element a proxy stands for: the live element, a dead one the model still knows, or the
    // proxy itself when nothing is found (empty for an empty proxy; a non-proxy is returned as is).
    // Raises the requester model's resolution-hold counter while it works.
    ModelElement resolveProxy(ModelElement const& requester, ModelElement const& proxy);
    // The same look-up without side effects.
    ModelElement peekResolveProxy(ModelElement const& requester, ModelElement const& proxy) const;
    // Forms taking the requesting implementation (generated getters pass `this`).
    ModelElement resolveProxy(ModelElement::Impl const* requester, ModelElement const& proxy)
    {
        return resolveProxy(ModelElement(const_cast<ModelElement::Impl*>(requester)), proxy);
    }
    ModelElement peekResolveProxy(ModelElement::Impl const* requester, ModelElement const& proxy) const
    {
        return peekResolveProxy(ModelElement(const_cast<ModelElement::Impl*>(requester)), proxy);
    }
    // A proxy of an element of class cls in this model (through the class's builder factory).
    ModelElement createProxy(meta::Class const& cls, ProxyId const& id);
    // The same with an explicit factory that constructs the element implementation (for test
    // classes without a builder factory); the element it constructs becomes the proxy.
    ModelElement createProxy(ProxyId const& id,
                             std::function<ModelElement(Model const&, boost::uuids::uuid const&)> const& factory);

    // Collection getters skip resolveAll() while this is 1 or more.
    int32_t getResolutionHoldCount() const noexcept { return m_resolutionHold; }
    void raiseResolutionHold() noexcept { ++m_resolutionHold; }
    void lowerResolutionHold() noexcept { --m_resolutionHold; }
    // While positive, change reports of listeners of this model go out unfilled.
    int32_t getBusyCount() const noexcept { return m_busy; }
    void raiseBusyCount() noexcept { ++m_busy; }
    void lowerBusyCount() noexcept { --m_busy; }

    // --- undo and redo of committed change sets ---
    bool canUndo() const noexcept { return !m_undo.empty(); }
    bool canRedo() const noexcept { return !m_redo.empty(); }
    // Undo or redo the last change set (no transaction may be open); listeners hear it as a
    // change set of its own.
    void undo();
    void redo();
    void clearUndoHistory();
    std::size_t getUndoDepth() const noexcept { return m_undo.size(); }

    // --- listeners ---
    template <class L> void addShallowListener(L* listener)
    {
        if (checkListenerNotAdded(listener)) {
            m_holders.push_back(std::make_shared<ListenerHolder<L, true>>(listener));
        }
    }
    template <class L> void removeListener(L* listener)
    {
        Listener const* l = listener;
        removeListenerIf([l](ListenerHolderBase const& h) { return h.getListener() == l; });
    }
    // Withdraws, erases and deletes the first holder that matches; later holders keep their order.
    void removeListenerIf(std::function<bool(ListenerHolderBase const&)> const& predicate);
    // True when no holder of this listener is registered.
    bool checkListenerNotAdded(Listener const* listener) const;
    // The holder receives nothing more, not even a report already on its way.
    void removeListenerFromTransaction(ListenerHolderBase* holder);
    std::size_t getListenerCount() const noexcept { return m_holders.size(); }
    // Test hook: calls detach() on every registered listener.
    void detachListenersForTest();

    // --- counters for tests ---
    // Changes announced while no transaction of this model was open (recorded nowhere).
    static uint64_t getUnrecordedChangeCount() noexcept;
    // In strict mode such a change raises NoTransactionError.
    static void setStrictTransactions(bool strict) noexcept;
    // Element implementations alive in the process (all models).
    static int64_t getLiveElementImplCount() noexcept;

    // --- internal counting (Model handles and element back references) ---
    void addHandleRef() noexcept { ++m_handleRefs; }
    void releaseHandleRef() noexcept;
    void addInternalRef() noexcept { ++m_internalRefs; }
    void releaseInternalRef() noexcept
    {
        if (--m_internalRefs == 0 && m_handleRefs == 0) {
            maybeDelete();
        }
    }

private:
    friend struct internal::ModelAccess;
    friend class Transaction;
    Transaction beginOutermost(bool flag);
    // An inner transaction only counts down (one that did not commit dooms the outermost one).
    void endTransaction(bool commit)
    {
        if (m_depth > 1) {
            if (!commit) {
                m_doomed = true;
            }
            --m_depth;
            return;
        }
        endOutermost(commit);
    }
    void endOutermost(bool commit);
    void replayLast(bool undoing);
    void deliver(std::shared_ptr<ReportData> report);
    // Whether a completed change set has anyone to report to: a holder, or a delivery under way
    // that serves holders added meanwhile.
    bool isHeard() const noexcept { return !m_holders.empty() || m_delivering; }
    void maybeDelete() noexcept;

    boost::uuids::uuid m_uuid;
    std::u16string m_name;
    bool m_alive = true;
    bool m_closing = false;
    int m_handleRefs = 0;
    int m_internalRefs = 0;

    // Every element implementation of the model that still exists, alive or dead, by UUID (not
    // counted; an implementation removes itself when it is deleted). The model holds one reference
    // per alive element.
    std::unique_ptr<internal::ElementDirectory> m_elements;
    std::size_t m_liveCount = 0;
    // Hashed: closing a model kills every proxy, each removing itself.
    std::unordered_set<ModelElement::Impl*> m_proxies;

    int m_depth = 0;
    bool m_doomed = false;
    bool m_restoring = false;
    std::unique_ptr<internal::ChangeSet> m_changes;
    std::vector<std::unique_ptr<internal::ChangeSet>> m_undo;
    std::vector<std::unique_ptr<internal::ChangeSet>> m_redo;

    int32_t m_resolutionHold = 0;
    int32_t m_busy = 0;

    std::vector<std::shared_ptr<ListenerHolderBase>> m_holders;
    bool m_delivering = false;
    std::deque<std::shared_ptr<ReportData>> m_pendingReports;
};

inline Transaction::~Transaction()
{
    if (m_model) {
        try {
            end(false);
        } catch (...) {
        }
    }
}

inline void Transaction::commit(boost::optional<Value> const&)
{
    if (!m_model) {
        throwEnded();
    }
    end(true);
}

inline void Transaction::end(bool commit)
{
    Model::Impl* model = m_model;
    m_model = nullptr;
    if (model->m_depth > 1) {
        model->endTransaction(commit);
        model->releaseInternalRef();
        return;
    }
    struct Release {
        Model::Impl* m;
        ~Release() { m->releaseInternalRef(); }
    } release{model};
    model->endOutermost(commit);
}

} // namespace qm::zero

#endif
