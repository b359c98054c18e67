#include "engine/KeptResults.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "model/LandfillModel.h"
#include "model/SeriesStats.h"

namespace {

// Each member that holds records once, however many series name it: a receptor's series and
// a phase's own point's live in the same plan point members.
template <class M>
void AddOnce(std::vector<M>& members, M member) {
    if (member && std::find(members.begin(), members.end(), member) == members.end()) members.push_back(member);
}

struct Members {
    std::vector<StatsSeries CPlanPoint::*> pointSeries;
    std::vector<StatsTable CPlanPoint::*> pointTables;
};

const Members& AllMembers() {
    static const Members all = [] {
        Members m;
        for (const ResultSeries& s : AllResultSeries()) {
            AddOnce(m.pointSeries, s.m_pointSeries);
            AddOnce(m.pointTables, s.m_pointTable);
        }
        return m;
    }();
    return all;
}

// Calls f(record or container of the model, its place among the kept ones) for each, in one order.
template <class Model, class F>
void Visit(Model& model, F f) {
    const Members& m = AllMembers();
    size_t phases = 0, series = 0, tables = 0;
    for (size_t i = 0; i < model.PhaseListSize(); ++i) f(model.PhaseStats(i), phases++);
    for (auto& point : model.m_planPoints) {
        for (auto member : m.pointSeries) f(point.*member, series++);
        for (auto member : m.pointTables) f(point.*member, tables++);
    }
}

}  // namespace

KeptResults::KeptResults(const CLandfillModel& model) : m_run(model.m_resultsRun) {
    Visit(model, [this](const auto& held, size_t) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, PerSeries<CSeriesStats>>)
            m_phases.push_back(held);
        else if constexpr (std::is_same_v<Held, StatsSeries>)
            m_series.push_back(held);
        else
            m_tables.push_back(held);
    });
}

void KeptResults::PutBack(CLandfillModel& model) noexcept {
    model.m_resultsRun = m_run;
    Visit(model, [this](auto& held, size_t at) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, PerSeries<CSeriesStats>>) {
            if (at < m_phases.size()) std::swap(held.m_items, m_phases[at].m_items);
        } else if constexpr (std::is_same_v<Held, StatsSeries>) {
            if (at < m_series.size()) held.swap(m_series[at]);
        } else {
            if (at < m_tables.size()) held.swap(m_tables[at]);
        }
    });
}
