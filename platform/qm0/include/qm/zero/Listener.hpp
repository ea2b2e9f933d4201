#include "qm/zero/ModelElement.hpp" // first: it pulls in the whole core in a fixed order
#ifndef QM_ZERO_LISTENER_HPP
#define QM_ZERO_LISTENER_HPP
// Listening to models: the report of a completed change set, listeners and their holders.

#include <boost/dynamic_bitset.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

namespace qm::zero {

// What one completed change set did to a model. Each list is in order of first event; an element
// created and destroyed within the change set appears nowhere.
class ReportData {
public:
    ReportData() = default;

    std::vector<ModelElement> const& getCreatedElements() const noexcept { return m_created; }
    std::vector<ModelElement> const& getModifiedElements() const noexcept { return m_modified; }
    std::vector<ModelElement> const& getDeletedElements() const noexcept { return m_deleted; }
    // The properties changed on a modified element, in feature index order; empty for an element
    // that is not in the modified list.
    std::vector<meta::Property> getChangedProperties(ModelElement const& element) const;
    // The model the change set belongs to (may be closed by now).
    Model getModel() const;
    bool empty() const noexcept { return m_created.empty() && m_modified.empty() && m_deleted.empty(); }

    // Filled by the framework.
    void addCreated(ModelElement const& e) { m_created.push_back(e); }
    void addDeleted(ModelElement const& e) { m_deleted.push_back(e); }
    void addModified(ModelElement const& e, boost::dynamic_bitset<> const& changed);
    void setModel(Model const& model) { m_model = model.getImpl(); }

private:
    std::vector<ModelElement> m_created;
    std::vector<ModelElement> m_modified;
    std::vector<ModelElement> m_deleted;
    std::unordered_map<ModelElement::Impl*, boost::dynamic_bitset<>> m_changed;
    // Not counted: a report kept by a holder must not keep its model open.
    Model::Impl* m_model = nullptr;
};

class Listener {
public:
    virtual ~Listener();
    // The framework calls it to cut a listener loose from everything it watches.
    virtual void detach() = 0;
};

class ListenerHolderBase {
public:
    ListenerHolderBase(Listener* listener, bool f1, bool f2, bool f3, bool f4, bool f5) noexcept
        : m_listener(listener), m_flags{f1, f2, f3, f4, f5}
    {
    }
    virtual ~ListenerHolderBase();

    Listener* getListener() const noexcept { return m_listener; }
    bool getFlag(int i) const noexcept { return m_flags[i]; }

    // The four notifications; the framework sends only the third (a completed change set).
    virtual void notifyChangesStarting(std::shared_ptr<ReportData> const& data) = 0;
    virtual bool notifyChangesPending(std::shared_ptr<ReportData> const& data) = 0;
    virtual void notifyReport(std::shared_ptr<ReportData> const& data) = 0;
    virtual void notifyElementReport(int32_t what, std::shared_ptr<ReportData> const& data) = 0;

    // Set when the holder was withdrawn; a withdrawn holder gets nothing more.
    bool isWithdrawn() const noexcept { return m_withdrawn; }
    void setWithdrawn() noexcept { m_withdrawn = true; }

private:
    Listener* m_listener;
    bool m_flags[5];
    bool m_withdrawn = false;
};

template <class L, bool Shallow> class ListenerHolder;

// Holder of a shallow listener: keeps the last notification object and hands reports to
// L::onReport(std::shared_ptr<ReportData> const&).
template <class L> class ListenerHolder<L, true> : public ListenerHolderBase {
public:
    explicit ListenerHolder(L* listener) : ListenerHolderBase(listener, true, false, false, true, false) {}
    ~ListenerHolder() override = default;

    void notifyChangesStarting(std::shared_ptr<ReportData> const& data) override { m_last = data; }
    bool notifyChangesPending(std::shared_ptr<ReportData> const& data) override
    {
        m_last = data;
        return true;
    }
    void notifyReport(std::shared_ptr<ReportData> const& data) override
    {
        m_last = data;
        static_cast<L*>(getListener())->onReport(data);
    }
    void notifyElementReport(int32_t, std::shared_ptr<ReportData> const& data) override { m_last = data; }

    std::shared_ptr<ReportData> const& getLastNotification() const noexcept { return m_last; }

private:
    std::shared_ptr<ReportData> m_last;
};

} // namespace qm::zero

#endif
