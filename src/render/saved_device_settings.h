// A document's device settings kept over an export: the device and output
// names, the aspect, the window rectangle, the image settings and the window
// mode with its parameters are taken when the export begins and put back
// when it ends, whatever the draw gave.
#pragma once

#include <cstdint>

#include "core/image_configuration.h"
#include "core/template.h"

namespace qor::render {

class SavedDeviceSettings {
  public:
    explicit SavedDeviceSettings(core::Template &doc);
    ~SavedDeviceSettings();
    SavedDeviceSettings(const SavedDeviceSettings &) = delete;
    SavedDeviceSettings &operator=(const SavedDeviceSettings &) = delete;

  private:
    struct Settings {
        char deviceName[sizeof(core::Template::deviceName)];
        char outputName[sizeof(core::Template::outputName)];
        std::int32_t aspectX, aspectY;
        std::int32_t locationSet, locTop, locLeft, locBottom, locRight;
        std::int32_t imageConfiguration[core::kImageConfigurationCount];
        std::int32_t windowMode;
        intptr_t windowParam1, windowParam2;
    };
    static Settings copyOf(const core::Template &doc);

    core::Template &doc_;
    Settings saved_;
};

}  // namespace qor::render
