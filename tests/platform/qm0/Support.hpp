#pragma once
// Helpers of the framework self-tests on the qmtest metamodel.
#include "qmtest/Qmtest.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <ctime>
#include <functional>

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace qm0test {

using namespace qmtest;
using qm::zero::Transaction;

// Listener that keeps every report it hears.
struct RecordingListener : qm::zero::Listener {
    std::vector<std::shared_ptr<qm::zero::ReportData>> reports;
    std::function<void(RecordingListener&, std::shared_ptr<qm::zero::ReportData> const&)> onEach;
    bool detached = false;
    void onReport(std::shared_ptr<qm::zero::ReportData> const& r)
    {
        reports.push_back(r);
        if (onEach) {
            onEach(*this, r);
        }
    }
    void detach() override { detached = true; }
};

inline std::string text(boost::uuids::uuid const& u) { return boost::uuids::to_string(u); }
inline std::string idOf(ModelElement const& e) { return e.getImpl() ? text(e->getUUID()) : std::string("-"); }

// Everything observable of a model of the test metamodel, by element UUID.
struct ElementState {
    std::string cls, name, extra, title, link, partner, owner, container, pinned;
    long size = 0;
    bool flag = false;
    int colour = 0;
    std::vector<std::string> children;
    bool operator==(ElementState const&) const = default;
};
using ModelState = std::map<std::string, ElementState>;

inline void PrintTo(ElementState const& s, std::ostream* os)
{
    *os << s.cls << "{name=" << s.name << " size=" << s.size << " flag=" << s.flag << " colour=" << s.colour
        << " extra=" << s.extra << " title=" << s.title << " link=" << s.link.substr(0, 8)
        << " partner=" << s.partner.substr(0, 8) << " owner=" << s.owner.substr(0, 8)
        << " container=" << s.container.substr(0, 8) << " pinned=" << s.pinned.substr(0, 8) << " children=[";
    for (auto const& c : s.children) {
        *os << c.substr(0, 8) << ",";
    }
    *os << "]}";
}

inline ModelState snapshot(Model const& model)
{
    ModelState state;
    for (ModelElement const& e : model->getElements()) {
        ElementState s;
        s.cls = std::string(e->getMetaClass()->getHostClassName());
        s.container = idOf(e->container());
        if (Item item = Item::from(e)) {
            s.name = std::string(item->getName().begin(), item->getName().end());
            s.size = item->getSize();
            s.flag = item->getFlag();
            s.colour = static_cast<int>(item->getColour());
            s.link = idOf(item->getLink().toElement());
            s.partner = idOf(item->getPartner().toElement());
            s.owner = idOf(item->getOwner().toElement());
            if (SpecialItem special = SpecialItem::from(e)) {
                s.extra = std::string(special->getExtra().begin(), special->getExtra().end());
            }
        }
        if (Folder folder = Folder::from(e)) {
            s.title = std::string(folder->getTitle().begin(), folder->getTitle().end());
            s.pinned = idOf(folder->getPinned().toElement());
            for (Item const& c : folder->getChildren().items()) {
                s.children.push_back(idOf(c.toElement()));
            }
        }
        state[idOf(e)] = s;
    }
    return state;
}

// How much longer `timed(8n)` takes than `timed(n)`, best of three runs each; `timed` does its
// own setting up and answers the seconds of the part it measures. About 8 for a linear cost, about
// 64 for a quadratic one. The smallest of three such ratios: a busy machine can slow one large run
// past any bound, but not make a quadratic cost look linear.
inline double growthOverEightfold(std::size_t n, std::function<double(std::size_t)> const& timed)
{
    auto best = [&](std::size_t size) {
        double fastest = timed(size);
        for (int i = 0; i < 2; ++i) {
            fastest = std::min(fastest, timed(size));
        }
        return std::max(fastest, 1e-6);
    };
    double smallest = best(8 * n) / best(n);
    for (int attempt = 1; attempt < 3 && smallest >= 16.0; ++attempt) {
        smallest = std::min(smallest, best(8 * n) / best(n));
    }
    return smallest;
}

// CPU seconds of this thread: other processes on the machine do not count.
inline double secondsOf(std::function<void()> const& run)
{
    auto cpu = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    double const start = cpu();
    run();
    return cpu() - start;
}

} // namespace qm0test
