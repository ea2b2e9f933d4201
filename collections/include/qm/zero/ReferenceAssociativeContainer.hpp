#pragma once

// Keyed element collections: each element is filed under the key its key getter yields when the
// entry is made. Entries are never re-keyed in place; a renamed element leaves and comes back.

#include "qm/zero/SharedText.hpp"
#include "qm/zero/TypedReferenceCollectionWithProxies.hpp"
#include "qm/zero/internal/KeyListing.hpp"

#include <boost/container/map.hpp>
#include <boost/container/options.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::zero {

namespace internal {
// Text keys are filed as shared text: an entry and the undo journal entries that name its place
// hold the block of the element's own name (a getter answering shared text gives it without a
// copy), and a key kept for an old place is still the old text after a rename. Lookups take the
// text itself.
template <class K>
struct StoredKey {
    using type = K;
};
template <>
struct StoredKey<std::u16string> {
    using type = SharedText;
};
// The keys' order, as std::less<> gives it, with the compare inlined into each step of the trees'
// searches: std::less<> left a call per step.
struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    [[gnu::always_inline]] bool operator()(A const& a, B const& b) const noexcept(noexcept(a < b)) {
        return a < b;
    }
};
// Red-black trees with the colour kept in the parent link's low bit: a node is three links and
// the entry, 40 bytes in a 40-byte heap block, where a tree with a colour word takes 48 in a
// 56-byte block. Every instance is an entry in its parent's child map and in the model-wide
// instance multimap. Iterators, hints among equal keys and the transparent lookups are those of
// the standard trees.
using EntryTreeOptions = boost::container::tree_assoc_options<boost::container::tree_type<boost::container::red_black_tree>,
                                                              boost::container::optimize_size<true>>::type;
template <class K, class T>
using MapEntries = boost::container::map<typename StoredKey<K>::type, T, KeyOrder, void, EntryTreeOptions>;
template <class K, class T>
using MultimapEntries = boost::container::multimap<typename StoredKey<K>::type, T, KeyOrder, void, EntryTreeOptions>;

// A key getter that collections point at instead of each holding a copy (a std::function is 32
// bytes in every map of every element). A getter given to the public constructor is a counted
// block of its own, shared by that collection's undo copies, which may outlive it; one that
// `KeptKeyGetter` holds is neither counted nor freed.
template <class Getter>
class SharedKeyGetter {
public:
    explicit SharedKeyGetter(Getter getter) : m_getter(std::move(getter)), m_counted(false) {}
    SharedKeyGetter(SharedKeyGetter const&) = delete;
    SharedKeyGetter& operator=(SharedKeyGetter const&) = delete;

    // A counted block holding the getter, with its first holder.
    static SharedKeyGetter const* own(Getter getter) { return new SharedKeyGetter(std::move(getter), true); }

    Getter const& getter() const noexcept { return m_getter; }

    SharedKeyGetter const* share() const noexcept {
        if (m_counted) {
            m_holders.fetch_add(1, std::memory_order_relaxed);
        }
        return this;
    }

    void release() const noexcept {
        if (m_counted && m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }

private:
    SharedKeyGetter(Getter getter, bool) : m_getter(std::move(getter)), m_holders(1), m_counted(true) {}

    Getter m_getter;
    mutable std::atomic<std::uint32_t> m_holders{0};
    bool m_counted;
};

// One shared getter for a kind of collection, meant to be a function-local static: its storage is
// never destroyed, so a collection that goes after the statics (a model a static holds) still
// reads it.
template <class Getter>
union KeptKeyGetter {
    template <class F>
    explicit KeptKeyGetter(F&& getter) : shared(Getter(std::forward<F>(getter))) {}
    ~KeptKeyGetter() {}

    SharedKeyGetter<Getter> shared;
};
} // namespace internal

template <class K, class T, class Container>
class ReferenceAssociativeContainer : public TypedReferenceCollectionWithProxies<T, Container> {
    using Base = TypedReferenceCollectionWithProxies<T, Container>;

public:
    using KeyType = K;
    // The key as an entry holds it.
    using Key = typename Container::key_type;
    using KeyGetter = std::function<Key(typename T::Impl*)>;
    using SharedKeyGetter = internal::SharedKeyGetter<KeyGetter>;
    using const_iterator = typename Container::const_iterator;

    const_iterator begin() const noexcept { return this->m_container.begin(); }
    const_iterator end() const noexcept { return this->m_container.end(); }
    std::size_t size() const noexcept { return this->m_container.size(); }

    // The resolved elements in key order (equal keys in arrival order); proxies are not listed.
    std::vector<ModelElement> getAllValues() const override {
        std::vector<ModelElement> values;
        values.reserve(this->m_container.size());
        for (auto const& entry : this->m_container) {
            values.push_back(internal::elementHandle(entry.second));
        }
        return values;
    }

    // Files the element after every entry of its key, without checks or bookkeeping (the multimap
    // form; the map overrides it).
    void basicAdd(ModelElement const& element) override {
        this->changing([&] {
            T handle = internal::handleTo<T>(internal::implOf(element));
            fileLast(keyOf(internal::implOf(element)), std::move(handle));
        });
    }

    // Removes the element's entry under its current key, without bookkeeping. An element whose key
    // changed while filed is not found.
    void basicRemove(ModelElement const& element) override {
        this->changing([&] {
            auto const entry = locate(internal::implOf(element));
            if (entry != this->m_container.end()) {
                unfile(entry);
            }
        });
    }

    // The multimap form: always files the element.
    bool resolveAdd(ModelElement const& element) override {
        fileLast(keyOf(internal::implOf(element)), internal::handleTo<T>(internal::implOf(element)));
        return true;
    }

    KeyGetter const& getKeyGetter() const noexcept { return m_keyGetter->getter(); }

    ReferenceAssociativeContainer(ReferenceAssociativeContainer const&) = delete;
    ReferenceAssociativeContainer& operator=(ReferenceAssociativeContainer const&) = delete;
    ~ReferenceAssociativeContainer() override { m_keyGetter->release(); }

protected:
    // The getter given is this collection's own, kept on the heap.
    ReferenceAssociativeContainer(KeyGetter keyGetter, ModelElement::Impl* owner, meta::Property::Impl* property,
                                  meta::Property::Impl* opposite)
        : Base(owner, property, opposite), m_keyGetter(SharedKeyGetter::own(std::move(keyGetter))) {}

    // Files with a getter other collections share (a row's, or an undo copy's original's).
    ReferenceAssociativeContainer(SharedKeyGetter const& keyGetter, ModelElement::Impl* owner,
                                  meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(owner, property, opposite), m_keyGetter(keyGetter.share()) {}

    // What an undo copy of this collection files with.
    SharedKeyGetter const& sharedKeyGetter() const noexcept { return *m_keyGetter; }

    // An empty getter throws std::bad_function_call before anything changes.
    Key keyOf(ModelElement::Impl* element) const {
        return m_keyGetter->getter()(static_cast<typename T::Impl*>(element));
    }

    // What both inserts do before the key decides: an element that is not valid is ignored, the
    // model is checked, a proxy goes to the proxy table. Answers the element's implementation
    // when it is to be filed, else null.
    ModelElement::Impl* admit(T const& element) {
        if (!element) {
            return nullptr;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        this->checkCompatibleModel(impl);
        if (internal::isProxy(impl)) {
            this->addProxy(element);
            return nullptr;
        }
        return impl;
    }

    // The entry holding this very element under the key, or the end: the map looks at the key's
    // one entry, the multimap asks its index rather than walk the key's entries.
    const_iterator entryOf(Key const& key, ModelElement::Impl* element) const {
        return Base::Edits::find(this->m_container, this->m_index, key, element);
    }

    // Files the element under its key at the hint, with bookkeeping, in one change.
    void fileWithBookkeeping(typename Container::iterator hint, Key key, T const& element) {
        this->changing([&] {
            this->prepareNote();
            noteFiled(this->m_index.file(this->m_container, hint, std::move(key), element));
            this->bookkeepEntering(internal::implOf(element));
        });
    }

    // Files the element after every entry of its key (the multimap form), without bookkeeping. The
    // journal's slot names the key's end: what follows the new entry is the end or a greater key.
    void fileLast(Key&& key, T&& handle) {
        this->prepareNote();
        auto const entry = this->m_index.fileLast(this->m_container, std::move(key), std::move(handle));
        if (this->journaling()) {
            this->noteInserted(typename Base::Slot{entry->first}, entry->second);
        }
    }

    // The entry holding this very element under its current key, or the end.
    const_iterator locate(ModelElement::Impl* element) const { return entryOf(keyOf(element), element); }

    // The journal entry for an entry just filed.
    void noteFiled(const_iterator entry) const {
        if (this->journaling()) {
            this->noteInserted(Base::Edits::slotOf(this->m_container, this->m_index, entry), entry->second);
        }
    }

    // Unlinks one entry, with its journal entry; answers the entry that followed.
    const_iterator unfile(const_iterator entry) {
        if (!this->journaling()) {
            return this->m_index.unfile(this->m_container, entry);
        }
        this->prepareNote();
        typename Base::Slot const slot = Base::Edits::slotOf(this->m_container, this->m_index, entry);
        T const held = entry->second;
        auto const next = this->m_index.unfile(this->m_container, entry);
        this->noteErased(slot, held);
        return next;
    }

    // Bookkeeping of every element of the range before any entry is unlinked; a whole-range erase
    // drops the entries at once.
    void eraseRange(const_iterator first, const_iterator last) {
        this->changing([&] {
            for (auto it = first; it != last; ++it) {
                this->bookkeepLeaving(internal::implOf(it->second));
            }
            if (first == this->m_container.begin() && last == this->m_container.end()) {
                if (this->journaling()) {
                    Container cleared;
                    typename Base::Index clearedIndex;
                    auto whole = this->roomForContents();
                    this->m_container.swap(cleared);
                    this->m_index.swap(clearedIndex);
                    this->noteContainerReplaced(std::move(whole), std::move(cleared), std::move(clearedIndex));
                } else {
                    this->m_container.clear();
                    this->m_index.clear();
                }
            } else if (this->journaling()) {
                while (first != last) {
                    first = unfile(first);
                }
            } else {
                this->m_index.unfile(this->m_container, first, last);
            }
        });
    }

    const_iterator eraseOne(const_iterator position) {
        return this->changing([&] {
            T const held = position->second;
            this->bookkeepLeaving(internal::implOf(held));
            return unfile(position);
        });
    }

    // Bookkeeping of the leaving elements, then the entries and the pending proxies go.
    void clearWithBookkeeping() {
        eraseRange(this->m_container.begin(), this->m_container.end());
        this->dropProxies();
    }

    // What the untyped views of the map and the multimap share: the element's class is tested,
    // removal finds the very element under its current key, and both clears are the full one.
    // Each view adds its own filing, lookup and key listing.
    template <class Interface>
    class KeyedView : public Interface {
    public:
        unsigned long genericSize() const override { return m_collection->m_container.size(); }

        void genericRemove(ModelElement const& element) override {
            T const handle = checkedHandle(element);
            if (!handle) {
                return;
            }
            if (internal::isProxy(internal::implOf(handle))) {
                m_collection->removeProxy(handle);
                return;
            }
            auto const entry = m_collection->locate(internal::implOf(handle));
            if (entry != m_collection->m_container.end()) {
                m_collection->eraseOne(entry);
            }
        }

        void genericClear() override { m_collection->clearWithBookkeeping(); }

        // Keyed collections have no unannounced clear: the basic form is the full one.
        void genericBasicClear() override { m_collection->clearWithBookkeeping(); }

        bool genericContains(ModelElement const& element) const override {
            if (!element || !internal::conformsTo<T>(internal::implOf(element))) {
                return false;
            }
            return m_collection->locate(internal::implOf(element)) != m_collection->m_container.end();
        }

        meta::Type getQualifierType() const override {
            return internal::qualifierTypeOf(m_collection->getCollectionProperty());
        }

    protected:
        explicit KeyedView(ReferenceAssociativeContainer& collection) noexcept : m_collection(&collection) {}

        // A counted T handle for a change through the view; empty for an element that is not
        // valid. An element of another class is refused with "CannotAddIncompatibleTypes".
        static T checkedHandle(ModelElement const& element) {
            if (!element) {
                return T();
            }
            ModelElement::Impl* const impl = internal::implOf(element);
            if (!internal::conformsTo<T>(impl)) {
                internal::refuseIncompatibleClass<T>(impl);
            }
            return internal::handleTo<T>(impl);
        }

        ReferenceAssociativeContainer* m_collection;
    };

private:
    SharedKeyGetter const* m_keyGetter;
};

} // namespace qm::zero
