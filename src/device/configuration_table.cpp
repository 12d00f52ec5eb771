#include "device/configuration_table.h"

#include <algorithm>
#include <cstring>

namespace qor::device {

namespace {

ConfigurationTable table = [] {
    ConfigurationTable t{};
    for (ArgEntry &item : t.items) item = ArgEntry{QOR_ARG_INTEGER, 0};
    return t;
}();

char *storageOf(int item) {
    switch (item) {
        case ConfigItem::DeviceName:
            return table.deviceName;
        case ConfigItem::OutputName:
            return table.outputName;
        case ConfigItem::DefaultUrlTag:
            return table.defaultUrlTag;
        default:
            return nullptr;
    }
}

}  // namespace

ConfigurationTable &configuration() {
    return table;
}

void setConfigurationInteger(int item, std::int32_t value) {
    table.items[item] = ArgEntry{QOR_ARG_INTEGER, value};
}

void setConfigurationText(int item, std::string_view text) {
    char *storage = storageOf(item);
    if (storage == nullptr) return;
    std::size_t n = std::min(text.size(), kConfigurationTextSize - 1);
    std::copy_n(text.data(), n, storage);
    storage[n] = '\0';
    table.items[item] = ArgEntry{QOR_ARG_STRING, reinterpret_cast<intptr_t>(storage)};
}

}  // namespace qor::device
