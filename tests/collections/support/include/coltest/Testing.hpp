#pragma once

// Test scaffolding over the fixture metamodel: a fresh model with one box per test, and readers
// of what a collection holds and of the message a call raised.

#include "coltest/ColTest.hpp"

#include "plinthos/core/except/IException.hpp"
#include "qm/zero/testing/Journal.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace coltest {

// The key and arguments of the message exception a call raised; empty when it raised none.
struct Raised {
    std::string key;
    std::vector<resource_core::BaseMsgID::Argument> arguments;
};

template <class Call>
std::optional<Raised> raisedBy(Call&& call) {
    try {
        call();
    } catch (plinthos::core::except::IMsgIDException const& e) {
        return Raised{e.GetBaseMsgIDObj().getKey(), e.GetBaseMsgIDObj().getArguments()};
    }
    return std::nullopt;
}

inline std::string keyRaisedBy(auto&& call) {
    std::optional<Raised> raised = raisedBy(call);
    return raised ? raised->key : std::string();
}

inline std::u16string nameOf(ModelElement const& element) {
    return static_cast<Item::Impl*>(element.getImpl())->getName();
}

inline std::vector<std::u16string> namesOf(std::vector<ModelElement> const& elements) {
    std::vector<std::u16string> names;
    for (ModelElement const& element : elements) {
        names.push_back(element.getImpl() ? nameOf(element) : u"<empty>");
    }
    return names;
}

inline std::vector<std::u16string> namesOf(qm::zero::ReferenceCollection const& collection) {
    return namesOf(collection.getAllValues());
}

inline std::vector<std::u16string> keyTexts(std::vector<qm::zero::Value> const& keys) {
    std::vector<std::u16string> texts;
    for (qm::zero::Value const& key : keys) {
        texts.push_back(key.getValue<std::u16string>());
    }
    return texts;
}

// A proxy of class Item, in `model`, whose identity names the UUID of an element of another class:
// what resolution by identity alone can bring back.
inline Item foreignProxy(Model const& model, ModelElement const& other) {
    std::string const text = boost::uuids::to_string(other->getUUID());
    qm::zero::ProxyId const id(qm::zero::ElementId(std::u16string(text.begin(), text.end()), u"coltest.Item"), boost::none);
    return Item(static_cast<Item::Impl*>(model->createProxy(Item::metaClass(), id).getImpl()));
}

// Runs `call` under the framework's journal and checks the change bracket it left on `subject`:
// `operations` Operations opened, each one committed and none aborted, and `announced` change
// announcements.
template <class Call>
void expectBracket(void const* subject, Call&& call, std::size_t operations, std::size_t announced) {
    using qm::zero::testing::countJournal;
    using qm::zero::testing::JournalEvent;
    qm::zero::testing::startJournal();
    call();
    qm::zero::testing::stopJournal();
    EXPECT_EQ(countJournal(JournalEvent::OperationOpened, subject), operations);
    EXPECT_EQ(countJournal(JournalEvent::OperationCommitted, subject), operations);
    EXPECT_EQ(countJournal(JournalEvent::OperationAborted, subject), 0u);
    EXPECT_EQ(countJournal(JournalEvent::Modifying, subject), announced);
}

class BoxTest : public ::testing::Test {
protected:
    Model model = Model::create(u"coltest");
    Box box = Box::create(model);

    Item item(std::u16string const& name) { return Item::create(model, name); }

    // Committed change sets of the model: a change that opened no Operation leaves it as it was.
    std::size_t changeSets() const { return model->getUndoDepth(); }

    qm::zero::GenericCollectionInterface& view(BoxFeature f) const { return *box.collection(f).getGenericInterface(); }
};

} // namespace coltest
