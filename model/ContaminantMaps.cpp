#include "model/ContaminantMaps.h"

#include "model/CompFile.h"

namespace {

constexpr int kReadError = 2;

// Entries are read one by one, so a count larger than the data runs out of the file
// instead of reserving memory for it.
template <class Map>
void ReadMap(CompFile& file, Map& map) {
    int count = 0;
    file >> count;
    if (count < 0) file.ThrowError(kReadError);
    for (int i = 0; i < count; ++i) {
        int key = 0;
        typename Map::mapped_type value{};
        file >> key >> value;
        map.insert_or_assign(key, std::move(value));
    }
}

}  // namespace

void ReadParameterMap(CompFile& file, ParameterMap& map) { ReadMap(file, map); }
void ReadSwitchMap(CompFile& file, SwitchMap& map) { ReadMap(file, map); }

const CParameter& Entry(const ParameterMap& map, int id) {
    static const CParameter kNone;
    auto it = map.find(id);
    return it == map.end() ? kNone : it->second;
}

bool Entry(const SwitchMap& map, int id) {
    auto it = map.find(id);
    return it != map.end() && it->second;
}
