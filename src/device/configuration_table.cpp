/*
 * Keeps the numbered items in the device state, each as a tagged argument: integers by value,
 * texts as a pointer to a buffer in the same table.
 */
#include "device/configuration_table.h"

#include <algorithm>
#include <cstring>

#include "device/device_state.h"

namespace qor::device {

namespace {

char *storageOf(ConfigurationTable &table, int item) {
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
    return deviceState().configuration;
}

void resetConfiguration(ConfigurationTable &table) {
    table = ConfigurationTable{};
    for (ArgEntry &item : table.items) item = ArgEntry{QOR_ARG_INTEGER, 0};
}

void setConfigurationInteger(int item, std::int32_t value) {
    configuration().items[item] = ArgEntry{QOR_ARG_INTEGER, value};
}

void setConfigurationText(int item, std::string_view text) {
    ConfigurationTable &table = configuration();
    char *storage = storageOf(table, item);
    // An item without a text buffer is left unchanged.
    if (storage == nullptr) return;
    std::size_t n = std::min(text.size(), kConfigurationTextSize - 1);
    std::copy_n(text.data(), n, storage);
    storage[n] = '\0';
    // The item holds the address of the table's own copy, so the caller's text may go away, and a
    // later store to the same item changes what this address shows.
    table.items[item] = ArgEntry{QOR_ARG_STRING, reinterpret_cast<intptr_t>(storage)};
}

}  // namespace qor::device
