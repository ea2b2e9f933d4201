#pragma once
// Test hook: a journal of the framework calls collections and elements make, so tests can check
// call order and that a refused change opened nothing. Off by default; costs one test when off.
#include "qm/zero/ModelElement.hpp"

#include <vector>

namespace qm::zero::testing {

enum class JournalEvent {
    OperationOpened,    // subject: the collection
    OperationCommitted, // subject: the collection
    OperationAborted,   // subject: the collection (destroyed without commit)
    Modifying,          // subject: the collection
    InverseAddThis,     // subject: the element calling, other: the target
    InverseRemoveThis,  // subject: the element calling, other: the target
    SetContainedByThis, // subject: the new container, other: the child
    BasicSetContainer,  // subject: the element, other: the new container (null: none)
    CheckCompatibleModel, // subject: the collection or element checking, other: the target
};

struct JournalEntry {
    JournalEvent event;
    void const* subject;
    void const* other;
    meta::Property::Impl const* property;
};

// Starts (clearing) or stops recording; entries stay readable after stopping.
void startJournal();
void stopJournal();
std::vector<JournalEntry> const& journal();
// Entries of one event kind, optionally for one subject.
std::size_t countJournal(JournalEvent event, void const* subject = nullptr);

namespace detail {
extern bool g_journalOn;
void record(JournalEvent event, void const* subject, void const* other, meta::Property::Impl const* property);
} // namespace detail

inline void journalIf(JournalEvent event, void const* subject, void const* other = nullptr,
                      meta::Property::Impl const* property = nullptr)
{
    if (detail::g_journalOn) {
        detail::record(event, subject, other, property);
    }
}

} // namespace qm::zero::testing
